/*
 * Polls a serial card reader once a second and turns the bytes it sends into a card number.
 * Odczyt_Click opens the port and starts the timer; TimerOdczyt_Timer shows each number, copies it
 * to the clipboard and leaves it in Ostatni, from which PobierzNumer hands it out. The text of
 * NrPortu is the port in force: Form_Load fills it from the port file or the operator's answer,
 * and both ways of closing write it back.
 */
#include "persons/KartaUnique.h"

#include "core/KartaZCzytnika.h"
#include "core/PodajTekst.h"
#include "state/OdczytKarty.h"
#include "state/StanCzytnika.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace platform::ui;

namespace {

constexpr int TekstCzytnikInnejKopii = 926;
// A code is five bytes and what the reader sends after them.
constexpr int BajtowOdczytu = 6;
// At least six bytes must be waiting before a read, but five are kept as the code.
constexpr int DlugoscKodu = 5;
constexpr int OkresOdczytuMs = 1000;
constexpr VbColor Bialy = 0xFFFFFF;
constexpr VbColor Zielony = 0x00FF00;
const QString UstawieniaLyrTok = QStringLiteral("9600,n,8,1");

}  // namespace

bool CzytnikUSBDostepny()
{
    if (!stanCzytnika().InnaKopiaNaTymKomputerze)
        return true;
    dialogs().messageBox(PodajTekst(TekstCzytnikInnejKopii), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

KartaUnique::KartaUnique()
{
    setObjectName(QStringLiteral("KartaUnique"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);

    Text1 = new Label(QStringLiteral("Wybierz port COM"), this);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFrameShape(QFrame::Panel);
    Text1->setFrameShadow(QFrame::Sunken);
    Text1->setBackColor(Bialy);
    Text1->setOpaque(true);
    QFont pismo = Text1->font();
    pismo.setPointSize(pismo.pointSize() + 2);
    pismo.setBold(true);
    Text1->setFont(pismo);
    setGeometryTwips(Text1, 120, 120, 3600, 480);

    Label2 = new Label(QStringLiteral("COM"), this);
    setGeometryTwips(Label2, 120, 780, 540, 300);
    NrPortu = new Label(QStringLiteral("000"), this);
    NrPortu->setFrameShape(QFrame::Panel);
    NrPortu->setFrameShadow(QFrame::Sunken);
    NrPortu->setAlignment(Qt::AlignCenter);
    setGeometryTwips(NrPortu, 660, 750, 600, 330);
    UpDown = new QSpinBox(this);
    UpDown->setRange(platform::serial::SerialPort::LowestPort, platform::serial::SerialPort::HighestPort);
    UpDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The selector's own digits are made invisible because NrPortu beside it shows the port; its
    // arrows remain.
    UpDown->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; selection-color: transparent; "
                                         "selection-background-color: transparent; }"));
    setGeometryTwips(UpDown, 1260, 750, 330, 330);

    Odczyt = new QPushButton(QStringLiteral("Start Odczytu"), this);
    setGeometryTwips(Odczyt, 1800, 720, 1920, 390);
    Command1 = new QPushButton(QStringLiteral("Koniec"), this);
    setGeometryTwips(Command1, 1800, 1200, 1920, 390);

    TimerOdczyt = new QTimer(this);
    TimerOdczyt->setInterval(OkresOdczytuMs);

    resizeTwips(this, 3840, 1740);
    connect(UpDown, &QSpinBox::valueChanged, this, [this] { UpDown_Change(); });
    connect(Odczyt, &QPushButton::clicked, this, [this] { Odczyt_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(TimerOdczyt, &QTimer::timeout, this, [this] { TimerOdczyt_Timer(); });
}

KartaUnique::~KartaUnique() = default;

void KartaUnique::Form_Load()
{
    setWindowTitle(QStringLiteral("Czytnik LYR-TOK"));
    // Another copy's reader: the port file and the port are left to it.
    if (stanCzytnika().InnaKopiaNaTymKomputerze)
        return;
    std::optional<int> port = CzytajPlikPortu();
    if (!port)
        port = PortUSBZOdpowiedzi(dialogs().inputBox(
            QStringLiteral("Proszę podać numer poru COM,do którego jest dołączony czytnik LYR-TOK"),
            QStringLiteral("Port czytnika"), QStringLiteral("1")));
    // Keeps UpDown_Change from treating the loaded value as the operator's change, which would
    // clear the instruction and raise PrzerwijOdczyt.
    Ladowanie = true;
    UpDown->setValue(*port);
    // Set directly as well, because setValue emits nothing when the value stays the same: with
    // port 1 already in the selector the label would keep "000".
    NrPortu->setText(QString::number(*port));
    Ladowanie = false;
}

int KartaUnique::Port() const
{
    return NrPortu->text().toInt();
}

void KartaUnique::UpDown_Change()
{
    NrPortu->setText(QString::number(UpDown->value()));
    if (!Ladowanie)
        ZatrzymajOdczyt();
}

void KartaUnique::ZatrzymajOdczyt()
{
    // Timer and port stop together, so no later tick polls the closed port.
    TimerOdczyt->stop();
    Comm.close();
    odczytKarty().PrzerwijOdczyt = true;
    Text1->clear();
    Odczyt->setText(QStringLiteral("Załącz odczyt"));
}

void KartaUnique::Odczyt_Click()
{
    // Closing first lets the button restart a running reading with the port now shown.
    Comm.close();
    Comm.setInputLen(0);
    Comm.setHandshaking(platform::serial::SerialPort::Handshaking::None);
    // The chain ends at the first step that fails, and the timer isn't started then.
    if (!Comm.setCommPort(Port()) || !Comm.setSettings(UstawieniaLyrTok) || !Comm.open()) {
        dialogs().messageBox(Comm.errorString(), MsgButtons::OK);
        return;
    }
    // Bytes that came before the start are dropped, so an earlier card isn't taken for a new one.
    Comm.clearInBuffer();
    TimerOdczyt->start();
    Text1->setText(QStringLiteral("Zbliż kartę do czytnika."));
}

void KartaUnique::TimerOdczyt_Timer()
{
    // Undoes the green of the previous tick, so a read card is marked for about a second.
    Text1->setBackColor(Bialy);
    // An incomplete code stays in the buffer: with four bytes waiting nothing is read, and a later
    // tick takes them with the rest.
    if (Comm.inBufferCount() < BajtowOdczytu)
        return;
    Text1->setBackColor(Zielony);
    QApplication::beep();
    SurowyKod = Comm.input().left(DlugoscKodu);
    // A code that gives no number becomes an empty text, which is still shown and recorded.
    const QString numer = NumerKartyZKodu(SurowyKod).value_or(QString());
    Text1->setText(numer);
    QClipboard* schowek = QApplication::clipboard();
    schowek->clear();
    schowek->setText(numer);
    Comm.clearInBuffer();
    // Replaces the previous number even if nobody took it.
    Ostatni = OdczytanyNumer{numer, platform::time::now(), false};
    QCoreApplication::processEvents();
}

std::optional<QString> KartaUnique::PobierzNumer(const QDateTime& od)
{
    // With `od` at 10:00:05 a number read at 10:00:03 is refused and one read at 10:00:05 is
    // given. A refused number isn't marked as taken.
    if (!Ostatni || Ostatni->pobrany || Ostatni->czas < od)
        return std::nullopt;
    Ostatni->pobrany = true;
    return Ostatni->numer;
}

void KartaUnique::Command1_Click()
{
    Comm.close();
    // Saved here in the Liczba form and in Form_QueryUnload in the Tekst form, so the file can
    // hold either.
    ZapiszPlikPortu(Port(), FormaPortu::Liczba);
    hide();
}

void KartaUnique::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    Comm.close();
    ZapiszPlikPortu(Port(), FormaPortu::Tekst);
    Form::Form_QueryUnload(Cancel, UnloadMode);
}
