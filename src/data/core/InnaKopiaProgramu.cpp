#include "core/InnaKopiaProgramu.h"

#include "state/StanCzytnika.h"

#include <QDir>
#include <QLockFile>

#include <memory>

bool WykryjInnaKopieProgramu()
{
    static std::unique_ptr<QLockFile> blokada;
    if (!blokada) {
        auto plik = std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("kavkon.instance.lock")));
        // Never taken over as stale while its holder lives; a holder that
        // died leaves a lock that tryLock removes.
        plik->setStaleLockTime(0);
        if (plik->tryLock(0))
            blokada = std::move(plik);
    }
    stanCzytnika().InnaKopiaNaTymKomputerze = !blokada;
    return !blokada;
}
