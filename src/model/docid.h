#pragma once

#include <QString>

namespace velk {

// The running number of a document in every delivery output, padded with "0" to at least four
// digits and never cut: 7 → "0007", 12345 → "12345".
inline QString numeroDocID(qint64 number)
{
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

// The record identifier: the delivery's prefix (production year and indexing centre) and the
// running number.
inline QString docID(const QString& prefissoDocID, qint64 number)
{
    return prefissoDocID + numeroDocID(number);
}

inline QString docID(const QString& annoProduzione, const QString& idCentroSpoglio, qint64 number)
{
    return docID(annoProduzione + idCentroSpoglio, number);
}

} // namespace velk
