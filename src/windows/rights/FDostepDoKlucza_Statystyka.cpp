// The key list window's take-out statistics (a fourth column of counts) and
// its rights export (every position with the persons who may take it).

#include "rights/FDostepDoKlucza.h"

#include "core/WartoscLiczbowa.h"
#include "events/Eksportuj.h"
#include "link/DostepDoKlucza.h"
#include "reguly/LiczbaZPoczatku.h"
#include "tables/Dane.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

using namespace platform::ui;

namespace {

constexpr int Statystyka = 0;
constexpr int Eksport = 1;

constexpr int DomyslnaLiczbaDni = 180;
// Lengths in twips.
constexpr int GoraPaska = 7600;
constexpr int WysokoscPaska = 200;
constexpr int SzerokoscZdarzenia = 4100;
constexpr int SzerokoscPobran = 1200;
// Counted from 0, so this is the fourth column, and the grid needs KolumnaPobran + 1 = 4 columns
// to hold it.
constexpr int KolumnaPobran = 3;
constexpr int ZnakiStanowiska = 3;

// The buttons off while one of them works: its rows let window events run.
class ZajetePrzyciski {
public:
    explicit ZajetePrzyciski(const platform::ui::ControlArray<QPushButton>& przyciski) : przyciski_(przyciski)
    {
        for (const int i : przyciski_.indexes())
            przyciski_(i).setEnabled(false);
    }
    // Runs on every way out of the click, also when the statistics end early on an unusable number
    // of days. It enables all the buttons, whatever their state was before.
    ~ZajetePrzyciski()
    {
        for (const int i : przyciski_.indexes())
            przyciski_(i).setEnabled(true);
    }
    // A copy would enable the buttons when it ends, while the first guard's work still runs.
    ZajetePrzyciski(const ZajetePrzyciski&) = delete;
    ZajetePrzyciski& operator=(const ZajetePrzyciski&) = delete;

private:
    const platform::ui::ControlArray<QPushButton>& przyciski_;
};

}  // namespace

void FDostepDoKlucza::ComKlucz_Click(int Index)
{
    if (!urzadzenie_)
        return;
    // Must be a named object: an unnamed temporary would end at once and enable the buttons before
    // the work starts.
    const ZajetePrzyciski zajete(ComKlucz);
    if (Index == Statystyka)
        StatystykaPobran();
    else if (Index == Eksport)
        EksportUprawnien();
}

void FDostepDoKlucza::StatystykaPobran()
{
    const double dni = CalkowitaZTekstu(dialogs().inputBox(QStringLiteral("Z ilu dni sprawdzić pobrania?"),
                                                           QStringLiteral("Statystyka pobrań"),
                                                           QString::number(DomyslnaLiczbaDni)));
    const QDate dzis = platform::time::now().date();
    // Tested while still a double, so the cast below stays in range; written as !(dni > 0) it
    // turns away NaN too. The upper limit keeps the start date from falling before Julian day 0.
    // An answer of 1 starts the count yesterday.
    if (!(dni > 0) || dni > dzis.toJulianDay())
        return;
    poczatekStatystyki_ = dzis.addDays(-qint64(dni));

    setGeometryTwips(Bar, leftTwips(Bar), GoraPaska, widthTwips(Bar), WysokoscPaska);
    Bar->setRange(0, GridKl->rows());
    Bar->setValue(0);
    Bar->show();
    // The column stays after the count, and a second run overwrites its cells.
    GridKl->setCols(KolumnaPobran + 1);
    GridKl->setColWidth(2, SzerokoscZdarzenia);
    GridKl->setColWidth(KolumnaPobran, SzerokoscPobran);
    GridKl->setTextMatrix(0, KolumnaPobran, QStringLiteral("Pobrania"));
    GridKl->setColAlignment(KolumnaPobran, Qt::AlignHCenter | Qt::AlignVCenter);
    for (int r = 1; r < GridKl->rows(); ++r) {
        Bar->setValue(r);
        const int stanowisko = LiczbaZPoczatku(GridKl->textMatrix(r, 0));
        GridKl->setTextMatrix(r, KolumnaPobran, QString::number(StatystykaPobran(stanowisko, poczatekStatystyki_)));
        // Lets the bar and the new counts repaint between the queries. Other window events run
        // here as well, which is why the row count is read again on each pass.
        QCoreApplication::processEvents();
    }
    Bar->hide();
}

long FDostepDoKlucza::StatystykaPobran(int Stanowisko, const QDate& Od) const
{
    if (!urzadzenie_)
        return 0;
    // Tomorrow's date as the upper end takes in the whole of today.
    return PoliczPobrania(urzadzenie_->Numer, Stanowisko, Od, platform::time::now().date().addDays(1));
}

void FDostepDoKlucza::EksportUprawnien()
{
    // A copy, not a reference: events handled in the loop could change urzadzenie_, and the
    // heading and all the persons must belong to one device.
    const Urzadzenie u = *urzadzenie_;
    QString tekst = NaglowekEksportuUprawnien(u.Numer, u.Nazwa, platform::time::now());
    // The last row fills the bar exactly: five rows run from 0 to 4.
    Bar->setRange(0, std::max(GridKl->rows() - 1, 0));
    Bar->setValue(0);
    Bar->show();
    for (int r = 0; r < GridKl->rows(); ++r) {
        QStringList komorki;
        // The columns are taken as they stand, so the take-out counts are exported too once the
        // statistics have added them.
        for (int kolumna = 0; kolumna < GridKl->cols(); ++kolumna)
            komorki << GridKl->textMatrix(r, kolumna);
        tekst += LiniaKomorekEksportu(komorki);
        // The header row is written as a line of cells but has no position, so no persons follow
        // it.
        if (r >= GridKl->fixedRows()) {
            const int stanowisko = LiczbaZPoczatku(QStringView(komorki[0]).left(ZnakiStanowiska));
            for (const OsobaUprawniona& osoba : ::OsobyUprawnioneDoStanowiska(u.Numer, u.Idtypu, stanowisko))
                tekst += LiniaEksportuOsobyUprawnionej(osoba);
        }
        Bar->setValue(r);
        QCoreApplication::processEvents();
    }
    Bar->hide();
    // The text is handed over once, after the last row, so no half-built export is passed on.
    Eksportuj(tekst);
}
