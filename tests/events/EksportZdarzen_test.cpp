// The event review's export compared byte for byte: the title block ended
// by CR, the separators and the lines by CR LF, with and without the filter
// block, the description rule, NULL values, the rows of a scrolled grid, an
// empty result, an export before the first search, a cancel part-way whose
// text the output still saves, and a statement that can't be run again.

#include "OknoPrzegladuFixture.h"

#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "files/AnsiText.h"
#include "link/TekstyWydrukow.h"
#include "support/PelnyDysk.h"
#include "support/Wejscie.h"
#include "time/Clock.h"
#include "ui/Label.h"

#include <QFile>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QDateTime Teraz(QDate(2024, 5, 6), QTime(12, 0, 5));
const QString Tabela = QStringLiteral(
    "  Data    ;    Go;  NRU;  Typ;           Nazwa     ;                      Nazwisko,;            Firma    ;   S;"
    "        Opis zdarzenia         ; \r\n");

class EksportZdarzenTest : public kavtest::OknoPrzegladuFixture {
protected:
    void SetUp() override
    {
        OknoPrzegladuFixture::SetUp();
        platform::time::setFixedTime(Teraz);
    }

    // Prepares the export of all or the visible events and saves it.
    QByteArray eksport(FPrzeglad& f, bool wszystkie = true)
    {
        f.ComPrint_Click(0);
        f.OpcjaWydruku(wszystkie ? 0 : 1).setChecked(true);
        f.Command1_Click(0);
        return zapisz(f);
    }

    QByteArray zapisz(FPrzeglad& f)
    {
        QFile::remove(plik());
        dialogs->expectSaveFile(plik());
        f.Command1_Click(2);
        QFile wynik(plik());
        return wynik.open(QIODevice::ReadOnly) ? wynik.readAll() : QByteArray("<brak pliku>");
    }

    // The title block, its CR LF, the filter lines, the column titles.
    QByteArray poczatek(FPrzeglad& f, int rekordow, const QString& filtr = {})
    {
        const QString tekst = DataICzas(Teraz, QStringLiteral("   ")) + QStringLiteral("\r")
                              + QStringLiteral("Zdarzenia z bazy:  zdarzenia.mdb\r")
                              + QStringLiteral("Data modyfikacji: ") + f.Label3(1).text().mid(15) + u'\r'
                              + QStringLiteral("Ilość rekordów =   %1\r\r\n").arg(rekordow) + filtr
                              + QStringLiteral("\r\n") + Tabela;
        return platform::files::encodeAnsi(tekst);
    }

    void ustawFirme(const QString& data, const QVariant& firma)
    {
        installation->zdarzenia()->execute(QStringLiteral("UPDATE Dane SET Firma = ? WHERE Data = ?"),
                                           {firma, QDateTime::fromString(data, Qt::ISODate)});
    }

    QString plik() const { return katalog.filePath(QStringLiteral("zdarzenia.csv")); }

    QTemporaryDir katalog;
};

// Every value in its place, ";" between them, CR LF after each line; a ";"
// in a value other than the description stays; the description's first ";"
// becomes " - " and at most 50 characters follow it, trimmed; a NULL is
// left empty.
TEST_F(EksportZdarzenTest, AllEventsByteForByte)
{
    const QString reszta = QStringLiteral("  ") + QString(48, u'r') + QStringLiteral("ABCDEFGH");
    zdarzenie({.data = "2024-05-01 08:00:01", .nazwisko = "Nowak; Jan", .stanowisko = "17", .opis = "Pobranie;  klucza  "});
    zdarzenie({.data = "2024-05-01 08:00:02", .typ = "TROM", .idTerm = "0040", .opis = "A;B;C"});
    zdarzenie({.data = "2024-05-01 08:00:03", .nazwisko = "Kowalska Ewa", .opis = "  bez średnika  "});
    zdarzenie({.data = "2024-05-01 08:00:04", .opis = QStringLiteral("Długi;") + reszta});
    ustawFirme("2024-05-01T08:00:03", QStringLiteral("Firma X"));
    installation->zdarzenia()->execute(
        QStringLiteral("UPDATE Dane SET Stanowisko = NULL, Nazwisko = NULL, NazwaUrzadzenia = NULL "
                       "WHERE Data = '2024-05-01 08:00:02'"));
    installation->zdarzenia()->execute(QStringLiteral("UPDATE Dane SET NazwaUrzadzenia = 'Magazyn'"
                                                      " WHERE Data = '2024-05-01 08:00:01'"));
    FPrzeglad& f = okno();
    szukaj(f);

    const QByteArray wynik = eksport(f);

    const QString linie = QStringLiteral(
        "2024-05-01;08:00:04;0012;KAV;;;;;Długi - %1\r\n"
        "2024-05-01;08:00:03;0012;KAV;;Kowalska Ewa;Firma X;;bez średnika\r\n"
        "2024-05-01;08:00:02;0040;TROM;;;;;A - B;C\r\n"
        "2024-05-01;08:00:01;0012;KAV;Magazyn;Nowak; Jan;;17;Pobranie - klucza\r\n")
                              .arg(QString(48, u'r'));
    EXPECT_EQ(wynik, poczatek(f, 4) + platform::files::encodeAnsi(linie));
    EXPECT_FALSE(f.FrameWydruku->isVisible());
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Plik gotowy."));
}

