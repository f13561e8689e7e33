#pragma once

// The operator's notes file: notatki\ + the operator's ID + "not.txt" under
// the base folder (125not.txt for the person with ID 125), Windows-1250 text
// with CR LF lines. Each opening puts a header with the date and time on
// top and keeps the first 41000 characters of the old text below it, so the
// newest notes stay and the oldest fall off the end.

#include "core/Wiadomosc.h"

#include <QDateTime>
#include <QString>

#include <optional>

// How much of the old notes an opening keeps, in characters.
inline constexpr int DlugoscNotatek = 41000;

// The notes file of an operator.
QString PlikNotatek(long idOperatora);

// The header put on top at each opening: the long date TAB the long time of
// the interface language, an empty line and a line of 40 underscores, each
// line ended by CR LF.
QString NaglowekNotatki(const QDateTime& kiedy);

// What an opening shows: the header, then the first 41000 characters of the
// operator's file (nothing of it when the file is missing or unreadable).
// Line ends as in the file (CR LF).
QString OtworzNotatke(long idOperatora, const QDateTime& kiedy);

// Replaces the operator's file with the text, its line ends made CR LF and
// the last line ended too. A file that can't be written keeps what it held,
// and the critical message to show comes back.
std::optional<Wiadomosc> ZapiszPlikNotatek(long idOperatora, const QString& tekst);
