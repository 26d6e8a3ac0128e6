#include "editor/rivista.h"

namespace velk {

std::optional<QString> TitoloRivista(db::Database& db, const QString& cper)
{
    // An empty box names no review, whatever rows without a code the table may hold.
    if (cper.isEmpty())
        return std::nullopt;
    // A review whose periodicity row is missing still counts as known: it shows empty brackets
    // rather than keeping the user in the box for a code the archive holds.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT r.TitoloRivista AS titolo, p.Periodicita AS periodicita "
                       "FROM TabRivista r LEFT JOIN TabPeriodicita p "
                       "ON p.IDPeriodicita = r.IDPeriodicita "
                       "WHERE r.Cper = ?1 COLLATE VFOLD ORDER BY r.IDRivista LIMIT 1"),
        {cper});
    if (rs.eof())
        return std::nullopt;
    return rs.text(QStringLiteral("titolo")) + QStringLiteral(" (") +
           rs.text(QStringLiteral("periodicita")) + QLatin1Char(')');
}

} // namespace velk
