/*
 * Turns error numbers into text in the interface language and builds the messages of failed file
 * operations from it. fileReason puts the file name before what fileErrorText gives, which in turn
 * asks systemErrorText or, without an error number, the file itself. The functions keep no state,
 * so the caller must take errno right after the failing call and pass it in.
 */
#include "files/SystemError.h"

#include <QFileDevice>
#include <QLocale>

#include <cerrno>

namespace platform::files {

namespace {

// One error with its text in three languages. The Polish and German texts hold letters outside
// ASCII and are read as UTF-8; the English ones are plain ASCII, so Latin-1 is enough.
struct ErrorText {
    int error;
    const char* english;
    const char* polish;
    const char* german;
};

// The errors the file operations of the program meet, in the words the
// system gives them in each language.
constexpr ErrorText errorTexts[] = {
    {ENOENT, "No such file or directory", "Nie ma takiego pliku ani katalogu",
     "Datei oder Verzeichnis nicht gefunden"},
    {EACCES, "Permission denied", "Brak dostępu", "Keine Berechtigung"},
    {EPERM, "Operation not permitted", "Operacja niedozwolona", "Die Operation ist nicht erlaubt"},
    {EISDIR, "Is a directory", "Jest katalogiem", "Ist ein Verzeichnis"},
    {ENOTDIR, "Not a directory", "Nie jest katalogiem", "Ist kein Verzeichnis"},
    {ENOSPC, "No space left on device", "Brak miejsca na urządzeniu",
     "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"},
#ifdef EDQUOT
    {EDQUOT, "Disk quota exceeded", "Przekroczony limit dyskowy",
     "Der zugewiesene Plattenplatz (Quota) ist überschritten"},
#endif
    {EROFS, "Read-only file system", "System plików tylko do odczytu", "Das Dateisystem ist nur lesbar"},
    {EFBIG, "File too large", "Plik jest za duży", "Die Datei ist zu groß"},
    {EIO, "Input/output error", "Błąd wejścia/wyjścia", "Eingabe-/Ausgabefehler"},
    {EBUSY, "Device or resource busy", "Urządzenie lub zasób jest zajęte", "Das Gerät oder die Ressource ist belegt"},
    {EEXIST, "File exists", "Plik istnieje", "Die Datei existiert bereits"},
    {EMFILE, "Too many open files", "Zbyt wiele otwartych plików", "Zu viele offene Dateien"},
    {ENFILE, "Too many open files in system", "Zbyt wiele otwartych plików w systemie",
     "Zu viele offene Dateien im System"},
    {ENAMETOOLONG, "File name too long", "Nazwa pliku jest za długa", "Der Dateiname ist zu lang"},
#ifdef ELOOP
    {ELOOP, "Too many levels of symbolic links", "Zbyt wiele poziomów dowiązań symbolicznych",
     "Zu viele Ebenen aus symbolischen Verknüpfungen"},
#endif
    {EAGAIN, "Resource temporarily unavailable", "Zasób chwilowo niedostępny",
     "Die Ressource ist zur Zeit nicht verfügbar"},
    {EXDEV, "Invalid cross-device link", "Nieprawidłowe dowiązanie między urządzeniami",
     "Ungültige Verknüpfung über Gerätegrenzen hinweg"},
    {ENOTEMPTY, "Directory not empty", "Katalog nie jest pusty", "Das Verzeichnis ist nicht leer"},
    {EINVAL, "Invalid argument", "Nieprawidłowy argument", "Ungültiges Argument"},
    {ETXTBSY, "Text file busy", "Plik wykonywalny jest w użyciu", "Die Programmdatei ist belegt"},
    {ENXIO, "No such device or address", "Nie ma takiego urządzenia ani adresu",
     "Kein solches Gerät oder keine solche Adresse"},
    {ENODEV, "No such device", "Nie ma takiego urządzenia", "Kein solches Gerät"},
};

}  // namespace

QString systemErrorText(int error)
{
    // Read at each call, so a change of the default locale shows in the next message. Country
    // doesn't matter: Austrian German gets the German text too.
    const QLocale::Language language = QLocale().language();
    for (const ErrorText& t : errorTexts) {
        if (t.error != error)
            continue;
        if (language == QLocale::Polish)
            return QString::fromUtf8(t.polish);
        if (language == QLocale::German)
            return QString::fromUtf8(t.german);
        return QString::fromLatin1(t.english);
    }
    // Reached for a number that is not in the table, whatever the language; a language other than
    // Polish or German gets the table's English text when the number is there.
    return qt_error_string(error);
}

QString fileErrorText(const QFileDevice& file, int error)
{
    // Zero means that the call left no error number, as when Qt itself refused the operation.
    return error ? systemErrorText(error) : file.errorString();
}

QString fileReason(const QFileDevice& file, int error)
{
    // Both values go in with one arg call, so a file name that contains "%2" is kept as it is;
    // with two chained calls the second would put the reason into the name.
    return QStringLiteral("%1: %2").arg(file.fileName(), fileErrorText(file, error));
}

}  // namespace platform::files
