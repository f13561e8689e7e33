// A picture of the device window's person chooser opened by "Dodaj nową
// osobę": a name's beginning typed, the persons listed under it, one of them
// reached with the arrows, for a person to look at (scripts/screenshot.sh
// device-chooser, in the language KAV_ZRZUT_JEZYK names).
#include "OsobyWUrzadzeniuFixture.h"

#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class ZrzutWyboruOsoby : public kavtest::OsobyWUrzadzeniuFixture {};

TEST_F(ZrzutWyboruOsoby, AddingAPerson)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    const char* nazwiska[] = {"Adamska Ewa", "Kowal Jan", "Kowalska Anna", "Kozak Ola", "Kozłowski Piotr",
                              "Lis Adam", "Żak Łucja"};
    long id = 7;
    for (const char* nazwisko : nazwiska)
        osobaWSystemie(id++, QString::fromUtf8(nazwisko));
    wiersz({.numer = "0012", .id = 7, .nazwisko = "Adamska Ewa"});
    wiersz({.numer = "0012", .id = 10, .nazwisko = "Kozak Ola"});

    platform::ui::MdiMainWindow glowne;
    glowne.setWindowTitle(QStringLiteral("KAV-KONFIG"));
    glowne.setGeometry(QGuiApplication::primaryScreen()->geometry());
    glowne.show();
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.Narzedzia_Click(1);  // the action menu, where its button opens it
    f.WyborAkcji_Click(0);
    f.Lista->setEditText(QStringLiteral("Ko"));
    f.Lista_KeyUp('O', {});
    f.Lista->setCurrentIndex(2);
    f.Lista_Click();
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
