#include "core/CzytnikInterfejsu.h"

#include "core/Czekaj.h"
#include "core/PodajTekst.h"
#include "core/ProtokolCzytnika.h"
#include "core/ZnakiSterujace.h"
#include "serial/SerialPort.h"
#include "time/Clock.h"
#include "ui/DialogService.h"

using namespace ZnakiSterujace;

namespace {

constexpr int TekstOtwieramPort = 478;
constexpr int TekstBrakPortu = 417;
constexpr double CzasOtwarcia = 6.0;
constexpr double CzasNaOdpowiedz = 1.0;
constexpr int PustychOdpowiedzi = 10;
// The slice of window events between two looks at the port or the clock.
constexpr double Chwila = 0.01;
// A deadline this far ahead means the clock passed midnight.
constexpr double Polnoc = 60.0;
const QString BrakCzytnika = QStringLiteral("Brak czytnika.");

// The seconds from now to `koniec` on the clock; false once it is over or
// lies a minute or more ahead (midnight passed).
bool PrzedTerminem(double koniec)
{
    const double pozostalo = koniec - platform::time::secondsSinceMidnight();
    return pozostalo > 0.0 && pozostalo < Polnoc;
}

}  // namespace

BladPortuCzytnika::BladPortuCzytnika(const QString& opis)
    : std::runtime_error(opis.toStdString())
{
}

CzytnikInterfejsu::CzytnikInterfejsu(platform::serial::SerialPort& port, Widok widok)
    : port_(port)
    , widok_(std::move(widok))
{
}

// One attempt: a port that failed is not tried again, so a failure always
// takes the whole 6 seconds (the label says what is being waited for).
bool CzytnikInterfejsu::OtworzPort(int numer, const QString& predkosc)
{
    port_.setInputLen(0);
    port_.clearInBuffer();
    port_.close();
    port_.setHandshaking(platform::serial::SerialPort::Handshaking::None);
    if (port_.setCommPort(numer))
        port_.setSettings(predkosc + QStringLiteral(",e,7,1")) && port_.open();
    const double koniec = platform::time::secondsSinceMidnight() + CzasOtwarcia;
    while (!port_.isOpen()) {
        widok_.komunikat(PodajTekst(TekstOtwieramPort) + QString::number(numer) + u'.');
        if (!PrzedTerminem(koniec)) {
            platform::ui::dialogs().messageBox(PodajTekst(TekstBrakPortu) + QStringLiteral(" COM ")
                                                   + QString::number(numer),
                                               platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
            return false;
        }
        Czekaj(Chwila);
    }
    port_.clearInBuffer();
    return true;
}

void CzytnikInterfejsu::Zapisz(const QString& bajty)
{
    if (!port_.write(bajty.toLatin1()))
        throw BladPortuCzytnika(port_.errorString());
}

QString CzytnikInterfejsu::Odebrane()
{
    if (!port_.isOpen())
        throw BladPortuCzytnika(port_.errorString());
    return port_.inputText();
}

QString CzytnikInterfejsu::Wyslij(const QString& adres, const QString& komenda)
{
    widok_.wskaznik(true);
    Czekaj(0.2);
    if (!port_.isOpen())
        throw BladPortuCzytnika(port_.errorString());
    port_.clearInBuffer();
    Zapisz(ProtokolCzytnika::Adresowanie(adres));
    Czekaj(0.1);
    QString bufor = Odebrane();
    widok_.wskaznik(false);
    Czekaj(0.1);

    if (!komenda.isEmpty()) {
        // The answer to the addressing is dropped.
        Zapisz(ProtokolCzytnika::RamkaKomendy(komenda));
        Czekaj(0.1);
        return Odebrane();
    }
    const double koniec = platform::time::secondsSinceMidnight() + CzasNaOdpowiedz;
    for (;;) {
        Czekaj(Chwila);
        if (!PrzedTerminem(koniec))
            return bufor;
        bufor += Odebrane();
        if (ProtokolCzytnika::OdpowiedzZakonczona(bufor)) {
            Zapisz(ProtokolCzytnika::Potwierdzenie());
            return bufor;
        }
    }
}

std::optional<QString> CzytnikInterfejsu::CyklOdczytu()
{
    int pustych = 0;
    for (;;) {
        if (widok_.przerwano())
            return std::nullopt;
        const QString odpowiedz = Wyslij(RamkaEot40404040, QString());
        if (odpowiedz.isEmpty())
            ++pustych;
        if (pustych >= PustychOdpowiedzi) {
            widok_.komunikat(BrakCzytnika);
            return std::nullopt;
        }
        if (const std::optional<QString> pole = ProtokolCzytnika::PoleKarty(odpowiedz))
            return pole;
    }
}

void CzytnikInterfejsu::Zakoncz()
{
    if (port_.isOpen()) {
        try {
            Wyslij(RamkaEot60604040, KomendaEscRowne99q + KomendaEscRowne1q + KomendaEscRowne2q);
        } catch (const BladPortuCzytnika&) {
            // The port went away: nothing more to tell the reader.
        }
    }
    port_.close();
}
