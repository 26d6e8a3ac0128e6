#include "model/indicetesti.h"

#include "platform/errors.h"
#include "platform/textcompare.h"

#include <QHash>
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
// date keeps the text they hold. A writer's conflict clause (the shell's INSERT OR REPLACE)
// overrides the one of every statement its triggers run, so no note may rest on one: a noted
// text is left alone by a plain test, never by a conflict. Any value is accepted, so that no
// write ever fails here.
QString nota(const QString& sorgente)
{
    return QStringLiteral("INSERT INTO %1 (IDTesto, testo) SELECT y.id, (SELECT t.testo FROM "
                          "TabTesto t WHERE t.IDTesto = y.id) FROM (SELECT DISTINCT CAST(x.id AS "
                          "INTEGER) AS id FROM (%2) x WHERE x.id IS NOT NULL) y WHERE NOT EXISTS "
                          "(SELECT 1 FROM %1 a WHERE a.IDTesto = y.id);")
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
         QStringLiteral("INSERT INTO %1 (IDTesto, testo) SELECT new.IDTesto, NULL WHERE NOT "
                        "EXISTS (SELECT 1 FROM %1 a WHERE a.IDTesto = new.IDTesto);")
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

// The same texts in ascending key, each once, found by their keys alone (no text is sorted or
// compared to drop a second link): FTS5 writes out what it holds only when it holds much, where
// a key lower than the one before would make it write out at every turn.
QString sqlRiempi(const QString& tipo)
{
    return QStringLiteral("INSERT INTO %1 (rowid, testo) SELECT t.IDTesto, %2(t.testo) FROM "
                          "TabTesto t WHERE t.IDTesto IN (SELECT l.IDTesto FROM LegameDocTesto l "
                          "JOIN TabDocumento d ON d.IDDocumento = l.IDDoc WHERE l.Tipo = ?1) AND "
                          "t.testo IS NOT NULL ORDER BY t.IDTesto")
        .arg(q(tabella(tipo)), QLatin1String(db::kFoldFunction));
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

int s_ricostruzioni = 0;

void segnaControllato(db::Database& db, const QString& tipo);

void ricostruisciTipo(db::Database& db, const QString& tipo)
{
    eliminaIndice(db, tabella(tipo));
    db.execute(sqlIndice(tipo));
    db.execute(sqlRiempi(tipo), {tipo});
    // Written in one go, the index is left in segments that FTS5 would go on merging at the
    // next saves, a few pages each time, each save paying for it: they are merged into one now,
    // which the searches read faster too.
    db.execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(q(tabella(tipo))));
    // Just made from the texts: nothing for FTS5's check to find.
    segnaControllato(db, tipo);
    ++s_ricostruzioni;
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

// Whether the noted texts are so many that taking them into the indexes one by one costs more
// than making the indexes again from the texts: each one taken in makes FTS5 merge its segments
// the more, and past about one in twenty of their entries the indexes are made again sooner. A
// few are always taken in: a save, or the shell's writes of a day's work.
bool troppiNotati(const db::Database& db)
{
    constexpr qint64 kSempreAccolti = 1000;
    const qint64 notati =
        db::firstInteger(
            db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(kTabellaInAttesa)))
            .value_or(0);
    if (notati <= kSempreAccolti)
        return false;
    qint64 voci = 0;
    for (const QString& tipo : tipiIndicizzati())
        voci += db::firstInteger(db, QStringLiteral("SELECT COUNT(*) FROM %1")
                                         .arg(q(tabella(tipo) + QStringLiteral("_docsize"))))
                    .value_or(0);
    return notati * 20 > voci;
}

// Takes the noted texts into the index of one kind; false when the note cannot say what the
// index holds for one of them (an entry without its old text): that index must be made again.
// Each statement starts from the note and reaches the rest by key, so that the fold costs what
// the noted texts cost, whatever the archive holds.
bool aggiornaTipo(db::Database& db, const QString& tipo)
{
    const QString indice = q(tabella(tipo));
    // The noted texts in ascending key, each with whether the index holds an entry for it; read
    // whole before the index changes.
    struct Notato {
        qint64 id;
        bool presente;
        bool atteso;
    };
    QVector<Notato> notati;
    for (db::Statement st(
             db,
             QStringLiteral("SELECT a.IDTesto, s.id IS NOT NULL, a.testo IS NULL, EXISTS (SELECT 1 "
                            "FROM TabTesto t JOIN LegameDocTesto l ON l.IDTesto = t.IDTesto JOIN "
                            "TabDocumento d ON d.IDDocumento = l.IDDoc WHERE t.IDTesto = a.IDTesto "
                            "AND t.testo IS NOT NULL AND l.Tipo = ?1) FROM %1 a LEFT JOIN %2 s ON "
                            "s.id = a.IDTesto ORDER BY a.IDTesto")
                 .arg(QLatin1String(kTabellaInAttesa),
                      q(tabella(tipo) + QStringLiteral("_docsize"))),
             {tipo});
         st.step();) {
        const bool presente = st.integer(1) != 0;
        if (presente && st.integer(2) != 0)
            return false;
        const bool atteso = st.integer(3) != 0;
        if (presente || atteso)
            notati.append({st.integer(0), presente, atteso});
    }
    // Text by text in ascending key, its old entry out (a contentless entry goes with the very
    // text it was made from) and its new one in: FTS5 then keeps all of them in memory and
    // writes them as one segment at the commit, where a key written lower than the one before
    // would make it write out what it holds at every turn, and merge the more for it.
    const QString togli =
        QStringLiteral("INSERT INTO %1 (%1, rowid, testo) SELECT 'delete', IDTesto, %2(testo) "
                       "FROM %3 WHERE IDTesto = ?1")
            .arg(indice, QLatin1String(db::kFoldFunction), QLatin1String(kTabellaInAttesa));
    const QString metti = QStringLiteral("INSERT INTO %1 (rowid, testo) SELECT IDTesto, %2(testo) "
                                         "FROM TabTesto WHERE IDTesto = ?1")
                              .arg(indice, QLatin1String(db::kFoldFunction));
    for (const Notato& n : std::as_const(notati)) {
        if (n.presente)
            db.execute(togli, {n.id});
        if (n.atteso)
            db.execute(metti, {n.id});
    }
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
    const bool rifare = troppiNotati(db);
    for (const QString& tipo : tipiIndicizzati())
        if (rifare || !aggiornaTipo(db, tipo))
            ricostruisciTipo(db, tipo);
    svuotaNota(db);
}

// A few entries of the index, each looked for by three of its trigrams: an index whose
// structure was damaged finds none of them, though the count of its entries is right.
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
        const Trigrammi t(testo);
        if (t.size() == 0)
            continue;
        const QString termini =
            QStringList{t.termine(0), t.termine((t.size() - 1) / 2), t.termine(t.size() - 1)}.join(
                QStringLiteral(" AND "));
        if (!db::firstInteger(
                db,
                QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?1 AND rowid = ?2").arg(indice),
                {termini, id}))
            return false;
    }
    return true;
}

