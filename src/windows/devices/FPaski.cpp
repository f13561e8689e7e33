/*
 * Draws daily time windows as coloured segments on 24-hour tracks and lets two clicks on a track
 * set one anew. The constructor prepares hidden template labels; Form_Load sets the scale and
 * copies the rows from them, so it has to run before a track can be used. Moves and presses of the
 * pointer turn its x into an hour and a minute, which the form keeps and the clicks read. The
 * first click waits in PoczatekZaznaczenia; the second puts a record into the shared Bramki(),
 * redraws the row and tells FTerminale. ZapiszBramki writes the records when the window is left or
 * closed.
 */
#include "devices/FPaski.h"

#include "core/Bramki.h"
#include "core/Czekaj.h"
#include "core/PodajTekst.h"
#include "devices/FTerminale.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QTime>

#include <algorithm>
#include <cmath>

using namespace platform::ui;

namespace {

// The design, in twips.
constexpr int SzerokoscPaska = 9945;  // 24 hours
constexpr int WysokoscPaska = 255;
constexpr int LewaPaska = 1350;
constexpr int LewaTekstu = 200;
constexpr int SzerokoscTekstu = 1120;
constexpr int GoraPierwszegoWiersza = 800;
constexpr int OdstepWierszy = 600;
constexpr int SzerokoscOpisu = 300;
constexpr int WysokoscOpisu = 195;
constexpr int NadPaskiemOpis = 255;
constexpr int WysokoscLinii = 60;
constexpr int SzerokoscZnaku = 30;
constexpr int WysokoscOkna = 7000;
constexpr int GoraOkna = 500;
constexpr int Godzin = 24;

constexpr VbColor Szary = 0x808080;
constexpr VbColor Pomaranczowy = 0x80C0FF;
constexpr VbColor JasnySzary = 0xD0D0D0;
constexpr VbColor Tlo = 0x404040;

// Row 2, hour 5 gives 205. Hours end at 24, well below 100, so rows never share an index, and as
// rows start at 1, index 0 stays free for the template.
int IndeksGodziny(int wiersz, int godzina) { return 100 * wiersz + godzina; }

QString DwieCyfry(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A control of a row, made after its template (element 0).
Label* Kopia(const Label& wzor, QWidget* rodzic)
{
    auto* kopia = new Label(wzor.text(), rodzic);
    kopia->setFont(wzor.font());
    kopia->setAlignment(wzor.alignment());
    kopia->setForeColor(wzor.foreColor());
    kopia->setBackColor(wzor.backColor());
    kopia->setOpaque(wzor.isOpaque());
    // Without this copy the segments, hour labels and ticks of the rows would catch the mouse, and
    // clicks on them would not reach the track below.
    kopia->setAttribute(Qt::WA_TransparentForMouseEvents, wzor.testAttribute(Qt::WA_TransparentForMouseEvents));
    kopia->resize(wzor.size());
    return kopia;
}

// `czcionka`, made smaller until `tekst` fits into `szerokosc` pixels: the
// hours must fit between the row's left edge and its track.
QFont CzcionkaNaSzerokosc(QFont czcionka, const QString& tekst, int szerokosc)
{
    constexpr double Najmniejsza = 6;
    // The size falls in steps of half a point and stops at 6 points even if the text is still too
    // wide. A font set in pixels reports a point size of -1, which ends the loop at once and
    // leaves it unchanged.
    while (QFontMetrics(czcionka).horizontalAdvance(tekst) > szerokosc && czcionka.pointSizeF() > Najmniejsza)
        czcionka.setPointSizeF(czcionka.pointSizeF() - 0.5);
    return czcionka;
}

Label* Wzor(QWidget* rodzic, VbColor tekst, VbColor tlo, bool nieprzezroczysty)
{
    auto* wzor = new Label(rodzic);
    wzor->setForeColor(tekst);
    wzor->setBackColor(tlo);
    wzor->setOpaque(nieprzezroczysty);
    wzor->hide();
    return wzor;
}

}  // namespace

FPaski::FPaski()
    : Znak(Wzor(this, Szary, vbcolor::Red, true))
{
    setObjectName(QStringLiteral("FPaski"));
    setMdiChild(true);
    setAutoFillBackground(true);
    QPalette tlo = palette();
    tlo.setColor(QPalette::Window, fromVbColor(Tlo));
    setPalette(tlo);

    Label* bramka = Wzor(this, JasnySzary, Tlo, false);
    bramka->setText(QStringLiteral("00:00 - 00:00"));
    resizeTwips(bramka, SzerokoscTekstu, WysokoscPaska);
    // The width must be set first, as it is the limit the font is fitted to. The rows take over
    // this font through Kopia, so it is worked out once.
    bramka->setFont(CzcionkaNaSzerokosc(bramka->font(), bramka->text(), bramka->width()));
    Bramka.add(0, bramka);
    Label* pasek = Wzor(this, vbcolor::Black, Szary, true);
    resizeTwips(pasek, SzerokoscPaska, WysokoscPaska);
    Pasek.add(0, pasek);
    // Only the track takes the mouse: what lies over it lets the clicks through.
    Label* zaznaczenie = Wzor(this, vbcolor::Black, Pomaranczowy, true);
    zaznaczenie->setAttribute(Qt::WA_TransparentForMouseEvents);
    Zaznaczenie.add(0, zaznaczenie);
    Label* opis = Wzor(this, JasnySzary, Tlo, false);
    QFont maly = opis->font();
    maly.setPointSizeF(maly.pointSizeF() * 0.8);
    opis->setFont(maly);
    opis->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    opis->setAttribute(Qt::WA_TransparentForMouseEvents);
    resizeTwips(opis, SzerokoscOpisu, WysokoscOpisu);
    OpisGodz.add(0, opis);
    Label* linia = Wzor(this, JasnySzary, JasnySzary, true);
    linia->setAttribute(Qt::WA_TransparentForMouseEvents);
    resizeTwips(linia, 15, WysokoscLinii);
    Linia.add(0, linia);
    Znak->setObjectName(QStringLiteral("Znak"));
    Znak->setAttribute(Qt::WA_TransparentForMouseEvents);

    // A press is where the pointer is: its time is the one the click takes.
    const auto ruch = [this](int i, Qt::MouseButtons przyciski, Qt::KeyboardModifiers klawisze, QPoint p) {
        Pasek_MouseMove(i, przyciski, klawisze, pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    };
    // Only the template is in the array at this point; the rows join it in Form_Load. The wiring
    // is therefore handed to the array and not done label by label.
    Pasek.onEach([this, ruch](int i, Label* p) {
        connect(p, &Label::mouseMoved, this,
                [ruch, i](Qt::MouseButtons b, Qt::KeyboardModifiers k, QPoint pt) { ruch(i, b, k, pt); });
        connect(p, &Label::mousePressed, this,
                [ruch, i](Qt::MouseButton b, Qt::KeyboardModifiers k, QPoint pt) { ruch(i, b, k, pt); });
        // The click carries no position, so Pasek_Click relies on OstatnieX and the time that the
        // press has just stored.
        connect(p, &Label::clicked, this, [this, i] { Pasek_Click(i); });
    });
}

void FPaski::Form_Load()
{
    // One hour is 9945 / 24 = 414.375 twips and one minute 6.9, rounded to 7. Both must be set
    // before the rows are built, since UtworzWiersz places the hour labels by this scale.
    SzerokoscGodziny = double(SzerokoscPaska) / Godzin;
    SzerokoscMinuty = int(std::lround(SzerokoscGodziny / 60));
    PoczatekPaska = LewaPaska;
    for (int i = 1; i <= LiczbaBramek; ++i)
        UtworzWiersz(i);
    setWindowTitle(PodajTekst(765));
    Czekaj(1);
}

void FPaski::UtworzWiersz(int i)
{
    // Rows lie 600 twips apart from 800 down, so row 3 is at 2000.
    const int gora = GoraPierwszegoWiersza + OdstepWierszy * (i - 1);
    Label& bramka = Bramka.add(i, Kopia(Bramka(0), this));
    moveTwips(&bramka, LewaTekstu, gora);
    Label& pasek = Pasek.add(i, Kopia(Pasek(0), this));
    moveTwips(&pasek, LewaPaska, gora);
    Label& zaznaczenie = Zaznaczenie.add(i, Kopia(Zaznaczenie(0), this));
    setGeometryTwips(&zaznaczenie, LewaPaska, gora, 0, WysokoscPaska);
    zaznaczenie.hide();
    bramka.show();
    pasek.show();
    // Runs to 24 inclusive, which gives 25 labels and ticks, the last at the track's right end.
    // Hour 12 lies at 1350 + 4972.5 = 6322.5, and its label starts half its width further left, at
    // 6172.5.
    for (int h = 0; h <= Godzin; ++h) {
        const double x = LewaPaska + h * SzerokoscGodziny;
        Label& opis = OpisGodz.add(IndeksGodziny(i, h), Kopia(OpisGodz(0), this));
        opis.setText(QString::number(h));
        moveTwips(&opis, x - SzerokoscOpisu / 2.0, gora - NadPaskiemOpis);
        opis.show();
        Label& linia = Linia.add(IndeksGodziny(i, h), Kopia(Linia(0), this));
        moveTwips(&linia, x, gora - WysokoscLinii);
        linia.show();
    }
}

void FPaski::Form_Activate()
{
    zapisanoPrzyZamknieciu_ = false;
    // Inside the main window the subwindow is what has a size and a place.
    QWidget* okno = this;
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(parentWidget()))
        okno = podokno;
    const int szerokosc = screenWidthTwips() - 100;
    setGeometryTwips(okno, (screenWidthTwips() - szerokosc) / 2.0, GoraOkna, szerokosc, WysokoscOkna);
    for (int i = 1; i <= LiczbaBramek; ++i)
        if (!Bramki()[i].pusta())
            RysujBramke(i);
}

void FPaski::Form_Deactivate()
{
    if (!zapisanoPrzyZamknieciu_) {
        if (const std::optional<Wiadomosc> blad = ZapiszBramki())
            blad->pokaz();
    }
    zapisanoPrzyZamknieciu_ = false;
    hide();
}

void FPaski::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/)
{
    if (const std::optional<Wiadomosc> blad = ZapiszBramki(LiczbaBramek))
        blad->pokaz();
    // Set even when the write failed: the error has been shown, and the deactivation doesn't try
    // the write a second time.
    zapisanoPrzyZamknieciu_ = true;
}

