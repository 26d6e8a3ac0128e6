#pragma once

#include "export/fontiesportate.h"
#include "export/recordesportazione.h"
#include "export/uscitaconsegna.h"

#include <QString>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

struct DatiConsegna;

// The three runs of the delivery export, by the fields they carry (Bersaglio flags).
inline constexpr unsigned kEsportazioneCassazione = BersaglioCassazione;
inline constexpr unsigned kEsportazioneStorico = BersaglioStorico;
inline constexpr unsigned kEsportazioneIsis = BersaglioTutti;

struct OpzioniEsportazione {
    unsigned bersagli = kEsportazioneIsis;
    // Documents without sources are reported ("Controllo presenza fonti?").
    bool controlloFonti = false;
    // Empty: new files named after the delivery. Otherwise the run appends its records to this
    // file, and its findings to the error files named with the file's last three characters,
    // each part opened by the "Consegna " line.
    QString fileAccodato;
    // The catalogue check of the legislation sources; empty: the catalogue of norms of the
    // "mdb" folder, opened when the first source needs it.
    VerificaCatalogoFonte verificaCatalogo;
};

// The four outputs of a run.
struct UsciteEsportazione {
    QIODevice* dump;
    QIODevice* errori;
    QIODevice* errClasse;
    QIODevice* errFonte;
};

// The dump file of a run's targets, named after the delivery.
QString nomeFileDump(unsigned bersagli, const QString& consegna);

// Writes every document of the archive, in ascending key, as one record of the dump, and its
// findings into the error files: each error file's part is opened by the "Consegna " line when
// `intestazione` is set and closed by one empty line. False when a device refused its bytes;
// throws Error when the archive cannot be read.
bool scriviConsegna(db::Database& db, const DatiConsegna& dati, const OpzioniEsportazione& opzioni,
                    const UsciteEsportazione& uscite, bool intestazione);

// The delivery export into the files of the "dump" folder: "Fine esportazione della consegna "
// and the code, or what went wrong. New files replace the old ones only when the whole run
// succeeded; an appending run adds its part only once it is complete. The four files change
// together, as one set (sostituzione.h); a failure leaves every file as it was.
EsitoUscita EsportaConsegna(db::Database& db, const OpzioniEsportazione& opzioni);

} // namespace velk
