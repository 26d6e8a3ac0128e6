#pragma once

#include <QString>

namespace velk {

// The record identifier of every delivery output: production year, indexing centre and the
// running number padded with "0" to at least four digits (never cut).
inline QString docID(const QString& annoProduzione, const QString& idCentroSpoglio, qint64 number)
{
    return annoProduzione + idCentroSpoglio +
           QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace velk
