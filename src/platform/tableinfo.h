#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace velk::db {

enum class ColumnKind { Integer, Real, Text, Boolean, Blob };

// What a column's declared type makes of its stored values when they are read back: booleans
// and text codes come back as such even when the engine stored them as numbers.
ColumnKind kindOfDeclaredType(const QString& declared);

struct ColumnInfo {
    QString name;
    QString declaredType;
    ColumnKind kind = ColumnKind::Text;
    int primaryKeyPosition = 0; // 1-based position in the key, 0 when not part of it
};

// A table as the engine describes it, looked up by column name whatever its letter case.
struct TableInfo {
    QString name;
    QVector<ColumnInfo> columns;
    QHash<QString, int> byFoldedName;
    QStringList primaryKey;
    bool hasIntegerKey = false; // the key is the row id itself

    int columnIndex(const QString& column) const; // -1 when missing
};

// The columns of a statement's result: their names, found whatever their letter case, and the
// kind each one's declared type gives (Blob for an expression). A prepared statement keeps its
// own, and the results it gives share it.
struct ColumnDescription {
    QStringList names;
    QHash<QString, int> byName;       // as the statement spells them
    QHash<QString, int> byFoldedName; // any letter case
    QVector<ColumnKind> kinds;

    int indexOf(const QString& name) const; // -1 when missing
};

QString quoteIdentifier(const QString& name);

} // namespace velk::db
