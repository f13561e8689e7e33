// The event review's print and export frame, and the printout: the pages
// built from the grid (all events, at most 50 pages, or the rows on
// screen), printed landscape and journaled.
#include "events/FPrzeglad.h"

#include "common/DrukujTekst.h"
#include "common/PokazOknoDrukarki.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "events/Eksportuj.h"
#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using platform::ui::dialogs;
using platform::ui::setGeometryTwips;

namespace {

constexpr int TekstBrakDanych = 271;       // "Brak danych do wydruku."
constexpr int TekstWyszukajPonownie = 272; // "Proszę ponownie wyszykać dane."
constexpr int TekstBladWydruku = 273;      // "Błąd wydruku"
constexpr int KodWydrukuZdarzen = 518;
constexpr int TekstStronDoWydruku = 871;

const QString BezUrzadzenia = QStringLiteral("    ");

}  // namespace

// Builds the frame hidden and without captions, which UstawPodpisyRamki sets when the frame is
// opened, since print and export share these controls. Button 2 starts disabled because nothing is
// prepared yet.
void FPrzeglad::UtworzRamkeWydruku()
{
    FrameWydruku = new QGroupBox(this);
    FrameWydruku->setObjectName(QStringLiteral("FrameWydruku"));
    FrameWydruku->setAutoFillBackground(true);
    setGeometryTwips(FrameWydruku, 0, 0, 5400, 2900);
    FrameWydruku->hide();

    for (int i = 0; i <= 1; ++i) {
        OpcjaWydruku.add(i, new QRadioButton(FrameWydruku));
        setGeometryTwips(&OpcjaWydruku(i), 300, 400 + i * 400, 4800, 360);
    }
    OpcjaWydruku(1).setChecked(true);

    Postep = new QProgressBar(FrameWydruku);
    Postep->setTextVisible(false);
    setGeometryTwips(Postep, 300, 1300, 4800, 300);
    Label4 = new platform::ui::Label(FrameWydruku);
    setGeometryTwips(Label4, 300, 1700, 3600, 300);
    IloscStron = new platform::ui::Label(FrameWydruku);
    setGeometryTwips(IloscStron, 3900, 1700, 1200, 300);

    for (int i = 0; i <= 2; ++i) {
        Command1.add(i, new QPushButton(FrameWydruku));
        setGeometryTwips(&Command1(i), 300 + i * 1650, 2200, 1500, 480);
    }
    Command1(2).setEnabled(false);

    ComPrint.connectEach(this, &QPushButton::clicked, [this](int i) { ComPrint_Click(i); });
    Command1.connectEach(this, &QPushButton::clicked, [this](int i) { Command1_Click(i); });
}

// ramkaEksportu_ records which captions are shown, apart from TrybEksportuZdarzen, which a cancel
// clears. The prepare button goes by it and so does what its frame says.
void FPrzeglad::UstawPodpisyRamki(bool eksport)
{
    ramkaEksportu_ = eksport;
    OpcjaWydruku(0).setText(PodajTekst(eksport ? 606 : 601));
    OpcjaWydruku(1).setText(PodajTekst(eksport ? 607 : 602));
    Command1(2).setText(PodajTekst(eksport ? 604 : 603));
    FrameWydruku->setTitle(PodajTekst(eksport ? 608 : 605));
}

void FPrzeglad::ComPrint_Click(int Index)
{
    // Preparation lets events through between slices, so a click can arrive in the middle of it;
    // changing the mode or clearing StronyWydruku then would disturb the run.
    if (przygotowanieTrwa_)
        return;
    if (Index == 0) {
        TrybEksportuZdarzen = true;
        UstawPodpisyRamki(true);
        Label4->clear();
        IloscStron->clear();
    } else {
        TrybEksportuZdarzen = false;
        if (!PokazOknoDrukarki())
            return;
        UstawPodpisyRamki(false);
        Label4->setText(PodajTekst(TekstStronDoWydruku));
        Label4->show();
        IloscStron->clear();
        IloscStron->show();
        // Only pages built in this opening are ever printed.
        StronyWydruku.clear();
    }
    WysrodkujWOknie(FrameWydruku);
    FrameWydruku->show();
    FrameWydruku->raise();
}

