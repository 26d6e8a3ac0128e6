/*
 * Writes two text extracts of the open archive: the notes attached to documents, and the lookup
 * values flagged as new together with the documents whose sources use them. Each lower-case writer
 * streams query rows through a TextWriter onto the device it is handed. EstraiNote and EstraiNuovi
 * pass that writer, a file-name builder and the closing message to scriviUscitaConsegna, which
 * supplies the delivery data and the device. Appending runs are the batch case, where the part is
 * framed by the delivery line and one trailing empty line.
 */
#include "export/estratti.h"

#include "export/nomifile.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace velk {

void scriviNote(db::Database& db, const DatiConsegna& dati, QIODevice* uscita, bool batch)
{
    // Each document with the first of its notes (kind "5") whose text row is there; a note
    // without a text value is an empty note.
    static const QString kSql = QStringLiteral(
        "SELECT d.IDDocumento, t.IDTesto, t.testo FROM TabDocumento d "
        "LEFT JOIN TabTesto t ON t.IDTesto = (SELECT l.IDTesto FROM LegameDocTesto l "
        "JOIN TabTesto x ON x.IDTesto = l.IDTesto WHERE l.IDDoc = d.IDDocumento AND l.Tipo = ?1 "
        "ORDER BY l.rowid LIMIT 1) ORDER BY d.IDDocumento");
    TextWriter out(uscita);
    if (batch)
        out.writeLine(rigaConsegna(dati.consegna));
    db::Statement st(db, kSql, {QStringLiteral("5")});
    // numero advances for every document row, including the ones skipped below, so a note's DocID
    // keeps the document's position among all documents in key order: with numeroRecord 1, a note
    // on the third document is labelled with number 3.
    for (qint64 numero = dati.numeroRecord; st.step(); ++numero) {
        // A null note key means the join found no kind "5" link whose text row exists; such a
        // document writes nothing.
        if (st.column(1, db::ColumnKind::Integer).isNull())
            continue;
        const qint64 id = st.integer(0);
        out.writeLine(docID(dati.prefissoDocID, numero) + QStringLiteral(" (Record: ") +
                      QString::number(id) + QLatin1Char(')'));
        // The stored text separates its lines with a backslash: "a\b" becomes the lines "a" and
        // "b", and an empty note still writes one empty line under its label.
        for (const QString& riga : st.text(2).split(u'\\'))
            out.writeLine(riga);
        out.writeLine();
    }
    if (batch)
        out.writeLine();
}

void ScriviNuovi(db::Database& db, const QString& tabella, const QString& query, TextWriter& uscita)
{
    // Rows already written stay when the query fails partway through; the layout line then follows
    // them.
    try {
        db::Statement st(db, query);
        bool righe = false;
        while (st.step()) {
            righe = true;
            uscita.writeLine(QStringLiteral("Nuovo: ") + st.text(0) + QStringLiteral(" (") +
                             st.text(1) + QLatin1Char(')'));
        }
        if (!righe)
            uscita.writeLine(QStringLiteral("Nessuna novità in ") + tabella);
    } catch (const Error&) {
        // A lookup table of an older layout, without its "nuovo" column: the report goes on.
        uscita.writeLine(QStringLiteral(
            "Impossibilità di risultato a causa della struttura non aggiornata della tabella"));
    }
}

