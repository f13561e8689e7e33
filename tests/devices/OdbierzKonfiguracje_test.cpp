// The device window taking over the configuration read back from the current
// device: the question whether PINs and cards come from the device, the
// status line, the persons grid, and the message when records fail.

#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "support/OdczytanaKonfiguracja.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MousePointer.h"

#include <QFile>

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString Pytanie = QStringLiteral("Czy wprowadzić PIN i KARTĘ z urządzenia?");
const QString Odebrana = QStringLiteral("Konfiguracja odebrana poprawnie.");
// The status line while the rights are being entered. It still stands at the end when there was no
// file, as no later text replaces it.
const QString Wprowadzanie = QStringLiteral("Trwa wprowadzanie uprawnień osób.");

class OdbierzKonfiguracjeTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        sesja().zaloguj(1, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn", .wersja = "43"});
        // Person 45 exists before the takeover with a PIN ending in 0000 and a card unlike the
        // file's, so what the takeover changes can be seen.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Pin, Karta, Aktywny) "
                           "VALUES (45, 'Nowak Jan', TRUE, '000450000', 'STARA', TRUE)"));
        // Person 46 has a right on the device but is in none of the files, so a completed takeover
        // must remove this right and a refused one must keep it.
        dodajUprawnienie({.numer = "0012", .idOsoby = 46});
        // The device is read from the table and made current, so this has to follow its insertion,
        // and a test that changes the row has to repeat it.
        biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    }

    // A version-43 file of device 0012: a header, 8 zone lines and the
    // person lines (card, three-digit ID, PIN, rights).
    void plik(const QStringList& osoby)
    {
        // Adjacent literals join into one line without separators, so the width of each piece has
        // to be kept when a value is changed.
        QStringList linie{QStringLiteral("0012" "016" "000" "000" "016" " " "05" "20" "0")};
        for (int k = 1; k <= 8; ++k)
            linie << QStringLiteral("0012");
        for (const QString& osoba : osoby)
            linie << QStringLiteral("0012") + osoba;
        // A failed assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(installation->folder(), QStringLiteral("0012"), linie));
    }

    // Tells how a takeover ended: the file is gone after one that was stored and still there after
    // one that was refused.
    bool plikIstnieje() const
    {
        return QFile::exists(kavtest::plikOdczytanejKonfiguracji(installation->folder(), QStringLiteral("0012")));
    }

    QString pin(long idOsoby) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT Pin FROM Osoby WHERE IdOsoby = ?"), {qlonglong(idOsoby)})
            .toString();
    }

    static bool oknoGotowe(FTerminale& f)
    {
        return !f.DGO->isHidden() && platform::ui::mousePointer(&f) == platform::ui::mousepointer::Default;
    }
};

// The ID 045 and the PIN 9876 lead to the stored PIN 000459876: five digits of person number, then
// the four from the file.
const QString Osoba45 = QStringLiteral("00000012345678" "045" "9876" "2" "0" "0" "00") + QString(16, u'0') + "0";
// A person that SetUp doesn't add, with the same card number as 45.
const QString Osoba47 = QStringLiteral("00000012345678" "047" "1111" "1" "0" "0" "00") + QString(16, u'0') + "0";

struct Odpowiedz {
    MsgResult odpowiedz;
    const char* pin;  // the PIN of the person in use afterwards
};

class OdpowiedzNaPytanieTest : public OdbierzKonfiguracjeTest, public ::testing::WithParamInterface<Odpowiedz> {};

TEST_P(OdpowiedzNaPytanieTest, DecidesWhetherAPersonInUseTakesTheDevicesPin)
{
    FTerminale& f = okno();
    // A pointer other than the default, so that oknoGotowe shows the takeover has reset it.
    platform::ui::setMousePointer(&f, platform::ui::mousepointer::Custom);
    plik({Osoba45});
    dialogs->expectMessage(GetParam().odpowiedz, Pytanie);

    f.OdbierzKonfiguracjeUrzadzenia();

    ASSERT_TRUE(dialogs->verify());
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(pin(45), GetParam().pin);
    // The device's persons are those of the file, shown in the grid, whatever the answer.
    EXPECT_EQ(f.Baza->recordCount(), 1);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), "1");
    EXPECT_EQ(uprawnienie(45, QStringLiteral("IdTerm")).toString(), "0012");
    // Person 46 isn't in the file, so the right given in SetUp is removed.
    EXPECT_FALSE(uprawnienie(46, QStringLiteral("IdTerm")).isValid());
    EXPECT_EQ(f.Komunikat->text(), Odebrana);
    EXPECT_TRUE(oknoGotowe(f));
    EXPECT_FALSE(plikIstnieje());
}

