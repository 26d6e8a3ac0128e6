#pragma once

#include <QString>

namespace velk::db {
class Database;
}

namespace velk {

// Loads the rows of one reference table from its data file: UTF-8, tab-separated, a header
// line with the column names, "\N" for no value, "#" lines skipped; rows in file order.
// Returns the number of rows loaded; throws velk::Error with the file and line on bad data.
int loadReferenceTable(db::Database& db, const QString& table, const QString& tsvPath);

// Loads every "<table>.tsv" of a folder into the tables of that name; returns rows loaded.
int loadReferenceFolder(db::Database& db, const QString& folder);

} // namespace velk
