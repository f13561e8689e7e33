#include "core/BazaZSzablonu.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "files/SharedAccess.h"

#include <QFile>
#include <QFileInfo>

using platform::db::Connection;
using platform::db::DbError;
using platform::db::DbErrorKind;

namespace {

void Uzupelnij(const QString& sciezka, const std::function<void(Connection&)>& uzupelnij)
{
    Connection baza(PolaczenieDoBazy(sciezka));
    baza.beginTrans();
    try {
        uzupelnij(baza);
        baza.commitTrans();
    } catch (...) {
        baza.rollbackTrans();
        throw;
    }
}

}  // namespace

void ZapewnijBaze(const QString& sciezka, const QString& szablon, const std::function<void(Connection&)>& uzupelnij)
{
    if (QFileInfo::exists(sciezka)) {
        Uzupelnij(sciezka, uzupelnij);
        return;
    }
    // The temporary file of a start that died here is made anew.
    const QString tymczasowa = sciezka + QStringLiteral(".nowa");
    QFile::remove(tymczasowa);
    Connection::copyDatabase(szablon, tymczasowa);
    platform::files::shareWithGroup(tymczasowa);
    try {
        Uzupelnij(tymczasowa, uzupelnij);
    } catch (...) {
        QFile::remove(tymczasowa);
        throw;
    }
    if (!QFile::rename(tymczasowa, sciezka)) {
        QFile::remove(tymczasowa);
        // Another computer made it meanwhile: complete that one instead.
        if (!QFileInfo::exists(sciezka))
            throw DbError(DbErrorKind::Other, QStringLiteral("can't create %1").arg(sciezka));
        Uzupelnij(sciezka, uzupelnij);
    }
}
