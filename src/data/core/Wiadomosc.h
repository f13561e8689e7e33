#pragma once

// A message for the operator that a deciding function returns and the window
// applying its result shows (an OK box with the given icon). Deciding
// functions never show anything themselves.

#include "ui/DialogService.h"

#include <QString>

#include <optional>

struct Wiadomosc {
    QString tekst;
    platform::ui::MsgIcon ikona = platform::ui::MsgIcon::None;

    // Shows it through the dialog service.
    void pokaz() const { platform::ui::dialogs().messageBox(tekst, platform::ui::MsgButtons::OK, ikona); }
};

// Shows the message there is, if any.
inline void PokazWiadomosc(const std::optional<Wiadomosc>& wiadomosc)
{
    if (wiadomosc)
        wiadomosc->pokaz();
}
