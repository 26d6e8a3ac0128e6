/*
 * Test helpers for the full-text indexes of document texts. differenzeIndice compares each index
 * with the texts that should be in it, after the texts noted since the last search are taken in.
 * archivioVersione1 and archivioVersione2 rebuild a copy of the template in an older layout, both
 * starting from the statements sqlTogliIndiceTesti produces. ricercaAttesa computes a search
 * result by plain text comparison, so the archive's own search can be checked against it.
 */
#include "support/indicetesti.h"

#include "model/condizione.h"
#include "model/indicetesti.h"
#include "model/schema.h"
#include "platform/textcompare.h"
#include "support/fixtures.h"

#include <QHash>
#include <QSet>

namespace velk::test {

QStringList differenzeIndice(db::Database& db)
{
    // As the search sees them: the texts noted since the last search are taken in first.
    indicetesti::aggiorna(db);
    QStringList differenze;
    for (const QString& tipo : indicetesti::tipiIndicizzati()) {
        const QString indice = db::quoteIdentifier(indicetesti::tabella(tipo));
        // Keyed by text id, so a text linked to several documents counts once; the joins leave out
        // texts of documents no longer in TabDocumento and null texts, and each kept text is
        // folded with foldText.
        QHash<qint64, QString> attese;
        for (db::Recordset rs = db.openRecordset(
                 QStringLiteral("SELECT t.IDTesto AS id, t.testo AS testo FROM TabTesto t JOIN "
                                "LegameDocTesto l ON l.IDTesto = t.IDTesto JOIN TabDocumento d "
                                "ON d.IDDocumento = l.IDDoc WHERE l.Tipo = ?1 AND t.testo IS "
                                "NOT NULL"),
                 {tipo});
             !rs.eof(); rs.moveNext())
            attese.insert(rs.value(QStringLiteral("id")).toLongLong(),
                          foldText(rs.text(QStringLiteral("testo"))));
        // The index's rowid is compared with text ids, so each index row is expected to carry the
        // id of its text.
        QSet<qint64> presenti;
        for (db::Recordset rs =
                 db.openRecordset(QStringLiteral("SELECT rowid AS id FROM %1").arg(indice));
             !rs.eof(); rs.moveNext())
            presenti.insert(rs.value(QStringLiteral("id")).toLongLong());
        for (const qint64 id : presenti)
            if (!attese.contains(id))
                differenze << QStringLiteral("indice %1 in più: %2").arg(tipo).arg(id);
        for (auto it = attese.cbegin(); it != attese.cend(); ++it) {
            if (!presenti.contains(it.key())) {
                differenze << QStringLiteral("indice %1 manca: %2 %3")
                                  .arg(tipo)
                                  .arg(it.key())
                                  .arg(it.value().left(60));
                // A missing entry is reported once and not searched for.
                continue;
            }
            // The index gives nothing back: the entry must at least be found by the first and
            // the last trigram of its text.
            const indicetesti::Trigrammi trigrammi(it.value());
            // A text too short to yield any trigram is checked for presence only.
            if (trigrammi.size() == 0)
                continue;
            // Terms 0 and size-1 are searched: with five trigrams, terms 0 and 4; with one
            // trigram, term 0 twice.
            for (const qsizetype i : {qsizetype(0), trigrammi.size() - 1}) {
                // The MATCH is limited to the entry's own rowid, so a hit on another text does not
                // count.
                const bool trovato =
                    db.openRecordset(QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?1 AND "
                                                    "rowid = ?2")
                                         .arg(indice),
                                     {trigrammi.termine(i), it.key()})
                        .eof() == false;
                if (!trovato)
                    differenze << QStringLiteral("indice %1 non trova: %2 %3")
                                      .arg(tipo)
                                      .arg(it.key())
                                      .arg(it.value().left(60));
            }
        }
    }
    return differenze;
}

