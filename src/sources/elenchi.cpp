/*
 * Reads one-column lists from the archive. A read failure does not throw: it becomes an empty list
 * carrying a message that names the table, for the window to show.
 */
#include "sources/elenchi.h"

#include "platform/errors.h"

namespace velk {

QString erroreLettura(const QString& tabella, const Error& errore)
{
    return QStringLiteral("Impossibile leggere l'elenco della tabella %1.\n%2")
        .arg(tabella, errore.description());
}

Elenco leggiElenco(db::Database& db, const QString& tabella, const QString& sql,
                   const db::Params& params)
{
    Elenco e;
    try {
        db::Statement st(db, sql, params);
        while (st.step())
            e.righe << st.column(0).toString();
    } catch (const Error& err) {
        // Rows read before the failure are dropped, so a list comes back either whole or empty.
        e.righe.clear();
        e.errore = erroreLettura(tabella, err);
    }
    return e;
}

Elenco elencoCitta(db::Database& db)
{
    // Sorted with the engine's text collation rather than the default order.
    return leggiElenco(db, QStringLiteral("TabCitta"),
                       QStringLiteral("SELECT citta FROM TabCitta ORDER BY citta COLLATE %1")
                           .arg(QLatin1String(db::kTextCollation)));
}

Elenco elencoSezioni(db::Database& db)
{
    return leggiElenco(db, QStringLiteral("TabSezione"),
                       QStringLiteral("SELECT sigla FROM TabSezione ORDER BY sigla COLLATE %1")
                           .arg(QLatin1String(db::kTextCollation)));
}

} // namespace velk