void FPaski::Pasek_MouseMove(int Index, Qt::MouseButtons /*Button*/, Qt::KeyboardModifiers /*Shift*/, double X,
                             double /*Y*/)
{
    OstatnieX = X;
    // X = 3000 gives hour 7; the remaining 99.4 twips make 14 minutes, cut down to 10, so the time
    // is 07:10. The clamps hold positions beyond the track's ends: its right edge, 9945, would be
    // hour 24 and becomes 23:55, the latest time that can be picked.
    const int godzina = std::clamp(int(std::floor(X / SzerokoscGodziny)), 0, Godzin - 1);
    const int minuta = int(std::floor((X - godzina * SzerokoscGodziny) / SzerokoscMinuty));
    GodzinaKursora = DwieCyfry(godzina);
    MinutaKursora = DwieCyfry(std::clamp(minuta - minuta % 5, 0, 55));
    if (Label* pasek = Pasek.find(Index))
        pasek->setToolTip(GodzinaKursora + QLatin1Char(':') + MinutaKursora);
}

void FPaski::Pasek_Click(int Index)
{
    // Index 0 is the hidden template, which is in the same array and has no record to draw.
    if (Index < 1 || Index > LiczbaBramek)
        return;
    // A start pending on another track is dropped: that track shows its
    // window again and this click begins a window here.
    if (CzekaNaKoniec && PoczatekZaznaczenia.Pasek != Index) {
        CzekaNaKoniec = false;
        Znak->hide();
        RysujBramke(PoczatekZaznaczenia.Pasek);
    }
    if (CzekaNaKoniec)
        DrugieKlikniecie(Index);
    else
        PierwszeKlikniecie(Index);
}

