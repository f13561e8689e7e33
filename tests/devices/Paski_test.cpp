// The time-windows window: the time under the pointer, windows drawn with two
// clicks (across midnight too, and cleared), the new hours reaching the
// persons' rows and every device, and bramki.cfg written when the window is
// left.
#include "core/Bramki.h"
#include "devices/FPaski.h"
#include "files/RecordFile.h"
#include "OknoWymianyFixture.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "ui/Label.h"

#include <QDir>
#include <QFile>

#include <cmath>

using platform::files::FixedRecord;
using platform::files::RandomAccessFile;
using platform::ui::form;
using platform::ui::Label;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using platform::ui::VbColor;

namespace {

constexpr VbColor Szary = 0x808080;
// The bytes stand in the order blue, green, red: 0x80C0FF is red 255, green 192, blue 128, an
// orange. Read as RGB it would be a light blue.
constexpr VbColor Pomaranczowy = 0x80C0FF;
constexpr double Godzina = 9945.0 / 24;  // twips of an hour on a track
// Left edge of the tracks within the window, in twips. Pointer positions count from the track,
// while a segment's left edge and PasekLewa count from the window, so this is added when the two
// are compared.
constexpr int LewaPaska = 1350;

// A little right of the time's place on a track (twips from its left).
double Na(int godzina, int minuta)
{
    // Seven twips a minute is a little more than the true 414.375 / 60, yet minute 59 stays in its
    // hour: 59 * 7 + 1 = 414. The extra twip keeps the place off the exact boundary, where
    // rounding could give the step before.
    return godzina * Godzina + minuta * 7 + 1;
}

// Drives the window mostly by calling its event handlers directly, then checks four places: the
// controls, the records in Bramki(), the persons' rows in the database and the bytes of the file.
class PaskiTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        // The window's load waits a second: the clock moves on as it is read.
        platform::time::setFixedTime(Teraz, 100);
        sesja().zaloguj(1, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn"});
        // This device gets no persons in these tests; it is here to show that a changed window
        // marks devices whether or not a person uses it.
        dodaj({.numer = "0013", .nazwa = "Brama"});
        okno();
    }

    static FPaski& paski() { return form<FPaski>(); }

    // The click handler is given no position: it takes the time left by the last pointer move, so
    // the move has to come first.
    static void kliknij(int pasek, double x)
    {
        paski().Pasek_MouseMove(pasek, Qt::NoButton, {}, x, 100);
        paski().Pasek_Click(pasek);
    }
    // The order of the two times matters: a start later than the end draws a window across
    // midnight. No start may be pending on this track, or the first click here would end that
    // window instead.
    static void narysuj(int pasek, QTime od, QTime do_)
    {
        kliknij(pasek, Na(od.hour(), od.minute()));
        kliknij(pasek, Na(do_.hour(), do_.minute()));
    }

