// A message box over a window is no other window of the program: each window
// that hides itself or runs its leaving steps when another window takes the
// activation stays shown, with nothing left, while a real message box of
// its own (or one the program shows while it is active) is open and after
// it is answered. The windows are opened and the messages raised as an
// operator does it, on the main window after the start-up and a login.
#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "devices/FNazwyKluczy.h"
#include "devices/FPaski.h"
#include "devices/FTerminale.h"
#include "devices/FWidokKluczy.h"
#include "main/MDI.h"
#include "persons/FOsoby.h"
#include "persons/FormPIN.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/CalyProgram.h"
#include "support/FakeDialogService.h"
#include "support/PrawdziweKomunikaty.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using platform::ui::Form;
using platform::ui::form;

namespace {

constexpr int KolumnaTrybu = 3;
constexpr int Edycja = 8;              // the device command that opens the configuration window
constexpr int PrzyciskWyslij = 2;      // the configuration window's send button
constexpr int PrzyciskPinu = 5;        // the persons window's PIN button
constexpr int PrzyciskPrefiksu = 6;    // the persons window's card prefix button

// A message the program shows while the window is active (the device
// window's status timer shows its own over whichever window is in front).
void KomunikatProgramu()
{
    QTimer::singleShot(0, [] { platform::ui::dialogs().messageBox(PodajTekst(981)); });
}

struct OknoZKomunikatem {
    const char* nazwa;
    // Opens the window as the operator does.
    Form& (*otworz)();
    // Raises its message; the box is then answered with `odpowiedz`.
    void (*komunikat)(Form&);
    QMessageBox::StandardButton odpowiedz;
    // What else shows that the window was not left (nothing when null).
    void (*potem)(Form&);
};

void PrintTo(const OknoZKomunikatem& o, std::ostream* os)
{
    *os << o.nazwa;
}

Form& OtworzOsoby()
{
    kavtest::KliknijMenu(form<MDI>().MenuOsoby);
    return form<FOsoby>();
}

Form& OtworzUrzadzenia()
{
    kavtest::KliknijMenu(form<MDI>().MenuKonfiguracja);
    return form<FTerminale>();
}

// The PIN window of the persons window's current person, by its button.
Form& OtworzPIN()
{
    FOsoby& osoby = static_cast<FOsoby&>(OtworzOsoby());
    kavtest::Kliknij(&osoby.ComAkcja(PrzyciskPinu));
    FormPIN& pin = form<FormPIN>();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&pin, 60000));
    return pin;
}

// The configuration window of the depository 0012, by the device command.
Form& OtworzKonfiguracje()
{
    FTerminale& urzadzenia = static_cast<FTerminale&>(OtworzUrzadzenia());
    for (int r = 1; r < urzadzenia.DGU->rows(); ++r)
        if (urzadzenia.DGU->textMatrix(r, 0) == QLatin1String("0012"))
            kavtest::Kliknij(urzadzenia.DGU->viewport(),
                             urzadzenia.DGU->visualItemRect(urzadzenia.DGU->item(r, 0)).center());
    kavtest::Kliknij(&urzadzenia.Narzedzia(0));
    kavtest::Kliknij(&urzadzenia.PolecenieUrzadzen(Edycja));
    return form<FNazwyKluczy>();
}

Form& OtworzOknaCzasowe()
{
    kavtest::KliknijMenu(form<MDI>().MenuOknaCzasowe);
    // What leaving the window writes.
    QFile::remove(PlikBramek());
    return form<FPaski>();
}

Form& OtworzWidokKluczy()
{
    kavtest::KliknijMenu(form<MDI>().MenuRejestracja);
    return form<FWidokKluczy>();
}

// Two different entries: "Wpisy nie są jednakowe."
void DwaRozneWpisy(Form&)
{
    kavtest::Pisz(QStringLiteral("1234"));
    kavtest::Nacisnij(Qt::Key_Return);
    kavtest::Pisz(QStringLiteral("1235"));
    kavtest::Nacisnij(Qt::Key_Return);
}

// The PIN window asks again: a PIN typed twice alike is stored and the
// window closes.
void PinPonownie(Form& okno)
{
    auto& pin = static_cast<FormPIN&>(okno);
    EXPECT_FALSE(pin.PierwszyWpisTrzymany());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kavtest::Fokus() == pin.TXT; }, 60000)) << "typed into the entry again";
    const QString id = pin.ID->text();
    for (int raz = 0; raz < 2; ++raz) {
        kavtest::Pisz(QStringLiteral("4321"));
        kavtest::Nacisnij(Qt::Key_Return);
    }
    EXPECT_FALSE(pin.isVisible());
    EXPECT_EQ(OtworzPolaczenie(stanInstalacji().PolaczenieTerminale)
                  ->scalar(QStringLiteral("SELECT Pin FROM Osoby WHERE IdOsoby = ?"), {id.toLongLong()})
                  .toString()
                  .right(4),
              QStringLiteral("4321"));
}

