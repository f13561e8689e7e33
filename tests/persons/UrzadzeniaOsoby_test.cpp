// The details frame of the persons window with the person's devices: the
// values, the photo, the devices grid and its layout, the device boxes and
// the adding of the person to a device by a tick, the grid's hit test and
// editors (active mark, access mode, typed and listed slots), the detail
// lines saved, failed reads and updates, and the export's failing read.
#include "persons/EdycjaOsobFixture.h"

#include "core/ZdjecieOsoby.h"
#include "devices/PoleObrazu.h"
#include "state/Opcje.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DataControl.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>
#include <cctype>

namespace kavtest {
namespace {

using platform::ui::heightTwips;
using platform::ui::leftTwips;
using platform::ui::MsgResult;
using platform::ui::topTwips;
using platform::ui::widthTwips;

using Sloty = std::array<QString, 8>;
// An unused slot holds one blank. A default QString would be null and would not compare equal to
// the blank read back from the table.
Sloty Puste()
{
    Sloty s;
    s.fill(QStringLiteral(" "));
    return s;
}

// A person's row in a device as the tests write it.
struct Wiersz {
    // The tests fill this struct by position, so the order of the fields matters. The defaults
    // give an active row with eight blank slots, which the details show because FL2 is false.
    QString IdTerm;
    long IdOsoby = 0;
    QString Nazwa;
    bool Aktywny = true;
    Sloty ST = Puste();
    bool FL2 = false;
};

// What a test reads back of a row.
struct Zapisany {
    // The initial values here are what zapisany() returns when it finds no row.
    QString TrybDostepu;
    int IdTrybu = 0;
    bool Aktywny = false;
    Sloty ST;
    bool FL1 = false;
    QString DataUtworzenia;
};

class UrzadzeniaOsobyTest : public EdycjaOsobFixture {
protected:
    // The base fixture is set up first, and the option is then put to 0, the mode in which a slot
    // is typed. ListaStanowiskTest raises it to 1 after this, and TearDown puts it back so that
    // the next test does not inherit the list mode.
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        opcje().TrybWyboruStanowisk = 0;
    }
    void TearDown() override
    {
        opcje().TrybWyboruStanowisk = 0;
        EdycjaOsobFixture::TearDown();
    }

    // The defaults of 20 and 4 decide how many positions the slot list offers. A device written
    // after the window was activated gets its box only once ZaladujUrzadzenia runs, which
    // szczegoly() takes care of.
    void urzadzenie(const QString& numer, const QString& nazwa, int typ = 1, int klucze = 20, int schowki = 4)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu, Typ, IloscKluczy, IloscSchowkow) "
                           "VALUES (?, ?, ?, 'KAV', ?, ?)"),
            {numer, nazwa, typ, klucze, schowki});
    }

    // Thirteen values are bound: the five listed first, then the eight slots, in the order of the
    // column list. The fixed ones serve as a baseline: mode KARTA with index 2, FL1 false and the
    // date 'stare', so a test sees a write by FL1 turning true or 'stare' giving way.
    void wiersz(const Wiersz& w)
    {
        QVariantList v{w.IdTerm, qlonglong(w.IdOsoby), w.Nazwa, w.Aktywny, w.FL2};
        for (const QString& s : w.ST)
            v << s;
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwa, Aktywny, FL2, ST1, ST2, ST3, ST4, "
                           "ST5, ST6, ST7, ST8, TrybDostepu, IdTrybu, FL1, Wyslany, DataUtworzenia) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'KARTA', 2, FALSE, TRUE, 'stare')"),
            v);
    }

    // Reads the stored row from the table and not from the grid, so a test can compare the two. A
    // missing row is recorded as a failure without ending the test, and the caller goes on with
    // default values.
    Zapisany zapisany(const QString& idTerm, long id)
    {
        // The statement is the connection's: the connection outlives it.
        const auto baza = installation->terminale();
        auto rs = baza->prepare(
            QStringLiteral("SELECT TrybDostepu, IdTrybu, Aktywny, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, FL1, "
                           "DataUtworzenia FROM OsobyWTerminalu WHERE IdTerm = ? AND IdOsoby = ?"));
        rs.bind({idTerm, qlonglong(id)});
        Zapisany z;
        if (!rs.step()) {
            ADD_FAILURE() << "no row";
            return z;
        }
        z.TrybDostepu = rs.column(0).toString();
        z.IdTrybu = rs.column(1).toInt();
        z.Aktywny = rs.column(2).toBool();
        // The slots are result columns 3 to 10, which is why FL1 follows at 11 and the date at 12.
        // A column added to the SELECT shifts these indexes.
        for (int i = 0; i < 8; ++i)
            z.ST[std::size_t(i)] = rs.column(3 + i).toString();
        z.FL1 = rs.column(11).toBool();
        z.DataUtworzenia = rs.column(12).toString();
        return z;
    }

    // Counts the rows of all persons in all devices, so a test compares it with an earlier count
    // or knows every row it wrote.
    long liczbaWierszy()
    {
        return installation->terminale()->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu")).toLongLong();
    }

    // The window shown with the details of person `id` open.
    FOsoby& szczegoly(long id)
    {
        // Order matters here: the boxes are loaded and the list is moved to the person before
        // WyswietlDaneOsoby fills the frame and ticks the boxes from that person's rows.
        FOsoby& f = otworz();
        f.ZaladujUrzadzenia();  // the boxes of the devices written since the window was activated
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value. If the person is not found, the test fails but still goes on with the window.
        EXPECT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(id), 1));
        f.DatOsoby->repositioned();
        // The frame is opened directly, in place of a press in the persons grid, and is already
        // visible when WyswietlDaneOsoby runs.
        f.FrameDaneOsoby->show();
        f.WyswietlDaneOsoby();
        return f;
    }

    // Row 0 is the header, so the first device is row 1. Columns 0 and 1 are the number and the
    // name, 2 is the access mode, 3 the active mark, and 4 to 11 are ST1 to ST8.
    QString komorka(int wiersz, int kolumna) { return okno().FlexGridUprawnien->textMatrix(wiersz, kolumna); }

    // A press and a click in the middle of a cell of the devices grid.
    void klikUrzadzenia(int wiersz, int kolumna)
    {
        FOsoby& f = okno();
        platform::ui::FlexGrid* g = f.FlexGridUprawnien;
        // The point is worked out in pixels relative to the grid: the viewport's offset, plus the
        // start of the cell, plus half its size. The base class's rowHeight is named explicitly
        // because FlexGrid's own one is used as twips in these tests.
        const QPoint p = g->viewport()->pos()
            + QPoint(g->columnViewportPosition(kolumna) + g->columnWidth(kolumna) / 2,
                     g->rowViewportPosition(wiersz) + g->QTableWidget::rowHeight(wiersz) / 2);
        // The handler takes twips, so the pixels are converted. Click has no arguments and depends
        // on the cell the press found, so the press must come first.
        f.FlexGridUprawnien_MouseDown(1, 0, float(platform::ui::pixelsToTwipsX(p.x())),
                                      float(platform::ui::pixelsToTwipsY(p.y())));
        f.FlexGridUprawnien_Click();
    }

    // A slot typed into the editor over column `kolumna` of grid row 1.
    void wpiszSlot(int kolumna, const QString& tekst)
    {
        // The click on the slot opens Text1 over the cell. Text1 is also the editor of the detail
        // lines, so the visibility check comes before anything is typed.
        klikUrzadzenia(1, kolumna);
        FOsoby& f = okno();
        EXPECT_TRUE(f.Text1->isVisible());
        f.Text1->setText(tekst);
        // 13 is the Enter key, which commits the text. The tests close an editor without storing
        // by 27, the Escape key.
        f.Text1_KeyDown(13, 0);
    }

    // True when both signs are there: button 15 is enabled and the notice has exactly this text.
    bool zgloszono()
    {
        return okno().ComAkcja(15).isEnabled() && okno().KomunikatOsob->text() == QStringLiteral("Są zmiany do przesłania.");
    }

    // The text stored for position 001 of device 9999. The test of the tick compares it before and
    // after to show that adding a person leaves it alone.
    QString skrzynka001()
    {
        return installation->klucze()
            ->scalar(QStringLiteral("SELECT TXT FROM klucze WHERE NumerUrzadzenia = '9999' AND NRST = '001'"))
            .toString();
    }

    // The trigger makes every UPDATE of a device row fail with this text, while reads and inserts
    // still work. It is created after the details are open, so that just the edit under test
    // fails.
    void zablokujWiersze()
    {
        installation->terminale()->execute(QStringLiteral("CREATE TRIGGER zablokuj BEFORE UPDATE ON OsobyWTerminalu "
                                                          "BEGIN SELECT RAISE(ABORT, 'wiersze zablokowane'); END"));
    }
};

