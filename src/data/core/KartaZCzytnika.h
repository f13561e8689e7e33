#pragma once

// A card as the card readers deliver it: the USB reader's raw code turned
// into a card number, the card-system prefix split off a card field, the
// answers to the port questions and the USB reader's port file LYR-TOK.cfg.

#include <QByteArray>
#include <QString>

#include <optional>

// A card field split into the prefix as read and the number the person's
// Karta stores.
struct KartaZCzytnika {
    QString prefiks;
    QString numer;
    bool operator==(const KartaZCzytnika&) const = default;
};

// The first `dlugoscPrefiksu` characters are the prefix, the rest the number.
KartaZCzytnika PodzielPoleKarty(const QString& pole, int dlugoscPrefiksu);

// The option "WUL": the installation's prefix followed by the field's last 8
// characters; the prefix counts as the installation's own.
KartaZCzytnika KartaWUL(const QString& pole, const QString& prefiksKarty);

// The USB reader's raw code (its first five bytes) as a 14-character card
// number: "0000", then two characters per byte, each of code 48 plus four
// bits of the byte inverted, read from the lowest bit up: first the low
// half, then the high one. Fewer than five bytes give nothing.
std::optional<QString> NumerKartyZKodu(const QByteArray& kod);

// The interface reader's port typed as an answer: nothing for an empty
// answer (also Cancel); otherwise the answer's leading number rounded half
// to even, or 0 when that is not a port 1..255 (the question is asked again).
std::optional<int> PortInterfejsuZOdpowiedzi(const QString& odpowiedz);

// The USB reader's port typed as an answer: the rounded number when it is
// 1..255, else port 1.
int PortUSBZOdpowiedzi(const QString& odpowiedz);

// The USB reader's port file, by its bare name in the current folder.
inline const QString PlikPortuLyrTok = QStringLiteral("LYR-TOK.cfg");
inline const QString KomentarzPlikuPortu = QStringLiteral(" - numer portu czytnika LYR-TOK");

// The port the file names (its first item, a number or a quoted number);
// nothing when the file is missing or holds no port 1..255.
std::optional<int> CzytajPlikPortu(const QString& plik = PlikPortuLyrTok);

// Writes the file: the port as a number (the window closed by its button) or
// as a quoted text (the window unloaded), then the comment. False when the
// file can't be written.
enum class FormaPortu { Liczba, Tekst };
bool ZapiszPlikPortu(int port, FormaPortu forma, const QString& plik = PlikPortuLyrTok);