void PytanieOPrefiks(Form& okno)
{
    auto& osoby = static_cast<FOsoby&>(okno);
    ASSERT_TRUE(osoby.ComAkcja(PrzyciskPrefiksu).isVisible());
    kavtest::Kliknij(&osoby.ComAkcja(PrzyciskPrefiksu));
}

// The question before one access mode for all rows.
void PytanieOTryb(Form& okno)
{
    QHeaderView* naglowek = static_cast<FTerminale&>(okno).DGO->horizontalHeader();
    kavtest::Kliknij(naglowek->viewport(),
                     QPoint(naglowek->sectionViewportPosition(KolumnaTrybu) + naglowek->sectionSize(KolumnaTrybu) / 2,
                            naglowek->height() / 2));
}

// Sending while the reader program is off: text 981.
void WyslijBezCzytnika(Form& okno)
{
    kavtest::Kliknij(&static_cast<FNazwyKluczy&>(okno).Command1(PrzyciskWyslij));
}

void NicNieZapisano(Form&)
{
    EXPECT_FALSE(QFile::exists(PlikBramek())) << "the time windows were written as when the window is left";
}

const OknoZKomunikatem Okna[] = {
    {"PinWindow", OtworzPIN, DwaRozneWpisy, QMessageBox::Ok, PinPonownie},
    {"PersonsWindow", OtworzOsoby, PytanieOPrefiks, QMessageBox::Cancel, nullptr},
    {"DeviceWindow", OtworzUrzadzenia, PytanieOTryb, QMessageBox::No, nullptr},
    {"DeviceConfiguration", OtworzKonfiguracje, WyslijBezCzytnika, QMessageBox::Ok, nullptr},
    {"TimeWindows", OtworzOknaCzasowe, [](Form&) { KomunikatProgramu(); }, QMessageBox::Ok, NicNieZapisano},
    {"KeyView", OtworzWidokKluczy, [](Form&) { KomunikatProgramu(); }, QMessageBox::Ok, nullptr},
};

class KomunikatNadOknem : public ::testing::TestWithParam<OknoZKomunikatem> {
protected:
    void SetUp() override
    {
        platform::ui::setScreenSizeOverride({1600, 1000});
        program.uruchomIZaloguj(dialogs.fake());
        ASSERT_TRUE(dialogs->verify());
        // No tick of the status timer meets the test with a message of its own.
        form<FTerminale>().TimerTerm->stop();
        MDI& glowne = form<MDI>();
        glowne.showNormal();
        glowne.setGeometry(QRect(0, 0, 1600, 1000));
        ASSERT_TRUE(kavtest::Aktywuj(glowne));

        program.instalacja().terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa, PortCom, IloscKluczy, IloscSchowkow, "
                           "CzasRygla, CzasSchowka) VALUES ('0012', 1, 'KAV', 'Magazyn', 'LAN', 16, 0, 5, 20)"));
        opcje().DlugoscPrefiksuKarty = 2;
    }

    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;
};

TEST_P(KomunikatNadOknem, TheWindowStaysWithItsMessageAndAfterIt)
{
    const OknoZKomunikatem& o = GetParam();
    Form& okno = o.otworz();
    ASSERT_TRUE(okno.isVisible());

    kavtest::PrawdziweOkna prawdziwe;
    bool widocznePodKomunikatem = false;
    kavtest::OdpowiedzNaKomunikat odpowiedz(o.odpowiedz,
                                             [&](QMessageBox&) { widocznePodKomunikatem = okno.isVisible(); });
    o.komunikat(okno);
    ASSERT_TRUE(QTest::qWaitFor([&] { return odpowiedz.odpowiedziano(); }, 60000)) << "no message came";
    QApplication::processEvents();

    EXPECT_TRUE(widocznePodKomunikatem) << odpowiedz.tekst().toStdString();
    EXPECT_TRUE(okno.isVisible()) << odpowiedz.tekst().toStdString();
    if (okno.isMdiChild())
        EXPECT_EQ(form<MDI>().activeChild(), &okno);
    else
        EXPECT_TRUE(QTest::qWaitFor([&] { return okno.isActiveWindow(); }, 60000)) << "the activation comes back";
    if (o.potem)
        o.potem(okno);
}

INSTANTIATE_TEST_SUITE_P(Okna, KomunikatNadOknem, ::testing::ValuesIn(Okna),
                         [](const ::testing::TestParamInfo<OknoZKomunikatem>& info) {
                             return std::string(info.param.nazwa);
                         });

}  // namespace
