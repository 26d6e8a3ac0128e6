#pragma once

#include "platform/database.h"

#include <QString>
#include <QVector>

namespace velk {

// The program-wide state the commands share: the open archive and what the windows hand each
// other. One instance, reached through modulo(); a window reads and writes it, and the core
// procedures take what they need of it as arguments.
struct ModuleVelkEditor {
    // The open archive and the path it came from.
    db::DatabasePtr dbArchivio;
    QString pathDatabase;

    // Administrator login: true after a correct password.
    bool amministratore = false;
    // Batch runs: outputs append to fileScelto without asking while set.
    bool aggiornamentoBatch = false;
    bool notaDocModificata = false;

    // Document commands.
    bool modalitaNuovo = false;
    qint64 idDocumentoScelto = 0;

    // Search hits.
    QVector<qint64> idTrovati;
    qint64 nTrovati = 0;
    bool ricercaAttiva = false;
    QString sqlRicerca; // readable text of the last search; the values were bound

    // Dialog results; an empty text means the user cancelled.
    QString tipoFonteScelto;
    QString voceScelta;
    QString fileScelto;
    QString testoEsteso;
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
