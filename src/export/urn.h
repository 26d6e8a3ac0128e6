#pragma once

#include <QString>

#include <optional>

namespace velk {

// The uniform name of an Italian act: the prefix of its kind, then ":" and the year (only a
// year above "1947"; one not above it means no name at all), "-" month, "-" day (a one-digit
// month or day with its "0") and "%3b" and the number, each when given. The first ".xxx" of
// the prefix takes the source's region part, else its province in lower case; no region
// (nullopt) leaves the placeholder, a region without URN part leaves ".". The complete name of
// the decree of 15 June 1959, no. 393 is never extended. The empty text: the source has none.
QString ComponiURN(const QString& prefisso, const QString& anno, const QString& mese,
                   const QString& giorno, const QString& numero,
                   const std::optional<QString>& regione, const std::optional<QString>& provincia);

} // namespace velk
