// The records the reader program gave back, appended to the send file again
// (PrzepiszNieWyslaneDane, declared in PlikDoWyslania.h).
//
// The reader program appends to NieWyslaneDane.txt with its own runtime and
// takes no lock of ours, at any moment. The file is taken by renaming it to
// NieWyslaneDane.<g>.<t>.pob: g orders the files taken and is the time of
// the take on the file server's clock (milliseconds), t counts the bytes of
// it whose lines are in the send file. A record the reader program writes
// after the rename goes into a new NieWyslaneDane.txt, or, when it opened
// the file before, into the taken one; so a taken file is kept, and what
// grows in it is appended by the next re-queue, until it has rested: nothing
// written to it for ten minutes since its take. That is judged on the file
// server's clock alone (the time a write to NieWyslaneDane.lck gets now,
// against the taken file's own time), so that a computer whose clock is off
// judges as the others do. Whole lines are taken; a last line still without
// its end only when it is a whole record by its layout (or the file has
// rested), and the line end written after it later is no line of its own.
//
// One block of lines is appended at a time, from the send file's length
// measured to the work put away under the send file's lock, with its work
// written first into NieWyslaneDane.dop: the send file's length before the
// block and which file it is (its device and number), the taken file's name
// before and after the block, and the lines. NieWyslaneDane.wys is a further
// name of that send file, so that what of the block reached it can be read
// also after the reader program took it. A block stopped anywhere (a crash,
// a full disk) is finished before anything else is appended to the send
// file, by the next append of any copy or by the next re-queue: the taken
// file's name tells whether the block is done, else the send file it went
// to tells what of it is there. What is missing is appended: where the send
// file ends inside the block, from there on; else (the send file was taken)
// from the beginning of the first line not whole in it, as a block of its
// own.
//
// Several copies of the program re-queue one after the other: each holds
// the lock of NieWyslaneDane.lck while it works.

#include "link/NieWyslaneDane.h"
#include "link/PlikDoWyslania.h"

#include "core/PodajTekst.h"

#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "files/SystemError.h"
#include "state/StanInstalacji.h"
#include "time/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

using platform::files::FileAppender;
using platform::files::FileIdentity;
using platform::ui::MsgIcon;

namespace {

// A taken file nothing was written to for this long since its take is
// removed once all of it is in the send file: no writer still holds it open.
constexpr qint64 MsDoUsunieciaPobranego = 10 * 60 * 1000;

const QString NazwaDopisywanego = QStringLiteral("NieWyslaneDane.dop");
const QString NazwaCelu = QStringLiteral("NieWyslaneDane.wys");
const QString NazwaBlokady = QStringLiteral("NieWyslaneDane.lck");
// The work of an earlier form of the copy: the returned file moved aside.
const QString NazwaPrzeniesionego = QStringLiteral("NieWyslaneDane.tmp");

// The messages of the work's files: what could not be done (a text with
// the file's place), the file, and the file layer's reason.
constexpr int TekstNieMoznaOdczytac = 589;   // "Nie można odczytać pliku %1."
constexpr int TekstNieMoznaZapisac = 590;    // "Nie można zapisać pliku %1."
constexpr int TekstNieMoznaPrzeniesc = 591;  // "Nie można przenieść pliku %1."
constexpr int TekstNieMoznaUsunac = 592;     // "Nie można usunąć pliku %1."
constexpr int TekstNieMoznaOtworzyc = 593;   // "Nie można otworzyć pliku %1."

Wiadomosc BladPliku(int tekst, const QString& sciezka, const QString& powod)
{
    return {PodajTekst(tekst).arg(sciezka) + QStringLiteral("\r\n") + powod, MsgIcon::Critical};
}

// A file read through Qt that failed: the system's reason it left (errno
// set to 0 before the call: Qt turns some away without asking the system).
Wiadomosc BladOdczytu(const QFile& plik)
{
    return BladPliku(TekstNieMoznaOdczytac, plik.fileName(), platform::files::fileErrorText(plik, errno));
}

QString WNotatkach(const QString& nazwa)
{
    return stanInstalacji().FolderNotatek + nazwa;
}

// A taken file: NieWyslaneDane.<pokolenie>.<pobrane>.pob.
struct Pobrany {
    qint64 pokolenie = 0;
    qint64 pobrane = 0;

