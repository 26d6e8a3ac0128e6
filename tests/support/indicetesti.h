#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace velk::test {

// What the full-text indexes hold that they should not, or lack, once the noted texts are taken
// in: for each indexed kind, the entries must be exactly the texts of that kind of the existing
// documents, each found by its first and last trigram. Empty when they agree.
QStringList differenzeIndice(db::Database& db);

// An archive of the layout before the full-text indexes and the covering indexes (version 1),
// made from the template in `cartella`; documents added to it are not indexed.
QString archivioVersione1(const QString& cartella);
// An archive of the layout whose full-text indexes kept a copy of the texts and whose writers
// went unnoted (version 2), made from the template in `cartella`.
QString archivioVersione2(const QString& cartella);
// The SQL that takes the full-text indexes, the note of the texts and its triggers out of `db`.
QString sqlTogliIndiceTesti(db::Database& db);

// The documents whose text of kind `tipo` holds the words as the program's comparison does,
// worked out without the archive's search: all words, at least one, or the words as one phrase
// (`combinazione` as the search window names them); once per matching text, in ascending order.
QVector<qint64> ricercaAttesa(db::Database& db, const QString& tipo, const QString& parole,
                              const QString& combinazione);

} // namespace velk::test
