// The persons window on an installation of 64,000 persons, opened by its
// menu as an operator opens it: the first screen, the summary's counts, the
// whole list in its order (by ID, and by name after a header click), the
// scroll bar's reach and the finder's choice of a person far down the list.
#include "core/OknoGlowneFixture.h"

#include "db/SqlFunctions.h"
#include "db/Transaction.h"
#include "persons/FOsoby.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/RecordsetModel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <map>

namespace kavtest {
namespace {

using platform::ui::form;

constexpr long kOsob = 64000;
// A person far down the list, whose surname no other person has.
constexpr long kDaleko = 63751;
const QString kNazwiskoDaleko = QStringLiteral("Zawisza Czarny");

struct Osoba {
    QString nazwisko;
    bool nowy = true;
    bool aktywny = true;
};

// The persons of the installation, by ID: names from a few lists, some of
// them repeated, with Polish letters; every 31st slot free, every 13th
// person inactive.
std::map<long, Osoba> Osoby()
{
    static const QStringList nazwiska = {"Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kowalczyk", "Kamiński",
                                         "Lewandowski", "Zieliński", "Szymański", "Woźniak", "Dąbrowski",
                                         "Kozłowski", "Jankowski", "Mazur", "Kwiatkowski", "Krawczyk", "Łukasik",
                                         "Ćwikła", "Śliwa", "Źrebiec", "Żak", "Ołdak", "Ąsik", "Ęczak"};
    static const QStringList imiona = {"Jan", "Anna", "Piotr", "Małgorzata", "Łukasz", "Zofia", "Ewa", "Ścibor",
                                       "Żaneta", "Adam", "Katarzyna", "Tomasz", "Agnieszka", "Paweł"};
    std::map<long, Osoba> osoby;
    for (long id = 2; id <= kOsob; ++id) {
        const QString nazwisko = nazwiska[int((id * 7919) % nazwiska.size())] + u' '
                                 + imiona[int((id * 104729) % imiona.size())]
                                 + (id % 5 == 0 ? QStringLiteral(" %1").arg(id % 997) : QString());
        osoby[id] = {nazwisko, id % 31 != 0, id % 13 != 0};
    }
    osoby[kDaleko].nazwisko = kNazwiskoDaleko;
    return osoby;
}

class TysiaceOsobTest : public OknoGlowneTest {
protected:
    void SetUp() override
    {
        OknoGlowneTest::SetUp();
        osoby = Osoby();
        auto baza = instalacja->terminale();
        // The first operator, as the installation holds him.
        const QVariant aktywny = baza->scalar(QStringLiteral("SELECT Aktywny FROM Osoby WHERE IdOsoby = 1"));
        osoby[1] = {baza->scalar(QStringLiteral("SELECT NazwiskoImie FROM Osoby WHERE IdOsoby = 1")).toString(), true,
                    aktywny.toBool()};
        platform::db::Transaction transakcja(*baza);
        for (const auto& [id, o] : osoby) {
            if (id == 1)
                continue;
            baza->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny, Nazwadziału, "
                                         "Funkcja, Karta) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {qlonglong(id), o.nazwisko, o.nowy, o.aktywny, QStringLiteral("Dział %1").arg(id % 40),
                           QStringLiteral("Funkcja %1").arg(id % 7), QStringLiteral("%1").arg(id, 10, 10, QChar(u'0'))});
        }
        transakcja.commit();
    }

    // The persons window opened by the persons menu, its first screen drawn.
    FOsoby& otworzMenu()
    {
        zalogujPierwszegoOperatora();
        form<MDI>().MenuOsoby->trigger();
        FOsoby& f = form<FOsoby>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.window()));
        QCoreApplication::processEvents();
        return f;
    }

    // The IDs of the persons in use, in ID order.
    std::vector<long> idWUzyciu() const
    {
        std::vector<long> id;
        for (const auto& [numer, o] : osoby) {
            if (o.nowy)
                id.push_back(numer);
        }
        return id;
    }

    static platform::ui::RecordsetModel& siatka(FOsoby& f) { return f.DataGridOsob->columns(); }
    static long idWiersza(FOsoby& f, int wiersz) { return long(siatka(f).value(wiersz, 0).toLongLong()); }

    std::map<long, Osoba> osoby;
};