// Yes replaces the PIN's last digits 0000 by the device's 9876; No keeps the PIN of the person in
// use. The lambda turns the answer into the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(TakINie, OdpowiedzNaPytanieTest,
                         ::testing::Values(Odpowiedz{MsgResult::Yes, "000459876"},
                                           Odpowiedz{MsgResult::No, "000450000"}),
                         [](const auto& info) { return info.param.odpowiedz == MsgResult::Yes ? "Tak" : "Nie"; });

TEST_F(OdbierzKonfiguracjeTest, WithoutTheFileTheQuestionIsAskedAndNothingChanges)
{
    FTerminale& f = okno();
    platform::ui::setMousePointer(&f, platform::ui::mousepointer::Custom);
    // The question doesn't depend on the file being there, so it is expected here too.
    dialogs->expectMessage(MsgResult::Yes, Pytanie);

    f.OdbierzKonfiguracjeUrzadzenia();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(f.Komunikat->text(), Wprowadzanie);
    EXPECT_TRUE(oknoGotowe(f));
    EXPECT_EQ(uprawnienie(46, QStringLiteral("IdTerm")).toString(), "0012");
}

TEST_F(OdbierzKonfiguracjeTest, RecordsThatFailEndInACriticalMessageWithTheirCount)
{
    FTerminale& f = okno();
    // Without this database each person's record counts as failed, yet the rows of the device's
    // own table are still written. Two person lines therefore give two errors and also two rows in
    // the grid.
    QFile::remove(installation->path(QStringLiteral("\\Monitor\\BazaMonitora.mdb")));
    plik({Osoba45, Osoba47});
    const QString blad = QStringLiteral("Nie wszystkie osoby z konfiguracji zostały zapisane. Rekordy z błędem: 2");
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    // Second in the queue, because the error box comes after the question.
    dialogs->expectMessage(MsgResult::OK, blad);

    f.OdbierzKonfiguracjeUrzadzenia();

    ASSERT_TRUE(dialogs->verify());
    ASSERT_EQ(dialogs->calls().size(), 2);
    EXPECT_EQ(dialogs->calls()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(f.Komunikat->text(), blad);
    EXPECT_TRUE(oknoGotowe(f));
    // The rows that could be written stand.
    EXPECT_EQ(f.Baza->recordCount(), 2);
}

TEST_F(OdbierzKonfiguracjeTest, ATakeOverThatCantBeStoredWholeChangesNothingAndSaysSo)
{
    FTerminale& f = okno();
    // Fires on an update that sets Strefa5, so the takeover fails while the device's own row is
    // being stored. The trigger's text then ends the message.
    installation->terminale()->execute(QStringLiteral("CREATE TRIGGER odmowa BEFORE UPDATE OF Strefa5 ON Terminale "
                                                      "BEGIN SELECT RAISE(ABORT, 'dysk pelny'); END"));
    plik({Osoba45, Osoba47});
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Konfiguracja nie została odebrana, plik z urządzenia został "
                                                         "zachowany: dysk pelny"));

    f.OdbierzKonfiguracjeUrzadzenia();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(oknoGotowe(f));
    // The answer was Yes, yet the old PIN stands: the device's data, the persons and their rights
    // are stored together or not at all.
    EXPECT_EQ(pin(45), "000450000");
    EXPECT_EQ(uprawnienie(46, QStringLiteral("IdTerm")).toString(), "0012");
    EXPECT_FALSE(uprawnienie(45, QStringLiteral("IdTerm")).isValid());
    // The file is kept, so its contents aren't lost with the refused takeover.
    EXPECT_TRUE(plikIstnieje());
}

TEST_F(OdbierzKonfiguracjeTest, ATromPanelsDoorFlagsReachTheCurrentDevice)
{
    // SetUp has already made the device current with its former type, so after this update it is
    // read and chosen again.
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET Idtypu = 2, Typ = 'TROM' WHERE Numer = '0012'"));
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    FTerminale& f = okno();
    // One header line and no person lines. The eight digits 10110001 are taken over unchanged as
    // text, while 03 becomes the number 3.
    ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(
        installation->folder(), QStringLiteral("0012"),
        {QStringLiteral("0012" "016000000016 0520" "10110001" "xxxxx" "03" "15" "1")}));
    dialogs->expectMessage(MsgResult::No, Pytanie);

    f.OdbierzKonfiguracjeUrzadzenia();

    EXPECT_EQ(biezaceUrzadzenie().Dane().Monitor, "10110001");
    EXPECT_EQ(biezaceUrzadzenie().Dane().CzasRygla, 3);
    EXPECT_EQ(f.Komunikat->text(), Odebrana);
    // Person 46's right from SetUp goes as well, since the file doesn't name that person.
    EXPECT_EQ(f.Baza->recordCount(), 0) << "a file without person lines leaves the device without persons";
}

}  // namespace
