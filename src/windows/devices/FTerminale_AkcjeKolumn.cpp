// A press on a cell of the persons grid: the column's action on the row (the
// active flag, a weekday, a panel's door, the validity), or the choice list
// of its access mode and time windows.

#include "devices/FTerminale.h"

#include "core/Dziennik.h"
#include "db/Recordset.h"
#include "link/PoleceniaWysylki.h"
#include "reguly/RodzinaUrzadzenia.h"
#include "reguly/ZmianyWiersza.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QCalendarWidget>

#include <algorithm>
#include <array>

using platform::db::Recordset;
using namespace platform::ui;

namespace {

constexpr int KolumnaAktywny = 2;
constexpr int KolumnaPn = 6;
constexpr int KolumnaNd = 12;

const std::array<QString, 7> Dni{QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("Sr"),
                                 QStringLiteral("Cz"), QStringLiteral("Pt"), QStringLiteral("So"),
                                 QStringLiteral("Nd")};

constexpr int KodZmianaDni = 511;  // "Zmiana dni dostępu"
constexpr int TylkoShift = 1;

// A panel's door: " X " open to the person, three blanks closed.
const QString DrzwiOtwarte = QStringLiteral(" X ");
const QString DrzwiZamkniete = QStringLiteral("   ");

// The weekday flags of the row as the journal writes them, Pn first: "1111100".
QString DniDoDziennika(const Recordset& rs)
{
    QString dni;
    for (const QString& dzien : Dni)
        dni += rs.value(dzien).toBool() ? QLatin1Char('1') : QLatin1Char('0');
    return dni;
}

}  // namespace

void FTerminale::MyszkaDol(int Kolumna, int Wiersz, Qt::KeyboardModifiers Shift)
{
    const Recordset& rs = Baza->recordset();
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    if (Kolumna == KolumnaTrybu || Kolumna == KolumnaZakresuI || Kolumna == KolumnaZakresuII) {
        OtworzListeWyboru(Kolumna, Wiersz);
        return;
    }

    // A changed row is marked, saved and announced to the reader program
    // with code 2; nothing of it when the save fails.
    const auto oznaczIZapisz = [this](const std::function<void(Recordset&)>& zmiana) {
        const bool zapisano = ZapiszBiezacyWiersz([&](Recordset& w) {
            zmiana(w);
            w.setValue(QStringLiteral("FL1"), true);
            w.setValue(QStringLiteral("DataUtworzenia"), QStringLiteral(" "));
        });
        if (zapisano)
            ZglosOsobyDoWyslania(KodOsoby::PrawaLubWaznosc);
        return zapisano;
    };
    const int typ = rs.value(QStringLiteral("Typ")).toInt();
    const long idOsoby = long(rs.value(QStringLiteral("IdOsoby")).toLongLong());

    if (Kolumna == KolumnaAktywny) {
        // The person's own flag as it is now, not as the card last showed it.
        const std::optional<DaneWizytowki> osoba = ZaladujDaneOsoby(idOsoby);
        const std::optional<bool> aktywny = AktywnyPoKliknieciu(
            rs.value(QStringLiteral("Aktywny")).toBool(), rs.value(QStringLiteral("IdTrybu")).toInt(),
            osoba && osoba->Aktywny, KoniecPrawa(rs.value(QStringLiteral("DoKiedy"))), platform::time::now().date());
        if (aktywny)
            oznaczIZapisz([&](Recordset& w) { w.setValue(QStringLiteral("Aktywny"), *aktywny); });
    } else if (Kolumna >= KolumnaPn && Kolumna <= KolumnaNd) {
        const QString& dzien = Dni[std::size_t(Kolumna - KolumnaPn)];
        const QString numer = rs.value(QStringLiteral("IdTerm")).toString();
        if (oznaczIZapisz([&](Recordset& w) { w.setValue(dzien, !w.value(dzien).toBool()); }))
            ZapiszZdarzenieKonfiguracji(KodZmianaDni, DniDoDziennika(rs), numer, OsobaDziennika{idOsoby, QString()});
    } else if (Kolumna >= KolumnaST1 && Kolumna <= KolumnaST8 && typ == IdTypuTROM) {
        const QString pole = QStringLiteral("ST%1").arg(Kolumna - KolumnaST1 + 1);
        oznaczIZapisz([&](Recordset& w) {
            w.setValue(pole, w.value(pole).toString().trimmed().isEmpty() ? DrzwiOtwarte : DrzwiZamkniete);
        });
    } else if (Kolumna >= KolumnaST1 && Kolumna <= KolumnaST8 && typ == IdTypuBEL) {
        // The slot is typed; the press only marks the row.
        oznaczIZapisz([](Recordset&) {});
    } else if (Kolumna == KolumnaDoKiedy && vbShift(Shift) == TylkoShift) {
        // The validity is kept by this program alone: nothing is marked.
        ZapiszBiezacyWiersz([](Recordset& w) { w.setValue(QStringLiteral("DoKiedy"), QVariant()); });
    } else if (Kolumna == KolumnaDoKiedy) {
        // A new opening chooses a validity, whatever the last one chose.
        TrybCofnieciaZdarzen = false;
        if (WyborDaty->width() < WyborDaty->minimumSizeHint().width())
            WyborDaty->resize(WyborDaty->sizeHint());
        const int x = DGO->x() + twipsToPixelsX(DGO->columnLeftTwips(Kolumna));
        const int y = DGO->y() + twipsToPixelsY(DGO->rowTopTwips(Wiersz));
        WyborDaty->move(std::max(0, std::min(x, width() - WyborDaty->width())),
                        std::max(0, std::min(y, height() - WyborDaty->height())));
        WyborDaty->setSelectedDate(platform::time::now().date());
        WyborDaty->show();
        WyborDaty->raise();
        WyborDaty->setFocus();
    }
}
