#pragma once

// A card being typed or read for a person (the card readers, the typed card
// number, the card search): while it lasts, the persons grid moves to the
// card's owner without the person's details being filled at every row.

struct OdczytKarty {
    bool TrwaOdczytKarty = false;
};

OdczytKarty& odczytKarty();
