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
    // frmDocumento.indiceClassificazione, read afresh at every access; none gives -1.
    const qint64* indiceClassificazione = nullptr;
    // frmDocumento.lstClassificazione, rebuilt by "Esci e salva".
    QListWidget* lstClassificazione = nullptr;

    // The archive; error 91 when none was given.
    db::Database& archivio() const;
    qsizetype indice() const { return indiceClassificazione ? *indiceClassificazione : -1; }
};

// Empties the editor's list and writes one line per element in array order, as the dialogs
// write them (always with "; " after the code).
void RicostruisciListaClassificazione(const ContestoClassificazione& ctx);

// Runs a lookup or a store of the dialogs inside the window guard (gui/comando.h), with the
// dialogs' title "Attenzione!". False when it failed.
bool eseguiClassificazione(const std::function<void()>& azione);

} // namespace velk
