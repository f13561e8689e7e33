// Notes on events: the notes file (the first note of a fresh installation,
// the record's bytes, the wrap to record 1, a 998-byte note and a longer
// one, two program states sharing one folder, a write that fails), the
// header, and the window: adding, saving, showing, stepping, removing, two
// events of one second, a save after another search or for an event gone,
// the editor's limit.

#include "OknoPrzegladuFixture.h"

#include "core/UwagiZdarzen.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "support/BlokadaPliku.h"
#include "support/Pdf.h"
#include "support/PelnyDysk.h"
#include "time/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableView>
#include <QtEndian>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

enum { Drukuj, Poprzednia, Nastepna, Usun, Zamknij, Zapisz };

QByteArray Bajty(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UwagiZdarzenTest : public kavtest::OknoPrzegladuFixture {
protected:
    void SetUp() override
    {
        OknoPrzegladuFixture::SetUp();
        platform::time::setFixedTime(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15)));
    }

    QByteArray rekord(int numer) const { return Bajty(PlikUwag()).mid((numer - 1) * 1000, 1000); }
    QString licznik() const { return QString::fromLatin1(Bajty(PlikLicznikaUwag())).trimmed(); }

    // IndexUwagi and Uwaga of the event at `data` (the first of that moment).
    QPair<int, bool> znak(const QString& data, const QString& opis)
    {
        platform::db::Recordset rs;
        rs.open(*installation->zdarzenia(),
                QStringLiteral("SELECT IndexUwagi, Uwaga FROM Dane WHERE Data = ? AND Opis = ?"),
                {QDateTime::fromString(data, QStringLiteral("yyyy-MM-dd hh:mm:ss")), opis});
        return rs.eof() ? qMakePair(-1, false) : qMakePair(rs.value(0).toInt(), rs.value(1).toBool());
    }

    // Double-clicks the note cell of `wiersz` and answers Yes.
    void dodaj(FPrzeglad& f, int wiersz)
    {
        dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz dodać uwagę?"));
        f.DataZdarzen_DblClick(wiersz, 8);
    }

    // Saves with Yes; `potem` is the message expected after it.
    void zapisz(FPrzeglad& f, const QString& potem = {})
    {
        dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz zapisać i zakończyć edycję uwagi?"));
        if (!potem.isEmpty())
            dialogs->expectMessage(MsgResult::OK, potem);
        f.UwCom3_Click(Zapisz);
    }

    // Makes the note cell of `wiersz` current, as a click does.
    static void wejdz(FPrzeglad& f, int wiersz, int kolumna = 8)
    {
        f.DataZdarzen->setCurrentIndex(f.Zdarzenia->index(wiersz, kolumna));
    }
};

// A fresh installation: the folder is made, record 1 holds the length and
// the text with CR LF, zero bytes after it; the shared counter and the
// options follow.
TEST_F(UwagiZdarzenTest, TheFirstNoteOfAFreshInstallation)
{
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(PlikUwag()).absolutePath()));
    const ZapisUwagi zapis = ZapiszRekordUwagi(QStringLiteral("Zażółć\nx"), 1);
    ASSERT_FALSE(zapis.blad) << zapis.blad->tekst.toStdString();
    EXPECT_EQ(zapis.numer, 1);
    const QByteArray plik = Bajty(PlikUwag());
    ASSERT_EQ(plik.size(), 1000);
    const QByteArray tekst = platform::files::encodeAnsi(QStringLiteral("Zażółć\r\nx"));
    EXPECT_EQ(qFromLittleEndian<quint16>(plik.constData()), tekst.size());
    EXPECT_EQ(plik.mid(2, tekst.size()), tekst);
    EXPECT_EQ(plik.mid(2 + tekst.size()), QByteArray(998 - tekst.size(), '\0'));
    EXPECT_EQ(licznik(), "1");
    EXPECT_EQ(opcje().LicznikUwag, 1);
    EXPECT_EQ(CzytajUwage(1), QStringLiteral("Zażółć\r\nx"));
    EXPECT_EQ(CzytajUwage(2), QString());  // beyond the end of the file
}

