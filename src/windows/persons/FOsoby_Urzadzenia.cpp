// The persons window: the device boxes below the details, one per device,
// and the adding of the shown person to a device by ticking its box.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "devices/FTerminale.h"
#include "reguly/LiczbaZPoczatku.h"
#include "reguly/LimitOsob.h"
#include "tables/Terminale.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>

#include <algorithm>
#include <vector>

using namespace platform::ui;

namespace {

constexpr int TekstBrakUrzadzen = 291;       // "Brak urządzeń."
constexpr int TekstUzytkownik = 5;           // "Użytkownik"
constexpr int TekstOsoba = 12;               // "Osoba: "
constexpr int TekstJuzWUrzadzeniu = 13;      // "już występuje w tym urządzeniu."
constexpr int TekstIdZaDuze = 339;           // "Do tego urządzenia nie można przypisać osoby z ID > 1000"
constexpr int TekstPrzekroczonoLimit = 470;  // "Przekroczono ilość użytkowników dla tego urządzenia."
const QString IdMniejszeNiz1000 = QStringLiteral("W tym urządzeniu ID osoby musi być mniejsze niż 1000");

// The frame and its boxes (twips): columns of ten.
constexpr int SzerokoscRamki = 2500;
constexpr int WysokoscRamki = 900;
constexpr int PrzyrostWysokosci = 270;
constexpr int WysokoscRosnieDo = 11;  // devices
constexpr int Margines = 250;
constexpr int SzerokoscKolumny = 2500;
constexpr int WysokoscPola = 250;
constexpr int PolWKolumnie = 10;
constexpr int SzerokoscPola = 2400;
constexpr int OdstepKolumn = SzerokoscKolumny - SzerokoscPola;

const char* const WlasnoscTypu = "Idtypu";
const QString Oddzielnik = QStringLiteral(" - ");

// The device name from a box's caption: what follows the number and " - ".
QString NazwaZPodpisu(const QString& podpis)
{
    const qsizetype oddzielnik = podpis.indexOf(Oddzielnik);
    return oddzielnik < 0 ? QString() : podpis.mid(oddzielnik + Oddzielnik.size());
}

}  // namespace

void FOsoby::PodlaczUrzadzeniaOsoby()
{
    // The click comes once the box shows its new state.
    CheckDepo.connectEach(this, &QCheckBox::clicked, [this](int i) { CheckDepo_MouseUp(i, 1, 0, 0, 0); });
    PodlaczSiatkeUprawnien();
    PodlaczListeStanowisk();
}

void FOsoby::ZaladujUrzadzenia()
{
    resizeTwips(FrameUrzadzen, SzerokoscRamki, WysokoscRamki);
    for (const int indeks : CheckDepo.indexes())
        CheckDepo.remove(indeks);
    BrakUrzadzen.reset();
    QString blad;
    const std::optional<std::vector<UrzadzenieWRamce>> urzadzenia = CzytajUrzadzeniaDoRamki(&blad);
    if (!urzadzenia) {
        BrakUrzadzen = Wiadomosc{blad, MsgIcon::Critical};
        return;
    }
    if (urzadzenia->empty()) {
        BrakUrzadzen = Wiadomosc{PodajTekst(TekstBrakUrzadzen)};
        return;
    }
    std::vector<QCheckBox*> pola;
    for (const UrzadzenieWRamce& u : *urzadzenia) {
        auto* pole = new QCheckBox(u.Numer + Oddzielnik + u.Nazwa, FrameUrzadzen);
        pole->setProperty(WlasnoscTypu, u.Idtypu);
        CheckDepo.add(LiczbaZPoczatku(u.Numer), pole);
        pola.push_back(pole);
    }
    // Every box as wide as the longest caption needs (a device name may take
    // all its 20 characters), never narrower than the design's.
    int szerokoscPola = SzerokoscPola;
    for (const QCheckBox* pole : pola)
        szerokoscPola = std::max(szerokoscPola, pixelsToTwipsX(pole->sizeHint().width()));
    const int szerokoscKolumny = szerokoscPola + OdstepKolumn;
    int i = 0;
    for (QCheckBox* pole : pola) {
        setGeometryTwips(pole, Margines + szerokoscKolumny * (i / PolWKolumnie),
                         Margines + WysokoscPola * (i % PolWKolumnie), szerokoscPola, WysokoscPola);
        pole->show();
        if (i < WysokoscRosnieDo)
            setHeightTwips(FrameUrzadzen, heightTwips(FrameUrzadzen) + PrzyrostWysokosci);
        ++i;
    }
    const QCheckBox* ostatnie = pola.back();
    setWidthTwips(FrameUrzadzen, leftTwips(ostatnie) + widthTwips(ostatnie) + Margines);
}

