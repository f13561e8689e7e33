// The import's file reader in the window: device files and csv and txt
// files previewed and imported, their log lines and both reports byte for
// byte, the refusals (a file name without a device, a separator, too few
// separators, too many lines) and what a run leaves behind.
#include "import/ImportFixture.h"

#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "devices/FTerminale.h"
#include "files/AnsiText.h"
#include "state/OsobyTab.h"
#include "state/StanInstalacji.h"
#include "support/BlokadaPliku.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <map>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// A person record of a device file.
struct RekordOsb {
    // The defaults describe a slot without a person; access mode 0 is what keeps a record out of
    // the window's list.
    const char* nazwisko = "";
    int bramka = 0;
    const char* stanowiska = "";
    int tryb = 0;
    const char* karta = "";
    const char* pin = "";
};

// Pads a text to the width of its field, counting characters and not UTF-8 bytes: "Inne Imię" has
// 9 and gets 31 blanks for a width of 40. A longer text is returned uncut.
QString p(const char* tekst, int dlugosc)
{
    return QString::fromUtf8(tekst).leftJustified(dlugosc, u' ');
}

class OdczytPliku : public ImportFixture {
protected:
    QString raport() const { return installation->path(QStringLiteral("\\notatki\\raport.txt")); }
    QString bledy() const { return installation->path(QStringLiteral("\\notatki\\raportbledow.txt")); }

    static QByteArray bajty(const QString& sciezka)
    {
        QFile plik(sciezka);
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray("<none>");
    }

    QString plikTekstowy(const QString& nazwa, const QStringList& linie)
    {
        const QString sciezka = sciezkaZrodla(nazwa);
        EXPECT_TRUE(platform::files::writeAnsiLines(sciezka, linie));
        return sciezka;
    }

    // Builds a device file of 254 records of 92 bytes. Record n starts at byte (n - 1) * 92, so
    // record 3 starts at 184. `rozmiar` cuts the finished file short.
    QString plikOsb(const QString& nazwa, const std::map<int, RekordOsb>& rekordy, qsizetype rozmiar = 254 * 92)
    {
        // Slots that `rekordy` doesn't name stay zero bytes.
        QByteArray plik(254 * 92, '\0');
        for (const auto& [n, r] : rekordy) {
            QByteArray rekord(92, '\0');
            // Offsets count from 0 within the record: name 2 to 41, gate 42, positions 43 to 74,
            // mode 75, card 77 to 84, PIN 85 to 91. A text longer than its field would lengthen
            // the record and push the later fields out of place.
            rekord.replace(2, 40, platform::files::encodeAnsi(p(r.nazwisko, 40)));
            rekord[42] = char(r.bramka);
            rekord.replace(43, 32, platform::files::encodeAnsi(p(r.stanowiska, 32)));
            rekord[75] = char(r.tryb);
            rekord.replace(77, 8, QByteArray(r.karta).leftJustified(8, ' '));
            rekord.replace(85, 7, QByteArray(r.pin).leftJustified(7, ' '));
            plik.replace((n - 1) * 92, 92, rekord);
        }
        const QString sciezka = sciezkaZrodla(nazwa);
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope, so it is complete on disk before the window
        // opens it.
        f.write(plik.left(rozmiar));
        return sciezka;
    }

    // The open command on a file source, its separator typed when it asks.
    void podglad(const QString& sciezka, const QString& separator = {})
    {
        // The password is asked for first, before the window can know that a plain file will be
        // chosen. An empty `separator` means that no question about it is expected, as for device
        // files.
        dialogs->expectPassword(QString(), QStringLiteral("Wpisz hasło do bazy"));
        dialogs->expectOpenFile(sciezka, QStringLiteral("Bazy *.mdb"));
        if (!separator.isEmpty())
            dialogs->expectInput(separator, QStringLiteral("Proszę wprowadzić znak separatora"));
        okno().Komenda_Click(0);
    }

    // The copy command.
    void importuj(const QString& separator = {})
    {
        // Works on the file opened last. The separator isn't remembered from the preview, so a csv
        // or txt file needs it given again here.
        if (!separator.isEmpty())
            dialogs->expectInput(separator, QStringLiteral("Proszę wprowadzić znak separatora"));
        okno().Komenda_Click(3);
    }

