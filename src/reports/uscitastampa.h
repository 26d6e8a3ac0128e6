#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

struct DatiConsegna;

// How a print-out run ended: its end message, or what went wrong, naming the file where there
// is one.
struct EsitoStampa {
    bool riuscita = false;
    QString messaggio;
};

// The delivery data of a print-out run, read afresh; a delivery code that cannot name a file
// of the "dump" folder is refused with the reason, before anything is marked or written.
DatiConsegna datiConsegnaStampa(db::Database& db);

// Writes the file `nome` of the "dump" folder through `scrivi`, replacing what was there only
// when everything was written; a folder or file that cannot be written is an error with its
// description, and leaves the old file as it was.
void scriviInDump(const QString& nome, const std::function<void(QIODevice*)>& scrivi);

// Runs `corsa` and gives its end message, or the description of the error that stopped it.
EsitoStampa esitoStampa(const std::function<QString()>& corsa);

} // namespace velk
