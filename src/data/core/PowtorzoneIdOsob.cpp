/*
 * Reads the repeated person IDs and words them as one warning; a database error ends in no
 * message, just as an empty result does.
 */
#include "core/PowtorzoneIdOsob.h"

#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "tables/Osoby.h"

#include <QStringList>

namespace {

constexpr int TekstPowtorzoneId = 335;  // "... ID osób ... : " and the IDs
constexpr std::size_t NajwiecejWymienionych = 20;

}  // namespace

std::optional<Wiadomosc> WiadomoscOPowtorzonychIdOsob()
{
    std::vector<long> powtorzone;
    try {
        powtorzone = PowtorzoneIdOsob();
    } catch (const platform::db::DbError&) {
        return std::nullopt;
    }
    if (powtorzone.empty())
        return std::nullopt;
    QStringList id;
    for (std::size_t i = 0; i < powtorzone.size() && i < NajwiecejWymienionych; ++i)
        id << QString::number(powtorzone[i]);
    QString tekst = PodajTekst(TekstPowtorzoneId) + id.join(QStringLiteral(", "));
    // The number in brackets counts the repeated IDs in total, not those left out: 25 of them give
    // twenty IDs, then ", ... (25)".
    if (powtorzone.size() > NajwiecejWymienionych)
        tekst += QStringLiteral(", ... (%1)").arg(powtorzone.size());
    return Wiadomosc{tekst, platform::ui::MsgIcon::Exclamation};
}
