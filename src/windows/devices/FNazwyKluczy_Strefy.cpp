// The zones of the configuration window: the zone panel, a zone shown in the
// grid (number cells green for its members), toggling positions one by one or
// by a selection, saving the zone shown, the blinking of changed zones, and
// what leaving the window hands to the reader link.

#include "devices/FNazwyKluczy.h"

#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "devices/FTerminale.h"
#include "devices/PokazStrefeUrzadzenia.h"
#include "link/NazwyKluczy.h"
#include "link/PlikDoWyslania.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/StanStref.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Terminale.h"
#include "ui/Colors.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/LabelMenu.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QGroupBox>

using namespace platform::ui;

namespace {

// The code of this zone lies in the record's Monitor field instead of Strefa[z]. TimerZmiany_Timer
// doesn't blink it and OpuscOkno doesn't send it, since both loops stop at OstatniaStrefaWysylana.
constexpr int StrefaMonitora = 17;
constexpr int OstatniaStrefaWysylana = 16;
constexpr int KodZmianyStrefy = 514;
constexpr VbColor KolorCzlonka = vbcolor::Green;
constexpr VbColor KolorPozaStrefa = 0xE0E0E0;
constexpr VbColor KolorMenuWyboru = 0x404040;
constexpr VbColor KolorPozycjiWyboru = 0xC0C000;

// The zone panel's design, in twips (inside FrameKAV).
constexpr int LewaPanelu = 120;
constexpr int GoraPanelu = 4400;
constexpr int SzerokoscPanelu = 5055;
constexpr int WysokoscPanelu = 2950;
constexpr int GoraEtykietStref = 620;
constexpr int OdstepEtykietStref = 255;
constexpr int SzerokoscEtykietyStrefy = 2400;

// The reference leads into the shared stanStref(), so an assignment such as stan(z) = {true,
// false} changes the state itself. The index is the zone number as it stands, while the labels in
// LStrefy count from 0: zone 5 is stan(5) but LStrefy(4).
StanStrefy& stan(int strefa)
{
    return stanStref()[strefa];
}

// The range is tested before stan() is reached, so a BiezacaStrefa outside 1..17, such as 0, gives
// false instead of an index out of range.
bool NiezapisanaZmiana(int strefa)
{
    return strefa >= 1 && strefa <= StrefaMonitora && stan(strefa).Zmieniona && !stan(strefa).Zapisana;
}

}  // namespace

void FNazwyKluczy::ZbudujStrefy()
{
    Picture1 = new QFrame(FrameKAV);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    setGeometryTwips(Picture1, LewaPanelu, GoraPanelu, SzerokoscPanelu, WysokoscPanelu);

    Label2 = new Label(Picture1);
    setGeometryTwips(Label2, 60, 40, SzerokoscPanelu - 120, 540);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setBold(true);

    // Zones 1..8 in the left column, 9..16 in the right, 17 under the left.
    for (int z = 1; z <= StrefaMonitora; ++z) {
        // Zone 12 comes to column 1 and row (12 - 1) % 8 = 3, level with zone 4. Zone 17 would
        // come to row 0 by that formula, on top of zone 1, and therefore gets row 8 explicitly.
        const int kolumna = (z >= 9 && z <= 16) ? 1 : 0;
        const int wiersz = z == StrefaMonitora ? 8 : (z - 1) % 8;
        auto* etykieta = new Label(Picture1);
        setGeometryTwips(etykieta, 60 + kolumna * (SzerokoscEtykietyStrefy + 120),
                         GoraEtykietStref + wiersz * OdstepEtykietStref, SzerokoscEtykietyStrefy,
                         OdstepEtykietStref - 15);
        etykieta->setBackColor(vbcolor::White);
        etykieta->setCursor(Qt::PointingHandCursor);
        LStrefy.add(z - 1, etykieta);
    }
    LStrefy.connectEach(this, &Label::clicked, [this](int i) { LStrefy_Click(i); });

    // The menu is a child of the window and not of Picture1, so it isn't clipped to the zone panel
    // when GridKl_MouseDown opens it at the pointer.
    FrameDodajUsun = new QFrame(this);
    FrameDodajUsun->setObjectName(QStringLiteral("FrameDodajUsun"));
    FrameDodajUsun->setAutoFillBackground(true);
    QPalette paleta = FrameDodajUsun->palette();
    paleta.setColor(QPalette::Window, fromVbColor(KolorMenuWyboru));
    FrameDodajUsun->setPalette(paleta);
    setGeometryTwips(FrameDodajUsun, 0, 0, 1300, 900);
    for (int i = 0; i < 3; ++i) {
        auto* pozycja = new Label(FrameDodajUsun);
        setGeometryTwips(pozycja, 60, 60 + i * 270, 1180, 255);
        pozycja->setForeColor(vbcolor::White);
        pozycja->setBackColor(KolorPozycjiWyboru);
        pozycja->setMouseTracking(true);
        pozycja->setCursor(Qt::PointingHandCursor);
        WyborAkcji.add(i, pozycja);
    }
    MenuWyboru_ = new LabelMenu(FrameDodajUsun, WyborAkcji, this);
    MenuWyboru_->setClickHandler([this](int i) { WyborAkcji_Click(i); });
    FrameDodajUsun->hide();
}

