// The records the reader program gave back, appended to the send file again
// (PrzepiszNieWyslaneDane, declared in PlikDoWyslania.h).
//
// The reader program appends to NieWyslaneDane.txt with its own runtime and
// takes no lock of ours, at any moment. The file is taken by renaming it to
// NieWyslaneDane.<g>.<t>.pob: g orders the files taken (the time of the
// move, in milliseconds), t counts the bytes of it whose lines are in the
// send file. A record the reader program writes after the rename goes into
// a new NieWyslaneDane.txt, or, when it opened the file before, into the
// taken one; so a taken file is kept, and what grows in it is appended by the
// next re-queue, until nothing has been written to it for a while.
//
// One block of lines is appended at a time, with its work written first
// into NieWyslaneDane.dop: the send file's length before the block, the
// taken file's name before and after the block, and the lines. A re-queue
// stopped anywhere (a crash, a full disk) is finished by the next before
// anything else: the taken file's name tells whether the block is done,
// else the send file from that length on tells what of it is there.
//
// Several copies of the program re-queue one after the other: each holds
// the lock of NieWyslaneDane.lck while it works.

#include "link/PlikDoWyslania.h"

#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "state/StanInstalacji.h"
#include "time/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using platform::ui::MsgIcon;

namespace {

// A taken file nothing was written to for this long is removed once all of
// it is in the send file: no writer still holds it open.
constexpr qint64 MsDoUsunieciaPobranego = 10 * 60 * 1000;

const QString NazwaDopisywanego = QStringLiteral("NieWyslaneDane.dop");
const QString NazwaBlokady = QStringLiteral("NieWyslaneDane.lck");
// The work of an earlier form of the copy: the returned file moved aside.
const QString NazwaPrzeniesionego = QStringLiteral("NieWyslaneDane.tmp");

Wiadomosc BladPliku(const QString& co, const QString& sciezka, const QString& powod)
{
    return {co + sciezka + QStringLiteral(".\r\n") + powod, MsgIcon::Critical};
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
           || QFile::exists(SciezkaNieWyslanychDanych()) || !Pobrane().empty();
}

// What of a block the send file holds from `od` on.
struct CzescBloku {
    qsizetype dopisane = 0;  // bytes of the block there
    bool ucietyNaKoncu = false;  // they end the file: the rest continues them
};

// The length of the whole lines among the first `dlugosc` bytes.
qsizetype PoKoncuOstatniejLinii(const QByteArray& blok, qsizetype dlugosc)
{
    return dlugosc > 0 ? blok.lastIndexOf('\n', dlugosc - 1) + 1 : 0;
}

// All of the block; its beginning with nothing after it (an append cut
// short); its beginning followed by other bytes (cut short, then another
// copy appended on a new line): its whole lines count; or none (not
// appended yet, or the reader program took the file and it is another one).
CzescBloku DopisanaCzesc(const platform::files::FileAppender& plik, const QByteArray& blok, qint64 od)
{
    const qint64 rozmiar = plik.size();
    if (rozmiar < od)
        return {};
    const QByteArray dalej = plik.read(od, blok.size());
    const auto roznica = std::mismatch(dalej.begin(), dalej.end(), blok.begin());
    const qsizetype wspolne = roznica.first - dalej.begin();
    if (wspolne == blok.size() || od + wspolne == rozmiar)
        return {wspolne, wspolne > 0};
    return {PoKoncuOstatniejLinii(blok, wspolne), false};
}

// Appends what of the block the send file lacks, under its lock.
std::optional<Wiadomosc> DopiszBrakujace(const QByteArray& blok, qint64 od)
{
    platform::files::FileAppender plik;
    if (plik.open(SciezkaPlikuDoWyslania())) {
        const CzescBloku czesc = DopisanaCzesc(plik, blok, od);
        const QByteArray brakujace = blok.mid(czesc.dopisane);
        if (brakujace.isEmpty() || (czesc.ucietyNaKoncu ? plik.write(brakujace) : plik.writeOnNewLine(brakujace)))
            return std::nullopt;
    }
    return BladPliku(QStringLiteral("Nie można dopisać rekordu do pliku "), SciezkaPlikuDoWyslania(),
                     plik.errorString());
}

// The work of one block: the send file's length before it, the taken file's
// name before and after it (none in a work of the earlier form), the lines.
struct Praca {
    qint64 od = 0;
    std::optional<Pobrany> przed, po;
    QStringList linie;
};

std::optional<Praca> CzytajPrace(QString* powod)
{
    const std::optional<QStringList> linie = platform::files::readAnsiLines(WNotatkach(NazwaDopisywanego), powod);
    if (!linie || linie->isEmpty())
        return std::nullopt;
    Praca praca;
    bool liczba = false;
    praca.od = linie->front().toLongLong(&liczba);
    if (!liczba)
        return std::nullopt;
    if (linie->size() >= 3) {
        praca.przed = PobranyZNazwy(linie->at(1));
        praca.po = PobranyZNazwy(linie->at(2));
    }
    praca.linie = praca.przed && praca.po ? linie->mid(3) : linie->mid(1);
    return praca;
}

// The block appended whole, the taken file renamed to count it, the work gone.
std::optional<Wiadomosc> DokonczPrace()
{
    const QString dopisywany = WNotatkach(NazwaDopisywanego);
    QString powod;
    const std::optional<Praca> praca = CzytajPrace(&powod);
    if (!praca)
        return BladPliku(QStringLiteral("Nie można odczytać pliku "), dopisywany, powod);
    // Renamed already: the block is whole in the send file, whatever the
    // reader program did with that file since.
    const bool zrobiona = praca->po && QFile::exists(praca->po->sciezka());
    if (!zrobiona) {
        // The earlier form wrote its work before it removed the file moved
        // aside: that file's lines are in the work.
        if (!praca->przed && QFile::exists(WNotatkach(NazwaPrzeniesionego))
            && !platform::files::removeFile(WNotatkach(NazwaPrzeniesionego), &powod))
            return BladPliku(QStringLiteral("Nie można usunąć pliku "), WNotatkach(NazwaPrzeniesionego), powod);
        QByteArray blok;
        for (const QString& linia : praca->linie)
            blok += platform::files::encodeAnsi(linia + QStringLiteral("\r\n"));
        if (std::optional<Wiadomosc> blad = DopiszBrakujace(blok, praca->od))
            return blad;
        // A taken file someone removed meanwhile has nothing left to count.
        if (praca->przed && QFile::exists(praca->przed->sciezka())
            && !platform::files::renameFile(praca->przed->sciezka(), praca->po->sciezka(), &powod))
            return BladPliku(QStringLiteral("Nie można przenieść pliku "), praca->przed->sciezka(), powod);
    }
    if (!platform::files::removeFile(dopisywany, &powod))
        return BladPliku(QStringLiteral("Nie można usunąć pliku "), dopisywany, powod);
    return std::nullopt;
}

bool Odlozony(const QFileInfo& plik, const Pobrany& p, const QDateTime& teraz)
{
    const qint64 ms = teraz.toMSecsSinceEpoch();
    return ms - p.pokolenie > MsDoUsunieciaPobranego
           && ms - plik.lastModified().toMSecsSinceEpoch() > MsDoUsunieciaPobranego;
}

// What the reader program wrote to the taken file after the part already
// appended: its whole lines (and, once it rests, a last line without its
// end) appended as one block. A taken file wholly appended that rests is
// removed.
std::optional<Wiadomosc> PobierzPrzyrost(const Pobrany& p)
{
    QFile plik(p.sciezka());
    if (!plik.open(QIODevice::ReadOnly) || !plik.seek(std::min(p.pobrane, plik.size())))
        return BladPliku(QStringLiteral("Nie można odczytać pliku "), p.sciezka(), plik.errorString());
    const QByteArray przyrost = plik.readAll();
    if (plik.error() != QFileDevice::NoError)
        return BladPliku(QStringLiteral("Nie można odczytać pliku "), p.sciezka(), plik.errorString());
    plik.close();
    const bool odlozony = Odlozony(QFileInfo(p.sciezka()), p, platform::time::now());
    const QByteArray blok = odlozony ? przyrost : przyrost.left(PoKoncuOstatniejLinii(przyrost, przyrost.size()));
    if (blok.isEmpty()) {
        if (odlozony && przyrost.isEmpty())
            platform::files::removeFile(p.sciezka());  // the next re-queue tries again
        return std::nullopt;
    }

    const Pobrany po{p.pokolenie, p.pobrane + blok.size()};
    const QStringList linie = QStringList{QString::number(QFileInfo(SciezkaPlikuDoWyslania()).size()), p.nazwa(),
                                          po.nazwa()}
                              + platform::files::splitLines(platform::files::decodeAnsi(blok));
    QString powod;
    if (!platform::files::writeAnsiLines(WNotatkach(NazwaDopisywanego), linie, &powod))
        return BladPliku(QStringLiteral("Nie można zapisać pliku "), WNotatkach(NazwaDopisywanego), powod);
    return DokonczPrace();
}

// The returned file taken under a name of its own, after every taken one.
std::optional<Wiadomosc> PrzeniesZwrocony(const QString& zwrocony, const std::vector<Pobrany>& pobrane)
{
    // One that can't be read stays where it is.
    QFile sprawdzany(zwrocony);
    if (!sprawdzany.open(QIODevice::ReadOnly))
        return BladPliku(QStringLiteral("Nie można odczytać pliku "), zwrocony, sprawdzany.errorString());
    sprawdzany.close();
    Pobrany nowy{platform::time::now().toMSecsSinceEpoch(), 0};
    if (!pobrane.empty())
        nowy.pokolenie = std::max(nowy.pokolenie, pobrane.back().pokolenie + 1);
    QString powod;
    if (!platform::files::renameFile(zwrocony, nowy.sciezka(), &powod))
        return BladPliku(QStringLiteral("Nie można przenieść pliku "), zwrocony, powod);
    return PobierzPrzyrost(nowy);
}

}  // namespace

