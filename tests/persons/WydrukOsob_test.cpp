// The printed list of persons, printed to PDF and read back: every person
// listed in the grid's order, 43 on the first page and 44 on each further
// one, each page headed by its number and on one sheet of the printer's
// paper, no limit to the pages; an empty list; journal 515 naming the
// operator; a cancelled printer dialog.
#include "persons/EdycjaOsobFixture.h"

#include "db/Connection.h"
#include "state/Sesja.h"
#include "support/Pdf.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kavtest {
namespace {

class WydrukOsobTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        sesja().zaloguj(90001, 255, QStringLiteral("Operator"));
    }

    // Persons 1..ile in use, named "Osoba 0001"...
    void osoby(int ile)
    {
        auto db = installation->terminale();
        db->beginTrans();
        for (int i = 1; i <= ile; ++i)
            db->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (?, ?, 1, 1)"),
                        {i, QStringLiteral("Osoba %1").arg(i, 4, 10, QLatin1Char('0'))});
        db->commitTrans();
    }

    QStringList drukuj()
    {
        FOsoby& f = otworz();
        dialogs->expectPrinterToPdf(pdf());
        f.WydrukOsob();
        EXPECT_TRUE(f.DataGridOsob->isVisible());
        return StronyPdf(pdf());
    }

    // The person lines of a page.
    static QStringList osobyStrony(const QString& strona)
    {
        QStringList osoby;
        const QRegularExpression wiersz(QStringLiteral("\\|(\\d{5})\\| Osoba"));
        for (auto it = wiersz.globalMatch(strona); it.hasNext();)
            osoby << it.next().captured(1);
        return osoby;
    }

    std::vector<WierszDziennika> wydrukiWDzienniku() const
    {
        std::vector<WierszDziennika> wydruki;
        for (const WierszDziennika& w : dziennik())
            if (w.KodZd == 515)
                wydruki.push_back(w);
        return wydruki;
    }

    QString pdf() const { return katalog.filePath(QStringLiteral("osoby.pdf")); }
    QTemporaryDir katalog;
};

TEST_F(WydrukOsobTest, PagesBreakAfter43And44PersonsEachHeadedByItsNumber)
{
    for (const auto& [ile, stron] : {std::pair{43, 1}, std::pair{44, 2}, std::pair{87, 2}, std::pair{88, 3}}) {
        SCOPED_TRACE(ile);
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
        osoby(ile);
        const QStringList strony = drukuj();
        ASSERT_EQ(strony.size(), stron);
        int numer = 0;
        for (int s = 0; s < strony.size(); ++s) {
            SCOPED_TRACE(s + 1);
            EXPECT_TRUE(strony[s].contains(QStringLiteral("Lista osób w systemie.")));
            EXPECT_TRUE(strony[s].contains(QStringLiteral("Strona %1").arg(s + 1)));
            EXPECT_TRUE(strony[s].contains(QRegularExpression(QStringLiteral("\\|ID +\\| Nazwisko, Imię +\\|A\\|M\\|P\\| Firma"))))
                << strony[s].left(600).toStdString();
            const QStringList naStronie = osobyStrony(strony[s]);
            EXPECT_EQ(naStronie.size(), std::min(s == 0 ? 43 : 44, ile - numer));
            for (const QString& id : naStronie)
                EXPECT_EQ(id.toInt(), ++numer);
        }
        EXPECT_EQ(numer, ile);
    }
}

// Every person is printed however many pages it takes (40 pages and more).
TEST_F(WydrukOsobTest, EveryPersonListedIsPrintedBeyondThirtyNinePages)
{
    osoby(1800);
    const QStringList strony = drukuj();
    ASSERT_EQ(strony.size(), 41);
    QStringList wszystkie;
    for (const QString& strona : strony)
        wszystkie += osobyStrony(strona);
    ASSERT_EQ(wszystkie.size(), 1800);
    EXPECT_EQ(wszystkie.last(), QStringLiteral("01800"));
    EXPECT_TRUE(strony.last().contains(QStringLiteral("Strona 41")));
    EXPECT_TRUE(kavtest::Poppler(QStringLiteral("pdfinfo"), {pdf()})
                    .contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12]\\S* x 595"))));
}

