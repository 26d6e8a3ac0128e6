#pragma once

// The lists both source editors read from the archive for their pages.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace velk {

class Error;

// A list read from the archive. A table that cannot be read gives no lines and the message that
// says so, for the window to show.
struct Elenco {
    QStringList righe;
    QString errore;
};

// What a window tells the user about a table it cannot read.
QString erroreLettura(const QString& tabella, const Error& errore);

// The first column of every row of `sql`, read from `tabella`.
Elenco leggiElenco(db::Database& db, const QString& tabella, const QString& sql,
                   const db::Params& params = {});

// Every city and every court-section code, in the engine's order (letter case not counting).
Elenco elencoCitta(db::Database& db);
Elenco elencoSezioni(db::Database& db);

} // namespace velk
