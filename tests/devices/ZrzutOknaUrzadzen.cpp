// A picture of the device window in the main window, with three devices (one
// of each type) and a few persons, for a person to look at
// (scripts/screenshot.sh device-window).
#include "link/ObecnoscCzytnika.h"
#include "OknoUrzadzenFixture.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

using platform::ui::MsgResult;

namespace {

// Stores three devices and their persons in the database and the state of device 0040 in the
// simulated reader, and only then creates the windows, so that they open on finished data. The
// reader's state is then put on the window by a direct call, and the main window is saved as the
// picture.
class ZrzutOknaUrzadzen : public kavtest::OknoUrzadzenFixture {
protected:
    // Adds one person's row at one device. The arguments are bound in the order of the columns,
    // not of the parameters: urzadzenie goes last because Nazwa follows ST1. Days, hours and
    // expiry date are the same for each row, and tryb sets only the text of the access mode.
    void osoba(const QString& numer, const QString& urzadzenie, long id, const QString& nazwisko,
               const QString& tryb, const QString& st1)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny, TrybDostepu, IdTrybu, "
                           "IdBramki, OdDoGodziny, IdBramkiB, OdDoGodzinyB, Pn, Wt, Sr, Cz, Pt, So, Nd, ST1, "
                           "DoKiedy, Nazwa, Wyslany, FL1, FL2, DataUtworzenia) VALUES (?, ?, ?, TRUE, ?, 2, 0, "
                           "'Bez ograniczeń', 0, 'Bez ograniczeń', TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, ?, "
                           "'2030-12-31', ?, TRUE, FALSE, FALSE, '24-05-06 14:03:07')"),
            {numer, qlonglong(id), nazwisko, tryb, st1, urzadzenie});
    }
};

TEST_F(ZrzutOknaUrzadzen, DeviceWindowWithThreeDevices)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    dodaj({.numer = "0012", .nazwa = "Magazyn główny", .portCom = "3", .wersja = "57", .saBramki = true});
    dodaj({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama wjazdowa", .portCom = "LAN",
           .ip = "192.168.1.40"});
    dodaj({.numer = "0050", .idTypu = 3, .typ = "BEL", .nazwa = "Portiernia", .pominKAV = true, .portCom = "2"});
    osoba("0040", "Brama wjazdowa", 17, "Adamska Ewa", "KARTA", "200");
    osoba("0040", "Brama wjazdowa", 23, "Kowalski Piotr", "KARTA + PIN", "200");
    osoba("0040", "Brama wjazdowa", 5, "Nowak Jan", "PIN", "202");
    // Person 17 now has rows at two devices, told apart by IdTerm.
    osoba("0012", "Magazyn główny", 17, "Adamska Ewa", "KARTA", "001");

    // Row 2 carries only a type number, while the event's text and key number go to row 1 of the
    // same device.
    kavtest::SimulatedReader::RowValues flagi;
    flagi.typZD = 17;
    reader->writeRow(QStringLiteral("0040"), 2, flagi);
    kavtest::SimulatedReader::RowValues zdarzenie;
    zdarzenie.txt = QStringLiteral("  Wejście: Kowalski Piotr  ");
    zdarzenie.nrKlucza = QStringLiteral("33");  // door open, power supply failure
    reader->writeRow(QStringLiteral("0040"), 1, zdarzenie);
    reader->writeHeartbeat();

    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);

    FTerminale& f = okno();
    // The answer has to be queued before the next line, where the message comes up; the test
    // dialogs reply from what was announced beforehand.
    dialogs->expectMessage(MsgResult::OK);  // the reader program runs, said in the language shown
    f.PokazWidokCzytnika(PokazStanCzytnika(true, f.Komunikat->text()));
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