// After 29999 comes record 1; record 30000 is never written.
TEST_F(UwagiZdarzenTest, TheCounterWrapsToRecord1)
{
    opcje().LicznikUwag = 29999;
    EXPECT_EQ(ZapiszRekordUwagi(QStringLiteral("a"), 1).numer, 1);
    EXPECT_EQ(ZapiszRekordUwagi(QStringLiteral("b"), 2).numer, 2);
    EXPECT_EQ(licznik(), "2");
    EXPECT_EQ(QFileInfo(PlikUwag()).size(), 2000);
}

// 998 bytes as stored (a line break counting two) fill a record; one byte
// more is refused with the counter as it was.
TEST_F(UwagiZdarzenTest, A998ByteNoteFillsItsRecord)
{
    const QString pelna = QString(996, u'a') + u'\n';
    ASSERT_EQ(BajtyUwagi(pelna), 998);
    const ZapisUwagi zapis = ZapiszRekordUwagi(pelna, 1);
    ASSERT_FALSE(zapis.blad);
    EXPECT_EQ(qFromLittleEndian<quint16>(rekord(1).constData()), 998);
    EXPECT_TRUE(rekord(1).endsWith("a\r\n"));

    const ZapisUwagi zaDluga = ZapiszRekordUwagi(pelna + u'b', 2);
    ASSERT_TRUE(zaDluga.blad);
    EXPECT_TRUE(zaDluga.blad->tekst.contains(QStringLiteral("998")));
    EXPECT_EQ(licznik(), "1");
    EXPECT_EQ(opcje().LicznikUwag, 1);
}

// Two computers, each with the counter of its own options file, share the
// folder: the second never reuses the first one's record, and a header
// that shows another number than the record got is put right.
TEST_F(UwagiZdarzenTest, TwoProgramStatesShareOneCounter)
{
    opcje().LicznikUwag = 5;
    EXPECT_EQ(PrzewidywanyNumerUwagi(), 6);
    const QString naglowek = QStringLiteral("Data wpisu: \t06-05-2024 09:30    Numer: 6\nreszta");
    EXPECT_EQ(ZapiszRekordUwagi(QStringLiteral("pierwszy"), 6).numer, 6);

    opcje().LicznikUwag = 2;  // the other computer's options
    const ZapisUwagi drugi = ZapiszRekordUwagi(naglowek, 6);
    EXPECT_EQ(drugi.numer, 7);
    EXPECT_EQ(opcje().LicznikUwag, 7);
    EXPECT_EQ(licznik(), "7");
    EXPECT_EQ(CzytajUwage(6), QStringLiteral("pierwszy"));
    EXPECT_EQ(CzytajUwage(7), QStringLiteral("Data wpisu: \t06-05-2024 09:30    Numer: 7\r\nreszta"));
}

// A notes file that can't be written: the message, the counter as it was.
TEST_F(UwagiZdarzenTest, AWriteThatFailsChangesNothing)
{
    ASSERT_TRUE(QDir().mkpath(PlikUwag()));  // a folder where the file should be
    opcje().LicznikUwag = 3;
    const ZapisUwagi zapis = ZapiszRekordUwagi(QStringLiteral("x"), 4);
    ASSERT_TRUE(zapis.blad);
    EXPECT_TRUE(zapis.blad->tekst.startsWith(QStringLiteral("Nie można zapisać uwagi: ")));
    EXPECT_EQ(zapis.blad->ikona, MsgIcon::Critical);
    EXPECT_EQ(opcje().LicznikUwag, 3);
    EXPECT_FALSE(QFileInfo::exists(PlikLicznikaUwag()));
}

TEST_F(UwagiZdarzenTest, TheHeader)
{
    ZdarzenieUwagi z;
    z.Data = QDateTime(QDate(2024, 5, 1), QTime(8, 3, 40));
    z.IdTerm = QStringLiteral("0012");
    z.NazwaUrzadzenia = QStringLiteral("Magazyn");
    z.Nazwisko = QStringLiteral("Kowalski Piotr");
    z.Stanowisko = QStringLiteral("17");
    z.Opis = QStringLiteral("Pobranie klucza");
    EXPECT_EQ(NaglowekUwagi(z, QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15)), 12),
              QStringLiteral("Data wpisu: \t06-05-2024 09:30    Numer: 12\r\n"
                             "Data zdarzenia: \t01-05-2024 08:03\r\n"
                             "Nazwisko: \tKowalski Piotr\r\n"
                             "Zdarzenie: \tPobranie klucza\r\n"
                             "Stanowisko: (ST)\t17\r\n"
                             "Firma:\r\n"
                             "Urządzenie: \t0012 - Magazyn\r\n"
                             "\r\n"));
}