// --- The details ---

TEST_F(UrzadzeniaOsobyTest, APersonWithoutRowsShowsTheNoticeAndNoBox)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"));
    // The last field sets FL2, so the row is in the table but must not count: no grid row, no
    // tick, and the notice is shown.
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn"), true, Puste(), true});  // removed
    FOsoby& f = szczegoly(5);
    EXPECT_EQ(f.OsobaPanelu(), 5);
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = 5"));
    EXPECT_TRUE(f.FlexGridUprawnien->isHidden());
    EXPECT_FALSE(f.Label5->isHidden());
    EXPECT_EQ(f.Label5->text(), QStringLiteral("Dana Osoba nie wystepuje w żadnym urządzeniu."));
    EXPECT_FALSE(f.CheckDepo(12).isChecked());
    EXPECT_TRUE(f.WierszeSiatkiUprawnien().empty());
}

TEST_F(UrzadzeniaOsobyTest, TheRowsShowByNameWithTheirBoxesTickedAndTheGridScrollsFromTenRows)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    // With the header these make 10 and 11 grid rows, one on each side of the limit of ten visible
    // rows.
    for (const int liczba : {9, 10}) {
        SCOPED_TRACE(liczba);
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        for (int i = 1; i <= liczba; ++i) {
            // The number is padded to four digits, so 1 becomes "0001". The boxes are indexed by
            // the plain number, here 1.
            const QString numer = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            // Device 0009 has no box: it is no longer in the device list.
            if (i != 9)
                urzadzenie(numer, QStringLiteral("U%1").arg(i));
            Sloty st = Puste();
            st[0] = QStringLiteral("005");
            // The names run against the numbers: with nine devices, 0001 is "Ui" and 0009 is "Ua".
            // A grid sorted by number would therefore put a different device first. Odd numbers
            // are active, even ones are not.
            wiersz({numer, 5, QStringLiteral("U%1").arg(QChar(u'a' + liczba - i)), i % 2 == 1, st});
        }
        FOsoby& f = szczegoly(5);
        platform::ui::FlexGrid* g = f.FlexGridUprawnien;
        ASSERT_EQ(g->rows(), liczba + 1);
        EXPECT_EQ(komorka(0, 0), QStringLiteral("Numer"));
        EXPECT_EQ(komorka(0, 3), QStringLiteral("A"));
        EXPECT_EQ(komorka(0, 11), QStringLiteral("ST8"));
        // By name: the last device first.
        EXPECT_EQ(komorka(1, 0), QStringLiteral("%1").arg(liczba, 4, 10, QLatin1Char('0')));
        // Row 1 is the last device, so its mark depends on the count: 9 is odd and shows the X, 10
        // is even and shows blanks.
        EXPECT_EQ(komorka(1, 3), liczba % 2 == 1 ? QStringLiteral(" X ") : QStringLiteral("   "));
        EXPECT_EQ(komorka(1, 4), QStringLiteral("005"));
        EXPECT_EQ(g->colAlignment(4) & Qt::AlignHCenter, Qt::AlignHCenter);
        // Lengths are whole pixels of 15 twips.
        EXPECT_NEAR(heightTwips(g), 50 + std::min(liczba + 1, 10) * g->rowHeight(0), 15);
        EXPECT_EQ(widthTwips(g), 7800);
        for (int i = 1; i <= liczba; ++i) {
            if (i != 9) {
                EXPECT_TRUE(f.CheckDepo(i).isChecked()) << i;
            }
        }
        // The row of device 0009 is still shown in the grid although the device has no box, so
        // filling the ticks must cope with a number that is missing from CheckDepo.
        EXPECT_FALSE(f.CheckDepo.contains(9));
        EXPECT_GE(heightTwips(f.FrameDaneOsoby), topTwips(g) + heightTwips(g) + 100);
        // The detail captions stand to the right of the grid and the values to the right of the
        // captions, so both move with the width of the grid.
        EXPECT_NEAR(leftTwips(&f.Label3(0)), leftTwips(g) + widthTwips(g) + 20, 15);
        EXPECT_NEAR(leftTwips(&f.Label4(0)), leftTwips(&f.Label3(0)) + widthTwips(&f.Label3(0)) + 100, 15);
        EXPECT_EQ(topTwips(f.FrameUrzadzen) >= topTwips(f.FrameDaneOsoby), true);
    }
}

