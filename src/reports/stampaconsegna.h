#pragma once

#include <QString>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

struct DatiConsegna;
struct EsitoUscita;

// The proof print of a delivery: the complete print shows every section of every document, the
// texts-only print the document line, the reference, the authors and the long texts. With
// `filtroTraduzioni` (texts-only) it keeps the documents whose title translation holds a "]",
// once per such translation, and shows their record keys alone.
struct OpzioniStampaRTF {
    bool completa = true;
    bool filtroTraduzioni = false;
};

// "stampaRTF-C-" or "stampaRTF-T-" and the delivery code, ".rtf".
QString nomeStampaRTF(bool completa, const QString& consegna);

// Writes the print onto `device`: the header made from `testata`, the title, one block per
// document numbered from the delivery's first number, and the "}" that closes the document.
// Errors carry an Italian description; a device that refuses the bytes is one.
void scriviStampaRTF(db::Database& db, const DatiConsegna& dati, const QString& testata,
                     const OpzioniStampaRTF& opzioni, QIODevice* device);

// The run the menu starts: re-reads the delivery data, marks the usage flag ("3" complete,
// "4" texts only), and writes the file into the "dump" folder, replacing it only once the
// whole print is written. Ends with "Fine stampa", or with what stopped it and no file changed.
EsitoUscita StampaConsegnaRTF(db::Database& db, const OpzioniStampaRTF& opzioni);

} // namespace velk
