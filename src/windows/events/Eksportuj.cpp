/*
 * Saves a text or a spooled file under a name the operator picks. Both Eksportuj overloads supply
 * only the step that writes the bytes; Zapisz runs the dialog, the question about replacing, the
 * write and the error message around it. The name picked last is shared by every export through
 * stanEksportu.
 */
#include "events/Eksportuj.h"

#include "core/PodajTekst.h"
#include "core/Wiadomosc.h"
#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "files/Spool.h"
#include "state/StanEksportu.h"
#include "ui/DialogService.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <functional>
#include <optional>

using namespace platform::ui;

namespace {

constexpr int TekstWszystkiePliki = 376;  // "Wszystkie pliki "

std::optional<QString> WybierzPlik()
{
    FileDialogOptions opcje;
    opcje.filter = PodajTekst(TekstWszystkiePliki) + QStringLiteral(" |*.*|*.csv|*.csv");
    // Counted from 1: the second filter pair, "*.csv".
    opcje.filterIndex = 2;
    opcje.initialDir = QCoreApplication::applicationDirPath();
    opcje.fileName = stanEksportu().OstatniPlik;
    std::optional<QString> plik = dialogs().saveFileDialog(opcje);
    // A cancelled dialog leaves the remembered name as it was.
    if (plik)
        stanEksportu().OstatniPlik = *plik;
    return plik;
}

bool ZastapicPlik(const QString& plik)
{
    const QString pytanie = QStringLiteral("Czy chcesz zastąpić ten plik ?\r\n") + plik;
    return dialogs().messageBox(pytanie, MsgButtons::YesNo) == MsgResult::Yes;
}

// Written into a temporary file beside the target (FileReplacement), which
// takes the target's place only once every byte is on the disk.
std::optional<Wiadomosc> ZapiszPlik(const QString& plik,
                                    const std::function<bool(platform::files::FileReplacement&, QString*)>& zapisz)
{
    platform::files::FileReplacement nowy;
    QString opis;
    // The three steps run in order and the first failure stops the rest, so commit is reached only
    // after a complete write. The writer's own description wins; when it left none, the file's
    // error text is used.
    if (!nowy.open(plik))
        opis = nowy.errorString();
    else if (!zapisz(nowy, &opis) || !nowy.commit())
        opis = opis.isEmpty() ? nowy.errorString() : opis;
    else
        return std::nullopt;
    return Wiadomosc{QStringLiteral("Nie można zapisać pliku ") + plik + QStringLiteral("\r\n") + opis,
                     MsgIcon::Critical};
}

bool Zapisz(const std::function<bool(platform::files::FileReplacement&, QString*)>& zapisz)
{
    std::optional<QString> plik = WybierzPlik();
    // Each No asks for a name again, and the new name is checked in the same way. Cancelling any
    // of these dialogs empties `plik` and ends the loop.
    while (plik && QFileInfo::exists(*plik) && !ZastapicPlik(*plik))
        plik = WybierzPlik();
    if (!plik)
        return false;
    if (const std::optional<Wiadomosc> blad = ZapiszPlik(*plik, zapisz)) {
        blad->pokaz();
        return false;
    }
    return true;
}

}  // namespace

bool Eksportuj(const QString& tekst)
{
    return Zapisz([&](platform::files::FileReplacement& plik, QString*) {
        // Sets no description, so ZapiszPlik reports the file's own error text.
        return plik.write(platform::files::encodeAnsi(tekst));
    });
}

bool Eksportuj(platform::files::Spool& tekst)
{
    return Zapisz([&](platform::files::FileReplacement& plik, QString* opis) { return tekst.copyTo(plik, opis); });
}
