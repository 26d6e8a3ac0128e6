/*
 * Provides the steps that print-out runs share: reading and checking the delivery data, writing a
 * dump-folder file by replacement, and turning a run into a success flag with a message.
 */
#include "reports/uscitastampa.h"

#include "model/tabinfo.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace velk {

DatiConsegna datiConsegnaStampa(db::Database& db)
{
    DatiConsegna dati = LeggiTabInfo(db);
    if (const QString perche = controllaConsegna(dati.consegna); !perche.isEmpty())
        throw Error(ErrInvalidOperation, dati.consegna, perche);
    return dati;
}

void scriviInDump(const QString& nome, const std::function<void(QIODevice*)>& scrivi)
{
    scriviFileUscita(dumpPath(nome), OutputFile::Mode::Replace, scrivi);
}

// Only velk's Error is caught here; any other exception passes through to the caller.
EsitoStampa esitoStampa(const std::function<QString()>& corsa)
{
    try {
        return {true, corsa()};
    } catch (const Error& e) {
        return {false, e.description()};
    }
}

} // namespace velk
