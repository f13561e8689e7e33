// The persons window: photos of persons - the photo frame, adding and
// deleting a photo, and the photo a click in the finder's list shows.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "core/ZdjecieOsoby.h"
#include "db/Recordset.h"
#include "devices/PoleObrazu.h"
#include "state/StanInstalacji.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>

using namespace platform::ui;

namespace {

constexpr int TekstBrakOsoby = 45;        // "Nie została wybrana żadna osoba."
constexpr int TekstWszystkiePliki = 376;  // "Wszystkie pliki "
constexpr int TekstDodajZdjecie = 526;    // "Dodaj zdjęcie"
// "*.jpg" preselected.
constexpr int FiltrJpg = 2;

// The frame's controls (twips inside the frame).
struct Miejsce {
    int lewa, gora, szerokosc, wysokosc;
};
constexpr Miejsce MiejsceTytulu{60, 240, 1725, 285};
constexpr Miejsce MiejsceZdjecia{90, 560, 1665, 2000};
constexpr Miejsce MiejsceBraku{435, 1125, 1020, 330};
// Same order as the DodajUsun indexes: add, delete, close. UlozPrzyciskiZdjecia later moves the
// first two; the third stays put, and its left edge bounds the room they share.
constexpr Miejsce MiejscaPrzyciskow[] = {{60, 2640, 720, 400}, {800, 2640, 720, 400}, {1540, 2640, 245, 400}};
constexpr int OdstepPrzyciskow = 20;
// Beside its caption a button needs its frame and a little air (pixels).
constexpr int RamkaPrzycisku = 8;
constexpr double NajmniejszaCzcionka = 6;

// Hands back the pointer it was given, so a control can be created, placed and stored in one
// expression.
template <class T>
T* Polozony(T* kontrolka, const Miejsce& m)
{
    setGeometryTwips(kontrolka, m.lewa, m.gora, m.szerokosc, m.wysokosc);
    return kontrolka;
}

}  // namespace

// Creates the controls that the other photo and finder methods use without a null check, so it has
// to run before them and before JezykFormOsoby, which replaces the captions of the first two
// buttons and of LBrak.
void FOsoby::PodlaczZdjecia()
{
    LabelZdjecia = Polozony(new Label(QStringLiteral("Add a picture"), FrameZdjecia), MiejsceTytulu);
    LabelZdjecia->setAlignment(Qt::AlignCenter);
    LabelZdjecia->setBold(true);
    ZdjecieOsoby = Polozony(new PoleObrazu(FrameZdjecia), MiejsceZdjecia);
    ZdjecieOsoby->setObjectName(QStringLiteral("ZdjecieOsoby"));
    LBrak = Polozony(new Label(QStringLiteral("BRAK"), FrameZdjecia), MiejsceBraku);
    LBrak->setAlignment(Qt::AlignCenter);
    LBrak->setBold(true);
    LBrak->setForeColor(vbcolor::Red);
    LBrak->hide();
    const QString napisy[] = {QStringLiteral("&Dodaj"), QStringLiteral("&Usuń"), QStringLiteral("X")};
    for (int i = 0; i <= 2; ++i)
        DodajUsun.add(i, Polozony(new QPushButton(napisy[i], FrameZdjecia), MiejscaPrzyciskow[i]));
    DodajUsun.connectEach(this, &QPushButton::clicked, [this](int i) { DodajUsun_Click(i); });
}

// Splits the room left of the close button between add and delete in proportion to their captions.
// It measures the current texts, so it must run after they are set, as JezykFormOsoby does.
void FOsoby::UlozPrzyciskiZdjecia()
{
    QPushButton& dodaj = DodajUsun(0);
    QPushButton& usun = DodajUsun(1);
    const int lewa = twipsToPixelsX(MiejscaPrzyciskow[0].lewa);
    // In twips 1540 - 20 - 60 = 1460, from the add button's left edge to the gap before the close
    // button.
    const int miejsce = twipsToPixelsX(MiejscaPrzyciskow[2].lewa - OdstepPrzyciskow) - lewa;
    const int odstep = twipsToPixelsX(OdstepPrzyciskow);
    QFont czcionka = dodaj.font();
    // The font is captured by reference, so each pass of the loop below measures with the size
    // just reduced. The accelerator mark is not drawn and takes no width.
    const auto szerokosc = [&czcionka](const QPushButton& przycisk) {
        return QFontMetrics(czcionka).horizontalAdvance(QString(przycisk.text()).remove(u'&')) + RamkaPrzycisku;
    };
    while (szerokosc(dodaj) + odstep + szerokosc(usun) > miejsce && czcionka.pointSizeF() > NajmniejszaCzcionka)
        czcionka.setPointSizeF(czcionka.pointSizeF() - 0.5);
    // With 97 pixels of room, a gap of 1 and needs of 40 and 60, add gets 96 * 40 / 100 = 38 and
    // delete the remaining 58. The frame allowance in each width keeps the divisor above zero.
    const int pierwszy = (miejsce - odstep) * szerokosc(dodaj) / (szerokosc(dodaj) + szerokosc(usun));
    for (QPushButton* przycisk : {&dodaj, &usun}) {
        przycisk->setFont(czcionka);
        przycisk->setStyleSheet(QStringLiteral("padding: 0px"));
    }
    dodaj.setGeometry(lewa, dodaj.y(), pierwszy, dodaj.height());
    usun.setGeometry(lewa + pierwszy + odstep, usun.y(), miejsce - pierwszy - odstep, usun.height());
}

