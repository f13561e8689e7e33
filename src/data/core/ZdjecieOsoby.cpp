#include "core/ZdjecieOsoby.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "files/CheckedWrite.h"
#include "files/SharedAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace {

constexpr int TekstBladFolderu = 960;  // "Nie można utworzyć folderu: "
constexpr int TekstBladKopii = 961;    // "Nie można zapisać zdjęcia w pliku: "

// A picture file read by its content: ".kav" names no format.
QImage WczytajObraz(const QString& plik)
{
    QImageReader czytnik(plik);
    czytnik.setDecideFormatFromContent(true);
    return czytnik.read();
}

}  // namespace

QString PlikZdjeciaOsoby(long idOsoby)
{
    return SciezkaWBazie(QStringLiteral("\\zdjecia\\foto%1.kav").arg(idOsoby));
}

QImage WczytajZdjecieOsoby(long idOsoby)
{
    return WczytajObraz(PlikZdjeciaOsoby(idOsoby));
}

// --- The photos of the persons window ---

QString PlikBitmapyOsoby(long idOsoby)
{
    return SciezkaWBazie(QStringLiteral("\\zdjecia\\foto%1.bmp").arg(idOsoby));
}

QString PlikZdjeciaWspolnego(long idOsoby)
{
    return SciezkaWBazie(QStringLiteral("\\Monitor\\Foto\\foto%1.kav").arg(idOsoby));
}

ZdjecieZListy ZdjecieDoListy(long idOsoby)
{
    for (const QString& plik : {PlikZdjeciaOsoby(idOsoby), PlikBitmapyOsoby(idOsoby)}) {
        if (QFileInfo::exists(plik))
            return {WczytajObraz(plik), false};
    }
    return {QImage(), true};
}

WynikDodaniaZdjecia DodajZdjecieOsoby(long idOsoby, const QString& plik)
{
    QStringList bledy;
    for (const QString& folder : {QStringLiteral("\\Monitor"), QStringLiteral("\\Monitor\\Foto")}) {
        const QString sciezka = SciezkaWBazie(folder);
        if (!platform::files::makeSharedFolder(sciezka))
            bledy << PodajTekst(TekstBladFolderu) + QDir::toNativeSeparators(sciezka);
    }
    QFile zrodlo(plik);
    const bool odczytany = zrodlo.open(QIODevice::ReadOnly);
    const QByteArray tresc = odczytany ? zrodlo.readAll() : QByteArray();

    WynikDodaniaZdjecia wynik;
    const QString lokalna = PlikZdjeciaOsoby(idOsoby);
    for (const QString& cel : {lokalna, PlikZdjeciaWspolnego(idOsoby)}) {
        // Written beside `cel` and put in its place only once whole, so a
        // copy that fails leaves the file there as it was (also when `cel`
        // is the file chosen itself).
        const bool zapisana = odczytany && platform::files::replaceFile(cel, tresc);
        if (!zapisana)
            bledy << PodajTekst(TekstBladKopii) + QDir::toNativeSeparators(cel);
        if (cel == lokalna)
            wynik.lokalna = zapisana;
    }
    if (!bledy.isEmpty())
        wynik.blad = Wiadomosc{bledy.join(QStringLiteral("\r\n")), platform::ui::MsgIcon::Exclamation};
    return wynik;
}

bool UsunZdjecieOsoby(long idOsoby)
{
    return QFile::remove(PlikZdjeciaOsoby(idOsoby));
}
