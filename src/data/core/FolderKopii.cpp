/*
 * Picks a free name for a database copy and makes the copy in two steps: copyDatabase fills a
 * temporary file in the target's own folder, then a rename gives it the final name. When a step
 * throws, the QTemporaryFile destructor removes the unfinished file.
 */
#include "core/FolderKopii.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "files/SharedAccess.h"
#include "files/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

using platform::db::DbError;
using platform::db::DbErrorKind;

QString WolnyPlikKopii(const QString& nazwa)
{
    QString plik = SciezkaWBazie(nazwa + QStringLiteral(".mdb"));
    // The name without a number counts as the first, so with x.mdb and x_2.mdb present the result
    // is x_3.mdb.
    for (int licznik = 2; QFileInfo::exists(plik); ++licznik)
        plik = SciezkaWBazie(nazwa + QStringLiteral("_%1.mdb").arg(licznik));
    return plik;
}

void ZrobKopieBazy(const QString& zrodlo, const QString& plik)
{
    const QFileInfo cel(plik);
    QTemporaryFile tymczasowy(cel.absolutePath() + u'/' + cel.completeBaseName() + QStringLiteral(".XXXXXX.tmp"));
    // Cleared so that a value left by an earlier call isn't reported as the reason of this
    // failure.
    errno = 0;
    if (!tymczasowy.open())
        throw DbError(DbErrorKind::Other, platform::files::fileErrorText(tymczasowy, errno)
                                              + QStringLiteral(" ('%1')").arg(plik));
    tymczasowy.close();  // kept until it is renamed, removed on every failure
    platform::files::shareWithGroup(tymczasowy.fileName());
    platform::db::Connection::copyDatabase(zrodlo, tymczasowy.fileName());
    // Never over a copy that another computer made under this name meanwhile.
    if (!QFile::rename(tymczasowy.fileName(), plik))
        throw DbError(DbErrorKind::AlreadyExists, QStringLiteral("Can't create the file '%1'.").arg(plik));
}
