#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

struct DatiConsegna;

// How an output run of the delivery ended (the export, the extracts, the check pages, the
// print-outs): its end message, or what stopped it, naming the file where there is one.
struct EsitoUscita {
    bool riuscita = false;
    QString messaggio;
    // What the window tells, one box each, before `messaggio` of a run that succeeded.
    QStringList avvisi;
};

// Runs `corsa` and gives its end message, or the description of the error that stopped it.
EsitoUscita esitoUscita(const std::function<QString()>& corsa);

// The delivery data of a run, read afresh; a delivery code that cannot name a file of the
// "dump" folder is refused with the reason (an Error), before anything is marked or written.
DatiConsegna datiConsegnaUscita(db::Database& db);

// Writes the file `nome` of the "dump" folder through `scrivi`, replacing what was there only
// when everything was written; a folder or file that cannot be written is an error with its
// description, and leaves the old file as it was.
void scriviInDump(const QString& nome, const std::function<void(QIODevice*)>& scrivi);

// One output of the open archive into one file: the file of the "dump" folder that `nomeFile`
// names after the delivery, replaced whole; or, with `fileAccodato` (batch runs), that file,
// to which the part is appended once complete. The delivery data are read afresh, and a
// delivery code that cannot name a file is refused before anything is written.
EsitoUscita scriviUscitaConsegna(db::Database& db, const QString& fileAccodato,
                                 const std::function<QString(const QString&)>& nomeFile,
                                 const std::function<void(const DatiConsegna&, QIODevice*)>& scrivi,
                                 const std::function<QString(const QString&)>& messaggioFine);

} // namespace velk
