// The persons window: the CSV import of persons.
#include "persons/FOsoby.h"

#include "core/ImportOsob.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/PolaLiniiImportu.h"
#include "db/Connection.h"
#include "link/ZmianyOsoby.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DialogService.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <map>
#include <memory>

using namespace platform::ui;

namespace {

constexpr int TekstWszystkiePliki = 376;  // "Wszystkie pliki "
constexpr int TekstPrzerwanoWLinii = 968;  // "Import przerwany w linii "
constexpr int TekstNieWybranoPliku = 971;  // "Nie wybrano pliku."
constexpr int TekstNieOdczytanoPliku = 972;  // "Nie można odczytać pliku."

const QString FormatKonca = QStringLiteral("yyyy-MM-dd");

// A failure ends the run: its description in a plain box.
void PokazBladImportu(const QString& opis)
{
    dialogs().messageBox(opis, MsgButtons::OK, MsgIcon::None);
}

// A person whose active flag the run changed, as last written.
struct ZmianaAktywnosci {
    bool aktywny = false;
    QString nazwisko;
    QString koniec;  // "yyyy-MM-dd"
};

}  // namespace

struct FOsoby::PostepImportu {
    std::unique_ptr<platform::db::Connection> baza;
    QDate dzis;
    QChar separator;
    // The department list refused a name or its file a write: said once a run.
    bool listaZgloszona = false;
    // Pushed to the devices once each, after the run.
    std::map<long, ZmianaAktywnosci> zmiany;
};

// Each line is written on its own; the first that fails ends the run, and
// the persons written before stay. The persons whose active flag changed
// are pushed to their devices, and the list is read anew, however it ended.
void FOsoby::ImportujOsobyZCsv()
{
    FileDialogOptions wybor;
    wybor.filter = PodajTekst(TekstWszystkiePliki) + QStringLiteral("|*.*|*.csv|*.csv");
    wybor.filterIndex = 2;
    wybor.initialDir = QCoreApplication::applicationDirPath();
    const std::optional<QString> plik = dialogs().openFileDialog(wybor);
    const std::optional<PlikImportuOsob> dane = plik ? CzytajPlikImportuOsob(*plik) : std::nullopt;
    PostepImportu postep;
    if (!dane) {
        PokazBladImportu(PodajTekst(plik ? TekstNieOdczytanoPliku : TekstNieWybranoPliku));
    } else {
        if (dane->obciety)
            dialogs().messageBox(QStringLiteral("Jednorazowo można iportować 1000 linii danych."), MsgButtons::OK,
                                 MsgIcon::Critical);
        BarOsob->setMaximum(dane->linii);
        const QString separator = dialogs().inputBox(QStringLiteral("Proszę wprowadzić znak separatora."));
        postep.separator = separator.isEmpty() ? QChar(u' ') : separator.front();
        postep.dzis = platform::time::now().date();
        try {
            postep.baza = OtworzPolaczenie(stanInstalacji().PolaczenieTerminaleKopia);
            // A line holding a quoted line break takes more than one of the
            // file's: the failure names the first, the bar passes them all.
            for (const LiniaImportu& linia : LinieImportu(dane->tekst, postep.separator)) {
                if (!ImportujLinie(postep, linia.numer, linia.tekst))
                    break;
                BarOsob->setValue(linia.numer + linia.linii - 1);
            }
        } catch (const platform::db::DbError& blad) {
            PokazBladImportu(blad.description());
        }
        postep.baza.reset();
    }
    std::optional<WidokZmianOsoby> widok;
    for (const auto& [id, zmiana] : postep.zmiany) {
        zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;
        widok = WprowadzZmianyOsoby(id, zmiana.aktywny, zmiana.nazwisko, zmiana.koniec);
    }
    if (widok)
        PokazZmianyOsoby(*widok);
    ChronBaze([this] { DatOsoby->refresh(); });
}

// False when the line failed (its number and the reason shown).
bool FOsoby::ImportujLinie(PostepImportu& postep, int numer, const QString& linia)
{
    const auto blad = [numer](const QString& opis) {
        PokazBladImportu(PodajTekst(TekstPrzerwanoWLinii) + QString::number(numer) + QStringLiteral("\r\n") + opis);
        return false;
    };
    const LiniaImportuOsoby wynik = CzytajLinieImportuOsoby(linia, postep.separator, opcje().FormatDatyDlugiej);
    if (wynik.blad)
        return blad(*wynik.blad);
    if (!wynik.osoba)
        return true;  // a header or a line without an ID
    const OsobaZImportu& osoba = *wynik.osoba;

    if (!osoba.Nazwadzialu.trimmed().isEmpty() && !DzialNaLiscie(osoba.Nazwadzialu)) {
        const std::optional<Wiadomosc> wiadomosc = DodajDzial(osoba.Nazwadzialu);
        if (wiadomosc && !postep.listaZgloszona) {
            wiadomosc->pokaz();
            postep.listaZgloszona = true;
        }
    }
    ZapisOsobyZImportu zapis;
    try {
        zapis = ZapiszOsobeZImportu(*postep.baza, osoba, postep.dzis);
    } catch (const platform::db::DbError& bladBazy) {
        return blad(bladBazy.description());
    }
    const auto poprzednia = postep.zmiany.find(osoba.IdOsoby);
    if (poprzednia != postep.zmiany.end() || (!zapis.nowa && zapis.aktywny != zapis.aktywnyPrzed))
        postep.zmiany[osoba.IdOsoby] = {zapis.aktywny, osoba.NazwiskoImie, zapis.waznosc.koniec().toString(FormatKonca)};
    return true;
}
