/*
 * Reads a document's classification rows from either the 2000 or the 1999 link tables, turns each
 * row into a code with an optional second part, and joins them into the classification string with
 * "\" between elements. ControllaClassificazione reads the rows into a vector the caller keeps.
 * When there are no rows it writes a missing-classification line to the general writer; otherwise
 * it writes one finding per flagged pair to the classification writer and returns the string. Rows
 * are filled through prossimaRiga, so a vector passed from one document to the next keeps its
 * entries and their text memory.
 */
#include "export/controlloclassificazione.h"

#include "export/documentoesportato.h"
#include "platform/database.h"
#include "platform/textfile.h"

#include <QStringList>

namespace velk {

// Only descriptor and starred rows carry a second part. A Descrittore row with code "A1" and
// second "x" gives "A1;x"; Semplice and DescrittoreMancante rows give the code alone.
QString VoceClassificazione::elemento() const
{
    // A descriptor row keeps its ";" even when its code has no value: the layouts read the
    // second part from the sixth character.
    return tipo == Tipo::Descrittore || tipo == Tipo::Asteriscato
               ? codice + QLatin1Char(';') + secondo
               : codice;
}

void leggiClassificazione(db::Database& db, qint64 idDocumento, bool anno2000,
                          QVector<VoceClassificazione>& voci)
{
    // Column 0 is CodiceS, 1 the descriptor key, 2 CodiceD, 3 whether the LEFT JOIN found the
    // descriptor row, 4 the starred text and 5 Check. The hyphenated names are quoted so SQL reads
    // them as identifiers, and the text is built once because it is static.
    static const QString kSql2000 =
        QStringLiteral("SELECT s.CodiceS, c.%1, d.CodiceD, d.IDClasseD IS NOT NULL, c.%2, c.%3 "
                       "FROM LegameDocClass l JOIN TabClasse2000 c ON c.IDClasse2000 = l.IDClass "
                       "JOIN %4 s ON s.IDClasseS = c.%5 "
                       "LEFT JOIN %6 d ON d.IDClasseD = c.%1 "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid")
            .arg(db::quoteIdentifier(QStringLiteral("IDClasse2000-D")),
                 db::quoteIdentifier(QStringLiteral("classe2000-D")),
                 db::quoteIdentifier(QStringLiteral("Check")),
                 db::quoteIdentifier(QStringLiteral("TabClasse2000-S")),
                 db::quoteIdentifier(QStringLiteral("IDClasse2000-S")),
                 db::quoteIdentifier(QStringLiteral("TabClasse2000-D")));
    // The 1999 scheme has a code column only, so its rows always stay Semplice.
    static const QString kSql1999 =
        QStringLiteral("SELECT c.Codice FROM LegameDocClass1999 l JOIN TabClasse1999 c "
                       "ON c.IDClasse1999 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid");

    // Both queries sort by the link table's rowid, which keeps the rows in link order.
    db::Statement st(db, anno2000 ? kSql2000 : kSql1999, {idDocumento});
    qsizetype n = 0;
    while (st.step()) {
        // The entry may still hold the previous document's values, so every field is reset before
        // the kind-specific reads below.
        VoceClassificazione& v = prossimaRiga(voci, n);
        st.textInto(0, v.codice);
        v.tipo = VoceClassificazione::Tipo::Semplice;
        v.idDescrittore = 0;
        v.secondo.resize(0);
        v.check.resize(0);
        if (anno2000) {
            st.textInto(5, v.check);
            // A descriptor key of 0 sends the row to the starred-text branch instead.
            v.idDescrittore = st.integer(1);
            if (v.idDescrittore != 0) {
                // A key whose descriptor row is gone: the systematic code stands alone.
                const bool trovato = st.integer(3) != 0;
                v.tipo = trovato ? VoceClassificazione::Tipo::Descrittore
                                 : VoceClassificazione::Tipo::DescrittoreMancante;
                if (trovato)
                    st.textInto(2, v.secondo);
            } else {
                // Without a descriptor key, a starred text makes the row Asteriscato; an empty one
                // leaves it Semplice.
                st.textInto(4, v.secondo);
                if (!v.secondo.isEmpty())
                    v.tipo = VoceClassificazione::Tipo::Asteriscato;
            }
        }
    }
    // Drops the entries left over from an earlier document that had more rows.
    voci.resize(n);
}

QVector<VoceClassificazione> leggiClassificazione(db::Database& db, qint64 idDocumento,
                                                  bool anno2000)
{
    QVector<VoceClassificazione> voci;
    leggiClassificazione(db, idDocumento, anno2000, voci);
    return voci;
}

// Codes "A1" and "B2;x" give "A1\B2;x"; an empty vector gives the empty text.
QString codiciClassificazione(const QVector<VoceClassificazione>& voci)
{
    QStringList elementi;
    elementi.reserve(voci.size());
    for (const VoceClassificazione& v : voci)
        elementi << v.elemento();
    return elementi.join(QLatin1Char('\\'));
}

QString ControllaClassificazione(db::Database& db, const DocumentoEsportato& doc, bool anno2000,
                                 TextWriter& errori, TextWriter& errClasse)
{
    // A fresh vector for a single call, with no memory carried over.
    QVector<VoceClassificazione> voci;
    return ControllaClassificazione(db, doc, anno2000, errori, errClasse, voci);
}

QString ControllaClassificazione(db::Database& db, const DocumentoEsportato& doc, bool anno2000,
                                 TextWriter& errori, TextWriter& errClasse,
                                 QVector<VoceClassificazione>& voci)
{
    leggiClassificazione(db, doc.idDocumento, anno2000, voci);
    const auto record = [&doc] {
        return QStringLiteral(", record=") + QString::number(doc.idDocumento);
    };
    // The empty result makes the caller add no classification fields for the document.
    if (voci.isEmpty()) {
        errori.writeLine(QStringLiteral("Manca classificazione: ") + doc.docID + record());
        return {};
    }
    using Tipo = VoceClassificazione::Tipo;
    // Only four combinations are reported: Check "1" on a descriptor pair, "2" or "3" on a starred
    // pair, and any missing descriptor row. Other Check values and Semplice rows write nothing.
    for (const VoceClassificazione& v : voci) {
        const char* apertura = nullptr;
        QString secondo = v.secondo;
        if (v.tipo == Tipo::Descrittore && v.check == QLatin1String("1")) {
            apertura = "Coppia non valida (";
        } else if (v.tipo == Tipo::Asteriscato && v.check == QLatin1String("2")) {
            apertura = "Coppia asteriscata valida (";
        } else if (v.tipo == Tipo::Asteriscato && v.check == QLatin1String("3")) {
            apertura = "Coppia asteriscata non valida (";
        } else if (v.tipo == Tipo::DescrittoreMancante) {
            apertura = "Descrittore inesistente (";
            // A missing descriptor has no code to show, so the finding shows its key instead.
            secondo = QString::number(v.idDescrittore);
        }
        // A finding reads, for example, "Coppia non valida (DOCID, record=12): A1;x".
        if (apertura)
            errClasse.writeLine(QLatin1String(apertura) + doc.docID + record() +
                                QStringLiteral("): ") + v.codice + QLatin1Char(';') + secondo);
    }
    // The findings do not filter the result: every row read, flagged or not, is in the string.
    return codiciClassificazione(voci);
}

} // namespace velk
