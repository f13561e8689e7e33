#pragma once

// Real message boxes in a test: the program's own dialogs installed for a
// guard's life, and a box answered as a person answers it, by a click on
// one of its buttons once it has the activation.

#include "ui/QtDialogService.h"

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>

namespace kavtest {

// The real dialogs (QtDialogService) in place of the installed ones.
class PrawdziweOkna {
public:
    PrawdziweOkna();
    ~PrawdziweOkna();
    PrawdziweOkna(const PrawdziweOkna&) = delete;
    PrawdziweOkna& operator=(const PrawdziweOkna&) = delete;

private:
    platform::ui::QtDialogService okna_;
    platform::ui::DialogService* poprzednie_;
};

// Answers the next message box that gets the activation: `gdyOtwarty` runs
// while it is open, then its button `przycisk` is clicked.
class OdpowiedzNaKomunikat {
public:
    explicit OdpowiedzNaKomunikat(QMessageBox::StandardButton przycisk,
                                  std::function<void(QMessageBox&)> gdyOtwarty = {});
    OdpowiedzNaKomunikat(const OdpowiedzNaKomunikat&) = delete;
    OdpowiedzNaKomunikat& operator=(const OdpowiedzNaKomunikat&) = delete;

    // Whether a box was answered, and its text.
    bool odpowiedziano() const { return odpowiedziano_; }
    const QString& tekst() const { return tekst_; }

private:
    QTimer timer_;
    bool odpowiedziano_ = false;
    QString tekst_;
};

}  // namespace kavtest
