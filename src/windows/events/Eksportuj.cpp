#include "events/Eksportuj.h"

#include "core/PodajTekst.h"
#include "core/Wiadomosc.h"
#include "files/AnsiText.h"
#include "state/StanEksportu.h"
#include "ui/DialogService.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

using namespace platform::ui;

namespace {

constexpr int TekstWszystkiePliki = 376;  // "Wszystkie pliki "

std::optional<QString> WybierzPlik()
{
    FileDialogOptions opcje;
    opcje.filter = PodajTekst(TekstWszystkiePliki) + QStringLiteral(" |*.*|*.csv|*.csv");
    opcje.filterIndex = 2;
    opcje.initialDir = QCoreApplication::applicationDirPath();
    opcje.fileName = stanEksportu().OstatniPlik;
    std::optional<QString> plik = dialogs().saveFileDialog(opcje);
    if (plik)
        stanEksportu().OstatniPlik = *plik;
    return plik;
}

bool ZastapicPlik(const QString& plik)
{
    const QString pytanie = QStringLiteral("Czy chcesz zastąpić ten plik ?\r\n") + plik;
    return dialogs().messageBox(pytanie, MsgButtons::YesNo) == MsgResult::Yes;
}

// Written into a temporary file beside the target, which takes the target's
// place only once every byte is on the disk.
std::optional<Wiadomosc> ZapiszPlik(const QString& plik, const QString& tekst)
{
    QString opis;
    if (platform::files::writeAnsiFile(plik, tekst, &opis))
        return std::nullopt;
    return Wiadomosc{QStringLiteral("Nie można zapisać pliku ") + plik + QStringLiteral("\r\n") + opis,
                     MsgIcon::Critical};
}

}  // namespace

bool Eksportuj(const QString& tekst)
{
    std::optional<QString> plik = WybierzPlik();
    while (plik && QFileInfo::exists(*plik) && !ZastapicPlik(*plik))
        plik = WybierzPlik();
    if (!plik)
        return false;
    if (const std::optional<Wiadomosc> blad = ZapiszPlik(*plik, tekst)) {
        blad->pokaz();
        return false;
    }
    return true;
}
