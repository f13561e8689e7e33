// kavtest-osoby FOLDER WAY COUNT MARK: adds COUNT persons, named MARK-1,
// MARK-2, ..., to the installation in FOLDER the way a person at another
// computer would, and ends. The tests start two at once to see that two
// computers never give two persons one ID.
//
//   okno          the persons window's new person: the first free ID, then
//                 the name saved on that row
//   okno1000      the same on the IDs from 1000
//   import        the import's copy of a person without a card
//   karty         the import's copy of persons with the cards 1..COUNT, the
//                 same cards in every copy
//   uzupelnianie  the import's range fill of IDs 1..COUNT with free slots
//   raport        no person: COUNT lines of the import's report raport.txt,
//                 MARK-1 ..., as a run of the import's file reader reports
//                 them, then those another computer's lock held back
//
// A name the window refuses because another computer took the slot in the
// meantime is added again. Each copy makes FOLDER/gotowy-MARK when it is
// ready and starts when FOLDER/start exists. Messages go to the error
// output. Exits 0 when every person was added, 1 otherwise, 2 on wrong
// arguments.
#include "core/Instalacja.h"
#include "core/OsobyImportu.h"
#include "core/RaportyOdczytu.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "persons/FOsoby.h"
#include "state/Opcje.h"
#include "tables/Osoby.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/FormRegistry.h"
#include "ui/UnattendedDialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

constexpr int ProbNaOsobe = 100;
const QString KartaBezKarty = QString(14, u'0');

bool Zapisana(const QString& nazwisko)
{
    return BazaTerminale()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE NazwiskoImie = ? AND Nowy = TRUE"), {nazwisko})
               .toInt()
        > 0;
}

// One person added by the persons window: a slot offered by `dodaj`, the
// name saved on it, again while another computer takes the slot first.
bool DodajWOknie(const QString& nazwisko, const std::function<void(FOsoby&)>& dodaj)
{
    FOsoby& okno = platform::ui::form<FOsoby>();
    for (int proba = 0; proba < ProbNaOsobe; ++proba) {
        dodaj(okno);
        if (okno.DatOsoby->absolutePosition() < 1)
            return false;
        okno.DatOsoby->recordset().setValue(QStringLiteral("NazwiskoImie"), nazwisko);
        okno.ZmienNazwisko();
        if (Zapisana(nazwisko))
            return true;
    }
    return false;
}

bool DodajZImportu(const QString& nazwisko, long wpis, const QString& karta = KartaBezKarty)
{
    WpiszDoOsobyTab(wpis, karta, QStringLiteral("1234"));
    return SprawdzCzyJestTakaKarta(karta, nazwisko, wpis).IdOsoby > 0;
}

// A run's report lines, "MARK-i|" and 150 times MARK, long enough that two
// computers' appends would tear into each other without the file's lock.
bool DopiszRaport(const QString& znak, int ile)
{
    RaportyOdczytu raporty;
    if (const std::optional<Wiadomosc> blad = raporty.otworz()) {
        std::fprintf(stderr, "%s\n", qPrintable(blad->tekst));
        return false;
    }
    for (int i = 1; i <= ile; ++i)
        raporty.raport(znak + u'-' + QString::number(i) + u'|' + znak.repeated(150));
    const QDeadlineTimer termin(60000);
    while (!raporty.dopiszOczekujace() && !termin.hasExpired())
        QThread::msleep(1);
    const bool wszystkie = raporty.oczekujace() == 0;
    const std::optional<Wiadomosc> blad = raporty.zamknij();
    return wszystkie && !blad;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumenty = app.arguments();
    if (argumenty.size() != 5) {
        std::fprintf(stderr, "Usage: kavtest-osoby FOLDER okno|okno1000|import|karty|uzupelnianie|raport COUNT MARK\n");
        return 2;
    }
    const QString folder = argumenty[1];
    const QString sposob = argumenty[2];
    const int ile = argumenty[3].toInt();
    const QString znak = argumenty[4];
    const platform::ui::UnattendedDialogs bezOkien([](const char* rodzaj, const QString& tekst) {
        std::fprintf(stderr, "%s: %s\n", rodzaj, qPrintable(tekst));
    });
    // Every reading of the clock moves it on, so the window's pauses pass at once.
    platform::time::setFixedTime(QDateTime::currentDateTime(), 50);
    UstawFolderProgramu(folder);
    opcje().SciezkaBazowa = folder;
    opcje().NoweIdOsoby = 1;
    ZbudujPolaczenia();
    if (!OtworzBazeTerminale())
        return 1;
    OtworzBazeKlucze();
    platform::ui::form<FOsoby>().PodsumowanieOsob();

    QFile gotowy(folder + QStringLiteral("/gotowy-") + znak);
    if (!gotowy.open(QIODevice::WriteOnly))
        return 1;
    gotowy.close();
    while (!QFile::exists(folder + QStringLiteral("/start")))
        QThread::msleep(1);

    if (sposob == QLatin1String("uzupelnianie"))
        return UzupelnijWolneMiejsca(1, ile, KartaBezKarty) ? 0 : 1;
    if (sposob == QLatin1String("raport"))
        return DopiszRaport(znak, ile) ? 0 : 1;
    int bledy = 0;
    for (int i = 1; i <= ile; ++i) {
        const QString nazwisko = znak + u'-' + QString::number(i);
        bool dodano = false;
        if (sposob == QLatin1String("okno"))
            dodano = DodajWOknie(nazwisko, [](FOsoby& okno) { okno.DodajNowaOsobe(); });
        else if (sposob == QLatin1String("okno1000"))
            dodano = DodajWOknie(nazwisko, [](FOsoby& okno) { okno.DodajID1000(); });
        else if (sposob == QLatin1String("import"))
            dodano = DodajZImportu(nazwisko, i);
        else if (sposob == QLatin1String("karty"))
            dodano = DodajZImportu(nazwisko, i, QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')));
        else
            return 2;
        if (!dodano) {
            std::fprintf(stderr, "%s was not added\n", qPrintable(nazwisko));
            ++bledy;
        }
    }
    return bledy == 0 ? 0 : 1;
}
