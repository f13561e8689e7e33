// The persons window: the details of the chosen person.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QGroupBox>
#include <QLineEdit>

#include <array>

namespace {

// The column behind each detail value (Label4 element).
const std::array<QString, 8> PolaDanych = {
    QStringLiteral("NazwiskoImie"), QStringLiteral("Nazwadziału"), QStringLiteral("Funkcja"),
    QStringLiteral("Opis3"),        QStringLiteral("Opis4"),       QStringLiteral("Opis5"),
    QStringLiteral("Opis6"),        QStringLiteral("Karta")};

constexpr int PoleNazwiska = 0;
constexpr int TekstDaneOsoby = 370;  // "Dane Osoby ID = "

}  // namespace

// Without a current row the values and the ID stay empty.
void FOsoby::WyswietlDaneOsoby()
{
    ChronBaze([this] {
        const platform::db::Recordset& osoba = DatOsoby->recordset();
        const bool jest = DatOsoby->isOpen() && DatOsoby->absolutePosition() > 0;
        for (std::size_t i = 0; i < PolaDanych.size(); ++i)
            Label4(int(i)).setText(jest ? osoba.value(PolaDanych[i]).toString() : QString());
        FrameDaneOsoby->setTitle(PodajTekst(TekstDaneOsoby)
                                 + (jest ? osoba.value(QStringLiteral("IdOsoby")).toString() : QString()));
        PokazZdjecieOsoby(jest ? long(osoba.value(QStringLiteral("IdOsoby")).toLongLong()) : 0);
    });
}

void FOsoby::ZapiszZmiany()
{
    const QString tekst = Text1->text();
    // Cleared before the editor hides, so its loss of the focus stores
    // nothing a second time.
    TekstZmieniony = false;
    Text1->hide();
    if (IndeksPola >= 0 && IndeksPola < int(PolaDanych.size())) {
        ChronBaze([&] {
            DatOsoby->recordset().setValue(PolaDanych[std::size_t(IndeksPola)], tekst);
            Label4(IndeksPola).setText(tekst);
            if (IndeksPola == PoleNazwiska)
                ZmienNazwisko();
            else
                ZapiszWierszOsoby();
        });
        Text1->clear();
    }
    TekstZmieniony = false;
}

// The devices frame comes with the person's device rights.
void FOsoby::ZaladujUrzadzenia() {}
