#include "main/Main.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/BlokadaInstalacji.h"
#include "core/Bramki.h"
#include "core/Czekaj.h"
#include "core/GrupaInstalacji.h"
#include "core/InnaKopiaProgramu.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/PowtorzoneIdOsob.h"
#include "core/SprawdzenieBaz.h"
#include "core/TytulProgramu.h"
#include "core/ZakonczenieProgramu.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "devices/FNazwyKluczy.h"
#include "devices/FPaski.h"
#include "devices/FTerminale.h"
#include "events/FPrzeglad.h"
#include "files/SharedAccess.h"
#include "link/BazaKluczy.h"
#include "link/BazaMonitora.h"
#include "link/OdbiorKonfiguracji.h"
#include "link/TozsamoscKomputera.h"
#include "main/FStart.h"
#include "main/FWpiszKod.h"
#include "main/MDI.h"
#include "persons/FOsoby.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

using platform::ui::form;

namespace {

// Steps of the start screen's progress bar while the windows load.
constexpr int LiczbaKrokowPaska = 8;

// A folder the start-up makes is shared with the installation's group only
// (02770, the group of the base folder).
void UtworzFolder(const QString& wzgledna)
{
    platform::files::makeSharedFolder(SciezkaWBazie(wzgledna));
}

// "\Monitor" is shared with the reader program; every path into it is
// spelled so, since a file system that tells letter cases apart would see
// "monitor" as another folder.
void UtworzFoldery()
{
    for (const char* folder : {"\\Profile", "\\zdjecia", "\\notatki\\", "\\Monitor"})
        KrokBezBledow([folder] { UtworzFolder(QString::fromLatin1(folder)); });
}

void OtworzBazeTerminaleLubZakoncz()
{
    // A file without the configuration's tables (an empty one too) is
    // refused before anything could be written into it; one that another
    // program keeps locked past the wait is named as busy, and one that the
    // operator's account may not use for its permissions, not as wrong. A
    // journal left by a copy that died while it wrote is rolled back by the
    // look at the file.
    switch (OtworzBazeKonfiguracji()) {
    case StanBazyKonfiguracji::DoUzytku:
        return;
    case StanBazyKonfiguracji::Zajeta:
        KomunikatBazaZajeta(stanInstalacji().SciezkaTerminale).pokaz();
        break;
    case StanBazyKonfiguracji::BezUprawnien:
        KomunikatOProblemachBaz({{stanInstalacji().SciezkaTerminale, ProblemBazy::Rodzaj::BezUprawnien}})->pokaz();
        break;
    case StanBazyKonfiguracji::NieDoUzytku:
        platform::ui::dialogs().messageBox(PodajTekst(262) + QStringLiteral("\r\n") + PodajTekst(263),
                                           platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
        break;
    }
    zakonczProces(1);
}

void WczytajBramkiIPrefiks()
{
    WczytajBramki(PlikBramek());
    stanInstalacji().PrefiksKarty = PrefiksKartyZBramek(opcje().DlugoscPrefiksuKarty);
}

void PokazPostep(int tekst)
{
    form<FStart>().UstawTekstPostepu(QStringLiteral("Load ") + PodajTekst(tekst));
}

void UstawPasek(int wartosc)
{
    form<FStart>().UstawPasek(wartosc, LiczbaKrokowPaska);
}

// Loads window T hidden behind the progress label of text `tekst`.
template <class T>
void ZaladujOkno(int tekst, int wartoscPaska)
{
    KrokBezBledow([tekst] { PokazPostep(tekst); });
    Czekaj(0.1);
    KrokBezBledow([] { form<T>().hide(); });
    KrokBezBledow([wartoscPaska] { UstawPasek(wartoscPaska); });
}

// The monitor database the reader program takes rights and zones from. One
// found without tables is made anew from its template, and the operator is
// told so; one that stays without tables (it could not be made) is named as
// the start's check names an empty database.
void ZapewnijBazeMonitoraIZglos()
{
    const QString plik = SciezkaWBazie(QStringLiteral("\\Monitor\\BazaMonitora.mdb"));
    try {
        if (ZapewnijBazeMonitora() == BazaZSzablonu::UtworzonaZamiastPustej)
            KomunikatBazaUtworzonaNaNowo(plik).pokaz();
    } catch (const platform::db::DbError&) {
        if (BazaBezTabel(plik))
            KomunikatOProblemachBaz({{plik, ProblemBazy::Rodzaj::Uszkodzona}})->pokaz();
        throw;
    }
}

// A database whose person IDs are not unique is named at every start; it
// is not changed.
void ZglosPowtorzoneIdOsob()
{
    if (const std::optional<Wiadomosc> wiadomosc = WiadomoscOPowtorzonychIdOsob())
        wiadomosc->pokaz();
}

void PokazLogowanie()
{
    form<FWpiszKod>().show();
    // The login window is a child of the main window, which comes up with it
    // in the state set before (maximised).
    MDI& glowne = form<MDI>();
    glowne.setWindowState(Qt::WindowMaximized);
    glowne.show();
    form<FWpiszKod>().zOrderFront();
}

}  // namespace

void Main()
{
    // Message boxes that name no caption of their own carry the program's title.
    QCoreApplication::setApplicationName(TytulProgramu());
    // A file that can't be the installation group's is named once.
    ZglaszajPlikiPozaGrupaInstalacji();

    // Noted before anything else: the USB card reader belongs to a copy
    // already running on this computer.
    WykryjInnaKopieProgramu();

    // The start screen's load: options file, configuration database, departments.
    form<FStart>();

    // Another copy starting on this installation at the same time waits here
    // until this one has made and upgraded the databases.
    const BlokadaInstalacji blokada;

    UtworzFoldery();
    KrokBezBledow(ZapewnijBazeKluczy);
    KrokBezBledow(ZbudujPolaczenia);
    OtworzBazeTerminaleLubZakoncz();
    // A damaged database is named once, before the upgrade and the work on
    // it; the files are read meanwhile, while the main window loads.
    std::future<QList<ProblemBazy>> sprawdzenieBaz;
    KrokBezBledow([&sprawdzenieBaz] { sprawdzenieBaz = RozpocznijSprawdzanieBaz(); });
    KrokBezBledow(OtworzBazeKlucze);

    // The main window's load shows the start screen and waits for a language.
    KrokBezBledow([] {
        MDI& glowne = form<MDI>();
        glowne.hide();
        glowne.setWindowState(Qt::WindowMinimized);
    });

    KrokBezBledow(WczytajBramkiIPrefiks);
    KrokBezBledow([&sprawdzenieBaz] { PokazWynikSprawdzeniaBaz(sprawdzenieBaz); });

    KrokBezBledow([] {
        PokazPostep(792);
        // The device window's load upgrades the databases when it may.
        if (BazyDoAktualizacji())
            form<FStart>().UstawTekstPostepu(PodajTekst(978));
        form<FTerminale>().hide();
    });
    KrokBezBledow([] { UstawPasek(1); });
    ZaladujOkno<FWpiszKod>(706, 2);
    // The persons are counted for the window's caption when it is first
    // laid out: the start reads none of them.
    ZaladujOkno<FOsoby>(791, 3);
    ZaladujOkno<FPrzeglad>(794, 5);
    ZaladujOkno<FPaski>(703, 7);
    ZaladujOkno<FNazwyKluczy>(761, 8);
    KrokBezBledow([] { PokazPostep(704); });
    Czekaj(0.1);

    KrokBezBledow([] { form<FTerminale>().hide(); });
    KrokBezBledow([] { ZapiszTozsamoscKomputera(); });  // this computer in slot 005
    KrokBezBledow([] {
        MDI& glowne = form<MDI>();
        glowne.setWindowState(Qt::WindowMaximized);
        glowne.hide();
    });
    KrokBezBledow([] { platform::ui::unloadForm<FStart>(); });
    KrokBezBledow(ZglosPowtorzoneIdOsob);
    KrokBezBledow(PokazLogowanie);

    // Temporary marks of the person-in-device rows don't outlive a run.
    KrokBezBledow([] { WyczyscZnacznikiFL3(); });
    KrokBezBledow(ZapewnijBazeMonitoraIZglos);
    // A take-over of a configuration read back that ended between its two
    // transactions gets its rights copy now.
    KrokBezBledow([] { DokonczPrzerwaneOdbiory(); });
}
