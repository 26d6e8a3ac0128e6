#pragma once

#include "model/documento.h"
#include "platform/database.h"

#include <functional>

class QListWidget;

namespace velk {

// What the classification dialogs take of the document editor.
struct ContestoClassificazione {
    db::Database* db = nullptr;                     // the open archive, read only
    DocumentoInMemoria* doc = &documentoCorrente(); // the edited document
    // frmDocumento.indiceClassificazione, read afresh at every access; -1 for none.
    std::function<qsizetype()> indiceClassificazione;
    // frmDocumento.lstClassificazione, rebuilt by "Esci e salva".
    QListWidget* lstClassificazione = nullptr;

    // The archive; error 91 when none was given.
    db::Database& archivio() const;
    qsizetype indice() const { return indiceClassificazione ? indiceClassificazione() : -1; }
};

// Empties the editor's list and writes one line per element in array order, as the dialogs
// write them (always with "; " after the code).
void RicostruisciListaClassificazione(const ContestoClassificazione& ctx);

// Runs a lookup or a store of the dialogs; a database failure is told to the user (title
// "Attenzione!") instead of ending the command. False when it failed.
bool eseguiClassificazione(const std::function<void()>& azione);

} // namespace velk
