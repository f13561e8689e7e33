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
#include <QPushButton>

#include <algorithm>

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

constexpr int OdstepPodpisow = 20;            // from the devices grid to the captions
constexpr int OdstepWartosci = 100;
constexpr int SzerokoscPodpisuDanych = 1300;  // the design's
constexpr int SzerokoscWartosci = 4000;       // the design's
constexpr int NajwezszaWartosc = 1500;
constexpr int OdstepPrzyciskow = 100;         // from the buttons to the frame's right edge
constexpr int OdstepPodRamka = 50;            // a frame below the details frame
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
        using platform::db::DbErrorKind;
        // A row whose person is not read yet (another computer's lock) or is
        // gone has no details: the frames close, the grid tells why.
        if (blad.kind() == DbErrorKind::NotRead || blad.kind() == DbErrorKind::Deleted) {
            for (QWidget* ramka : {static_cast<QWidget*>(FrameDaneOsoby), static_cast<QWidget*>(FrameZdjecia),
                                   static_cast<QWidget*>(FrameUrzadzen)})
                ramka->hide();
            return;
        }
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

    // The captions first: the devices grid takes the room they leave.
    for (std::size_t i = 0; i < TekstyPodpisow.size(); ++i)
        Label3(int(i)).setText(PodajTekst(TekstyPodpisow[i]));
    Label3(PoleKarty).setText(PodpisKarty);
    SzerokoscPodpisowDanych();
    // The rows that can't be read leave the grid empty: never the rows of
    // the person shown before.
    CzytajWierszeUprawnien();
    if (heightTwips(FrameDaneOsoby) < heightTwips(FrameZdjecia))
        setHeightTwips(FrameDaneOsoby, heightTwips(FrameZdjecia));
    // Adding photos, the frame stays open for the person chosen.
    FrameZdjecia->setVisible(zdjecie || TrybZdjecia);
    FrameZdjecia->raise();
    UlozDaneObokSiatki();
}

void FOsoby::UlozDaneObokSiatki()
{
    const int lewaPodpisow = leftTwips(FlexGridUprawnien) + widthTwips(FlexGridUprawnien) + OdstepPodpisow;
    for (int i = 0; i <= OstatniePoleOsoby; ++i) {
        setLeftTwips(&Label3(i), lewaPodpisow);
        setLeftTwips(&Label4(i), lewaPodpisow + widthTwips(&Label3(i)) + OdstepWartosci);
        setWidthTwips(&Label4(i), SzerokoscWartosci);
    }
    setWidthTwips(FrameDaneOsoby, leftTwips(&Label4(0)) + widthTwips(&Label4(0)) + MarginesPrawy);
    moveTwips(FrameZdjecia, leftTwips(FrameDaneOsoby) + widthTwips(FrameDaneOsoby), topTwips(FrameDaneOsoby));
    ZmiescRamkiDanych();
}

int FOsoby::NajszerszaSiatkaUprawnien() const
{
    const int obokSiatki = OdstepPodpisow + widthTwips(&Label3(0)) + OdstepWartosci + SzerokoscWartosci + MarginesPrawy;
    return widthTwips(this) - leftTwips(FlexGridUprawnien) - obokSiatki;
}

// The details frame with the photo frame at its right and the devices frame
// below it kept inside the window, for a window smaller than the design (an
// 800 x 600 screen): the values narrow (never below a least width) and the
// buttons under them move left with the frame's edge; a photo frame with no
// room at the frame's right stands below the frame's right end instead; then
// whatever still sticks out moves left or up, the frames together. Where
// the design fits, nothing changes.
void FOsoby::ZmiescRamkiDanych()
{
    const int szerokoscOkna = widthTwips(this);
    const int nadmiar = widthTwips(FrameDaneOsoby) - szerokoscOkna;
    if (nadmiar > 0) {
        const int wartosc = std::max(NajwezszaWartosc, widthTwips(&Label4(0)) - nadmiar);
        for (int i = 0; i <= OstatniePoleOsoby; ++i)
            setWidthTwips(&Label4(i), wartosc);
        setWidthTwips(FrameDaneOsoby, leftTwips(&Label4(0)) + wartosc + MarginesPrawy);
    }
    // The buttons stand under the captions while they fit the frame.
    const int lewaPrzyciskow = leftTwips(Command1);
    const int szerokoscPrzyciskow = leftTwips(&Command2(0)) + widthTwips(&Command2(0)) - lewaPrzyciskow;
    const int nowaLewa = std::max(std::min(leftTwips(&Label3(0)),
                                           widthTwips(FrameDaneOsoby) - OdstepPrzyciskow - szerokoscPrzyciskow),
                                  leftTwips(FlexGridUprawnien));
    for (QPushButton* przycisk : {Command1, &Command2(1), &Command2(2), &Command2(0)})
        setLeftTwips(przycisk, leftTwips(przycisk) + nowaLewa - lewaPrzyciskow);

    const bool zdjecie = FrameZdjecia->isVisibleTo(this);
    const int prawaRamki = widthTwips(FrameDaneOsoby) + widthTwips(FrameZdjecia);
    if (zdjecie && prawaRamki > szerokoscOkna)
        moveTwips(FrameZdjecia, leftTwips(FrameDaneOsoby) + widthTwips(FrameDaneOsoby) - widthTwips(FrameZdjecia),
                  topTwips(FrameDaneOsoby) + heightTwips(FrameDaneOsoby) + OdstepPodRamka);

    // What sticks out moves in, the frames together.
    int prawa = 0;
    int dol = 0;
    for (QWidget* ramka : {static_cast<QWidget*>(FrameDaneOsoby), static_cast<QWidget*>(FrameZdjecia),
                           static_cast<QWidget*>(FrameUrzadzen)}) {
        if (ramka != FrameDaneOsoby && !ramka->isVisibleTo(this))
            continue;
        prawa = std::max(prawa, leftTwips(ramka) + widthTwips(ramka));
        dol = std::max(dol, topTwips(ramka) + heightTwips(ramka));
    }
    const int wLewo = std::clamp(prawa - szerokoscOkna, 0, leftTwips(FrameDaneOsoby));
    const int wGore = std::clamp(dol - heightTwips(this), 0, topTwips(FrameDaneOsoby));
    if (wLewo || wGore)
        for (QWidget* ramka : {static_cast<QWidget*>(FrameDaneOsoby), static_cast<QWidget*>(FrameZdjecia),
                               static_cast<QWidget*>(FrameUrzadzen)})
            moveTwips(ramka, leftTwips(ramka) - wLewo, topTwips(ramka) - wGore);
}

// The captions of the lines as wide as the longest of them needs in the
// language shown, never narrower than the design's.
void FOsoby::SzerokoscPodpisowDanych()
{
    int szerokosc = SzerokoscPodpisuDanych;
    for (int i = 0; i <= OstatniePoleOsoby; ++i)
        szerokosc = std::max(szerokosc, pixelsToTwipsX(Label3(i).sizeHint().width()));
    for (int i = 0; i <= OstatniePoleOsoby; ++i)
        setWidthTwips(&Label3(i), szerokosc);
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
