// The operator's rights: which menus and controls each rights bit enables
// (through the login and through the session itself, in windows made before
// and after the login), the log-off, the designed state before the first
// login, and how a stored rights text is read.
#include "main/UprawnieniaOperatora.h"

#include "devices/FTerminale.h"
#include "events/FPrzeglad.h"
#include "OknoGlowneFixture.h"
#include "persons/FOsoby.h"
#include "state/Sesja.h"
#include "ui/Label.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using kavtest::OknoGlowneTest;
using platform::ui::form;
using platform::ui::MsgResult;

namespace {

// Everything whose state follows the rights, by name, with how to read it.
struct Element {
    QString nazwa;
    std::function<bool()> wlaczone;
};

const std::vector<Element>& elementy()
{
    static const std::vector<Element> lista = {
        {"MenuKonfiguracja", [] { return form<MDI>().MenuKonfiguracja->isEnabled(); }},
        {"MenuOsoby", [] { return form<MDI>().MenuOsoby->isEnabled(); }},
        {"MenuOknaCzasowe", [] { return form<MDI>().MenuOknaCzasowe->isEnabled(); }},
        {"MenuRejestracja", [] { return form<MDI>().MenuRejestracja->isEnabled(); }},
        {"MenuPrzeglad", [] { return form<MDI>().MenuPrzeglad->isEnabled(); }},
        {"MenuNotatnik", [] { return form<MDI>().MenuNotatnik->isEnabled(); }},
        {"MenuHarmonogram", [] { return form<MDI>().MenuHarmonogram->isEnabled(); }},
        {"MenuJezyk", [] { return form<MDI>().MenuJezyk->menuAction()->isEnabled(); }},
        {"MenuKomunikat", [] { return form<MDI>().MenuKomunikat->isEnabled(); }},
        {"MenuWpiszKod", [] { return form<MDI>().MenuWpiszKod->isEnabled(); }},
        {"MenuKoniec", [] { return form<MDI>().MenuKoniec->isEnabled(); }},
        {"FOsoby.WyborAkcji(3)", [] { return form<FOsoby>().WyborAkcji(3).isEnabled(); }},
        {"FOsoby.WyborAkcji(6)", [] { return form<FOsoby>().WyborAkcji(6).isEnabled(); }},
        {"FOsoby.ComAkcja(3)", [] { return form<FOsoby>().ComAkcja(3).isEnabled(); }},
        {"FOsoby.ComAkcja(6)", [] { return form<FOsoby>().ComAkcja(6).isEnabled(); }},
        {"FOsoby.ComAkcja(8)", [] { return form<FOsoby>().ComAkcja(8).isEnabled(); }},
        {"FTerminale.Przycisk(6)", [] { return form<FTerminale>().Przycisk(6).isEnabled(); }},
        {"FPrzeglad.ComPrint(1)", [] { return form<FPrzeglad>().ComPrint(1).isEnabled(); }},
        {"PrawoNadawaniaDostepu", [] { return sesja().pozwala(Uprawnienie::NadawanieUprawnien); }},
    };
    return lista;
}

// What any right at all enables, and the log-off that is always there.
const QStringList kZawsze = {"MenuWpiszKod"};
const QStringList kDowolne = {"MenuNotatnik", "MenuJezyk", "MenuKoniec"};

void sprawdzWlaczone(const QStringList& oczekiwane)
{
    for (const Element& e : elementy())
        EXPECT_EQ(e.wlaczone(), oczekiwane.contains(e.nazwa)) << e.nazwa.toStdString();
}

// The windows whose controls follow the rights, made anew: they apply the
// session's rights at their construction.
void zbudujOknaOdNowa()
{
    platform::ui::unloadForm<FOsoby>();
    platform::ui::unloadForm<FTerminale>();
    platform::ui::unloadForm<FPrzeglad>();
    form<FOsoby>();
    form<FTerminale>();
    form<FPrzeglad>();
}

// Each mask with what it enables besides the log-off and, for a mask above 0,
// the menus of any right. The richest mask first, so every later case also
// shows what it disables.
struct PrzypadekMaski {
    int maska;
    QStringList wlaczone;