// The bytes of a whole export, pinned: Windows-1250 letters (a character
// the code page lacks becomes "?"), quotes and semicolons written as they
// are, empty texts and NULLs left empty, two events of one moment newest
// stored first, and an event without a date last (a search without limit).
// The operator searches, opens the export frame, prepares all events and
// saves them, each with a click.
TEST_F(EksportZdarzenTest, TheBytesOfAWholeExport)
{
    const auto wstaw = [this](const QVariantList& wartosci) {
        installation->zdarzenia()->execute(
            QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, IdTerm, NazwaUrzadzenia, Nazwisko, Firma, Stanowisko,"
                           " Opis) VALUES (?, ?, 101, ?, ?, ?, ?, ?, ?)"),
            wartosci);
    };
    const QVariant brak;
    wstaw({QStringLiteral("2024-05-01 08:00:00"), QStringLiteral("KAV"), QStringLiteral("0012"),
           QStringLiteral("Magazyn"), QStringLiteral("Muñoz José"), QStringLiteral("Firma €"), QStringLiteral("5"),
           QStringLiteral("  ;  ")});
    wstaw({QStringLiteral("2024-05-01 23:59:59"), QStringLiteral("KON"), brak, brak, brak, brak, brak, brak});
    wstaw({QStringLiteral("2024-05-02 09:30:00"), QStringLiteral("TROM"), QStringLiteral("0040"),
           QStringLiteral("Brama \"Północ\""), QStringLiteral("Kowalski \"Kowal\" Jan"), QStringLiteral("Firma; S.A."),
           brak, QStringLiteral("Wejście \"A\";B;C")});
    wstaw({QStringLiteral("2024-05-02 09:30:00"), QStringLiteral("PRG"), QStringLiteral("    "), QString(""),
           QString(""), QString(""), QString(""), QString("")});
    wstaw({QStringLiteral("2024-05-02 10:00:00"), QStringLiteral("KAV"), QStringLiteral("0012"),
           QStringLiteral("Śluza Łódź"), QStringLiteral("Żółć Gęślą-Jaźń"), QStringLiteral("Zakład \"Świt\""),
           QStringLiteral("17"), QStringLiteral("Pobranie klucza;  źródło ĄĘ  ")});
    wstaw({brak, QStringLiteral("KAV"), QStringLiteral("0012"), QStringLiteral("Archiwum"),
           QStringLiteral("Bez Daty"), brak, brak, QStringLiteral(" bez daty ")});
    FPrzeglad& f = okno();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    dialogs->expectMessage(MsgResult::No).expectInput(QString());
    kavtest::Kliknij(&f.Command2(0));
    ASSERT_EQ(f.IloscRekordow->text(), "6");

    kavtest::Kliknij(&f.ComPrint(0));
    kavtest::Kliknij(&f.OpcjaWydruku(0));
    kavtest::Kliknij(&f.Command1(0));
    ASSERT_TRUE(f.Command1(2).isEnabled());
    dialogs->expectSaveFile(plik());
    kavtest::Kliknij(&f.Command1(2));
    QFile wynik(plik());
    ASSERT_TRUE(wynik.open(QIODevice::ReadOnly));

    const QByteArray zdarzenia =
        "2024-05-02;10:00:00;0012;KAV;\x8c" "luza \xa3\xf3" "d\x9f;\xaf\xf3\xb3\xe6 G\xea\x9cl\xb9-Ja\x9f\xf1;"
        "Zak\xb3" "ad \"\x8cwit\";17;Pobranie klucza - \x9fr\xf3" "d\xb3o \xa5\xca\r\n"
        "2024-05-02;09:30:00;    ;PRG;;;;;\r\n"
        "2024-05-02;09:30:00;0040;TROM;Brama \"P\xf3\xb3noc\";Kowalski \"Kowal\" Jan;Firma; S.A.;;"
        "Wej\x9c" "cie \"A\" - B;C\r\n"
        "2024-05-01;23:59:59;;KON;;;;;\r\n"
        "2024-05-01;08:00:00;0012;KAV;Magazyn;Mu?oz Jos\xe9;Firma \x80;5;   - \r\n"
        ";;0012;KAV;Archiwum;Bez Daty;;;bez daty\r\n";
    const QByteArray naglowek =
        platform::files::encodeAnsi(DataICzas(Teraz, QStringLiteral("   "))) + "\r"
        "Zdarzenia z bazy:  zdarzenia.mdb\r"
        "Data modyfikacji: " + f.Label3(1).text().mid(15).toLatin1() + "\r"
        "Ilo\x9c\xe6 rekord\xf3w =   6\r\r\n"
        "\r\n"
        "  Data    ;    Go;  NRU;  Typ;           Nazwa     ;                      Nazwisko,;            Firma    ;   S;"
        "        Opis zdarzenia         ; \r\n";
    EXPECT_EQ(wynik.readAll(), naglowek + zdarzenia);
}

