// The persons window: the details of the chosen person, and the saving of
// what the detail editor holds (a value of the person, or a slot of the
// person's row in a device).
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "devices/PoleObrazu.h"
#include "reguly/KodStanowiska.h"
#include "state/Opcje.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

#include <array>

using namespace platform::ui;

namespace {

// The column behind each detail value (Label4 element).
const std::array<QString, 8> PolaDanych = {
    QStringLiteral("NazwiskoImie"), QStringLiteral("Nazwadziału"), QStringLiteral("Funkcja"),
    QStringLiteral("Opis3"),        QStringLiteral("Opis4"),       QStringLiteral("Opis5"),
    QStringLiteral("Opis6"),        QStringLiteral("Karta")};
// The captions: texts 84, 773, 472..476 and "KARTA" in every language.
constexpr std::array<int, 7> TekstyPodpisow = {84, 773, 472, 473, 474, 475, 476};
const QString PodpisKarty = QStringLiteral("KARTA");

constexpr int PoleNazwiska = 0;
constexpr int PoleKarty = 7;
constexpr int OstatniePoleOsoby = 7;
constexpr int PierwszySlot = 10;
constexpr int OstatniSlot = 17;
constexpr int PrzesuniecieSlotu = 6;  // the slot's grid column is IndeksPola - 6
constexpr int PierwszaKolumnaSlotu = 4;
constexpr int DlugoscKarty = 14;
constexpr int DlugoscKodu = 3;
constexpr int TekstDaneOsoby = 370;  // "Dane Osoby ID = "

constexpr int OdstepWartosci = 100;
constexpr int MarginesPrawy = 200;

// What the details show of a person, read before any control changes.
struct DaneOsoby {
    long id = 0;
    std::array<QString, 8> wartosci;
};

DaneOsoby CzytajDaneOsoby(const platform::db::Recordset& osoba)
{
    DaneOsoby dane;
    dane.id = long(osoba.value(QStringLiteral("IdOsoby")).toLongLong());
    for (std::size_t i = 0; i < PolaDanych.size(); ++i)
        dane.wartosci[i] = osoba.value(PolaDanych[i]).toString();
    return dane;
}

}  // namespace