// Added by a double click in the note column, saved: the record first, then
// the event marked with its number and the grid's mark; shown again when
// its cell becomes current. A double click elsewhere does nothing.
TEST_F(UwagiZdarzenTest, AddSaveAndShow)
{
    zdarzenie({.data = "2024-05-01 08:03:40", .nazwisko = "Kowalski Piotr", .stanowisko = "17", .opis = "Pobranie"});
    FPrzeglad& f = okno();
    szukaj(f);
    f.DataZdarzen_DblClick(0, 7);  // no question

    dodaj(f, 0);
    EXPECT_TRUE(dialogs->calls().last().text.startsWith(QStringLiteral("Zdarzenie:    \r\n")));
    EXPECT_EQ(dialogs->calls().last().title, QStringLiteral("Dodawanie uwagi"));
    ASSERT_TRUE(f.FrameUwagi->isVisibleTo(&f));
    EXPECT_FALSE(f.TextUwagi->isReadOnly());
    EXPECT_TRUE(f.UwCom3(Zapisz).isEnabled());
    EXPECT_TRUE(f.TextUwagi->toPlainText().startsWith(QStringLiteral("Data wpisu: \t06-05-2024 09:30    Numer: 1\n")));
    f.TextUwagi->moveCursor(QTextCursor::End);
    f.TextUwagi->insertPlainText(QStringLiteral("Klucz oddany po czasie."));

    zapisz(f);
    EXPECT_FALSE(f.UwCom3(Zapisz).isEnabled());
    EXPECT_TRUE(f.TextUwagi->isReadOnly());
    EXPECT_EQ(znak("2024-05-01 08:03:40", "Pobranie"), qMakePair(1, true));
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 8), QStringLiteral(" X "));
    EXPECT_TRUE(CzytajUwage(1).endsWith(QStringLiteral("\r\n\r\nKlucz oddany po czasie.")));

    f.FrameUwagi->hide();
    f.TextUwagi->clear();
    wejdz(f, 0);
    EXPECT_TRUE(f.FrameUwagi->isVisibleTo(&f));
    EXPECT_TRUE(f.TextUwagi->toPlainText().endsWith(QStringLiteral("\n\nKlucz oddany po czasie.")));
    wejdz(f, 0, 5);
    EXPECT_FALSE(f.FrameUwagi->isVisibleTo(&f));
}

// Two events of one second and one position: each gets, shows and loses its
// own note.
TEST_F(UwagiZdarzenTest, TwoEventsOfTheSameSecond)
{
    zdarzenie({.data = "2024-05-01 08:00:00", .stanowisko = "5", .opis = "pierwsze"});
    zdarzenie({.data = "2024-05-01 08:00:00", .stanowisko = "5", .opis = "drugie"});
    FPrzeglad& f = okno();
    szukaj(f);
    const QString opis1 = f.Zdarzenia->Tekst(1, 9);
    dodaj(f, 1);
    f.TextUwagi->setPlainText(QStringLiteral("uwaga dolnego"));
    zapisz(f);
    EXPECT_EQ(znak("2024-05-01 08:00:00", opis1), qMakePair(1, true));
    EXPECT_EQ(znak("2024-05-01 08:00:00", f.Zdarzenia->Tekst(0, 9)).second, false);
    dodaj(f, 0);
    f.TextUwagi->setPlainText(QStringLiteral("uwaga gornego"));
    zapisz(f);

    wejdz(f, 1);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("uwaga dolnego"));
    wejdz(f, 0);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("uwaga gornego"));

    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz usunąć uwagę?"));
    f.UwCom3_Click(Usun);
    EXPECT_EQ(dialogs->calls().last().title, QStringLiteral("Usuwanie uwagi"));
    EXPECT_FALSE(f.FrameUwagi->isVisibleTo(&f));
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 8), QStringLiteral(" "));
    EXPECT_EQ(znak("2024-05-01 08:00:00", f.Zdarzenia->Tekst(0, 9)), qMakePair(2, false));
    EXPECT_EQ(znak("2024-05-01 08:00:00", opis1), qMakePair(1, true));
}

