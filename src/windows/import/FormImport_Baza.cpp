// Opening a source and listing a source database.
#include "import/FormImport.h"

#include "core/KartaImportu.h"
#include "core/WierszeImportu.h"
#include "db/DbError.h"
#include "state/Opcje.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QListWidget>
#include <QPushButton>

using platform::ui::dialogs;

namespace {

const QStringList RozszerzeniaPlikow = {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("osb")};

}  // namespace

bool FormImport::ZrodloJestPlikiem() const
{
    // Looks at the last three characters only, with no dot required and case respected; an empty
    // path gives false.
    return RozszerzeniaPlikow.contains(SciezkaImportu.right(3));
}

// Shared by a cancelled file choice and a failed opening; `opis` goes on its own line under the
// fixed heading.
void FormImport::PokazBladFormatu(const QString& opis)
{
    dialogs().messageBox(QStringLiteral("Niewłaściwy format danych\r") + opis, platform::ui::MsgButtons::OK,
                         platform::ui::MsgIcon::Critical);
}

void FormImport::OtworzBaze()
{
    // The password is typed, never offered: it chooses the source's layout.
    HasloImportu = dialogs().passwordBox(QStringLiteral("Wpisz hasło do bazy"), QStringLiteral("Hasło do bazy"));
    platform::ui::FileDialogOptions opcjeOkna;
    opcjeOkna.filter = QStringLiteral("Wszystkie pliki |*.*|Bazy *.mdb|*.mdb");
    opcjeOkna.filterIndex = 2;
    const std::optional<QString> sciezka = dialogs().openFileDialog(opcjeOkna);
    if (!sciezka) {
        PokazBladFormatu(QStringLiteral("Nie wybrano pliku."));
        return;
    }
    // Kept for a database as well: the list and copy commands later choose between the file reader
    // and the database by this path's ending.
    SciezkaImportu = *sciezka;
    const QString rozszerzenie = sciezka->right(3);
    if (!RozszerzeniaPlikow.contains(rozszerzenie)) {
        OtworzBazeimport(*sciezka);
        return;
    }
    // A file source: the database source, if any, is no longer the current one.
    zrodlo_.reset();
    // After a csv or osb file the list button stays disabled until a database is opened; a txt
    // file leaves the flag as it was. The button itself changes when Wykonaj calls UstawPrzyciski
    // at the command's end.
    if (rozszerzenie != QLatin1String("txt"))
        odczytWlaczony_ = false;
    PlikImportu = *sciezka;
    setWindowTitle(PlikImportu);
    // This run only stages and shows the persons; writing into Osoby takes a later run with true,
    // from the list button or the copy command.
    OdczytDanychZPliku(false);
}

// The previous source is let go before the new one is tried, so after a failure none is open and
// ZrodloGotowe refuses the next command. The status line and the list button's flag change only on
// success.
void FormImport::OtworzBazeimport(const QString& sciezka)
{
    zrodlo_.reset();
    try {
        zrodlo_ = OtworzZrodloOsob(sciezka, HasloImportu);
    } catch (const platform::db::DbError& blad) {
        PokazBladFormatu(blad.description());
        return;
    }
    Label1->setText(QStringLiteral("Otwarta jest baza - ") + zrodlo_->sciezka());
    odczytWlaczony_ = true;
}