// The list printed from the window's print action on the paper of each
// printer: each page built comes out as one sheet headed by the title, its
// number and the column headers, its text within the margins, all sheets
// in one font size.
TEST_F(WydrukOsobTest, EachPageOnOneSheetOfThePrintersPaper)
{
    osoby(43 + 5 * 44);
    FOsoby& f = otworz();
    ASSERT_TRUE(Aktywuj(f));
    ASSERT_TRUE(f.ComAkcja(8).isEnabled());
    for (const Papier& papier : PapieryDrukarek) {
        SCOPED_TRACE(papier.nazwa);
        QFile::remove(pdf());
        dialogs->expectPrinter(platform::ui::PrinterDialogResult::Accepted, DrukujNaPapierze(pdf(), papier));
        Kliknij(&f.ComAkcja(8));
        ASSERT_TRUE(dialogs->verify());

        EXPECT_EQ(LiczbaStronPdf(pdf()), 6);
        const QStringList strony = StronyPdf(pdf());
        ASSERT_EQ(strony.size(), 6);
        for (int s = 0; s < strony.size(); ++s) {
            SCOPED_TRACE(s + 1);
            const QRegularExpression naglowek(QStringLiteral("Lista osób w systemie\\..*Strona %1\\n").arg(s + 1));
            EXPECT_TRUE(strony[s].contains(naglowek)) << strony[s].left(400).toStdString();
            EXPECT_TRUE(strony[s].contains(QRegularExpression(QStringLiteral("\\|ID +\\| Nazwisko, Imię"))));
            EXPECT_EQ(osobyStrony(strony[s]).size(), s == 0 ? 43 : 44);
        }
        EXPECT_TRUE(ArkuszeNaPapierze(pdf(), papier));
        EXPECT_TRUE(JedenRozmiarCzcionki(pdf()));
    }
}

// An empty list prints the first page's header alone, and is journaled.
TEST_F(WydrukOsobTest, AnEmptyListPrintsTheHeaderAlone)
{
    const QStringList strony = drukuj();
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains(QStringLiteral("Strona 1")));
    EXPECT_TRUE(osobyStrony(strony[0]).isEmpty());
    EXPECT_EQ(wydrukiWDzienniku().size(), 1u);
}

// The journal names the operator who printed; the list shown is what is
// printed, and the first person is current afterwards.
TEST_F(WydrukOsobTest, TheJournalNamesTheOperatorWhoPrinted)
{
    dodaj({.id = 90001, .nazwisko = QStringLiteral("Operator Olga")});
    osoby(3);
    FOsoby& f = otworz();
    f.DatOsoby->setAbsolutePosition(3);
    dialogs->expectPrinterToPdf(pdf());

    f.WydrukOsob();

    EXPECT_EQ(osobyStrony(StronyPdf(pdf()).value(0)), (QStringList{"00001", "00002", "00003"}));
    EXPECT_EQ(f.DatOsoby->absolutePosition(), 1);
    const std::vector<WierszDziennika> wydruki = wydrukiWDzienniku();
    ASSERT_EQ(wydruki.size(), 1u);
    EXPECT_EQ(wydruki[0].IdOsoby, 90001);
    EXPECT_EQ(wydruki[0].Nazwisko, QStringLiteral("Operator Olga"));
}

TEST_F(WydrukOsobTest, ACancelledPrinterDialogPrintsAndJournalsNothing)
{
    osoby(3);
    FOsoby& f = otworz();
    dialogs->expectPrinter(false);

    f.WydrukOsob();

    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(wydrukiWDzienniku().empty());
    EXPECT_TRUE(f.DataGridOsob->isVisible());
}

}  // namespace
}  // namespace kavtest
