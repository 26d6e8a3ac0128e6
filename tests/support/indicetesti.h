#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace velk::test {

// What the full-text indexes hold that they should not, or lack: for each indexed kind, the
// entries must be exactly the folded texts of that kind of the existing documents. Empty when
// they agree.
QStringList differenzeIndice(db::Database& db);

// An archive of the layout before the full-text indexes and the covering indexes (version 1),
// made from the template in `cartella`; documents added to it are not indexed.
QString archivioVersione1(const QString& cartella);

// The documents whose text of kind `tipo` holds the words as the program's comparison does,
// worked out without the archive's search: all words, at least one, or the words as one phrase
// (`combinazione` as the search window names them); once per matching text, in ascending order.
QVector<qint64> ricercaAttesa(db::Database& db, const QString& tipo, const QString& parole,
                              const QString& combinazione);

} // namespace velk::test