QString archivioVersione1(const QString& cartella)
{
    const QString percorso = copyTemplate(cartella, QStringLiteral("versione1.mdb"));
    auto db = db::Database::open(percorso, db::Database::OpenMode::AnySqlite);
    // All steps run in one transaction: the full-text index, its note and all triggers go first,
    // then the five covering indexes.
    QString sql = QStringLiteral("BEGIN;\n") + sqlTogliIndiceTesti(*db);
    const std::pair<const char*, const char*> nuovi[] = {{"TabRifBibl", "Fascicolo"},
                                                         {"TabResponsabilita", "Nome"},
                                                         {"LegameDocTesto", "IDTesto"},
                                                         {"TabClasse2000", "Coppia"},
                                                         {"TabFonte", "Identica"}};
    // Each index name is table.column quoted as a single identifier, for example
    // "TabFonte.Identica".
    for (const auto& [tabella, indice] : nuovi)
        sql += QStringLiteral("DROP INDEX %1;\n")
                   .arg(db::quoteIdentifier(QString::fromLatin1(tabella) + QLatin1Char('.') +
                                            QString::fromLatin1(indice)));
    // VACUUM follows COMMIT because SQLite does not allow VACUUM inside a transaction.
    sql += QStringLiteral("PRAGMA user_version = 1;\nCOMMIT;\nVACUUM;\n");
    db->executeScript(sql);
    db->close();
    return percorso;
}

QString archivioVersione2(const QString& cartella)
{
    const QString percorso = copyTemplate(cartella, QStringLiteral("versione2.mdb"));
    auto db = db::Database::open(percorso, db::Database::OpenMode::AnySqlite);
    // After the drops, each index is recreated as an fts5 table with a testo column and the
    // case-sensitive trigram tokenizer; the note table and the triggers are not recreated.
    QString sql = QStringLiteral("BEGIN;\n") + sqlTogliIndiceTesti(*db);
    // That layout's indexes kept a folded copy of every text, and nothing noted the writers.
    for (const QString& tipo : indicetesti::tipiIndicizzati())
        sql += QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(testo, tokenize = 'trigram "
                              "case_sensitive 1');\n")
                   .arg(db::quoteIdentifier(indicetesti::tabella(tipo)));
    sql += QStringLiteral("PRAGMA user_version = 2;\nCOMMIT;\nVACUUM;\n");
    db->executeScript(sql);
    db->close();
    return percorso;
}

QString sqlTogliIndiceTesti(db::Database& db)
{
    QString sql;
    // Every trigger in the archive is dropped, whatever table it belongs to; the tables use IF
    // EXISTS so the script also runs on an archive that lacks them.
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
         !rs.eof(); rs.moveNext())
        sql += QStringLiteral("DROP TRIGGER %1;\n")
                   .arg(db::quoteIdentifier(rs.text(QStringLiteral("name"))));
    sql += QStringLiteral("DROP TABLE IF EXISTS %1;\n")
               .arg(QLatin1String(indicetesti::kTabellaInAttesa));
    for (const QString& tipo : indicetesti::tipiIndicizzati())
        sql += QStringLiteral("DROP TABLE IF EXISTS %1;\n")
                   .arg(db::quoteIdentifier(indicetesti::tabella(tipo)));
    return sql;
}

QVector<qint64> ricercaAttesa(db::Database& db, const QString& tipo, const QString& parole,
                              const QString& combinazione)
{
    // With kSequenzaEsatta the whole input is one phrase; otherwise it is split at spaces with
    // empty pieces dropped, so "a  b" gives two words.
    const QStringList frasi = combinazione == kSequenzaEsatta
                                  ? QStringList{parole}
                                  : parole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<qint64> trovati;
    // No words means no match at all, and the archive is not read.
    if (frasi.isEmpty())
        return trovati;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT d.IDDocumento AS id, t.testo AS testo FROM TabDocumento d JOIN "
                            "LegameDocTesto l ON l.IDDoc = d.IDDocumento JOIN TabTesto t ON "
                            "t.IDTesto = l.IDTesto WHERE l.Tipo = ?1 ORDER BY d.IDDocumento"),
             {tipo});
         !rs.eof(); rs.moveNext()) {
        // Null texts are skipped; a document with two matching texts of the kind is listed twice,
        // and results come in IDDocumento order.
        if (rs.isNull(QStringLiteral("testo")))
            continue;
        const QString testo = rs.text(QStringLiteral("testo"));
        int presenti = 0;
        for (const QString& f : frasi)
            presenti += textContains(testo, f) ? 1 : 0;
        const bool trovato =
            combinazione == kAlmenoUna ? presenti > 0 : presenti == int(frasi.size());
        if (trovato)
            trovati << rs.value(QStringLiteral("id")).toLongLong();
    }
    return trovati;
}

} // namespace velk::test