std::optional<Wiadomosc> PrzepiszNieWyslaneDane()
{
    if (!JestPraca())
        return std::nullopt;
    platform::files::ExclusiveLock blokada;
    QString powod;
    if (!blokada.lock(WNotatkach(NazwaBlokady), &powod))
        return BladPliku(QStringLiteral("Nie można otworzyć pliku "), WNotatkach(NazwaBlokady), powod);

    // The work of a copy that stopped is finished first.
    if (QFile::exists(WNotatkach(NazwaDopisywanego))) {
        if (std::optional<Wiadomosc> blad = DokonczPrace())
            return blad;
    }
    // A file moved aside by the earlier form of the copy and not read yet
    // (its lines are in no work any more).
    if (QFile::exists(WNotatkach(NazwaPrzeniesionego))) {
        if (std::optional<Wiadomosc> blad = PrzeniesZwrocony(WNotatkach(NazwaPrzeniesionego), Pobrane()))
            return blad;
    }
    for (const Pobrany& p : Pobrane()) {
        if (std::optional<Wiadomosc> blad = PobierzPrzyrost(p))
            return blad;
    }
    if (QFile::exists(SciezkaNieWyslanychDanych()))
        return PrzeniesZwrocony(SciezkaNieWyslanychDanych(), Pobrane());
    return std::nullopt;
}
