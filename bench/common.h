#pragma once

#include "platform/database.h"
#include "platform/errors.h"

#include <QString>

class QTemporaryDir;

namespace velk::bench {

// The 10,000-document synthetic archive, written once per run for the benchmarks that only read.
const QString& syntheticArchive();
// A synthetic archive of `documents` documents, written once per run (10,000: the one above).
QString syntheticArchiveOf(int documents);
// A private copy of the synthetic archive of `documents` documents for the benchmarks that write.
QString copiaSintetico(QTemporaryDir& dir, int documents = 10000);
// A copy of the template in `dir` with 8,000 cities beside its own reference tables.
db::DatabasePtr archivioConOttomilaCitta(QTemporaryDir& dir);

// The save's question about a new lookup value, for the benchmarks' documents, which name none:
// a question would be a fault of the benchmark, and stops it.
inline bool nessunaDomanda(const QString& domanda)
{
    throw Error(ErrInvalidOperation, domanda);
}

} // namespace velk::bench
