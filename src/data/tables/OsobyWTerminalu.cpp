#include "tables/OsobyWTerminalu.h"

#include "core/Instalacja.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"

#include <exception>

ZmianyOsobWTerminalu& zmianyOsobWTerminalu()
{
    static ZmianyOsobWTerminalu zmiany;
    return zmiany;
}

QString ZrodloOsobUrzadzenia(const QString& porzadek)
{
    return QStringLiteral("SELECT * FROM OsobywTerminalu WHERE IdTerm = ? and FL2 = FALSE ") + porzadek;
}

bool UsunOsobyUrzadzenia(const QString& numerUrzadzenia)
{
    bool usunieto = false;
    try {
        BazaTerminale().execute(QStringLiteral("DELETE FROM OsobyWTerminalu WHERE IdTerm = ? AND FL2 = FALSE"),
                                {numerUrzadzenia});
        usunieto = true;
    } catch (const std::exception&) {
        // The rows stay; the grid shows them as they are.
    }
    emit zmianyOsobWTerminalu().zmienione(numerUrzadzenia);
    return usunieto;
}

bool WyczyscZnacznikiFL3()
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobywTerminalu SET FL3 = FALSE"));
}