// Only the screen changes here. The record in Bramki() stays as it was until the second click,
// which is why Pasek_Click can restore a dropped start with RysujBramke alone.
void FPaski::PierwszeKlikniecie(int i)
{
    const double x = OstatnieX + PoczatekPaska;
    UkryjZaznaczenie(i);
    // A window past midnight has its track painted orange, so hiding the segment alone would not
    // clear the row.
    Pasek(i).setBackColor(Szary);
    setGeometryTwips(Znak, x, topTwips(&Pasek(i)), SzerokoscZnaku, heightTwips(&Pasek(i)));
    Znak->show();
    Znak->raise();
    PoczatekZaznaczenia = {x, i, GodzinaKursora, MinutaKursora};
    CzekaNaKoniec = true;
}

void FPaski::DrugieKlikniecie(int i)
{
    const double x1 = PoczatekZaznaczenia.X;
    const double x2 = OstatnieX + PoczatekPaska;
    Znak->hide();
    CzekaNaKoniec = false;

    const QTime od(PoczatekZaznaczenia.Godzina.toInt(), PoczatekZaznaczenia.Minuta.toInt());
    const QTime do_(GodzinaKursora.toInt(), MinutaKursora.toInt());
    RekordBramki& bramka = Bramki()[i];
    // The times go in the order of the clicks, but the place is the smaller x and the distance:
    // clicks at 7000 and then 3000 give left 3000 and width 4000. As bramka is a reference, the
    // assignment changes the shared table, and RysujBramke reads the new record from there.
    bramka = bramka.narysowana(od, do_, int(std::lround(std::min(x1, x2))), int(std::lround(std::fabs(x1 - x2))));
    RysujBramke(i);

    zmianyDoWyslania().BramkiDoWyslania = true;
    form<FTerminale>().ZmienGodzinyBramki(i, bramka.tekstDlaOsob());
}

