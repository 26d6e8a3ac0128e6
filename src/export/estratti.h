#pragma once

#include "export/uscitaconsegna.h"

#include <QString>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

class TextWriter;
struct DatiConsegna;

// The notes to the documents of an archive: for every document with a note, numbered from the
// first number in key order, the label DocID & " (Record: " & key & ")", the note cut into
// lines at every "\", and an empty line. `batch`: the part opens with the "Consegna " line and
// ends with one more empty line.
void scriviNote(db::Database& db, const DatiConsegna& dati, QIODevice* uscita, bool batch);

// One section body of the new-values report: "Nuovo: " & value & " (" & document key & ")" per
// row of `query` (columns Nuovo and IDDoc), "Nessuna novità in " & `tabella` without rows, and
// the line about a table of an older layout when the query fails.
void ScriviNuovi(db::Database& db, const QString& tabella, const QString& query,
                 TextWriter& uscita);

// The six sections of the new-values report, each a heading, its body and an empty line.
// `batch` as for the notes.
void scriviNuovi(db::Database& db, const DatiConsegna& dati, QIODevice* uscita, bool batch);

// The two extracts of the open archive into "note." or "nuovi." & the delivery code in the
// "dump" folder, replaced whole; with `fileAccodato` (batch runs) appended to it once complete.
EsitoUscita EstraiNote(db::Database& db, const QString& fileAccodato = {});
EsitoUscita EstraiNuovi(db::Database& db, const QString& fileAccodato = {});

} // namespace velk