    QString nazwa() const { return QStringLiteral("NieWyslaneDane.%1.%2.pob").arg(pokolenie).arg(pobrane); }
    QString sciezka() const { return WNotatkach(nazwa()); }
};

std::optional<Pobrany> PobranyZNazwy(const QString& nazwa)
{
    static const QRegularExpression wzor(QStringLiteral("^NieWyslaneDane\\.(\\d{1,18})\\.(\\d{1,18})\\.pob$"));
    const QRegularExpressionMatch m = wzor.match(nazwa);
    if (!m.hasMatch())
        return std::nullopt;
    return Pobrany{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
}

// The taken files, the oldest first.
std::vector<Pobrany> Pobrane()
{
    std::vector<Pobrany> pobrane;
    for (const QString& nazwa :
         QDir(stanInstalacji().FolderNotatek).entryList({QStringLiteral("NieWyslaneDane.*.pob")}, QDir::Files)) {
        if (const std::optional<Pobrany> p = PobranyZNazwy(nazwa))
            pobrane.push_back(*p);
    }
    std::sort(pobrane.begin(), pobrane.end(),
              [](const Pobrany& a, const Pobrany& b) { return a.pokolenie < b.pokolenie; });
    return pobrane;
}

bool JestPraca()
{
    return QFile::exists(WNotatkach(NazwaDopisywanego)) || QFile::exists(WNotatkach(NazwaPrzeniesionego))
           || QFile::exists(WNotatkach(NazwaCelu)) || QFile::exists(SciezkaNieWyslanychDanych())
           || !Pobrane().empty();
}

// The length of the whole lines among the first `dlugosc` bytes.
qsizetype PoKoncuOstatniejLinii(const QByteArray& blok, qsizetype dlugosc)
{
    return dlugosc > 0 ? blok.lastIndexOf('\n', dlugosc - 1) + 1 : 0;
}

// --- The work of one block ---

// The send file's length before the block and which file it was (none in a
// work of an earlier form), the taken file's name before and after the
// block (none in a work of the earliest form), the lines.
struct Praca {
    qint64 od = 0;
    std::optional<FileIdentity> plik;
    std::optional<Pobrany> przed, po;
    QStringList linie;

    QByteArray blok() const
    {
        QByteArray bajty;
        for (const QString& linia : linie)
            bajty += platform::files::encodeAnsi(linia + QStringLiteral("\r\n"));
        return bajty;
    }
};

// The first line: the length, then the send file's device and number.
std::optional<Praca> CzytajPrace(QString* powod)
{
    const std::optional<QStringList> linie = platform::files::readAnsiLines(WNotatkach(NazwaDopisywanego), powod);
    if (!linie || linie->isEmpty())
        return std::nullopt;
    const QStringList pola = linie->front().split(u' ');
    Praca praca;
    bool liczby[3] = {false, true, true};
    praca.od = pola[0].toLongLong(&liczby[0]);
    if (pola.size() == 3)
        praca.plik = FileIdentity{pola[1].toULongLong(&liczby[1]), pola[2].toULongLong(&liczby[2])};
    if (!liczby[0] || !liczby[1] || !liczby[2] || (pola.size() != 1 && pola.size() != 3))
        return std::nullopt;
    if (linie->size() >= 3) {
        praca.przed = PobranyZNazwy(linie->at(1));
        praca.po = PobranyZNazwy(linie->at(2));
    }
    praca.linie = praca.przed && praca.po ? linie->mid(3) : linie->mid(1);
    return praca;
}

std::optional<Wiadomosc> ZapiszPrace(const Praca& praca)
{
    QString pierwsza = QString::number(praca.od);
    if (praca.plik)
        pierwsza += QStringLiteral(" %1 %2").arg(praca.plik->device).arg(praca.plik->number);
    QStringList linie{pierwsza};
    if (praca.przed && praca.po)
        linie << praca.przed->nazwa() << praca.po->nazwa();
    QString powod;
    if (!platform::files::writeAnsiLines(WNotatkach(NazwaDopisywanego), linie + praca.linie, &powod))
        return BladPliku(TekstNieMoznaZapisac, WNotatkach(NazwaDopisywanego), powod);
    return std::nullopt;
}

// What of a block the send file it went to holds from `od` on.
struct CzescBloku {
    qsizetype dopisane = 0;  // bytes of the block there
    bool doKonca = false;    // they end the file: the rest continues them
};

// The send file a block went to, as far as it can be read now: the open
// one when it is that file (or the work does not say which it was), else
// that file through its further name, kept also when the reader program
// took the file since. Nothing is known of another file without one.
struct PlikBloku {
    bool otwarty = true;  // the open send file
    QByteArray odPoczatku;  // its bytes from the block's beginning on, as many as the block has
    qint64 rozmiar = 0;
};

std::optional<PlikBloku> CzytajPlikBloku(const FileAppender& plik, const Praca& praca, qsizetype ile)
{
    if (!praca.plik || praca.plik == plik.identity())
        return PlikBloku{true, plik.read(praca.od, ile), plik.size()};
    QFile cel(WNotatkach(NazwaCelu));
    if (platform::files::identityOf(cel.fileName()) != praca.plik || !cel.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray odPoczatku = cel.seek(praca.od) ? cel.read(ile) : QByteArray();
    return PlikBloku{false, odPoczatku, cel.size()};
}

// All of the block; its beginning with nothing after it (an append cut
// short); its beginning followed by other bytes (cut short, then another
// copy appended): its whole lines count; or none.
CzescBloku DopisanaCzesc(const PlikBloku& plik, const QByteArray& blok, qint64 od)
{
    if (plik.rozmiar < od)
        return {};
    const QByteArray& dalej = plik.odPoczatku;
    const auto roznica = std::mismatch(dalej.begin(), dalej.end(), blok.begin(), blok.end());
    const qsizetype wspolne = roznica.first - dalej.begin();
    const bool doKonca = od + wspolne == plik.rozmiar;
    if (wspolne == blok.size() || doKonca)
        return {wspolne, doKonca};
    return {PoKoncuOstatniejLinii(blok, wspolne), false};
}

// Appends the lines of `praca` as a block at the end of the send file open
// in `plik` (its lock held). Its work is written first, with the send file's
// length and identity now, then the further name made for that file.
std::optional<Wiadomosc> DopiszBlok(FileAppender& plik, Praca praca)
{
    // A line another append left without its end ends first: the block begins a line.
    if (!plik.endsWithLineEnd() && !plik.write(QByteArrayLiteral("\r\n")))
        return BladDopisaniaDoPlikuDoWyslania(plik.errorString());
    praca.od = plik.size();
    praca.plik = plik.identity();
    if (std::optional<Wiadomosc> blad = ZapiszPrace(praca))
        return blad;
    const QString cel = WNotatkach(NazwaCelu);
    if (QFile::exists(cel))
        platform::files::removeFile(cel);
    // Where the file system makes no such name, the identity alone tells
    // whether the send file is still the same.
    plik.linkAs(cel);
    if (!plik.write(praca.blok()))
        return BladDopisaniaDoPlikuDoWyslania(plik.errorString());
    return std::nullopt;
}

// Makes the block of `praca` whole in the send file open in `plik` (its
// lock held): nothing when it is whole where it went; where the send file
// ends inside it, its rest; else the lines not whole where it went, as a
// block of their own. A send file taken that can't be read any more (the
// file system keeps no further names) is taken to hold none of it: a line
// twice rather than one lost.
std::optional<Wiadomosc> DokonczBlok(FileAppender& plik, const Praca& praca)
{
    const QByteArray blok = praca.blok();
    const std::optional<PlikBloku> gdzie = CzytajPlikBloku(plik, praca, blok.size());
    const CzescBloku czesc = gdzie ? DopisanaCzesc(*gdzie, blok, praca.od) : CzescBloku{};
    if (czesc.dopisane == blok.size())
        return std::nullopt;
    if (gdzie && gdzie->otwarty && czesc.doKonca && czesc.dopisane > 0)
        return plik.write(blok.mid(czesc.dopisane)) ? std::nullopt : std::optional(BladDopisaniaDoPlikuDoWyslania(plik.errorString()));
    Praca reszta = praca;
    reszta.linie = praca.linie.mid(blok.left(czesc.dopisane).count('\n'));
    return DopiszBlok(plik, reszta);
}

// The block whole in the send file: the taken file renamed to count it, the
// work and the further name gone.
std::optional<Wiadomosc> ZakonczPrace(const Praca& praca)
{
    QString powod;
    // A taken file someone removed meanwhile has nothing left to count.
    if (praca.przed && praca.po && QFile::exists(praca.przed->sciezka())
        && !platform::files::renameFile(praca.przed->sciezka(), praca.po->sciezka(), &powod))
        return BladPliku(TekstNieMoznaPrzeniesc, praca.przed->sciezka(), powod);
    if (!platform::files::removeFile(WNotatkach(NazwaDopisywanego), &powod))
        return BladPliku(TekstNieMoznaUsunac, WNotatkach(NazwaDopisywanego), powod);
    // One left behind only takes room until the next block replaces it.
    if (QFile::exists(WNotatkach(NazwaCelu)))
        platform::files::removeFile(WNotatkach(NazwaCelu));
    return std::nullopt;
}

// The work of a block stopped midway, finished in the send file open in
// `plik` (its lock held) and put away.
std::optional<Wiadomosc> DokonczPrace(FileAppender& plik, const Praca& praca)
{
    // Renamed already: the block is whole in the send file, whatever the
    // reader program did with that file since.
    const bool zrobiona = praca.po && QFile::exists(praca.po->sciezka());
    if (!zrobiona) {
        // The earlier form wrote its work before it removed the file moved
        // aside: that file's lines are in the work.
        QString powod;
        if (!praca.przed && QFile::exists(WNotatkach(NazwaPrzeniesionego))
            && !platform::files::removeFile(WNotatkach(NazwaPrzeniesionego), &powod))
            return BladPliku(TekstNieMoznaUsunac, WNotatkach(NazwaPrzeniesionego), powod);
        if (std::optional<Wiadomosc> blad = DokonczBlok(plik, praca))
            return blad;
    }
    return ZakonczPrace(praca);
}

// The send file opened (its lock taken) for the re-queue's work.
std::optional<Wiadomosc> OtworzPlikDoWyslania(FileAppender& plik)
{
    if (plik.open(SciezkaPlikuDoWyslania()))
        return std::nullopt;
    return BladDopisaniaDoPlikuDoWyslania(plik.errorString());
}

// The work a re-queue left, finished first.
std::optional<Wiadomosc> DokonczPozostawionaPrace()
{
    FileAppender plik;
    if (std::optional<Wiadomosc> blad = OtworzPlikDoWyslania(plik))
        return blad;
    QString powod;
    const std::optional<Praca> praca = CzytajPrace(&powod);
    if (!praca)
        return BladPliku(TekstNieMoznaOdczytac, WNotatkach(NazwaDopisywanego), powod);
    return DokonczPrace(plik, *praca);
}

// --- The taken files ---

// Whether nothing was written to the taken file for ten minutes since it was
// taken, both times and `teraz` on the file server's clock.
bool Odpoczal(const Pobrany& p, std::optional<qint64> teraz)
{
    if (!teraz)
        return false;
    const qint64 zapis = QFileInfo(p.sciezka()).lastModified().toMSecsSinceEpoch();
    return *teraz - std::max(p.pokolenie, zapis) > MsDoUsunieciaPobranego;
}

// The bytes at the beginning of `przyrost` that belong to a line appended
// before its end was written (a whole record, or the rest of a rested
// file), `poprzedni` being that line's last byte: its line end, or all of
// it while that line goes on without one.
qsizetype KoniecWyslanejLinii(char poprzedni, const QByteArray& przyrost)
{
    if (poprzedni == '\n')
        return 0;
    if (poprzedni == '\r')
        return przyrost.startsWith('\n') ? 1 : 0;
    const auto koniec = std::find_if(przyrost.begin(), przyrost.end(), [](char c) { return c == '\r' || c == '\n'; });
    if (koniec == przyrost.end())
        return przyrost.size();
    const qsizetype poKoncu = koniec - przyrost.begin() + 1;
    return *koniec == '\r' && przyrost.mid(poKoncu).startsWith('\n') ? poKoncu + 1 : poKoncu;
}

// The whole lines of `bajty` and, when it is a whole record by its layout,
// its last line that has no end yet.
QByteArray CaleRekordy(const QByteArray& bajty)
{
    const qsizetype cale = PoKoncuOstatniejLinii(bajty, bajty.size());
    QByteArray ostatnia = bajty.mid(cale);
    if (ostatnia.endsWith('\r'))
        ostatnia.chop(1);
    const QString linia = platform::files::decodeAnsi(ostatnia);
    if (!linia.isEmpty() && RekordCaly(linia, [&linia] { return CzytajUrzadzenie(linia.left(4)); }))
        return bajty;
    return bajty.left(cale);
}

// What the reader program wrote to the taken file after the part already
// appended, as one block: its whole records (all of it once the file has
// rested). A taken file wholly appended that has rested is removed.
std::optional<Wiadomosc> PobierzPrzyrost(const Pobrany& p, std::optional<qint64> teraz)
{
    QFile plik(p.sciezka());
    errno = 0;
    if (!plik.open(QIODevice::ReadOnly))
        return BladOdczytu(plik);
    const qint64 od = std::min(p.pobrane, plik.size());
    // With the last byte already appended, which tells whether its line ended.
    errno = 0;
    if (!plik.seek(std::max<qint64>(od - 1, 0)))
        return BladOdczytu(plik);
    errno = 0;
    QByteArray przyrost = plik.readAll();
    if (plik.error() != QFileDevice::NoError)
        return BladOdczytu(plik);
    plik.close();
    const char poprzedni = od > 0 && !przyrost.isEmpty() ? przyrost.front() : '\n';
    if (od > 0)
        przyrost.remove(0, 1);

    const bool odpoczal = Odpoczal(p, teraz);
    const qsizetype pominiete = KoniecWyslanejLinii(poprzedni, przyrost);
    const QByteArray reszta = przyrost.mid(pominiete);
    const QByteArray blok = odpoczal ? reszta : CaleRekordy(reszta);
    if (blok.isEmpty()) {
        if (odpoczal && reszta.isEmpty())
            platform::files::removeFile(p.sciezka());  // the next re-queue tries again
        return std::nullopt;
    }

    Praca praca;
    praca.przed = p;
    praca.po = Pobrany{p.pokolenie, od + pominiete + blok.size()};
    praca.linie = platform::files::splitLines(platform::files::decodeAnsi(blok));
    FileAppender wysylany;
    if (std::optional<Wiadomosc> blad = OtworzPlikDoWyslania(wysylany))
        return blad;
    if (std::optional<Wiadomosc> blad = DopiszBlok(wysylany, praca))
        return blad;
    return ZakonczPrace(praca);
}

// The returned file taken under a name of its own, after every taken one.
std::optional<Wiadomosc> PrzeniesZwrocony(const QString& zwrocony, const std::vector<Pobrany>& pobrane,
                                          std::optional<qint64> teraz)
{
    // One that can't be read stays where it is.
    QFile sprawdzany(zwrocony);
    errno = 0;
    if (!sprawdzany.open(QIODevice::ReadOnly))
        return BladOdczytu(sprawdzany);
    sprawdzany.close();
    Pobrany nowy{teraz.value_or(platform::time::now().toMSecsSinceEpoch()), 0};
    if (!pobrane.empty())
        nowy.pokolenie = std::max(nowy.pokolenie, pobrane.back().pokolenie + 1);
    QString powod;
    if (!platform::files::renameFile(zwrocony, nowy.sciezka(), &powod))
        return BladPliku(TekstNieMoznaPrzeniesc, zwrocony, powod);
    return PobierzPrzyrost(nowy, teraz);
}

}  // namespace

std::optional<Wiadomosc> DokonczPrzerwanyBlok(FileAppender& plik)
{
    if (!QFile::exists(WNotatkach(NazwaDopisywanego)))
        return std::nullopt;
    // A work of an earlier form (a copy of an older program may be writing
    // it now, without the send file's lock), or one that can't be read, is
    // left to the re-queue.
    const std::optional<Praca> praca = CzytajPrace(nullptr);
    if (!praca || !praca->plik)
        return std::nullopt;
    return DokonczPrace(plik, *praca);
}

std::optional<Wiadomosc> PrzepiszNieWyslaneDane()
{
    if (!JestPraca())
        return std::nullopt;
    platform::files::ExclusiveLock blokada;
    QString powod;
    if (!blokada.lock(WNotatkach(NazwaBlokady), &powod))
        return BladPliku(TekstNieMoznaOtworzyc, WNotatkach(NazwaBlokady), powod);
    const std::optional<qint64> teraz = blokada.stampNow();

    // The work of a copy that stopped is finished first.
    if (QFile::exists(WNotatkach(NazwaDopisywanego))) {
        if (std::optional<Wiadomosc> blad = DokonczPozostawionaPrace())
            return blad;
    } else if (QFile::exists(WNotatkach(NazwaCelu))) {
        platform::files::removeFile(WNotatkach(NazwaCelu));
    }
    // A file moved aside by the earlier form of the copy and not read yet
    // (its lines are in no work any more).
    if (QFile::exists(WNotatkach(NazwaPrzeniesionego))) {
        if (std::optional<Wiadomosc> blad = PrzeniesZwrocony(WNotatkach(NazwaPrzeniesionego), Pobrane(), teraz))
            return blad;
    }
    for (const Pobrany& p : Pobrane()) {
        if (std::optional<Wiadomosc> blad = PobierzPrzyrost(p, teraz))
            return blad;
    }
    if (QFile::exists(SciezkaNieWyslanychDanych()))
        return PrzeniesZwrocony(SciezkaNieWyslanychDanych(), Pobrane(), teraz);
    return std::nullopt;
}
