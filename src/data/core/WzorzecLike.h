#pragma once

// A text an operator typed, taken literally inside a LIKE pattern: its %, _
// and \ are escaped with \, so the pattern goes with ESCAPE '\'. The text
// stays a bound value; only the wildcards the query adds match anything.

#include <QString>

inline constexpr QLatin1StringView UcieczkaLike(" ESCAPE '\\'");

QString DoslownieWLike(const QString& tekst);
