// The persons grid DGO of the device window: its columns, the typed slots,
// the header's orders and the question before a change of all rows' access
// mode, the keys, the mouse, and the font size buttons.

#include "devices/FTerminale.h"

#include "common/RozmiarCzcionkiSiatki.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "reguly/KodStanowiska.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/RecordsetModel.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using namespace platform::ui;

namespace {

// Fields of the columns 0..24, widths in twips, and the columns shown
// centred; the others are left-aligned.
const QStringList PolaOsob{
    QStringLiteral("IdOsoby"), QStringLiteral("Nazwisko"), QStringLiteral("Aktywny"),
    QStringLiteral("TrybDostepu"), QStringLiteral("OdDoGodziny"), QStringLiteral("OdDoGodzinyB"),
    QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("Sr"), QStringLiteral("Cz"),
    QStringLiteral("Pt"), QStringLiteral("So"), QStringLiteral("Nd"),
    QStringLiteral("ST1"), QStringLiteral("ST2"), QStringLiteral("ST3"), QStringLiteral("ST4"),
    QStringLiteral("ST5"), QStringLiteral("ST6"), QStringLiteral("ST7"), QStringLiteral("ST8"),
    QStringLiteral("DoKiedy"), QStringLiteral("Nazwa"), QStringLiteral("IdTerm"),
    QStringLiteral("DataUtworzenia")};
constexpr int SzerokosciOsob[] = {495, 2205, 195, 1305, 1305, 1305, 225, 225, 225, 225, 225, 225, 225,
                                  345, 345, 345, 345, 345, 345, 345, 345, 1005, 1620, 705, 1695};
constexpr int KolumnaAktywny = 2;
constexpr int KolumnaPn = 6;
constexpr int KolumnaNd = 12;
constexpr int KolumnaIdTerm = 23;

bool Wysrodkowana(int kolumna)
{
    return kolumna == 0 || (kolumna >= KolumnaAktywny && kolumna <= KolumnaNd) || kolumna == KolumnaIdTerm;
}

constexpr int KodDziennikaStanowisk = 509;  // "Stanowiska "
constexpr int TekstPierwszegoTrybu = 1;     // texts 1..4: access modes 0..3
constexpr int LiczbaTrybow = 4;

// The device window's persons grid speaks the window system's key codes.
constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;

QString PoleSlotu(int i)
{
    return QStringLiteral("ST%1").arg(i + 1);
}

}  // namespace

