// Pictures of the import window in the main window, for a person to look
// at: after a 3.8x source was listed (scripts/screenshot.sh import-listing)
// and a device file's preview (import-device-file).
#include "import/ImportFixture.h"

#include "support/Zrzut.h"
#include "files/AnsiText.h"
#include "ui/MdiMainWindow.h"

#include <QFile>

namespace kavtest {
namespace {

// Fills the import window with made-up persons and saves the main window as a picture. Each test
// first asks PlikZrzutu for the target and skips when there is none, so an ordinary run makes no
// picture. After that it prepares a source, shows the main window and the import window, presses a
// command button and saves the result.
class ZrzutImportu : public ImportFixture {};

TEST_F(ZrzutImportu, AfterAListing)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    const QString zrodlo = zrodlo38x({
        {1, QStringLiteral("Adamska Ewa"), QStringLiteral("00001234567890"), QStringLiteral("000011234")},
        {2, QStringLiteral("Kowalski Piotr"), QStringLiteral("00000012345678"), QStringLiteral("000025555")},
        {5, QStringLiteral("Nowak Jan"), QStringLiteral("0000123456789"), QStringLiteral("000059876")},
        {17, QStringLiteral("Żak Łucja"), QStringLiteral("00009999999999"), QStringLiteral("000170000")},
        {23, QStringLiteral("Wiśniewska Zofia Maria"), QStringLiteral("00004711081500"), QStringLiteral("000231111")},
    });
    platform::ui::MdiMainWindow glowne;
    PokazOknoGlowne(glowne);
    FormImport& f = okno();
    f.PokazOkno();
    otworz(zrodlo);
    f.Komenda_Click(1);
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutImportu, ADeviceFilesPreview)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    // The persons' numbers have gaps on purpose, since a person's number decides where the record
    // lies in the file.
    const struct {
        int n;
        const char* nazwisko;
        int bramka;
        const char* stanowiska;
        int tryb;
        const char* karta;
        const char* pin;
    } osoby[] = {
        {1, "Adamska Ewa", 0, "001 002 003", 2, "12345678", "1234"},
        {2, "Kowalski Piotr", 1, "200", 3, "00A1B2C3", "5555"},
        {5, "Nowak Jan", 0, "017", 1, "87654321", "9876"},
        {17, "Żak Łucja", 2, "201 202 203 204", 2, "11223344", "0000"},
        {23, "Wiśniewska Zofia Maria", 0, "192", 2, "44332211", "1111"},
    };
    // 254 records of 92 bytes each; the ones not filled below stay all zero.
    QByteArray bajty(254 * 92, '\0');
    for (const auto& o : osoby) {
        QByteArray r(92, '\0');
        // The name is turned into ANSI before it is padded, so that a letter such as Ż takes one
        // byte and the field is exactly 40 bytes long. Padding the UTF-8 text would leave it too
        // short after conversion.
        r.replace(2, 40, platform::files::encodeAnsi(QString::fromUtf8(o.nazwisko)).leftJustified(40, ' '));
        r[42] = char(o.bramka);
        r.replace(43, 32, QByteArray(o.stanowiska).leftJustified(32, ' '));
        r[75] = char(o.tryb);
        // The card must be exactly 8 characters: replace() puts in whatever it is given, and
        // another length would shift the PIN and change the record's size.
        r.replace(77, 8, o.karta);
        r.replace(85, 7, QByteArray(o.pin).leftJustified(7, ' '));
        // Records count from 1, so person 23 starts at byte 22 * 92 = 2024.
        bajty.replace((o.n - 1) * 92, 92, r);
    }
    const QString zrodlo = sciezkaZrodla(QStringLiteral("KAV0012.osb"));
    {
        // The block closes the file, and with it writes out the buffered bytes, before the window
        // opens it.
        QFile plikOsb(zrodlo);
        ASSERT_TRUE(plikOsb.open(QIODevice::WriteOnly));
        plikOsb.write(bajty);
    }
    opcje().NoweIdOsoby = 1000;

    platform::ui::MdiMainWindow glowne;
    PokazOknoGlowne(glowne);
    FormImport& f = okno();
    f.PokazOkno();
    // The answers to the password and file dialogs have to be ready before the click that asks for
    // them.
    dialogs->expectPassword(QString());
    dialogs->expectOpenFile(zrodlo);
    f.Komenda_Click(0);
    // One line for each filled record; the 249 empty ones give none.
    ASSERT_EQ(linie().size(), 5);
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