// Button 0 prepares, 1 cancels, 2 prints or exports what was prepared. Buttons 0 and 2 are ignored
// while a preparation runs, but 1 has no such guard: it is called from inside WPlastrach's event
// processing, and the flag it sets is what ends that loop.
void FPrzeglad::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        if (przygotowanieTrwa_)
            return;
        // A cancel leaves this flag set, even one clicked with nothing running, and WPlastrach
        // would then stop before its first step.
        przygotowanieAnulowane_ = false;
        // The captions say what the operator prepares, whatever a cancel
        // or a cancelled printer dialog left of the flags.
        if (ramkaEksportu_) {
            TrybEksportuZdarzen = true;
            EksportPrzerwany = false;
            EksportPrzygotuj();
        } else {
            // The column titles must be rebuilt first: WydrukujZdarzenia puts
            // NaglowekTabeliZdarzen on page 1 and hands it on for the later pages.
            DrukujPoczatekTabeli();
            WydrukujZdarzenia();
            EksportPrzerwany = false;
        }
        break;
    case 1:
        przygotowanieAnulowane_ = true;
        if (!TrybEksportuZdarzen) {
            FrameWydruku->hide();
            StronyWydruku.clear();
            Postep->setValue(0);
            IloscStron->clear();
        }
        // In export mode the first click turns TrybEksportuZdarzen into EksportPrzerwany and does
        // not hide the frame, so button 2 can still export TekstPrzygotowany. A second click finds
        // the mode off, hides the frame and clears EksportPrzerwany too.
        EksportPrzerwany = TrybEksportuZdarzen;
        TrybEksportuZdarzen = false;
        break;
    case 2:
        if (przygotowanieTrwa_)
            return;
        if (TrybEksportuZdarzen || EksportPrzerwany) {
            if (TekstPrzygotowany)
                Eksportuj(*TekstPrzygotowany);
            TrybEksportuZdarzen = false;
            EksportPrzerwany = false;
            FrameWydruku->hide();
            Postep->setValue(0);
        } else if (!StronyWydruku.isEmpty()) {
            Wydrukuj();
        }
        Command1(2).setEnabled(false);
        break;
    default:
        break;
    }
}

void FPrzeglad::DrukujPoczatekTabeli()
{
    // The member hides the free function of the same name, so :: is needed to call the function.
    NaglowekTabeliZdarzen = ::NaglowekTabeliZdarzen(Zdarzenia->Naglowek());
}

QString FPrzeglad::DrukujZdarzenie(int wiersz) const
{
    QStringList komorki;
    for (int k = 0; k < LiczbaKolumnZdarzenia; ++k)
        komorki << Zdarzenia->Tekst(wiersz, k);
    return LiniaWydrukuZdarzenia(komorki);
}

FiltrPrzegladu FPrzeglad::FiltrOkna() const
{
    FiltrPrzegladu f;
    for (int i = 0; i <= 2; ++i) {
        if (Check1(i).isChecked())
            f.rodziny << Check1(i).text();
    }
    f.od = DTPicker(0).Wartosc();
    f.doDnia = DTPicker(1).Wartosc();
    for (int i = 0; i <= 3; ++i) {
        if (Opcja(i).isChecked())
            f.opcje.append({Opcja(i).text(), TekstOpcji(i).text()});
    }
    return f;
}

TytulPrzegladu FPrzeglad::TytulOkna() const
{
    return {NazwaPlikuBazy, Label3(1).text(), Label1->text(), IloscRekordow->text()};
}

std::optional<QStringList> FPrzeglad::LinieFiltruOkna() const
{
    // nullopt makes PierwszaStronaZdarzen leave the filter section out. Whether conditions were
    // used is read from the colour PokazFiltr gave the selection button.
    if (!SzukanoZWarunkami())
        return std::nullopt;
    return LinieFiltru(FiltrOkna(), opcje().FormatDatyDlugiej);
}

// Gives the first row on screen and the number of rows, those cut by an edge included. rowAt
// answers -1 where no row lies; at the bottom this means the rows end above the edge, so the last
// row is taken. With 8 rows in a tall grid, gora is 0, dol becomes 7 and the count is 8, if the
// limit allows it.
QPair<int, int> FPrzeglad::WidoczneWiersze() const
{
    const int gora = DataZdarzen->rowAt(0);
    if (gora < 0)
        return {0, 0};
    int dol = DataZdarzen->rowAt(DataZdarzen->viewport()->height() - 1);
    if (dol < 0)
        dol = Zdarzenia->rowCount() - 1;
    return {gora, std::min(dol - gora + 1, NajwiecejWidocznychZdarzen)};
}

// Runs krok for 0 to ile - 1 and returns how many steps succeeded; a step that answers false ends
// the run uncounted. After PlasterPrzygotowaniaMs of work it shows progress and processes events,
// which keeps the window alive and lets a cancel set przygotowanieAnulowane_ before the next step.
int FPrzeglad::WPlastrach(int ile, const std::function<bool(int)>& krok, const std::function<void(int)>& pokaz)
{
    QElapsedTimer plaster;
    plaster.start();
    int zrobione = 0;
    while (zrobione < ile && !przygotowanieAnulowane_) {
        if (!krok(zrobione))
            break;
        ++zrobione;
        if (plaster.elapsed() >= PlasterPrzygotowaniaMs) {
            pokaz(zrobione);
            QApplication::processEvents();
            plaster.restart();
        }
    }
    pokaz(zrobione);
    return zrobione;
}