// The frame opens where it was last, with no photo until one is clicked or
// added.
void FOsoby::DodajZdjecie()
{
    // With the details shown, the photo belongs to the grid's current person; otherwise the picker
    // is opened to choose one. OsobaZdjecia makes the same test and the two must agree.
    if (!FrameDaneOsoby->isVisibleTo(this)) {
        WypelnijListeOsobami(QString());
        PolozListe();
    }
    // In this mode a double click in the list chooses nothing and Enter leaves the frame open.
    // ZamknijWyszukiwarke and SzukajOsoby end it.
    TrybZdjecia = true;
    ZdjecieOsoby->wyczysc();
    LBrak->hide();
    FrameZdjecia->show();
    LabelZdjecia->setText(PodajTekst(TekstDodajZdjecie));
    FrameZdjecia->raise();
}

void FOsoby::DodajUsun_Click(int Index)
{
    switch (Index) {
    case 0:
        ChronBaze([this] { WczytajZdjecieOsoby(); });
        break;
    case 1:
        ChronBaze([this] { UsunZdjecie(); });
        break;
    case 2:
        ZamknijWyszukiwarke();
        break;
    default:
        break;
    }
}

std::optional<long> FOsoby::OsobaZdjecia() const
{
    long id = 0;
    if (FrameDaneOsoby->isVisibleTo(this)) {
        if (DatOsoby->isOpen() && DatOsoby->absolutePosition() > 0)
            id = long(DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong());
    } else {
        // Typed text without a selected row counts as the first name starting with it; no match
        // gives 0, hence no person.
        id = IdZListy();
    }
    if (id <= 0)
        return std::nullopt;
    return id;
}

// The picture shows the photo as stored afterwards: the chosen file once it
// is copied, what was there before when the copy failed.
void FOsoby::WczytajZdjecieOsoby()
{
    // Taken before the file dialog opens, so the photo goes to the person chosen at the click.
    const std::optional<long> id = OsobaZdjecia();
    if (!id) {
        dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    LBrak->hide();
    FileDialogOptions wybor;
    // Pairs of caption and pattern; the second pair is *.jpg, the one FiltrJpg selects.
    wybor.filter = PodajTekst(TekstWszystkiePliki)
        + QStringLiteral("|*.*|*.jpg|*.jpg|*.wmf|*.wmf|*.gif|*.gif|*.bmp|*.bmp");
    wybor.filterIndex = FiltrJpg;
    wybor.initialDir = stanInstalacji().FolderZdjec;
    const std::optional<QString> plik = dialogs().openFileDialog(wybor);
    if (!plik)
        return;
    const WynikDodaniaZdjecia wynik = DodajZdjecieOsoby(*id, *plik);
    if (wynik.blad)
        wynik.blad->pokaz();
    PokazZdjecieOsoby(*id);
}

// With no photo to delete nothing changes.
void FOsoby::UsunZdjecie()
{
    const std::optional<long> id = OsobaZdjecia();
    if (!id) {
        dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!UsunZdjecieOsoby(*id))
        return;
    LBrak->show();
    // The label lies within the picture's area, so it has to be on top to be seen.
    LBrak->raise();
    ZdjecieOsoby->wyczysc();
}

void FOsoby::PokazZdjecieOsoby(long IdOsoby)
{
    LBrak->hide();
    ZdjecieOsoby->wyczysc();
    if (IdOsoby <= 0)
        return;
    // The global qualifier is needed: the member of the same name, which takes no arguments, would
    // hide the function that reads the image.
    if (const QImage zdjecie = ::WczytajZdjecieOsoby(IdOsoby); !zdjecie.isNull())
        ZdjecieOsoby->pokazZdjecie(zdjecie);
}

// Unlike PokazZdjecieOsoby, which leaves the picture empty when there is no photo, this one also
// shows LBrak when the lookup reports none.
void FOsoby::PokazZdjecieZListy(long IdOsoby)
{
    LBrak->hide();
    ZdjecieOsoby->wyczysc();
    const ZdjecieZListy zdjecie = ZdjecieDoListy(IdOsoby);
    if (!zdjecie.obraz.isNull())
        ZdjecieOsoby->pokazZdjecie(zdjecie.obraz);
    if (zdjecie.brak) {
        LBrak->show();
        LBrak->raise();
    }
}
