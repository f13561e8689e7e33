// Files replaced on a full disk: the notes, the department list, the time
// windows, a photo and its shared copy, a note on an event with the shared
// counter, the import's error report and the card reader's port file each
// keep what they held, and the failure is reported.
#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/KartaZCzytnika.h"
#include "core/ListaDzialow.h"
#include "core/Notatnik.h"
#include "core/RaportyOdczytu.h"
#include "core/UwagiZdarzen.h"
#include "core/ZdjecieOsoby.h"
#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "support/NaInstalacji.h"
#include "support/PelnyDysk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Every new file below is longer than this; an old file that the case does
// not make itself is made longer too, so that only the new one needs room.
constexpr qint64 Granica = 100;

QByteArray Bajty(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Zapisz(const QString& plik, const QByteArray& bajty)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(plik).absolutePath()));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bajty), bajty.size());
}

QByteArray Stary(const char* czego)
{
    return QByteArray(czego).repeated(40);
}

class PelnyDyskTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        KAVTEST_WYMAGA_PELNEGO_DYSKU();
        NaInstalacji::SetUp();
    }
};

struct Przypadek {
    const char* opis;
    // The files the step replaces; those the case does not make get old
    // contents longer than the limit.
    std::function<QStringList()> pliki;
    // The step on the full disk; whether it reported the failure.
    std::function<bool()> krok;
    qint64 granica = Granica;
};

TEST_F(PelnyDyskTest, EveryReplacedFileStaysWholeAndTheFailureIsReported)
{
    const QString wybraneZdjecie = installation->path(QStringLiteral("\\wybrane.jpg"));
    const Przypadek przypadki[] = {
        {"the operator's notes",
         [] { return QStringList{PlikNotatek(12)}; },
         [] { return ZapiszPlikNotatek(12, QStringLiteral("Nowa notatka\n").repeated(50)).has_value(); }},
        {"the department list",
         [] { return QStringList{SciezkaWBazie(QStringLiteral("\\ListaDzialow.txt"))}; },
         [] {
             return DodajDoListyDzialow(QStringList(30, QStringLiteral("Dział")), QStringLiteral("Nowy"))
                 .wiadomosc.has_value();
         }},
        {"the time windows",
         [] { return QStringList{PlikBramek()}; },
         [] {
             Bramki()[3].DataOd = QDateTime(QDate(1899, 12, 30), QTime(7, 30));
             return ZapiszBramki().has_value();
         }},
        {"a photo and its shared copy",
         [&] {
             Zapisz(wybraneZdjecie, QByteArray(500, 'j'));
             return QStringList{PlikZdjeciaOsoby(7), PlikZdjeciaWspolnego(7)};
         },
         [&] {
             const WynikDodaniaZdjecia wynik = DodajZdjecieOsoby(7, wybraneZdjecie);
             return !wynik.lokalna && wynik.blad.has_value();
         }},
        {"a note on an event and the shared counter",
         [] {
             // Five notes; the sixth would end past the limit.
             Zapisz(PlikUwag(), QByteArray(5 * DlugoscRekorduUwagi, 'u'));
             Zapisz(PlikLicznikaUwag(), "5\r\n");
             return QStringList{PlikUwag(), PlikLicznikaUwag()};
         },
         [] {
             const ZapisUwagi zapis = ZapiszRekordUwagi(QStringLiteral("Uwaga"), 6);
             return zapis.numer == 0 && zapis.blad.has_value();
         }},
        {"the import's reports",
         [] { return QStringList{RaportyOdczytu::sciezkaBledow(), RaportyOdczytu::sciezkaRaportu()}; },
         [] {
             RaportyOdczytu raporty;
             if (raporty.otworz())
                 return false;
             for (int i = 0; i < 20; ++i) {
                 raporty.raport(QStringLiteral("raport %1").arg(i));
                 raporty.blad(QStringLiteral("Kowalski Jan"), QStringLiteral("Brak karty"));
             }
             return raporty.zamknij().has_value();
         }},
        {"the card reader's port file",
         [this] { return QStringList{installation->path(QStringLiteral("\\LYR-TOK.cfg"))}; },
         [this] { return !ZapiszPlikPortu(3, FormaPortu::Tekst, installation->path(QStringLiteral("\\LYR-TOK.cfg"))); },
         20},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QStringList pliki = p.pliki();
        std::vector<QByteArray> stare;
        for (const QString& plik : pliki) {
            if (!QFile::exists(plik))
                Zapisz(plik, Stary("stara zawartość "));
            stare.push_back(Bajty(plik));
        }
        bool zgloszony = false;
        {
            kavtest::PelnyDysk dysk(p.granica);
            zgloszony = p.krok();
        }
        EXPECT_TRUE(zgloszony);
        for (std::size_t i = 0; i < stare.size(); ++i)
            EXPECT_EQ(Bajty(pliki[int(i)]), stare[i]) << pliki[int(i)].toStdString();
    }
}

}  // namespace
