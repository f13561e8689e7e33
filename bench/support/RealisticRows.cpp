/*
 * Draws the rows of a made-up installation from one seeded random sequence, so the same seed,
 * sizes and order of calls repeat them. The constructor settles names, departments and devices
 * first, because several tables repeat them and must agree. The row methods then return bare
 * values in the order of the matching column list, and the caller binds them by position. Calls
 * also share a clock that nextEvent() moves forward and a list of IDs that personsInDevice() keeps
 * reshuffling, so an added, dropped or reordered call changes the rows after it.
 */
#include "support/RealisticRows.h"

#include "core/KodStrefy.h"
#include "events/TypyZdarzen.h"
#include "tables/Terminale.h"

#include <algorithm>
#include <array>

namespace bench {

namespace {

// Masculine forms only; personName() makes the women's. Changing the entries of this list or the
// ones below changes what a seed draws, which calls for a new kGeneratorVersion.
const QStringList kSurnames = {
    QStringLiteral("Nowak"),       QStringLiteral("Kowalski"),   QStringLiteral("Wiśniewski"),
    QStringLiteral("Wójcik"),      QStringLiteral("Kowalczyk"),  QStringLiteral("Kamiński"),
    QStringLiteral("Lewandowski"), QStringLiteral("Zieliński"),  QStringLiteral("Szymański"),
    QStringLiteral("Woźniak"),     QStringLiteral("Dąbrowski"),  QStringLiteral("Kozłowski"),
    QStringLiteral("Jankowski"),   QStringLiteral("Mazur"),      QStringLiteral("Kwiatkowski"),
    QStringLiteral("Krawczyk"),    QStringLiteral("Piotrowski"), QStringLiteral("Grabowski"),
    QStringLiteral("Nowakowski"),  QStringLiteral("Pawłowski"),  QStringLiteral("Michalski"),
    QStringLiteral("Nowicki"),     QStringLiteral("Adamczyk"),   QStringLiteral("Dudek"),
    QStringLiteral("Zając"),       QStringLiteral("Wieczorek"),  QStringLiteral("Jabłoński"),
    QStringLiteral("Król"),        QStringLiteral("Majewski"),   QStringLiteral("Olszewski"),
    QStringLiteral("Jaworski"),    QStringLiteral("Wróbel"),     QStringLiteral("Malinowski"),
    QStringLiteral("Pawlak"),      QStringLiteral("Witkowski"),  QStringLiteral("Walczak"),
    QStringLiteral("Stępień"),     QStringLiteral("Górski"),     QStringLiteral("Rutkowski"),
    QStringLiteral("Michalak"),    QStringLiteral("Sikora"),     QStringLiteral("Ostrowski"),
    QStringLiteral("Baran"),       QStringLiteral("Duda"),       QStringLiteral("Szewczyk"),
    QStringLiteral("Tomaszewski"), QStringLiteral("Pietrzak"),   QStringLiteral("Marciniak"),
    QStringLiteral("Wróblewski"),  QStringLiteral("Zalewski"),   QStringLiteral("Jakubowski"),
    QStringLiteral("Jasiński"),    QStringLiteral("Zawadzki"),   QStringLiteral("Sadowski"),
    QStringLiteral("Bąk"),         QStringLiteral("Chmielewski"), QStringLiteral("Włodarczyk"),
    QStringLiteral("Borkowski"),   QStringLiteral("Czarnecki"),  QStringLiteral("Sawicki"),
};
const QStringList kMenNames = {
    QStringLiteral("Jan"),     QStringLiteral("Piotr"),  QStringLiteral("Krzysztof"), QStringLiteral("Andrzej"),
    QStringLiteral("Tomasz"),  QStringLiteral("Paweł"),  QStringLiteral("Marcin"),    QStringLiteral("Michał"),
    QStringLiteral("Łukasz"),  QStringLiteral("Grzegorz"), QStringLiteral("Mateusz"), QStringLiteral("Adam"),
    QStringLiteral("Zbigniew"), QStringLiteral("Jerzy"), QStringLiteral("Wojciech"),  QStringLiteral("Stanisław"),
};
const QStringList kWomenNames = {
    QStringLiteral("Anna"),      QStringLiteral("Maria"),     QStringLiteral("Katarzyna"), QStringLiteral("Małgorzata"),
    QStringLiteral("Agnieszka"), QStringLiteral("Barbara"),   QStringLiteral("Ewa"),       QStringLiteral("Krystyna"),
    QStringLiteral("Magdalena"), QStringLiteral("Elżbieta"),  QStringLiteral("Joanna"),    QStringLiteral("Aleksandra"),
    QStringLiteral("Zofia"),     QStringLiteral("Monika"),    QStringLiteral("Beata"),     QStringLiteral("Jadwiga"),
};
// The first entry goes to person 1. Persons draw from the same list that departments() hands out
// for the department file, so the two can't drift apart.
const QStringList kDepartments = {
    QStringLiteral("Administracja"), QStringLiteral("Księgowość"),     QStringLiteral("Kadry i płace"),
    QStringLiteral("Magazyn"),       QStringLiteral("Produkcja A"),    QStringLiteral("Produkcja B"),
    QStringLiteral("Serwis"),        QStringLiteral("Ochrona"),        QStringLiteral("Logistyka"),
    QStringLiteral("Sprzedaż"),      QStringLiteral("Zaopatrzenie"),   QStringLiteral("Dział IT"),
    QStringLiteral("Laboratorium"),  QStringLiteral("Transport"),      QStringLiteral("Utrzymanie ruchu"),
    QStringLiteral("Kontrola jakości"), QStringLiteral("Dział prawny"), QStringLiteral("Marketing"),
    QStringLiteral("Recepcja"),      QStringLiteral("Zarząd"),         QStringLiteral("Firma Sprzątająca"),
    QStringLiteral("Podwykonawca BHP"),
};
const QStringList kFunctions = {
    QStringLiteral("Kierownik"),   QStringLiteral("Specjalista"), QStringLiteral("Technik"),
    QStringLiteral("Operator maszyn"), QStringLiteral("Magazynier"), QStringLiteral("Kierowca"),
    QStringLiteral("Portier"),     QStringLiteral("Asystent"),    QStringLiteral("Inżynier procesu"),
    QStringLiteral("Księgowa"),    QStringLiteral("Brygadzista"), QStringLiteral("Pracownik fizyczny"),
};
const QStringList kPlaces = {
    QStringLiteral("Magazyn"),    QStringLiteral("Portiernia"), QStringLiteral("Hala"),
    QStringLiteral("Biuro"),      QStringLiteral("Serwerownia"), QStringLiteral("Warsztat"),
    QStringLiteral("Brama"),      QStringLiteral("Laboratorium"), QStringLiteral("Archiwum"),
    QStringLiteral("Wjazd"),
};
// The index is stored as IdTrybu beside the text, so the order is part of the data. Entry 0 means
// no access, and personsInDevice() writes such a row as not active.
const QStringList kAccessModes = {
    QStringLiteral("Brak dostępu"), QStringLiteral("Karta"), QStringLiteral("PIN"),
    QStringLiteral("Karta i PIN"),  QStringLiteral("Karta lub PIN"),
};
// The index plus 1 is stored as KodJezyka: Polski 1, English 2, Deutsch 3.
const QStringList kLanguages = {QStringLiteral("Polski"), QStringLiteral("English"), QStringLiteral("Deutsch")};
// Texts for the rows that aren't the journal's, so the program's own "PRG" rows take theirs from
// here too.
const QStringList kDeviceEvents = {
    QStringLiteral("Pobranie klucza"), QStringLiteral("Zwrot klucza"), QStringLiteral("Wejście"),
    QStringLiteral("Wyjście"), QStringLiteral("Odmowa dostępu - poza strefą czasową"),
    QStringLiteral("Odmowa dostępu - nieznana karta"), QStringLiteral("Drzwi otwarte zbyt długo"),
    QStringLiteral("Klucz przetrzymany"),
};
// A person's last activity as the reader program writes it (with a position and a device).
const QStringList kActivities = {
    QStringLiteral("Pobranie klucza"), QStringLiteral("Zwrot klucza"), QStringLiteral("Wejście"),
    QStringLiteral("Wyjście"), QStringLiteral("Odmowa dostępu"),
};
const QStringList kJournalEvents = {
    QStringLiteral("Zmiana danych osoby"), QStringLiteral("Dodanie osoby do urządzenia"),
    QStringLiteral("Zmiana strefy"), QStringLiteral("Logowanie operatora"), QStringLiteral("Wysłanie konfiguracji"),
};

// The days the events cover, ending before the generated installation's "today".
const QDateTime kFirstEvent(QDate(2022, 1, 3), QTime(6, 0));
// 730 days from 3 January 2022 lead to 3 January 2024, the date in kToday, so the three constants
// have to move together.
constexpr int kEventDays = 730;
// Fixed, not read from the system clock, so a seed gives the same dates on whatever day the rows
// are made.
const QDate kToday(2024, 1, 3);

// Surname first, as NazwiskoImie holds it. For a woman "Kowalski" and "Anna" become "Kowalska
// Anna", while "Nowak" stays as it is.
QString personName(const QString& surname, const QString& firstName, bool woman)
{
    QString name = surname;
    // Surnames in -ski, -cki, -dzki take -a for a woman.
    if (woman && (name.endsWith(u"ski") || name.endsWith(u"cki") || name.endsWith(u"dzki")))
        name[name.size() - 1] = u'a';
    return name + u' ' + firstName;
}

}  // namespace

// 64000 rows over 200 devices make 320 persons in each.
Sizes Sizes::full()
{
    return {64000, 64000, 200, 1000000};
}

// With 0 events the constructor works out no event step, so nextEvent() is not for these sizes.
Sizes Sizes::persons8k()
{
    return {8000, 8000, 200, 0};
}

// Each size keeps the default its field is declared with.
Sizes Sizes::empty()
{
    return {};
}

// Goes into the name of the folder an installation is kept in, so a size that shapes the rows must
// appear here; otherwise two different installations would share a folder.
QString Sizes::key() const
{
    return QStringLiteral("p%1-pd%2-d%3-e%4").arg(persons).arg(personsInDevices).arg(devices).arg(events);
}

// person() returns its 23 values in this order. A column added here needs its value at the same
// place there, or the later values land in the wrong columns.
const QStringList RealisticRows::personColumns = {
    QStringLiteral("IdOsoby"),   QStringLiteral("NazwiskoImie"), QStringLiteral("Nazwadziału"),
    QStringLiteral("Funkcja"),   QStringLiteral("Karta"),        QStringLiteral("Pin"),
    QStringLiteral("Nowy"),      QStringLiteral("Aktywny"),      QStringLiteral("Monitorowana"),
    QStringLiteral("DostepDoProgramu"), QStringLiteral("Uprawnienia"), QStringLiteral("Dzialanie"),
    QStringLiteral("OdKiedy"),   QStringLiteral("DoKiedy"),      QStringLiteral("Obecnosc"),
    QStringLiteral("DataPrzyjscia"), QStringLiteral("KodJezyka"), QStringLiteral("Jezyk"),
    QStringLiteral("Opis3"),     QStringLiteral("Opis4"),        QStringLiteral("Opis5"),
    QStringLiteral("Opis6"),     QStringLiteral("Opis7"),
};

// Built by a lambda called at once, so the finished list can be const: 20 named columns, then
// Strefa1 to Strefa16, 36 in all, matched by device().
const QStringList RealisticRows::deviceColumns = [] {
    QStringList columns = {QStringLiteral("Numer"),         QStringLiteral("Idtypu"),     QStringLiteral("Typ"),
                           QStringLiteral("Nazwa"),         QStringLiteral("IloscKluczy"), QStringLiteral("IloscSchowkow"),
                           QStringLiteral("CzasRygla"),     QStringLiteral("CzasSchowka"), QStringLiteral("SaBramki"),
                           QStringLiteral("PortCom"),       QStringLiteral("IdUrzadzenia"), QStringLiteral("Monitor"),
                           QStringLiteral("Aktywny"),       QStringLiteral("DoAktualizacji"), QStringLiteral("IP"),
                           QStringLiteral("WersjaDEP"),     QStringLiteral("RemotePort"), QStringLiteral("CzasAZAS"),
                           QStringLiteral("AktywacjaKart"), QStringLiteral("PominKAV")};
    for (int zone = 1; zone <= 16; ++zone)
        columns.append(QStringLiteral("Strefa%1").arg(zone));
    return columns;
}();

// 16 named columns, ST1 to ST8, then 10 more, 34 in all; personsInDevice() builds its rows in the
// same stretches.
const QStringList RealisticRows::personInDeviceColumns = [] {
    QStringList columns = {QStringLiteral("IdTerm"),      QStringLiteral("Typ"),       QStringLiteral("IdOsoby"),
                           QStringLiteral("Nazwisko"),    QStringLiteral("TrybDostepu"), QStringLiteral("IdTrybu"),
                           QStringLiteral("IdBramki"),    QStringLiteral("OdDoGodziny"), QStringLiteral("Aktywny"),
                           QStringLiteral("Pn"),          QStringLiteral("Wt"),        QStringLiteral("Sr"),
                           QStringLiteral("Cz"),          QStringLiteral("Pt"),        QStringLiteral("So"),
                           QStringLiteral("Nd")};
    for (int position = 1; position <= 8; ++position)
        columns.append(QStringLiteral("ST%1").arg(position));
    columns += {QStringLiteral("IdBramkiB"), QStringLiteral("OdDoGodzinyB"), QStringLiteral("FL1"),
                QStringLiteral("FL2"),       QStringLiteral("FL3"),          QStringLiteral("Wyslany"),
                QStringLiteral("ID"),        QStringLiteral("DoKiedy"),      QStringLiteral("Nazwa"),
                QStringLiteral("DataUtworzenia")};
    return columns;
}();

// Matches the 14 values of nextEvent(). Firma takes the person's department, and Stanowisko a
// number from 1 to 192 for key events.
const QStringList RealisticRows::eventColumns = {
    QStringLiteral("Data"),   QStringLiteral("KodZd"),   QStringLiteral("Nazwisko"), QStringLiteral("Stanowisko"),
    QStringLiteral("Typ"),    QStringLiteral("IdOsoby"), QStringLiteral("IdTerm"),   QStringLiteral("NazwaUrzadzenia"),
    QStringLiteral("Opis"),   QStringLiteral("Monitor"), QStringLiteral("Alarm"),    QStringLiteral("Uwaga"),
    QStringLiteral("IndexUwagi"), QStringLiteral("Firma"),
};

QStringList RealisticRows::departments()
{
    return kDepartments;
}

// Needs at least one person, as entry 1 is written whatever the sizes. What the tables have in
// common is drawn here, before the first row is asked for.
RealisticRows::RealisticRows(quint32 seed, const Sizes& sizes)
    : random_(seed), sizes_(sizes), clock_(kFirstEvent)
{
    // IDs count from 1 and index the vectors directly, so there is one entry more than persons and
    // entry 0 stays unused.
    names_.resize(size_t(sizes.persons) + 1);
    departmentOf_.resize(names_.size());
    names_[1] = QStringLiteral("Administrator");
    departmentOf_[1] = kDepartments.first();
    for (int id = 2; id <= sizes.persons; ++id) {
        const bool woman = chance(0.5);
        names_[size_t(id)] = personName(pick(kSurnames), pick(woman ? kWomenNames : kMenNames), woman);
        departmentOf_[size_t(id)] = pick(kDepartments);
    }
    devices_.resize(size_t(sizes.devices) + 1);
    for (int number = 1; number <= sizes.devices; ++number) {
        // 70% are KAV; of the other 30%, 67% are TROM, which makes about 20% TROM and 10% BEL.
        const int type = chance(0.7) ? IdTypuKAV : chance(0.67) ? IdTypuTROM : IdTypuBEL;
        // Device 7 gets the number "0007". Every row about a device copies its number, type and
        // name from here.
        devices_[size_t(number)] = {QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')), type,
                                    QString(RodzajUrzadzeniaOIdTypu(type)->Typ),
                                    QStringLiteral("%1 %2").arg(pick(kPlaces)).arg(between(1, 40))};
    }
    // In order at first; personsInDevice() shuffles the list in place and never puts it back.
    for (int id = 1; id <= sizes.persons; ++id)
        shuffledIds_.push_back(id);
    // Twice the mean gap, since between(1, eventStep_) averages about half its upper end. For a
    // million events 2 * 730 * 86400 / 1000000 gives 126 seconds, a mean of 63.5 and so about two
    // years in all. The test keeps 0 events from dividing by zero.
    if (sizes.events > 0)
        eventStep_ = int(2LL * kEventDays * 86400 / sizes.events);
}

// Both ends are included, and `highest` must not be below `lowest`: between(1, 0) would take a
// remainder by zero. For between(1, 40) a draw of 85 leaves 5 and gives 6.
int RealisticRows::between(int lowest, int highest)
{
    return lowest + int(random_() % std::uint32_t(highest - lowest + 1));
}

// Uses one draw whatever the outcome. chance(0.3) holds for draws below 0.3 * 4294967295, about
// 1288490188.
bool RealisticRows::chance(double probability)
{
    return random_() < probability * double(std::mt19937::max());
}

// Text, not a number, so leading zeros stay and the length is exactly `count`.
QString RealisticRows::digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + between(0, 9));
    return text;
}