// A search that ran a statement given to it as it was: the export of all
// events writes the rows that statement read, not those the options select.
TEST_F(EksportZdarzenTest, ASearchOfAGivenStatementExportsItsRows)
{
    zdarzenie({.data = "2024-05-01 08:00:01", .nazwisko = "Żółć", .opis = "A; b "});
    zdarzenie({.data = "2024-05-01 08:00:02", .opis = "c"});
    FPrzeglad& f = okno();
    dialogs->expectMessage(MsgResult::Yes);
    f.ZnajdzZdarzenia(ZbudujKwerendeZdarzen({QStringLiteral("Nazwisko = 'Żółć'"), {}}, 0).sql);
    ASSERT_EQ(f.IloscRekordow->text(), "1");
    EXPECT_EQ(eksport(f), poczatek(f, 1) + platform::files::encodeAnsi(QStringLiteral(
                                               "2024-05-01;08:00:01;0012;KAV;;Żółć;;;A - b\r\n")));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Plik gotowy."));
}

// After a filtered search the filter block shows the frame as it stands:
// "Opcje: ", the ticked families, the period in the long date format.
TEST_F(EksportZdarzenTest, TheFilterBlock)
{
    zdarzenie({.data = "2024-05-01 08:00:01", .typ = "TROM", .opis = "x"});
    zdarzenie({.data = "2024-05-02 08:00:01", .opis = "y"});
    FPrzeglad& f = okno();
    f.Check1(0).click();
    f.DTPicker(0).UstawWartosc(QDate(2024, 5, 1));
    szukaj(f);
    ASSERT_EQ(f.IloscRekordow->text(), "1");

    EXPECT_EQ(eksport(f), poczatek(f, 1, QStringLiteral("Opcje: \rrodzaj zdarzeń - TROM\rza okres - 2024-05-01   \r"))
                              + QByteArray("2024-05-01;08:00:01;0012;TROM;;;;;x\r\n"));
}

// An empty result: the head alone.
TEST_F(EksportZdarzenTest, AnEmptyResult)
{
    FPrzeglad& f = okno();
    szukaj(f);
    EXPECT_EQ(eksport(f), poczatek(f, 0));
}

// Before the first search there is nothing to run again: the printout's
// message, nothing prepared.
TEST_F(EksportZdarzenTest, BeforeTheFirstSearch)
{
    FPrzeglad& f = okno();
    f.ComPrint_Click(0);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Brak danych do wydruku.Proszę ponownie wyszykać dane."));
    f.Command1_Click(0);
    EXPECT_EQ(dialogs->calls().last().title, QStringLiteral("Błąd wydruku"));
    EXPECT_FALSE(f.TekstPrzygotowany);
    EXPECT_FALSE(f.Command1(2).isEnabled());
}

// The visible events of a scrolled grid, in grid order, even when events
// were written since the search.
TEST_F(EksportZdarzenTest, TheVisibleRowsOfAScrolledGrid)
{
    std::vector<kavtest::ZdarzenieTestowe> lista;
    for (int i = 1; i <= 200; ++i)
        lista.push_back({.data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(i).toString(Qt::ISODate).replace(u'T', u' '),
                         .opis = QStringLiteral("Z%1").arg(i)});
    zdarzenia(lista);
    FPrzeglad& f = okno();
    szukaj(f);
    f.DataZdarzen->scrollTo(f.Zdarzenia->index(40, 0), QAbstractItemView::PositionAtTop);
    const int gora = f.DataZdarzen->rowAt(0);
    const int dol = f.DataZdarzen->rowAt(f.DataZdarzen->viewport()->height() - 1);
    ASSERT_GT(gora, 0);
    ASSERT_GT(dol, gora);
    zdarzenie({.data = "2024-05-02 08:00:00", .opis = "nowe"});

    const QStringList linie = QString::fromUtf8(eksport(f, false)).split(QStringLiteral("\r\n"));
    const QStringList zdarzen = linie.filter(QStringLiteral(";KAV;"));
    ASSERT_EQ(zdarzen.size(), dol - gora + 1);
    EXPECT_TRUE(zdarzen.first().endsWith(u';' + f.Zdarzenia->Tekst(gora, 9)));
    EXPECT_TRUE(zdarzen.last().endsWith(u';' + f.Zdarzenia->Tekst(dol, 9)));
}