TEST_F(UrzadzeniaOsobyTest, NullValuesShowEmptyTheCardCaptionIsFixedAndThePhotoFrameFollowsThePhoto)
{
    dodaj(OsobaTestowa{.id = 5});
    // The NULLs are written straight into the table, to check that reading them gives empty labels
    // and does not stop the display.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET NazwiskoImie = NULL, Karta = NULL"));
    // A different language base is set while the details are filled, and the card's caption must
    // still read KARTA. The last line of the test puts 1000 back for the tests that follow.
    opcje().BazaJezyka = 2000;
    FOsoby& f = szczegoly(5);
    EXPECT_TRUE(f.Label4(0).text().isEmpty());
    EXPECT_TRUE(f.Label4(7).text().isEmpty());
    EXPECT_EQ(f.Label3(7).text(), QStringLiteral("KARTA"));
    EXPECT_TRUE(f.FrameZdjecia->isHidden());

    QImage obraz(20, 20, QImage::Format_RGB32);
    obraz.fill(Qt::green);
    // QImage::save does not create folders, so the photo's folder has to exist first.
    QDir().mkpath(QFileInfo(PlikZdjeciaOsoby(5)).path());
    ASSERT_TRUE(obraz.save(PlikZdjeciaOsoby(5), "PNG"));  // read by content, whatever the name
    f.resize(1600, 960);  // room for the photo frame beside the details
    f.WyswietlDaneOsoby();
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_TRUE(f.ZdjecieOsoby->pokazuje());
    // The photo frame starts exactly at the right edge of the details frame, with no gap.
    EXPECT_EQ(leftTwips(f.FrameZdjecia), leftTwips(f.FrameDaneOsoby) + widthTwips(f.FrameDaneOsoby));
    opcje().BazaJezyka = 1000;
}

TEST_F(UrzadzeniaOsobyTest, APressOutsideTheIdColumnOrAClosedFrameOnlyHidesTheFrames)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({.id = 6, .nazwisko = QStringLiteral("Kowal Ewa")});
    FOsoby& f = szczegoly(5);
    // The press falls in the name column. Both frames are then shown by hand, so that the next
    // call has something to hide.
    f.DataGridOsob_MouseDown(1, 0, x(KNazwisko), y(1));
    f.FrameDaneOsoby->show();
    f.FrameZdjecia->show();
    f.WyswietlDaneOsoby();
    EXPECT_TRUE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
    // Hiding the frames does not clear the person: OsobaPanelu still gives the one whose details
    // were last filled.
    EXPECT_EQ(f.OsobaPanelu(), 5);
}

TEST_F(UrzadzeniaOsobyTest, AnEmptyListKeepsWhatTheFrameShowed)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = szczegoly(5);
    // No person has ID 99, so the list has no current row. The display then has to leave labels,
    // caption and person as they were, without emptying them.
    f.DatOsoby->setRecordSource(QStringLiteral("SELECT * FROM Osoby WHERE IdOsoby = 99"));
    f.DatOsoby->refresh();
    f.WyswietlDaneOsoby();
    EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
    EXPECT_EQ(f.Label4(0).text(), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = 5"));
    EXPECT_EQ(f.OsobaPanelu(), 5);
}

TEST_F(UrzadzeniaOsobyTest, ARowThatCantBeReadIsShownOnceAndTheFrameStays)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({.id = 6, .nazwisko = QStringLiteral("Kowal Ewa")});
    FOsoby& f = szczegoly(5);
    // The query returns the ID column alone, so reading the name or another field of the row
    // fails.
    f.DatOsoby->setRecordSource(QStringLiteral("SELECT IdOsoby FROM Osoby WHERE IdOsoby = 6"));
    // The new current row is shown at once: its failure once.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Item cannot be found"));
    f.DatOsoby->refresh();
    EXPECT_TRUE(dialogs->verify());
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Item cannot be found"));
    f.WyswietlDaneOsoby();
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(f.Label4(0).text(), QStringLiteral("Nowak Jan"));
    // The list now stands on person 6, but the frame still shows person 5 and says so. Were the ID
    // taken over before the fields had been read, later edits would go to a person whose values
    // are not on screen.
    EXPECT_EQ(f.OsobaPanelu(), 5);
}

// A failing query of the rows never leaves the previous person's rows under
// the new person's caption.
TEST_F(UrzadzeniaOsobyTest, RowsThatCantBeReadEmptyTheGrid)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({.id = 6, .nazwisko = QStringLiteral("Kowal Ewa")});
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn")});
    FOsoby& f = szczegoly(5);
    // Checks that the grid was visible for person 5, so that finding it hidden later proves a
    // change.
    ASSERT_FALSE(f.FlexGridUprawnien->isHidden());
    // With the table renamed, the query of the device rows fails while person 6 can still be read.
    // The caption therefore moves on to the new person, unlike in the test before.
    installation->terminale()->execute(QStringLiteral("ALTER TABLE OsobyWTerminalu RENAME TO Inne"));
    ASSERT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), 6, 1));
    f.WyswietlDaneOsoby();
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = 6"));
    EXPECT_TRUE(f.FlexGridUprawnien->isHidden());
    // The one row left is the header.
    EXPECT_EQ(f.FlexGridUprawnien->rows(), 1);
    EXPECT_TRUE(f.WierszeSiatkiUprawnien().empty());
    // The table gets its name back before the fixture's TearDown runs.
    installation->terminale()->execute(QStringLiteral("ALTER TABLE Inne RENAME TO OsobyWTerminalu"));
}

