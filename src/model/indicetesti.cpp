#include "model/indicetesti.h"

#include "platform/errors.h"
#include "platform/textcompare.h"

#include <QSet>

namespace velk::indicetesti {

namespace {

// The shadow tables FTS5 keeps beside each index.
const char* const kTabelleOmbra[] = {"_data", "_idx", "_docsize", "_config"};

QString q(const QString& nome)
{
    return db::quoteIdentifier(nome);
}

QString sqlIndice(const QString& tipo)
{
    // The texts go in folded already: the tokenizer keeps every character as it is, so a
    // text holds a word's trigrams exactly when the program's "contains" may find the word.
    // The index never gives a text back and never asks where a trigram stands.
    return QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(testo, content = '', detail = "
                          "none, tokenize = 'trigram case_sensitive 1')")
        .arg(q(tabella(tipo)));
}

QString sqlInAttesa()
{
    return QStringLiteral("CREATE TABLE %1 (IDTesto INTEGER PRIMARY KEY, testo TEXT)")
        .arg(QLatin1String(kTabellaInAttesa));
}

// Notes the texts that `sorgente` (a SELECT of a column "id") names, each with its text as it
// stands now, unless it is noted already: the first note after the indexes were brought up to
// date keeps the text they hold. Any value is accepted, so that no write ever fails here.
QString nota(const QString& sorgente)
{
    return QStringLiteral("INSERT OR IGNORE INTO %1 (IDTesto, testo) SELECT CAST(x.id AS "
                          "INTEGER), (SELECT t.testo FROM TabTesto t WHERE t.IDTesto = CAST(x.id "
                          "AS INTEGER)) FROM (%2) x WHERE x.id IS NOT NULL;")
        .arg(QLatin1String(kTabellaInAttesa), sorgente);
}

struct Trigger {
    const char* nome;
    const char* quando; // e.g. "BEFORE DELETE ON TabTesto"
    QString corpo;
};

// A text's entries depend on the text itself, on its links (which kind, which document) and on
// the documents being there.
QVector<Trigger> triggers()
{
    const QString collegati =
        QStringLiteral("SELECT IDTesto AS id FROM LegameDocTesto WHERE IDDoc");
    return {
        // Before the row is there: a key given by the writer may take the place of a text.
        {"TabTesto.IndiceInserimento", "BEFORE INSERT ON TabTesto",
         nota(QStringLiteral("SELECT new.IDTesto AS id"))},
        {"TabTesto.IndiceInserito", "AFTER INSERT ON TabTesto",
         QStringLiteral("INSERT OR IGNORE INTO %1 (IDTesto, testo) VALUES (new.IDTesto, NULL);")
             .arg(QLatin1String(kTabellaInAttesa))},
        {"TabTesto.IndiceModifica", "BEFORE UPDATE ON TabTesto",
         nota(QStringLiteral("SELECT old.IDTesto AS id UNION ALL SELECT new.IDTesto"))},
        {"TabTesto.IndiceCancellazione", "BEFORE DELETE ON TabTesto",
         nota(QStringLiteral("SELECT old.IDTesto AS id"))},
        {"LegameDocTesto.IndiceInserimento", "AFTER INSERT ON LegameDocTesto",
         nota(QStringLiteral("SELECT new.IDTesto AS id"))},
        {"LegameDocTesto.IndiceModifica", "AFTER UPDATE ON LegameDocTesto",
         nota(QStringLiteral("SELECT old.IDTesto AS id UNION ALL SELECT new.IDTesto"))},
        {"LegameDocTesto.IndiceCancellazione", "AFTER DELETE ON LegameDocTesto",
         nota(QStringLiteral("SELECT old.IDTesto AS id"))},
        {"TabDocumento.IndiceInserimento", "AFTER INSERT ON TabDocumento",
         nota(collegati + QStringLiteral(" = new.IDDocumento"))},
        {"TabDocumento.IndiceModifica", "AFTER UPDATE OF IDDocumento ON TabDocumento",
         nota(collegati + QStringLiteral(" IN (old.IDDocumento, new.IDDocumento)"))},
        {"TabDocumento.IndiceCancellazione", "AFTER DELETE ON TabDocumento",
         nota(collegati + QStringLiteral(" = old.IDDocumento"))},
    };
}

QString sqlTrigger(const Trigger& t)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3 END")
        .arg(q(QString::fromLatin1(t.nome)), QString::fromLatin1(t.quando), t.corpo);
}

// The texts that the index of `tipo` must hold: every text of that kind of an existing
// document, as the search joins them.
QString sqlAttesi(const QString& colonne)
{
    return QStringLiteral("SELECT DISTINCT %1 FROM TabTesto t JOIN LegameDocTesto l ON "
                          "l.IDTesto = t.IDTesto JOIN TabDocumento d ON d.IDDocumento = l.IDDoc "
                          "WHERE l.Tipo = ?1 AND t.testo IS NOT NULL")
        .arg(colonne);
}

QString sqlRiempi(const QString& tipo)
{
    return QStringLiteral("INSERT INTO %1 (rowid, testo) ").arg(q(tabella(tipo))) +
           sqlAttesi(
               QStringLiteral("t.IDTesto, %1(t.testo)").arg(QLatin1String(db::kFoldFunction)));
}

// What sqlite_master holds for a name, or the empty text.
QString sqlNelFile(const db::Database& db, const QString& tipo, const QString& nome)
{
    db::Statement st(db,
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ?1 AND name = ?2"),
                     {tipo, nome});
    return st.step() ? st.column(0).toString() : QString();
}

// Takes a table out of the file even when the engine can no longer make sense of it (a full-text
// table whose shadow tables are gone or damaged cannot even be dropped), with its shadow tables.
void eliminaIndice(db::Database& db, const QString& nome)
{
    try {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(nome)));
    } catch (const Error&) {
        const qint64 versione = db.pragmaValue(QStringLiteral("schema_version"))->toLongLong();
        db.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        try {
            db.execute(
                QStringLiteral("DELETE FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                {nome});
            // The new version tells the engine to read the layout again.
            db.execute(QStringLiteral("PRAGMA schema_version = %1").arg(versione + 1));
        } catch (...) {
            db.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
            throw;
        }
        db.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        db.forgetSchema();
    }
    for (const char* ombra : kTabelleOmbra)
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(nome + QLatin1String(ombra))));
}

