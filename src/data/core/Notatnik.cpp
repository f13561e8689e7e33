#include "core/Notatnik.h"

#include "core/DataJezyka.h"
#include "files/AnsiText.h"
#include "state/StanInstalacji.h"

namespace {

const QString KoniecLinii = QStringLiteral("\r\n");
constexpr int DlugoscKreski = 40;

}  // namespace

QString PlikNotatek(long idOperatora)
{
    return stanInstalacji().FolderNotatek + QString::number(idOperatora) + QStringLiteral("not.txt");
}

QString NaglowekNotatki(const QDateTime& kiedy)
{
    return DataDlugaJezyka(kiedy.date()) + QLatin1Char('\t') + CzasDlugiJezyka(kiedy.time()) + KoniecLinii
           + KoniecLinii + QString(DlugoscKreski, QLatin1Char('_')) + KoniecLinii;
}

QString OtworzNotatke(long idOperatora, const QDateTime& kiedy)
{
    const QString stare = platform::files::readAnsiFile(PlikNotatek(idOperatora)).value_or(QString());
    return NaglowekNotatki(kiedy) + stare.left(DlugoscNotatek);
}

std::optional<Wiadomosc> ZapiszPlikNotatek(long idOperatora, const QString& tekst)
{
    QString zapis = platform::files::toCrLf(tekst);
    // Ended once: a text that already ends its last line gets no empty line
    // more, or every opening would leave one more at the end of the file.
    if (!zapis.endsWith(KoniecLinii))
        zapis += KoniecLinii;
    const QString plik = PlikNotatek(idOperatora);
    QString blad;
    if (platform::files::writeAnsiFile(plik, zapis, &blad))
        return std::nullopt;
    return Wiadomosc{QStringLiteral("Nie można zapisać notatek w pliku ") + plik + KoniecLinii + blad,
                     platform::ui::MsgIcon::Critical};
}