// --- The device boxes ---

TEST_F(UrzadzeniaOsobyTest, TheBoxesStandInColumnsOfTenAndTheFrameGrowsForElevenDevices)
{
    // The numbers go from 0010 to 0130 in tens, which shows that a box is indexed by its device
    // number and not by its place: CheckDepo(10) is the first box and CheckDepo(130) the
    // thirteenth.
    for (int i = 1; i <= 13; ++i)
        urzadzenie(QStringLiteral("%1").arg(i * 10, 4, 10, QLatin1Char('0')), QStringLiteral("D%1").arg(i));
    FOsoby& f = otworz();
    ASSERT_EQ(f.CheckDepo.count(), 13);
    EXPECT_EQ(f.CheckDepo(10).text(), QStringLiteral("0010 - D1"));
    // Lengths are whole pixels of 15 twips.
    EXPECT_NEAR(leftTwips(&f.CheckDepo(10)), 250, 15);
    EXPECT_NEAR(topTwips(&f.CheckDepo(10)), 250, 15);
    // The tenth box is the last of the first column, at 250 + 9 * 250 = 2500 twips. The eleventh
    // starts a new column 2500 twips further right, and the thirteenth is third there, at 250 + 2
    // * 250 = 750.
    EXPECT_NEAR(topTwips(&f.CheckDepo(100)), 250 + 9 * 250, 15);
    EXPECT_NEAR(leftTwips(&f.CheckDepo(110)), 2750, 15);
    EXPECT_NEAR(topTwips(&f.CheckDepo(130)), 750, 15);
    // The height is counted for eleven rows of 270, so 900 + 2970 = 3870 twips, although no column
    // holds more than ten boxes.
    EXPECT_NEAR(heightTwips(f.FrameUrzadzen), 900 + 11 * 270, 15);
    // The width follows the last box, which stands in the rightmost column, and leaves 250 twips
    // beside it.
    EXPECT_NEAR(widthTwips(f.FrameUrzadzen), leftTwips(&f.CheckDepo(130)) + widthTwips(&f.CheckDepo(130)) + 250, 15);
}

TEST_F(UrzadzeniaOsobyTest, WithoutDevicesTheFrameSaysSoWhenOpened)
{
    FOsoby& f = otworz();
    EXPECT_EQ(f.CheckDepo.count(), 0);
    // The details frame is open when the button is clicked. With no box to show, the click must
    // answer with the message.
    f.FrameDaneOsoby->show();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Brak urządzeń."));
    f.Command1_Click();
    EXPECT_TRUE(dialogs->verify());
}

TEST_F(UrzadzeniaOsobyTest, ATickAddsTheNewRowAndAnnouncesItWithoutJournalOrMailbox)
{
    // The person is inactive so that the test can tell that the new row takes its active state
    // from the person: the stored Aktywny is expected to be false.
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .aktywny = false});
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 3);
    const QString skrzynka = skrzynka001();
    FOsoby& f = szczegoly(5);
    ASSERT_FALSE(f.ComAkcja(15).isEnabled());
    // A real click changes the box before the button is released. The handler is called directly
    // here, so the box has to be set first.
    f.CheckDepo(12).setChecked(true);
    f.CheckDepo_MouseUp(12, 1, 0, 0, 0);

    const auto baza = installation->terminale();
    auto rs = baza->prepare(QStringLiteral(
        "SELECT IdTerm, Typ, IdOsoby, Nazwisko, Nazwa, IdTrybu, TrybDostepu, Aktywny, Pn, Wt, Sr, Cz, Pt, So, Nd, "
        "ST1, ST8, IdBramki, IdBramkiB, FL1, FL2, Wyslany, DataUtworzenia, ID, DoKiedy FROM OsobyWTerminalu"));
    ASSERT_TRUE(rs.step());
    EXPECT_EQ(rs.column(0).toString(), QStringLiteral("0012"));
    EXPECT_EQ(rs.column(1).toInt(), 3);
    EXPECT_EQ(rs.column(2).toLongLong(), 5);
    EXPECT_EQ(rs.column(3).toString(), QStringLiteral("Nowak Jan"));
    // The device name is stored padded with blanks to 20 characters, while the person's name is
    // stored as it is.
    EXPECT_EQ(rs.column(4).toString(), QStringLiteral("Magazyn").leftJustified(20));
    EXPECT_EQ(rs.column(5).toInt(), 2);
    EXPECT_EQ(rs.column(6).toString(), QStringLiteral("KARTA"));
    EXPECT_FALSE(rs.column(7).toBool());
    // Result columns 8 to 14 are the seven days from Pn to Nd, all allowed in a new row.
    for (int d = 8; d <= 14; ++d)
        EXPECT_TRUE(rs.column(d).toBool()) << d;
    EXPECT_EQ(rs.column(15).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs.column(16).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs.column(17).toInt(), 0);
    EXPECT_EQ(rs.column(18).toInt(), 0);
    EXPECT_TRUE(rs.column(19).toBool());
    EXPECT_FALSE(rs.column(20).toBool());
    // A new row has FL1 set and Wyslany cleared, the reverse of the rows that wiersz() writes.
    EXPECT_FALSE(rs.column(21).toBool());
    EXPECT_EQ(rs.column(22).toString(), QStringLiteral(" "));
    EXPECT_TRUE(rs.column(23).toString().startsWith(QStringLiteral("24-07-15 12:00")));
    EXPECT_TRUE(rs.column(24).isNull());
    // A second step must find nothing: one tick gives exactly one row.
    EXPECT_FALSE(rs.step());

    EXPECT_TRUE(f.CheckDepo(12).isChecked());
    EXPECT_FALSE(f.FlexGridUprawnien->isHidden());
    EXPECT_TRUE(f.Label5->isHidden());
    EXPECT_EQ(komorka(1, 2), QStringLiteral("KARTA"));
    EXPECT_TRUE(zgloszono());
    EXPECT_TRUE(dziennik().empty());
    // The tick is announced in the window alone. The journal stays empty, the stored text of
    // position 001 is as before, and the flag for changed persons is not raised.
    EXPECT_EQ(skrzynka001(), skrzynka);
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);

    // Unticking stores nothing; the details tick the box again.
    f.CheckDepo(12).setChecked(false);
    f.CheckDepo_MouseUp(12, 1, 0, 0, 0);
    EXPECT_EQ(liczbaWierszy(), 1);
    f.WyswietlDaneOsoby();
    EXPECT_TRUE(f.CheckDepo(12).isChecked());
}

