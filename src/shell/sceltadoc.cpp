/*
 * Builds the document chooser's lines and deletes documents. idDocumentiOrdinati reads every key
 * in ascending order. CaricaListaDocumenti reads the delivery data with LeggiTabInfo, numbers
 * those keys from the delivery's first number and formats each line with testoRigaDocumento.
 * CancellaDocumenti deletes one key at a time and turns each refusal or failure into a notice
 * instead of stopping.
 */
#include "shell/sceltadoc.h"

#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/errors.h"

namespace velk {

QVector<qint64> idDocumentiOrdinati(db::Database& db)
{
    QVector<qint64> ids;
    db::Statement st(db,
                     QStringLiteral("SELECT IDDocumento FROM TabDocumento ORDER BY IDDocumento"));
    while (st.step())
        ids << st.column(0).toLongLong();
    return ids;
}

QString testoRigaDocumento(qint64 idDocumento, const QString& prefissoDocID, qint64 numero)
{
    return QString::number(idDocumento) + QStringLiteral(" --> ") +
           docID(prefissoDocID, QString(), numero);
}

QVector<RigaSceltaDoc> CaricaListaDocumenti(db::Database& db)
{
    const DatiConsegna consegna = LeggiTabInfo(db);
    const QVector<qint64> ids = idDocumentiOrdinati(db);
    QVector<RigaSceltaDoc> righe;
    righe.reserve(ids.size());
    // The first key takes numeroRecord itself: with numeroRecord 3 and keys 10, 12, 15 the numbers
    // are 3, 4 and 5, so a number is the rank plus numeroRecord minus 1.
    qint64 numero = consegna.numeroRecord;
    for (const qint64 id : ids)
        righe.push_back({id, testoRigaDocumento(id, consegna.prefissoDocID, numero++)});
    return righe;
}

EsitoCancellazione CancellaDocumenti(db::Database& db, const QVector<qint64>& ids,
                                     qint64 documentoAperto)
{
    EsitoCancellazione esito;
    for (const qint64 id : ids) {
        // A documentoAperto of 0 means no document is open, so in that case no key is refused, not
        // even a key 0.
        if (documentoAperto != 0 && id == documentoAperto) {
            // Deleting it under the editor would let the editor's next save write links for a
            // document that no longer exists.
            esito.avvisi.push_back({QStringLiteral("Il documento %1 è aperto nella finestra del "
                                                   "documento: chiuderla prima di cancellarlo.")
                                        .arg(id),
                                    QStringLiteral("Attenzione!")});
            continue;
        }
        // The catch is per key: keys deleted before a failure stay deleted, and the keys after it
        // are still tried.
        try {
            // Its texts stay, unreached; the archive notes them for the full-text index.
            db.execute(QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = ?1"), {id});
            esito.cancellati << id;
        } catch (const Error& e) {
            esito.avvisi.push_back(
                {QStringLiteral("Error number: %1\n%2").arg(e.number()).arg(e.description())});
        }
    }
    return esito;
}

} // namespace velk
