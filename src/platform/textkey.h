#pragma once

#include <QString>
#include <QVariantList>

namespace velk::db {

// The condition "column equals value" under the program's text comparison, written so that the
// column's stored index (which folds ASCII letters only, built-in NOCASE) narrows the rows and
// the program's own collation then decides. `column` is an SQL column expression, already
// quoted; the values to bind are appended to `params` and named by number (?N), so the
// condition can be joined with others that bind theirs the same way.
QString textKeyCondition(const QString& column, const QString& value, QVariantList& params);

} // namespace velk::db