// A write that fails is shown; the event stays unmarked, the counter as it was.
TEST_F(UwagiZdarzenTest, AFailedWriteLeavesTheEventUnmarked)
{
    zdarzenie({.data = "2024-05-01 08:00:00", .opis = "x"});
    FPrzeglad& f = okno();
    szukaj(f);
    dodaj(f, 0);
    ASSERT_TRUE(QDir().mkpath(PlikUwag()));
    zapisz(f, QStringLiteral("Nie można zapisać uwagi: "));
    EXPECT_EQ(znak("2024-05-01 08:00:00", "x"), qMakePair(0, false));
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 8), QStringLiteral("   "));
    EXPECT_EQ(opcje().LicznikUwag, 0);
}

// Why a note can't be saved is told as it is, the file named: a full disk
// says so, a lock file that can't be made names the lock file, and "busy"
// is kept for a lock another computer really holds (once the wait for it is
// over). Each time the event stays unmarked and the counter as it was.
TEST_F(UwagiZdarzenTest, AFullDiskOrALockFileNotMadeIsNamedAndBusyMeansAnotherComputer)
{
    zdarzenie({.data = "2024-05-01 08:00:00", .opis = "x"});
    FPrzeglad& f = okno();
    szukaj(f);
    const QString folder = QFileInfo(PlikUwag()).absolutePath();
    const QString blokada = folder + QStringLiteral("/uwagi.lock");
    const auto odmowa = [&](const QString& powod) {
        dodaj(f, 0);
        zapisz(f, QStringLiteral("Nie można zapisać uwagi: ") + powod);
        EXPECT_TRUE(dialogs->verify());
        const QString tekst = dialogs->calls().last().text;
        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
        EXPECT_EQ(znak("2024-05-01 08:00:00", "x"), qMakePair(0, false));
        EXPECT_EQ(f.Zdarzenia->Tekst(0, 8), QStringLiteral("   "));
        EXPECT_EQ(opcje().LicznikUwag, 0);
        return tekst;
    };

    if (kavtest::PelnyDysk::dostepny()) {
        SCOPED_TRACE("a full disk");
        kavtest::PelnyDysk dysk(0);
        const QString tekst = odmowa(QStringLiteral("dysk jest pełny (") + PlikUwag() + QStringLiteral(")."));
        EXPECT_FALSE(tekst.contains(QStringLiteral("zajęty")));
    }
    {
        SCOPED_TRACE("a lock file that can't be made");
        QFile::remove(blokada);
        ASSERT_TRUE(QDir().mkpath(blokada));  // a folder where the file should be
        odmowa(QStringLiteral("plik blokady ") + blokada
               + QStringLiteral(" nie może zostać utworzony (błąd systemu: "));
        ASSERT_TRUE(QDir().rmdir(blokada));
    }
    if (kavtest::BlokadaPliku::dostepna()) {
        SCOPED_TRACE("the lock held by another computer");
        kavtest::BlokadaPliku inny(blokada);
        ASSERT_TRUE(inny.wzieta());
        odmowa(QStringLiteral("plik uwag jest zajęty przez inny komputer."));
        inny.zwolnij();
    }

    // With the disk and the lock free again the note goes in.
    dodaj(f, 0);
    zapisz(f);
    EXPECT_EQ(znak("2024-05-01 08:00:00", "x"), qMakePair(1, true));
}

// A note prepared before another search still goes to its event; one whose
// event was deleted meanwhile says so and takes no record.
TEST_F(UwagiZdarzenTest, ASaveAfterAnotherSearchKeepsItsEvent)
{
    zdarzenie({.data = "2024-05-01 08:00:00", .opis = "stare"});
    FPrzeglad& f = okno();
    szukaj(f);
    dodaj(f, 0);
    zdarzenie({.data = "2024-05-02 08:00:00", .opis = "nowe"});
    szukaj(f);
    ASSERT_EQ(f.Zdarzenia->Tekst(0, 9), "nowe");
    zapisz(f);
    EXPECT_EQ(znak("2024-05-01 08:00:00", "stare"), qMakePair(1, true));
    EXPECT_EQ(znak("2024-05-02 08:00:00", "nowe").second, false);
    EXPECT_EQ(f.Zdarzenia->Tekst(1, 8), QStringLiteral(" X "));

    dodaj(f, 0);
    installation->zdarzenia()->execute(QStringLiteral("DELETE FROM Dane WHERE Opis = 'nowe'"));
    zapisz(f, QStringLiteral("już nie istnieje"));
    EXPECT_EQ(opcje().LicznikUwag, 1);
    EXPECT_EQ(licznik(), "1");
}

