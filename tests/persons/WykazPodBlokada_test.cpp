// The persons list read in parts while another computer holds the
// configuration database locked (the sqlite3 program in a transaction, as a
// copy of the program writing on another computer does): the window keeps
// painting and never shows a person without its values, an action on a row
// not read yet acts on nobody, the rows come once the lock is gone, a row the
// other computer deleted meanwhile shows as gone, and a part of the list
// that can't be read at all is told once.
#include "core/OknoGlowneFixture.h"

#include "core/PodajTekst.h"
#include "db/Transaction.h"
#include "persons/FOsoby.h"
#include "persons/FormPIN.h"
#include "state/StanInstalacji.h"
#include "support/BlokadaBazy.h"
#include "support/UszkodzonaBaza.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/RecordsetModel.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace kavtest {
namespace {

using platform::ui::form;
using platform::ui::MsgResult;

// Persons 2..3001 beside the installation's first operator (ID 1): the list
// by ID shows person w + 1 in row w.
constexpr long kOsob = 3001;
constexpr int kNazwisko = 1;
constexpr int kOstatniaKolumna = 11;
constexpr int NajdluzejMs = 60000;
constexpr QSize kEkran(1600, 1000);

QString Nazwisko(long id)
{
    return QStringLiteral("Osoba %1").arg(id);
}

long IdWiersza(int wiersz)
{
    return wiersz + 1;
}

class WykazPodBlokada : public OknoGlowneTest {
protected:
    void SetUp() override
    {
        OknoGlowneTest::SetUp();
        // A screen on which the grid shows every column.
        platform::ui::setScreenSizeOverride(kEkran);
        form<MDI>().setGeometry(QRect(QPoint(0, 0), kEkran));
        auto baza = instalacja->terminale();
        baza->execute(QStringLiteral("UPDATE Osoby SET NazwiskoImie = ? WHERE IdOsoby = 1"), {Nazwisko(1)});
        platform::db::Transaction transakcja(*baza);
        for (long id = 2; id <= kOsob; ++id)
            baza->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (?, ?, "
                                         "TRUE, TRUE)"),
                          {qlonglong(id), Nazwisko(id)});
        transakcja.commit();
    }

    void TearDown() override
    {
        blokada.reset();
        OknoGlowneTest::TearDown();
    }

    // The persons window opened by its menu in the active main window: its
    // first screen is read, the rest of the list not yet (the event loop has
    // not run since).
    FOsoby& otworzMenu()
    {
        zalogujPierwszegoOperatora();
        EXPECT_TRUE(Aktywuj(form<MDI>()));
        form<MDI>().MenuOsoby->trigger();
        FOsoby& f = form<FOsoby>();
        EXPECT_EQ(form<MDI>().mdiArea()->activeSubWindow()->widget(), &f);
        EXPECT_FALSE(f.DatOsoby->recordset().readWhole()) << "the list was read whole at once";
        return f;
    }

    // Another computer takes the configuration database: nobody else reads
    // or writes it until it lets go.
    void zablokuj()
    {
        blokada.emplace(stanInstalacji().SciezkaTerminale, BlokadaBazy::Rodzaj::Wylaczna);
        ASSERT_TRUE(blokada->wzieta());
    }

    // The grid's last rows brought into view with the keys, as a person
    // does: a click on a cell of the first row, then Ctrl+End.
    static void naKoniecListy(FOsoby& f)
    {
        platform::ui::DataGrid& siatka = *f.DataGridOsob;
        Kliknij(siatka.viewport(), siatka.visualRect(siatka.model()->index(0, kOstatniaKolumna)).center());
        ASSERT_EQ(Fokus(), &siatka);
        Nacisnij(Qt::Key_End, Qt::ControlModifier);
        ASSERT_EQ(siatka.currentRow(), siatka.model()->rowCount() - 1);
    }

    // The rows the grid shows.
    static std::pair<int, int> pokazane(FOsoby& f)
    {
        platform::ui::DataGrid& siatka = *f.DataGridOsob;
        const int ostatni = siatka.rowAt(siatka.viewport()->height() - 1);
        return {siatka.rowAt(0), ostatni < 0 ? siatka.model()->rowCount() - 1 : ostatni};
    }

    static QString tekst(FOsoby& f, int wiersz, int kolumna)
    {
        return f.DataGridOsob->model()->index(wiersz, kolumna).data().toString();
    }

