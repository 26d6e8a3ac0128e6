#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "platform/database.h"

#include <functional>
#include <optional>

namespace velk {

// Everything one save needs: the archive, the editor's boxes and the in-memory document.
struct ContestoSalvataggio {
    db::Database& db;
    CampiDocumento& campi;
    DocumentoInMemoria& doc;
    bool nuovoDocumento = false; // true: insert a new document row; false: update txtID's row

    // Asks the extended form of a new lookup value (the text-entry dialog); std::nullopt or an
    // empty text when the user gives none. `etichetta` is e.g. "Ministero: ", `breve` the value.
    std::function<std::optional<QString>(const QString& etichetta, const QString& breve)>
        formaEstesa;

    // Out: the box the editor puts the focus into after a refused save (e.g. "txtCPer").
    QString campoFocus;
};

// Writes the document across the archive's tables in one transaction. True when it was saved
// (campi.txtID then holds the document's number); false when it was refused or failed, with the
// reason already told to the user and nothing written.
bool SalvaDocumento(ContestoSalvataggio& ctx);

} // namespace velk