    // A person's row in device 0012 with its two time windows.
    void dodajOsobe(long id, int bramka, int bramkaB)
    {
        // The hours begin as the marker texts 'stary I' and 'stary II', so a test can tell a
        // column that was rewritten from one left alone.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, IdBramki, OdDoGodziny, IdBramkiB, "
                           "OdDoGodzinyB, FL1, FL2, Wyslany) VALUES ('0012', ?, 'Osoba', ?, 'stary I', ?, "
                           "'stary II', FALSE, FALSE, TRUE)"),
            {qlonglong(id), bramka, bramkaB});
    }
    QString okna(long id) const
    {
        return uprawnienie(id, QStringLiteral("OdDoGodziny")).toString() + QStringLiteral(" | ") +
               uprawnienie(id, QStringLiteral("OdDoGodzinyB")).toString();
    }

    // Empty when the file is missing or cannot be opened, so the size checks fail in that case
    // too.
    static QByteArray plik()
    {
        QFile f(PlikBramek());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Records are 34 bytes long and n counts from 1: record 9 begins at byte 272. Past the end of
    // a shorter file the result is empty.
    static QByteArray rekord(const QByteArray& bajty, int n) { return bajty.mid((n - 1) * 34, 34); }

    // What a track shows: its colour, and the segment's colour and place
    // (left edge and width in twips) when it is shown.
    struct Wyglad {
        VbColor pasek, zaznaczenie;
        bool widoczne;
    };
    // Uses isHidden(), the label's own state, rather than isVisible(), which would also be false
    // while a parent is not shown.
    static Wyglad wyglad(int i)
    {
        const FPaski& f = paski();
        return {f.Pasek(i).backColor(), f.Zaznaczenie(i).backColor(), !f.Zaznaczenie(i).isHidden()};
    }
    // Takes the two ends in either order. The tolerance of 15 twips is one pixel at 96 dpi, as
    // controls lie on whole pixels.
    static void oczekujZaznaczenia(int i, double x1, double x2)
    {
        const Label& z = paski().Zaznaczenie(i);
        EXPECT_NEAR(platform::ui::leftTwips(&z), LewaPaska + std::min(x1, x2), 15);
        EXPECT_NEAR(platform::ui::widthTwips(&z), std::fabs(x1 - x2), 15);
        EXPECT_EQ(platform::ui::topTwips(&z), platform::ui::topTwips(&paski().Pasek(i)));
    }
};

}  // namespace

TEST_F(PaskiTest, ThePointerShowsTheTimeUnderItInStepsOfFiveMinutes)
{
    // The minutes are rounded down to a multiple of five. Na(7, 59) is 2900.625 + 414 = 3314.625,
    // just short of eight hours (3315), so it must read 07:55; 9944 is the last whole twip of the
    // track and must not reach 24:00.
    const struct {
        double x;
        const char* czas;
    } przypadki[] = {
        {0, "00:00"},          {Na(7, 6), "07:05"},  {Na(7, 59), "07:55"}, {Na(15, 45), "15:45"},
        {Na(12, 4), "12:00"},  {9944, "23:55"},      {Na(23, 0), "23:00"},
    };
    FPaski& f = paski();
    for (const auto& p : przypadki) {
        f.Pasek_MouseMove(2, Qt::NoButton, {}, p.x, 50);
        EXPECT_EQ(f.Pasek(2).toolTip(), QString::fromLatin1(p.czas)) << p.x;
        EXPECT_EQ(f.GodzinaKursora + QLatin1Char(':') + f.MinutaKursora, QString::fromLatin1(p.czas));
    }

    // A real press on a track is the time the click takes.
    QTest::mouseClick(&f.Pasek(6), Qt::LeftButton, {},
                      QPoint(platform::ui::twipsToPixelsX(Na(9, 20)), 5));
    // The pixel conversion loses part of a twip and the time must survive it: at 15 twips a pixel,
    // Na(9, 20) = 3870.375 becomes pixel 258, or 3870 twips, which is 140.6 past nine o'clock and
    // still minute 20.
    EXPECT_EQ(f.Pasek(6).toolTip(), QStringLiteral("09:20"));
    EXPECT_TRUE(f.CzekaNaKoniec);
    EXPECT_EQ(f.PoczatekZaznaczenia.Pasek, 6);
    EXPECT_FALSE(f.Znak->isHidden());
}

