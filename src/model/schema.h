#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace velk::db {
class Database;
}

namespace velk::schema {

// The version of the archive layout this program writes; older archives are brought up to it
// at open, newer ones are refused.
// Version 2 added the indexes that cover the save's lookups and the full-text index of the
// texts; version 3 made that index contentless and added the triggers that note what it must
// follow; version 4 the index of the sources' citations.
inline constexpr int kSchemaVersion = 4;

enum class ColumnType { Counter, Long, Number, Text, Memo, YesNo };

struct Column {
    QString name;
    ColumnType type;
    QString defaultValue; // SQL literal, empty for none
};

struct Index {
    QString name; // as the commands choose it ("PrimaryKey" for the key)
    QStringList columns;
};

struct Table {
    QString name;
    QVector<Column> columns;
    QString key; // empty for tables without a key
    QVector<Index> indexes;
};

// Every table of an archive, in the order they are created.
const QVector<Table>& archiveTables();
const Table* findTable(const QString& name);

// The SQL that creates one table with its indexes. Text compares without regard to ASCII
// letter case in the stored indexes (built-in NOCASE); the program's own comparison does the
// rest in its queries, so the file names no collation of the program's.
QString createTableSql(const Table& table);
// The SQL that creates the indexes of one table; with `ifMissing` only those it lacks.
QString createIndexesSql(const Table& table, bool ifMissing);
// One index of a table: its name in the file ("<table>.<name>"), and the statement that creates
// it, word for word as the file keeps it in sqlite_master.
QString indexName(const Table& table, const Index& index);
QString createIndexSql(const Table& table, const Index& index);

// Creates every table in an empty database and stamps the schema version.
void createArchiveSchema(db::Database& db);

// The nine usage-flag columns of the delivery row, in order.
const QStringList& usageFlagColumns();

} // namespace velk::schema
