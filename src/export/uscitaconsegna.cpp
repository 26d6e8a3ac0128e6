/*
 * Runs the delivery's outputs under one wrapper. esitoUscita turns a run that returns its end
 * message, or throws a velk::Error, into an EsitoUscita. Other exceptions pass through.
 * scriviUscitaConsegna reads the delivery data, writes the part to either a batch file or a dump
 * file named after the delivery code, and returns the end message.
 */
#include "export/uscitaconsegna.h"

#include "model/tabinfo.h"
#include "platform/accodamento.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace velk {

EsitoUscita esitoUscita(const std::function<QString()>& corsa)
{
    try {
        return {true, corsa(), {}};
    } catch (const Error& e) {
        return {false, e.description(), {}};
    }
}

DatiConsegna datiConsegnaUscita(db::Database& db)
{
    DatiConsegna dati = LeggiTabInfo(db);
    // controllaConsegna gives an empty text for a usable code. A non-empty reason is thrown with
    // the code.
    if (const QString perche = controllaConsegna(dati.consegna); !perche.isEmpty())
        throw Error(ErrInvalidOperation, dati.consegna, perche);
    return dati;
}

void scriviInDump(const QString& nome, const std::function<void(QIODevice*)>& scrivi)
{
    scriviFileUscita(dumpPath(nome), OutputFile::Mode::Replace, scrivi);
}

EsitoUscita scriviUscitaConsegna(db::Database& db, const QString& fileAccodato,
                                 const std::function<QString(const QString&)>& nomeFile,
                                 const std::function<void(const DatiConsegna&, QIODevice*)>& scrivi,
                                 const std::function<QString(const QString&)>& messaggioFine)
{
    return esitoUscita([&] {
        // A batch file is named by its list, not by the delivery.
        const bool accoda = !fileAccodato.isEmpty();
        // Batch runs skip the check, since their file is not named after the delivery code.
        const DatiConsegna dati = accoda ? LeggiTabInfo(db) : datiConsegnaUscita(db);
        // The data are captured by reference; both live in this scope until the write ends.
        const auto parte = [&](QIODevice* uscita) { scrivi(dati, uscita); };
        if (accoda)
            accodaUscita(fileAccodato, parte);
        else
            scriviInDump(nomeFile(dati.consegna), parte);
        return messaggioFine(dati.consegna);
    });
}

} // namespace velk
