#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace platform::ui {

// The buttons of a message box.
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };

// The icon of a message box. Exclamation is the warning triangle.
enum class MsgIcon { None, Critical, Exclamation, Information, Question };

// The button the operator pressed.
enum class MsgResult { OK, Cancel, Yes, No };

// How a printer dialog ended. Failed covers a dialog that could not be shown
// or could not set up the printer; callers treat it as a cancel.
enum class PrinterDialogResult { Accepted, Cancelled, Failed };

// What an open or save dialog shows.
struct FileDialogOptions {
    // Alternating labels and patterns, "Label|*.ext|Label|*.ext"; a pattern
    // may list several globs separated by ';'. Empty: all files.
    QString filter;
    int filterIndex = 1;  // 1-based: which label is preselected
    QString initialDir;   // start folder; empty: the dialog's choice
    QString fileName;     // preselected file name (or full path)
    QString title;        // empty: the dialog's own title
};

// Every message box, input box, file dialog and printer dialog of the program
// goes through the current DialogService, so that tests can replace the real
// dialogs with a scripted fake (tests/support/FakeDialogService.h).
//
// The real dialogs are modal and run a nested event loop: timers and posted
// events keep being processed while they are open.
class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box. An empty title means the application's name.
    // Texts may break lines with CR, LF or CR LF.
    virtual MsgResult messageBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                                 MsgIcon icon = MsgIcon::None, const QString& title = {}) = 0;

    // An input box with a prompt, a title (empty: the application's name) and
    // a default answer. Returns the text typed; Cancel gives an empty text.
    virtual QString inputBox(const QString& prompt, const QString& title = {},
                             const QString& defaultText = {}) = 0;

    // An input box for a secret (a password): what is typed is masked, no
    // default answer is offered. Returns the text typed; Cancel gives an
    // empty text.
    virtual QString passwordBox(const QString& prompt, const QString& title = {}) = 0;

    // An open dialog for an existing file: the chosen path, or nothing when
    // the operator cancelled.
    virtual std::optional<QString> openFileDialog(const FileDialogOptions& options) = 0;

    // A save dialog: the chosen path (which may exist; the caller asks about
    // overwriting), or nothing when the operator cancelled.
    virtual std::optional<QString> saveFileDialog(const FileDialogOptions& options) = 0;

    // The printer dialog for `printer`; on Accepted the printer is set up as
    // chosen.
    virtual PrinterDialogResult printerDialog(QPrinter& printer) = 0;
};

// The program-wide dialog service: the real Qt dialogs unless another service
// was installed.
DialogService& dialogs();

// Installs a service (nullptr: the real Qt dialogs again) and returns the one
// installed before (nullptr when that was the default). The caller keeps
// ownership.
DialogService* setDialogService(DialogService* service);

// The title a message or input box shows when none is given.
QString defaultDialogTitle();

// One entry of a "Label|pattern|Label|pattern" filter.
struct FileFilterEntry {
    QString label;
    QStringList patterns;
};

// Splits a filter list; a trailing label without a pattern is dropped.
QList<FileFilterEntry> parseFileFilter(const QString& filter);

// The filter as Qt name filters ("Label (*.ext)"). "*.*" becomes "*" so that
// files without an extension are listed too, as they are on Windows.
QStringList toQtNameFilters(const QString& filter);

}  // namespace platform::ui
