#pragma once

#include <QHash>
#include "state/Opcje.h"
#include <QString>
#include <QStringList>
#include <QStringView>

// The text of `id` in the current language.
//
// Ids of 10000 and more name texts that exist once and read the same in
// every language; they are looked up as they are. Smaller ids are relative:
// the language base `opcje().BazaJezyka` (1000 Polish, 2000 English, 3000 German)
// is added at each call, so a change of language affects every later lookup.
// A text missing in the current language falls back to the Polish text of
// the same relative id; an id with no text at all gives an empty text.
QString PodajTekst(int id);

// The program's text table, compiled in from resources/texts/texts.txt.
namespace TextTable {

inline constexpr int kPolishBase = 1000;
inline constexpr int kEnglishBase = 2000;
inline constexpr int kGermanBase = 3000;
inline constexpr int kFirstSharedId = 10000;   // ids from here on: every language
inline constexpr auto kResourcePath = ":/texts/texts.txt";

// Whether `base` is the base of one of the table's languages.
bool isLanguageBase(int base);

// The whole table (absolute id -> text), read from the resource on first use.
const QHash<int, QString>& all();

// Reads the table's text form: "<id><TAB><text>" per line, the text running
// to the end of the line; "\n" in a text is a line break and "\\" a
// backslash; empty lines and lines starting with '#' are skipped. A line that
// can't be read, or repeats an id, is left out and described in `errors`.
QHash<int, QString> parse(QStringView content, QStringList* errors = nullptr);

// The lookup rule of PodajTekst over a given table and language base; any
// id and base are safe (an absolute id that no int can hold names no text).
QString lookUp(const QHash<int, QString>& table, int id, int languageBase);

}  // namespace TextTable
