/*
 * Copies the text character by character, putting a backslash before each special one: "5%_a"
 * becomes "5\%\_a".
 */
#include "core/WzorzecLike.h"

QString DoslownieWLike(const QString& tekst)
{
    QString wzorzec;
    wzorzec.reserve(tekst.size());
    for (const QChar znak : tekst) {
        if (znak == u'\\' || znak == u'%' || znak == u'_')
            wzorzec.append(u'\\');
        wzorzec.append(znak);
    }
    return wzorzec;
}