// The cases are written by position, so the fields must keep this order. The text opis is there
// for the reader; the test does not use it.
struct Odmowa {
    const char* opis;
    long id;
    QString numer;
    int wierszyPrzed;  // rows of other persons in the device (its limit is 254)
    // True when the person's own row is written first. The box then stays ticked after the
    // refusal, because the person really is in the device.
    bool juzJest;
    QString komunikat;
    bool zaznaczone;  // the box after the refusal
};

class OdmowaZaznaczenia : public UrzadzeniaOsobyTest, public ::testing::WithParamInterface<Odmowa> {};

TEST_P(OdmowaZaznaczenia, ShowsItsMessageStoresNothingAndUnticks)
{
    const Odmowa& p = GetParam();
    dodaj({.id = p.id, .nazwisko = QStringLiteral("Nowak Jan")});
    urzadzenie(p.numer, QStringLiteral("Magazyn"));
    // The other persons get IDs from 2000 on, up to 2253 for 254 rows, so none of them meets the
    // ID under test, which is 5 or 1000.
    for (int i = 0; i < p.wierszyPrzed; ++i)
        wiersz({p.numer, 2000 + i, QStringLiteral("Magazyn")});
    if (p.juzJest)
        wiersz({p.numer, p.id, QStringLiteral("Magazyn")});
    FOsoby& f = szczegoly(p.id);
    const long przed = liczbaWierszy();
    const int indeks = p.numer.toInt();
    // If the person is already in the device, opening the details has ticked the box. It is
    // unticked here so that the tick below is a real change, as it would be for a user.
    f.CheckDepo(indeks).setChecked(!p.juzJest);
    dialogs->expectMessage(MsgResult::OK, p.komunikat);
    f.CheckDepo(indeks).setChecked(true);
    f.CheckDepo_MouseUp(indeks, 1, 0, 0, 0);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(liczbaWierszy(), przed);
    EXPECT_EQ(f.CheckDepo(indeks).isChecked(), p.zaznaczone);
    EXPECT_FALSE(zgloszono());
}

// The cases sit on the limits: 1000 is the first ID that device 0350 refuses, and with 254 rows in
// the device the next person is one too many. A person already there is refused with a message
// that carries the name.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, OdmowaZaznaczenia,
    ::testing::Values(Odmowa{"ID 1000 in device 0350", 1000, QStringLiteral("0350"), 0, false,
                             QStringLiteral("W tym urządzeniu ID osoby musi być mniejsze niż 1000"), false},
                      Odmowa{"in the device already", 5, QStringLiteral("0012"), 0, true,
                             QStringLiteral("Osoba: Nowak Jan\njuż występuje w tym urządzeniu."), true},
                      Odmowa{"the device full", 5, QStringLiteral("0012"), 254, false,
                             QStringLiteral("Przekroczono ilość użytkowników"), false}));

TEST_F(UrzadzeniaOsobyTest, ANamelessPersonGoesInUnderTheDefaultNameFromToday)
{
    // The person starts without a name, inactive and not marked as new, so that each of the
    // changes checked below is visible.
    dodaj(OsobaTestowa{.id = 5, .nowy = false, .aktywny = false});
    dodaj({.id = 1000, .nazwisko = QStringLiteral("Duzy Adam")});
    urzadzenie(QStringLiteral("0400"), QStringLiteral("Brama"));
    otworz(QStringLiteral("SELECT * FROM Osoby ORDER BY IdOsoby"));
    FOsoby& f = szczegoly(5);
    f.CheckDepo(400).setChecked(true);
    f.CheckDepo_MouseUp(400, 1, 0, 0, 0);
    EXPECT_EQ(kolumna(5, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Użytkownik 5"));
    EXPECT_TRUE(kolumna(5, QStringLiteral("Aktywny")).toBool());
    EXPECT_TRUE(kolumna(5, QStringLiteral("Nowy")).toBool());
    EXPECT_EQ(data(5, QStringLiteral("OdKiedy")), QStringLiteral("2024-07-15"));
    EXPECT_EQ(f.Label4(0).text(), QStringLiteral("Użytkownik 5"));
    // The device row already holds the default name and the active state, joined here as name/1.
    // So the person has to be updated before the row is built from it; the other way round the row
    // would be nameless and inactive.
    EXPECT_EQ(installation->terminale()
                  ->scalar(QStringLiteral("SELECT Nazwisko || '/' || Aktywny FROM OsobyWTerminalu WHERE IdOsoby = 5"))
                  .toString(),
              QStringLiteral("Użytkownik 5/1"));

    // An ID of 1000 goes into a device from 400 on.
    ASSERT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), 1000, 1));
    f.WyswietlDaneOsoby();
    f.CheckDepo(400).setChecked(true);
    f.CheckDepo_MouseUp(400, 1, 0, 0, 0);
    // One row for person 5 and one for person 1000, both in device 0400.
    EXPECT_EQ(liczbaWierszy(), 2);
}

TEST_F(UrzadzeniaOsobyTest, ARowThatCantBeSavedIsReportedAndTheBoxUnticked)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"));
    FOsoby& f = szczegoly(5);
    // The trigger refuses the INSERT with its own text, which has to reach the user. It is created
    // after the details are open and the box stands unticked.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE INSERT ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'nie wolno'); END"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("nie wolno"));
    f.CheckDepo(12).setChecked(true);
    f.CheckDepo_MouseUp(12, 1, 0, 0, 0);
    EXPECT_TRUE(dialogs->verify());
    // The box is taken back because no row was stored; a tick left standing would claim the person
    // is in the device.
    EXPECT_FALSE(f.CheckDepo(12).isChecked());
    EXPECT_EQ(liczbaWierszy(), 0);
    EXPECT_FALSE(zgloszono());
}

