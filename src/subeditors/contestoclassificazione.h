#pragma once

#include "model/documento.h"
#include "platform/database.h"

#include <functional>

namespace velk {

// What the classification dialogs take: the archive, the document whose entries they change
// and the position of the entry to change, no control of the document editor. The dialogs say
// how they were left; the editor shows its list again itself.
struct ContestoClassificazione {
    db::Database* db = nullptr;                     // the open archive, read only
    DocumentoInMemoria* doc = &documentoCorrente(); // the edited document
    // The entry that modify mode rewrites (the editor's indiceClassificazione); -1 for none.
    qint64 indiceClassificazione = -1;

    // The archive; error 91 when none was given.
    db::Database& archivio() const;
};

// Runs a lookup or a store of the dialogs inside the window guard (gui/comando.h), with the
// dialogs' title "Attenzione!". False when it failed.
bool eseguiClassificazione(const std::function<void()>& azione);

} // namespace velk
