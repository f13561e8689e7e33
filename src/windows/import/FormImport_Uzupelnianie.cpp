// The range fill of free person slots and the one-off migration of the persons.
#include "import/FormImport.h"

#include "core/KartaImportu.h"
#include "core/WartoscLiczbowa.h"
#include "db/DbError.h"
#include "tables/Osoby.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <QDate>

using platform::ui::dialogs;

namespace {

const QString TytulUzupelniania = QStringLiteral("Uzupełnianie bazy");
// The end of a range is a 16-bit number.
constexpr long NajwiekszeIdZakresu = 32767;

}  // namespace

// Both ends are kept as double until they have passed the checks, and only then cast to long.
void FormImport::UzupelnijBaze()
{
    const double od = CalkowitaZTekstu(dialogs().inputBox(QStringLiteral("Wpisz ID początkowe"), TytulUzupelniania));
    // Written as a negation so that a NaN would be refused as well as zero and negative numbers.
    if (!(od > 0))
        return;
    const double doId = CalkowitaZTekstu(dialogs().inputBox(QStringLiteral("Wpisz ID końcowe"), TytulUzupelniania));
    // A range of one, such as 5 to 5, is allowed; 10 to 5 ends without a message.
    if (!(doId > 0) || doId < od)
        return;
    // Since the start is not above the end, this one test bounds both numbers.
    if (doId > NajwiekszeIdZakresu) {
        dialogs().messageBox(QStringLiteral("ID końcowe nie może przekraczać %1.").arg(NajwiekszeIdZakresu),
                             platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation, TytulUzupelniania);
        return;
    }
    const std::optional<int> dodane =
        UzupelnijWolneMiejsca(long(od), long(doId), QString(DlugoscNumeruKarty(), u'0'));
    // Only a missing result ends silently. A result of 0 added places is still a value and gets
    // its summary line.
    if (!dodane)
        return;
    PokazPostep(long(doId), 0);
    const QString linia = QStringLiteral("Uzupełniono ID od %1 do %2: dodano %3 wolnych miejsc")
                              .arg(long(od))
                              .arg(long(doId))
                              .arg(*dodane);
    Label1->setText(linia);
    DoGrid(linia);
}

// Changes persons already in use, so anything but Yes stops it before the database is touched.
void FormImport::Migracja()
{
    const auto odpowiedz = dialogs().messageBox(
        QStringLiteral("Migracja zmieni wszystkie osoby w użyciu: data OdKiedy 2018-06-15, a funkcja zostanie "
                       "dopisana do nazwiska. Czy kontynuować?"),
        platform::ui::MsgButtons::YesNo, platform::ui::MsgIcon::Question);
    if (odpowiedz != platform::ui::MsgResult::Yes)
        return;
    std::optional<WynikMigracji> wynik;
    try {
        // The same date stands in the question above as text: change both together. A database
        // error is shown and ends the method with no summary.
        wynik = MigrujOsoby(QDate(2018, 6, 15));
    } catch (const platform::db::DbError& blad) {
        dialogs().messageBox(blad.description());
        return;
    }
    if (!wynik)
        return;
    // Each skipped person is named first, then the totals follow, with the skipped ones counted as
    // unchanged.
    for (const OsobaImportu& osoba : wynik->pominiete) {
        DoGrid(QStringLiteral("ID - %1 %2: nazwisko z funkcją przekracza 40 znaków, osoba bez zmian")
                   .arg(osoba.IdOsoby)
                   .arg(osoba.NazwiskoImie.trimmed()));
    }
    const QString linia = QStringLiteral("Migracja: zmieniono %1 osób, bez zmian %2")
                              .arg(wynik->zmienione)
                              .arg(wynik->pominiete.size());
    Label1->setText(linia);
    DoGrid(linia);
}