// The order of the tests matters: the null test comes first because the other two read through
// zrodlo_. A source with exactly NajwiecejWierszyZrodla rows still passes. Callers ask before they
// clear the list or write, so a refusal leaves everything as it was.
bool FormImport::ZrodloGotowe(const QStringList& kolumny)
{
    if (!zrodlo_) {
        dialogs().messageBox(QStringLiteral("Nie ma otwartej bazy źródłowej: otwórz ją przyciskiem \"Otwórz bazę\"."),
                             platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
        return false;
    }
    const QStringList brak = BrakujaceKolumny(kolumny, zrodlo_->kolumny());
    if (!brak.isEmpty()) {
        dialogs().messageBox(QStringLiteral("W tabeli Osoby bazy źródłowej brak kolumn: ") + brak.join(QStringLiteral(", "))
                                 + QStringLiteral(".\rNic nie zostało odczytane ani zapisane."),
                             platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
        return false;
    }
    if (zrodlo_->liczbaWierszy() > NajwiecejWierszyZrodla) {
        dialogs().messageBox(QStringLiteral("Baza źródłowa ma ponad %1 osób: nie zostanie odczytana.")
                                 .arg(NajwiecejWierszyZrodla),
                             platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

// The layout, taken from the password, decides which columns are required and how each row is
// shown. A full listing ends by letting go of the source, so another one needs the database opened
// again; the early returns leave it open.
void FormImport::CzytajBaze()
{
    const UkladZrodla uklad = UkladZHasla(HasloImportu);
    if (!ZrodloGotowe(KolumnyListy(uklad)))
        return;
    ListBazy->clear();
    // Clearing the list doesn't move the insertion position; left past the end of the emptied
    // list, it would make DoGrid drop the lines.
    DoGrid(QStringLiteral("x"));
    platform::ui::setWidthTwips(ListBazy, platform::ui::screenWidthTwips() - 200);
    const int n = zrodlo_->liczbaWierszy();
    if (n == 0)
        return;

    // The 3.8x layout's converted cards are written back into the source,
    // after a copy of it is kept; a source that can't be written is listed
    // all the same, its failure shown once.
    bool zapisujKarty = uklad == UkladZrodla::Wersja38x;
    const auto zaniechajZapisu = [&](const QString& tekst, const platform::db::DbError& blad) {
        // Captured by reference, so one failure, of the backup or of any card, stops the writing
        // for all later rows while the listing goes on.
        zapisujKarty = false;
        dialogs().messageBox(tekst + blad.description(), platform::ui::MsgButtons::OK,
                             platform::ui::MsgIcon::Exclamation);
    };
    if (zapisujKarty) {
        try {
            zrodlo_->zapiszKopieZapasowa();
        } catch (const platform::db::DbError& blad) {
            zaniechajZapisu(QStringLiteral("Nie można zrobić kopii bazy źródłowej, karty nie zostaną w niej zapisane:\r"),
                            blad);
        }
    }

    ListBazy->setEnabled(false);
    ListBazy->hide();
    WyczyscPostep();
    // Copied now because the closing status line needs the path after zrodlo_ has been reset.
    const QString sciezka = zrodlo_->sciezka();
    Label1->setText(QStringLiteral("Trwa odczyt danych z bazy: ") + sciezka);
    // Window events run between slices, but trwa_ holds back closing and other commands, so
    // zrodlo_ stays set until the last row. Outside the 2004 layout, a row whose card can't be
    // converted gives an empty line and isn't listed, yet still counts in the progress and the
    // final total.
    WPlasterkach(n, [&](int wiersz) {
        QString linia;
        if (uklad == UkladZrodla::Wersja2004) {
            // Shows the number the row would get counting on from NoweIdOsoby: with 500 there, row
            // 0 shows 501. The counter itself isn't changed here.
            linia = LiniaListy2004(*zrodlo_, wiersz, qlonglong(opcje().NoweIdOsoby) + wiersz + 1);
        } else if (const std::optional<QString> karta = KartaDoZamiany(zrodlo_->wartosc(wiersz, QStringLiteral("Karta")))) {
            const QString hex = ZamianaTMW(*karta);
            linia = LiniaListy38x(*zrodlo_, wiersz, hex);
            if (zapisujKarty) {
                try {
                    zrodlo_->zapiszKarte(wiersz, hex);
                } catch (const platform::db::DbError& blad) {
                    zaniechajZapisu(QStringLiteral("Nie można zapisać kart w bazie źródłowej:\r"), blad);
                }
            }
        }
        if (!linia.isEmpty())
            DoGrid(linia);
        // Width 0 hides the green box, so only the running count is seen.
        PokazPostep(wiersz + 1, 0);
    });
    zrodlo_.reset();
    // Lines logged after the listing start again at the top, above the listed rows.
    DoGrid(QStringLiteral("x"));
    ListBazy->setEnabled(true);
    ListBazy->show();
    Label1->setText(QStringLiteral("Odczytano %1 rekordów z bazy ").arg(n) + sciezka);
}
