#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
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

QString quoteIdentifier(const QString& name);

} // namespace velk::db