void ricostruisciTipo(db::Database& db, const QString& tipo)
{
    eliminaIndice(db, tabella(tipo));
    db.execute(sqlIndice(tipo));
    db.execute(sqlRiempi(tipo), {tipo});
}

void creaNota(db::Database& db)
{
    db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(kTabellaInAttesa)));
    db.execute(sqlInAttesa());
    for (const Trigger& t : triggers()) {
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(q(QString::fromLatin1(t.nome))));
        db.execute(sqlTrigger(t));
    }
}

bool notaIntatta(const db::Database& db)
{
    if (sqlNelFile(db, QStringLiteral("table"), QLatin1String(kTabellaInAttesa)) != sqlInAttesa())
        return false;
    for (const Trigger& t : triggers())
        if (sqlNelFile(db, QStringLiteral("trigger"), QString::fromLatin1(t.nome)) != sqlTrigger(t))
            return false;
    return true;
}

bool indiceIntatto(const db::Database& db, const QString& tipo)
{
    if (sqlNelFile(db, QStringLiteral("table"), tabella(tipo)) != sqlIndice(tipo))
        return false;
    for (const char* ombra : kTabelleOmbra)
        if (!db.tableExists(tabella(tipo) + QLatin1String(ombra)))
            return false;
    return true;
}

// Takes the noted texts into the index of one kind; false when the note cannot say what the
// index holds for one of them (an entry without its old text): that index must be made again.
bool aggiornaTipo(db::Database& db, const QString& tipo)
{
    const QString indice = q(tabella(tipo));
    const QString dimensioni = q(tabella(tipo) + QStringLiteral("_docsize"));
    // The entries to take away, read whole before the first goes.
    QVector<qint64> vecchi;
    for (db::Statement st(db,
                          QStringLiteral("SELECT a.IDTesto, a.testo IS NULL FROM %1 a JOIN %2 s "
                                         "ON s.id = a.IDTesto")
                              .arg(QLatin1String(kTabellaInAttesa), dimensioni));
         st.step();) {
        if (st.column(1).toLongLong() != 0)
            return false;
        vecchi << st.column(0).toLongLong();
    }
    // A contentless entry goes with the very text it was made from.
    for (const qint64 id : vecchi)
        db.execute(
            QStringLiteral("INSERT INTO %1 (%1, rowid, testo) SELECT 'delete', IDTesto, "
                           "%2(testo) FROM %3 WHERE IDTesto = ?1")
                .arg(indice, QLatin1String(db::kFoldFunction), QLatin1String(kTabellaInAttesa)),
            {id});
    db.execute(QStringLiteral("INSERT INTO %1 (rowid, testo) SELECT DISTINCT t.IDTesto, "
                              "%2(t.testo) FROM %3 a JOIN TabTesto t ON t.IDTesto = a.IDTesto "
                              "JOIN LegameDocTesto l ON l.IDTesto = t.IDTesto JOIN TabDocumento d "
                              "ON d.IDDocumento = l.IDDoc WHERE l.Tipo = ?1 AND t.testo IS NOT "
                              "NULL")
                   .arg(indice, QLatin1String(db::kFoldFunction), QLatin1String(kTabellaInAttesa)),
               {tipo});
    return true;
}