    QStringList liniePliku(const QString& sciezka) const
    {
        return platform::files::readAnsiLines(sciezka).value_or(QStringList{"<none>"});
    }

    static void prefiks(const QString& p)
    {
        stanInstalacji().PrefiksKarty = p;
        opcje().DlugoscPrefiksuKarty = std::uint8_t(p.size());
    }
};

TEST_F(OdczytPliku, PreviewsADeviceFileThenImportsItsPersonsWithTheirRights)
{
    // Nowak will get ID 1000 on device 0012. A device file may do that, while the txt import
    // refuses such an ID there.
    opcje().NoweIdOsoby = 1000;
    dodajOsobe(5, QStringLiteral("Stary Adam"), QStringLiteral("11111111"));
    ASSERT_TRUE(platform::files::writeAnsiLines(raport(), {QStringLiteral("poprzedni")}));
    // The device comes from the digits at the end of the file's name. Record 1 has a card and a
    // PIN but mode 0, so it must be left out of the list and of Osoby; records 3 and 200 are real
    // persons.
    const QString plik = plikOsb(QStringLiteral("KAV0012.osb"),
                                 {{1, {"Pusty", 0, "", 0, "33333333", "5555"}},
                                  {3, {"Kowalski Jan", 2, "001 005 000 200", 2, "11111111", "1234567"}},
                                  {200, {"Nowak Ewa", 0, "", 3, "22222222", "9876"}}});
    const QString kowalski = p("Kowalski Jan", 40);
    const QString nowak = p("Nowak Ewa", 40);
    const QString karta1 = QStringLiteral("11111111      ");
    const QString karta2 = QStringLiteral("22222222      ");
    const auto d2 = [&](const char* nid, const QString& nazwisko, int tryb, const char* st, const QString& karta,
                        const char* pin) {
        // The line as the window shows it. Its PIN is the record's number in five digits with the
        // other four masked, so record 3 shows 00003****.
        return QStringLiteral("KAV - 0012| NID - ") + QString::fromLatin1(nid) + QStringLiteral(" | ") + nazwisko
               + QStringLiteral("| ") + QString::number(tryb) + QStringLiteral(" | ") + p(st, 32)
               + QStringLiteral("| KARTA - ") + karta + QStringLiteral("| PIN - ") + QString::fromLatin1(pin);
    };

    podglad(plik);
    // The expected NID values fit the counter plus the record's number less 1: 1000 + 3 - 1 = 1002
    // and 1000 + 200 - 1 = 1199.
    EXPECT_EQ(linie(), (QStringList{d2("01002", kowalski, 2, "001 005 000 200", karta1, "00003****"),
                                    d2("01199", nowak, 3, "", karta2, "00200****")}));
    EXPECT_EQ(liczbaOsob(), 1);
    EXPECT_TRUE(prawa().empty());
    // A preview leaves Osoby, the rights and raport.txt alone; the error report, however, exists
    // and is empty afterwards.
    EXPECT_EQ(liniePliku(raport()), QStringList{"poprzedni"});
    EXPECT_EQ(bajty(bledy()), QByteArray());
    // Every record is staged, an empty slot too.
    ASSERT_NE(osobyTab().wpis(1), nullptr);
    // The staged PIN is the record's number in five digits and the four of the file: 1 and 5555.
    // The card is padded from 8 to 14 characters.
    EXPECT_EQ(osobyTab().wpis(1)->Pin.tekst(), QStringLiteral("000015555"));
    EXPECT_EQ(osobyTab().wpis(1)->Karta.tekst(), QStringLiteral("33333333      "));

    importuj();
    const QString znany = QStringLiteral("0012| (0003)") + kowalski + QStringLiteral("| ") + karta1 + QStringLiteral("| ");
    // The person known by card gets an extra line ahead of his own. Nowak's NID is now 01200,
    // because the counter already stands at 1001 when his line is written.
    EXPECT_EQ(linie(), (QStringList{znany + QStringLiteral("ID - 5 Stary Adam| ") + karta1,
                                    d2("01002", kowalski, 2, "001 005 000 200", karta1, "00003****"),
                                    d2("01200", nowak, 3, "", karta2, "00200****")}));
    // The old line is still there: an import appends to this report. Its lines put the card before
    // the ID, the window's list the other way round.
    EXPECT_EQ(bajty(raport()), "poprzedni\r\n" + (znany + karta1 + QStringLiteral("| ID - 5 Stary Adam\r\n")).toLatin1());
    EXPECT_EQ(bajty(bledy()), QByteArray());
    EXPECT_EQ(kolumna(5, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Stary Adam"));
    EXPECT_EQ(kolumna(1000, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowak Ewa"));
    // The new ID 1000 in five digits and then the file's 9876.
    EXPECT_EQ(kolumna(1000, QStringLiteral("Pin")).toString(), QStringLiteral("010009876"));
    EXPECT_EQ(kolumna(1000, QStringLiteral("Karta")).toString().trimmed(), QStringLiteral("22222222"));
    EXPECT_EQ(liczbaOsob(), 2);
    // The value in memory is wiped first, so 1001 can only come from the file.
    opcje().NoweIdOsoby = 0;
    WczytajPlikKonfiguracji();
    EXPECT_EQ(opcje().NoweIdOsoby, 1001) << "the counter reaches the options file";

    const std::vector<Prawo> r = prawa();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].IdOsoby, 5);
    EXPECT_EQ(r[0].IdTerm, QStringLiteral("0012"));
    EXPECT_EQ(r[0].IdTrybu, 2);
    EXPECT_EQ(r[0].IdBramki, 2);
    EXPECT_EQ(r[0].ST[0], QStringLiteral("001"));
    EXPECT_EQ(r[0].ST[1], QStringLiteral("005"));
    // The third position, 000, keeps its place, so 200 lands in ST4. In a txt file the zeros are
    // dropped and the rest move up.
    EXPECT_EQ(r[0].ST[3], QStringLiteral("200"));
    EXPECT_EQ(r[1].IdOsoby, 1000);
    EXPECT_EQ(r[1].IdTrybu, 3);
    for (const Prawo& prawo : r)
        EXPECT_TRUE(prawo.FL1 && !prawo.Wyslany);

    // The device window finds them among its pending changes.
    FTerminale& urzadzenia = platform::ui::form<FTerminale>();
    // FL1 set with Wyslany clear is how a right waits to be sent; the window's update list must
    // show both.
    urzadzenia.LAktualizacja_Click(0);
    EXPECT_EQ(urzadzenia.Komunikat->text(), QStringLiteral("Dane do aktualizacji"));
    EXPECT_EQ(urzadzenia.Baza->recordCount(), 2);

    // A second run knows both cards and adds no right.
    importuj();
    EXPECT_EQ(prawa().size(), 2u);
    EXPECT_EQ(liczbaOsob(), 2);
    EXPECT_EQ(opcje().NoweIdOsoby, 1001);
    // The old line, one for the known Kowalski in the first run, and two in the second, when Nowak
    // is known as well.
    EXPECT_EQ(liniePliku(raport()).size(), 4);
}

TEST_F(OdczytPliku, AShortDeviceFileReadsAsEmptySlotsPastItsEnd)
{
    // Record 1 whole, record 2 cut before its access mode.
    const QString plik = plikOsb(QStringLiteral("X0012.osb"),
                                 {{1, {"Jeden", 0, "", 1, "12121212", "1111"}}, {2, {"Dwa", 0, "", 2, "34343434", "2222"}}},
                                 92 + 60);
    // The cut at byte 60 of record 2 falls inside its positions. The name is there, but the mode
    // at byte 75 is missing and reads as 0, so record 2 isn't listed.
    podglad(plik);
    ASSERT_EQ(linie().size(), 1);
    EXPECT_TRUE(linie().front().contains(QStringLiteral("Jeden")));
    ASSERT_NE(osobyTab().wpis(2), nullptr);
    // Missing bytes become blanks: the PIN is the record's number and four blanks.
    EXPECT_EQ(osobyTab().wpis(2)->Pin.tekst(), QStringLiteral("00002    "));
    // The last slot is staged too, although the file ends long before it.
    ASSERT_NE(osobyTab().wpis(254), nullptr);
    EXPECT_EQ(osobyTab().wpis(254)->Karta.tekst(), QString(14, u' '));
    EXPECT_EQ(liczbaOsob(), 0);
}

TEST_F(OdczytPliku, ADeviceFileWithoutAUsableDeviceNumberIsNotRead)
{
    // The names fail in different ways: no digits at the end, the numbers 9999 and 0000, which are
    // refused as such, and 0077, which is well formed but isn't in Terminale.
    const struct {
        const char* nazwa;
        const char* komunikat;
    } przypadki[] = {
        {"osoby.osb", "Nazwa pliku osoby.osb nie kończy się numerem urządzenia"},
        {"KAV9999.osb", "Nazwa pliku KAV9999.osb"},
        {"KAV0000.osb", "Nazwa pliku KAV0000.osb"},
        {"KAV0077.osb", "Urządzenia 0077 z nazwy pliku KAV0077.osb nie ma w bazie"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Known contents are put in before each case, so that a refusal which empties the error
        // report would show.
        ASSERT_TRUE(platform::files::writeAnsiLines(bledy(), {QStringLiteral("poprzedni")}));
        const QString plik =
            plikOsb(QString::fromLatin1(c.nazwa), {{1, {"Ktoś", 0, "", 2, "12121212", "1111"}}});
        okno().DoGrid(QStringLiteral("stara linia"));
        dialogs->expectPassword(QString());
        dialogs->expectOpenFile(plik);
        dialogs->expectMessage(MsgResult::OK, QString::fromUtf8(c.komunikat));
        okno().Komenda_Click(0);
        // And in write mode.
        dialogs->expectMessage(MsgResult::OK, QString::fromUtf8(c.komunikat));
        // The refused file is still the window's current source, so the copy command meets the
        // same refusal without another file dialog.
        okno().Komenda_Click(3);
        // Checked inside the loop, so an answer left unused can't be carried over to the next
        // case.
        EXPECT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls(DialogKind::Message).back().icon, MsgIcon::Exclamation);
        // The refusal comes before the list is cleared, the reports are opened or a record is
        // staged, so old lines stay and raport.txt isn't made.
        EXPECT_TRUE(linie().contains(QStringLiteral("stara linia")));
        EXPECT_EQ(liniePliku(bledy()), QStringList{"poprzedni"});
        EXPECT_FALSE(QFile::exists(raport()));
        EXPECT_EQ(osobyTab().wpis(1), nullptr);
        EXPECT_EQ(liczbaOsob(), 0);
    }
}

TEST_F(OdczytPliku, AnUpperCaseExtensionReadsNothing)
{
    const QString plik = plikOsb(QStringLiteral("KAV0012.OSB"), {{1, {"Ktoś", 0, "", 2, "12121212", "1111"}}});
    ASSERT_TRUE(platform::files::writeAnsiLines(bledy(), {QStringLiteral("poprzedni")}));
    okno().DoGrid(QStringLiteral("stara linia"));
    // The file is set directly and the reader called without the open command, so no dialogs are
    // involved; true stands for write mode.
    okno().PlikImportu = plik;
    okno().OdczytDanychZPliku(true);
    // Unlike a refused file name, this run does start: it clears the list and leaves both reports
    // empty, but it takes the file for none of its formats and no message appears.
    EXPECT_TRUE(linie().isEmpty());
    EXPECT_EQ(bajty(bledy()), QByteArray());
    EXPECT_EQ(bajty(raport()), QByteArray());
    EXPECT_EQ(osobyTab().wpis(1), nullptr);
    EXPECT_EQ(liczbaOsob(), 0);
}

TEST_F(OdczytPliku, CsvPersonsByCardWithAndWithoutAPrefix)
{
    for (const char* prefiksKarty : {"", "AB12"}) {
        SCOPED_TRACE(prefiksKarty);
        // Both passes share one installation, so the persons and the report of the first are
        // removed before the second.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
        QFile::remove(raport());
        prefiks(QString::fromLatin1(prefiksKarty));
        opcje().NoweIdOsoby = 100;
        // The source's 12345/7 becomes 0712345: the part after the slash in two digits, then the
        // part before it in five. In the same way 555/1 becomes 0100555.
        dodajOsobe(7, QStringLiteral("Znany Jan"), QStringLiteral("0712345"));
        // Blank lines aren't counted: Bez Karty stands on the fourth line of the file but is
        // person 0003. Having no card, it gets one made of 09 and that number, 0900003.
        const QString plik = plikTekstowy(QStringLiteral("osoby.csv"), {"Znany;12345/7;Kierownik", "",
                                                                        "Nowa Anna;555/1;Księgowa", "Bez Karty;;Portier",
                                                                        " "});
        const QString pre = QString::fromLatin1(prefiksKarty);
        // The prefix, the seven digits and blanks up to 14 characters: with AB12 that is
        // AB120712345 and three blanks.
        const QString k1 = (pre + QStringLiteral("0712345")).leftJustified(14);
        const QString k2 = (pre + QStringLiteral("0100555")).leftJustified(14);
        const QString k3 = (pre + QStringLiteral("0900003")).leftJustified(14);
        // The card as Osoby gives it back, without the prefix: the last 10 characters with AB12,
        // the whole 14 without a prefix.
        const QString krotka1 = k1.right(14 - pre.size());

        podglad(plik, QStringLiteral(";"));
        EXPECT_EQ(linie(), (QStringList{
                               QStringLiteral("0001 | ") + p("Znany", 40) + QStringLiteral(" | ") + p("Kierownik", 20)
                                   + QStringLiteral(" | ") + k1,
                               QStringLiteral("0002 | ") + p("Nowa Anna", 40) + QStringLiteral(" | ") + p("Księgowa", 20)
                                   + QStringLiteral(" | ") + k2,
                               QStringLiteral("0003 | ") + p("Bez Karty", 40) + QStringLiteral(" | ") + p("Portier", 20)
                                   + QStringLiteral(" | ") + k3,
                           }));
        EXPECT_EQ(liczbaOsob(), 1);
        EXPECT_EQ(bajty(raport()), QByteArray());

        importuj(QStringLiteral(";"));
        // An import lists the persons it already knows; the two new ones get no line here and none
        // in the report.
        EXPECT_EQ(linie(), QStringList{QStringLiteral("0001| ") + p("Znany", 40) + QStringLiteral("| ") + k1
                                       + QStringLiteral("| ID - 7 Znany Jan| ") + krotka1});
        EXPECT_EQ(bajty(raport()), (p("Znany", 40) + QStringLiteral("| ") + k1 + QStringLiteral("| ") + krotka1
                                    + QStringLiteral("| ID - 7 Znany Jan\r\n"))
                                       .toLatin1());
        EXPECT_EQ(bajty(bledy()), QByteArray());
        // New persons: the card without the prefix, the function, the default PIN.
        EXPECT_EQ(kolumna(100, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowa Anna"));
        EXPECT_EQ(kolumna(100, QStringLiteral("Karta")).toString().trimmed(), QStringLiteral("0100555"));
        EXPECT_EQ(kolumna(100, QStringLiteral("Funkcja")).toString().trimmed(), QStringLiteral("Księgowa"));
        // A csv file has no PIN, so the ID in five digits is followed by 0000.
        EXPECT_EQ(kolumna(100, QStringLiteral("Pin")).toString(), QStringLiteral("001000000"));
        EXPECT_EQ(kolumna(101, QStringLiteral("Karta")).toString().trimmed(), QStringLiteral("0900003"));
        EXPECT_EQ(liczbaOsob(), 3);
        // A csv file names no devices, so it can't give rights.
        EXPECT_TRUE(prawa().empty());
    }
}

TEST_F(OdczytPliku, TxtPersonsWithTheirDevicePositionsAndTheErrorReport)
{
    opcje().NoweIdOsoby = 100;
    dodajOsobe(7, QStringLiteral("Kowalski Jan"), QStringLiteral("0712345"));
    // A line is the device, the name, the card and eight positions. Zero and empty positions are
    // dropped and the others written in three digits, so 1;0;5;;;;;200 becomes 001005200. The line
    // with neither name nor card leaves no trace in the list or in the error report.
    const QString plik = plikTekstowy(QStringLiteral("prawa.txt"), {
                                                                       "12;Kowalski Jan;12345/7;1;0;5;;;;;200",
                                                                       "400; Nowak Ewa ;555/1;3;;;;;;;",
                                                                       "12;Bez Karty;;1;;;;;;;",
                                                                       "12;  ;;1;;;;;;;",
                                                                       "77;Nieznane Urz;999/2;1;;;;;;;",
                                                                       "12;Inne Imię;12345/7;2;;;;;;;",
                                                                       "",
                                                                   });
    const QString k1 = QStringLiteral("0712345       ");
    const QString k2 = QStringLiteral("0100555       ");
    const QString k3 = QStringLiteral("0200999       ");
    const QString e1 = QStringLiteral("\"%1\",\"Brak karty\"\r\n").arg(p("Bez Karty", 40));
    // A card that is known under another name is reported with the person's ID, card and name from
    // Osoby, then the name from the file.
    const QString e2Inne = QStringLiteral("7,\"0712345       \",\"Kowalski Jan\",\"%1\"\r\n").arg(p("Inne Imię", 40));

    podglad(plik, QStringLiteral(";"));
    EXPECT_EQ(linie(), (QStringList{
                           QStringLiteral("0012 | ") + p("Kowalski Jan", 40) + QStringLiteral(" | ") + k1
                               + QStringLiteral(" | ") + p("001005200", 32),
                           QStringLiteral("0400 | ") + p("Nowak Ewa", 40) + QStringLiteral(" | ") + k2
                               + QStringLiteral(" | ") + p("003", 32),
                           QStringLiteral("0077 | ") + p("Nieznane Urz", 40) + QStringLiteral(" | ") + k3
                               + QStringLiteral(" | ") + p("001", 32),
                           QStringLiteral("0012 | ") + p("Inne Imię", 40) + QStringLiteral(" | ") + k1
                               + QStringLiteral(" | ") + p("002", 32),
                       }));
    // In preview no new card is in Osoby yet: each is reported.
    const QString podgladBledow =
        QStringLiteral("0,\"0100555       \",\"Brak Karty\",\"%1\"\r\n").arg(p("Nowak Ewa", 40)) + e1
        + QStringLiteral("0,\"0200999       \",\"Brak Karty\",\"%1\"\r\n").arg(p("Nieznane Urz", 40)) + e2Inne;
    EXPECT_EQ(platform::files::decodeAnsi(bajty(bledy())), podgladBledow);
    EXPECT_EQ(liczbaOsob(), 1);
    EXPECT_TRUE(prawa().empty());

    // The list command reads a txt file in write mode.
    dialogs->expectInput(QStringLiteral(";"), QStringLiteral("separatora"));
    // Command 1 asks for the separator as the copy command does; the file is the one opened by the
    // preview.
    okno().Komenda_Click(1);
    EXPECT_EQ(linie(), (QStringList{QStringLiteral("100 ") + p("Nowak Ewa", 40), QStringLiteral("101 ") + p("Nieznane Urz", 40),
                                    QStringLiteral("Urządzenie 0077, osoba ID - 101 Nieznane Urz: brak urządzenia w bazie")}));
    // The error report starts anew with each run. The two lines about unknown cards are gone,
    // because this time those persons are added to Osoby.
    EXPECT_EQ(platform::files::decodeAnsi(bajty(bledy())), e1 + e2Inne);
    EXPECT_EQ(bajty(raport()), QByteArray());
    EXPECT_EQ(kolumna(100, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowak Ewa"));
    EXPECT_EQ(kolumna(101, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nieznane Urz"));
    EXPECT_EQ(kolumna(7, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(liczbaOsob(), 3);

    const std::vector<Prawo> r = prawa();
    // Persons 7 and 100 get rights. Nieznane Urz is added as a person but has no device to get one
    // on, and the line under another name adds nothing.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].IdTerm, QStringLiteral("0012"));
    EXPECT_EQ(r[0].IdOsoby, 7);
    // A txt line has no access mode, and the right is given mode 2.
    EXPECT_EQ(r[0].IdTrybu, 2);
    EXPECT_EQ(r[0].Nazwisko.trimmed(), QStringLiteral("Kowalski Jan"));
    // The last line's position 002 belongs to the other name and must not replace these three.
    EXPECT_EQ((std::array<QString, 3>{r[0].ST[0], r[0].ST[1], r[0].ST[2]}),
              (std::array<QString, 3>{"001", "005", "200"}));
    EXPECT_EQ(r[1].IdTerm, QStringLiteral("0400"));
    EXPECT_EQ(r[1].IdOsoby, 100);
    EXPECT_EQ(r[1].ST[0], QStringLiteral("003"));
}

TEST_F(OdczytPliku, ATxtPersonFromID1000IsRefusedOnADeviceBelow400)
{
    // The counter makes the new person's ID exactly 1000, the first that is refused on device
    // 0012.
    opcje().NoweIdOsoby = 1000;
    const QString plik = plikTekstowy(QStringLiteral("prawa.txt"), {"12;Nowy;555/1;1;;;;;;;"});
    podglad(plik, QStringLiteral(";"));
    dialogs->expectInput(QStringLiteral(";"));
    dialogs->expectMessage(MsgResult::OK, PodajTekst(339));
    okno().Komenda_Click(1);
    // The refusal concerns the right alone: the person has been added and stays.
    EXPECT_EQ(kolumna(1000, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowy"));
    EXPECT_TRUE(prawa().empty());
}

TEST_F(OdczytPliku, ALineWithTooFewSeparatorsStopsTheRunBeforeAnyImport)
{
    ASSERT_TRUE(platform::files::writeAnsiLines(raport(), {QStringLiteral("poprzedni")}));
    // The second line has one separator where a csv line needs two. The lines around it are
    // correct, so an import that worked line by line would already have added A.
    const QString plik = plikTekstowy(QStringLiteral("osoby.csv"), {"A;1/1;x", "B;2/2", "C;3/3;y"});
    okno().PlikImportu = plik;
    dialogs->expectInput(QStringLiteral(";"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nieprawidłowy format danych\r\nB;2/2"));
    okno().OdczytDanychZPliku(true);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls(DialogKind::Message).back().icon, MsgIcon::Critical);
    EXPECT_EQ(liczbaOsob(), 0);
    // The separators of the whole file are checked before the first line is staged, so even the
    // correct first line is absent.
    EXPECT_EQ(osobyTab().wpis(1), nullptr);
    EXPECT_TRUE(linie().isEmpty());
    EXPECT_EQ(liniePliku(raport()), QStringList{"poprzedni"});
    EXPECT_EQ(bajty(bledy()), QByteArray());
    // The list must be usable again after a run that ended early.
    EXPECT_TRUE(okno().ListBazy->isEnabled());
    // Every file was let go of: nothing but the two reports is left behind.
    QStringList pliki = QDir(installation->path(QStringLiteral("\\notatki"))).entryList(QDir::Files);
    pliki.removeIf([](const QString& nazwa) { return !nazwa.startsWith(QLatin1String("raport")); });
    EXPECT_EQ(pliki, (QStringList{"raport.txt", "raportbledow.txt"}));

    // A file of too many lines, blank ones aside, is refused the same way.
    QStringList duzo(64001, QStringLiteral("a;1/1;x"));
    // Written under the same name, so PlikImportu still points to it. The file has 64001 lines,
    // one more than is allowed.
    plikTekstowy(QStringLiteral("osoby.csv"), duzo);
    dialogs->expectInput(QStringLiteral(";"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("ponad 64000"));
    okno().OdczytDanychZPliku(true);
    EXPECT_EQ(liczbaOsob(), 0);

    // Blank lines, a trailing one too, are skipped.
    plikTekstowy(QStringLiteral("osoby.csv"), {"", "A;1/1;x", "   ", "C;3/3;y", ""});
    dialogs->expectInput(QStringLiteral(";"));
    okno().OdczytDanychZPliku(true);
    EXPECT_EQ(liczbaOsob(), 2);
}

// Another computer's import holds the lock of raport.txt, appending, all
// through this import: this one asks for the separator, reads and writes
// every person with the window going on, then names the file another
// computer holds. Once that one lets go, a second try appends this
// import's lines after the other's, every line whole.
TEST_F(OdczytPliku, AReportHeldByAnotherComputerNeverStopsTheImport)
{
    if (!BlokadaPliku::dostepna())
        GTEST_SKIP() << "no child processes on this system";
    opcje().NoweIdOsoby = 100;
    QStringList zPliku;
    for (int i = 1; i <= 5; ++i) {
        // Each card matches its line in the file: person 1 has 0700001, and 00001/7 converts to
        // just that.
        dodajOsobe(i, QStringLiteral("Znany %1").arg(i), QStringLiteral("070000%1").arg(i));
        zPliku << QStringLiteral("Znany %1;%2/7;x").arg(i).arg(i, 5, 10, QLatin1Char('0'));
    }
    zPliku << QStringLiteral("Nowy;555/1;y");
    const QString plik = plikTekstowy(QStringLiteral("osoby.csv"), zPliku);
    // The folder has to exist before the other process can create and lock the report in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(raport()).absolutePath()));
    const QByteArray obca = "Kowalski inny komputer| 0700099| ID - 9 Kowalski\r\n";
    BlokadaPliku inny(raport(), obca);
    ASSERT_TRUE(inny.wzieta());

    FormImport& f = okno();
    // This test clicks the real buttons of an active window instead of calling Komenda_Click.
    ASSERT_TRUE(Aktywuj(f));
    dialogs->expectPassword(QString(), QStringLiteral("Wpisz hasło do bazy"));
    dialogs->expectOpenFile(plik, QStringLiteral("Bazy *.mdb"));
    dialogs->expectInput(QStringLiteral(";"), QStringLiteral("Proszę wprowadzić znak separatora"));
    Kliknij(&f.Komenda(0));
    ASSERT_TRUE(dialogs->verify());
    // The preview lists the six persons although the report is locked.
    EXPECT_EQ(linie().size(), 6);

    dialogs->expectInput(QStringLiteral(";"), QStringLiteral("Proszę wprowadzić znak separatora"));
    // The callback runs while the question is on the screen. It lets the lock go there, so that
    // the answer Yes finds the file free on the second try.
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("jest zajęty przez inny komputer"))
        .whileOpen([&] {
            // Every person is in; the report's lines wait.
            EXPECT_EQ(liczbaOsob(), 6);
            EXPECT_EQ(bajty(raport()), obca);
            inny.zwolnij();
        });
    Kliknij(&f.Komenda(3));
    ASSERT_TRUE(dialogs->verify());
    const QString pytanie = dialogs->calls(DialogKind::Message).back().text;
    EXPECT_TRUE(pytanie.contains(raport())) << pytanie.toStdString();
    // Five lines wait, one for each known person; the new one has no line in this report.
    EXPECT_TRUE(pytanie.contains(QStringLiteral("czekające na zapis: 5 "))) << pytanie.toStdString();

    const QStringList wRaporcie = liniePliku(raport());
    // The other computer's line and the five that waited. The checks below index the list, so a
    // different count ends the test.
    ASSERT_EQ(wRaporcie.size(), 6);
    // Reading by lines drops the line end, so it is added back before comparing with the bytes the
    // other process wrote.
    EXPECT_EQ(wRaporcie[0] + QStringLiteral("\r\n"), QString::fromLatin1(obca));
    for (int i = 1; i <= 5; ++i) {
        // No prefix is set, so the card from the file and the card from Osoby are the same text
        // and appear twice.
        const QString karta = QStringLiteral("070000%1").arg(i).leftJustified(14);
        EXPECT_EQ(wRaporcie[i], p(qPrintable(QStringLiteral("Znany %1").arg(i)), 40) + QStringLiteral("| ") + karta
                                    + QStringLiteral("| ") + karta + QStringLiteral("| ID - %1 Znany %1").arg(i));
    }
}

TEST_F(OdczytPliku, TheSeparatorIsOneCharacter)
{
    const QString plik = plikTekstowy(QStringLiteral("osoby.csv"), {"A|1/1|x", "B|2/2|y"});
    okno().PlikImportu = plik;
    okno().DoGrid(QStringLiteral("stara linia"));

    // No answer (or a cancel): the run ends before anything is read.
    dialogs->expectInput(QString());
    okno().OdczytDanychZPliku(false);
    // The list is cleared before the question is asked, so the old line is gone even though the
    // run was called off.
    EXPECT_TRUE(linie().isEmpty());
    EXPECT_EQ(osobyTab().wpis(1), nullptr);

    // A longer one is refused and asked again.
    dialogs->expectInput(QStringLiteral("||"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("jeden znak"));
    dialogs->expectInput(QStringLiteral("|"));
    okno().OdczytDanychZPliku(false);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(linie().size(), 2);
    // A preview stages the persons too, with the name padded to its full 40 characters.
    EXPECT_EQ(osobyTab().wpis(2)->Nazwisko.tekst(), p("B", 40));
}

}  // namespace
}  // namespace kavtest
