#pragma once

#include <QString>

namespace velk {

// The leading number of a text, read the way the original data-entry tools read it: blanks,
// tabs and line feeds are skipped wherever they stand, a sign, digits, a decimal point and an
// exponent are taken, "&H"/"&O" introduce hexadecimal and octal; reading stops at the first
// other character. "0100" → 100, "12a" → 12, "abc" → 0, "1001/bis" → 1001.
double val(QStringView text);

// Nearest integer, a half going to the even one (2.5 → 2, 3.5 → 4).
qint64 roundHalfEven(double value);

} // namespace velk
