// The options file KavKon.cfg, as the start-up reads it (WczytajPlikKonfiguracji,
// DokonczOpcje) and the program then writes it back with texts of the chosen
// language and the report settings for the reader program.
//
// Property: once written, the file is stable: reading it and writing it again
// gives the same bytes. The sanitizers watch how the values read are used
// (the language base in the text lookup, the report settings).

#include "core/Instalacja.h"
#include "core/PlikKonfiguracji.h"
#include "files/AnsiText.h"
#include "support/FuzzSupport.h"

#include <QFile>

using platform::files::decodeAnsi;

namespace {

void wczytaj()
{
    WczytajPlikKonfiguracji();
    DokonczOpcje();
}

QByteArray zapisz()
{
    if (const std::optional<Wiadomosc> blad = ZapiszPlikKonfiguracji())
        kavfuzz::fail("the options file can be written", blad->tekst);
    QFile plik(SciezkaPlikuKonfiguracji());
    if (!plik.open(QIODevice::ReadOnly))
        kavfuzz::fail("the options file can be written", plik.errorString());
    return plik.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UstawFolderProgramu(kavfuzz::workFolder());
    kavfuzz::writeInput(QStringLiteral("KavKon.cfg"), data, size);
    wczytaj();
    const QByteArray pierwszy = zapisz();
    wczytaj();
    const QByteArray drugi = zapisz();
    kavfuzz::require(pierwszy == drugi, "a written options file reads back to the same file",
                     decodeAnsi(pierwszy) + QStringLiteral("\n  then\n") + decodeAnsi(drugi));
    return 0;
}
