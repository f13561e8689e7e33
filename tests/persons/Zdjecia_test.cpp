// Photos of persons: added for the person of the details or of the list
// (both copies, replaced, the file dialog), what the finder's click shows
// (the photo, a bitmap in its place, "BRAK", a file that is no picture), a
// photo deleted, no person concerned, copies that fail, and a freed slot's
// photo.
#include "persons/EdycjaOsobFixture.h"

#include "core/ZdjecieOsoby.h"
#include "devices/PoleObrazu.h"
#include "link/Skrytki.h"
#include "state/StanInstalacji.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Calls the photo handlers of FOsoby directly and checks the files left on disk together with what
// ZdjecieOsoby and LBrak show. A test lays out the stored files, opens the photo frame through
// zListy or zDanych, queues the dialog answers, then calls DodajUsun_Click with 0 to add or 1 to
// delete. Answers have to be queued before the click, because the handler asks for them while it
// runs. The paths come from the same PlikZdjecia functions in setup and checks, so the tests fix
// few file names themselves.
const QString BrakOsoby = QStringLiteral("Nie została wybrana żadna osoba.");

// Holds two persons, 7 and 12, so that a test working on one can also show that the other's files
// were left alone.
class ZdjeciaTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        dodaj({.id = 7, .nazwisko = QStringLiteral("Kowal Adam")});
        dodaj({.id = 12, .nazwisko = QStringLiteral("Nowak Jan")});
        ASSERT_TRUE(zrodla.isValid());
    }

    // A picture file of the operator's choosing (a JPEG of one colour).
    QString obraz(const QString& nazwa, Qt::GlobalColor kolor = Qt::red)
    {
        QImage obraz(40, 50, QImage::Format_RGB32);
        obraz.fill(kolor);
        const QString plik = zrodla.filePath(nazwa);
        EXPECT_TRUE(obraz.save(plik, "JPG"));
        return plik;
    }

    // Makes the folder first, since QFile does not create missing folders. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    static void zapisz(const QString& plik, const QByteArray& tresc)
    {
        QDir().mkpath(QFileInfo(plik).path());
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }

    // A file that is missing or cannot be opened reads as empty, so two missing files compare
    // equal. Tests that depend on a file being there compare it with content that is not empty or
    // check that it exists.
    static QByteArray tresc(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The photo frame open with the list, person `id` chosen in it.
    FOsoby& zListy(long id)
    {
        // The row is looked up by the name stored for the ID, so names must differ between
        // persons. Setting the index from code does not emit Qt's activated signal, hence the
        // handler is called by hand.
        FOsoby& f = otworz();
        f.ComAkcja_Click(4);
        const int wiersz = f.Lista->findText(kolumna(id, QStringLiteral("NazwiskoImie")).toString());
        EXPECT_GE(wiersz, 0);
        f.Lista->setCurrentIndex(wiersz);
        f.Lista_Click();
        return f;
    }

    // The photo frame open over the details of person `id`.
    FOsoby& zDanych(long id)
    {
        FOsoby& f = otworz();
        // The recordset is placed on the person and the details are shown before action 4, so that
        // the photo frame works on that person and offers no list.
        EXPECT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(id), 1));
        f.DatOsoby->repositioned();
        f.FrameDaneOsoby->show();
        f.WyborAkcji_Click(4);
        return f;
    }

    // Keeps the chosen files apart from the photo folder; the directory is deleted with the
    // fixture.
    QTemporaryDir zrodla;
};

