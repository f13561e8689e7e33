/*
 * Keeps the department list in step between its text file and the array in stanInstalacji().
 * Loading fills the array from the file, skipping blank entries, while the plain reading function
 * returns the items without touching the array. Adding a name starts from the caller's items,
 * refreshes the array and then rewrites the file. Both loading and adding stop at
 * MaksLiczbaDzialow with the same message.
 */
#include "core/ListaDzialow.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "files/SequentialFile.h"
#include "state/StanInstalacji.h"
#include "ui/DialogService.h"

namespace {

constexpr int TekstNieZapisanoListy = 967;  // "Nie można zapisać listy działów/firm."

const QString PrzekroczonoLiczbe = QStringLiteral("Przekroczono liczbę działów/firm.");

QString PlikListyDzialow()
{
    return SciezkaWBazie(QStringLiteral("\\ListaDzialow.txt"));
}

void UstawListeProgramu(const QStringList& pozycje)
{
    auto& lista = stanInstalacji().ListaDzialow;
    // Entry i takes item i - 1, so entry 0 stays empty; entries past the end of the items are
    // cleared, leaving no old names behind.
    for (std::size_t i = 0; i < lista.size(); ++i)
        lista[i] = i >= 1 && qsizetype(i) <= pozycje.size() ? pozycje[qsizetype(i) - 1] : QString();
}

}  // namespace

void WczytajListeDzialow()
{
    StanInstalacji& o = stanInstalacji();
    for (QString& dzial : o.ListaDzialow)
        dzial.clear();

    platform::files::SequentialReader plik;
    if (!plik.open(PlikListyDzialow()))
        return;
    int wczytane = 0;
    while (!plik.atEnd()) {
        QString dzial;
        // A failed read has consumed its item, so the next one follows.
        if (!plik.read(dzial) || dzial.trimmed().isEmpty())
            continue;
        // Tested only once a further non-blank entry is read, so exactly 255 names load without a
        // message, and the index below never passes 255.
        if (wczytane == MaksLiczbaDzialow) {
            platform::ui::dialogs().messageBox(PrzekroczonoLiczbe, platform::ui::MsgButtons::OK,
                                               platform::ui::MsgIcon::Critical);
            return;
        }
        o.ListaDzialow[++wczytane] = dzial;
    }
}

QStringList CzytajPozycjeListyDzialow()
{
    QStringList pozycje;
    platform::files::SequentialReader plik;
    if (!plik.open(PlikListyDzialow()))
        return pozycje;
    QString pozycja;
    // Unlike loading, this keeps blank items and ends at the first failed read.
    while (!plik.atEnd() && plik.read(pozycja))
        pozycje.append(pozycja);
    return pozycje;
}

QString NazwaDzialuDoZapisu(const QString& nazwa)
{
    return QString(nazwa).replace(u'"', u'\'');
}

DodanieDzialu DodajDoListyDzialow(const QStringList& pozycje, const QString& nazwa)
{
    if (pozycje.size() >= MaksLiczbaDzialow)
        return {false, Wiadomosc{PrzekroczonoLiczbe, platform::ui::MsgIcon::Critical}};
    const QStringList lista = pozycje + QStringList{nazwa};
    // The array changes before the file is tried, so the name counts as added in both results
    // below, even when writing fails.
    UstawListeProgramu(lista);

    platform::files::SequentialWriter plik;
    bool zapisany = plik.open(PlikListyDzialow());
    for (const QString& pozycja : lista)
        zapisany = zapisany && plik.write(pozycja);
    // The file takes the new list whole or keeps the old one.
    zapisany = plik.close() && zapisany;
    if (zapisany)
        return {true, std::nullopt};
    return {true, Wiadomosc{PodajTekst(TekstNieZapisanoListy) + QStringLiteral("\r\n") + plik.errorString(),
                            platform::ui::MsgIcon::Critical}};
}
