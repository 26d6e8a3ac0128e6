#pragma once

#include "editor/campidocumento.h"
#include "platform/database.h"

#include <QString>

namespace velk {

// A code list item: the row's code, "|" and its description ("01|Articolo"); a row without a
// description gives the code and the bar alone.
QString VoceCodificata(const QString& codice, const QString& descrizione);

// Fills the editor's four code lists from the archive's code tables (the language and the
// bibliography type in the tables' stored order, the document and abstract types sorted by
// item text), sets each combo's text to its placeholder, and shows the archive's production
// year in txtAnnoPr (left as it is when the delivery row or its year is missing). Touches
// nothing else of `campi`. Database errors reach the caller as velk::Error.
void CaricaCombo(db::Database& db, CampiDocumento& campi);

} // namespace velk
