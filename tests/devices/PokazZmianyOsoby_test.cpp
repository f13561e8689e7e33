// A person change pushed from the persons window: what the persons window
// shows of it, the list read anew after a removal, and the device window's
// persons view left as it was.
#include "devices/FTerminale.h"
#include "link/ZmianyOsoby.h"
#include "OknoUrzadzenFixture.h"
#include "persons/FOsoby.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/DataControl.h"
#include "ui/Form.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

class PokazZmianyOsobyTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        auto db = installation->terminale();
        for (const int id : {5, 6, 7}) {
            db->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (?, ?, 1, 1)"),
                        {id, QStringLiteral("Osoba %1").arg(id)});
            db->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny) "
                                       "VALUES ('0012', ?, ?, 1)"),
                        {id, QStringLiteral("Osoba %1").arg(id)});
        }
    }

    // The persons window with its list read (IDs 1 - the first operator -, 5, 6, 7).
    FOsoby& osoby()
    {
        FOsoby& f = platform::ui::form<FOsoby>();
        f.OtworzBazeOsob(1);
        return f;
    }
};

TEST_F(PokazZmianyOsobyTest, TheNoticeTurnsWhiteAndShowsWhatCameOfThePush)
{
    struct {
        std::uint8_t kod;
        QString komunikat;
        bool wysylka;
    } const przypadki[] = {
        {KodOsoby::Pin, QStringLiteral("Są zmiany do przesłania."), true},
        // The active flag is already set: nothing waits.
        {KodOsoby::PrawaLubWaznosc, QStringLiteral("Wprowadzanie zmian zakończyło się sukcesem."), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(int(p.kod));
        installation->terminale()->execute(QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = FALSE"));
        FOsoby& f = osoby();
        f.KomunikatOsob->setForeColor(0x0000FF);
        f.UstawPrzejscieDoWysylki(false);
        zmianyDoWyslania().KodAkcjiOsoby = p.kod;

        f.PokazZmianyOsoby(WprowadzZmianyOsoby(5, true, QStringLiteral("Osoba 5"), QString()));

        EXPECT_EQ(f.KomunikatOsob->foreColor(), 0xFFFFFFu);
        EXPECT_EQ(f.KomunikatOsob->text(), p.komunikat);
        EXPECT_EQ(f.ComAkcja(15).isEnabled(), p.wysylka);
    }
}

TEST_F(PokazZmianyOsobyTest, ARenameRecoloursTheNoticeButKeepsItsText)
{
    FOsoby& f = osoby();
    f.PokazKomunikat(QStringLiteral("poprzedni"));
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Nazwisko;

    f.PokazZmianyOsoby(WprowadzZmianyOsoby(5, true, QStringLiteral("Osoba Piąta"), QString()));

    EXPECT_EQ(f.KomunikatOsob->foreColor(), 0xFFFFFFu);
    EXPECT_EQ(f.KomunikatOsob->text(), "poprzedni");
}

TEST_F(PokazZmianyOsobyTest, AfterARemovalTheRowBeforeTheFreedOneIsCurrent)
{
    struct {
        long id;
        int pozycja;     // of the removed person in the list
        long nastepna;   // the person current afterwards
    } const przypadki[] = {
        {6, 3, 5},  // the row before
        {1, 1, 5},  // the first row: the list stays on its first row
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.id);
        FOsoby& f = osoby();
        ASSERT_TRUE(f.DatOsoby->moveToPosition(p.pozycja));
        ASSERT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong(), p.id);
        zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Usunieta;

        f.PokazZmianyOsoby(WprowadzZmianyOsoby(p.id, false, QString(), QString()));

        EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong(), p.nastepna);
        EXPECT_FALSE(installation->terminale()
                         ->scalar(QStringLiteral("SELECT Nowy FROM Osoby WHERE IdOsoby = ?"), {qlonglong(p.id)})
                         .toBool());
    }
}

TEST_F(PokazZmianyOsobyTest, TheDeviceWindowsPersonsViewStaysAsItWas)
{
    FTerminale& f = okno();
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    const QString zrodlo = f.Baza->recordSource();
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Karta;

    const WidokZmianOsoby widok = WprowadzZmianyOsoby(6, true, QStringLiteral("Osoba 6"), QString());

    EXPECT_TRUE(widok.wlaczWysylke);
    EXPECT_EQ(f.Baza->recordSource(), zrodlo);
    EXPECT_EQ(f.Baza->parameters(), QVariantList{QStringLiteral("0012")});
    EXPECT_EQ(f.Baza->recordCount(), 3);
    // The grid shows the change: person 6's row, the second by name, is marked.
    ASSERT_TRUE(f.Baza->moveToPosition(2));
    EXPECT_EQ(f.Baza->recordset().value(QStringLiteral("IdOsoby")).toLongLong(), 6);
    EXPECT_TRUE(f.Baza->recordset().value(QStringLiteral("FL1")).toBool());
}

}  // namespace