TEST_F(PaskiTest, TwoClicksDrawTheWindowAndItsHoursReachThePersonsAndEveryDevice)
{
    // The three persons cover the cases: window 3 as the first window, as the second, and not used
    // at all.
    dodajOsobe(1, 3, 0);
    dodajOsobe(2, 1, 3);
    dodajOsobe(3, 5, 6);
    FPaski& f = paski();
    f.Form_Activate();

    kliknij(3, Na(7, 30));
    EXPECT_TRUE(f.CzekaNaKoniec);
    EXPECT_FALSE(f.Znak->isHidden());
    EXPECT_NEAR(platform::ui::leftTwips(f.Znak), LewaPaska + Na(7, 30), 15);
    EXPECT_EQ(platform::ui::topTwips(f.Znak), platform::ui::topTwips(&f.Pasek(3)));
    EXPECT_FALSE(zmianyDoWyslania().BramkiDoWyslania) << "the first click stores nothing";
    EXPECT_EQ(okna(1), QStringLiteral("stary I | stary II"));

    kliknij(3, Na(15, 45));

    EXPECT_FALSE(f.CzekaNaKoniec);
    EXPECT_TRUE(f.Znak->isHidden());
    EXPECT_EQ(f.Bramka(3).text(), QStringLiteral("07:30 - 15:45"));
    // An OLE date counts days, so a time alone is a fraction of a day: 7.5 / 24 = 0.3125 and 15.75
    // / 24 = 0.65625, both exact in binary.
    EXPECT_DOUBLE_EQ(platform::files::toOleDate(Bramki()[3].DataOd), 0.3125);
    EXPECT_DOUBLE_EQ(platform::files::toOleDate(Bramki()[3].DataDo), 0.65625);
    // The stored edge includes the track's own offset: 1350 + 3111.625 = 4461.625. One twip of
    // tolerance covers the cut to a whole number.
    EXPECT_NEAR(Bramki()[3].PasekLewa, LewaPaska + Na(7, 30), 1);
    EXPECT_NEAR(Bramki()[3].PasekSzerokosc, Na(15, 45) - Na(7, 30), 1);
    const Wyglad w = wyglad(3);
    EXPECT_EQ(w.pasek, Szary);
    EXPECT_EQ(w.zaznaczenie, Pomaranczowy);
    EXPECT_TRUE(w.widoczne);
    oczekujZaznaczenia(3, Na(7, 30), Na(15, 45));

    EXPECT_TRUE(zmianyDoWyslania().BramkiDoWyslania);
    // Just the column whose window number is 3 is rewritten; the other column of the same row
    // keeps its text.
    EXPECT_EQ(okna(1), QStringLiteral("07:30 - 15:45 | stary II"));
    EXPECT_EQ(okna(2), QStringLiteral("stary I | 07:30 - 15:45"));
    EXPECT_EQ(okna(3), QStringLiteral("stary I | stary II"));
    for (const char* numer : {"0012", "0013"})
        EXPECT_EQ(oznaczenie(QString::fromLatin1(numer)), QStringLiteral("T")) << numer;
    EXPECT_FALSE(QFile::exists(PlikBramek())) << "the file waits until the window is left";
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(PaskiTest, AWindowAcrossMidnightIsTheTrackOutsideTheSegmentAlsoAfterReopening)
{
    dodajOsobe(1, 1, 2);
    FPaski& f = paski();
    f.Form_Activate();
    narysuj(2, QTime(22, 0), QTime(6, 0));

    // Run twice, on the window as drawn and on the one read back from the file, so both must look
    // the same.
    const auto sprawdz = [](const char* kiedy) {
        SCOPED_TRACE(kiedy);
        EXPECT_EQ(paski().Bramka(2).text(), QStringLiteral("22:00 - 06:00"));
        const Wyglad w = wyglad(2);
        // The colours are swapped: the grey segment covers the hours outside the window, 06:00 to
        // 22:00, and the orange track shows through on both sides of it.
        EXPECT_EQ(w.pasek, Pomaranczowy);
        EXPECT_EQ(w.zaznaczenie, Szary);
        EXPECT_TRUE(w.widoczne);
        oczekujZaznaczenia(2, Na(6, 0), Na(22, 0));
    };
    sprawdz("drawn");
    // The start being later than the end is what tells a window across midnight; the record has no
    // separate flag for it here.
    EXPECT_GT(Bramki()[2].DataOd, Bramki()[2].DataDo);
    EXPECT_EQ(okna(1), QStringLiteral("stary I | 22:00 - 06:00"));

    // Leaving writes the file. The records in memory are then cleared and the form unloaded, so
    // what shows afterwards can come from the file alone.
    f.Form_Deactivate();
    EXPECT_TRUE(f.isHidden());
    WyczyscBramki();
    platform::ui::unloadForm<FPaski>();
    ASSERT_TRUE(WczytajBramki(PlikBramek()));
    paski().Form_Activate();

    sprawdz("reopened");
    EXPECT_EQ(paski().Bramka(1).text(), QStringLiteral("00:00 - 00:00"));
    EXPECT_TRUE(paski().Zaznaczenie(1).isHidden());
}

TEST_F(PaskiTest, TwoClicksWithinTheSameFiveMinutesClearTheWindow)
{
    // Either way round: a second click left of the first must not paint the
    // whole track as a window across midnight.
    const struct {
        // Both positions of a pair round to 10:00. In the second pair the pointer moves left, from
        // 29 to 8 twips past the hour, so comparing raw positions instead of rounded times would
        // take it for a window across midnight.
        double x1, x2;
    } przypadki[] = {{Na(10, 1), Na(10, 3)}, {Na(10, 4), Na(10, 1)}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.x1);
        dodajOsobe(7, 4, 0);
        FPaski& f = paski();
        f.Form_Activate();
        // Draws a real window first, so that there are stored hours and a visible segment to
        // clear.
        narysuj(4, QTime(8, 0), QTime(9, 0));
        ASSERT_EQ(okna(7), QStringLiteral("08:00 - 09:00 | stary II"));

        kliknij(4, p.x1);
        kliknij(4, p.x2);

        EXPECT_EQ(f.Bramka(4).text(), QStringLiteral("00:00 - 00:00"));
        EXPECT_EQ(platform::files::toOleDate(Bramki()[4].DataOd), 0.0);
        EXPECT_EQ(platform::files::toOleDate(Bramki()[4].DataDo), 0.0);
        // The column holds a single space, not an empty text and not "00:00 - 00:00"; the second
        // space before the bar comes from the separator in okna().
        EXPECT_EQ(okna(7), QStringLiteral("  | stary II")) << "a blank for the persons";
        const Wyglad w = wyglad(4);
        EXPECT_EQ(w.pasek, Szary);
        EXPECT_FALSE(w.widoczne);

        // Empty, it is not drawn when the window comes back.
        f.Form_Deactivate();
        f.Form_Activate();
        EXPECT_FALSE(wyglad(4).widoczne);
        EXPECT_EQ(wyglad(4).pasek, Szary);

        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        platform::ui::unloadForm<FPaski>();
    }
}