// The names lie in two separate ranges of texts: zones 1..8 use 24..31 and zones 9..16 use
// 931..938, so zone 9 is text 922 + 9 = 931. Zone 17 has a number of its own.
QString FNazwyKluczy::NazwaStrefy(int NumerStrefy)
{
    if (NumerStrefy == StrefaMonitora)
        return PodajTekst(426);
    return PodajTekst(NumerStrefy <= 8 ? 23 + NumerStrefy : 922 + NumerStrefy);
}

bool FNazwyKluczy::StanowiskoUrzadzenia(int p) const
{
    return StanowiskoNaLiscie(p, IloscKluczy, IloscSchowkow);
}

void FNazwyKluczy::ZaznaczStanowisko(int p, bool czlonek)
{
    GridKl->setCellBackColor(WierszPozycji(p), KolumnaPozycji(p), czlonek ? KolorCzlonka : KolorPozaStrefa);
}

void FNazwyKluczy::PokazKlucze(const QString& Opis, const QString& Strefa, int NumerStrefy)
{
    // The labels show which zones the record defines (zeros alone define none).
    const std::optional<Urzadzenie> wiersz = CzytajUrzadzenie(biezaceUrzadzenie().Numer());
    for (int z = 1; z <= StrefaMonitora; ++z) {
        // Without a record for the current device the first operand is false, so no zone counts as
        // defined and its fields are not read.
        const bool zdefiniowana =
            wiersz && StrefaZdefiniowana(z == StrefaMonitora ? wiersz->Monitor : wiersz->Strefa[std::size_t(z)]);
        LStrefy(z - 1).setBackColor(vbcolor::White);
        LStrefy(z - 1).setOpaque(zdefiniowana);
    }

    // With no zone to show, only the cells still green are repainted. Cells with another colour
    // keep it, so a view that colours the grid in its own way isn't disturbed.
    if (NumerStrefy < 1 || NumerStrefy > StrefaMonitora) {
        for (int p = 1; p <= PozycjeStrefy; ++p)
            if (StanowiskoUrzadzenia(p) && GridKl->cellBackColor(WierszPozycji(p), KolumnaPozycji(p)) == KolorCzlonka)
                ZaznaczStanowisko(p, false);
        Label2->setText(PodajTekst(346));
        return;
    }

    const int z = NumerStrefy;
    if (z <= 8)
        Label2->setText(Opis + u' ' + NazwaStrefy(z) + u'\n' + LStrefy(z - 1).toolTip());
    else if (z <= 16)
        Label2->setText(Opis + u' ' + NazwaStrefy(z));
    else
        Label2->setText(Opis + u'\n' + PodajTekst(306));
    // The zone shown is made opaque even if the record doesn't define it; a transparent label
    // would not show its green background.
    LStrefy(z - 1).setBackColor(KolorCzlonka);
    LStrefy(z - 1).setOpaque(true);

    BiezacaStrefa = z;
    // Every mark comes from the string shown, also of positions the device
    // doesn't have (a save keeps them); a value that can't be read marks none.
    ZnacznikiStanowisk = OdczytajKodStrefy(Strefa);
    GridKl->setUpdatesEnabled(false);
    for (int p = 1; p <= PozycjeStrefy; ++p)
        if (StanowiskoUrzadzenia(p))
            ZaznaczStanowisko(p, ZnacznikiStanowisk[std::size_t(p - 1)]);
    GridKl->setUpdatesEnabled(true);
}