void FPaski::RysujBramke(int i)
{
    const RekordBramki& bramka = Bramki()[i];
    Bramka(i).setText(bramka.godziny());
    if (bramka.pusta()) {
        UkryjZaznaczenie(i);
        Pasek(i).setBackColor(Szary);
        return;
    }
    PokazZaznaczenie(i, bramka.PasekLewa, bramka.PasekSzerokosc, bramka.przezPolnoc());
}

void FPaski::PokazZaznaczenie(int i, double lewo, double szerokosc, bool przezPolnoc)
{
    Label& zaznaczenie = Zaznaczenie(i);
    const Label& pasek = Pasek(i);
    setGeometryTwips(&zaznaczenie, lewo, topTwips(&pasek), szerokosc, heightTwips(&pasek));
    // The two colours change places for a window past midnight. For 22:00 to 06:00 the segment
    // covers 06:00 to 22:00, from about 3836 and 6630 wide, in grey, and the orange track shows on
    // both sides of it.
    zaznaczenie.setBackColor(przezPolnoc ? Szary : Pomaranczowy);
    Pasek(i).setBackColor(przezPolnoc ? Pomaranczowy : Szary);
    zaznaczenie.show();
    zaznaczenie.raise();
    // Raising the segment would cover the marker of a first click still waiting, for instance when
    // Form_Activate redraws the rows in between.
    if (!Znak->isHidden())
        Znak->raise();
}

void FPaski::UkryjZaznaczenie(int i)
{
    Zaznaczenie(i).hide();
}
