#include "main/FStart.h"

#include "core/Czekaj.h"
#include "core/DataJezyka.h"
#include "core/Instalacja.h"
#include "core/ListaDzialow.h"
#include "core/ObrazyZasobow.h"
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "core/TytulProgramu.h"
#include "core/ZakonczenieProgramu.h"
#include "state/Opcje.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using namespace platform::ui;

namespace {

// Layout of the flag frame, in twips.
constexpr int SzerokoscFlagi = 900;
constexpr int WysokoscFlagi = 660;
constexpr int OdstepFlag = 300;
constexpr int RamkaZnacznika = 60;  // the marker stands this far around its flag
constexpr int MarginesRamki = 120;

// The flags' order on screen, left to right (index of ComJezyk).
constexpr int KolejnoscFlag[] = {1, 3, 2, 4};

// Size of the picture at the start of the animation.
constexpr int SzerokoscObrazu = 640;
constexpr int WysokoscObrazu = 474;

// The runtime's pattern "*terminale.mdb": any text ending so, letter case counting.
bool PasujeDoTerminaleMdb(const QString& sciezka)
{
    return sciezka.endsWith(QStringLiteral("terminale.mdb"), Qt::CaseSensitive);
}

// A text as a label that takes "&" for a menu key shows it: a single "&"
// marks the next letter and is not shown, "&&" shows one "&" (the window
// names in the progress line are the menus' texts, "&Wpisz kod").
QString TekstEtykiety(const QString& tekst)
{
    QString wynik;
    wynik.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == u'&' && ++i == tekst.size())
            break;
        wynik += tekst[i];
    }
    return wynik;
}

qsizetype OstatniSeparator(const QString& sciezka)
{
    return std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\')));
}

// "" (the root of a path starting with a separator) or a bare drive "C:".
bool JestKorzeniem(const QString& folder)
{
    return folder.isEmpty() || (folder.size() == 2 && folder.at(1) == QLatin1Char(':'));
}

}  // namespace

ZnacznikJezyka::ZnacznikJezyka(QWidget* parent)
    : QFrame(parent)
{
    setLineWidth(3);
    setBorderStyle(0);
}

void ZnacznikJezyka::setBorderStyle(int style)
{
    borderStyle_ = style;
    setFrameShape(style != 0 ? QFrame::Box : QFrame::NoFrame);
}

FStart::FStart()
    : Image1(new QLabel(this)),
      WersjaProgramu(new Label(this)),
      FrameFlagi(new QFrame(this)),
      BarStartu(new QProgressBar(this)),
      LabelStartu(new Label(this))
{
    setObjectName(QStringLiteral("FStart"));
    Image1->setScaledContents(true);
    Image1->hide();
    WersjaProgramu->setAlignment(Qt::AlignCenter);
    WersjaProgramu->hide();
    ZbudujFlagi();
    FrameFlagi->hide();
    BarStartu->setTextVisible(false);
    setGeometryTwips(BarStartu, 0, 0, 4800, 300);
    BarStartu->hide();
    LabelStartu->setAlignment(Qt::AlignCenter);
    setGeometryTwips(LabelStartu, 0, 0, 4800, 300);
    setGeometryTwips(WersjaProgramu, 0, 0, 4800, 300);
    LabelStartu->hide();
}

void FStart::ZbudujFlagi()
{
    const int krok = SzerokoscFlagi + OdstepFlag;
    int pozycja = 0;
    for (const int indeks : KolejnoscFlag) {
        const int lewa = MarginesRamki + pozycja * krok;
        auto* znacznik = new ZnacznikJezyka(FrameFlagi);
        setGeometryTwips(znacznik, lewa - RamkaZnacznika, MarginesRamki - RamkaZnacznika,
                         SzerokoscFlagi + 2 * RamkaZnacznika, WysokoscFlagi + 2 * RamkaZnacznika);
        Shape1.add(indeks, znacznik);

        auto* flaga = new QPushButton(FrameFlagi);
        flaga->setIcon(IkonaFlagi(indeks));
        flaga->setIconSize(ObrazFlagi(indeks).size());
        setGeometryTwips(flaga, lewa, MarginesRamki, SzerokoscFlagi, WysokoscFlagi);
        flaga->setEnabled(indeks != 4);  // the fourth language is never offered
        ComJezyk.add(indeks, flaga);
        ++pozycja;
    }
    resizeTwips(FrameFlagi, 2 * MarginesRamki + 4 * krok - OdstepFlag, WysokoscFlagi + 2 * MarginesRamki);
    ComJezyk.connectEach(this, &QPushButton::clicked, [this](int i) { ComJezyk_Click(i); });
}

