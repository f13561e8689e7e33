#include "reguly/ZmianyWiersza.h"

#include "reguly/RodzinaUrzadzenia.h"

namespace {

constexpr int LiczbaTrybow = 4;        // "-------------", PIN, KARTA, KARTA + PIN
constexpr int TekstNadzor = 130;       // "Nadzór"
constexpr int TekstBezAktywacji = 138; // "Bez aktyw. kart"

// The status text the reader program leaves in DataUtworzenia for a row its
// device doesn't hold.
const QString BrakKAV = QStringLiteral("brak KAV");

}  // namespace

std::optional<QDate> KoniecPrawa(const QVariant& doKiedy)
{
    const QDate data = doKiedy.toDate();
    if (!doKiedy.isValid() || !data.isValid())
        return std::nullopt;
    return data;
}

bool WaznoscTrwa(const std::optional<QDate>& doKiedy, const QDate& dzis)
{
    return !doKiedy || !doKiedy->isValid() || *doKiedy >= dzis;
}

bool AktywnyPoWyborzeTrybu(int idTrybu, bool osobaAktywna, const std::optional<QDate>& doKiedy, const QDate& dzis)
{
    return idTrybu != 0 && osobaAktywna && WaznoscTrwa(doKiedy, dzis);
}

std::optional<bool> AktywnyPoKliknieciu(bool aktywny, int idTrybu, bool osobaAktywna,
                                        const std::optional<QDate>& doKiedy, const QDate& dzis)
{
    if (idTrybu == 0 || !osobaAktywna)
        return std::nullopt;
    return WaznoscTrwa(doKiedy, dzis) ? !aktywny : aktywny;
}

int LiczbaTrybowNaLiscie(int typ)
{
    return typ == IdTypuBEL ? LiczbaTrybow + 1 : LiczbaTrybow;
}

std::optional<int> TekstDziewiatejBramki(int typ, bool wersjaZAktywacjaKart, bool drugieOkno)
{
    if (typ != IdTypuKAV)
        return std::nullopt;
    return drugieOkno && wersjaZAktywacjaKart ? TekstBezAktywacji : TekstNadzor;
}

UsuniecieWiersza DecyzjaUsuniecia(int idTrybu, bool wyslany, long idOsoby, const QString& dataUtworzenia)
{
    // A row without a mode goes whether it was sent or not.
    if (idTrybu == 0 || idOsoby == 0 || dataUtworzenia.contains(BrakKAV))
        return UsuniecieWiersza::Usun;
    return idTrybu > 0 && wyslany ? UsuniecieWiersza::Ostrzez : UsuniecieWiersza::Zostaw;
}
