#include "core/BlokadaInstalacji.h"

#include "core/Instalacja.h"
#include "files/SharedAccess.h"

#include <QLockFile>

#include <memory>

namespace {

// One lock per process, whatever the nesting of its holders.
struct StanBlokady {
    std::unique_ptr<QLockFile> plik;
    int glebokosc = 0;
};

StanBlokady& stan()
{
    static StanBlokady s;
    return s;
}

}  // namespace

QString BlokadaInstalacji::sciezka()
{
    return SciezkaWBazie(QStringLiteral("\\bazy\\kavkon.lock"));
}

BlokadaInstalacji::BlokadaInstalacji(int limitSekund)
{
    StanBlokady& s = stan();
    if (s.glebokosc > 0) {
        ++s.glebokosc;
        wzieta_ = true;
        return;
    }
    auto plik = std::make_unique<QLockFile>(sciezka());
    // A lock left by a process that died on this computer is taken over at
    // once; one of another computer only after it is this old.
    plik->setStaleLockTime(5 * 60 * 1000);
    if (!plik->tryLock(limitSekund * 1000))
        return;
    // The group's like every file of the installation: another operator's
    // start reads it to know whether its holder still lives.
    platform::files::giveFolderGroup(sciezka());
    s.plik = std::move(plik);
    s.glebokosc = 1;
    wzieta_ = true;
}

BlokadaInstalacji::~BlokadaInstalacji()
{
    StanBlokady& s = stan();
    if (!wzieta_ || --s.glebokosc > 0)
        return;
    s.plik.reset();  // unlocks and removes the file
}