TEST_F(PaskiTest, LeavingWritesRecordsOneToNineAndKeepsWhatTheProgramDoesNotUse)
{
    // Record 9 as another program might leave it: a prefix followed by zero
    // bytes, times that are no clean clock times, odd numbers.
    FixedRecord dziewiaty(34);
    // The layout is two 8-byte dates at 0 and 8, two 16-bit numbers at 16 and 18, and 14 bytes of
    // text from 20. Reading and reformatting such values could change them, so the record is later
    // compared byte for byte.
    dziewiaty.setDateValue(0, 12345.678901234);
    dziewiaty.setDateValue(8, -0.0001);
    dziewiaty.setInt16(16, -7);
    dziewiaty.setInt16(18, 31000);
    QByteArray rekord9 = dziewiaty.bytes();
    rekord9.replace(20, 3, "K12");
    // Window 5 with a text of its own in the unused field.
    RekordBramki piate;
    piate.DataOd = QDateTime(QDate(1899, 12, 30), QTime(6, 0));
    piate.DataDo = QDateTime(QDate(1899, 12, 30), QTime(14, 0));
    // The place fits the hours: 1350 + 6 * 414.375 = 3836.25 for the left edge, and 8 * 414.375 =
    // 3315 for the width.
    piate.PasekLewa = 3836;
    piate.PasekSzerokosc = 3315;
    piate.Tekst = QStringLiteral("ranna");
    const QByteArray rekord5 = piate.bajty();
    const QByteArray dalej(3 * 34, 'x');  // records 10..12 of a longer file

    const struct {
        const char* nazwa;
        int rekordow;  // in the file before: 0 none (missing), 2 short, 12 longer
        bool zamkniecie;
        // Expected size in bytes. Leaving the window gives at least nine records (306), closing it
        // with no file there gives eight (272), and a longer file keeps its length of 408.
        int dlugosc;
    } przypadki[] = {
        {"missing", 0, false, 306},
        {"short", 2, false, 306},
        {"longer", 12, false, 12 * 34},
        {"closed, missing", 0, true, 8 * 34},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(PlikBramek());
        if (p.rekordow > 0) {
            QByteArray bajty;
            // Records 5 and 9 get their special contents if the file reaches that far; the rest
            // are zero bytes, which stand for undrawn windows.
            for (int n = 1; n <= std::min(p.rekordow, 9); ++n)
                bajty += n == 9 ? rekord9 : n == 5 ? rekord5 : QByteArray(34, '\0');
            if (p.rekordow > 9)
                bajty += dalej;
            QFile f(PlikBramek());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bajty);
        }
        WyczyscBramki();
        // Loading must succeed for a missing and for a short file as well, not just for a complete
        // one.
        ASSERT_TRUE(WczytajBramki(PlikBramek()));
        FPaski& okno = paski();
        okno.Form_Activate();
        narysuj(1, QTime(7, 30), QTime(15, 45));

        if (p.zamkniecie) {
            int anuluj = 0;
            // The argument is the cancel flag: staying 0 means the window lets itself be closed.
            okno.Form_QueryUnload(anuluj, FPaski::FormControlMenu);
            EXPECT_EQ(anuluj, 0);
        } else {
            okno.Form_Deactivate();
            EXPECT_TRUE(okno.isHidden());
        }

        const QByteArray bajty = plik();
        EXPECT_EQ(bajty.size(), p.dlugosc);
        const FixedRecord pierwszy(rekord(bajty, 1));
        EXPECT_DOUBLE_EQ(pierwszy.dateValue(0), 0.3125);
        EXPECT_DOUBLE_EQ(pierwszy.dateValue(8), 0.65625);
        EXPECT_EQ(pierwszy.int16(16), Bramki()[1].PasekLewa);
        EXPECT_EQ(pierwszy.int16(18), Bramki()[1].PasekSzerokosc);
        if (!p.zamkniecie) {
            // A ninth record that was not there before is added as zero bytes. Closing is left
            // out, since that file ends after the eighth.
            EXPECT_EQ(rekord(bajty, 9), p.rekordow >= 9 ? rekord9 : QByteArray(34, '\0'));
        }
        if (p.rekordow >= 5) {
            // Window 5 was not drawn anew, so its record must come back unchanged, the text
            // "ranna" included.
            EXPECT_EQ(rekord(bajty, 5), rekord5);
        }
        if (p.rekordow > 9) {
            EXPECT_EQ(bajty.mid(9 * 34), dalej);
        }
        platform::ui::unloadForm<FPaski>();
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(PaskiTest, AFileThatCannotBeWrittenIsReportedAndTheWindowsKept)
{
    const struct {
        const char* nazwa;
        // Makes the coming write fail: a folder cannot be opened as a file, and a file cannot be
        // created in a folder that does not exist.
        void (*przygotuj)();
    } przypadki[] = {
        {"a folder in the file's place", [] { QDir().mkpath(PlikBramek()); }},
        {"no base folder", [] { opcje().SciezkaBazowa += QStringLiteral("/brak"); }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString bazowa = opcje().SciezkaBazowa;
        FPaski& f = paski();
        f.Form_Activate();
        narysuj(1, QTime(7, 30), QTime(15, 45));
        p.przygotuj();
        // Read after the preparation, because the second case changes the base path and with it
        // the path named in the message.
        const QString sciezka = PlikBramek();
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("bramki.cfg"));

        f.Form_Deactivate();

        ASSERT_TRUE(dialogs->verify());
        const auto& komunikat = dialogs->calls().last();
        EXPECT_TRUE(komunikat.text.startsWith(QStringLiteral("Nie można zapisać pliku ") + sciezka + "."));
        // Everything after the first line break has to hold some text: the reason for the failure,
        // below the sentence naming the file.
        EXPECT_FALSE(komunikat.text.section(QStringLiteral("\r\n"), 1).trimmed().isEmpty()) << "the error";
        EXPECT_EQ(komunikat.icon, MsgIcon::Critical);
        EXPECT_EQ(Bramki()[1].godziny(), QStringLiteral("07:30 - 15:45"));
        f.Form_Activate();
        EXPECT_TRUE(wyglad(1).widoczne);
        EXPECT_EQ(f.Bramka(1).text(), QStringLiteral("07:30 - 15:45"));

        // Clears away the folder made in the first case; in the second nothing lies at this path.
        // The base path is then put back for what follows.
        QDir(PlikBramek()).removeRecursively();
        opcje().SciezkaBazowa = bazowa;
        platform::ui::unloadForm<FPaski>();
    }
}

TEST_F(PaskiTest, AClickOnAnotherTrackDropsThePendingStartAndBeginsThere)
{
    // Puts a ready record in place without any clicks, so nothing is marked for sending yet. Its
    // left edge is 1350 + 3316 = 4666 and its width 1657, four hours cut to a whole number.
    const RekordBramki przed =
        RekordBramki{}.narysowana(QTime(8, 0), QTime(12, 0), LewaPaska + int(Na(8, 0)), int(4 * Godzina));
    Bramki()[2] = przed;
    dodajOsobe(1, 2, 5);
    FPaski& f = paski();
    f.Form_Activate();
    ASSERT_TRUE(wyglad(2).widoczne);

    kliknij(2, Na(9, 0));
    // The first click hides the segment already on its track while the end is awaited, though the
    // stored record stays as it was.
    ASSERT_FALSE(wyglad(2).widoczne);
    kliknij(5, Na(10, 0));

    // Track 2 shows its window again, unchanged; track 5 waits for its end.
    EXPECT_EQ(f.Bramka(2).text(), QStringLiteral("08:00 - 12:00"));
    EXPECT_TRUE(wyglad(2).widoczne);
    EXPECT_EQ(wyglad(2).zaznaczenie, Pomaranczowy);
    // Comparing the bytes covers the whole record, its place and text as well as its hours.
    EXPECT_EQ(Bramki()[2].bajty(), przed.bajty());
    EXPECT_TRUE(f.CzekaNaKoniec);
    EXPECT_EQ(f.PoczatekZaznaczenia.Pasek, 5);
    EXPECT_EQ(platform::ui::topTwips(f.Znak), platform::ui::topTwips(&f.Pasek(5)));
    EXPECT_FALSE(zmianyDoWyslania().BramkiDoWyslania);
    EXPECT_EQ(okna(1), QStringLiteral("stary I | stary II"));

    kliknij(5, Na(11, 0));
    EXPECT_EQ(Bramki()[5].godziny(), QStringLiteral("10:00 - 11:00"));
    EXPECT_EQ(Bramki()[2].godziny(), QStringLiteral("08:00 - 12:00"));
    // Window 5 is this person's second window, so that column changes; the first still has its
    // marker text because the dropped start on track 2 stored nothing.
    EXPECT_EQ(okna(1), QStringLiteral("stary I | 10:00 - 11:00"));
}
