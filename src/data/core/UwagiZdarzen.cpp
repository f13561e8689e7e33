/*
 * Stores notes about events as fixed-length records in one shared file, with the number of the
 * last record written kept in a second file. The caller gets a predicted number for the note's
 * header; the save then takes the lock, reads the counter again and settles the real number. If
 * the two differ, the header is corrected before the record is written. The counter moves on only
 * after the record is in place, and past the highest number it returns to 1, so old notes are
 * overwritten in turn.
 */
#include "core/UwagiZdarzen.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/PowodBleduZapisu.h"
#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "files/RecordFile.h"
#include "files/WinPath.h"
#include "state/Opcje.h"
#include "files/SharedAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

const QString KoniecLinii = QStringLiteral("\r\n");
const QString ZnacznikNumeru = QStringLiteral("    Numer: ");

constexpr int TekstNieMoznaZapisacUwagi = 950;  // "Nie można zapisać uwagi: "
constexpr int TekstPlikUwagZajety = 951;
constexpr int TekstUwagaZaDluga = 953;
constexpr int TekstPlikBlokady = 575;           // "plik blokady "
constexpr int TekstNieMozeZostacUtworzony = 576;  // " nie może zostać utworzony"

// How long a save waits for another computer's save. The lock is the
// system's own (fcntl): it goes with a program that dies holding it.
constexpr int CzekanieNaBlokadeMs = 10000;

ZapisUwagi Blad(const QString& powod)
{
    // Record number 0 goes with every failure; records themselves are numbered from 1.
    return {0, Wiadomosc{PodajTekst(TekstNieMoznaZapisacUwagi) + powod, platform::ui::MsgIcon::Critical}};
}

// A file that could not be written: the reason, the file named after it.
ZapisUwagi BladPliku(const QString& plik, platform::files::DiskFailure rodzaj, const QString& bladSystemu)
{
    return Blad(PowodBleduZapisu(rodzaj, bladSystemu, plik) + QStringLiteral(" (") + plik + QStringLiteral(")."));
}

// The counter as the shared file keeps it; the options' value when the file
// is missing or holds no number of a record.
int OdczytajLicznik()
{
    QFile plik(PlikLicznikaUwag());
    if (plik.open(QIODevice::ReadOnly)) {
        bool liczba = false;
        const int licznik = QString::fromLatin1(plik.readAll()).trimmed().toInt(&liczba);
        // 0 is accepted as a counter: it means that the next note takes record 1.
        if (liczba && licznik >= 0 && licznik <= NajwiekszyNumerUwagi)
            return licznik;
    }
    return opcje().LicznikUwag;
}

bool ZapiszLicznik(int licznik, QString* blad, platform::files::DiskFailure* rodzaj)
{
    return platform::files::replaceFile(PlikLicznikaUwag(), QByteArray::number(licznik) + "\r\n", blad, rodzaj);
}

QByteArray Rekord(const QString& tekst)
{
    // Line ends are converted before the length is taken, so the stored length covers the added
    // CRs.
    const QByteArray bajty = platform::files::encodeAnsi(platform::files::toCrLf(tekst));
    // Filled with zeros to the full record length, so a short note leaves nothing of a longer one
    // it overwrites. The first two bytes hold the text's length, low byte first: 300 is stored as
    // 2C 01. The copy below has no bound of its own and relies on ZapiszRekordUwagi having refused
    // texts above NajdluzszaUwaga.
    QByteArray rekord(DlugoscRekorduUwagi, '\0');
    qToLittleEndian<quint16>(quint16(bajty.size()), rekord.data());
    std::copy(bajty.begin(), bajty.end(), rekord.begin() + 2);
    return rekord;
}

// The header's number put right when the note got another record.
QString ZNumerem(const QString& tekst, int numerWNaglowku, int numer)
{
    // Only the first line is looked at, and it changes only if it ends in the marker and the
    // expected number. A header the operator has edited there is stored as it is.
    const qsizetype koniec = tekst.indexOf(u'\n');
    const QString pierwsza = tekst.left(koniec < 0 ? tekst.size() : koniec);
    const QString stary = ZnacznikNumeru + QString::number(numerWNaglowku);
    // The CR is set aside for the comparison; the mid() call below starts right after the
    // shortened line and so brings it back with the rest of the text.
    const QString bezCr = pierwsza.endsWith(u'\r') ? pierwsza.chopped(1) : pierwsza;
    if (numer == numerWNaglowku || !bezCr.endsWith(stary))
        return tekst;
    const QString nowy = bezCr.chopped(stary.size()) + ZnacznikNumeru + QString::number(numer);
    const QString wynik = nowy + tekst.mid(bezCr.size());
    // The new number can be longer than the old one (9 becoming 10 adds a character). If that
    // would push the note over the limit, it keeps its old number rather than lose text.
    return BajtyUwagi(wynik) <= NajdluzszaUwaga ? wynik : tekst;
}

}  // namespace

QString PlikUwag()
{
    return SciezkaWBazie(QStringLiteral("\\Uwagi\\uwagi.txt"));
}

