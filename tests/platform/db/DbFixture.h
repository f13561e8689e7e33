#pragma once

#include "db/Connection.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace dbtest {

// The password of the test databases' connection strings; it must never show.
inline const QString kPassword = QStringLiteral("Sekret#42");

inline QString connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=false"
                          ";Jet OLEDB:Database Password=%1;Data Source=%2")
        .arg(kPassword, path);
}

// The kind of the DbError that `action` throws (fails the test when none).
inline platform::db::DbErrorKind errorKindOf(const std::function<void()>& action, QString* description = nullptr)
{
    try {
        action();
    } catch (const platform::db::DbError& error) {
        if (description)
            *description = error.description();
        return error.kind();
    }
    ADD_FAILURE() << "no DbError thrown";
    return platform::db::DbErrorKind::Other;
}

// A fresh database file "bazy/test.mdb" in a temporary folder, and an open
// connection to it.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("bazy"));
        path = dir.path() + "/bazy/test.mdb";
        platform::db::Connection::createDatabase(path);
        db.open(connectionStringFor(path));
    }

    QString connectionString() const { return connectionStringFor(path); }

    QTemporaryDir dir;
    QString path;
    platform::db::Connection db;
};

}  // namespace dbtest
