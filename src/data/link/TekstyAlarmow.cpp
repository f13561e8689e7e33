/*
 * Reads and writes single fixed-length records of one text file by record number. A store makes
 * the folder, writes the record, closes the file and only then announces the change; a step that
 * fails ends the sequence with a critical message.
 */
#include "link/TekstyAlarmow.h"

#include "core/Instalacja.h"
#include "files/AnsiText.h"
#include "files/RecordFile.h"
#include "files/SharedAccess.h"
#include "link/Skrytki.h"

#include <QFileInfo>

using platform::files::FixedRecord;
using platform::files::RandomAccessFile;

namespace {

Wiadomosc BladZapisu(const QString& opis)
{
    return Wiadomosc{QStringLiteral("Nie można zapisać tekstu komunikatu w pliku ") + PlikTekstowAlarmow()
                         + QStringLiteral("\r\n") + opis,
                     platform::ui::MsgIcon::Critical};
}

}  // namespace

QString PlikTekstowAlarmow()
{
    return SciezkaWBazie(QStringLiteral("\\Monitor\\komunikat.txt"));
}

QString CzytajTekstAlarmu(int rekord)
{
    const QString sciezka = PlikTekstowAlarmow();
    // Tested before open, so that looking up a text doesn't bring an empty file into being.
    if (!QFileInfo(sciezka).isFile())
        return QString();
    RandomAccessFile plik;
    if (!plik.open(sciezka, TekstKomunikatu::Dlugosc))
        return QString();
    const QByteArray bajty = plik.get(rekord);
    if (bajty.isEmpty())
        return QString();
    return FixedRecord(bajty).text(0, TekstKomunikatu::Dlugosc).trimmed();
}

std::optional<Wiadomosc> ZapiszTekstAlarmu(int rekord, const QString& tekst)
{
    FixedRecord zapis(TekstKomunikatu::Dlugosc);
    // Line breaks are converted first, so the carriage returns this adds count towards the 500
    // bytes.
    zapis.setText(0, TekstKomunikatu::Dlugosc, platform::files::toCrLf(tekst.trimmed()));

    const QString sciezka = PlikTekstowAlarmow();
    if (!platform::files::makeSharedFolder(QFileInfo(sciezka).absolutePath()))
        return BladZapisu(QStringLiteral("Nie można utworzyć folderu."));
    RandomAccessFile plik;
    if (!plik.open(sciezka, TekstKomunikatu::Dlugosc) || !plik.put(rekord, zapis.bytes()))
        return BladZapisu(plik.errorString());
    // Closed before the announcement, so the file is no longer held open here when the reader
    // program is told to read it.
    plik.close();
    return OglosZmianeKomunikatow();
}
