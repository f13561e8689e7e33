#pragma once

// The name of a person by ID, for the operator-action journal and for the
// rebuilt person rows of a configuration read back from a device.

#include <QString>

struct NazwaOsoby {
    QString Nazwisko;
    QString Firma;  // the person's department, cut or padded to 20 characters
};

// The person's NazwiskoImie from Osoby of the configuration database. A person
// that doesn't exist, or whose name is empty, blank or garbled (two NUL
// characters in a row), reads as text 5 with the ID in brackets: "Użytkownik
// (1234)" in Polish. The firm is the department, a single blank (padded) when
// there is none. Never fails: a database error gives the same fallback.
NazwaOsoby PodajNazweOsoby(long idOsoby);

// The name of a person who has none: text 5 with the ID in brackets,
// "Użytkownik (1234)" in Polish.
QString NazwaUzytkownika(long idOsoby);

// Width of NazwaOsoby::Firma.
inline constexpr int SzerokoscFirmyDoDziennika = 20;

// A text holding the NUL-filled remains of a fixed-length field (two NUL
// characters in a row anywhere): no usable name.
bool ZawieraDwaNule(const QString& tekst);