QString RealisticRows::hexDigits(int count)
{
    static const QString hex = QStringLiteral("0123456789ABCDEF");
    QString text;
    for (int i = 0; i < count; ++i)
        text += hex[between(0, 15)];
    return text;
}

// A panel's door flags: eight digits 0 or 1.
QString RealisticRows::doorFlags()
{
    QString flags;
    for (int door = 0; door < 8; ++door)
        flags += chance(0.3) ? u'1' : u'0';
    return flags;
}

// Both ends count, so `days` of 0 gives `from` itself and 365 gives one of 366 days.
QDate RealisticRows::dayWithin(const QDate& from, int days)
{
    return from.addDays(between(0, days));
}

// A key position 001..192, a locker 200..216, or none (three blanks).
QString RealisticRows::positionCode()
{
    // 40% are blank and nine in ten of the rest are keys, so 54% are keys and 6% lockers. The code
    // is three characters wide in each case; position 7 is "007".
    if (chance(0.4))
        return QStringLiteral("   ");
    const int position = chance(0.9) ? between(1, 192) : between(200, 216);
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

// Takes an ID from 1 to sizes.persons. Name and department come from the constructor's vectors, so
// they agree with the person's rows in other tables.
QVariantList RealisticRows::person(int id)
{
    // Drawn ahead of the row because two columns depend on it: an operator gets Uprawnienia from 1
    // to 255, anyone else "0". One in 200 is about 320 of 64000 persons.
    const bool operatorOfProgram = chance(0.005);
    const bool hasEnd = chance(0.3);
    const int language = between(0, 2);
    // The caller builds the value before the chance is taken, so the draws inside it are used up
    // even when the column stays null.
    const auto text = [this](double probability, const QString& value) {
        return chance(probability) ? QVariant(value) : QVariant();
    };
    // Braced values are evaluated left to right, so a draw inserted here shifts the ones after it.
    // Pin starts with the ID in five digits, 00042 for person 42, then four random digits; persons
    // with IDs up to 99999 can't share one.
    return {
        id,
        names_[size_t(id)],
        departmentOf_[size_t(id)],
        pick(kFunctions),
        digits(10),
        QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) + digits(4),
        chance(0.97),
        chance(0.92),
        chance(0.03),
        operatorOfProgram,
        operatorOfProgram ? QString::number(between(1, 255)) : QStringLiteral("0"),
        text(0.6, QStringLiteral("%1 %2 (%3)").arg(pick(kActivities)).arg(between(1, 192)).arg(
                      between(1, std::max(1, sizes_.devices)), 4, 10, QLatin1Char('0'))),
        dayWithin(kToday.addYears(-8), 8 * 365),
        hasEnd ? QVariant(dayWithin(kToday, 3 * 365)) : QVariant(),
        chance(0.4),
        QDateTime(dayWithin(kToday.addYears(-1), 365), QTime(between(5, 20), between(0, 59), between(0, 59))),
        language + 1,
        kLanguages[language],
        text(0.2, QStringLiteral("Pokój %1").arg(between(1, 400))),
        text(0.1, QStringLiteral("Tel. wewn. %1").arg(between(100, 999))),
        text(0.05, QStringLiteral("Umowa do końca roku")),
        QVariant(),
        QVariant(),
    };
}

