/*
 * Classifies declared column types into kinds by substring, finds columns by name through the
 * hashes that TableInfo and ColumnDescription carry, and quotes identifiers for SQL. The lookups
 * only read those hashes, which whoever builds the structures must fill.
 */
#include "platform/tableinfo.h"

namespace velk::db {

ColumnKind kindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toUpper();
    // First match wins: "TINYINT" gives Integer, "DOUBLE" gives Real, and an empty or unknown type
    // gives Text.
    if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("YESNO")))
        return ColumnKind::Boolean;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("COUNTER"))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
        t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")))
        return ColumnKind::Text;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUM")))
        return ColumnKind::Real;
    if (t.contains(QLatin1String("BLOB")))
        return ColumnKind::Blob;
    return ColumnKind::Text;
}

int TableInfo::columnIndex(const QString& column) const
{
    return byFoldedName.value(column.toCaseFolded(), -1);
}

int ColumnDescription::indexOf(const QString& name) const
{
    // The exact spelling wins over a folded match.
    if (const auto it = byName.constFind(name); it != byName.constEnd())
        return *it;
    return byFoldedName.value(name.toCaseFolded(), -1);
}

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    // a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace velk::db