bool notaVuota(const db::Database& db)
{
    return !db::firstInteger(
        db, QStringLiteral("SELECT IDTesto FROM %1 LIMIT 1").arg(QLatin1String(kTabellaInAttesa)));
}

// Empties the note; an empty one is left alone, so that an open with nothing to do leaves the
// file as it was.
void svuotaNota(db::Database& db)
{
    if (!notaVuota(db))
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kTabellaInAttesa)));
}

void aggiornaTutti(db::Database& db)
{
    for (const QString& tipo : tipiIndicizzati())
        if (!aggiornaTipo(db, tipo))
            ricostruisciTipo(db, tipo);
    svuotaNota(db);
}

// A few entries of the index, each looked for by three of its trigrams: an index whose
// structure was damaged finds none of them, though its own check finds it sound.
bool campioniTrovati(db::Database& db, const QString& tipo)
{
    const QString indice = q(tabella(tipo));
    QVector<std::pair<qint64, QString>> campioni;
    for (db::Statement st(db, QStringLiteral("SELECT t.IDTesto, %1(t.testo) FROM TabTesto t WHERE "
                                             "t.IDTesto IN (SELECT id FROM %2 ORDER BY random() "
                                             "LIMIT 16)")
                                  .arg(QLatin1String(db::kFoldFunction),
                                       q(tabella(tipo) + QStringLiteral("_docsize"))));
         st.step();)
        campioni.append({st.column(0).toLongLong(), st.column(1).toString()});
    for (const auto& [id, testo] : campioni) {
        const QList<uint> c = testo.toUcs4();
        if (c.size() < kLunghezzaMinima)
            continue;
        QStringList trigrammi;
        for (const qsizetype i :
             {qsizetype(0), (c.size() - kLunghezzaMinima) / 2, c.size() - kLunghezzaMinima}) {
            QString t = QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData()) + i,
                                          kLunghezzaMinima);
            t.replace(QLatin1Char('"'), QLatin1String("\"\""));
            trigrammi << QLatin1Char('"') + t + QLatin1Char('"');
        }
        if (!db::firstInteger(
                db,
                QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?1 AND rowid = ?2").arg(indice),
                {trigrammi.join(QStringLiteral(" AND ")), id}))
            return false;
    }
    return true;
}

// Whether the index of one kind holds exactly the texts it must, and finds a sample of them.
// (FTS5's own check would read the whole index for little more: a block damaged where no sample
// reaches is found by the search that reads it, which then makes the index again.)
bool indiceInPasso(db::Database& db, const QString& tipo)
{
    try {
        const QString voci =
            QStringLiteral("SELECT id FROM %1").arg(q(tabella(tipo) + QStringLiteral("_docsize")));
        const QString attesi = sqlAttesi(QStringLiteral("t.IDTesto"));
        const bool stesseVoci =
            !db::firstInteger(db,
                              QStringLiteral("SELECT EXISTS (%1 EXCEPT %2) OR EXISTS (%2 EXCEPT "
                                             "%1)")
                                  .arg(attesi, voci),
                              {tipo})
                 .value_or(1);
        return stesseVoci && campioniTrovati(db, tipo);
    } catch (const Error& e) {
        // The index itself unreadable is only derived data gone bad; the texts unreadable
        // are the archive's damage, which the caller must hear of.
        if (e.number() == ErrDiskOrNetwork || e.number() == ErrDiskFull)
            throw;
        return false;
    }
}

} // namespace