void FNazwyKluczy::LStrefy_Click(int Index)
{
    // The save has to come before the switch: ZapiszStrefyKluczy writes ZnacznikiStanowisk under
    // the number in BiezacaStrefa, and PokazKlucze replaces both when it shows a zone.
    if (NiezapisanaZmiana(BiezacaStrefa))
        ZapiszStrefyKluczy();
    PokazStrefeUrzadzenia(Index + 1);
}

void FNazwyKluczy::GridKl_DblClick()
{
    const int r = GridKl->row();
    const int c = GridKl->col();
    const int p = PozycjaKomorki(r, c);
    // Cells that are no position of this device are turned away here, before p - 1 serves as an
    // index into ZnacznikiStanowisk.
    if (BiezacaStrefa < 1 || !StanowiskoUrzadzenia(p))
        return;
    // Changed and not yet saved. This also reopens a zone saved earlier, which ZapiszStrefyKluczy
    // would otherwise skip because of its Zapisana flag.
    stan(BiezacaStrefa) = {true, false};
    // The mark decides, not the colour: in the names view every cell is grey.
    const bool czlonek = !ZnacznikiStanowisk[std::size_t(p - 1)];
    ZnacznikiStanowisk[std::size_t(p - 1)] = czlonek;
    ZaznaczStanowisko(p, czlonek);
}

void FNazwyKluczy::GridKl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, double X, double Y)
{
    // The menu opens only while a zone is shown, since its entries act on BiezacaStrefa, and not
    // when the selection ends in the header corner, where both rowSel and colSel are below 1.
    if (Button != Qt::RightButton || BiezacaStrefa < 1 || (GridKl->rowSel() < 1 && GridKl->colSel() < 1))
        return;
    moveTwips(FrameDodajUsun, leftTwips(GridKl) + X, topTwips(GridKl) + Y);
    FrameDodajUsun->show();
    FrameDodajUsun->raise();
}

void FNazwyKluczy::WyborAkcji_MouseMove(int Index)
{
    MenuWyboru_->highlight(Index);
}

// Entry 0 marks the selected positions and entry 2 unmarks them, and both save at once, whereas
// the change of a double click waits until another zone is chosen or the window is left. Another
// entry just closes the menu. In each case the current cell goes back to row 0, column 0.
void FNazwyKluczy::WyborAkcji_Click(int Index)
{
    FrameDodajUsun->hide();
    const bool zaznacz = Index == 0;
    if ((zaznacz || Index == 2) && BiezacaStrefa >= 1) {
        // From the current cell to the selection's end, counted upward: a
        // selection made towards the top left takes nothing.
        GridKl->setUpdatesEnabled(false);
        for (int c = GridKl->col(); c <= GridKl->colSel(); ++c) {
            for (int r = GridKl->row(); r <= GridKl->rowSel(); ++r) {
                const int p = PozycjaKomorki(r, c);
                if (!StanowiskoUrzadzenia(p))
                    continue;
                // Set inside the loop, after the position test, so a selection without a single
                // position of the device doesn't count as a change.
                stan(BiezacaStrefa) = {true, false};
                ZnacznikiStanowisk[std::size_t(p - 1)] = zaznacz;
                ZaznaczStanowisko(p, zaznacz);
            }
        }
        GridKl->setUpdatesEnabled(true);
        ZapiszStrefyKluczy();
    }
    GridKl->setRow(0);
    GridKl->setCol(0);
}