void FOsoby::WyswietlDaneOsoby()
{
    if (!FrameDaneOsoby->isVisibleTo(this) || KolumnaGridu != 0) {
        FrameDaneOsoby->hide();
        FrameZdjecia->hide();
        return;
    }
    Label5->hide();
    Text1->hide();
    FrameDaneOsoby->show();
    FrameDaneOsoby->raise();
    CheckDepo.forEach([](int, QCheckBox& pole) { pole.setChecked(false); });
    if (!DatOsoby->isOpen() || DatOsoby->absolutePosition() < 1)
        return;
    DaneOsoby dane;
    try {
        dane = CzytajDaneOsoby(DatOsoby->recordset());
    } catch (const platform::db::DbError& blad) {
        dialogs().messageBox(blad.description(), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    IdOsobyPanelu = dane.id;
    for (int i = 0; i <= OstatniePoleOsoby; ++i)
        Label4(i).setText(dane.wartosci[std::size_t(i)]);
    FrameDaneOsoby->setTitle(PodajTekst(TekstDaneOsoby) + QString::number(dane.id));
    LabelZdjecia->setText(QString());
    // The photo by its content, whatever the file; none hides its frame.
    PokazZdjecieOsoby(dane.id);
    const bool zdjecie = ZdjecieOsoby->pokazuje();

    // The rows that can't be read leave the grid empty: never the rows of
    // the person shown before.
    CzytajWierszeUprawnien();
    if (heightTwips(FrameDaneOsoby) < heightTwips(FrameZdjecia))
        setHeightTwips(FrameDaneOsoby, heightTwips(FrameZdjecia));
    for (std::size_t i = 0; i < TekstyPodpisow.size(); ++i)
        Label3(int(i)).setText(PodajTekst(TekstyPodpisow[i]));
    Label3(PoleKarty).setText(PodpisKarty);
    for (int i = 0; i <= OstatniePoleOsoby; ++i)
        setLeftTwips(&Label4(i), leftTwips(&Label3(i)) + widthTwips(&Label3(i)) + OdstepWartosci);
    setWidthTwips(FrameDaneOsoby, leftTwips(&Label4(0)) + widthTwips(&Label4(0)) + MarginesPrawy);
    moveTwips(FrameZdjecia, leftTwips(FrameDaneOsoby) + widthTwips(FrameDaneOsoby), topTwips(FrameDaneOsoby));
    // Adding photos, the frame stays open for the person chosen.
    FrameZdjecia->setVisible(zdjecie || TrybZdjecia);
    FrameZdjecia->raise();
}

void FOsoby::ZapiszZmiany()
{
    const QString wpisany = Text1->text();
    const QString tekst = wpisany.isEmpty() ? QStringLiteral(" ") : wpisany;
    // Cleared before the editor hides, so its loss of the focus stores
    // nothing a second time.
    TekstZmieniony = false;
    if (IndeksPola >= 0 && IndeksPola <= OstatniePoleOsoby) {
        Text1->hide();
        const int pole = IndeksPola;
        if (ZapiszPoleOsoby(tekst)) {
            Label4(pole).setText(wpisany);
        } else {
            // The line shows what is stored.
            try {
                Label4(pole).setText(DatOsoby->recordset().value(PolaDanych[std::size_t(pole)]).toString());
            } catch (const platform::db::DbError&) {
            }
        }
        Text1->clear();
    } else if (IndeksPola >= PierwszySlot && IndeksPola <= OstatniSlot) {
        QString wartosc = tekst;
        if (opcje().TrybWyboruStanowisk == 1)
            wartosc = ListaWyboru->currentItem() ? ListaWyboru->currentItem()->text().left(DlugoscKodu) : QString();
        Text1->hide();
        ZapiszSlot(wartosc);
    }
    Text1->hide();
    TekstZmieniony = false;
}

bool FOsoby::ZapiszPoleOsoby(const QString& tekst)
{
    const QString wartosc = IndeksPola == PoleKarty ? tekst.left(DlugoscKarty) : tekst;
    if (IndeksPola == PoleNazwiska) {
        const bool ustawiono = ChronBaze(
            [&] { DatOsoby->recordset().setValue(PolaDanych[PoleNazwiska], wartosc); });
        return ustawiono && ZatwierdzNazwisko();
    }
    return ChronBaze([&] {
        DatOsoby->recordset().setValue(PolaDanych[std::size_t(IndeksPola)], wartosc);
        ZapiszWierszOsoby();
    });
}

// The slot normalised, the row's slots closed up towards ST1 and stored
// with the date and time of the edit; a save that fails leaves the row as
// stored.
void FOsoby::ZapiszSlot(const QString& wartosc)
{
    const int wiersz = FlexGridUprawnien->row();
    if (wiersz < 1 || wiersz > int(WierszeUprawnien.size()))
        return;
    const int kolumna = IndeksPola - PrzesuniecieSlotu;
    FlexGridUprawnien->setTextMatrix(wiersz, kolumna, KodWpisanyWOknieOsob(wartosc));
    SlotyStanowisk sloty;
    for (int k = 0; k < LiczbaSlotow; ++k)
        sloty[std::size_t(k)] = FlexGridUprawnien->textMatrix(wiersz, PierwszaKolumnaSlotu + k);
    sloty = ZamknijLukiSlotow(sloty);
    for (int k = 0; k < LiczbaSlotow; ++k)
        FlexGridUprawnien->setTextMatrix(wiersz, PierwszaKolumnaSlotu + k, sloty[std::size_t(k)]);
    const QDateTime teraz = platform::time::now();
    const QString znacznik = teraz.toString(opcje().FormatDatyKrotkiej) + u' ' + teraz.toString(QStringLiteral("HH:mm"));
    if (ZapiszSlotyUrzadzeniaOsoby(IdTermWiersza, IdOsobyPanelu, sloty, znacznik)) {
        UrzadzenieOsoby& u = WierszeUprawnien[std::size_t(wiersz - 1)];
        for (int k = 0; k < LiczbaSlotow; ++k)
            u.ST[std::size_t(k)] = sloty[std::size_t(k)];
        ZglosZmianyUprawnien();
    }
    PokazWierszUprawnien(wiersz);
}