TEST_F(TysiaceOsobTest, TheMenuShowsTheFirstScreenAndTheSummaryOfEveryPerson)
{
    FOsoby& f = otworzMenu();

    long wUzyciu = 0;
    long aktywnych = 0;
    for (const auto& [id, o] : osoby) {
        wUzyciu += o.nowy;
        aktywnych += o.nowy && o.aktywny;
    }
    EXPECT_EQ(f.windowTitle(), TekstPodsumowaniaOsob(wUzyciu, aktywnych));
    ASSERT_EQ(siatka(f).rowCount(), wUzyciu);

    // The rows on screen: the first persons by ID, each with its own values,
    // the first of them current and shown in the details.
    const std::vector<long> id = idWUzyciu();
    const int pierwszy = f.DataGridOsob->rowAt(0);
    const int ostatni = f.DataGridOsob->rowAt(f.DataGridOsob->viewport()->height() - 1);
    ASSERT_EQ(pierwszy, 0);
    ASSERT_GT(ostatni, 10);
    for (int w = pierwszy; w <= ostatni; ++w) {
        SCOPED_TRACE(w);
        const QModelIndex komorka = siatka(f).index(w, 1);
        EXPECT_EQ(idWiersza(f, w), id[size_t(w)]);
        EXPECT_EQ(komorka.data().toString(), osoby[id[size_t(w)]].nazwisko);
        EXPECT_EQ(siatka(f).index(w, 4).data().toString(),
                  osoby[id[size_t(w)]].aktywny ? QStringLiteral("X") : QString());
    }
    EXPECT_EQ(f.DatOsoby->absolutePosition(), 1);
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = 1"));
}

TEST_F(TysiaceOsobTest, TheListHoldsEveryPersonInUseInTheOrderOfItsHeader)
{
    FOsoby& f = otworzMenu();
    const std::vector<long> id = idWUzyciu();

    // By ID, every person in use once, each with its name.
    ASSERT_EQ(siatka(f).rowCount(), int(id.size()));
    for (int w = 0; w < siatka(f).rowCount(); ++w) {
        ASSERT_EQ(idWiersza(f, w), id[size_t(w)]) << w;
        ASSERT_EQ(siatka(f).value(w, 1).toString(), osoby[id[size_t(w)]].nazwisko) << w;
    }

    // A click on the name's header: the same persons in the operator's order
    // of names.
    QHeaderView* naglowek = f.DataGridOsob->horizontalHeader();
    Kliknij(naglowek->viewport(), QPoint(naglowek->sectionViewportPosition(1) + 5, naglowek->height() / 2));
    ASSERT_EQ(siatka(f).rowCount(), int(id.size()));
    std::vector<long> wPorzadku;
    QString poprzednie;
    for (int w = 0; w < siatka(f).rowCount(); ++w) {
        const QString nazwisko = siatka(f).value(w, 1).toString();
        ASSERT_LE(platform::db::comparePolish(poprzednie, nazwisko), 0) << w << " " << nazwisko.toStdString();
        ASSERT_EQ(nazwisko, osoby[idWiersza(f, w)].nazwisko) << w;
        wPorzadku.push_back(idWiersza(f, w));
        poprzednie = nazwisko;
    }
    std::sort(wPorzadku.begin(), wPorzadku.end());
    EXPECT_EQ(wPorzadku, id);
}

TEST_F(TysiaceOsobTest, TheScrollBarReachesTheLastPersonFromTheFirstScreen)
{
    FOsoby& f = otworzMenu();
    const std::vector<long> id = idWUzyciu();

    QScrollBar* pasek = f.DataGridOsob->verticalScrollBar();
    pasek->setValue(pasek->maximum());
    QCoreApplication::processEvents();
    const int ostatni = f.DataGridOsob->rowAt(f.DataGridOsob->viewport()->height() - 1);
    ASSERT_EQ(ostatni, int(id.size()) - 1);
    EXPECT_EQ(idWiersza(f, ostatni), id.back());
    EXPECT_EQ(siatka(f).index(ostatni, 1).data().toString(), osoby[id.back()].nazwisko);
}

TEST_F(TysiaceOsobTest, TheFinderChoosesAPersonFarDownTheList)
{
    FOsoby& f = otworzMenu();
    Kliknij(&f.ComAkcja(2));
    ASSERT_EQ(Fokus(), f.Lista);
    Pisz(QStringLiteral("Zawisz"));
    Nacisnij(Qt::Key_Return);

    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong(), kDaleko);
    const int wiersz = f.DatOsoby->absolutePosition() - 1;
    const std::vector<long> id = idWUzyciu();
    EXPECT_EQ(wiersz, int(std::find(id.begin(), id.end(), kDaleko) - id.begin()));
    EXPECT_TRUE(f.DataGridOsob->selBookmarks().contains(f.DatOsoby->recordset().bookmark()));
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = %1").arg(kDaleko));
    EXPECT_EQ(f.Label4(0).text(), kNazwiskoDaleko);
}

}  // namespace
}  // namespace kavtest
