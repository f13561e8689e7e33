// The device description in the device window's card: number or the
// switched-off notice, name, picture and type line of each type, a key
// depository's connection and version.
#include "devices/PoleObrazu.h"
#include "OknoUrzadzenFixture.h"
#include "state/Opcje.h"
#include "ui/Label.h"

using kavtest::UrzadzenieTestowe;

namespace {

// Runs PokazOpisUrzadzenia on rows written to Terminale with dodaj and reads the result back from
// the window's labels 0 to 2 and its picture number. The table test gives each case its own row
// and a newly loaded window, so cases do not affect one another. The other two tests call the
// method twice on one window, because what the second call keeps or clears of the first is the
// point.
class OpisUrzadzeniaTest : public kavtest::OknoUrzadzenFixture {};

// linia0 and linia2 are the texts expected in labels 0 and 2; label 1 has no field because it is
// compared with the device's own nazwa.
struct PrzypadekOpisu {
    const char* nazwaPrzypadku;
    int jezyk;
    UrzadzenieTestowe urzadzenie;
    QString linia0, linia2;
    int obraz;
};

TEST_F(OpisUrzadzeniaTest, DescribesEachTypeInTheCard)
{
    // PortCom enters the type line with its blanks: "3  " and version 57 give "COM 3  -wer. 57".
    // With "LAN" the address takes the place of both port and version.
    const PrzypadekOpisu przypadki[] = {
        {"KAV on a COM port", 1000,
         {.numer = "0012", .nazwa = "Magazyn", .portCom = "3  ", .wersja = "57"},
         "Numer urządzenia: 0012", "DEPOZYTOR KLUCZY\nCOM 3  -wer. 57", 103},
        {"KAV without a version", 1000,
         {.numer = "0012", .nazwa = "Magazyn", .portCom = "3"},
         "Numer urządzenia: 0012", "DEPOZYTOR KLUCZY\nCOM 3-wer. ", 103},
        {"KAV on LAN", 1000,
         {.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN", .ip = "192.168.1.20", .wersja = "57"},
         "Numer urządzenia: 0012", "DEPOZYTOR KLUCZY\nIP 192.168.1.20", 103},
        {"KAV switched off", 1000,
         {.numer = "0012", .nazwa = "Magazyn", .pominKAV = true, .portCom = "LAN", .ip = "10.0.0.1"},
         "KAV 0012 jest wyłączone.", "DEPOZYTOR KLUCZY\nIP 10.0.0.1", 103},
        {"TROM panel", 1000,
         {.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "LAN"},
         "Numer urządzenia: 0040", "KONTROLA DOSTĘPU", 102},
        {"BEL depository", 1000,
         {.numer = "0050", .idTypu = 3, .typ = "BEL", .nazwa = "Zewnętrzny", .portCom = "2"},
         "Numer urządzenia: 0050", "DEPOZYTOR ZEWNĘTRZNEGO KLUCZA", 111},
        {"BEL in English", 2000,
         {.numer = "0050", .idTypu = 3, .typ = "BEL", .nazwa = "Zewnętrzny"},
         "Device number: 0050", "DEPOZYTOR ZEWNĘTRZNEGO KLUCZA", 111},
        {"switched off in English", 2000,
         {.numer = "0012", .nazwa = "Magazyn", .pominKAV = true, .portCom = "LAN", .ip = "10.0.0.1"},
         "KAV 0012 jest wyłączone.", "KEY DEPOSITORY\nIP 10.0.0.1", 103},
    };
    for (const PrzypadekOpisu& p : przypadki) {
        SCOPED_TRACE(p.nazwaPrzypadku);
        // Several cases reuse number 0012, so the earlier row has to go before a lookup by number
        // can find this one.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        dodaj(p.urzadzenie);
        opcje().BazaJezyka = p.jezyk;
        FTerminale& f = okno();
        // Starts from a person's card; without this the two EXPECT_FALSE checks below could pass
        // though the call reset nothing.
        f.WizytowkaOsoby = true;
        f.Wizytowka(3).show();

        f.PokazOpisUrzadzenia(p.urzadzenie.numer);

        EXPECT_EQ(f.Wizytowka(0).text(), p.linia0);
        EXPECT_EQ(f.Wizytowka(1).text(), p.urzadzenie.nazwa);
        EXPECT_EQ(f.Wizytowka(2).text(), p.linia2);
        EXPECT_EQ(f.Obraz->idObrazu(), p.obraz);
        EXPECT_FALSE(f.Wizytowka(3).isVisible());
        EXPECT_FALSE(f.WizytowkaOsoby);
        // Drops the window so that the next okno() loads a new one and no text or picture left by
        // this case can satisfy the next.
        platform::ui::resetAllForms();
    }
}

TEST_F(OpisUrzadzeniaTest, UnknownTypeKeepsPictureAndTypeLine)
{
    dodaj({.numer = "0001", .nazwa = "Magazyn", .portCom = "LAN", .ip = "10.0.0.1"});
    dodaj({.numer = "0002", .idTypu = 9, .typ = "XYZ", .nazwa = "Inny"});
    FTerminale& f = okno();
    f.PokazOpisUrzadzenia(QStringLiteral("0001"));
    f.PokazOpisUrzadzenia(QStringLiteral("0002"));

    EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("Numer urządzenia: 0002"));
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral("Inny"));
    EXPECT_EQ(f.Wizytowka(2).text(), QStringLiteral("DEPOZYTOR KLUCZY\nIP 10.0.0.1"));
    EXPECT_EQ(f.Obraz->idObrazu(), 103);
}

TEST_F(OpisUrzadzeniaTest, MissingDeviceShowsNothingOfAnother)
{
    dodaj({.numer = "0001", .nazwa = "Magazyn", .portCom = "LAN"});
    FTerminale& f = okno();
    f.PokazOpisUrzadzenia(QStringLiteral("0001"));
    // A null number matches neither device; the card was filled just before, so empty labels and
    // picture 0 prove clearing.
    f.PokazOpisUrzadzenia(QString());

    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(f.Wizytowka(i).text(), QString()) << i;
    EXPECT_EQ(f.Obraz->idObrazu(), 0);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

}  // namespace
