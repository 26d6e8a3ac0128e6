/*
 * Menu commands for the export and error-file features over the archive database. Each command
 * first re-reads the delivery data and takes the open archive through archivioAperto. It then runs
 * its work, usually under a wait cursor, and passes the EsitoUscita to concludiUscita. That call
 * turns a failure into a thrown Error and otherwise shows each warning and then the final message.
 * In batch-update mode the commands ask nothing and append to the file already chosen in the
 * module.
 */
#include "export/comandiesportazione.h"

#include "export/esportaconsegna.h"
#include "export/estratti.h"
#include "export/frmsceltafileout.h"
#include "export/frmwnderrori.h"
#include "export/nomifile.h"
#include "gui/dialogs.h"
#include "model/modulevelkeditor.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <optional>

namespace velk {

namespace {

db::Database& archivioAperto(ModuleVelkEditor& m)
{
    // Must run before dbArchivio is dereferenced.
    LeggiTabInfo(m); // the delivery data afresh, or why they cannot be read
    return *m.dbArchivio;
}

} // namespace

void concludiUscita(const EsitoUscita& esito)
{
    if (!esito.riuscita)
        throw Error(ErrInvalidOperation, {}, esito.messaggio);
    for (const QString& avviso : esito.avvisi)
        msgBox(avviso);
    msgBox(esito.messaggio);
}

QString fileAccodatoBatch()
{
    const ModuleVelkEditor& m = modulo();
    return m.aggiornamentoBatch ? m.fileScelto : QString();
}

void eseguiUscita(const std::function<EsitoUscita(db::Database&)>& corsa, bool attesa)
{
    db::Database& db = archivioAperto(modulo());
    EsitoUscita esito;
    {
        std::optional<WaitCursor> cursore;
        if (attesa)
            cursore.emplace();
        esito = corsa(db);
    }
    concludiUscita(esito);
}

void mnuFormatoASCII_Click(unsigned bersagli, QWidget* parent)
{
    ModuleVelkEditor& m = modulo();
    db::Database& db = archivioAperto(m);
    OpzioniEsportazione opzioni;
    opzioni.bersagli = bersagli;
    // Batch runs skip the questions and reuse the module's earlier controlloFonti answer and
    // chosen file.
    if (m.aggiornamentoBatch) {
        opzioni.fileAccodato = m.fileScelto;
    } else {
        m.controlloFonti =
            msgBox(QStringLiteral("Controllo presenza fonti?"), Buttons::YesNo, Icon::None,
                   QStringLiteral("Esportazione per ISIS")) == Answer::Yes;
        // The use is recorded only in interactive runs, after the sources question.
        SegnaFunzioneUsata(db, QStringLiteral("1"));
        if (msgBox(QStringLiteral("Accodare risultato dell'esportazione?"), Buttons::YesNo,
                   Icon::None, QStringLiteral("Esportazione")) == Answer::Yes) {
            m.fileScelto = frmSceltaFileOut::scegli(dumpFolder(), kModelloFileDump, true, parent);
            // No file chosen: nothing to append to, so nothing is written.
            if (m.fileScelto.isEmpty())
                return;
            opzioni.fileAccodato = m.fileScelto;
        }
    }
    opzioni.controlloFonti = m.controlloFonti;
    EsitoUscita esito;
    {
        WaitCursor attesa;
        esito = EsportaConsegna(db, opzioni);
    }
    concludiUscita(esito);
}

void mnuFileNotaDocumenti_Click()
{
    eseguiUscita([](db::Database& db) { return EstraiNote(db, fileAccodatoBatch()); });
}

void mnuFileNuovi_Click()
{
    eseguiUscita([](db::Database& db) { return EstraiNuovi(db, fileAccodatoBatch()); });
}

void mnuFileErrori_Click(TipoErrori tipo, QWidget* parent)
{
    ModuleVelkEditor& m = modulo();
    db::Database& db = archivioAperto(m);
    // The use is recorded even when there is nothing to show.
    SegnaFunzioneUsata(db, fileErrori(tipo).codiceUso);
    // A delivery that fails the check stops the command with its reason before any error file is
    // read.
    if (const QString perche = controllaConsegna(m.consegna); !perche.isEmpty())
        throw Error(ErrInvalidOperation, m.consegna, perche);
    const LetturaErrori lettura = leggiFileErrori(tipo, m.consegna);
    switch (lettura.esito) {
    case LetturaErrori::Esito::Mancante:
        msgBox(kErroriSenzaEsportazione);
        break;
    case LetturaErrori::Esito::NessunErrore:
        msgBox(fileErrori(tipo).nessunErrore);
        break;
    case LetturaErrori::Esito::Testo:
        // The text is kept on the module before it is shown.
        m.testoFinestra = lettura.testo;
        mostraTesto(m.testoFinestra, parent);
        break;
    case LetturaErrori::Esito::Illeggibile:
        break;
    }
}

} // namespace velk
