#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "platform/database.h"
#include "platform/errors.h"

#include <functional>
#include <optional>

namespace velk {

// Everything one save needs: the archive, the editor's boxes, the in-memory document and the
// way to ask the user. The save asks only through the two questions below, and only before it
// starts writing: nothing waits for the user while the archive is locked for writing.
struct ContestoSalvataggio {
    db::Database& db;
    CampiDocumento& campi;
    DocumentoInMemoria& doc;
    bool nuovoDocumento = false; // true: insert a new document row; false: update txtID's row

    // Whether to add a new lookup value: `domanda` is e.g. "Città nuova: aggiungere?"; true on
    // Yes. Required: the window asks it in its Yes/No box titled "Attenzione".
    std::function<bool(const QString& domanda)> confermaNuovoValore;

    // Asks the extended form of a new lookup value (the text-entry dialog); std::nullopt or an
    // empty text when the user gives none. `etichetta` is e.g. "Ministero: ", `breve` the value.
    std::function<std::optional<QString>(const QString& etichetta, const QString& breve)>
        formaEstesa;
};

// How a save ended, and what the editor tells the user about it: one box with `messaggio` under
// `titolo` (OK button, no icon), then the focus into `campoFocus` when one is named.
struct EsitoSalvataggio {
    enum class Stato {
        Salvato,   // written and committed; campi.txtID holds the document's number
        Rifiutato, // a check refused it before anything was written
        Fallito    // the archive failed it; nothing of it was kept
    };
    Stato stato = Stato::Salvato;
    QString messaggio;
    QString titolo;
    QString campoFocus;          // refused: the box to correct (e.g. "txtCPer"); may be empty
    std::optional<Error> errore; // failed: what the archive reported

    bool salvato() const { return stato == Stato::Salvato; }
};

// Writes the document across the archive's tables in one transaction, after every check and
// every question; the caller shows the outcome. A context without confermaNuovoValore is a
// programming error (std::invalid_argument): the core never asks the user on its own.
EsitoSalvataggio SalvaDocumento(ContestoSalvataggio& ctx);

} // namespace velk
