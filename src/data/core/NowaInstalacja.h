#pragma once

// Making a new installation folder: FOLDER\bazy with the four databases an
// installation is supplied with, brought to the current layout, and the first
// operator who can log in.

#include <QString>

#include <stdexcept>

// Why a new installation could not be made (the folder holds one already, a
// folder or database can't be written). The text names the path concerned.
class BladNowejInstalacji : public std::runtime_error {
public:
    explicit BladNowejInstalacji(const QString& opis) : std::runtime_error(opis.toStdString()) {}
};

// Creates a database file at `sciezka` from the schema ":/schema/<schemat>.sql"
// (terminale, zdarzenia, konfig, pusta). Throws BladNowejInstalacji.
void UtworzBazeZeSchematu(const QString& sciezka, const QString& schemat);

// Creates `folder`\bazy with terminale.mdb, zdarzenia.mdb, konfig.mdb and
// pusta.mdb, runs the schema upgrade on them (so a new installation starts
// at the current layout), and adds the first operator: person 1, in use,
// active, with program access and every rights bit, and a PIN drawn at
// random. Returns the nine-digit login entry (five-digit ID and the PIN).
// Refuses (throws BladNowejInstalacji) when `folder`\bazy\terminale.mdb exists.
// Program state (the state objects) is not touched.
QString UtworzNowaInstalacje(const QString& folder);
