// Qt's own texts in the interface language: after a choice in the language
// menu the standard buttons, the file dialogs' titles and the dates of their
// files, the calendar's month (also of a calendar made before the choice),
// the line editors' menu and the date of the event review's file label read
// Polish, German or English.
#include "OknoGlowneFixture.h"

#include "events/FPrzeglad.h"
#include "persons/FOsoby.h"
#include "state/Opcje.h"
#include "support/TekstyQt.h"
#include "ui/Label.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using kavtest::OknoGlowneTest;
using platform::ui::form;
using platform::ui::MsgResult;

namespace {

struct Jezyk {
    int indeks;  // of the language menu
    kavtest::TekstyQt teksty;
    QString dataPliku;  // the review's file label: the day and month of 17 December 2026
};

class JezykInterfejsuTest : public OknoGlowneTest {};

TEST_F(JezykInterfejsuTest, TheLanguageMenuPutsQtsOwnTextsIntoTheChosenLanguage)
{
    zalogujPierwszegoOperatora();
    // Made before any choice: they follow it.
    QCalendarWidget& kalendarz = *form<FOsoby>().WyborDaty;
    kalendarz.setSelectedDate(QDate(2026, 12, 17));
    FPrzeglad& przeglad = form<FPrzeglad>();
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("zdarzenia.mdb"));
    {
        QFile baza(plik);
        ASSERT_TRUE(baza.open(QIODevice::WriteOnly));
        ASSERT_TRUE(baza.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 0)), QFileDevice::FileModificationTime));
    }

    const Jezyk jezyki[] = {
        {3,
         {"&Ja", "&Nein", "OK", "Abbrechen", "Öffnen", "Speichern unter", "Dezember", "&Rückgängig", "17.12.",
          "17.12."},
         "17.12."},
        {1,
         {"&Tak", "&Nie", "OK", "Anuluj", "Otwórz", "Zachowaj jako", "grudzień", "&Cofnij", "17.12.", "17.12."},
         "17.12."},
        {2, {"&Yes", "&No", "OK", "Cancel", "Open", "Save As", "December", "&Undo", "17/12/", "17/12/"}, "17/12/"},
    };
    for (const Jezyk& j : jezyki) {
        SCOPED_TRACE(j.indeks);
        dialogs->expectMessage(MsgResult::OK);
        form<MDI>().SelekcjaJezyka(j.indeks).trigger();
        ASSERT_TRUE(dialogs->verify());

        const kavtest::TekstyQt teksty = kavtest::OdczytajTekstyQt();
        EXPECT_EQ(teksty.tak, j.teksty.tak);
        EXPECT_EQ(teksty.nie, j.teksty.nie);
        EXPECT_EQ(teksty.ok, j.teksty.ok);
        EXPECT_EQ(teksty.anuluj, j.teksty.anuluj);
        EXPECT_EQ(teksty.otworz, j.teksty.otworz);
        EXPECT_EQ(teksty.zapiszJako, j.teksty.zapiszJako);
        EXPECT_EQ(teksty.grudzien, j.teksty.grudzien);
        EXPECT_EQ(teksty.cofnij, j.teksty.cofnij);
        EXPECT_EQ(kavtest::MiesiacKalendarza(kalendarz), j.teksty.grudzien);
        // The open and save dialogs list a file with its day and month.
        EXPECT_TRUE(teksty.dataOtwierania.startsWith(j.teksty.dataOtwierania)) << teksty.dataOtwierania.toStdString();
        EXPECT_TRUE(teksty.dataZapisu.startsWith(j.teksty.dataZapisu)) << teksty.dataZapisu.toStdString();

        przeglad.DanePliku(plik);
        EXPECT_TRUE(przeglad.Label3(1).text().startsWith(QStringLiteral("zdarzenia.mdb  ") + j.dataPliku))
            << przeglad.Label3(1).text().toStdString();
        // Numbers keep the form the grids show, with no group separators.
        EXPECT_EQ(QLocale().toString(12345), QStringLiteral("12345"));
    }
}

}  // namespace
