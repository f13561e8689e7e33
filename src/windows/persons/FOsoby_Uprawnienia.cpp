// The persons window: the operator rights of a person and the PIN window.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "db/Recordset.h"
#include "persons/FormPIN.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

constexpr int TekstBrakOsoby = 45;        // "Nie została wybrana żadna osoba."
constexpr int TekstBezDostepu = 206;      // "nie ma dostępu do programu."
constexpr int LiczbaBitow = 8;

// The panel's own look: the title, the person, the eight boxes one under
// another, the accept button (twips).
constexpr int SzerokoscPanelu = 3600;
constexpr int LewyMargines = 120;
constexpr int WysokoscWiersza = 300;
constexpr int GoraPolek = 840;

}  // namespace

void FOsoby::PodlaczUprawnienia()
{
    using platform::ui::setGeometryTwips;
    const int szerokosc = SzerokoscPanelu - 2 * LewyMargines;
    setGeometryTwips(Label1, LewyMargines, 240, szerokosc, WysokoscWiersza);
    setGeometryTwips(LabelUprawnienia, LewyMargines, 240 + WysokoscWiersza, szerokosc, WysokoscWiersza);
    for (int i = 0; i < LiczbaBitow; ++i)
        setGeometryTwips(&Uprawnienia(i), LewyMargines, GoraPolek + i * WysokoscWiersza, szerokosc, WysokoscWiersza);
    const int goraPrzycisku = GoraPolek + LiczbaBitow * WysokoscWiersza + 120;
    setGeometryTwips(CommandOK, LewyMargines, goraPrzycisku, szerokosc, 420);
    platform::ui::resizeTwips(FrameUprawnienia, SzerokoscPanelu, goraPrzycisku + 420 + 150);

    Uprawnienia.connectEach(this, &QCheckBox::clicked, [this](int i) { Uprawnienia_Click(i); });
    connect(CommandOK, &QPushButton::clicked, this, &FOsoby::CommandOK_Click);
}

void FOsoby::UprawnieniaOsob()
{
    using namespace platform::ui;
    WypelnianieUprawnien = true;
    ChronBaze([this] {
        const platform::db::Recordset& osoba = DatOsoby->recordset();
        if (DatOsoby->absolutePosition() < 1) {
            dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        const QString nazwisko = osoba.value(QStringLiteral("NazwiskoImie")).toString();
        if (!osoba.value(QStringLiteral("DostepDoProgramu")).toBool()) {
            dialogs().messageBox(nazwisko + u'\r' + PodajTekst(TekstBezDostepu), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        LabelUprawnienia->setText(osoba.value(QStringLiteral("IdOsoby")).toString() + u'.' + nazwisko);
        // Null reads as no rights.
        const int prawa = MaskaUprawnien(osoba.value(QStringLiteral("Uprawnienia")).toString());
        for (int i = 0; i < LiczbaBitow; ++i)
            Uprawnienia(i).setChecked((prawa & (1 << i)) != 0);
        ZakladkaUprawnien = osoba.bookmark();
        FrameDodajUsun->hide();
        DataGridOsob->setEnabled(false);
        // Over the middle of the grid.
        const int lewy = leftTwips(DataGridOsob) + (widthTwips(DataGridOsob) - widthTwips(FrameUprawnienia)) / 2;
        moveTwips(FrameUprawnienia, lewy, topTwips(DataGridOsob) + 300);
        FrameUprawnienia->show();
        FrameUprawnienia->raise();
    });
    WypelnianieUprawnien = false;
}

void FOsoby::Uprawnienia_Click(int)
{
    if (WypelnianieUprawnien)
        return;
    int prawa = 0;
    for (int i = 0; i < LiczbaBitow; ++i) {
        if (Uprawnienia(i).isChecked())
            prawa |= 1 << i;
    }
    // Stored as digits; saved by the accept button.
    ChronBaze([&] {
        if (WrocDoOsobyUprawnien())
            DatOsoby->recordset().setValue(QStringLiteral("Uprawnienia"), QString::number(prawa));
    });
}

void FOsoby::CommandOK_Click()
{
    // A failed save is shown and the row edit cancelled: the stored rights
    // stay as they were, and the panel closes all the same.
    ChronBaze([this] {
        platform::db::Recordset& osoba = DatOsoby->recordset();
        if (WrocDoOsobyUprawnien() && osoba.editing())
            osoba.update();
    });
    ZakladkaUprawnien.reset();
    FrameUprawnienia->hide();
    DataGridOsob->setEnabled(true);
}

bool FOsoby::WrocDoOsobyUprawnien()
{
    if (!ZakladkaUprawnien || !DatOsoby->isOpen())
        return false;
    if (DatOsoby->absolutePosition() > 0 && DatOsoby->recordset().bookmark() == *ZakladkaUprawnien)
        return true;
    return DatOsoby->moveToBookmark(*ZakladkaUprawnien);
}

void FOsoby::WpiszPIN()
{
    const std::optional<WybranaOsoba> osoba = OdczytajWybranaOsobe();
    if (!osoba)
        return;
    FormPIN& okno = platform::ui::form<FormPIN>();
    okno.ID->setText(osoba->id);
    okno.OpisOsoby->setText(osoba->nazwisko);
    okno.show();  // modeless: the PIN window enables the grid when it goes
    okno.zOrderFront();
}

bool FOsoby::OknoPINOtwarte() const
{
    return platform::ui::isFormLoaded<FormPIN>() && platform::ui::form<FormPIN>().isVisible();
}

void FOsoby::OknoPINZamkniete()
{
    DataGridOsob->setEnabled(true);
}
