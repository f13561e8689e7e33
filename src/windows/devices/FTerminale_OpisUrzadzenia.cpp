// The card of the device window (Wizytowka 0..3 and the picture Obraz)
// describing a device: its number or that it is switched off, its name, the
// picture and the line of its type, and for a key depository its connection
// and version. The persons grid shows a person in the same card.

#include "devices/FTerminale.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "devices/PoleObrazu.h"
#include "tables/Terminale.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Label.h"

namespace {

QString Tekst(const platform::db::Recordset& rs, const char* pole)
{
    return rs.value(QLatin1StringView(pole)).toString();  // Null reads as empty
}

// The second line of a key depository's type: where it is connected and,
// on a COM port, its version; stored values as they are, blanks included.
QString PolaczenieKAV(const platform::db::Recordset& rs)
{
    const QString port = Tekst(rs, "PortCom");
    if (port.trimmed() == QLatin1String("LAN"))
        return QStringLiteral("IP ") + Tekst(rs, "IP");
    return QStringLiteral("COM ") + port + QStringLiteral("-wer. ") + Tekst(rs, "WersjaDEP");
}

}  // namespace

void FTerminale::PokazOpisUrzadzenia(const QString& Numer)
{
    g().WizytowkaOsoby = false;

    platform::db::Recordset rs;
    try {
        rs.open(BazaTerminale(), QStringLiteral("SELECT * FROM Terminale WHERE numer = ?"), {Numer});
    } catch (const platform::db::DbError&) {
    }

    if (!rs.isOpen() || rs.eof()) {
        // No such device (an empty device table leaves no current device):
        // the card shows nothing of another device.
        WyczyscWizytowke();
        if (!Numer.isEmpty())
            Wizytowka(0).setText(PodajTekst(46) + QStringLiteral(": ") + Numer);
        return;
    }

    if (rs.value(QStringLiteral("PominKAV")).toBool())
        Wizytowka(0).setText(QStringLiteral("KAV ") + Numer + QStringLiteral(" jest wyłączone."));
    else
        Wizytowka(0).setText(PodajTekst(46) + QStringLiteral(": ") + Numer);
    Wizytowka(1).setText(Tekst(rs, "Nazwa"));

    // An unknown type leaves the picture and the type line as they were.
    if (const RodzajUrzadzenia* rodzaj = RodzajUrzadzeniaOSlowie(Tekst(rs, "Typ").trimmed())) {
        Obraz->pokazObraz(rodzaj->Obraz);
        QString linia = PodajTekst(rodzaj->TekstOpisu);
        if (rodzaj->Idtypu == IdTypuKAV)
            linia += QLatin1Char('\n') + PolaczenieKAV(rs);
        Wizytowka(2).setText(linia);
    }
    Wizytowka(3).hide();
}

void FTerminale::WyczyscWizytowke()
{
    for (int i = 0; i <= 2; ++i)
        Wizytowka(i).clear();
    Wizytowka(3).hide();
    Obraz->wyczysc();
}