// --- The devices grid ---

TEST_F(UrzadzeniaOsobyTest, TheHitTestLeavesBordersAndTheNumberAndNameAlone)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn")});
    FOsoby& f = szczegoly(5);
    platform::ui::FlexGrid* g = f.FlexGridUprawnien;
    const int vx = g->viewport()->x();
    // Halfway down row 1, so that the horizontal position alone decides whether the press hits a
    // cell.
    const float srodekY =
        float(platform::ui::pixelsToTwipsY(g->viewport()->y() + g->rowViewportPosition(1) + g->QTableWidget::rowHeight(1) / 2));
    // Exactly on the left border of the active column.
    f.FlexGridUprawnien_MouseDown(1, 0, float(platform::ui::pixelsToTwipsX(vx + g->columnViewportPosition(3))), srodekY);
    f.FlexGridUprawnien_Click();
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).Aktywny, true);
    for (const int kolumna : {0, 1}) {
        klikUrzadzenia(1, kolumna);
        EXPECT_TRUE(f.Text1->isHidden());
        EXPECT_TRUE(f.ListBox->isHidden());
    }
    EXPECT_FALSE(zgloszono());
    // The date is still 'stare', which shows that none of the clicks wrote the row, not even with
    // unchanged values.
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).DataUtworzenia, QStringLiteral("stare"));
}

TEST_F(UrzadzeniaOsobyTest, TheActiveMarkTogglesOnlyWithoutValidityDates)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    // Person 6 has an end date. For such a person the mark cannot be switched by hand.
    dodaj({.id = 6, .nazwisko = QStringLiteral("Kowal Ewa"), .doKiedy = QDate(2025, 1, 1)});
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn")});
    wiersz({QStringLiteral("0012"), 6, QStringLiteral("Magazyn")});
    FOsoby& f = szczegoly(5);
    klikUrzadzenia(1, 3);
    EXPECT_EQ(komorka(1, 3), QStringLiteral("   "));
    Zapisany z = zapisany(QStringLiteral("0012"), 5);
    EXPECT_FALSE(z.Aktywny);
    EXPECT_TRUE(z.FL1);
    // Switching the mark blanks the date, whereas storing a slot writes the current time into it.
    EXPECT_EQ(z.DataUtworzenia, QStringLiteral(" "));
    EXPECT_TRUE(zgloszono());
    klikUrzadzenia(1, 3);
    EXPECT_EQ(komorka(1, 3), QStringLiteral(" X "));
    EXPECT_TRUE(zapisany(QStringLiteral("0012"), 5).Aktywny);

    ASSERT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), 6, 1));
    f.WyswietlDaneOsoby();
    klikUrzadzenia(1, 3);
    EXPECT_EQ(komorka(1, 3), QStringLiteral(" X "));
    z = zapisany(QStringLiteral("0012"), 6);
    EXPECT_TRUE(z.Aktywny);
    // FL1 is still false, so the click wrote nothing. The mark was not switched and then switched
    // back.
    EXPECT_FALSE(z.FL1);
}

TEST_F(UrzadzeniaOsobyTest, TheModeListStoresTheChosenModeAndItsIndex)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn")});
    FOsoby& f = szczegoly(5);
    // The stored index starts at 2, so 1 and then 0 are both real changes. The order matters,
    // because the checks after the loop expect the 0 of the last pass.
    for (const auto& [indeks, tekst] : {std::pair{1, QStringLiteral("PIN")}, std::pair{0, QStringLiteral("-------------")}}) {
        klikUrzadzenia(1, 2);
        ASSERT_FALSE(f.ListBox->isHidden());
        ASSERT_EQ(f.ListBox->count(), 4);
        EXPECT_EQ(f.ListBox->item(3)->text(), QStringLiteral("KARTA + PIN"));
        f.ListBox->setCurrentRow(indeks);
        f.ListBox_DblClick();
        EXPECT_TRUE(f.ListBox->isHidden());
        const Zapisany z = zapisany(QStringLiteral("0012"), 5);
        EXPECT_EQ(z.TrybDostepu, tekst);
        // The index stored with the text is the position in the list, so reordering the items
        // would change the meaning of stored rows.
        EXPECT_EQ(z.IdTrybu, indeks);
        EXPECT_TRUE(z.FL1);
        EXPECT_EQ(komorka(1, 2), tekst);
        // The grid has to be usable again once the list has closed, otherwise the next cell could
        // not be opened.
        EXPECT_TRUE(f.FlexGridUprawnien->isEnabled());
    }
    EXPECT_TRUE(kolumna(5, QStringLiteral("Jezyk")).isNull()) << "the choice is the devices grid's";

    // Escape and a right click close the list without a change.
    klikUrzadzenia(1, 2);
    f.ListBox_KeyDown(27, 0);
    EXPECT_TRUE(f.ListBox->isHidden());
    klikUrzadzenia(1, 2);
    f.ListBox_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(f.ListBox->isHidden());
    // Still the 0 stored by the loop: neither way of closing the list has written anything.
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).IdTrybu, 0);
}

// --- Slots ---

struct Slot {
    // kolumna is a grid column, not a slot number: 4 is ST1, so 6 means ST3.
    const char* opis;
    Sloty przed;
    int kolumna;
    QString wpisany;
    Sloty po;
};

// Fills the slots from ST1 on and leaves the rest blank, so S({"003", "007"}) is two codes and six
// blanks. It takes eight codes at most, since the index is not checked against the size of the
// array.
Sloty S(std::initializer_list<const char*> kody)
{
    Sloty s = Puste();
    int i = 0;
    for (const char* k : kody)
        s[std::size_t(i++)] = QString::fromUtf8(k);
    return s;
}

class WpisanySlot : public UrzadzeniaOsobyTest, public ::testing::WithParamInterface<Slot> {};

