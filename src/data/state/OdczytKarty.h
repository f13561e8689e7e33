#pragma once

// A card being typed or read for a person (the card readers, the typed card
// number, the card search): while it lasts, the persons grid moves to the
// card's owner without the person's details being filled at every row.

struct OdczytKarty {
    bool TrwaOdczytKarty = false;
    // The next card read gives the installation's card prefix instead of a
    // person's card (the persons window's prefix action, for its reading).
    bool PobierzPrefiksZKarty = false;
    // The operator's stop request of a card reading or search (the card
    // pop-up's button, Esc, a click on it); cleared when a reading starts.
    bool PrzerwijOdczyt = false;
};

OdczytKarty& odczytKarty();