void FTerminale::UstawKolumnyOsob()
{
    QFont czcionka(QStringLiteral("MS Sans Serif"));
    czcionka.setPointSizeF(8.25);
    DGO->setFont(czcionka);
    DGO->horizontalHeader()->setFont(czcionka);
    DGO->setWordWrap(false);
    // A narrow column cuts its text: a three-digit slot keeps its digits.
    DGO->setTextElideMode(Qt::ElideNone);
    DGO->verticalHeader()->setDefaultSectionSize(QFontMetrics(czcionka).height() + 6);

    RecordsetModel& kolumny = DGO->columns();
    kolumny.setColumns(PolaOsob);
    for (int c = 0; c < PolaOsob.size(); ++c) {
        kolumny.setWidthTwips(c, SzerokosciOsob[c]);
        kolumny.setAlignment(c, (Wysrodkowana(c) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // Only the slots are typed into; every other change starts from a click.
        kolumny.setLocked(c, c < KolumnaST1 || c > KolumnaST8);
    }
    // The titles in any language, the names, the access modes and the time
    // windows as they were written (in the language of their day), the dates
    // are shown whole.
    DGO->setColumnsFitTexts({KolumnaNazwiska, KolumnaTrybu, KolumnaZakresuI, KolumnaZakresuII, KolumnaDoKiedy,
                             KolumnaNazwyUrzadzenia, KolumnaWyslania});
    kolumny.setBooleanFormat(KolumnaAktywny, RecordsetModel::BooleanFormat::Mark);
    for (int c = KolumnaPn; c <= KolumnaNd; ++c)
        kolumny.setBooleanFormat(c, RecordsetModel::BooleanFormat::Mark);
    kolumny.setFormatter(kolumny.columnOf(QStringLiteral("DoKiedy")), [](const QVariant& data) {
        return data.isValid() ? data.toDateTime().toString(opcje().FormatDatyDlugiej) : QString();
    });
}

void FTerminale::PodepnijSiatkeOsob()
{
    // A typed slot is stored by the window itself (all eight slots and the
    // marks in one write), not by the grid's own write of the one cell.
    DGO->columns().setBeforeColUpdate([this](int, int kolumna, const QVariant&, QVariant& nowa) {
        if (kolumna < KolumnaST1 || kolumna > KolumnaST8)
            return true;
        DGO_AfterColEdit(kolumna, nowa.toString());
        return false;
    });
    connect(DGO, &DataGrid::headClick, this, &FTerminale::DGO_HeadClick);
    connect(DGO, &DataGrid::rowColChange, this, &FTerminale::DGO_RowColChange);
    connect(DGO, &DataGrid::keyUp, this,
            [this](int klawisz, Qt::KeyboardModifiers shift) { DGO_KeyUp(vbKeyCode(klawisz), shift); });
    connect(DGO, &DataGrid::mouseDown, this, [this](Qt::MouseButton przycisk, Qt::KeyboardModifiers shift, QPoint p) {
        DGO_MouseDown(przycisk, shift, pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    });
    connect(DGO, &DataGrid::mouseUp, this, [this](Qt::MouseButton przycisk, Qt::KeyboardModifiers shift, QPoint p) {
        DGO_MouseUp(przycisk, shift, pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    });
    connect(Command1, &QPushButton::clicked, this, &FTerminale::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FTerminale::Command2_Click);
}

bool FTerminale::ZapiszBiezacyWiersz(const std::function<void(platform::db::Recordset&)>& zmiana)
{
    platform::db::Recordset& rs = Baza->recordset();
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return false;
    const int wiersz = DGO->currentRow();
    const int kolumna = DGO->currentColumn();
    try {
        zmiana(rs);
        rs.update();
    } catch (const platform::db::DbError& blad) {
        // Once, with the database's reason; the rows as they are now (the
        // row may be gone).
        rs.cancelUpdate();
        dialogs().messageBox(blad.description(), MsgButtons::OK, MsgIcon::Exclamation);
        OdswiezBaze();
        LabelIloscRekordow(1).setText(QString::number(Baza->recordCount()));
        return false;
    }
    Baza->rowsChanged();
    DGO->setCurrentCell(wiersz, kolumna);
    return true;
}

void FTerminale::DGO_AfterColEdit(int ColIndex, const QString& Tekst)
{
    if (ColIndex < KolumnaST1 || ColIndex > KolumnaST8)
        return;
    platform::db::Recordset& rs = Baza->recordset();
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    const int wiersz = rs.absolutePosition() - 1;

    SlotyStanowisk sloty;
    for (int i = 0; i < LiczbaSlotow; ++i)
        sloty[std::size_t(i)] = rs.value(PoleSlotu(i)).toString();
    const WpisSlotu wpis = WpiszSlotWSiatceUrzadzen(rs.value(QStringLiteral("Typ")).toInt(), sloty,
                                                    ColIndex - KolumnaST1, Tekst);
    const long idOsoby = long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
    const QString numer = rs.value(QStringLiteral("IdTerm")).toString();

    // Nothing journaled or flagged when the save fails.
    if (!ZapiszBiezacyWiersz([&](platform::db::Recordset& w) {
            for (int i = 0; i < LiczbaSlotow; ++i)
                w.setValue(PoleSlotu(i), wpis.sloty[std::size_t(i)]);
            w.setValue(QStringLiteral("FL1"), true);
            w.setValue(QStringLiteral("DataUtworzenia"), QStringLiteral(" "));
        }))
        return;
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;

    int kolumna = ColIndex;
    if (wpis.doDziennika) {
        ZapiszZdarzenieKonfiguracji(KodDziennikaStanowisk, TekstSlotowDoDziennika(wpis.sloty), numer,
                                    OsobaDziennika{idOsoby, QString()});
        // The next code goes into the first empty slot; a full row stays on ST8.
        kolumna = std::min(KolumnaST1 + wpis.zajete, KolumnaST8);
    }
    DGO->setCurrentCell(wiersz, kolumna);
}

void FTerminale::DGO_HeadClick(int ColIndex)
{
    DGO->setEnabled(false);
    KolumnaWyboru = ColIndex + 100;
    const QPoint naglowek = DGO->mapTo(this, QPoint(DGO->columnViewportPosition(ColIndex), 0));
    ListBox->clear();

    switch (ColIndex) {
    case 0:
        DGO->clearSelection();
        PokazOsobyUrzadzenia(biezaceUrzadzenie().Numer(), WidokOsob::Porzadek::IdOsoby);
        break;
    case KolumnaNazwiska:
        DGO->clearSelection();
        PokazOsobyUrzadzenia(biezaceUrzadzenie().Numer(), WidokOsob::Porzadek::Nazwisko);
        break;
    case KolumnaTrybu: {
        const QString pytanie = QStringLiteral("UWAGA:\nZmiany trybu logowania będą dotyczyły wszystkich "
                                               "użytkowników.\nCzy chcesz kontynuować?");
        if (dialogs().messageBox(pytanie, MsgButtons::YesNo, MsgIcon::None,
                                 QStringLiteral("Zmiana trybu logowania."))
            != MsgResult::Yes) {
            DGO->clearSelection();
            break;
        }
        for (int i = 0; i < LiczbaTrybow; ++i)
            ListBox->addItem(PodajTekst(TekstPierwszegoTrybu + i));
        PokazListeWyboru(naglowek.x() + DGO->verticalHeader()->width(), naglowek.y(), DGO->columnWidth(ColIndex),
                         LiczbaTrybow);
        break;
    }
    default:
        DGO->clearSelection();
        break;
    }
    DGO->setEnabled(true);
}

void FTerminale::DGO_KeyUp(int KeyCode, Qt::KeyboardModifiers /*Shift*/)
{
    const int kolumna = DGO->currentColumn();
    const int wiersz = std::max(DGO->currentRow(), 0);
    if (KeyCode == KlawiszEsc)
        DGO->setCurrentCell(wiersz, KolumnaNazwiska);
    else if (KeyCode == KlawiszEnter && kolumna >= KolumnaST1 && kolumna < KolumnaST8)
        DGO->setCurrentCell(wiersz, kolumna + 1);
}

bool FTerminale::KomorkaPodKursorem(double X, double Y, int& wiersz, int& kolumna) const
{
    // X and Y are the grid's own; the cells lie in its viewport.
    const QPoint p = DGO->viewport()->mapFrom(DGO, QPoint(twipsToPixelsX(X), twipsToPixelsY(Y)));
    kolumna = p.x() < 0 ? -1 : DGO->columnAt(p.x());
    wiersz = p.y() < 0 ? -1 : DGO->rowAt(p.y());
    return kolumna > 0 && kolumna < DGO->model()->columnCount() && wiersz >= 0;
}

void FTerminale::DGO_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y)
{
    WizytowkaOsoby = true;
    DGO->endEdit();
    FrameUrzadzen->hide();

    if (Button == Qt::RightButton) {
        // The action menu centred on the pointer, but within the grid's top left.
        const QPoint wskaznik = DGO->mapTo(this, QPoint(twipsToPixelsX(X), twipsToPixelsY(Y)));
        const int x = std::max(DGO->x(), wskaznik.x() - FrameDodajUsun->width() / 2);
        const int y = std::max(DGO->y(), wskaznik.y() - FrameDodajUsun->height() / 2);
        FrameDodajUsun->move(x, y);
        ListBox->hide();
        FrameDodajUsun->show();
        FrameDodajUsun->raise();
        return;
    }

    FrameDodajUsun->hide();
    ListBox->hide();
    Lista->hide();
    int wiersz = 0;
    int kolumna = 0;
    if (!KomorkaPodKursorem(X, Y, wiersz, kolumna))
        return;
    DGO->setCurrentCell(wiersz, kolumna);
    WyborDaty->hide();
    // The row as shown, counted from the grid's top row: where lists open.
    MyszkaDol(kolumna, wiersz - DGO->firstRow(), Shift);
}

void FTerminale::DGO_MouseUp(Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/, double X, double Y)
{
    int wiersz = 0;
    int kolumna = 0;
    if (!KomorkaPodKursorem(X, Y, wiersz, kolumna) || kolumna < KolumnaST1 || kolumna > KolumnaST8)
        return;
    // A panel's slots are doors, switched by a click, not typed.
    const QString rodzina = biezaceUrzadzenie().NazwaTypu().trimmed();
    if (rodzina == QLatin1String("KAV") || rodzina == QLatin1String("BEL"))
        DGO->editCell(wiersz, kolumna);
}

void FTerminale::DGO_RowColChange(int /*LastRow*/, int /*LastCol*/)
{
    const platform::db::Recordset& rs = Baza->recordset();
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    IdOsobyDoWizytowki = long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
    WizytowkaDoPokazania = true;
}

void FTerminale::Command1_Click()
{
    ZmienCzcionkeSiatki(*DGO, 2);
}

void FTerminale::Command2_Click()
{
    ZmienCzcionkeSiatki(*DGO, -1);
}
