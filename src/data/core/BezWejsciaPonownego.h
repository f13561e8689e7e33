#pragma once

// Keeps a handler from running inside itself: a timer tick that arrives while
// the same handler waits in a message box or a pause (whose event loop keeps
// timers running) finds the flag raised and returns at once.
//
//   const BezWejsciaPonownego takt(wTakcie_);
//   if (!takt)
//       return;

class BezWejsciaPonownego {
public:
    explicit BezWejsciaPonownego(bool& zajety) : zajety_(zajety), wszedl_(!zajety) { zajety_ = true; }
    ~BezWejsciaPonownego()
    {
        if (wszedl_)
            zajety_ = false;
    }
    BezWejsciaPonownego(const BezWejsciaPonownego&) = delete;
    BezWejsciaPonownego& operator=(const BezWejsciaPonownego&) = delete;

    // False when the handler is already running further up.
    explicit operator bool() const { return wszedl_; }

private:
    bool& zajety_;
    bool wszedl_;
};
