#pragma once

#include "platform/avviso.h"
#include "platform/database.h"

#include <QString>
#include <QVector>

namespace velk {

// One line of a document list: the key and the text shown for it.
struct RigaSceltaDoc {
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
QVector<RigaSceltaDoc> CaricaListaDocumenti(db::Database& db);

// What a deletion did: the keys deleted, and what the user is told, one box each in order (the
// open document refused, a deletion the archive failed).
struct EsitoCancellazione {
    QVector<qint64> cancellati;
    QVector<Avviso> avvisi;
};

// Deletes the TabDocumento rows of `ids` in the order given (their links and shared rows stay).
// The document the editor shows (`documentoAperto`, 0 for none) is refused, and a statement that
// fails gives its error; either way the deletion goes on with the next one.
EsitoCancellazione CancellaDocumenti(db::Database& db, const QVector<qint64>& ids,
                                     qint64 documentoAperto);

} // namespace velk