TEST_P(WpisanySlot, IsNormalisedPackedAndStoredWithTheDate)
{
    const Slot& p = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn"), true, p.przed});
    szczegoly(5);
    wpiszSlot(p.kolumna, p.wpisany);
    const Zapisany z = zapisany(QStringLiteral("0012"), 5);
    // All eight slots are compared, so a code left behind in its old place after packing would
    // show as well.
    EXPECT_EQ(z.ST, p.po);
    EXPECT_TRUE(z.FL1);
    EXPECT_EQ(z.DataUtworzenia, QStringLiteral("24-07-15 12:00"));
    // The grid must show the packed slots too, not just the edited cell: after 7 is typed into
    // ST3, it appears in ST2.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(komorka(1, 4 + k), p.po[std::size_t(k)]) << k;
    EXPECT_TRUE(zgloszono());
    EXPECT_TRUE(dziennik().empty());
}

// Two steps are traced here. A plain number gets three digits, so 7 becomes 007; 0, a text without
// digits or nothing clears the slot. Then the gaps close: 7 typed into ST3 of " ", 003 gives 003,
// 007, and clearing ST2 of 001, 002, 003 gives 001, 003. Unlisted and repeated codes are kept.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, WpisanySlot,
    ::testing::Values(Slot{"7 into ST3 after a gap", S({" ", "003"}), 6, QStringLiteral("7"), S({"003", "007"})},
                      Slot{"0 clears and closes up", S({"001", "002", "003"}), 5, QStringLiteral("0"), S({"001", "003"})},
                      Slot{"a letter clears", S({"001", "002"}), 4, QStringLiteral("x"), S({"002"})},
                      Slot{"nothing clears", S({"001", "002"}), 4, QString(), S({"002"})},
                      Slot{"250 outside the device's codes", S({}), 4, QStringLiteral("250"), S({"250"})},
                      Slot{"a number with letters as typed", S({}), 4, QStringLiteral("5a"), S({"5a"})},
                      Slot{"a repeated code", S({"005"}), 5, QStringLiteral("5"), S({"005", "005"})}),
    [](const ::testing::TestParamInfo<Slot>& info) {
        // GoogleTest allows letters, digits and underscores in the names of cases, so other
        // characters become underscores: "a letter clears" turns into "a_letter_clears". The
        // results must stay different from one another. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string nazwa;
        for (const char* z = info.param.opis; *z; ++z)
            nazwa += std::isalnum(static_cast<unsigned char>(*z)) ? *z : '_';
        return nazwa;
    });

TEST_F(UrzadzeniaOsobyTest, TheSlotsOfDevices2000To2999DontOpenTheirModeDoes)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    wiersz({QStringLiteral("2500"), 5, QStringLiteral("Brama")});
    FOsoby& f = szczegoly(5);
    // Device 2500 lies in the range whose slots are closed to editing, so neither the text box nor
    // the list may open.
    klikUrzadzenia(1, 6);
    EXPECT_TRUE(f.Text1->isHidden());
    EXPECT_TRUE(f.ListaWyboru->isHidden());
    klikUrzadzenia(1, 2);
    EXPECT_FALSE(f.ListBox->isHidden());
}

class ListaStanowiskTest : public UrzadzeniaOsobyTest {
protected:
    // The base SetUp puts the option to 0, so the 1 has to be set after it. The device is given 20
    // and 4 positions, the counts that the length of the list depends on.
    void SetUp() override
    {
        UrzadzeniaOsobyTest::SetUp();
        opcje().TrybWyboruStanowisk = 1;
        dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
        urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 1, 20, 4);
        // The stored text is a 1 followed by 47 zeros, 48 characters in all. Of the zones checked
        // below, 205 is listed as active and 204 is not.
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET Strefa5 = '1' || substr('%1', 1, 47)").arg(QString(48, u'0')));
        auto klucze = installation->klucze();
        // Forty positions are written, more than the device has room for, so that the list has
        // something to leave out. Position 002 has a NULL name, to check what a nameless one
        // shows.
        for (int n = 1; n <= 40; ++n)
            klucze->execute(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, Nazwa) VALUES ('0012', ?, ?)"),
                            {QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')),
                             n == 2 ? QVariant() : QVariant(QStringLiteral("Klucz %1").arg(n))});
    }

    // The list opened over slot `kolumna` of row 1, item `pozycja` chosen.
    void wybierz(int kolumna, int pozycja)
    {
        klikUrzadzenia(1, kolumna);
        FOsoby& f = okno();
        // An ASSERT in a helper leaves just the helper. The test goes on and then fails on the
        // stored slots.
        ASSERT_FALSE(f.ListaWyboru->isHidden());
        f.ListaWyboru->setCurrentRow(pozycja);
        f.ListaWyboru_DblClick();
    }
};

TEST_F(ListaStanowiskTest, ListsTheDevicesPositionsAndZonesAndOpensAtTheSlotsCode)
{
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn"), true, S({"205", "250", "003"})});
    FOsoby& f = szczegoly(5);
    klikUrzadzenia(1, 4);
    QListWidget* l = f.ListaWyboru;
    // 42 items: the remove item, the 20 keys, the 4 further positions and the 17 zones that start
    // at 200.
    ASSERT_EQ(l->count(), 1 + 20 + 4 + 17);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("   Usuń uprawnienie"));
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("001  -  Klucz 1"));
    EXPECT_EQ(l->item(2)->text(), QStringLiteral("002  -      -    "));
    // Item 21 follows the remove item and the 20 keys. It is 033 and not 021, because the further
    // positions are numbered from 033.
    EXPECT_EQ(l->item(21)->text(), QStringLiteral("033  -  Klucz 33"));
    EXPECT_EQ(l->item(25)->text(), QStringLiteral("200  - WSZYSTKO"));
    EXPECT_EQ(l->item(29)->text(), QStringLiteral("204"));
    EXPECT_EQ(l->item(30)->text(), QStringLiteral("205  aktywna  "));
    // Zone 200 is item 25, so 205 is item 30, and the list opens on the code that the slot holds.
    EXPECT_EQ(l->currentRow(), 30);
    f.ListaWyboru_KeyDown(27, 0);
    EXPECT_TRUE(l->isHidden());

    // The zones end at 216, so the 250 in ST2 has no item. Nothing is selected then, so that the
    // remove item does not look like the slot's present value.
    klikUrzadzenia(1, 5);
    EXPECT_TRUE(l->selectedItems().isEmpty()) << "250 is not listed";
    f.ListaWyboru_MouseDown(2, 0, 0, 0);
    // Column 7 is ST4, which is blank, and the list starts on its first item.
    klikUrzadzenia(1, 7);
    EXPECT_EQ(l->currentRow(), 0) << "an empty slot";
    f.ListaWyboru_LostFocus();
    EXPECT_TRUE(l->isHidden());
    // The list was closed by Escape, by a right click and by losing the focus, and none of these
    // touched the row, not even to drop the unlisted 250.
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).ST, S({"205", "250", "003"}));
}