void FStart::Form_Load()
{
    WyczyscZnaczniki();
    WczytajPlikKonfiguracji();
    UstawJezykInterfejsu();
    ZaznaczJezyk(opcje().BazaJezyka / 1000);

    Image1->setPixmap(QPixmap(SciezkaWBazie(QStringLiteral("\\start.jpg"))));
    resizeTwips(Image1, SzerokoscObrazu, WysokoscObrazu);
    WysrodkujObraz();
    for (QWidget* kontrolka : {static_cast<QWidget*>(FrameFlagi), static_cast<QWidget*>(WersjaProgramu),
                               static_cast<QWidget*>(LabelStartu), static_cast<QWidget*>(BarStartu)})
        WysrodkujPoziomo(kontrolka);

    WersjaProgramu->setText(TytulProgramu() + QLatin1Char(' ') + NumerWersjiProgramu());
    Image1->show();

    DokonczOpcje();

    WybierzBazeTerminale();
    if (opcje().SciezkaBazowa.isEmpty())
        zakonczProces(0);

    WczytajListeDzialow();
}

void FStart::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The start screen goes when the start-up is done with it; closing it
    // earlier would leave a start-up waiting for a language with no window.
    if (UnloadMode == FormControlMenu)
        Cancel = 1;
}

void FStart::StartEkran()
{
    for (int szerokosc = SzerokoscObrazu; szerokosc <= 6400; szerokosc += 100) {
        Image1->hide();
        resizeTwips(Image1, szerokosc, szerokosc / 1.48);
        WysrodkujObraz();
        Image1->show();
        Czekaj(0);  // lets the picture be drawn at each size
    }

    const int dolObrazu = topTwips(Image1) + heightTwips(Image1);
    setTopTwips(WersjaProgramu, dolObrazu + 200);
    setTopTwips(FrameFlagi, dolObrazu + 400);
    setTopTwips(BarStartu, topTwips(FrameFlagi) + heightTwips(FrameFlagi) + 100);
    setTopTwips(LabelStartu, topTwips(BarStartu) + heightTwips(BarStartu) + 100);

    WersjaProgramu->show();
    // The flags show whenever the main window will wait for a language.
    FrameFlagi->setVisible(opcje().BazaJezyka < 1000);
}

void FStart::ComJezyk_Click(int Index)
{
    WyczyscZnaczniki();
    ZaznaczJezyk(Index);
    PokazWiadomosc(WybierzJezyk(Index));
    FrameFlagi->setEnabled(false);
    Czekaj(1);
    FrameFlagi->hide();
}

void FStart::PokazPostep()
{
    BarStartu->show();
    LabelStartu->show();
}

void FStart::UstawTekstPostepu(const QString& tekst)
{
    LabelStartu->setText(TekstEtykiety(tekst));
}

void FStart::UstawPasek(int wartosc, int maksimum)
{
    BarStartu->setMaximum(maksimum);
    BarStartu->setValue(wartosc);
}

void FStart::WyczyscZnaczniki()
{
    Shape1.forEach([](int, ZnacznikJezyka& znacznik) { znacznik.setBorderStyle(0); });
}

void FStart::ZaznaczJezyk(int index)
{
    if (ZnacznikJezyka* znacznik = Shape1.find(index))
        znacznik->setBorderStyle(1);
}

void FStart::WysrodkujPoziomo(QWidget* kontrolka)
{
    setLeftTwips(kontrolka, (screenWidthTwips() - widthTwips(kontrolka)) / 2);
}

void FStart::WysrodkujObraz()
{
    moveTwips(Image1, (screenWidthTwips() - widthTwips(Image1)) / 2,
              (screenHeightTwips() - heightTwips(Image1)) / 2);
}

QString FolderBazowyDlaPliku(const QString& sciezkaPliku)
{
    const qsizetype koniecFolderu = OstatniSeparator(sciezkaPliku);
    if (koniecFolderu < 0)
        return {};
    const QString folder = sciezkaPliku.left(koniecFolderu);
    if (JestKorzeniem(folder))
        return {};
    const qsizetype koniecNadrzednego = OstatniSeparator(folder);
    if (koniecNadrzednego < 0)
        return {};
    const QString nadrzedny = folder.left(koniecNadrzednego);
    // A folder right under a root has the root itself ("\", "C:\") as its parent.
    return JestKorzeniem(nadrzedny) ? folder.left(koniecNadrzednego + 1) : nadrzedny;
}

void WybierzBazeTerminale()
{
    if (QFileInfo::exists(SciezkaWBazie(QStringLiteral("\\bazy\\terminale.mdb"))))
        return;

    FileDialogOptions okno;
    okno.filter = PodajTekst(376) + QStringLiteral("|*.*|*.mdb|*.mdb");
    okno.filterIndex = 2;
    okno.initialDir = FolderProgramu();
    for (;;) {
        std::optional<QString> wybrany;
        try {
            wybrany = dialogs().openFileDialog(okno);
        } catch (const ProgramZakonczony&) {
            throw;
        } catch (...) {
            wybrany.reset();  // a failing dialog counts as a cancel
        }
        if (!wybrany)
            zakonczProces(0);
        if (PasujeDoTerminaleMdb(*wybrany)) {
            opcje().SciezkaBazowa = FolderBazowyDlaPliku(*wybrany);
            return;
        }
        dialogs().messageBox(PodajTekst(281));
    }
}
