#include "import/FormImport.h"

#include "ui/Colors.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform::ui;

namespace {

const QString TytulOkna = QStringLiteral("Import danych z wersji 3.82");

constexpr int WysokoscPaska = 690;
// The log list's place and size in the design.
constexpr int LewaListy = 90;
constexpr int GoraListy = 1305;
constexpr int SzerokoscListy = 15090;
constexpr int WysokoscListy = 7800;
constexpr int NajwiecejLinii = 10000;
constexpr int WierszyWPlasterku = 25;

// The buttons: caption, left, width (top 45, height 555).
struct Przycisk {
    const char* tytul;
    int lewo;
    int szerokosc;
};
const Przycisk Przyciski[] = {
    {"Otwórz bazę", 90, 1320},         {"Odczyt danych", 1530, 1320},    {"Dopisz do urządzeń", 2970, 1275},
    {"  Dopisz do   bazy osób", 4365, 1320}, {"  Dopisywanie osób", 5805, 1320}, {"QEV", 7200, 1320},
};

// A button whose caption wraps onto a second line where it is too wide, as
// the captions' blanks ask. The caption stays the button's accessible name.
QPushButton* PrzyciskZawijany(const QString& tytul, QWidget* rodzic)
{
    auto* przycisk = new QPushButton(rodzic);
    przycisk->setAccessibleName(tytul);
    auto* napis = new QLabel(tytul.simplified(), przycisk);
    napis->setWordWrap(true);
    napis->setAlignment(Qt::AlignCenter);
    napis->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* uklad = new QVBoxLayout(przycisk);
    uklad->setContentsMargins(2, 2, 2, 2);
    uklad->addWidget(napis);
    return przycisk;
}

}  // namespace

FormImport::FormImport()
{
    setMdiChild(true);
    setWindowTitle(TytulOkna);
    resizeTwips(this, 12465, 8550);
    QFont czcionka(QStringLiteral("MS Sans Serif"));
    czcionka.setPointSizeF(8.25);
    czcionka.setBold(true);
    setFont(czcionka);
    UtworzKontrolki();
}

void FormImport::UtworzKontrolki()
{
    QFont zwykla(QStringLiteral("MS Sans Serif"));
    zwykla.setPointSizeF(8.25);
    zwykla.setBold(false);  // the window's own font is bold

    // Button 5 is made first: the bar covers it.
    Picture1 = new QWidget(this);
    for (int i = 0; i < 6; ++i) {
        QPushButton* przycisk = PrzyciskZawijany(QString::fromUtf8(Przyciski[i].tytul), i < 5 ? Picture1 : this);
        przycisk->setFont(zwykla);
        setGeometryTwips(przycisk, Przyciski[i].lewo, 45, Przyciski[i].szerokosc, 555);
        Komenda.add(i, przycisk);
    }
    setGeometryTwips(Picture1, 0, 0, widthTwips(this), WysokoscPaska);
    Picture1->setAutoFillBackground(true);
    Picture1->raise();
    Komenda.connectEach(this, &QPushButton::clicked, [this](int i) { Komenda_Click(i); });

    Label1 = new Label(QStringLiteral("--"), this);
    Label1->setFont(zwykla);
    setGeometryTwips(Label1, 90, 765, 12255, 195);

    LicznikPostepu = new Label(this);
    setGeometryTwips(LicznikPostepu, 100, 1000, 690, 240);
    PasekPostepu = new Label(this);
    PasekPostepu->setOpaque(true);
    PasekPostepu->setBackColor(vbRGB(0, 255, 0));
    WyczyscPostep();

    ListBazy = new QListWidget(this);
    QFont stala(QStringLiteral("Courier New"));
    stala.setPointSizeF(8.25);
    stala.setStyleHint(QFont::TypeWriter);
    stala.setBold(false);
    ListBazy->setFont(stala);
    setGeometryTwips(ListBazy, LewaListy, GoraListy, SzerokoscListy, WysokoscListy);

    setTabOrder(&Komenda(0), &Komenda(1));
    setTabOrder(&Komenda(1), ListBazy);
    setTabOrder(ListBazy, &Komenda(2));
    setTabOrder(&Komenda(2), &Komenda(3));
    setTabOrder(&Komenda(3), &Komenda(4));
    setTabOrder(&Komenda(4), &Komenda(5));
    UstawPrzyciski();
}

