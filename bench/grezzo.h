#pragma once

// The baselines of the benchmarks that build their bytes by hand: the program's statements on a
// bare SQLite connection set up as the program's own, so that a figure shows what the program's
// own layers cost.

#include "pavimento.h"
#include "platform/codepage.h"

#include <QString>

#include <sqlite3.h>

namespace velk::bench {

// The baselines' connection: the program's settings and functions (pavimento.h).
using Grezzo = ConnessioneGrezza;

// A whole line of a text file.
inline void rigaGrezza(QByteArray& file, const QString& t)
{
    appendAnsi(file, t);
    file += "\r\n";
}

// A text column; no value reads as the empty text.
inline QString testo(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}

} // namespace velk::bench
