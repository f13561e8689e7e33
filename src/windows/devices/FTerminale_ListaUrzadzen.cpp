// The device list of the device window: every device of Terminale, one row
// each, ordered by name. Selecting a row makes that device the current device
// of the whole program; a right click also switches its skip flag PominKAV.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "ui/Colors.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

#include <QLocale>

#include <algorithm>
#include <vector>

using platform::ui::FlexGrid;
using platform::ui::VbColor;
using platform::ui::vbRGB;

namespace {

// Row colours: a skipped device, the selected row, every other row.
constexpr VbColor KolorPominietego = vbRGB(255, 0, 0);
constexpr VbColor KolorZaznaczonego = vbRGB(255, 255, 192);
constexpr VbColor KolorWiersza = vbRGB(192, 192, 192);

// Columns of the list, in the order of the device list's fields.
enum KolumnaListy {
    KolNumer, KolTyp, KolNazwa, KolKlucze, KolSkrytki, KolRygiel, KolSchowek, KolBramki,
    KolPort, KolAwariaZasilania, LiczbaPol
};
static_assert(LiczbaPol == LiczbaPolListyUrzadzen);
constexpr int LiczbaKolumnListy = LiczbaPol;  // the skip flag shows only as the row's colour

// A column's width in twips: the German texts need some columns wider.
int SzerokoscKolumny(int kolumna, bool niemiecki)
{
    switch (kolumna) {
    case KolNumer: return niemiecki ? 750 : 690;
    case KolTyp: return niemiecki ? 550 : 500;
    case KolNazwa: return 2700;
    case KolKlucze: return niemiecki ? 900 : 690;
    case KolSkrytki: return 690;
    case KolRygiel:
    case KolSchowek: return niemiecki ? 550 : 500;
    case KolBramki: return niemiecki ? 800 : 700;
    case KolPort: return 500;
    case KolAwariaZasilania: return 800;
    default: return 690;
    }
}

// A value as the list shows it: Null empty, a flag True or False.
QString TekstKomorki(const QVariant& wartosc)
{
    if (!wartosc.isValid())
        return {};
    if (wartosc.typeId() == QMetaType::Bool)
        return wartosc.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return wartosc.toString();
}

void WczytajDoSiatki(FlexGrid& siatka, const std::vector<WierszListyUrzadzen>& wiersze)
{
    siatka.clearCells();
    if (wiersze.empty()) {
        siatka.setRows(2);
        return;
    }
    siatka.setCols(LiczbaPol);
    siatka.setRows(int(wiersze.size()) + 1);
    for (int r = 0; r < int(wiersze.size()); ++r)
        for (int c = 0; c < LiczbaPol; ++c)
            siatka.setTextMatrix(r + 1, c, TekstKomorki(wiersze[r].pola[c]));
}

QString FormatNaglowka()
{
    QString format = QStringLiteral(" ");
    for (int id = 720; id <= 728; ++id)
        format += PodajTekst(id) + QLatin1Char('|');
    return format + QStringLiteral("Aw.ZAS|");
}

}  // namespace

void FTerminale::PomalujWiersz(int wiersz, VbColor kolor)
{
    for (int c = 0; c < DGU->cols(); ++c)
        DGU->setCellBackColor(wiersz, c, kolor);
}

void FTerminale::WypelnijSiatkeUrzadzen()
{
    const bool niemiecki = opcje().BazaJezyka == 3000;

    // A table that can't be read leaves the list as it was.
    if (std::optional<std::vector<WierszListyUrzadzen>> wiersze = CzytajListeUrzadzen()) {
        urzadzenia_ = std::move(*wiersze);
        WczytajDoSiatki(*DGU, urzadzenia_);
    }

    DGU->setCols(LiczbaKolumnListy);
    DGU->setFormatString(FormatNaglowka());
    DGU->setCols(LiczbaKolumnListy);  // no empty column after the last header

    // A column as wide as the design makes it, or as its texts need in the
    // language shown (a type, a header).
    for (int c = 0; c < LiczbaKolumnListy; ++c)
        DGU->setColWidth(c, std::max(SzerokoscKolumny(c, niemiecki), DGU->colTextWidth(c)));

    for (int r = 1; r < DGU->rows() && r <= int(urzadzenia_.size()); ++r) {
        DGU->setTextMatrix(r, KolBramki,
                           DGU->textMatrix(r, KolBramki) == QLatin1String("True") ? QStringLiteral(" X ")
                                                                                  : QStringLiteral("   "));
        if (PominietyWDGU(r))
            PomalujWiersz(r, KolorPominietego);
    }
    DGU->setCol(KolBramki);

    // Five times the width of the cursor's column, and a margin; a narrow
    // window gives its room to the report settings.
    setHeightTwips(DGU, 5 * SzerokoscKolumny(KolBramki, niemiecki) + 100);
    UlozPanele();
}

void FTerminale::ZaznaczWDGU(int Wiersz, int Kolumna, bool Pomin)
{
    for (int r = 0; r < DGU->rows(); ++r)
        if (!PominietyWDGU(r))
            PomalujWiersz(r, KolorWiersza);

    if (Wiersz < 1 || Wiersz >= DGU->rows())
        return;
    DGU->setRow(Wiersz);
    DGU->setCol(KolNumer);
    biezaceUrzadzenie().wybierz(NumerWDGU(Wiersz), std::nullopt);
    PomalujWiersz(Wiersz, Pomin ? KolorPominietego : KolorZaznaczonego);
    DGU->setCol(Kolumna);
    WyswietlDaneUrzadzenia();
}

QString FTerminale::NumerWDGU(int Wiersz) const
{
    if (Wiersz < 1 || Wiersz > int(urzadzenia_.size()))
        return {};
    return urzadzenia_[Wiersz - 1].pola[KolNumer].toString();
}

bool FTerminale::PominietyWDGU(int Wiersz) const
{
    return Wiersz >= 1 && Wiersz < DGU->rows() && Wiersz <= int(urzadzenia_.size())
        && urzadzenia_[Wiersz - 1].PominKAV;
}

void FTerminale::DGU_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, double /*X*/,
                               double /*Y*/)
{
    // Only a device row selects a device: a click on the headers or below
    // the last row leaves the current device as it is.
    const int wiersz = DGU->mouseRow();
    if (wiersz < 1 || wiersz >= DGU->rows())
        return;
    const int kolumna = DGU->col();
    const QString numer = NumerWDGU(wiersz);

    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    bool pomin = urzadzenie && urzadzenie->PominKAV;

    // The right button switches the flag; the row shows what was stored.
    if (Button == Qt::RightButton && urzadzenie && UstawPominKAV(numer, !pomin))
        pomin = !pomin;
    if (wiersz <= int(urzadzenia_.size()))
        urzadzenia_[wiersz - 1].PominKAV = pomin;

    DGU->setCol(kolumna);
    ZaznaczWDGU(wiersz, DGU->col(), pomin);
}
