// The card of the device window (Wizytowka 0..3 and the picture Obraz)
// describing a device: its number or that it is switched off, its name, the
// picture and the line of its type, and for a key depository its connection
// and version. The persons grid shows a person in the same card
// (FTerminale_WizytowkaOsoby.cpp).

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "devices/PoleObrazu.h"
#include "tables/Terminale.h"
#include "tables/WersjaUrzadzenia.h"
#include "ui/Label.h"

namespace {

// The second line of a key depository's type: where it is connected and,
// on a COM port, its version; stored values as they are, blanks included
// (a device that has not reported a version shows none).
QString PolaczenieKAV(const Urzadzenie& u)
{
    if (u.PortCom.trimmed() == QLatin1String("LAN"))
        return QStringLiteral("IP ") + u.IP;
    const QString wersja = u.WersjaDEP == KodWersji(QVariant()) ? QString() : u.WersjaDEP;
    return QStringLiteral("COM ") + u.PortCom + QStringLiteral("-wer. ") + wersja;
}

}  // namespace

std::optional<Urzadzenie> FTerminale::PokazOpisUrzadzenia(const QString& Numer)
{
    WizytowkaOsoby = false;

    const std::optional<Urzadzenie> u = CzytajUrzadzenie(Numer);
    if (!u) {
        // No such device (an empty device table leaves no current device):
        // the card shows nothing of another device.
        WyczyscWizytowke();
        if (!Numer.isEmpty())
            Wizytowka(0).setText(PodajTekst(46) + QStringLiteral(": ") + Numer);
        return u;
    }

    if (u->PominKAV)
        Wizytowka(0).setText(QStringLiteral("KAV ") + Numer + QStringLiteral(" jest wyłączone."));
    else
        Wizytowka(0).setText(PodajTekst(46) + QStringLiteral(": ") + Numer);
    Wizytowka(1).setText(u->Nazwa);

    // An unknown type leaves the picture and the type line as they were.
    if (const RodzajUrzadzenia* rodzaj = RodzajUrzadzeniaOSlowie(u->Typ.trimmed())) {
        Obraz->pokazObraz(rodzaj->Obraz);
        QString linia = PodajTekst(rodzaj->TekstOpisu);
        if (rodzaj->Idtypu == IdTypuKAV)
            linia += QLatin1Char('\n') + PolaczenieKAV(*u);
        Wizytowka(2).setText(linia);
    }
    Wizytowka(3).hide();
    return u;
}

void FTerminale::WyczyscWizytowke()
{
    for (int i = 0; i <= 2; ++i)
        Wizytowka(i).clear();
    Wizytowka(3).hide();
    Obraz->wyczysc();
}