// A cancel part-way stops after the current record: the file is not offered
// as ready, the frame says how many events it holds, and the output saves
// the text built so far, whole lines only.
TEST_F(EksportZdarzenTest, ACancelPartWaySavesTheTextSoFar)
{
    std::vector<kavtest::ZdarzenieTestowe> lista;
    for (int i = 1; i <= 300; ++i)
        lista.push_back({.data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(i).toString(Qt::ISODate).replace(u'T', u' '),
                         .opis = QStringLiteral("Z%1").arg(i)});
    zdarzenia(lista);
    FPrzeglad& f = okno();
    szukaj(f);
    f.PlasterPrzygotowaniaMs = 0;
    QObject::connect(f.Postep, &QProgressBar::valueChanged, &f, [&](int wartosc) {
        if (wartosc == 25)
            f.Command1_Click(1);
    });
    f.ComPrint_Click(0);
    f.OpcjaWydruku(0).setChecked(true);
    f.Command1_Click(0);
    EXPECT_TRUE(f.FrameWydruku->isVisible());
    EXPECT_FALSE(f.TrybEksportuZdarzen);
    EXPECT_TRUE(f.EksportPrzerwany);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Ilość rekordów = 25"));
    ASSERT_TRUE(f.Command1(2).isEnabled());

    const QByteArray wynik = zapisz(f);
    EXPECT_TRUE(wynik.startsWith(poczatek(f, 300)));
    const QList<QByteArray> linie = wynik.mid(poczatek(f, 300).size()).split('\n');
    EXPECT_EQ(linie.size(), 26);  // 25 lines and what follows the last CR LF
    EXPECT_TRUE(linie[24].endsWith(";Z276\r"));
    EXPECT_TRUE(linie[25].isEmpty());
    EXPECT_FALSE(f.EksportPrzerwany);
    EXPECT_FALSE(f.FrameWydruku->isVisible());
}

// A statement that can't be run again: its error, the text prepared before
// kept, and the output still saves that one.
TEST_F(EksportZdarzenTest, AStatementThatFails)
{
    zdarzenie({.data = "2024-05-01 08:00:01", .opis = "x"});
    FPrzeglad& f = okno();
    szukaj(f);
    f.ComPrint_Click(0);
    f.OpcjaWydruku(0).setChecked(true);
    f.Command1_Click(0);
    ASSERT_TRUE(f.Command1(2).isEnabled());
    installation->zdarzenia()->execute(QStringLiteral("ALTER TABLE Dane RENAME TO Stare"));

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("no such table"));
    f.Command1_Click(0);
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_TRUE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_TRUE(f.ComPrint(0).isEnabled());
    EXPECT_TRUE(f.Command1(0).isEnabled());
    ASSERT_TRUE(f.Command1(2).isEnabled());
    EXPECT_EQ(zapisz(f), poczatek(f, 1) + QByteArray("2024-05-01;08:00:01;0012;KAV;;;;;x\r\n"));
}

// The lines go to a temporary file as they are read; when it meets a full
// disk the preparation stops with the reason, and the export prepared
// before is the one the output saves.
TEST_F(EksportZdarzenTest, AFullDiskWhilePreparingKeepsTheExportBefore)
{
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    zdarzenie({.data = "2024-05-01 08:00:01", .opis = "x"});
    FPrzeglad& f = okno();
    szukaj(f);
    f.ComPrint_Click(0);
    f.OpcjaWydruku(0).setChecked(true);
    f.Command1_Click(0);
    ASSERT_TRUE(f.Command1(2).isEnabled());
    const QByteArray pierwszy = poczatek(f, 1) + QByteArray("2024-05-01;08:00:01;0012;KAV;;;;;x\r\n");

    std::vector<kavtest::ZdarzenieTestowe> lista;
    for (int i = 1; i <= 8000; ++i)
        lista.push_back({.data = QDateTime(QDate(2024, 5, 2), QTime(8, 0)).addSecs(i).toString(Qt::ISODate).replace(u'T', u' '),
                         .opis = QStringLiteral("Długi opis zdarzenia numer %1, żeby plik urósł").arg(i)});
    zdarzenia(lista);
    dialogs->expectMessage(MsgResult::No).expectInput(QString());
    f.Command2_Click(0);
    ASSERT_EQ(f.IloscRekordow->text(), "8001");
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie można zapisać pliku"));
    {
        kavtest::PelnyDysk dysk(100 * 1000);
        f.Command1_Click(0);
    }
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_TRUE(f.Command1(0).isEnabled());
    ASSERT_TRUE(f.Command1(2).isEnabled());
    EXPECT_EQ(zapisz(f), pierwszy);
}

}  // namespace