QVariantList RealisticRows::device(int number)
{
    const Device& d = devices_[size_t(number)];
    const RodzajUrzadzenia& type = *RodzajUrzadzeniaOIdTypu(d.type);
    // Settles two columns together: such a device gets PortComNowegoUrzadzenia and an IP address,
    // the others a port from 1 to 8 and an empty address.
    const bool lan = chance(0.8);
    // Monitor is 48 characters for each type: eight door flags and 40 zeros for a TROM, 48 hex
    // digits otherwise. Only a KAV has its key count drawn; the other counts and times come from
    // the type's record.
    QVariantList row = {
        d.number,
        d.type,
        d.typeWord,
        d.name,
        d.type == IdTypuKAV ? between(16, 192) : int(type.IloscKluczy),
        int(type.IloscSchowkow),
        int(type.CzasRygla),
        int(type.CzasSchowka),
        chance(0.3),
        lan ? QString(PortComNowegoUrzadzenia) : QString::number(between(1, 8)),
        QStringLiteral("%1 %2").arg(dayWithin(kToday.addYears(-6), 6 * 365).toString(QStringLiteral("yy-MM-dd")),
                                   QTime(between(6, 18), between(0, 59), between(0, 59)).toString(u"HH:mm:ss")),
        d.type == IdTypuTROM ? doorFlags() + QString(40, u'0') : hexDigits(48),
        chance(0.95),
        chance(0.1) ? QStringLiteral("T") : QStringLiteral("N"),
        lan ? QStringLiteral("192.168.%1.%2").arg(between(0, 9)).arg(between(2, 254)) : QString(),
        chance(0.5) ? QStringLiteral("02") : QStringLiteral("  "),
        QString(RemotePortNowegoUrzadzenia),
        between(0, 30),
        chance(0.2),
        chance(0.05),
    };
    // Zones 1 to 8 get a code without a draw. Of zones 9 to 16 three in ten do, 2.4 on average,
    // and the rest hold the empty code.
    for (int zone = 1; zone <= 16; ++zone)
        row.append(zone <= 8 || chance(0.3) ? hexDigits(48) : PustyKodStrefy());
    return row;
}