TEST_F(ZdjeciaTest, AddingCopiesTheChosenFileToThePhotoAndTheSharedCopy)
{
    const QString plik = obraz(QStringLiteral("twarz.jpg"));
    // The first pass starts with no stored photo, the second with both copies present. Their
    // content is overwritten with short texts first, because the first pass has already left
    // copies equal to the chosen file and a copy that replaced nothing would go unnoticed.
    for (const bool zastap : {false, true}) {
        SCOPED_TRACE(zastap);
        if (zastap) {
            zapisz(PlikZdjeciaOsoby(12), "stare");
            zapisz(PlikZdjeciaWspolnego(12), "stara kopia");
        }
        FOsoby& f = zListy(12);
        dialogs->expectOpenFile(plik);

        f.DodajUsun_Click(0);

        ASSERT_TRUE(dialogs->verify());
        const DialogCall wybor = dialogs->calls().constLast();
        EXPECT_EQ(wybor.file.filter, QStringLiteral("Wszystkie pliki |*.*|*.jpg|*.jpg|*.wmf|*.wmf|*.gif|*.gif|*.bmp|*.bmp"));
        // The filter is a row of description and pattern pairs; counted from one, the second is
        // *.jpg.
        EXPECT_EQ(wybor.file.filterIndex, 2);
        EXPECT_EQ(wybor.file.initialDir, stanInstalacji().FolderZdjec);
        EXPECT_TRUE(wybor.file.fileName.isEmpty());
        EXPECT_EQ(tresc(PlikZdjeciaOsoby(12)), tresc(plik));
        EXPECT_EQ(tresc(PlikZdjeciaWspolnego(12)), tresc(plik));
        EXPECT_TRUE(PlikZdjeciaWspolnego(12).contains(QStringLiteral("/Monitor/")))
            << "one folder whatever the letter case";
        EXPECT_TRUE(f.ZdjecieOsoby->pokazuje());
        EXPECT_TRUE(f.LBrak->isHidden());
    }
}

TEST_F(ZdjeciaTest, WithTheDetailsShownThePhotoIsTheirPersons)
{
    FOsoby& f = zDanych(12);
    EXPECT_TRUE(f.Lista->isHidden()) << "no list to choose from";
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_FALSE(f.ZdjecieOsoby->pokazuje());
    dialogs->expectOpenFile(obraz(QStringLiteral("a.jpg")));

    f.DodajUsun_Click(0);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(QFile::exists(PlikZdjeciaOsoby(12)));
    EXPECT_TRUE(QFile::exists(PlikZdjeciaWspolnego(12)));
    // Person 7 is in the same table, so a photo here would mean that the wrong ID was used.
    EXPECT_FALSE(QFile::exists(PlikZdjeciaOsoby(7)));
    // The details of the person show the photo from now on.
    f.WyswietlDaneOsoby();
    EXPECT_TRUE(f.ZdjecieOsoby->pokazuje());
}

TEST_F(ZdjeciaTest, ACancelledDialogChangesNothing)
{
    zapisz(PlikZdjeciaOsoby(12), "stare");
    FOsoby& f = zListy(12);
    // An empty optional is the answer of a cancelled dialog.
    dialogs->expectOpenFile(std::nullopt);
    f.DodajUsun_Click(0);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(tresc(PlikZdjeciaOsoby(12)), QByteArray("stare"));
    // There was no shared copy before the click, so even a partial save would show here.
    EXPECT_FALSE(QFile::exists(PlikZdjeciaWspolnego(12)));
}

TEST_F(ZdjeciaTest, AFileThatIsNoPictureIsCopiedAndShowsNothing)
{
    const QString metaplik = zrodla.filePath(QStringLiteral("logo.wmf"));
    static const char naglowek[] = "\xD7\xCD\xC6\x9A\0\0 metafile";
    // The length is given because the header holds zero bytes: sizeof less the terminator keeps
    // all 15 bytes, while a QByteArray made from the bare pointer would stop after 4.
    zapisz(metaplik, QByteArray(naglowek, sizeof naglowek - 1));
    FOsoby& f = zListy(12);
    dialogs->expectOpenFile(metaplik);
    f.DodajUsun_Click(0);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(tresc(PlikZdjeciaOsoby(12)), tresc(metaplik));
    EXPECT_EQ(tresc(PlikZdjeciaWspolnego(12)), tresc(metaplik));
    EXPECT_FALSE(f.ZdjecieOsoby->pokazuje());

    // The click reads the stored file again. LBrak depends on the file being there, not on whether
    // it can be drawn, so both the picture and the label stay away.
    f.Lista_Click();
    EXPECT_FALSE(f.ZdjecieOsoby->pokazuje());
    EXPECT_TRUE(f.LBrak->isHidden()) << "a file is there";
}

