#pragma once

#include <QString>

namespace velk {

// Month name ("gennaio" … "dicembre") to its number as text; "0" for anything else. The name
// must match exactly: letter case counts and nothing is trimmed.
QString NumeroMese(const QString& nome);

// Month number to its name; the empty text for anything else. A number whose first character
// is "0" is first cut, in the caller's variable, to its last character ("03" → "3",
// "012" → "2").
QString NomeMese(QString& numero);

} // namespace velk