void FormImport::PokazOkno()
{
    show();
    showMaximizedInPlace();
    zOrderFront();
}

void FormImport::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The bar stays docked to the top edge.
    Picture1->setGeometry(0, 0, width(), twipsToPixelsY(WysokoscPaska));
    // The log list keeps its design size where the window has room for it,
    // and its scroll bars inside the window where it has not.
    resizeTwips(ListBazy, std::min(SzerokoscListy, widthTwips(this) - 2 * LewaListy),
                std::min(WysokoscListy, heightTwips(this) - GoraListy - LewaListy));
}

// --- The dispatcher ---

void FormImport::Komenda_Click(int Index)
{
    if (trwa_)
        return;
    switch (Index) {
    case 0:
        Wykonaj([this] { OtworzBaze(); });
        break;
    case 1:
        Wykonaj([this] {
            if (SciezkaImportu.endsWith(QLatin1String("csv")) || SciezkaImportu.endsWith(QLatin1String("txt"))) {
                odczytWlaczony_ = false;
                setWindowTitle(PlikImportu);
                OdczytDanychZPliku(true);
            } else {
                CzytajBaze();
            }
        });
        break;
    case 3:
        Wykonaj([this] { DopiszDoBazyOsob(); });
        break;
    case 4:
        Wykonaj([this] { UzupelnijBaze(); });
        break;
    case 5:
        Wykonaj([this] { Migracja(); });
        break;
    default:
        break;  // "Dopisz do urządzeń" has no command
    }
}

void FormImport::Wykonaj(const std::function<void()>& polecenie)
{
    trwa_ = true;
    UstawPrzyciski();
    polecenie();
    trwa_ = false;
    UstawPrzyciski();
    if (zamknijPoKoncu_) {
        zamknijPoKoncu_ = false;
        close();
    }
}

void FormImport::UstawPrzyciski()
{
    for (int i = 0; i < 6; ++i)
        Komenda(i).setEnabled(!trwa_ && i != 2 && (i != 1 || odczytWlaczony_));
}

void FormImport::WPlasterkach(int n, const std::function<void(int)>& krok)
{
    for (int i = 0; i < n; ++i) {
        krok(i);
        if ((i + 1) % WierszyWPlasterku == 0 || i + 1 == n)
            QCoreApplication::processEvents();
    }
}

// --- The log list and the progress ---

void FormImport::DoGrid(const QString& linia)
{
    if (linia == QLatin1String("x")) {
        LicznikLinii = 0;
        return;
    }
    // A position past the list's end (the list emptied without "x") adds
    // nothing; the position goes on all the same.
    if (LicznikLinii <= ListBazy->count())
        ListBazy->insertItem(LicznikLinii, linia);
    if (++LicznikLinii >= NajwiecejLinii) {
        --LicznikLinii;
        delete ListBazy->takeItem(0);
    }
}

void FormImport::Loguj(const QStringList& linie)
{
    for (const QString& linia : linie)
        DoGrid(linia);
}

void FormImport::PokazPostep(long licznik, int szerokosc)
{
    LicznikPostepu->setText(QString::number(licznik));
    LicznikPostepu->show();
    if (szerokosc <= 0) {
        PasekPostepu->hide();
        return;
    }
    setGeometryTwips(PasekPostepu, 800, 1020, szerokosc, 140);
    PasekPostepu->show();
}

void FormImport::WyczyscPostep()
{
    LicznikPostepu->clear();
    LicznikPostepu->hide();
    PasekPostepu->hide();
}

// --- Closing ---

void FormImport::Form_QueryUnload(int& Cancel, int /*UnloadMode*/)
{
    if (trwa_) {
        zamknijPoKoncu_ = true;
        Cancel = 1;
    }
}

void FormImport::Form_Unload(int& /*Cancel*/)
{
    zrodlo_.reset();
    if (rozladowane_)
        return;
    rozladowane_ = true;
    // Opened again, the window starts as designed.
    if (isFormLoaded<FormImport>() && &form<FormImport>() == this)
        unloadForm<FormImport>();
}