void FPrzeglad::PokazBrakDanych()
{
    dialogs().messageBox(PodajTekst(TekstBrakDanych) + PodajTekst(TekstWyszukajPonownie),
                         platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical, PodajTekst(TekstBladWydruku));
    FrameWydruku->hide();
}

// Builds the pages but prints nothing; button 2 does that through Wydrukuj. They grow in the local
// strony and reach StronyWydruku at the end, so a half-built set can't be printed.
void FPrzeglad::WydrukujZdarzenia()
{
    const bool widoczne = OpcjaWydruku(1).isChecked();
    const int wierszy = Zdarzenia->rowCount();
    Postep->setValue(0);
    const int oczekiwane = widoczne ? OczekiwaneWidoczneZdarzenia : wierszy;
    // A maximum of 0 would turn the bar into Qt's busy indicator.
    if (oczekiwane > 0)
        Postep->setMaximum(oczekiwane);
    IloscStron->setText(QStringLiteral("1"));
    if (wierszy == 0) {
        PokazBrakDanych();
        return;
    }
    StronyZdarzen strony(PierwszaStronaZdarzen(platform::time::now(), TytulOkna(), LinieFiltruOkna(),
                                               NaglowekTabeliZdarzen),
                         NaglowekTabeliZdarzen);
    StronyWydruku.clear();
    {
        RozpocznijPrzygotowanie();
        if (widoczne) {
            const auto [gora, ile] = WidoczneWiersze();
            WPlastrach(
                ile, [&](int i) { strony.Dopisz(DrukujZdarzenie(gora + i)); return true; },
                [this](int zrobione) { Postep->setValue(zrobione); });
        } else {
            // WPlastrach ends early both for a cancel and for a full set of pages; pelne tells
            // them apart, so a cancel doesn't bring up the limit message.
            bool pelne = false;
            WPlastrach(
                wierszy,
                [&](int i) {
                    if (strony.Dodaj(DrukujZdarzenie(i), platform::time::now()))
                        return true;
                    pelne = true;
                    return false;
                },
                [&](int zrobione) {
                    Postep->setValue(zrobione);
                    IloscStron->setText(QString::number(strony.NumerStrony()));
                });
            if (pelne) {
                dialogs().messageBox(QStringLiteral("Można wydrukować maksymalnie 50 stron.\r\n"
                                                    "Spróbuj wyeksportować dane do pliku (.csv)."),
                                     platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
            }
        }
        // Must come before button 2 is enabled below: it puts back the state saved at the start,
        // which would disable the button again if it was disabled then.
        ZakonczPrzygotowanie();
    }
    DataZdarzen->show();
    // A cancel while the pages were built leaves none.
    if (przygotowanieAnulowane_)
        return;
    StronyWydruku = strony.Zakoncz();
    IloscStron->setText(QString::number(StronyWydruku.size()));
    if (!StronyWydruku.isEmpty())
        Command1(2).setEnabled(true);
}

void FPrzeglad::Wydrukuj()
{
    platform::print::programPrinter().setPrintQuality(platform::print::Printer::HighQuality);
    UkladWydruku uklad;
    uklad.orientacja = platform::print::Printer::Orientation::Landscape;
    // The columns are lined up by characters, which needs a fixed-width font.
    uklad.czcionka = QStringLiteral("Courier New CE");
    uklad.rozmiar = 8;
    // A printer that fails is reported by the print itself; nothing was
    // printed, so nothing is journaled.
    if (!DrukujStrony(StronyWydruku, uklad))
        return;
    FrameWydruku->hide();
    Postep->setValue(0);
    ZapiszZdarzenieKonfiguracji(KodWydrukuZdarzen, QString(), BezUrzadzenia,
                                OsobaDziennika{sesja().IdOperatoraDoDziennika(), QString()});
}

// Locks the controls that could disturb the run, leaving Command1(1) usable for the cancel. A
// second call before ZakonczPrzygotowanie would save the controls as disabled, and they would stay
// so.
void FPrzeglad::RozpocznijPrzygotowanie()
{
    przygotowanieTrwa_ = true;
    zablokowane_.clear();
    for (QWidget* k : std::initializer_list<QWidget*>{Picture1, FrameOpcjeSzukania, FrameOsoba, FrameUwagi, DataZdarzen,
                                                      &OpcjaWydruku(0), &OpcjaWydruku(1), &Command1(0), &Command1(2)}) {
        // isEnabledTo asks for the control's own setting; isEnabled would also be false under a
        // disabled parent, and restoring that would leave the control disabled later.
        zablokowane_.append({k, k->isEnabledTo(k->parentWidget())});
        k->setEnabled(false);
    }
}

void FPrzeglad::ZakonczPrzygotowanie()
{
    for (const auto& [kontrolka, wlaczona] : zablokowane_)
        kontrolka->setEnabled(wlaczona);
    zablokowane_.clear();
    przygotowanieTrwa_ = false;
}
