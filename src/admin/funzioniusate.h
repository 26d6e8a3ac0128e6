#pragma once

#include <QString>

namespace velk::db {
class Database;
}

namespace velk::admin {

// The heading of the report of the delivery functions run on an archive.
inline const QString kIntestazioneFunzioniUsate =
    QStringLiteral("Sono stati utilizzate le seguenti funzioni:");

// The report: the heading, then CR LF and a label for every usage flag of the delivery row that
// holds exactly "1", flag by flag in the report's order, row after row. A flag column that an
// older archive lacks counts as a function not used. Reads the archive and changes nothing.
QString testoFunzioniUsate(db::Database& archivio);

} // namespace velk::admin