    // Waits until the grid has painted its rows again.
    static bool namalowana(FOsoby& f)
    {
        QWidget* obszar = f.DataGridOsob->viewport();
        bool malowala = false;
        struct Malowanie : QObject {
            bool* malowala;
            explicit Malowanie(bool* m) : malowala(m) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                *malowala = *malowala || e->type() == QEvent::Paint;
                return false;
            }
        } filtr(&malowala);
        obszar->installEventFilter(&filtr);
        obszar->update();
        const bool wynik = QTest::qWaitFor([&] { return malowala; }, NajdluzejMs);
        obszar->removeEventFilter(&filtr);
        return wynik;
    }

    // Every shown row holds its own person or says why it has none yet;
    // none shows a person without a name or with ID 0. The rows that wait.
    int sprawdzPokazane(FOsoby& f)
    {
        int czekaja = 0;
        const auto [pierwszy, ostatni] = pokazane(f);
        for (int w = pierwszy; w <= ostatni; ++w) {
            SCOPED_TRACE(w);
            const QString nazwisko = tekst(f, w, kNazwisko);
            EXPECT_NE(tekst(f, w, 0), QStringLiteral("0"));
            if (nazwisko == PodajTekst(558)) {
                EXPECT_EQ(tekst(f, w, 0), QString());
                ++czekaja;
            } else {
                EXPECT_EQ(nazwisko, Nazwisko(IdWiersza(w)));
                EXPECT_EQ(tekst(f, w, 0), QString::number(IdWiersza(w)));
            }
        }
        return czekaja;
    }

    long osobWUzyciu() const
    {
        return instalacja->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE")).toLongLong();
    }

    std::optional<BlokadaBazy> blokada;
};

TEST_F(WykazPodBlokada, TheWindowKeepsPaintingAndShowsEveryPersonOnceTheLockIsGone)
{
    FOsoby& f = otworzMenu();
    zablokuj();
    ASSERT_TRUE(Aktywuj(f));
    naKoniecListy(f);

    // A timer fires and the grid paints while the lock is held.
    bool strzelil = false;
    QTimer::singleShot(0, [&] { strzelil = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return strzelil; }, NajdluzejMs));
    ASSERT_TRUE(namalowana(f));
    EXPECT_GT(sprawdzPokazane(f), 0) << "the lock kept no row from being read";
    ASSERT_TRUE(dialogs->verify());

    blokada.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DatOsoby->recordset().readWhole(); }, NajdluzejMs));
    ASSERT_TRUE(namalowana(f));
    EXPECT_EQ(sprawdzPokazane(f), 0);
    platform::ui::RecordsetModel& model = f.DataGridOsob->columns();
    ASSERT_EQ(model.rowCount(), kOsob);
    for (int w = 0; w < model.rowCount(); ++w) {
        ASSERT_EQ(model.value(w, 0).toLongLong(), IdWiersza(w)) << w;
        ASSERT_EQ(model.value(w, kNazwisko).toString(), Nazwisko(IdWiersza(w))) << w;
    }
}

// The action menu on the last row, not read while the lock is held: each
// action says so and acts on nobody; the printed list says so too.
TEST_F(WykazPodBlokada, AnActionOnARowNotReadYetActsOnNobody)
{
    FOsoby& f = otworzMenu();
    zablokuj();
    ASSERT_TRUE(Aktywuj(f));
    naKoniecListy(f);
    const int ostatni = f.DataGridOsob->model()->rowCount() - 1;
    EXPECT_EQ(tekst(f, ostatni, kNazwisko), PodajTekst(558));

    struct Akcja {
        int pozycja;
        const char* co;
    };
    const Akcja akcje[] = {{9, "remove the person"}, {5, "the PIN"}, {3, "the operator rights"}};
    for (const Akcja& a : akcje) {
        SCOPED_TRACE(a.co);
        const QRect komorka = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(ostatni, kOstatniaKolumna));
        Kliknij(f.DataGridOsob->viewport(), komorka.center(), Qt::RightButton);
        ASSERT_TRUE(f.FrameDodajUsun->isVisible());
        dialogs->expectMessage(MsgResult::OK, PodajTekst(561));
        Kliknij(&f.WyborAkcji(a.pozycja));
        ASSERT_TRUE(dialogs->verify());
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
    }
    EXPECT_FALSE(platform::ui::isFormLoaded<FormPIN>() && form<FormPIN>().isVisible());
    EXPECT_FALSE(f.FrameUprawnienia->isVisible());
    // Nor does the printed list print those persons as empty ones.
    dialogs->expectPrinter(true);
    dialogs->expectMessage(MsgResult::OK, PodajTekst(561));
    Kliknij(&f.ComAkcja(8));
    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(f.DataGridOsob->isVisible());

    blokada.reset();
    EXPECT_EQ(osobWUzyciu(), kOsob);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tekst(f, ostatni, kNazwisko) == Nazwisko(kOsob); }, NajdluzejMs));
}

