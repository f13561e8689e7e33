// The persons window: the person finder. The picker Lista is a combo whose
// text filters the persons by name at every key; its rows are shown under
// the text (ListaWierszy); a click shows a person's photo, Enter or a double
// click chooses the person in the grid.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "db/Recordset.h"
#include "devices/PoleObrazu.h"
#include "state/StanInstalacji.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/RecordsetModel.h"
#include "ui/SimpleCombo.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

using namespace platform::ui;

namespace {

constexpr int TekstBrakOsoby = 45;      // "Nie została wybrana żadna osoba."
constexpr int TekstZnajdzOsobe = 525;   // "Znajdź osobę"
constexpr int SzerokoscListy = 2500;
constexpr int ZapasWysokosciListy = 100;
// The frame's height as designed: the list takes it (and a little more)
// each time it opens, so the frame never grows from one opening to the next.
constexpr int WysokoscRamki = 3195;
constexpr int KolumnaPokazana = 0;
constexpr int KolumnaId = 1;

constexpr int PrzyciskPrawy = 2;
constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;
// The arrows, Ctrl, Alt and End move in the list without filtering it.
constexpr int KlawiszeBezFiltra[] = {37, 38, 39, 40, 17, 18, 35};

}  // namespace

void FOsoby::PodlaczWyszukiwarke()
{
    DatListy = new DataControl(this);
    DatListy->setObjectName(QStringLiteral("DatListy"));
    auto* wiersze = new RecordsetModel(DatListy, Lista);
    wiersze->setColumns({QStringLiteral("NazwiskoImie"), QStringLiteral("IDosoby")});
    Lista->setModel(wiersze);
    Lista->setModelColumn(KolumnaPokazana);
    ListaWierszy->setObjectName(QStringLiteral("ListaWierszy"));

    connect(Lista, &QComboBox::activated, this, [this] { Lista_Click(); });
    connect(Lista, &SimpleCombo::rowDoubleClicked, this, [this] { Lista_DblClick(); });
    // The picker has the focus while it is open: the keys typed are its.
    onEvents(Lista, [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::KeyPress || zdarzenie->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(zdarzenie);
            if (zdarzenie->type() == QEvent::KeyPress)
                Lista_KeyDown(vbKeyCode(k->key()), vbShift(k->modifiers()));
            else if (!k->isAutoRepeat())
                Lista_KeyUp(vbKeyCode(k->key()), vbShift(k->modifiers()));
        }
        return false;
    });
    for (QWidget* pole : {static_cast<QWidget*>(Lista->lineEdit()), ListaWierszy->viewport()}) {
        onEvents(pole, [this](QEvent* zdarzenie) {
            // The right button closes the finder and opens no menu of the text.
            if (zdarzenie->type() == QEvent::ContextMenu)
                return true;
            if (zdarzenie->type() == QEvent::MouseButtonPress) {
                const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
                Lista_MouseDown(vbButton(mysz->button()), vbShift(mysz->modifiers()),
                                float(pixelsToTwipsX(int(mysz->position().x()))),
                                float(pixelsToTwipsY(int(mysz->position().y()))));
            }
            return false;
        });
    }
}

void FOsoby::SzukajOsoby()
{
    // The finder is never in photo mode, whatever the frame was opened for last.
    TrybZdjecia = false;
    moveTwips(FrameZdjecia, (screenWidthTwips() - widthTwips(FrameZdjecia)) / 2,
              (screenHeightTwips() - heightTwips(FrameZdjecia)) / 2);
    WypelnijListeOsobami(QString());
    PolozListe();
    ZdjecieOsoby->wyczysc();
    LBrak->hide();
    FrameZdjecia->show();
    LabelZdjecia->setText(PodajTekst(TekstZnajdzOsobe));
    FrameZdjecia->raise();
}

void FOsoby::WypelnijListeOsobami(const QString& Filtr)
{
    WypelnijListe(ListaOsobWyszukiwarki(Filtr), QStringLiteral("NazwiskoImie"));
}

void FOsoby::WypelnijListeKartami(const QString& Filtr)
{
    WypelnijListe(ListaKartWyszukiwarki(Filtr), QStringLiteral("Karta"));
}

// A list that can't be read shows no rows, without a message.
void FOsoby::WypelnijListe(const ListaOsob& lista, const QString& pokazana)
{
    DatListy->setConnectionString(stanInstalacji().PolaczenieTerminale);
    DatListy->setRecordSource(lista.sql(), lista.parametry);
    try {
        DatListy->refresh();
    } catch (const platform::db::DbError&) {
        DatListy->close();
    }
    auto* wiersze = static_cast<RecordsetModel*>(Lista->model());
    if (wiersze->fieldOf(KolumnaPokazana).compare(pokazana, Qt::CaseInsensitive) != 0)
        wiersze->setColumns({pokazana, QStringLiteral("IDosoby")});
    Lista->setCurrentIndex(-1);
    Lista->setEditText(QString());
    Lista->show();
    Lista->raise();
    Lista->setFocus();
}

