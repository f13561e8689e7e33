#pragma once

// Dates and times written the way the interface language writes them
// (Polish, English or German, by opcje().BazaJezyka), whatever the locale of
// the machine: the long forms of the notepad's header and of every printout.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The locale of a language base: 2000 English (United Kingdom), 3000 German,
// anything else Polish.
QLocale LocaleJezyka(int bazaJezyka);
// The locale of the interface language.
QLocale LocaleJezyka();

// Qt's own texts (standard buttons, file and printer dialogs, the line
// editors' menu) and the widgets' month names and dates follow the interface
// language: at start-up, once the options file is read, and at every choice
// of a language.
void UstawJezykInterfejsu();

// The long date of the interface language ("środa, 10 kwietnia 2024",
// "Wednesday, 10 April 2024", "Mittwoch, 10. April 2024").
QString DataDlugaJezyka(const QDate& data);
// The long time of the interface language ("09:15:00"); a time of day has
// no time zone, so none is written.
QString CzasDlugiJezyka(const QTime& czas);
