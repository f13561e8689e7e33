#pragma once

// Who may take a key, as the device window and the key list window show it:
// the marks of a device's rows for one position (read by the persons grid's
// marked view), the persons listed for a position or a zone, the key rows
// with their colours, and the lines of the rights export. The rules
// themselves are reguly/DostepDoKlucza.h.

#include "reguly/KodStanowiska.h"
#include "reguly/Strefy.h"
#include "tables/Terminale.h"
#include "ui/Colors.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

struct WierszPozycjiKlucza;

// The zone strings of zones 2..16 of a device.
StrefyUrzadzenia StrefyZUrzadzenia(const Urzadzenie& urzadzenie);

// Marks the live rows of device `numer` (FL3) whose person may take the key
// of position `stanowisko` (three digits), in one transaction on the
// configuration connection that also reads the device's row. The family
// the device's row gives, or `typ` when the row can't be read (its zones
// then hold nothing).
int OznaczDostepDoKlucza(const QString& numer, int typ, const QString& stanowisko);

// A person listed in the key list window.
struct OsobaUprawniona {
    long IdOsoby = 0;
    QString Nazwisko;
    SlotyStanowisk ST;
};
// The live persons of device `numer` listed for position `pozycja`, in the
// table's order, by the device's row as read now (its family and zones);
// `typ` stands for the family when the row can't be read.
std::vector<OsobaUprawniona> OsobyUprawnioneDoStanowiska(const QString& numer, int typ, int pozycja);
// The live persons of a depository (`typ` KAV) holding zone code `kod`
// exactly; nobody for any other family.
std::vector<OsobaUprawniona> OsobyUprawnioneDoStrefy(const QString& numer, int typ, const QString& kod);

// --- The key rows of the key list window ---

// Colours as 0x00BBGGRR values.
inline constexpr platform::ui::VbColor KolorWylaczonegoKlucza = 0x00C0C0C0;
// The text of a position disabled in the key view (TypZD 100 or more).
QString TekstWylaczonegoKlucza();

// A grid row of a key position: its three cells and how its first cell is
// painted.
struct WierszWykazuKluczy {
    int pozycja = 0;
    QStringList komorki;            // "000" position, name as stored, TXT trimmed
    std::optional<platform::ui::VbColor> kolor;   // the first cell's back colour, if any
};
// The row of a position row read from klucze: coloured by its NrKlucza (a
// text that is no number counts as 0, Null sets no colour) and TypZD; a
// TypZD of 100 or more makes the first cell grey and the third
// TekstWylaczonegoKlucza().
WierszWykazuKluczy WierszWykazu(const WierszPozycjiKlucza& wiersz);
// The colour of the table alone.
std::optional<platform::ui::VbColor> KolorStanuKlucza(const QVariant& nrKlucza, int typZD);

// --- The rights export ---

// "Uprawnienia do stanowisk w depozytorze nr " + number + " " + name, the
// date and time, then CR LF twice.
QString NaglowekEksportuUprawnien(const QString& numer, const QString& nazwa, const QDateTime& teraz);
// The cells of a grid row, each followed by ";", then CR LF. A cell holding
// ";" or a double quote is quoted, inner quotes doubled.
QString LiniaKomorekEksportu(const QStringList& komorki);
// A listed person's export line: ";;;;", the ID, ". " and the name as the
// list shows them (one cell, quoted as above when it needs it), ";" and the
// slot text for each slot, CR LF.
QString LiniaEksportuOsobyUprawnionej(const OsobaUprawniona& osoba);