TEST_F(ZdjeciaTest, TheListsClickShowsThePhotoElseTheBitmapElseBrak)
{
    QImage bitmapa(30, 30, QImage::Format_RGB32);
    bitmapa.fill(Qt::blue);
    // Person 7 gets only a bitmap and person 12 only a photo, so each click below can draw from
    // one source.
    ASSERT_TRUE(bitmapa.save(PlikBitmapyOsoby(7), "BMP"));
    ASSERT_TRUE(QFile::copy(obraz(QStringLiteral("x.jpg")), PlikZdjeciaOsoby(12)));

    FOsoby& f = zListy(7);
    EXPECT_TRUE(f.ZdjecieOsoby->pokazuje());
    EXPECT_TRUE(f.LBrak->isHidden());

    f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Nowak Jan")));
    f.Lista_Click();
    EXPECT_TRUE(f.ZdjecieOsoby->pokazuje());

    // Person 7 now has neither file, and the photo of person 12 is still showing, so the click
    // must clear the picture as well as show the label.
    ASSERT_TRUE(QFile::remove(PlikBitmapyOsoby(7)));
    f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Kowal Adam")));
    f.Lista_Click();
    EXPECT_FALSE(f.ZdjecieOsoby->pokazuje());
    EXPECT_FALSE(f.LBrak->isHidden());

    // The details show the photo alone, never the bitmap nor "BRAK".
    ASSERT_TRUE(bitmapa.save(PlikBitmapyOsoby(7), "BMP"));
    FOsoby& d = zDanych(7);
    // The bitmap is back on disk, so a fallback to it would be seen here.
    d.WyswietlDaneOsoby();
    EXPECT_FALSE(d.ZdjecieOsoby->pokazuje());
    EXPECT_TRUE(d.LBrak->isHidden());
}

TEST_F(ZdjeciaTest, DeletingRemovesThePhotoAloneAndShowsBrak)
{
    zapisz(PlikZdjeciaOsoby(12), "foto");
    zapisz(PlikZdjeciaWspolnego(12), "kopia");
    zapisz(PlikBitmapyOsoby(12), "bmp");
    FOsoby& f = zListy(12);
    // The stored text is no picture, but the file exists, which is enough to keep the label
    // hidden.
    ASSERT_TRUE(f.LBrak->isHidden());

    f.DodajUsun_Click(1);

    EXPECT_FALSE(QFile::exists(PlikZdjeciaOsoby(12)));
    EXPECT_TRUE(QFile::exists(PlikZdjeciaWspolnego(12)));
    EXPECT_TRUE(QFile::exists(PlikBitmapyOsoby(12)));
    EXPECT_FALSE(f.LBrak->isHidden());
    EXPECT_FALSE(f.ZdjecieOsoby->pokazuje());

    // Nothing left to delete: nothing changes, nothing is said.
    f.LBrak->hide();
    // The label was hidden by hand just before, so a second deletion that showed it again would be
    // caught.
    f.DodajUsun_Click(1);
    EXPECT_TRUE(f.LBrak->isHidden());
    // No answer was queued in this test, so the first deletion must not have asked for
    // confirmation either.
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(ZdjeciaTest, WithNoPersonConcernedNothingIsAddedOrDeleted)
{
    zapisz(PlikZdjeciaOsoby(12), "foto");
    FOsoby& f = otworz();
    f.ComAkcja_Click(4);  // the list shown, no one chosen
    // One message for each of the two clicks below.
    dialogs->expectMessage(MsgResult::OK, BrakOsoby).expectMessage(MsgResult::OK, BrakOsoby);

    f.DodajUsun_Click(0);
    f.DodajUsun_Click(1);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 2) << "no file dialog";
    EXPECT_EQ(dialogs->calls().constFirst().icon, MsgIcon::Exclamation);
    const QStringList pliki = QDir(stanInstalacji().FolderZdjec).entryList(QDir::Files);
    // The full listing shows both that the photo of person 12 was not deleted and that no file was
    // added under some other ID.
    EXPECT_EQ(pliki, QStringList{"foto12.kav"});
}

