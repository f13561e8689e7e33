#pragma once

// The card pop-up: what a card reading or search is doing, an indicator that
// blinks with the reader's exchanges, and the stop button. Its button, the
// Esc key and a click on it ask the running reading to stop; the reading
// looks at the request between polls and hides the pop-up at its end.

#include "core/CzytnikInterfejsu.h"
#include "ui/Colors.h"
#include "ui/Form.h"

class QFrame;
class QPushButton;

namespace platform::ui {
class Label;
}

class FKarta : public platform::ui::Form {
    Q_OBJECT
public:
    // Back colours: the design's, a failure, a good card.
    static constexpr platform::ui::VbColor KolorPoczatkowy = 0xC0E0FF;
    static constexpr platform::ui::VbColor KolorBledu = 0x0000FF;
    static constexpr platform::ui::VbColor KolorDobrejKarty = 0x00FF00;

    FKarta();

    platform::ui::Label* LKarta;
    platform::ui::Label* Shape1;  // the indicator: green when lit
    QPushButton* Command1;        // stop
    QFrame* Line1;
    QFrame* Line2;

    void Form_Load() override;
    void Command1_Click();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_MouseDown(int Button, int Shift, float X, float Y);

    platform::ui::VbColor KolorTla() const { return kolorTla_; }
    void UstawKolorTla(platform::ui::VbColor kolor);
    bool WskaznikZapalony() const { return zapalony_; }
    void UstawWskaznik(bool zapalony);

    // Emptied, on the design's colour, the indicator out, shown in front.
    void PrzygotujOdczyt();
    // The indicator and the label as the interface reader drives them, and
    // the stop request.
    CzytnikInterfejsu::Widok WidokCzytnika();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Przerwij();
    platform::ui::VbColor kolorTla_ = KolorPoczatkowy;
    bool zapalony_ = false;
};