TEST_F(ListaStanowiskTest, AChoiceIsStoredPackedAndTheRemoveItemEmptiesTheSlot)
{
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn"), true, S({"001", " ", "005"})});
    FOsoby& f = szczegoly(5);
    // Column 8 is ST5, so the slots are 001, blank, 005, blank, 012 before packing, and 001, 005,
    // 012 after it.
    wybierz(8, 12);  // slot 5: "012"
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).ST, S({"001", "005", "012"}));
    EXPECT_FALSE(f.FlexGridUprawnien->isHidden());
    // Item 0 empties ST1, and the two codes behind it move up.
    wybierz(4, 0);
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).ST, S({"005", "012"}));
    // Column 6 is ST3, the first free slot by now. A code that the person already has is accepted
    // a second time, as it is when typed.
    wybierz(6, 5);  // "005" again
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).ST, S({"005", "012", "005"}));
    EXPECT_EQ(zapisany(QStringLiteral("0012"), 5).DataUtworzenia, QStringLiteral("24-07-15 12:00"));
}

// --- Failed updates ---

TEST_F(UrzadzeniaOsobyTest, AFailedUpdateIsShownOnceTheCellShowsTheStoredValueAndNothingIsAnnounced)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    wiersz({QStringLiteral("0012"), 5, QStringLiteral("Magazyn"), true, S({"001"})});
    FOsoby& f = szczegoly(5);
    // The details are read before the trigger exists, so the grid starts from good values and the
    // three edits below are what fails.
    zablokujWiersze();

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("wiersze zablokowane"));
    klikUrzadzenia(1, 3);
    EXPECT_EQ(komorka(1, 3), QStringLiteral(" X "));

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("wiersze zablokowane"));
    klikUrzadzenia(1, 2);
    f.ListBox->setCurrentRow(1);
    f.ListBox_DblClick();
    // The list has closed on PIN, but the cell shows the mode that is still stored.
    EXPECT_EQ(komorka(1, 2), QStringLiteral("KARTA"));

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("wiersze zablokowane"));
    wpiszSlot(5, QStringLiteral("7"));
    // A failed slot edit leaves both the neighbouring code and the edited slot as they were
    // stored; the 7 must not stay on screen.
    EXPECT_EQ(komorka(1, 4), QStringLiteral("001"));
    EXPECT_EQ(komorka(1, 5), QStringLiteral(" "));

    EXPECT_TRUE(dialogs->verify());
    EXPECT_FALSE(zgloszono());
    // The rows kept in memory behind the grid must hold the old mode too, or a later redraw would
    // show a value that the table does not have.
    EXPECT_EQ(f.WierszeSiatkiUprawnien()[0].TrybDostepu.toString(), QStringLiteral("KARTA"));
}

// --- The detail lines ---

TEST_F(UrzadzeniaOsobyTest, AnEmptiedLineStoresABlankAndACardItsFirst14Characters)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .funkcja = QStringLiteral("Kierownik")});
    FOsoby& f = szczegoly(5);
    f.Label4_Click(2);
    f.Text1->clear();
    f.Text1_KeyDown(13, 0);
    // An emptied line is stored as one blank, neither NULL nor an empty string, while its label
    // shows nothing.
    EXPECT_EQ(kolumna(5, QStringLiteral("Funkcja")).toString(), QStringLiteral(" "));
    EXPECT_TRUE(f.Label4(2).text().isEmpty());

    const QString karta = QStringLiteral("12345678901234567890");
    f.Label4_Click(7);
    f.Text1->setText(karta);
    f.Text1_KeyDown(13, 0);
    // Of the 20 characters typed, 12345678901234 is stored. The label keeps the full text, so the
    // two differ after such an edit.
    EXPECT_EQ(kolumna(5, QStringLiteral("Karta")).toString(), karta.left(14));
    EXPECT_EQ(f.Label4(7).text(), karta);
    EXPECT_TRUE(dziennik().empty());
    EXPECT_FALSE(zgloszono());
}

TEST_F(UrzadzeniaOsobyTest, ALineThatCantBeSavedShowsTheStoredValue)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .funkcja = QStringLiteral("Kierownik")});
    FOsoby& f = szczegoly(5);
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON Osoby BEGIN SELECT RAISE(ABORT, 'Osoby zablokowane'); END"));
    for (const int linia : {0, 2}) {
        SCOPED_TRACE(linia);
        f.Label4_Click(linia);
        f.Text1->setText(QStringLiteral("Inny"));
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoby zablokowane"));
        f.Text1_KeyDown(13, 0);
        EXPECT_TRUE(dialogs->verify());
        EXPECT_TRUE(f.Text1->isHidden());
    }
    EXPECT_EQ(f.Label4(0).text(), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(f.Label4(2).text(), QStringLiteral("Kierownik"));
    EXPECT_EQ(kolumna(5, QStringLiteral("Funkcja")).toString(), QStringLiteral("Kierownik"));
}

// --- The export ---

TEST_F(UrzadzeniaOsobyTest, RowsThatCantBeReadStopTheExportNeverWrittenAsNoDevice)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    // The persons can still be read but their devices cannot. The export must report the failed
    // query, because an empty result would look the same as a person who is in no device.
    installation->terminale()->execute(QStringLiteral("ALTER TABLE OsobyWTerminalu RENAME TO Inne"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("OsobyWTerminalu"));
    f.EksportOsob();
    EXPECT_TRUE(dialogs->verify());
    installation->terminale()->execute(QStringLiteral("ALTER TABLE Inne RENAME TO OsobyWTerminalu"));
}

}  // namespace
}  // namespace kavtest
