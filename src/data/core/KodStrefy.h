#pragma once

// The zone string as stored (Terminale.Strefa1..Strefa16, Monitor of a
// depository) and passed on; its digits and bits are the rules' own
// (reguly/Strefy.h).

#include "reguly/Strefy.h"

#include <QString>
#include <QStringView>

// The positions of a stored zone string, read strictly: only a value of 48
// characters is decoded (as OdczytajStrefe reads it); any other length
// (empty, a NULL column, the 24 zeros of older databases, a damaged value)
// is an empty zone.
MapaStrefy OdczytajKodStrefy(QStringView kod);

// The zone string of `mapa`: 48 upper-case digits.
QString ZapiszKodStrefy(const MapaStrefy& mapa);

// An empty zone: 48 zeros.
QString PustyKodStrefy();