// Previous and next step to the marked rows and show their notes; at the
// end the frame shows the note it held.
TEST_F(UwagiZdarzenTest, PreviousAndNext)
{
    for (int i = 1; i <= 6; ++i)
        zdarzenie({.data = QStringLiteral("2024-05-01 08:00:0%1").arg(i), .opis = QStringLiteral("z%1").arg(i)});
    FPrzeglad& f = okno();
    szukaj(f);
    for (const int wiersz : {1, 4}) {
        dodaj(f, wiersz);
        f.TextUwagi->setPlainText(QStringLiteral("uwaga %1").arg(wiersz));
        zapisz(f);
    }
    wejdz(f, 0, 0);
    f.UwCom3_Click(Nastepna);
    EXPECT_EQ(f.DataZdarzen->currentIndex().row(), 1);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("uwaga 1"));
    EXPECT_TRUE(f.FrameUwagi->isVisibleTo(&f));
    f.UwCom3_Click(Nastepna);
    EXPECT_EQ(f.DataZdarzen->currentIndex().row(), 4);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("uwaga 4"));
    f.UwCom3_Click(Nastepna);
    EXPECT_EQ(f.DataZdarzen->currentIndex().row(), 5);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("uwaga 4"));
    EXPECT_TRUE(f.FrameUwagi->isVisibleTo(&f));
    f.UwCom3_Click(Poprzednia);
    EXPECT_EQ(f.DataZdarzen->currentIndex().row(), 4);
    f.UwCom3_Click(Poprzednia);
    EXPECT_EQ(f.DataZdarzen->currentIndex().row(), 1);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("uwaga 1"));

    f.UwCom3_Click(Zamknij);
    EXPECT_FALSE(f.FrameUwagi->isVisibleTo(&f));
}

// The note printed as it shows, after two empty lines; nothing journaled.
TEST_F(UwagiZdarzenTest, PrintingANote)
{
    FPrzeglad& f = okno();
    f.TextUwagi->setPlainText(QStringLiteral("Pierwsza linia\nDruga linia"));
    const QTemporaryDir katalog;
    const QString pdf = katalog.filePath(QStringLiteral("uwaga.pdf"));
    dialogs->expectPrinterToPdf(pdf);
    f.UwCom3_Click(Drukuj);
    const QStringList strony = kavtest::StronyPdf(pdf);
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains(QRegularExpression(QStringLiteral("Pierwsza linia\\s*\\n\\s*Druga linia"))));
    platform::db::Recordset rs;
    rs.open(*installation->zdarzenia(), QStringLiteral("SELECT COUNT(*) FROM Dane"));
    EXPECT_EQ(rs.value(0).toInt(), 0);
}

// A marked event whose index is 0 shows "  BRAK UWAG".
TEST_F(UwagiZdarzenTest, AMarkWithoutARecord)
{
    zdarzenie({.data = "2024-05-01 08:00:00", .opis = "x"});
    installation->zdarzenia()->execute(QStringLiteral("UPDATE Dane SET Uwaga = 1, IndexUwagi = 0"));
    FPrzeglad& f = okno();
    szukaj(f);
    f.TextUwagi->setPlainText(QStringLiteral("poprzednia"));
    wejdz(f, 0);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QStringLiteral("  BRAK UWAG"));
}

// The editor stops at 998 bytes as stored: what goes beyond is not taken.
TEST_F(UwagiZdarzenTest, TheEditorStopsAt998Bytes)
{
    zdarzenie({.data = "2024-05-01 08:00:00", .opis = "x"});
    FPrzeglad& f = okno();
    szukaj(f);
    dodaj(f, 0);
    f.TextUwagi->setPlainText(QString(990, u'a'));
    f.TextUwagi->moveCursor(QTextCursor::End);
    f.TextUwagi->insertPlainText(QStringLiteral("\nbbbbbbbbbbbbbbbbbbbbbbbb"));
    EXPECT_EQ(BajtyUwagi(f.TextUwagi->toPlainText()), 998);
    EXPECT_EQ(f.TextUwagi->toPlainText(), QString(990, u'a') + QStringLiteral("\nbbbbbb"));
    zapisz(f);
    EXPECT_EQ(qFromLittleEndian<quint16>(rekord(1).constData()), 998);
}

}  // namespace
