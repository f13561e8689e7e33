// Notes on events: added by a double click in the note column, shown when
// that cell becomes current, stepped through, printed and taken off. An
// event is always the one its grid row carries the rowid of, and a note
// being written keeps it, whatever the grid shows by the time it is saved.
#include "events/FPrzeglad.h"

#include "common/DrukujTekst.h"
#include "common/PokazOknoDrukarki.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/UwagiZdarzen.h"
#include "events/ModelZdarzen.h"
#include "files/AnsiText.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>

#include <exception>

using platform::ui::dialogs;
using platform::ui::MsgButtons;
using platform::ui::MsgResult;
using platform::ui::setGeometryTwips;

namespace {

constexpr int KolumnaUwagi = 8;
// The mark is how this code tells that a row has a note. It is compared whole, so the spaces
// around the X count.
const QString ZnakUwagi = QStringLiteral(" X ");
const QString BezZnaku = QStringLiteral(" ");

constexpr int TekstZdarzenie = 295;      // "Zdarzenie: "
constexpr int TekstDodacUwage = 296;     // "Czy chcesz dodać uwagę?"
constexpr int TekstDodawanieUwagi = 297;
constexpr int TekstUsunacUwage = 359;
constexpr int TekstUsuwanieUwagi = 360;
constexpr int TekstZapisacUwage = 361;
constexpr int TekstBrakUwag = 485;       // "  BRAK UWAG"
constexpr int TekstZdarzenieNieIstnieje = 952;

// The values are the button indexes, the order of the icons in obrazy and the places from left to
// right, so a new button needs an icon at the same place and the loop's last value adjusted.
enum PrzyciskUwagi { Drukuj, Poprzednia, Nastepna, Usun, Zamknij, Zapisz };

// The editor keeps a line break as "\n"; the file and the header as CR LF.
QString DoEdytora(QString tekst)
{
    return tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// Needs DataZdarzen with its model already set: the view has no selection model before that, and a
// model set later would bring a new one without the connection made below.
void FPrzeglad::UtworzRamkeUwag()
{
    FrameUwagi = new QFrame(this);
    FrameUwagi->setObjectName(QStringLiteral("FrameUwagi"));
    FrameUwagi->setFrameShape(QFrame::Box);
    FrameUwagi->setAutoFillBackground(true);
    setGeometryTwips(FrameUwagi, 0, 0, 7200, 4200);
    FrameUwagi->hide();

    TextUwagi = new QPlainTextEdit(FrameUwagi);
    TextUwagi->setObjectName(QStringLiteral("TextUwagi"));
    TextUwagi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextUwagi->setReadOnly(true);
    setGeometryTwips(TextUwagi, 100, 100, 7000, 3300);
    TextUwagi->installEventFilter(this);

    static const QStyle::StandardPixmap obrazy[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_ArrowUp,
                                                    QStyle::SP_ArrowDown, QStyle::SP_TrashIcon,
                                                    QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton};
    for (int i = Drukuj; i <= Zapisz; ++i) {
        auto& przycisk = UwCom3.add(i, new QPushButton(FrameUwagi));
        przycisk.setIcon(style()->standardIcon(obrazy[i]));
        przycisk.setIconSize(QSize(20, 20));
        // Buttons stand 600 twips apart, so index 5, Zapisz, starts at 3100.
        setGeometryTwips(&przycisk, 100 + i * 600, 3500, 540, 540);
    }
    UwCom3(Zapisz).setEnabled(false);

    UwCom3.connectEach(this, &QPushButton::clicked, [this](int i) { UwCom3_Click(i); });
    // Text set by the program passes through the length limit too, not just typing.
    connect(TextUwagi, &QPlainTextEdit::textChanged, this, &FPrzeglad::OgraniczUwage);
    connect(DataZdarzen, &QTableView::doubleClicked, this,
            [this](const QModelIndex& komorka) { DataZdarzen_DblClick(komorka.row(), komorka.column()); });
    connect(DataZdarzen->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FPrzeglad::DataZdarzen_RowColChange);
    DataZdarzen->installEventFilter(this);
}

void FPrzeglad::DataZdarzen_DblClick(int wiersz, int kolumna)
{
    if (kolumna != KolumnaUwagi || wiersz < 0 || przygotowanieTrwa_)
        return;
    const QString pytanie = PodajTekst(TekstZdarzenie) + Zdarzenia->Tekst(wiersz, KolumnaUwagi) + QStringLiteral("\r\n")
                            + PodajTekst(TekstDodacUwage);
    if (dialogs().messageBox(pytanie, MsgButtons::YesNo, platform::ui::MsgIcon::None, PodajTekst(TekstDodawanieUwagi))
        != MsgResult::Yes)
        return;
    const qlonglong rowid = Zdarzenia->Rowid(wiersz);
    const std::optional<ZdarzenieUwagi> zdarzenie = CzytajZdarzenieUwagi(BazaPrzegladu, rowid);
    if (!zdarzenie)
        return;
    // Rowid, connection and header number are fixed together here, and ZapiszUwage works from them
    // alone, so a new search or another database opened meanwhile does not redirect the note.
    rowidUwagi_ = rowid;
    polaczenieUwagi_ = PolaczeniePrzegladu;
    // A forecast, needed because the header is written before the record exists; the number the
    // event finally gets is the one ZapiszRekordUwagi returns.
    numerWNaglowku_ = PrzewidywanyNumerUwagi();

    TextUwagi->setReadOnly(false);
    WysrodkujWOknie(FrameUwagi);
    FrameUwagi->show();
    FrameUwagi->raise();
    TextUwagi->setFocus();
    UwCom3(Zapisz).setEnabled(true);
    TextUwagi->setPlainText(DoEdytora(NaglowekUwagi(*zdarzenie, platform::time::now(), numerWNaglowku_)));
    // Typing continues after the header instead of in front of it.
    TextUwagi->moveCursor(QTextCursor::End);
}

// Runs on each change of the current cell: a marked note cell shows its note, another cell hides
// the frame.
void FPrzeglad::DataZdarzen_RowColChange()
{
    const QModelIndex biezaca = DataZdarzen->currentIndex();
    if (biezaca.isValid() && biezaca.column() == KolumnaUwagi
        && Zdarzenia->Tekst(biezaca.row(), KolumnaUwagi) == ZnakUwagi)
        PobierzUwage();
    else
        FrameUwagi->hide();
}

void FPrzeglad::DataZdarzen_KeyDown(int KeyCode)
{
    if (KeyCode == Qt::Key_Escape)
        FrameOsoba->hide();
}

void FPrzeglad::TextUwagi_KeyDown(int KeyCode)
{
    if (KeyCode == Qt::Key_Escape)
        FrameUwagi->hide();
}

void FPrzeglad::PobierzUwage()
{
    const int wiersz = DataZdarzen->currentIndex().row();
    const std::optional<ZdarzenieUwagi> zdarzenie = CzytajZdarzenieUwagi(BazaPrzegladu, Zdarzenia->Rowid(wiersz));
    // The note's number comes from the database, not the grid. An event that is gone gives 0, for
    // which PokazUwage writes the "no notes" text.
    PokazUwage(zdarzenie ? zdarzenie->IndexUwagi : 0);
}

void FPrzeglad::PokazUwage(int numer)
{
    if (numer <= 0) {
        TextUwagi->setPlainText(PodajTekst(TekstBrakUwag));
        return;
    }
    TextUwagi->setReadOnly(true);
    TextUwagi->setPlainText(DoEdytora(CzytajUwage(numer)));
    WysrodkujWOknie(FrameUwagi);
    FrameUwagi->show();
    FrameUwagi->raise();
}

void FPrzeglad::ZapiszUwage()
{
    if (dialogs().messageBox(PodajTekst(TekstZapisacUwage), MsgButtons::YesNo) != MsgResult::Yes || !rowidUwagi_)
        return;
    const qlonglong rowid = *rowidUwagi_;
    // The note goes to the event it was prepared for, on the database it
    // was prepared on; a note for an event gone meanwhile takes no record.
    bool istnieje = false;
    // A database that can't be opened or read leaves istnieje false and ends with the same message
    // as a missing event.
    try {
        const auto baza = OtworzPolaczenie(polaczenieUwagi_);
        istnieje = CzytajZdarzenieUwagi(*baza, rowid).has_value();
    } catch (const std::exception&) {
    }
    const auto zniklo = [] {
        dialogs().messageBox(PodajTekst(TekstZdarzenieNieIstnieje), MsgButtons::OK,
                             platform::ui::MsgIcon::Exclamation);
    };
    if (!istnieje)
        return zniklo();
    // The record comes before the mark because the mark stores the number the record was given. If
    // writing fails, its error is shown and the event stays unmarked.
    const ZapisUwagi zapis = ZapiszRekordUwagi(TextUwagi->toPlainText(), numerWNaglowku_);
    if (zapis.blad)
        return zapis.blad->pokaz();
    // Empty means the marking failed and 0 that no event row was changed; in both cases the rowid
    // is kept and the grid is left as it was.
    const std::optional<int> oznaczone = OznaczUwageZdarzenia(polaczenieUwagi_, rowid, zapis.numer);
    if (!oznaczone)
        return;
    if (*oznaczone == 0)
        return zniklo();
    rowidUwagi_.reset();
    // Rowids mean something only within one database, so with another file open the same number
    // could mark an unrelated row.
    if (polaczenieUwagi_ == PolaczeniePrzegladu)
        Zdarzenia->UstawZnakUwagi(Zdarzenia->WierszZdarzenia(rowid), ZnakUwagi);
    TextUwagi->setReadOnly(true);
}

void FPrzeglad::UwCom3_Click(int Index)
{
    switch (Index) {
    case Drukuj: {
        if (!PokazOknoDrukarki())
            return;
        // The printer keeps the font it has.
        const platform::print::Printer& drukarka = platform::print::programPrinter();
        UkladWydruku uklad{drukarka.orientation(), drukarka.fontName(), drukarka.fontSize(), drukarka.fontBold()};
        // A printer that reports no font name gets the layout's default one, while its size and
        // weight are kept.
        if (uklad.czcionka.isEmpty())
            uklad.czcionka = UkladWydruku().czcionka;
        DrukujTekst(QStringLiteral("\r\n\r\n") + platform::files::toCrLf(TextUwagi->toPlainText()), uklad);
        break;
    }
    case Poprzednia:
        PrzejdzDoUwagi(-1);
        break;
    case Nastepna:
        PrzejdzDoUwagi(1);
        break;
    case Usun: {
        if (dialogs().messageBox(PodajTekst(TekstUsunacUwage), MsgButtons::YesNo, platform::ui::MsgIcon::None,
                                 PodajTekst(TekstUsuwanieUwagi))
            != MsgResult::Yes)
            return;
        const int wiersz = DataZdarzen->currentIndex().row();
        const qlonglong rowid = Zdarzenia->Rowid(wiersz);
        // A row without a positive rowid has no event to update, so only its mark in the grid is
        // cleared.
        if (rowid > 0)
            UsunZnakUwagiZdarzenia(PolaczeniePrzegladu, rowid);
        Zdarzenia->UstawZnakUwagi(wiersz, BezZnaku);
        FrameUwagi->hide();
        break;
    }
    case Zamknij:
        FrameUwagi->hide();
        break;
    case Zapisz:
        ZapiszUwage();
        UwCom3(Zapisz).setEnabled(false);
        break;
    default:
        break;
    }
}

// Steps to the nearest marked row, with krok -1 for up and 1 for down, and leaves the note frame
// open whether or not one was found.
void FPrzeglad::PrzejdzDoUwagi(int krok)
{
    const int wierszy = Zdarzenia->rowCount();
    if (wierszy == 0)
        return;
    FrameUwagi->hide();
    DataZdarzen->hide();
    // Lets the hiding take effect on screen before the search and the jump.
    QApplication::processEvents();
    const QString poprzedniTekst = TextUwagi->toPlainText();
    // With no current cell the row is -1, which the clamp turns into 0.
    int wiersz = std::clamp(DataZdarzen->currentIndex().row(), 0, wierszy - 1);
    bool znaleziony = false;
    // The current row itself is not tested. From row 1 of 5 going down with a mark in row 3, rows
    // 2 and 3 are read and the search stops; with no mark it ends on row 4, and going up on row 0.
    while (!znaleziony && wiersz + krok >= 0 && wiersz + krok < wierszy) {
        wiersz += krok;
        znaleziony = Zdarzenia->Tekst(wiersz, KolumnaUwagi) == ZnakUwagi;
    }
    // Making the mark's cell current selects its row and shows its note
    // (RowColChange).
    DataZdarzen->setCurrentIndex(Zdarzenia->index(wiersz, KolumnaUwagi));
    // Moving to the last row reached may have changed the editor, so without a further note the
    // text shown before comes back.
    if (!znaleziony)
        TextUwagi->setPlainText(poprzedniTekst);
    // The frame was hidden above, and RowColChange hides it again on an unmarked cell, so it is
    // shown here explicitly.
    WysrodkujWOknie(FrameUwagi);
    FrameUwagi->show();
    FrameUwagi->raise();
    DataZdarzen->scrollTo(Zdarzenia->index(wiersz, KolumnaUwagi), QAbstractItemView::PositionAtTop);
    DataZdarzen->show();
}

void FPrzeglad::OgraniczUwage()
{
    const QString tekst = TextUwagi->toPlainText();
    // Measured in bytes as the note is stored, where a line break takes two, CR and LF, though the
    // editor holds one character.
    int nadmiar = BajtyUwagi(tekst) - NajdluzszaUwaga;
    if (nadmiar <= 0)
        return;
    // What was just typed or pasted, before the caret, goes first.
    QTextCursor kursor = TextUwagi->textCursor();
    const int koniec = kursor.position();
    int poczatek = koniec;
    // With 3 bytes too many and the caret after "ab" and a break, the break takes 2 and "b" 1,
    // leaving "a". A break can overshoot by one byte, since it is not split.
    while (nadmiar > 0 && poczatek > 0) {
        --poczatek;
        nadmiar -= tekst[poczatek] == u'\n' ? 2 : 1;
    }
    // When the text before the caret is not enough, the rest is taken from behind it.
    int dalej = koniec;
    while (nadmiar > 0 && dalej < tekst.size()) {
        nadmiar -= tekst[dalej] == u'\n' ? 2 : 1;
        ++dalej;
    }
    kursor.setPosition(poczatek);
    kursor.setPosition(dalej, QTextCursor::KeepAnchor);
    // Removing text signals a change and enters this method again; the nested call measures afresh
    // and returns once nothing is over the limit.
    kursor.removeSelectedText();
    TextUwagi->setTextCursor(kursor);
}
