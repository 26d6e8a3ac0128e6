#pragma once

#include "export/uscitaconsegna.h"
#include "export/vistaerrori.h"

#include <QString>

#include <functional>

class QWidget;

namespace velk::db {
class Database;
}

namespace velk {

// The commands of the "&Esporta" menu. They work on the open archive of the program state
// (modulo()); while a batch run is in progress (aggiornamentoBatch) they ask nothing and append
// to fileScelto. A failure stops them with its description: the window guard shows it, a batch
// run takes it to its own error path.

// "&Formato ASCII ..." > "&Storico", "&Isis", "&Cassazione": the delivery export for the run's
// targets (kEsportazioneStorico, kEsportazioneIsis, kEsportazioneCassazione).
void mnuFormatoASCII_Click(unsigned bersagli, QWidget* parent = nullptr);

// "File &Nota (documenti)" and "File  N&uovi".
void mnuFileNotaDocumenti_Click();
void mnuFileNuovi_Click();

// "File &Errori ..." > "&Generici", "&Classificazione", "&Fonti": the delivery's error file
// shown again.
void mnuFileErrori_Click(TipoErrori tipo, QWidget* parent = nullptr);

// The end message of a run, or its failure as a velk::Error.
void concludiUscita(const EsitoUscita& esito);

// The file a batch run appends to; the empty text outside a batch run.
QString fileAccodatoBatch();

// An output of the open archive: the delivery data read afresh into the program state, the run
// (with the wait cursor unless `attesa` is false), then its end as concludiUscita says.
void eseguiUscita(const std::function<EsitoUscita(db::Database&)>& corsa, bool attesa = true);

} // namespace velk