    QStringList wszystkieWlaczone() const { return wlaczone + kZawsze + (maska > 0 ? kDowolne : QStringList()); }
};
const std::vector<PrzypadekMaski>& przypadkiMasek()
{
    static const std::vector<PrzypadekMaski> lista = {
        {255,
         {"MenuKonfiguracja", "MenuOsoby", "MenuOknaCzasowe", "MenuRejestracja", "MenuPrzeglad", "MenuHarmonogram",
          "MenuKomunikat", "FOsoby.WyborAkcji(3)", "FOsoby.WyborAkcji(6)", "FOsoby.ComAkcja(3)",
          "FOsoby.ComAkcja(6)", "FOsoby.ComAkcja(8)", "FTerminale.Przycisk(6)", "FPrzeglad.ComPrint(1)",
          "PrawoNadawaniaDostepu"}},
        {0, {}},  // a good login without rights: the log-off alone
        {1, {"MenuOsoby", "MenuHarmonogram"}},
        {2, {"MenuKonfiguracja", "MenuOknaCzasowe", "MenuKomunikat"}},
        {4, {}},
        {8, {"MenuPrzeglad"}},
        {16,
         {"FOsoby.WyborAkcji(3)", "FOsoby.WyborAkcji(6)", "FOsoby.ComAkcja(3)", "FOsoby.ComAkcja(6)",
          "PrawoNadawaniaDostepu"}},
        {32, {}},
        {64, {"MenuRejestracja"}},
        {128, {"FOsoby.ComAkcja(8)", "FTerminale.Przycisk(6)", "FPrzeglad.ComPrint(1)"}},
        {72, {"MenuPrzeglad", "MenuRejestracja"}},
        {144,
         {"FOsoby.WyborAkcji(3)", "FOsoby.WyborAkcji(6)", "FOsoby.ComAkcja(3)", "FOsoby.ComAkcja(6)",
          "FOsoby.ComAkcja(8)", "FTerminale.Przycisk(6)", "FPrzeglad.ComPrint(1)", "PrawoNadawaniaDostepu"}},
        {256, {}},  // beyond the eight bits: some right, nothing of its own
    };
    return lista;
}

class UprawnieniaOperatoraTest : public OknoGlowneTest {};

}  // namespace

TEST_F(UprawnieniaOperatoraTest, EachRightsBitEnablesItsMenusAndControls)
{
    for (const PrzypadekMaski& p : przypadkiMasek()) {
        SCOPED_TRACE(p.maska);
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
        UstawUprawnieniaOperatora(QString::number(p.maska), 7, QStringLiteral("Nowak Jan"));
        EXPECT_EQ(sesja().UprawnieniaOperatora(), p.maska);
        sprawdzWlaczone(p.wszystkieWlaczone());
    }

    // A failed entry leaves no rights at all, as a good login with mask 0 does.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
    UstawUprawnieniaOperatora(QStringLiteral("255"), 7, QStringLiteral("Nowak Jan"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błędny kod."));
    UstawUprawnieniaOperatora(QStringLiteral("0"), 0, QString());
    sprawdzWlaczone(kZawsze);
}

TEST_F(UprawnieniaOperatoraTest, BeforeTheFirstLoginOnlyTheLoginCanBeUsed)
{
    const MDI& glowne = form<MDI>();
    for (const Element& e : elementy()) {
        if (e.nazwa.startsWith(QLatin1String("Menu"))) {
            EXPECT_EQ(e.wlaczone(), e.nazwa == QLatin1String("MenuWpiszKod")) << e.nazwa.toStdString();
        }
    }
    EXPECT_FALSE(glowne.MenuRejestracja->isEnabled()) << "the key view can send key commands";
    EXPECT_FALSE(glowne.SelekcjaJezyka(4).isEnabled());
    EXPECT_EQ(sesja().IdOperatora(), 0);
    EXPECT_FALSE(sesja().OperatorWylogowany());
    // The windows made before any login show their rights controls disabled.
    sprawdzWlaczone(kZawsze);
}

// The session alone drives the controls: every window that follows the rights
// applies a login's mask at once, a window made after the login applies it at
// its construction, and the log-off takes every right away again.
TEST_F(UprawnieniaOperatoraTest, TheSessionsMaskReachesEveryWindowMadeBeforeOrAfterTheLogin)
{
    zbudujOknaOdNowa();  // made before the first login
    for (const PrzypadekMaski& p : przypadkiMasek()) {
        SCOPED_TRACE(p.maska);
        // The windows show the previous case's mask until this login.
        sesja().zaloguj(7, p.maska, QStringLiteral("Nowak Jan"));
        {
            SCOPED_TRACE("windows made before the login");
            sprawdzWlaczone(p.wszystkieWlaczone());
        }
        zbudujOknaOdNowa();
        {
            SCOPED_TRACE("windows made after the login");
            sprawdzWlaczone(p.wszystkieWlaczone());
        }
    }

    // Every right given, then the log-off.
    sesja().zaloguj(7, 255, QStringLiteral("Nowak Jan"));
    WylogujOperatora();
    {
        SCOPED_TRACE("after the log-off");
        sprawdzWlaczone(kZawsze);
    }
    zbudujOknaOdNowa();
    {
        SCOPED_TRACE("windows made after the log-off");
        sprawdzWlaczone(kZawsze);
    }
    EXPECT_TRUE(dialogs->calls().isEmpty()) << "the session itself says nothing";
    EXPECT_TRUE(dziennik().empty()) << "nor journals anything";
}

TEST(MaskaUprawnienTest, TheLeadingNumberOfTheStoredTextRounded)
{
    const std::pair<const char*, int> przypadki[] = {
        {"255", 255}, {"  16", 16}, {"12abc", 12}, {"3.5", 4}, {"2.5", 2}, {"2.6", 3},
        {"", 0},      {"abc", 0},   {"-1", 0},     {"+8", 8},  {".7", 1},
    };
    for (const auto& [tekst, maska] : przypadki)
        EXPECT_EQ(MaskaUprawnien(QString::fromLatin1(tekst)), maska) << tekst;
}
