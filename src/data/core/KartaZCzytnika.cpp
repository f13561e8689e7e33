/*
 * Turns what card readers deliver and what operators type or store as a port into card numbers and
 * port numbers. The raw code is inverted and bit-reversed half a byte at a time. Port texts go
 * through CalkowitaZTekstu and then one shared range check, and the callers differ only in what a
 * refused value becomes: 0, port 1 or nothing. The port file is written in a form that its reading
 * function takes back.
 */
#include "core/KartaZCzytnika.h"

#include "core/WartoscLiczbowa.h"
#include "files/SequentialFile.h"

#include <cmath>

namespace {

constexpr int NajnizszyPort = 1;
constexpr int NajwyzszyPort = 255;
constexpr int DlugoscKoduUSB = 5;
constexpr int ZnakowWULZPola = 8;

// The four bits of `polowka` read from bit 0 up as a number whose first bit
// weighs 8.
int OdwroconePolBajtu(unsigned polowka)
{
    int wynik = 0;
    // Bit 0 is taken first and doubled three times: 0001 gives 8, and 0011 gives 12.
    for (int bit = 0; bit < 4; ++bit)
        wynik = wynik * 2 + int((polowka >> bit) & 1u);
    return wynik;
}

bool PortWZakresie(double port)
{
    // Compared as a double, before any conversion: a value beyond int's range must not reach
    // int(port).
    return port >= NajnizszyPort && port <= NajwyzszyPort;
}

}  // namespace

KartaZCzytnika PodzielPoleKarty(const QString& pole, int dlugoscPrefiksu)
{
    return {pole.left(dlugoscPrefiksu), pole.mid(dlugoscPrefiksu)};
}

KartaZCzytnika KartaWUL(const QString& pole, const QString& prefiksKarty)
{
    // A field shorter than eight characters is taken whole, so the number is then shorter too.
    return {prefiksKarty, prefiksKarty + pole.right(ZnakowWULZPola)};
}

std::optional<QString> NumerKartyZKodu(const QByteArray& kod)
{
    if (kod.size() < DlugoscKoduUSB)
        return std::nullopt;
    QString numer = QStringLiteral("0000");
    for (int i = 0; i < DlugoscKoduUSB; ++i) {
        // Byte 0xFE inverts to 0x01: its low half gives 8 and its high half 0, so "80" is added.
        // Values 10 to 15 become the characters ':' to '?', not letters.
        const unsigned odwrocony = ~static_cast<unsigned char>(kod[i]) & 0xFFu;
        numer += QChar(char16_t('0' + OdwroconePolBajtu(odwrocony & 0x0Fu)));
        numer += QChar(char16_t('0' + OdwroconePolBajtu(odwrocony >> 4)));
    }
    return numer;
}

std::optional<int> PortInterfejsuZOdpowiedzi(const QString& odpowiedz)
{
    if (odpowiedz.isEmpty())
        return std::nullopt;
    // Rounded first: 0.4 or 255.6 would otherwise pass and name no port.
    const double port = CalkowitaZTekstu(odpowiedz);
    return PortWZakresie(port) ? int(port) : 0;
}

int PortUSBZOdpowiedzi(const QString& odpowiedz)
{
    const double port = CalkowitaZTekstu(odpowiedz);
    return PortWZakresie(port) ? int(port) : NajnizszyPort;
}

std::optional<int> CzytajPlikPortu(const QString& plik)
{
    platform::files::SequentialReader czytnik;
    if (!czytnik.open(plik))
        return std::nullopt;
    QString pierwsze;
    if (!czytnik.read(pierwsze))
        return std::nullopt;
    const double port = CalkowitaZTekstu(pierwsze);
    if (!PortWZakresie(port))
        return std::nullopt;
    return int(port);
}

bool ZapiszPlikPortu(int port, FormaPortu forma, const QString& plik)
{
    platform::files::SequentialWriter zapis;
    if (!zapis.open(plik))
        return false;
    const bool zapisano = forma == FormaPortu::Liczba ? zapis.write(port, KomentarzPlikuPortu)
                                                      : zapis.write(QString::number(port), KomentarzPlikuPortu);
    // close() stands first so that it runs even after a failed write.
    return zapis.close() && zapisano;
}