// Needs at least one device, since the share divides by their number. 10 rows on 3 devices are
// shared out as 4, 3 and 3.
QList<QVariantList> RealisticRows::personsInDevice(int number)
{
    const Device& d = devices_[size_t(number)];
    // An even share of the rows; the first devices take what doesn't divide.
    const int share = sizes_.personsInDevices / sizes_.devices + (number <= sizes_.personsInDevices % sizes_.devices);
    // A person stands at most once in a device, so a share larger than the number of persons is
    // cut down to it.
    const int count = std::min(share, int(shuffledIds_.size()));
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i) {
        // A partial shuffle: the first `count` IDs become a fresh sample.
        std::swap(shuffledIds_[size_t(i)], shuffledIds_[size_t(between(i, int(shuffledIds_.size()) - 1))]);
        const int id = shuffledIds_[size_t(i)];
        const int mode = chance(0.9) ? between(1, 4) : 0;
        // 0 stands for no gate and leaves OdDoGodziny empty; three rows in ten name a gate from 1
        // to 8.
        const int window = chance(0.3) ? between(1, 8) : 0;
        const QDateTime created(dayWithin(kToday.addYears(-5), 5 * 365), QTime(between(6, 18), between(0, 59)));
        QVariantList row = {d.number, d.type, id, names_[size_t(id)], kAccessModes[mode], mode, window,
                            window ? QStringLiteral("Bramka %1: 06:00-14:00").arg(window) : QString(),
                            mode != 0};
        // The columns start with Monday: working days are mostly on, Saturday and Sunday mostly
        // off.
        for (int day = 0; day < 7; ++day)
            row.append(day < 5 ? chance(0.95) : chance(0.2));
        // All eight columns are filled to keep the row's length. Only the first four of a KAV can
        // hold a code; the others get three blanks.
        for (int position = 1; position <= 8; ++position)
            row.append(d.type == IdTypuKAV && position <= 4 ? positionCode() : QStringLiteral("   "));
        // The creation time goes in twice as the same text, for ID and for DataUtworzenia.
        row += {0, QString(), chance(0.05), false, false, chance(0.97),
                created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                chance(0.2) ? QVariant(dayWithin(kToday, 2 * 365)) : QVariant(), d.name,
                created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
        rows.append(row);
    }
    return rows;
}

