#include "main/MDI.h"

#include "common/FKomunikaty.h"
#include "common/FormNotatnik.h"
#include "core/Czekaj.h"
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "core/TytulProgramu.h"
#include "core/ZakonczenieProgramu.h"
#include "devices/FNazwyKluczy.h"
#include "devices/FPaski.h"
#include "devices/FTerminale.h"
#include "devices/FWidokKluczy.h"
#include "events/FPrzeglad.h"
#include "import/FormImport.h"
#include "main/FStart.h"
#include "main/FWpiszKod.h"
#include "main/UprawnieniaOperatora.h"
#include "persons/FormPIN.h"
#include "persons/FOsoby.h"
#include "rights/FHarmonogram.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QAction>
#include <QEventLoop>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using platform::ui::form;
using platform::ui::isFormLoaded;

namespace {

// How long one wait for events lasts before the language is looked at again.
constexpr int OdstepSprawdzaniaMs = 20;

// The captions the window is designed with: the Polish texts.
QString TekstPolski(int id)
{
    return TextTable::lookUp(TextTable::all(), id, TextTable::kPolishBase);
}

template <class T>
void UkryjJesliZaladowane()
{
    if (isFormLoaded<T>())
        form<T>().hide();
}

void PokazNaWierzchu(platform::ui::Form& okno)
{
    okno.show();
    okno.zOrderFront();
}

}  // namespace

MDI::MDI()
{
    setObjectName(QStringLiteral("MDI"));
    resize(1024, 768);

    MenuKonfiguracja = DodajMenu(TekstPolski(701), &MDI::MenuKonfiguracja_Click);
    MenuOsoby = DodajMenu(TekstPolski(702), &MDI::MenuOsoby_Click);
    MenuOknaCzasowe = DodajMenu(TekstPolski(703), &MDI::MenuOknaCzasowe_Click);
    MenuRejestracja = DodajMenu(QStringLiteral("Klucze&KAV"), &MDI::MenuRejestracja_Click);
    MenuPrzeglad = DodajMenu(TekstPolski(705), &MDI::MenuPrzeglad_Click);
    MenuNotatnik = DodajMenu(TekstPolski(707), &MDI::MenuNotatnik_Click);
    MenuHarmonogram = DodajMenu(QStringLiteral("&Harmonogram"), &MDI::MenuHarmonogram_Click);
    ZbudujMenuJezyka();
    MenuKomunikat = DodajMenu(TekstPolski(709), &MDI::MenuKomunikat_Click);
    MenuWpiszKod = DodajMenu(TekstPolski(211), &MDI::MenuWpiszKod_Click);
    MenuKoniec = DodajMenu(TekstPolski(708), &MDI::MenuKoniec_Click);

    // Until the first login only the login itself can be used. The key view
    // can send key commands, so it waits for an operator with that right.
    for (QAction* menu : menuBar()->actions())
        menu->setEnabled(menu == MenuWpiszKod);
    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &MDI::ZastosujUprawnienia);
    ZastosujUprawnienia();
}

void MDI::ZastosujUprawnienia()
{
    using E = ElementUprawnien;
    const std::pair<QAction*, E> menu[] = {
        {MenuOsoby, E::MDI_MenuOsoby},           {MenuHarmonogram, E::MDI_MenuHarmonogram},
        {MenuKonfiguracja, E::MDI_MenuKonfiguracja}, {MenuOknaCzasowe, E::MDI_MenuOknaCzasowe},
        {MenuKomunikat, E::MDI_MenuKomunikat},   {MenuPrzeglad, E::MDI_MenuPrzeglad},
        {MenuRejestracja, E::MDI_MenuRejestracja}, {MenuNotatnik, E::MDI_MenuNotatnik},
        {MenuJezyk->menuAction(), E::MDI_MenuJezyk}, {MenuKoniec, E::MDI_MenuKoniec}};
    for (const auto& [akcja, element] : menu)
        akcja->setEnabled(ElementDozwolony(element));
}

QAction* MDI::DodajMenu(const QString& caption, void (MDI::*handler)())
{
    QAction* menu = menuBar()->addAction(caption);
    connect(menu, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return menu;
}

void MDI::ZbudujMenuJezyka()
{
    MenuJezyk = menuBar()->addMenu(TekstPolski(873));
    for (int i = 1; i <= 4; ++i)
        SelekcjaJezyka.add(i, MenuJezyk->addAction(TekstPolski(873 + i)));
    // A fourth language is prepared in the menu but never offered.
    SelekcjaJezyka(4).setEnabled(false);
    SelekcjaJezyka.connectEach(this, &QAction::triggered, [this](int i) { SelekcjaJezyka_Click(i); });
}

void MDI::MDIForm_Load()
{
    setWindowTitle(TytulProgramu() + QLatin1Char(' ') + NumerWersjiProgramu());

    FStart& start = form<FStart>();
    start.showMaximized();
    start.zOrderFront();
    start.StartEkran();

    CzekajNaWyborJezyka();

    start.PokazPostep();

    OpisMenuGlownego();
}

void MDI::MDIForm_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}

