#pragma once

// The time-windows window: a child of the main window where the eight time
// windows of bramki.cfg are drawn, each with two clicks on a 24-hour track.
//
// Row i (1..8): the window's hours (Bramka), the track (Pasek, a grey label
// standing for 24 hours), the segment over it (Zaznaczenie) and above it the
// hour labels and ticks (OpisGodz, Linia, index 100 i + h for hour h). The
// first click of a window puts the marker line Znak where it fell; the second
// stores the window in Bramki and hands its new hours to the persons' rows
// and every device (FTerminale::ZmienGodzinyBramki). The file follows when
// the window is left. Elements 0 of the arrays are hidden templates.
//
// Lengths are twips from the window's left edge, as the file keeps them.

#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QString>

namespace platform::ui {
class Label;
}

class FPaski : public platform::ui::Form {
    Q_OBJECT
public:
    FPaski();

    platform::ui::ControlArray<platform::ui::Label> Bramka;        // 1..8, the hours as "hh:mm - hh:mm"
    platform::ui::ControlArray<platform::ui::Label> Pasek;         // 1..8, the tracks
    platform::ui::ControlArray<platform::ui::Label> Zaznaczenie;   // 1..8, the segments
    platform::ui::ControlArray<platform::ui::Label> OpisGodz;      // 100 i + h, the hour numbers
    platform::ui::ControlArray<platform::ui::Label> Linia;         // 100 i + h, the hour ticks
    platform::ui::Label* Znak;                                     // where a window's first click fell

    // The scale: one hour and one minute of a track, the tracks' left edge.
    double SzerokoscGodziny = 0;
    int SzerokoscMinuty = 0;
    int PoczatekPaska = 0;

    // The pointer's last place on a track (twips from the track's left) and
    // the time under it, two digits each.
    double OstatnieX = 0;
    QString GodzinaKursora = QStringLiteral("00");
    QString MinutaKursora = QStringLiteral("00");

    // A first click waits for the second: where it fell (twips from the
    // window's left), on which track, and its time.
    bool CzekaNaKoniec = false;
    struct Poczatek {
        double X = 0;
        int Pasek = 0;
        QString Godzina, Minuta;
    } PoczatekZaznaczenia;

    // Creates the rows; sets the scale and the caption.
    void Form_Load() override;
    // Places the window and draws every window that is not empty from Bramki.
    void Form_Activate() override;
    // Writes the file and hides the window.
    void Form_Deactivate() override;
    // Writes the windows' records (1..8); the window closes.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // The pointer over track `Index` at X, Y (twips within the track): the
    // time under it, in steps of five minutes, as the track's tooltip.
    void Pasek_MouseMove(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, double X, double Y);
    // A click on track `Index` at the pointer's last place: the first click
    // of a window or the second, which stores it. A click on another track
    // than a pending first click drops that start and begins anew here.
    void Pasek_Click(int Index);

private:
    void UtworzWiersz(int i);
    // Draws window i as Bramki holds it: its segment, the colours of segment
    // and track, and its hours; an empty window as a bare grey track.
    void RysujBramke(int i);
    // The segment of track i at `lewo`, `szerokosc`; a window that passes
    // midnight is the track outside the segment.
    void PokazZaznaczenie(int i, double lewo, double szerokosc, bool przezPolnoc);
    void UkryjZaznaczenie(int i);
    void PierwszeKlikniecie(int i);
    void DrugieKlikniecie(int i);

    // Set by the closing, which has written the file already: the
    // deactivation that follows it leaves the file alone.
    bool zapisanoPrzyZamknieciu_ = false;
};
