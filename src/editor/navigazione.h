#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "platform/database.h"

#include <QString>
#include <QVector>

#include <optional>

namespace velk {

struct ModuleVelkEditor;

// The document number of a txtID text: its leading number, 0 when it begins with none.
qint64 NumeroDocumento(const QString& txtID);

// The number proposed for a new document or a copy: the highest IDDocumento plus 1, or 1 in an
// archive without documents. The save replaces it by the number the archive gives the row.
qint64 NumeroProposto(db::Database& db);

enum class Verso { Avanti, Indietro };

// The document a step forward or back leads to from `numero`, in key order and wrapping at
// both ends. `numero` need not have a row (a new document's proposal, a document deleted
// meanwhile): the step goes to the next higher (forward) or lower (back) existing number.
// With `trovati` (search mode) only those documents count, in key order whatever their order in
// the search; the walk makes at most one pass over the table, so when no hit has a row it ends
// with std::nullopt, as it does in an archive without documents. A step from the only document
// that counts leads back to it.
std::optional<qint64> PassoDocumento(db::Database& db, qint64 numero, Verso verso,
                                     const QVector<qint64>* trovati = nullptr);

// The hits stepping walks through: the first nTrovati of idTrovati while a search is active,
// std::nullopt outside search mode.
std::optional<QVector<qint64>> TrovatiAttivi(const ModuleVelkEditor& modulo);

// Blanks the editor for a new document: an empty txtID gets the proposed number, the language
// goes to the first item of its list (the other three combos keep what they show), the review,
// issue, date, title and note boxes are emptied, and so are the document's seven texts and its
// three lists (counts 0). txtAnnoPr and the combo items are left alone.
void SvuotaDocumento(db::Database& db, CampiDocumento& campi, DocumentoInMemoria& doc);

} // namespace velk