void scriviNuovi(db::Database& db, const DatiConsegna& dati, QIODevice* uscita, bool batch)
{
    struct Sezione {
        const char* intestazione;
        const char* tabella;
        const char* query;
    };
    // Fixed texts: nothing in them comes from the data. "nuovo" is named with its table, so
    // that a table without the column fails instead of reading the result's own "Nuovo".
    static const Sezione kSezioni[] = {
        {"Nuovi inserimenti in tabStato", "tabStato",
         "SELECT n.stato AS Nuovo, l.IDDoc FROM TabStato n JOIN TabFonte f ON f.IDStato = "
         "n.IDStato JOIN LegameDocFonte l ON l.IDFnt = f.IDFonte WHERE n.nuovo = 1 "
         "ORDER BY l.rowid"},
        {"Nuovi inserimenti in tabCitta", "tabCitta",
         "SELECT n.citta AS Nuovo, l.IDDoc FROM TabCitta n JOIN TabFonte f ON f.IDCitta = "
         "n.IDCitta JOIN LegameDocFonte l ON l.IDFnt = f.IDFonte WHERE n.nuovo = 1 "
         "ORDER BY l.rowid"},
        {"Nuovi inserimenti in tabSezione", "tabSezione",
         "SELECT n.sigla AS Nuovo, l.IDDoc FROM TabSezione n JOIN TabFonte f ON f.IDSezione = "
         "n.IDSez JOIN LegameDocFonte l ON l.IDFnt = f.IDFonte WHERE n.nuovo = 1 "
         "ORDER BY l.rowid"},
        {"Nuovi inserimenti in tabMinistero", "tabMinistero",
         "SELECT n.MinisteroNorm AS Nuovo, l.IDDoc FROM TabMinistero n JOIN TabFonte f ON "
         "f.IDMinistero = n.IDMinistero JOIN LegameDocFonte l ON l.IDFnt = f.IDFonte WHERE "
         "n.nuovo = 1 ORDER BY l.rowid"},
        {"Nuovi inserimenti in tabAmministrzione", "tabAmministrazione",
         "SELECT n.AmministrazioneNorm AS Nuovo, l.IDDoc FROM TabAmministrazione n JOIN TabFonte f "
         "ON f.IDAmministrazione = n.IDAmministrazione JOIN LegameDocFonte l ON l.IDFnt = "
         "f.IDFonte WHERE n.nuovo = 1 ORDER BY l.rowid"},
        {"Nuovi inserimenti in tabAutorita", "tabAutorita",
         "SELECT n.AutoritaNorm AS Nuovo, l.IDDoc FROM TabAutorita n JOIN TabFonte f ON "
         "f.IDAutorita = n.IDAutorita JOIN LegameDocFonte l ON l.IDFnt = f.IDFonte WHERE "
         "n.nuovo = 1 ORDER BY l.rowid"},
    };
    TextWriter out(uscita);
    if (batch)
        out.writeLine(rigaConsegna(dati.consegna));
    // Every section is written in full, as heading, body and blank line, even when its query
    // fails, so the six headings always appear in this order.
    for (const Sezione& s : kSezioni) {
        out.writeLine(QString::fromLatin1(s.intestazione));
        ScriviNuovi(db, QString::fromLatin1(s.tabella), QString::fromLatin1(s.query), out);
        out.writeLine();
    }
    if (batch)
        out.writeLine();
}

EsitoUscita EstraiNote(db::Database& db, const QString& fileAccodato)
{
    return scriviUscitaConsegna(
        db, fileAccodato, [](const QString& consegna) { return kFileNote + consegna; },
        [&](const DatiConsegna& dati, QIODevice* uscita) {
            // The batch framing follows whether the run appends: only an appended part gets the
            // delivery line and the extra closing empty line.
            scriviNote(db, dati, uscita, !fileAccodato.isEmpty());
        },
        [](const QString& consegna) {
            return QStringLiteral("Fine estrazione note ai documenti (consegna ") + consegna +
                   QLatin1Char(')');
        });
}

EsitoUscita EstraiNuovi(db::Database& db, const QString& fileAccodato)
{
    return scriviUscitaConsegna(
        db, fileAccodato, [](const QString& consegna) { return kFileNuovi + consegna; },
        [&](const DatiConsegna& dati, QIODevice* uscita) {
            scriviNuovi(db, dati, uscita, !fileAccodato.isEmpty());
        },
        [](const QString& consegna) {
            return QStringLiteral("Fine estrazione nuovi ai documenti (consegna ") + consegna +
                   QLatin1Char(')');
        });
}

} // namespace velk