void FNazwyKluczy::ZapiszStrefyKluczy()
{
    const int z = BiezacaStrefa;
    if (z < 1 || z > StrefaMonitora || stan(z).Zapisana)
        return;
    const QString numer = biezaceUrzadzenie().Numer();
    const QString kod = ZapiszKodStrefy(ZnacznikiStanowisk);
    // Zone 17 travels inside the parameter record: the device isn't marked.
    const bool zapisano = z == StrefaMonitora
                              ? ZapiszStrefeMonitora(numer, kod)
                              : ZapiszStrefe({numer, z, kod, QStringLiteral("DoAktualizacji = ?"), {QStringLiteral("T")}});
    // A failure was shown by the executor; the zone stays unsaved, so it is
    // neither reported saved nor sent.
    if (!zapisano)
        return;
    zmianyDoWyslania().ZmianaListyUrzadzen = true;
    // OpuscOkno takes what it sends from biezaceUrzadzenie(), so the new code must be kept there
    // as well as in the database.
    biezaceUrzadzenie().ZapamietajStrefe(z, kod);
    LKom->setForeColor(vbcolor::Black);
    LKom->setText(NazwaStrefy(z) + u'\n' + PodajTekst(486));
    LStrefy(z - 1).setBackColor(vbcolor::White);
    LStrefy(z - 1).setOpaque(true);
    ZapiszZdarzenieKonfiguracji(KodZmianyStrefy, NazwaStrefy(z), numer);
    // Reached only after a successful write. OpuscOkno sends a zone only with this flag set, and
    // the next change of a mark clears it again.
    stan(z).Zapisana = true;
}

void FNazwyKluczy::TimerZmiany_Timer()
{
    if (!isVisible())
        return;
    Migaj = !Migaj;
    // Saving leaves Zmieniona set, so a saved zone goes on blinking. All changed labels take the
    // same phase from Migaj and blink together.
    for (int z = 1; z <= OstatniaStrefaWysylana; ++z)
        if (stan(z).Zmieniona)
            LStrefy(z - 1).setOpaque(Migaj);
    if (BiezacaStrefa >= 1 && BiezacaStrefa <= StrefaMonitora && !stan(BiezacaStrefa).Zmieniona)
        LStrefy(BiezacaStrefa - 1).setOpaque(true);
}

void FNazwyKluczy::OpuscOkno()
{
    if (NiezapisanaZmiana(BiezacaStrefa))
        ZapiszStrefyKluczy();
    // Each changed zone goes as last saved; one whose save failed stays here.
    for (int z = 1; z <= OstatniaStrefaWysylana; ++z) {
        if (!stan(z).Zmieniona || !stan(z).Zapisana)
            continue;
        // The sending counts zones from 0, so zone 1 goes as 0 and zone 16 as 15.
        const WynikWysylkiStrefy wynik = WyslijStrefy(biezaceUrzadzenie().Dane(), z - 1);
        if (wynik.komunikat)
            form<FTerminale>().PokazKomunikatWysylki(*wynik.komunikat, false, false);
        // The first error ends the loop, and the zones after it are not tried in this pass. A
        // message that came with the error has been shown by then.
        if (wynik.blad) {
            wynik.blad->pokaz();
            return;
        }
    }
}

void FNazwyKluczy::Form_Deactivate()
{
    // Form_QueryUnload has already saved and sent when it sets Zamknieto_; the flag keeps the
    // deactivation after a close from doing so again. It is cleared below, so that the next time
    // the window is left counts in full.
    if (!Zamknieto_)
        OpuscOkno();
    Zamknieto_ = false;
    hide();
}

void FNazwyKluczy::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/)
{
    FTerminale& urzadzenia = form<FTerminale>();
    urzadzenia.WypelnijListeNazwamiKluczy();
    urzadzenia.show();
    urzadzenia.zOrderFront();
    OpuscOkno();
    Zamknieto_ = true;
}