TEST_F(ZdjeciaTest, ACopyThatFailsIsSaidAndThePictureShowsOnlyWhatWasStored)
{
    const QString plik = obraz(QStringLiteral("twarz.jpg"));
    // lokalna and wspolna tell which copy must hold the chosen picture afterwards. Each case
    // blocks one of them and expects the other to be written all the same.
    struct {
        const char* opis;
        std::function<void()> przeszkoda;
        QString komunikat;
        bool lokalna;
        bool wspolna;
    } const przypadki[] = {
        {"the photo's place is a folder",
         [] { QDir().mkpath(PlikZdjeciaOsoby(12)); },
         QStringLiteral("Nie można zapisać zdjęcia w pliku: "), false, true},
        {"the shared folder's place is a file",
         [&] {
             // The existing folder is moved aside because a plain file named Foto must take the
             // place of a folder, which then cannot be created.
             QDir(installation->folder()).rename(QStringLiteral("Monitor"), QStringLiteral("Monitor.przed"));
             QDir().mkpath(installation->folder() + QStringLiteral("/Monitor"));
             zapisz(installation->folder() + QStringLiteral("/Monitor/Foto"), "plik");
         },
         QStringLiteral("Nie można utworzyć folderu: "), true, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.przeszkoda();
        FOsoby& f = zListy(12);
        dialogs->expectOpenFile(plik).expectMessage(MsgResult::OK, p.komunikat);

        f.DodajUsun_Click(0);

        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Exclamation);
        // When a folder blocks the path, tresc returns an empty array, which differs from the JPEG
        // and gives the expected false.
        EXPECT_EQ(tresc(PlikZdjeciaOsoby(12)) == tresc(plik), p.lokalna);
        EXPECT_EQ(QFile::exists(PlikZdjeciaWspolnego(12)) && tresc(PlikZdjeciaWspolnego(12)) == tresc(plik),
                  p.wspolna);
        // The picture follows the local copy alone: it stays empty in the first case and shows in
        // the second, although the shared copy failed there.
        EXPECT_EQ(f.ZdjecieOsoby->pokazuje(), p.lokalna);
        // The path may be a folder or a file by now, so both removals are tried. A folder left
        // over from the first case would block the local copy in the second.
        QDir(PlikZdjeciaOsoby(12)).removeRecursively();
        QFile::remove(PlikZdjeciaOsoby(12));
        QFile::remove(PlikZdjeciaWspolnego(12));
    }
}

TEST_F(ZdjeciaTest, AFreedSlotLosesItsPhotoButNotTheSharedCopy)
{
    zapisz(PlikZdjeciaOsoby(12), "foto");
    zapisz(PlikZdjeciaWspolnego(12), "kopia");
    // A second person's photo, to show that only the freed slot's file is deleted.
    zapisz(PlikZdjeciaOsoby(7), "inne");
    ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("OK"));
    FOsoby& f = otworz();
    ASSERT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(12), 1));
    f.DatOsoby->repositioned();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Czy chcesz usunąć osobę?"));

    f.ComAkcja_Click(11);

    ASSERT_TRUE(dialogs->verify());
    // The slot is given up by clearing Nowy, so the ID can be offered to a new person, who must
    // not inherit the old photo.
    EXPECT_FALSE(kolumna(12, QStringLiteral("Nowy")).toBool());
    EXPECT_FALSE(QFile::exists(PlikZdjeciaOsoby(12)));
    EXPECT_TRUE(QFile::exists(PlikZdjeciaWspolnego(12)));
    EXPECT_TRUE(QFile::exists(PlikZdjeciaOsoby(7)));
}

}  // namespace
}  // namespace kavtest