void FOsoby::PolozListe()
{
    const int lewa = leftTwips(FrameZdjecia) + widthTwips(FrameZdjecia);
    const int gora = topTwips(FrameZdjecia);
    const int wysokosc = WysokoscRamki + ZapasWysokosciListy;
    setGeometryTwips(Lista, lewa, gora, SzerokoscListy, heightTwips(Lista));
    Lista->setHeightWithList(twipsToPixelsY(wysokosc));
    setHeightTwips(FrameZdjecia, wysokosc);
}

QString FOsoby::TekstWiazany() const
{
    const auto* wiersze = static_cast<const RecordsetModel*>(Lista->model());
    int wiersz = Lista->currentIndex();
    const QString tekst = Lista->currentText();
    if (wiersz < 0 && !tekst.isEmpty()) {
        for (int w = 0; w < wiersze->rowCount() && wiersz < 0; ++w) {
            if (wiersze->value(w, KolumnaPokazana).toString().startsWith(tekst, Qt::CaseInsensitive))
                wiersz = w;
        }
    }
    return wiersz < 0 ? QString() : wiersze->value(wiersz, KolumnaId).toString();
}

long FOsoby::IdZListy() const
{
    const double id = WartoscLiczbowa(TekstWiazany());
    if (id < 1 || id > std::numeric_limits<std::int32_t>::max())
        return 0;
    return long(id);
}

bool FOsoby::ZaznaczOsobeWSiatce(long IdOsoby)
{
    if (IdOsoby <= 0)
        return true;
    PokazListeOsob(ListaOsobWUzyciu());
    platform::db::Recordset& osoby = DatOsoby->recordset();
    if (!osoby.find(QStringLiteral("IdOsoby"), qlonglong(IdOsoby), 1)) {
        // Freed since the list was read: no one else is chosen in its place.
        if (DatOsoby->recordCount() > 0)
            DatOsoby->setAbsolutePosition(1);
        dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    DatOsoby->repositioned();
    QCoreApplication::processEvents();
    DataGridOsob->setEnabled(true);
    QList<qlonglong> zaznaczone = DataGridOsob->selBookmarks();
    if (!zaznaczone.contains(osoby.bookmark()))
        zaznaczone << osoby.bookmark();
    DataGridOsob->setSelBookmarks(zaznaczone);
    return true;
}

void FOsoby::PokazDaneWybranej()
{
    KolumnaGridu = 0;
    FrameDaneOsoby->show();
    FrameDaneOsoby->raise();
    WyswietlDaneOsoby();
}

void FOsoby::Lista_Click()
{
    ChronBaze([this] { PokazZdjecieZListy(IdZListy()); });
}

void FOsoby::Lista_DblClick()
{
    const long id = IdZListy();
    DataGridOsob->setEnabled(false);
    // Adding photos, a double click chooses nothing: Enter does.
    if (TrybZdjecia)
        return;
    Lista->hide();
    FrameZdjecia->hide();
    ZdjecieOsoby->wyczysc();
    QCoreApplication::processEvents();
    ChronBaze([&] {
        const bool wybrana = ZaznaczOsobeWSiatce(id);
        DataGridOsob->setEnabled(true);
        if (wybrana)
            PokazDaneWybranej();
    });
}

void FOsoby::Lista_KeyUp(int KeyCode, int)
{
    if (Lista->isHidden() || std::find(std::begin(KlawiszeBezFiltra), std::end(KlawiszeBezFiltra), KeyCode)
                                 != std::end(KlawiszeBezFiltra))
        return;
    if (KeyCode == KlawiszEnter) {
        const long id = IdZListy();
        ChronBaze([&] {
            const bool wybrana = ZaznaczOsobeWSiatce(id);
            Lista->hide();
            DataGridOsob->setEnabled(true);
            // Adding photos, the frame stays for the chosen person.
            if (!TrybZdjecia) {
                FrameZdjecia->hide();
                ZdjecieOsoby->wyczysc();
            }
            if (wybrana)
                PokazDaneWybranej();
        });
        return;
    }
    const QString tekst = Lista->currentText();
    ChronBaze([&] {
        if (ListaPoKartach)
            WypelnijListeKartami(tekst);
        else
            WypelnijListeOsobami(tekst);
    });
    Lista->setEditText(tekst);
    Lista->lineEdit()->end(false);
}

void FOsoby::Lista_KeyDown(int KeyCode, int)
{
    if (KeyCode == KlawiszEsc)
        ZamknijWyszukiwarke();
}

void FOsoby::Lista_MouseDown(int Button, int, float, float)
{
    if (Button == PrzyciskPrawy)
        ZamknijWyszukiwarke();
}

void FOsoby::ZamknijWyszukiwarke()
{
    Lista->hide();
    FrameZdjecia->hide();
    DataGridOsob->setEnabled(true);
    TrybZdjecia = false;
}