// Rows come out in order of time and at least a second apart, because each call moves clock_
// forward. Person, device and code are drawn anew for each event.
QVariantList RealisticRows::nextEvent()
{
    clock_ = clock_.addSecs(between(1, eventStep_));
    const int id = between(1, sizes_.persons);
    // Most rows are device events; some are the journal's ("KON") and the
    // program's own ("PRG"), which name a device or, as often, none.
    const int kind = between(1, 100);
    // Kinds 1 to 5 are the journal's, 6 and 7 the program's, 8 to 100 a device's. Without devices
    // every row is the journal's, as there is none to draw.
    const bool journal = kind <= 5 || sizes_.devices == 0;
    const bool program = !journal && kind <= 7;
    // Four blanks keep the width of a real device number.
    static const Device noDevice{QStringLiteral("    "), 0, QString(), QString()};
    const Device& d = (journal || program) && (sizes_.devices == 0 || chance(0.5))
                          ? noDevice
                          : devices_[size_t(between(1, sizes_.devices))];
    // False for each row with noDevice, which only journal and program rows can get.
    const bool keyEvent = !journal && !program && d.type != IdTypuTROM;
    // Static, so the code lists are fetched once and not for each of a million events. A BEL
    // device draws from the KAV codes, as only TROM is told apart below.
    static const std::vector<int> trom = KodyZdarzen(RodzinaTROM);
    static const std::vector<int> kav = KodyZdarzen(RodzinaKAV);
    static const std::vector<int> prg = KodyZdarzen(RodzinaPRG);
    const int code = journal ? between(500, 536) : program ? pick(prg) : pick(d.type == IdTypuTROM ? trom : kav);
    const bool note = chance(0.01);
    // Null here means "doesn't apply" and differs from false: journal rows have no Monitor or
    // Alarm, and a row without a note has neither Uwaga nor IndexUwagi. About one row in a hundred
    // has a note.
    return {
        clock_,
        code,
        names_[size_t(id)],
        keyEvent ? QVariant(QString::number(between(1, 192))) : QVariant(),
        journal ? QStringLiteral("KON") : program ? QStringLiteral("PRG") : d.typeWord,
        id,
        d.number,
        d.name,
        journal ? pick(kJournalEvents) : pick(kDeviceEvents),
        journal ? QVariant() : QVariant(chance(0.1)),
        journal ? QVariant() : QVariant(chance(0.02)),
        note ? QVariant(true) : QVariant(),
        note ? QVariant(between(1, 30000)) : QVariant(),
        departmentOf_[size_t(id)],
    };
}

}  // namespace bench
