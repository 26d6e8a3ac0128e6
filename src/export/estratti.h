#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

class TextWriter;
struct DatiConsegna;

// How an extract or check page ended: the message to show, the end message or what went wrong.
struct EsitoEstratto {
    bool riuscita = false;
    QString messaggio;
};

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

// One output of the open archive into one file: the file of the "dump" folder that `nomeFile`
// names after the delivery, replaced whole; or, with `fileAccodato` (batch runs), that file,
// to which the part is appended once complete. The delivery data are read afresh, and a
// delivery code that cannot name a file is refused before anything is written.
EsitoEstratto
scriviUscitaConsegna(db::Database& db, const QString& fileAccodato,
                     const std::function<QString(const QString&)>& nomeFile,
                     const std::function<void(const DatiConsegna&, QIODevice*)>& scrivi,
                     const std::function<QString(const QString&)>& messaggioFine);

// The two extracts of the open archive into "note." or "nuovi." & the delivery code in the
// "dump" folder, replaced whole; with `fileAccodato` (batch runs) appended to it once complete.
EsitoEstratto EstraiNote(db::Database& db, const QString& fileAccodato = {});
EsitoEstratto EstraiNuovi(db::Database& db, const QString& fileAccodato = {});

} // namespace velk
