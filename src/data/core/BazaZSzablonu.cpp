#include "core/BazaZSzablonu.h"

#include "core/Instalacja.h"
#include "core/SprawdzenieBaz.h"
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

BazaZSzablonu ZapewnijBaze(const QString& sciezka, const QString& szablon,
                           const std::function<void(Connection&)>& uzupelnij)
{
    if (QFileInfo::exists(sciezka)) {
        // A crash between the copy and the completion leaves the template's
        // tables: completed at the next start like any half-made file.
        const bool pusta = BazaBezTabel(sciezka);
        if (pusta)
            Connection::copyDatabase(szablon, sciezka);
        Uzupelnij(sciezka, uzupelnij);
        return pusta ? BazaZSzablonu::UtworzonaZamiastPustej : BazaZSzablonu::Byla;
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
        return BazaZSzablonu::Byla;
    }
    return BazaZSzablonu::Utworzona;
}
