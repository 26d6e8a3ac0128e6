#pragma once

// What the other-sources editor reads from the archive for its lists. Every list comes back
// whole (an empty table gives an empty list); a table that cannot be read gives no lines and the
// message for the window to show.

#include "platform/database.h"
#include "sources/elenchi.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velk::altrafonte {

// The names among which a kind's source is chosen: acts, bodies, courts or sub-kinds. No list
// (std::nullopt) for a kind that has none, and for the page title or a typed text.
std::optional<Elenco> nomiDelTipo(db::Database& db, int pagina, const QString& voceTipo);

// Every state, in the engine's order.
Elenco elencoStati(db::Database& db);

// An EU convention already cited in the archive: its line in the list and what it brings back
// to page 1 when picked.
struct Convenzione {
    QString riga;   // k & ") " & its citation, k counting from 1
    QString giorno; // as stored
    QString mese;   // the month's name; empty when the stored number names no month
    QString anno;
    QString numero;
    QString altro;
};

// The key of "Conv. UE" among the EU names.
inline constexpr qint64 kIdConvenzioneUE = 30;

struct ElencoConvenzioni {
    QVector<Convenzione> convenzioni;
    QString errore;
};

// The EU conventions cited so far (name "Conv. UE", type "NIC"), in stored order, however many.
ElencoConvenzioni elencoConvenzioni(db::Database& db);

// The position in `convenzioni` of a line picked in the list; none for a line that is not one
// of theirs.
std::optional<qsizetype> convenzioneScelta(const QVector<Convenzione>& convenzioni,
                                           const QString& riga);

} // namespace velk::altrafonte
