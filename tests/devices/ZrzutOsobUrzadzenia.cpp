// A picture of the device window with a depository's persons in the persons
// grid and one of them on the card, for a person to look at
// (scripts/screenshot.sh device-persons).
#include "OknoUrzadzenFixture.h"
#include "core/Instalacja.h"
#include "state/Sesja.h"
#include "support/Zrzut.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/MdiMainWindow.h"

namespace {

// Stores a depository with four persons, each both as a row at the device and as a record in the
// system, plus a photo file for person 17. The window is then driven by hand: its device grid is
// filled, a device marked, the first person made current and the timer's handler called, after
// which the main window is saved.
class ZrzutOsobUrzadzenia : public kavtest::OknoUrzadzenFixture {
protected:
    // Writes the person to OsobyWTerminalu and Osoby under the same id, name and active flag, so
    // the two tables agree. The device is fixed as 0012, which the test adds under the same name.
    void osoba(long id, const QString& nazwisko, bool aktywny, const QString& tryb, int idTrybu,
               const QStringList& sloty)
    {
        QVariantList w{qlonglong(id), nazwisko, aktywny, tryb, idTrybu};
        // The statement needs exactly eight slot values after the first five, so missing ones are
        // filled with a single space and a ninth would be ignored. {"033", "034"} gives those two
        // and six spaces.
        for (int i = 0; i < 8; ++i)
            w << (i < sloty.size() ? sloty[i] : QStringLiteral(" "));
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, Typ, IdOsoby, Nazwisko, Aktywny, TrybDostepu, "
                           "IdTrybu, IdBramki, OdDoGodziny, IdBramkiB, OdDoGodzinyB, Pn, Wt, Sr, Cz, Pt, So, Nd, ST1, "
                           "ST2, ST3, ST4, ST5, ST6, ST7, ST8, Nazwa, Wyslany, FL1, FL2, DataUtworzenia) VALUES "
                           "('0012', 1, ?, ?, ?, ?, ?, 0, 'Bez ograniczeń', 0, 'Bez ograniczeń', TRUE, TRUE, TRUE, "
                           "TRUE, TRUE, FALSE, FALSE, ?, ?, ?, ?, ?, ?, ?, ?, 'Magazyn główny', TRUE, FALSE, FALSE, "
                           "'24-05-06 14:03:07')"),
            w);
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, Funkcja, Aktywny, Nowy) VALUES "
                           "(?, ?, 'Dział techniczny', 'Magazynier', ?, TRUE)"),
            {qlonglong(id), nazwisko, aktywny});
    }
};

TEST_F(ZrzutOsobUrzadzenia, DepositorysPersonsAndACard)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    sesja().zaloguj(1, 255, QStringLiteral("Operator"));
    dodaj({.numer = "0012", .nazwa = "Magazyn główny", .portCom = "LAN", .ip = "192.168.1.12"});
    osoba(17, QStringLiteral("Adamska Ewa"), true, QStringLiteral("KARTA"), 2, {"001", "002", "203"});
    osoba(23, QStringLiteral("Kowalski Piotr"), true, QStringLiteral("KARTA + PIN"), 3, {"200"});
    // The one inactive person, so the grid shows both states.
    osoba(5, QStringLiteral("Nowak Jan"), false, QStringLiteral("PIN"), 1, {"033", "034"});
    osoba(31, QStringLiteral("Żak Łucja"), true, QStringLiteral("KARTA"), 2, {"201"});
    // A photo under its ".kav" name.
    ASSERT_TRUE(kavtest::Portret({110, 125}).save(SciezkaWBazie(QStringLiteral("\\zdjecia\\foto17.kav")), "PNG"));

    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);

    FTerminale& f = okno();
    // The device grid needs its rows before one of them can be marked on the next line.
    f.WypelnijSiatkeUrzadzen();
    f.ZaznaczWDGU(1, 0, false);
    // A click on the first row, then the status timer's tick fills the card.
    f.WizytowkaOsoby = true;
    f.DGO->setCurrentCell(0, 1);
    // Called directly instead of waiting for the timer, and only after the flag and the current
    // cell are set.
    f.TimerTerm_Timer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