void MDI::MDIForm_Unload(int& /*Cancel*/)
{
    ZakonczProgram();
}

void MDI::OpisMenuGlownego()
{
    MenuKonfiguracja->setText(PodajTekst(701));
    MenuOsoby->setText(PodajTekst(702));
    MenuOknaCzasowe->setText(PodajTekst(703));
    MenuPrzeglad->setText(PodajTekst(705));
    MenuWpiszKod->setText(PodajTekst(211));
    MenuNotatnik->setText(PodajTekst(707));
    MenuKoniec->setText(PodajTekst(708));
    MenuJezyk->setTitle(PodajTekst(873));
    MenuKomunikat->setText(PodajTekst(709));
    for (int i = 1; i <= 4; ++i)
        SelekcjaJezyka(i).setText(PodajTekst(873 + i));
}

// The device window, the persons window and the event review share the inside
// of the main window: the first two hide each other, and the event review
// hides the persons window. The import window, opened from the persons
// window, goes with it: left behind, it would show below the device window.

void MDI::MenuKonfiguracja_Click()
{
    form<FOsoby>().hide();
    UkryjJesliZaladowane<FormImport>();
    form<FPrzeglad>().hide();
    Czekaj(0.1);
    PokazNaWierzchu(form<FTerminale>());
}

void MDI::MenuOsoby_Click()
{
    form<FTerminale>().hide();
    form<FPrzeglad>().hide();
    FOsoby& osoby = form<FOsoby>();
    osoby.UlozOknoOsob();
    osoby.showMaximizedInPlace();
    osoby.zOrderFront();
}

void MDI::MenuOknaCzasowe_Click()
{
    PokazNaWierzchu(form<FPaski>());
}

void MDI::MenuRejestracja_Click()
{
    form<FWidokKluczy>().PokazUrzadzenie(biezaceUrzadzenie().Numer(), biezaceUrzadzenie().Nazwa());
}

void MDI::MenuPrzeglad_Click()
{
    form<FOsoby>().hide();
    UkryjJesliZaladowane<FormImport>();
    PokazNaWierzchu(form<FPrzeglad>());
}

void MDI::MenuNotatnik_Click()
{
    PokazNaWierzchu(form<FormNotatnik>());
}

void MDI::MenuHarmonogram_Click()
{
    KrokBezBledow([] { form<FHarmonogram>().PokazNaSrodku(); });
}

void MDI::SelekcjaJezyka_Click(int Index)
{
    if (Index < 1 || Index > 3)
        return;
    const std::optional<Wiadomosc> bladZapisu = WybierzJezyk(Index);
    // Looked up with the new base: the message already speaks the new language.
    platform::ui::dialogs().messageBox(PodajTekst(880) + QLatin1Char('\r') + PodajTekst(881),
                                       platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
    PokazWiadomosc(bladZapisu);
}

void MDI::MenuKomunikat_Click()
{
    form<FKomunikaty>().PokazNaSrodku();
}

void MDI::MenuWpiszKod_Click()
{
    // An open note is saved under the operator who opened it and closed
    // before the operator changes (the notepad follows the session).
    WylogujOperatora();

    // Nothing that needs a right stays open for whoever comes to the computer.
    UkryjJesliZaladowane<FOsoby>();
    UkryjJesliZaladowane<FormImport>();
    UkryjJesliZaladowane<FTerminale>();
    UkryjJesliZaladowane<FNazwyKluczy>();
    UkryjJesliZaladowane<FormPIN>();
    UkryjJesliZaladowane<FPaski>();
    UkryjJesliZaladowane<FPrzeglad>();
    UkryjJesliZaladowane<FWidokKluczy>();
    UkryjJesliZaladowane<FHarmonogram>();
    UkryjJesliZaladowane<FKomunikaty>();

    PokazNaWierzchu(form<FWpiszKod>());
}

void MDI::MenuKoniec_Click()
{
    ZakonczProgram();
}

void CzekajNaWyborJezyka()
{
    while (opcje().BazaJezyka < 1000) {
        QEventLoop petla;
        QTimer::singleShot(OdstepSprawdzaniaMs, &petla, &QEventLoop::quit);
        petla.exec();
    }
}
