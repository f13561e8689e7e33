#pragma once

// The language of Qt's own texts and the locale of the widgets: the standard
// buttons (Yes, No, OK, Cancel), the open, save and printer dialogs, the line
// editors' context menu, and the month and weekday names and dates the
// widgets write (calendars, date editors, grids).

#include <QLocale>

namespace platform::ui {

// Qt's own texts in the language of `locale` (Qt's translations
// "qtbase_<language>" from Qt's translations folder, or from "translations"
// beside the program; none for English) and `locale` as the default locale,
// numbers written without group separators, as the original controls wrote
// them. Widgets already made take the new locale. A translation that can't
// be found leaves Qt's texts in English; nothing fails.
void setInterfaceLocale(const QLocale& locale);

// Whether Qt's own texts are translated now (false: English).
bool interfaceTranslated();

// Back to the locale of the start and Qt's texts in English.
void resetInterfaceLocale();

}  // namespace platform::ui
