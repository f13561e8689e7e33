#pragma once

// The control characters and commands of the card readers' protocol.

#include <QString>

namespace ZnakiSterujace {
inline const QString ZnakSTX = QString(QChar(2));
inline const QString ZnakETX = QString(QChar(3));   // end marker searched in reader replies
inline const QString ZnakEOT = QString(QChar(4));   // frame start
inline const QString ZnakENQ = QString(QChar(5));
inline const QString ZnakESC = QString(QChar(27));  // command prefix; line separator of a received configuration
inline const QString KomendaEsc1q = ZnakESC + QStringLiteral("[1q");
inline const QString KomendaEscRowne1q = ZnakESC + QStringLiteral("[=1q");
inline const QString KomendaEscPytajnik1q = ZnakESC + QStringLiteral("[?1q");
inline const QString KomendaEsc2q = ZnakESC + QStringLiteral("[2q");
inline const QString KomendaEscRowne2q = ZnakESC + QStringLiteral("[=2q");
inline const QString KomendaEsc99q = ZnakESC + QStringLiteral("[99q");
inline const QString KomendaEscRowne99q = ZnakESC + QStringLiteral("[=99q");
inline const QString RamkaEot40404040 = ZnakEOT + QStringLiteral("@@@@");
inline const QString RamkaEot60604040 = ZnakEOT + QStringLiteral("``@@");
}  // namespace ZnakiSterujace