void FOsoby::CheckDepo_MouseUp(int Index, int, int, float, float)
{
    QCheckBox* pole = CheckDepo.find(Index);
    if (!pole || !pole->isChecked())
        return;
    const QString numer = QStringLiteral("%1").arg(LiczbaZPoczatku(pole->text()), 4, 10, QLatin1Char('0'));
    bool dodano = false;
    const bool bezBledu = ChronBaze([&] {
        if (!DatOsoby->isOpen() || DatOsoby->absolutePosition() < 1) {
            dodano = true;  // no person: the box is left as it is
            return;
        }
        platform::db::Recordset& osoba = DatOsoby->recordset();
        const long id = long(osoba.value(QStringLiteral("IdOsoby")).toLongLong());
        if (!UrzadzeniePrzyjmujeOsobe(numer, id)) {
            dialogs().messageBox(IdMniejszeNiz1000);
            return;
        }
        QString nazwisko = osoba.value(QStringLiteral("NazwiskoImie")).toString();
        if (nazwisko.trimmed().isEmpty()) {
            // A person without a name goes in under a default one, taken
            // into use from today.
            nazwisko = PodajTekst(TekstUzytkownik) + u' ' + QString::number(id);
            const bool zajmowane = ZajmowaneMiejsce();
            osoba.setValue(QStringLiteral("NazwiskoImie"), nazwisko);
            osoba.setValue(QStringLiteral("Aktywny"), true);
            osoba.setValue(QStringLiteral("Nowy"), true);
            osoba.setValue(QStringLiteral("OdKiedy"), platform::time::now().date());
            if (!zajmowane)
                ZapiszWierszOsoby();
            else if (!ZapiszZajecieMiejsca())
                return;
            Label4(0).setText(nazwisko);
        }
        dodano = !pole->isChecked()
            || DodajOosobeDoUrzadzenia(osoba.value(QStringLiteral("Aktywny")).toBool(), id, numer, nazwisko,
                                       pole->property(WlasnoscTypu).toInt());
    });
    // A refusal, or a row that can't be saved, leaves the box unticked. The
    // box may be gone meanwhile (the boxes are built anew at activation).
    if ((!bezBledu || !dodano) && CheckDepo.find(Index))
        CheckDepo(Index).setChecked(false);
}

bool FOsoby::DodajOosobeDoUrzadzenia(bool Aktywny, long IdOsoby, const QString& IdTerm, const QString& Nazwisko,
                                     int Typ)
{
    if (IdOsoby < 1)
        return false;
    if (!UrzadzeniePrzyjmujeOsobe(IdTerm, IdOsoby)) {
        dialogs().messageBox(PodajTekst(TekstIdZaDuze));
        return false;
    }
    if (CzyOsobaWUrzadzeniu(IdOsoby, IdTerm)) {
        dialogs().messageBox(PodajTekst(TekstOsoba) + Nazwisko + u'\n' + PodajTekst(TekstJuzWUrzadzeniu),
                             MsgButtons::OK, MsgIcon::Exclamation, QString());
        // The boxes as the stored rows have them.
        WyswietlDaneOsoby();
        return true;
    }
    if (FTerminale::CzyNieZaDuzoOsob(IdTerm)) {
        dialogs().messageBox(PodajTekst(TekstPrzekroczonoLimit));
        return false;
    }
    const QCheckBox* pole = CheckDepo.find(LiczbaZPoczatku(IdTerm));
    const QString nazwaUrzadzenia = pole ? NazwaZPodpisu(pole->text()) : QString();
    if (!WstawNowyWiersz(NowyWiersz(PochodzenieWiersza::OknoOsob, IdTerm, Typ, nazwaUrzadzenia, IdOsoby, Nazwisko,
                                    Aktywny)))
        return false;
    CzytajWierszeUprawnien();
    UlozDaneObokSiatki();
    ZglosZmianyUprawnien();
    return true;
}
