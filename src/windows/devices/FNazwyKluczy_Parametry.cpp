// The parameter panel of the configuration window: the value editor laid
// over a value label, what a commit stores and where the editor goes next,
// and the two TAK/NIE toggles. Each commit is stored at once and marks the
// device for sending; nothing is journaled.

#include "devices/FNazwyKluczy.h"

#include "core/ParametryUrzadzenia.h"
#include "core/PodajTekst.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "ui/Label.h"

#include <QLineEdit>

using namespace platform::ui;

namespace {

constexpr int TekstTak = 424;
constexpr int TekstNie = 425;

// The most characters the editor takes for a value label.
int SzerokoscEdytora(int pole)
{
    using namespace PoleParametru;
    switch (pole) {
    case Nazwa:
        return DlugoscNazwyUrzadzenia;
    case CzasRygla:
        return 1;
    case CzasSchowka:
    case CzasAZAS:
        return 2;
    case RemotePort:
        return 4;
    default:
        return 3;
    }
}

// The column a value label is stored in (the octets: IP).
QLatin1StringView KolumnaPola(int pole)
{
    using namespace PoleParametru;
    switch (pole) {
    case Nazwa:
        return KolumnaParametru::Nazwa;
    case IloscKluczy:
        return KolumnaParametru::IloscKluczy;
    case IloscSchowkow:
        return KolumnaParametru::IloscSchowkow;
    case CzasRygla:
        return KolumnaParametru::CzasRygla;
    case CzasSchowka:
        return KolumnaParametru::CzasSchowka;
    case PortCom:
        return KolumnaParametru::PortCom;
    case RemotePort:
        return KolumnaParametru::RemotePort;
    case CzasAZAS:
        return KolumnaParametru::CzasAZAS;
    case SaBramki:
        return KolumnaParametru::SaBramki;
    case AktywacjaKart:
        return KolumnaParametru::AktywacjaKart;
    default:
        return KolumnaParametru::IP;
    }
}

bool PoleLiczbowe(int pole)
{
    using namespace PoleParametru;
    return pole == IloscKluczy || pole == IloscSchowkow || pole == CzasRygla || pole == CzasSchowka ||
           pole == CzasAZAS;
}

}  // namespace

void FNazwyKluczy::Label6_Click(int Index)
{
    using namespace PoleParametru;
    EdytowanyParametr = Index;
    Label& etykieta = Label6(Index);
    TxtKav->setGeometry(etykieta.x(), etykieta.y(), etykieta.width(), etykieta.height());
    TxtKav->hide();

    if (Index == Numer)
        return;
    const bool panelTROM = biezaceUrzadzenie().Typ() == IdTypuTROM;
    if (panelTROM &&
        (Index == PoleParametru::IloscKluczy || Index == PoleParametru::IloscSchowkow || Index == CzasAZAS))
        return;
    if (Index == SaBramki || Index == AktywacjaKart) {
        PrzelaczParametr(Index);
        return;
    }
    TxtKav->setMaxLength(SzerokoscEdytora(Index));
    TxtKav->setText(etykieta.text().trimmed());
    TxtKav->show();
    TxtKav->raise();
    TxtKav->selectAll();
    TxtKav->setFocus();
}

void FNazwyKluczy::TxtKav_KeyUp(int KeyCode, int /*Shift*/)
{
    if (TxtKav->isHidden())
        return;
    if (KeyCode == 27)
        TxtKav->hide();
    else if (KeyCode == 13)
        ZatwierdzParametr(EdytowanyParametr, TxtKav->text());
}

void FNazwyKluczy::ZatwierdzParametr(int pole, const QString& tekst)
{
    using namespace PoleParametru;
    const QString numer = Label6(Numer).text();
    Label6(pole).setText(WartoscParametru(pole, tekst));

    if (pole == PoleParametru::IloscKluczy || pole == PoleParametru::IloscSchowkow) {
        // Keys take whole blocks of 16 and the lockers follow them: a key
        // count shrinks the lockers shown (stored with their own commit), a
        // locker count is cut to what fits.
        const int kluczy = LiczbaWpisana(Label6(PoleParametru::IloscKluczy).text());
        const int schowkow = SchowkiObokKluczy(kluczy, LiczbaWpisana(Label6(PoleParametru::IloscSchowkow).text()));
        Label6(PoleParametru::IloscSchowkow).setText(QString::number(schowkow));
        IloscKluczy = kluczy;
        IloscSchowkow = schowkow;
        DaneKluczyWGridzie(numer, kluczy, schowkow);
    }

    const QString wartosc = Label6(pole).text();
    if (pole >= PierwszyOktet && pole <= OstatniOktet) {
        QStringList oktety;
        for (int oktet = PierwszyOktet; oktet <= OstatniOktet; ++oktet)
            oktety << Label6(oktet).text();
        ZapiszParametrUrzadzenia(numer, KolumnaParametru::IP, oktety.join(QLatin1Char('.')));
    } else {
        ZapiszParametrUrzadzenia(numer, KolumnaPola(pole), PoleLiczbowe(pole) ? QVariant(wartosc.toInt()) : wartosc);
    }
    if (pole == Nazwa)
        ZmienNazweUrzadzeniaWOsobach(numer, wartosc);

    // A failed statement was shown; the device is marked all the same, and
    // the next activation shows what the record holds.
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    zmiany.ParametryDoWyslania = true;
    zmiany.ZmianaListyUrzadzen = true;
    OznaczUrzadzenieDoAktualizacji(numer);

    if (pole == PortCom) {
        const bool lan = wartosc == PortLAN;
        UstawWierszeAdresu(lan);
        Label6_Click(lan ? PierwszyOktet : CzasAZAS);
    } else if (pole == CzasAZAS) {
        TxtKav->hide();
    } else {
        Label6_Click(pole + 1);
    }
}

void FNazwyKluczy::PrzelaczParametr(int pole)
{
    const bool tak = Label6(pole).text() != PodajTekst(TekstTak);
    Label6(pole).setText(PodajTekst(tak ? TekstTak : TekstNie));
    ZapiszParametrUrzadzenia(Label6(PoleParametru::Numer).text(), KolumnaPola(pole), tak, true);
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    zmiany.ParametryDoWyslania = true;
    zmiany.ZmianaListyUrzadzen = true;
}
