#pragma once

#include "platform/database.h"

#include <QString>
#include <QVector>

namespace velk {

// One line of a document list: the key and the text shown for it.
struct RigaDocumento {
    qint64 idDocumento = 0;
    QString testo;
};

// Every IDDocumento of the archive, ascending: a document's position here plus the delivery's
// first number minus 1 is its number in the delivery.
QVector<qint64> idDocumentiOrdinati(db::Database& db);

// "57 --> 2005B0003": the key, then the DocID of the delivery number.
QString testoRigaDocumento(qint64 idDocumento, const QString& prefissoDocID, qint64 numero);

// The chooser's lines, one per document in ascending IDDocumento. The delivery data are read
// afresh; a missing or incomplete delivery row gives LeggiTabInfo's error. An archive without
// documents gives an empty list (the caller tells the user).
QVector<RigaDocumento> CaricaListaDocumenti(db::Database& db);

// Deletes the TabDocumento rows of `ids` in the order given (their links and shared rows stay).
// The document the editor shows (`documentoAperto`, 0 for none) is refused with a message, and a
// statement that fails shows its error; either way the deletion goes on with the next one.
// Returns the keys that were deleted.
QVector<qint64> CancellaDocumenti(db::Database& db, const QVector<qint64>& ids,
                                  qint64 documentoAperto);

} // namespace velk
