#pragma once

#include <QList>
#include <QString>

// The "key=value;key=value" text of a connection string, as OLE DB writes
// it: a value is read up to the next ';' without its blanks at either end,
// or, when it starts with a double quote or an apostrophe, up to the
// matching quote (a doubled quote inside stands for one).
namespace platform::db::connectionstring {

struct Setting {
    QString key;
    QString value;
};

// The settings in order; parts without '=' or without a key are left out.
QList<Setting> parse(const QString& text);

// The settings joined, each value quoted when it needs it (quotedValue).
QString join(const QList<Setting>& settings);

// A value as it is written into a connection string so that parse() reads
// it back exactly: as it is when that is safe, else between double quotes
// (a ';', blanks at either end, a leading quote or apostrophe).
QString quotedValue(const QString& value);

// The value of the first setting named `key` (any letter case); empty when none.
QString valueOf(const QString& text, const QString& key);

}  // namespace platform::db::connectionstring