// Another computer deletes two persons while it holds the lock: once it
// lets go, their rows show as gone, never as persons without a name or ID,
// and an action on one of them says the person is gone.
TEST_F(WykazPodBlokada, ARowDeletedByAnotherComputerShowsAsGone)
{
    FOsoby& f = otworzMenu();
    zablokuj();
    ASSERT_TRUE(Aktywuj(f));
    naKoniecListy(f);
    blokada->zatwierdz(QByteArray("DELETE FROM Osoby WHERE IdOsoby IN (") + QByteArray::number(qlonglong(kOsob - 2))
                       + ", " + QByteArray::number(qlonglong(kOsob)) + ");");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DatOsoby->recordset().readWhole(); }, NajdluzejMs));
    ASSERT_TRUE(namalowana(f));

    const auto [pierwszy, ostatni] = pokazane(f);
    ASSERT_EQ(ostatni, int(kOsob) - 1);
    for (int w = pierwszy; w <= ostatni; ++w) {
        SCOPED_TRACE(w);
        const bool usunieta = IdWiersza(w) == kOsob - 2 || IdWiersza(w) == kOsob;
        EXPECT_EQ(tekst(f, w, kNazwisko), usunieta ? PodajTekst(559) : Nazwisko(IdWiersza(w)));
        EXPECT_EQ(tekst(f, w, 0), usunieta ? QString() : QString::number(IdWiersza(w)));
    }

    const QRect komorka = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(ostatni, kOstatniaKolumna));
    Kliknij(f.DataGridOsob->viewport(), komorka.center(), Qt::RightButton);
    dialogs->expectMessage(MsgResult::OK, PodajTekst(562));
    Kliknij(&f.WyborAkcji(9));
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(osobWUzyciu(), kOsob - 2);
}

// Two pages of the persons' table damaged on the disk after the first
// screen was read (another computer's change makes the window read the file
// anew): the rows on them can't be read, the window says so once, and every
// other person is shown.
TEST_F(WykazPodBlokada, APartOfTheListThatCantBeReadIsToldOnce)
{
    FOsoby& f = otworzMenu();
    instalacja->terminale()->execute(QStringLiteral("UPDATE Osoby SET Funkcja = 'Zmiana' WHERE IdOsoby = 2"));
    const QList<int> liscie = stronyLisciTabeli(stanInstalacji().SciezkaTerminale, QStringLiteral("Osoby"));
    ASSERT_GT(liscie.size(), 4);
    uszkodzStrone(stanInstalacji().SciezkaTerminale, liscie.last());
    uszkodzStrone(stanInstalacji().SciezkaTerminale, liscie[liscie.size() - 2]);

    dialogs->expectMessage(MsgResult::OK, PodajTekst(563));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.DatOsoby->recordset().readWhole(); }, NajdluzejMs));
    // The turn after the last slice has told what failed.
    bool strzelil = false;
    QTimer::singleShot(0, [&] { strzelil = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return strzelil; }, NajdluzejMs));
    ASSERT_TRUE(dialogs->verify());

    // Shown: the persons read, the others said unreadable; nothing more told.
    ASSERT_TRUE(Aktywuj(f));
    naKoniecListy(f);
    ASSERT_TRUE(namalowana(f));
    int nieczytelne = 0;
    for (int w = 0; w < int(kOsob); ++w) {
        const QString nazwisko = tekst(f, w, kNazwisko);
        if (nazwisko == PodajTekst(560)) {
            ++nieczytelne;
            ASSERT_EQ(tekst(f, w, 0), QString()) << w;
        } else {
            ASSERT_EQ(nazwisko, Nazwisko(IdWiersza(w))) << w;
        }
    }
    EXPECT_GT(nieczytelne, 0);
    EXPECT_LT(nieczytelne, int(kOsob) / 2);
    EXPECT_TRUE(dialogs->verify());
}

}  // namespace
}  // namespace kavtest