// What tells one set of texts from another at the cost of a sum: how many, and two sums over
// their keys (kept below 2^31 each, so that no sum can overflow). Two sets that differ by a text
// or two never have the same.
struct Impronta {
    qint64 quanti = 0;
    qint64 somma = 0;
    qint64 quadrati = 0;
    bool operator==(const Impronta&) const = default;
};

QString sqlImpronta(const QString& chiave)
{
    return QStringLiteral("COUNT(*), SUM(%1 % 2147483647), SUM((%1 % 2147483647) * (%1 % "
                          "2147483647) % 2147483629)")
        .arg(chiave);
}

Impronta leggiImpronta(const db::Statement& st, int primo)
{
    return {st.integer(primo), st.integer(primo + 1), st.integer(primo + 2)};
}

// The sets of texts the indexes must hold, kind by kind, in one reading of the links. A text
// linked twice to the same kind counts twice here: the exact comparison settles that case.
QHash<QString, Impronta> impronteAttese(db::Database& db)
{
    QStringList segnaposto;
    db::Params tipi;
    for (const QString& tipo : tipiIndicizzati()) {
        tipi << tipo;
        segnaposto << QStringLiteral("?%1").arg(tipi.size());
    }
    QHash<QString, Impronta> impronte;
    for (db::Statement st(db,
                          QStringLiteral("SELECT l.Tipo, %1 FROM LegameDocTesto l JOIN "
                                         "TabDocumento d ON d.IDDocumento = l.IDDoc JOIN TabTesto "
                                         "t ON t.IDTesto = l.IDTesto WHERE l.Tipo IN (%2) AND "
                                         "t.testo IS NOT NULL GROUP BY l.Tipo")
                              .arg(sqlImpronta(QStringLiteral("t.IDTesto")),
                                   segnaposto.join(QStringLiteral(", "))),
                          tipi);
         st.step();)
        impronte.insert(st.text(0), leggiImpronta(st, 1));
    return impronte;
}

// Whether the index of one kind holds exactly the texts it must (`attesa`: their impronta), and
// finds a sample of them. Errors reading the index say it is unsound; errors reading the texts
// go through.
bool indiceInPasso(db::Database& db, const QString& tipo, const Impronta& attesa)
{
    const QString voci =
        QStringLiteral("SELECT id FROM %1").arg(q(tabella(tipo) + QStringLiteral("_docsize")));
    Impronta presente;
    try {
        db::Statement st(
            db, QStringLiteral("SELECT %1 FROM (%2)").arg(sqlImpronta(QStringLiteral("id")), voci));
        if (st.step())
            presente = leggiImpronta(st, 0);
    } catch (const Error& e) {
        if (e.number() == ErrDiskOrNetwork || e.number() == ErrDiskFull)
            throw;
        return false;
    }
    try {
        if (!(presente == attesa)) {
            // Different, or a text linked twice to this kind: the sets themselves are compared.
            const QString attesi = sqlAttesi(QStringLiteral("t.IDTesto"));
            const bool stesseVoci =
                !db::firstInteger(db,
                                  QStringLiteral("SELECT EXISTS (%1 EXCEPT %2) OR EXISTS (%2 "
                                                 "EXCEPT %1)")
                                      .arg(attesi, voci),
                                  {tipo})
                     .value_or(1);
            if (!stesseVoci)
                return false;
        }
        return campioniTrovati(db, tipo);
    } catch (const Error& e) {
        // The index itself unreadable is only derived data gone bad; the texts unreadable
        // are the archive's damage, which the caller must hear of.
        if (e.number() == ErrDiskOrNetwork || e.number() == ErrDiskFull)
            throw;
        return false;
    }
}