QString PlikLicznikaUwag()
{
    return SciezkaWBazie(QStringLiteral("\\Uwagi\\licznik.txt"));
}

int BajtyUwagi(const QString& tekst)
{
    // Counts the length after conversion, as Rekord stores it: "a", a lone LF and "b" count as 4,
    // not 3.
    return int(platform::files::toCrLf(tekst).size());
}

int NastepnyNumerUwagi(int licznik)
{
    const int nastepny = licznik + 1;
    // Both ends lead back to 1: a counter at NajwiekszyNumerUwagi, and a negative value that could
    // come from the options.
    return nastepny > NajwiekszyNumerUwagi || nastepny < 1 ? 1 : nastepny;
}

int PrzewidywanyNumerUwagi()
{
    // Read without the lock, so another computer's save may take this number before the note is
    // stored.
    return NastepnyNumerUwagi(OdczytajLicznik());
}

QString NaglowekUwagi(const ZdarzenieUwagi& z, const QDateTime& teraz, int numer)
{
    const auto dzien = [](const QDateTime& d) {
        return d.toString(QStringLiteral("dd-MM-yyyy")) + u' ' + d.toString(QStringLiteral("hh:mm"));
    };
    // The first line has to end in the marker and the number with nothing after them, since
    // ZNumerem recognises it by that ending.
    return PodajTekst(481) + u'\t' + dzien(teraz) + ZnacznikNumeru + QString::number(numer) + KoniecLinii
           + PodajTekst(482) + u'\t' + dzien(z.Data) + KoniecLinii
           + QStringLiteral("Nazwisko: \t") + z.Nazwisko + KoniecLinii
           + QStringLiteral("Zdarzenie: \t") + z.Opis + KoniecLinii
           + PodajTekst(483) + QStringLiteral("(ST)\t") + z.Stanowisko + KoniecLinii
           + QStringLiteral("Firma:") + KoniecLinii
           + PodajTekst(484) + u'\t' + z.IdTerm + QStringLiteral(" - ") + z.NazwaUrzadzenia + KoniecLinii
           + KoniecLinii;
}

QString CzytajUwage(int numer)
{
    if (numer < 1 || !QFileInfo::exists(PlikUwag()))
        return {};
    platform::files::RandomAccessFile plik;
    if (!plik.open(PlikUwag(), DlugoscRekorduUwagi))
        return {};
    const QByteArray rekord = plik.get(numer);
    if (rekord.size() < 2)
        return {};
    // The stored length is capped, so a damaged value cannot make the note longer than the limit.
    const int dlugosc = std::min<int>(qFromLittleEndian<quint16>(rekord.constData()), NajdluzszaUwaga);
    return platform::files::decodeAnsi(rekord.mid(2, dlugosc));
}

ZapisUwagi ZapiszRekordUwagi(const QString& tekst, int numerWNaglowku)
{
    // Refused before the folder, the lock or the counter is touched.
    if (BajtyUwagi(tekst) > NajdluzszaUwaga)
        return Blad(PodajTekst(TekstUwagaZaDluga));
    const QString folder = QFileInfo(PlikUwag()).absolutePath();
    if (!platform::files::makeSharedFolder(folder))
        return Blad(folder);

    // "Busy" only when another computer really holds the lock; a lock file
    // that can't be made (a full disk, no right to write) is named as such.
    const QString sciezkaBlokady = folder + QStringLiteral("/uwagi.lock");
    platform::files::ExclusiveLock blokada;
    QString blad;
    platform::files::DiskFailure rodzaj = platform::files::DiskFailure::None;
    switch (blokada.tryLock(sciezkaBlokady, CzekanieNaBlokadeMs, &blad, &rodzaj)) {
    case platform::files::ExclusiveLock::Result::Busy:
        return Blad(PodajTekst(TekstPlikUwagZajety));
    case platform::files::ExclusiveLock::Result::Failed:
        return Blad(PodajTekst(TekstPlikBlokady) + sciezkaBlokady + PodajTekst(TekstNieMozeZostacUtworzony)
                    + QStringLiteral(" (") + PowodBleduZapisu(rodzaj, blad, sciezkaBlokady) + QStringLiteral(")."));
    case platform::files::ExclusiveLock::Result::Locked:
        break;
    }

    // Read only once the lock is held: two computers reading the counter together would choose the
    // same record, and one note would be lost.
    const int numer = NastepnyNumerUwagi(OdczytajLicznik());
    platform::files::RandomAccessFile plik;
    // If this write fails, the counter stays as it was and the next save tries the same number.
    if (!plik.open(PlikUwag(), DlugoscRekorduUwagi) || !plik.put(numer, Rekord(ZNumerem(tekst, numerWNaglowku, numer))))
        return BladPliku(PlikUwag(), plik.failure(), plik.errorString());
    plik.close();
    if (!ZapiszLicznik(numer, &blad, &rodzaj))
        return BladPliku(PlikLicznikaUwag(), rodzaj, blad);
    // Follows the file only after a successful write, so the fallback in OdczytajLicznik continues
    // from the last note saved here.
    opcje().LicznikUwag = numer;
    return {numer, std::nullopt};
}
