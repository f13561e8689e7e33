#include "tables/Dane.h"

#include "core/WykonajSQL.h"

bool DopiszZdarzenie(const WierszZdarzenia& w)
{
    return WykonajSQLZdarzen(QStringLiteral("INSERT INTO Dane (Data,KodZd,Nazwisko,stanowisko,Typ,IdOsoby,IdTerm,"
                                            "NazwaUrzadzenia,Opis,Firma) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                             {w.Data, w.KodZd, w.Nazwisko, QStringLiteral(""), w.Typ, qlonglong(w.IdOsoby), w.IdTerm,
                              w.NazwaUrzadzenia, w.Opis, w.Firma});
}