// The kinds whose index FTS5's own check passed on this connection: a table of the connection's
// own, gone when it closes, so that every open checks again.
constexpr const char* kControllati = "temp.TabTestoIndiceControllato";

bool controllato(const db::Database& db, const QString& tipo)
{
    return db::firstInteger(db, QStringLiteral("SELECT 1 FROM temp.sqlite_master WHERE name = "
                                               "'TabTestoIndiceControllato'"))
               .has_value() &&
           db::firstInteger(
               db,
               QStringLiteral("SELECT 1 FROM %1 WHERE tipo = ?1").arg(QLatin1String(kControllati)),
               {tipo})
               .has_value();
}

void segnaControllato(db::Database& db, const QString& tipo)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tipo TEXT PRIMARY KEY)")
                   .arg(QLatin1String(kControllati)));
    db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (tipo) VALUES (?1)")
                   .arg(QLatin1String(kControllati)),
               {tipo});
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

void primaDellaRicerca(db::Database& db, const QString& tipo)
{
    aggiorna(db);
    if (tipo.isEmpty() || controllato(db, tipo))
        return;
    // A block damaged inside the index passes SQLite's check of the file and the open's samples,
    // and the search would silently miss the texts it holds: FTS5's own check reads them all.
    if (indiceSano(db, tipo))
        segnaControllato(db, tipo);
    else
        ricostruisciIndice(db, tipo);
}

bool indiceSano(db::Database& db, const QString& tipo)
{
    try {
        db.execute(
            QStringLiteral("INSERT INTO %1 (%1) VALUES ('integrity-check')").arg(q(tabella(tipo))));
        return true;
    } catch (const Error& e) {
        if (e.number() == ErrDiskOrNetwork || e.number() == ErrDiskFull)
            throw;
        return false;
    }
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
        const bool daPiegare = !notaVuota(db);
        const bool rifare = daPiegare && troppiNotati(db);
        QStringList piegati;
        for (const QString& tipo : sani) {
            bool piegato = false;
            try {
                piegato = !daPiegare || (!rifare && aggiornaTipo(db, tipo));
            } catch (const Error& e) {
                if (e.number() == ErrDiskOrNetwork || e.number() == ErrDiskFull)
                    throw;
            }
            if (piegato) {
                piegati << tipo;
            } else {
                ricostruisciTipo(db, tipo);
                rifatti << tipo;
            }
        }
        if (daPiegare)
            svuotaNota(db);
        // The texts every index must hold, read once for all of them.
        const QHash<QString, Impronta> attese = impronteAttese(db);
        for (const QString& tipo : std::as_const(piegati)) {
            if (!indiceInPasso(db, tipo, attese.value(tipo))) {
                ricostruisciTipo(db, tipo);
                rifatti << tipo;
            }
        }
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

int ricostruzioni()
{
    return s_ricostruzioni;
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
        const QString piegata = foldText(parola);
        const Trigrammi trigrammi(piegata);
        if (trigrammi.size() == 0) {
            if (!tutte)
                return std::nullopt;
            continue;
        }
        QStringList termini;
        QSet<QString> visti;
        const qsizetype passo = (trigrammi.size() + kTrigrammiPerParola - 1) / kTrigrammiPerParola;
        for (qsizetype i = 0; i < trigrammi.size(); i += passo) {
            QString termine = trigrammi.termine(i);
            if (visti.contains(termine))
                continue;
            visti.insert(termine);
            termini << std::move(termine);
        }
        gruppi << QLatin1Char('(') + termini.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    if (gruppi.isEmpty())
        return std::nullopt;
    return gruppi.join(tutte ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

Trigrammi::Trigrammi(QStringView testo) : m_testo(testo)
{
    m_inizi.reserve(testo.size() + 1);
    for (qsizetype i = 0; i < testo.size(); ++i)
        if (!(i > 0 && testo[i].isLowSurrogate() && testo[i - 1].isHighSurrogate()))
            m_inizi << i;
    m_inizi << testo.size();
}

qsizetype Trigrammi::size() const
{
    return m_inizi.size() > kLunghezzaMinima ? m_inizi.size() - kLunghezzaMinima : 0;
}

QString Trigrammi::termine(qsizetype i) const
{
    // A quoted string is taken literally; a quote inside it is doubled.
    QString t = m_testo.mid(m_inizi[i], m_inizi[i + kLunghezzaMinima] - m_inizi[i]).toString();
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace velk::indicetesti
