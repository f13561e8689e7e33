/*
 * Turns the ticked family boxes or the chosen device's line into a bit mask, and a mask into the
 * list of event codes, in the order the blocks are appended here.
 */
#include "events/TypyZdarzen.h"

namespace {

void DodajZakres(std::vector<int>& kody, int od, int doKodu)
{
    for (int kod = od; kod <= doKodu; ++kod)
        kody.push_back(kod);
}

// Mask 0 passes for each family, so no box ticked lists everything rather than nothing.
bool Zawiera(int maska, int rodzina)
{
    return maska == 0 || (maska & rodzina) != 0;
}

}  // namespace

int RodzinaZdarzen(const std::array<bool, 3>& rodziny, bool opcjaUrzadzenia, const QString& liniaUrzadzenia)
{
    int maska = 0;
    // A box's index is its bit, so boxes 0 and 2 give 1 + 4 = 5; the Rodzina constants must keep
    // the box order for this to hold.
    for (size_t i = 0; i < rodziny.size(); ++i) {
        if (rodziny[i])
            maska += 1 << i;
    }
    if (!opcjaUrzadzenia)
        return maska;
    if (liniaUrzadzenia.contains(QLatin1StringView("KAV")) || liniaUrzadzenia.contains(QLatin1StringView("BEL")))
        return RodzinaKAV;
    if (liniaUrzadzenia.contains(QLatin1StringView("TROM")))
        return RodzinaTROM;
    return maska;
}

std::vector<int> KodyZdarzen(int maska)
{
    std::vector<int> kody;
    if (Zawiera(maska, RodzinaKAV)) {
        DodajZakres(kody, 101, 128);
        kody.push_back(166);
        DodajZakres(kody, 131, 137);
        DodajZakres(kody, 170, 174);
        DodajZakres(kody, 180, 189);
    }
    if (Zawiera(maska, RodzinaTROM)) {
        for (const int kod : {151, 152, 153, 158, 159})
            kody.push_back(kod);
        // 166 of the range is the KAV block's.
        for (int kod = 160; kod <= 169; ++kod) {
            // Skipped for a TROM-only mask too, so 166 appears only when the KAV block is listed.
            if (kod != 166)
                kody.push_back(kod);
        }
        kody.push_back(178);
        kody.push_back(179);
    }
    if (Zawiera(maska, RodzinaPRG)) {
        DodajZakres(kody, 500, 524);
        for (const int kod : {527, 528, 533, 534, 535})
            kody.push_back(kod);
    }
    return kody;
}
