#pragma once

#include "model/schema.h"
#include "platform/database.h"

namespace velk::catalogo {

// The catalogue of norms ("catalogo norme.mdb"): Italian acts with their kind, date, number,
// heading and title, searched from the source editor and checked against by the export.
// A file of its own, with its own application id: it is never taken for an archive, nor an
// archive for it.

// The version of the catalogue layout this program writes; a newer catalogue is refused.
inline constexpr int kSchemaVersion = 1;

inline const QString kTabCatalogo = QStringLiteral("tabCatalogo");
inline const QString kTabPD = QStringLiteral("PD");
inline const QString kTabCatalogoRidotta = QStringLiteral("tabCatalogoRidotta");

// tabCatalogo (id, titolo, anno, numero, abbreviazione, promulgazione, estremi, pd), PD (pd)
// and tabCatalogoRidotta (tabCatalogo's columns without id), in the order they are created.
// The date of promulgation is kept as "yyyy-mm-dd"; an act without number has no value there.
const QVector<schema::Table>& tabelle();

// The text form of a date of promulgation, "dd/mm/yyyy" ("1990-08-07" → "07/08/1990"); the
// empty text for a value that is no date.
QString testoPromulgazione(const QVariant& promulgazione);

// A new catalogue with every table and no rows; the file must not exist yet.
db::DatabasePtr creaCatalogo(const QString& path);

// An existing catalogue. A missing file gives error 3024; any other file (an archive, a text,
// a catalogue of a later version) gives an error whose description says what it is.
db::DatabasePtr apriCatalogo(const QString& path);

} // namespace velk::catalogo
