#pragma once

#include "platform/database.h"

#include <QString>
#include <QVector>

namespace velk {

// The program-wide state the commands share: the open archive, the administrator's login, the
// batch mode, the confirmed search hits the editor steps through, and the few dialog results
// that later commands read again. One instance, reached through modulo(); the core procedures
// take what they need of it as arguments. What one window hands another when it closes (a
// chosen document, a search's hits) travels by signal, not through here.
struct ModuleVelkEditor {
    // The open archive and the path it came from.
    db::DatabasePtr dbArchivio;
    QString pathDatabase;

    // Administrator login: true after a correct password.
    bool amministratore = false;
    // Batch runs: outputs append to fileScelto without asking while set.
    bool aggiornamentoBatch = false;
    // The export reports documents without sources: the last answer to "Controllo presenza
    // fonti?" of an interactive export; a batch export keeps it.
    bool controlloFonti = false;
    bool notaDocModificata = false;

    // The hits of the confirmed search; the editor steps through the first nTrovati of them
    // while ricercaAttiva is set.
    QVector<qint64> idTrovati;
    qint64 nTrovati = 0;
    bool ricercaAttiva = false;

    // Dialog results; an empty text means the user cancelled.
    QString tipoFonteScelto;
    QString voceScelta;
    QString fileScelto;
    QString testoFinestra;

    // The delivery data as the last LeggiTabInfo read them.
    QString consegna;
    qint64 numeroRecord = 0;
    QString prefissoDocID;

    // True while an archive is open.
    bool archivioAperto() const { return dbArchivio && dbArchivio->isOpen(); }
};

ModuleVelkEditor& modulo();

} // namespace velk