const QStringList& tipiIndicizzati()
{
    // Titolo, Riassunto, Sommario, Nota, In tema di: the kinds the search offers.
    static const QStringList tipi{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("4"), QStringLiteral("7")};
    return tipi;
}

bool indicizzato(const QString& tipo)
{
    return tipiIndicizzati().contains(tipo);
}

QString tabella(const QString& tipo)
{
    return QStringLiteral("TabTestoIndice") + tipo;
}

QStringList sqlCreazione()
{
    QStringList sql;
    for (const QString& tipo : tipiIndicizzati())
        sql << sqlIndice(tipo);
    sql << sqlInAttesa();
    for (const Trigger& t : triggers())
        sql << sqlTrigger(t);
    return sql;
}

void aggiorna(db::Database& db)
{
    if (notaVuota(db))
        return;
    db::Transaction t(db);
    aggiornaTutti(db);
    t.commit();
}

QStringList verifica(db::Database& db)
{
    QStringList rifatti;
    db::Transaction t(db);
    if (!notaIntatta(db)) {
        // A writer may have gone unnoted: every index is made again from the texts.
        creaNota(db);
        for (const QString& tipo : tipiIndicizzati())
            ricostruisciTipo(db, tipo);
        rifatti = tipiIndicizzati();
    } else {
        QStringList sani;
        for (const QString& tipo : tipiIndicizzati()) {
            if (indiceIntatto(db, tipo)) {
                sani << tipo;
            } else {
                ricostruisciTipo(db, tipo);
                rifatti << tipo;
            }
        }
        for (const QString& tipo : sani) {
            bool inPasso = false;
            try {
                inPasso = aggiornaTipo(db, tipo) && indiceInPasso(db, tipo);
            } catch (const Error& e) {
                if (e.number() == ErrDiskOrNetwork || e.number() == ErrDiskFull)
                    throw;
            }
            if (!inPasso) {
                ricostruisciTipo(db, tipo);
                rifatti << tipo;
            }
        }
        svuotaNota(db);
    }
    t.commit();
    return rifatti;
}

void ricostruisciIndice(db::Database& db, const QString& tipo)
{
    db::Transaction t(db);
    aggiornaTutti(db);
    ricostruisciTipo(db, tipo);
    t.commit();
}

void ricostruisci(db::Database& db)
{
    db::Transaction t(db);
    creaNota(db);
    for (const QString& tipo : tipiIndicizzati())
        ricostruisciTipo(db, tipo);
    t.commit();
}

std::optional<QString> interrogazione(const QStringList& parole, bool tutte)
{
    // More trigrams of a long word narrow the candidates little more and make the query long.
    constexpr int kTrigrammiPerParola = 24;
    QStringList gruppi;
    for (const QString& parola : parole) {
        const QList<uint> caratteri = foldText(parola).toUcs4();
        if (caratteri.size() < kLunghezzaMinima) {
            if (!tutte)
                return std::nullopt;
            continue;
        }
        QStringList trigrammi;
        QSet<QString> visti;
        const qsizetype quanti = caratteri.size() - kLunghezzaMinima + 1;
        const qsizetype passo = (quanti + kTrigrammiPerParola - 1) / kTrigrammiPerParola;
        for (qsizetype i = 0; i < quanti; i += passo) {
            QString trigramma = QString::fromUcs4(
                reinterpret_cast<const char32_t*>(caratteri.constData()) + i, kLunghezzaMinima);
            if (visti.contains(trigramma))
                continue;
            visti.insert(trigramma);
            // A quoted string is taken literally; a quote inside it is doubled.
            trigramma.replace(QLatin1Char('"'), QLatin1String("\"\""));
            trigrammi << QLatin1Char('"') + trigramma + QLatin1Char('"');
        }
        gruppi << QLatin1Char('(') + trigrammi.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    if (gruppi.isEmpty())
        return std::nullopt;
    return gruppi.join(tutte ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

} // namespace velk::indicetesti
