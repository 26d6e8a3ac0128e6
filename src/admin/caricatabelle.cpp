/*
 * Fills administrator tables: classification tables copied from a source file into the template
 * archive, starred descriptors loaded from a text file, and the reduced catalogue built from the
 * acts that table PD names. Mappatura pairs a source table with its target and their matching
 * columns. caricaTabellaClassificazione checks the target, attaches the source read-only under the
 * schema "sorgente", checks it, and copies with a single INSERT…SELECT.
 * caricaDescrittoriAsteriscati inserts one NS/nD pair per text line, and caricaCatalogoRidotto
 * copies for each PD key the tabCatalogo row with the lowest rowid for that key. Each load checks
 * its tables and columns before its transaction starts and commits once at the end.
 */
#include "admin/caricatabelle.h"

#include "admin/listasigle.h"

#include "model/archive.h"
#include "model/catalogo.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "platform/settings.h"

#include <QDir>

namespace velk::admin {

namespace {

// A copy rule: the table read, the table written, and the column pairs that both statements are
// built from.
struct Mappatura {
    QString sorgente;
    QString destinazione;
    // Source column and target column, in the order they are written.
    QVector<std::pair<QString, QString>> colonne;
};

// The static mappings are built on the first call and returned by reference; Sistematici is also
// what any value outside the enum gets.
const Mappatura& mappatura(TabellaClassificazione tabella)
{
    static const Mappatura legami{QStringLiteral("TabLegame"),
                                  QStringLiteral("TabLegameDS"),
                                  {{QStringLiteral("NS"), QStringLiteral("NS")},
                                   {QStringLiteral("nD"), QStringLiteral("nD")}}};
    static const Mappatura descrittori{
        QStringLiteral("TabDescrittore"),
        QStringLiteral("TabClasse2000-D"),
        {{QStringLiteral("id"), QStringLiteral("CodiceD")},
         {QStringLiteral("Descrittore"), QStringLiteral("descrizione")}}};
    static const Mappatura sistematici{
        QStringLiteral("TabSistematico"),
        QStringLiteral("TabClasse2000-S"),
        {{QStringLiteral("id"), QStringLiteral("CodiceS")},
         {QStringLiteral("sigla"), QStringLiteral("sigla")},
         {QStringLiteral("SiglaC"), QStringLiteral("SiglaC")},
         {QStringLiteral("Sistematico"), QStringLiteral("descrizione")}}};
    switch (tabella) {
    case TabellaClassificazione::Legami:
        return legami;
    case TabellaClassificazione::Descrittori:
        return descrittori;
    case TabellaClassificazione::Sistematici:
        break;
    }
    return sistematici;
}

// The outside files come from elsewhere: a table or column they lack is named in the message,
// before anything is written.
void richiediColonne(db::Database& db, const QString& tabella, const QStringList& colonne)
{
    // The path appears in native separators in the messages.
    const QString file = QDir::toNativeSeparators(db.path());
    // The table is checked first, because tableInfo needs an existing table; a columnIndex below
    // zero means the column is absent.
    if (!db.tableExists(tabella))
        throw Error(ErrObjectNotFound, tabella,
                    QStringLiteral("Nel file '%1' manca la tabella '%2'.").arg(file, tabella));
    const auto info = db.tableInfo(tabella);
    for (const QString& colonna : colonne)
        if (info->columnIndex(colonna) < 0)
            throw Error(ErrItemNotFound, tabella + QLatin1Char('.') + colonna,
                        QStringLiteral("Nella tabella '%1' del file '%2' manca la colonna '%3'.")
                            .arg(tabella, file, colonna));
}

// The schema name the source file is attached under; every query on the source qualifies its table
// with it.
const QString kSchemaSorgente = QStringLiteral("sorgente");

// The source table and the columns the mapping reads, looked up in the attached file.
void richiediColonneSorgente(db::Database& db, const QString& file, const Mappatura& m)
{
    const QString nomeFile = QDir::toNativeSeparators(file);
    QStringList presenti;
    try {
        // LIMIT 0 prepares and runs the query for its column names alone, without reading a row.
        db::Statement st(db, QStringLiteral("SELECT * FROM %1.%2 LIMIT 0")
                                 .arg(kSchemaSorgente, db::quoteIdentifier(m.sorgente)));
        // Names are case-folded so that the check ignores case, as SQLite does when it matches
        // column names.
        for (int i = 0; i < st.columnCount(); ++i)
            presenti << st.columnName(i).toCaseFolded();
    } catch (const Error& e) {
        // A missing table surfaces as ErrObjectNotFound from the query; any other failure is
        // reported as a file that cannot be read.
        if (e.number() == ErrObjectNotFound)
            throw Error(
                ErrObjectNotFound, m.sorgente,
                QStringLiteral("Nel file '%1' manca la tabella '%2'.").arg(nomeFile, m.sorgente));
        throw Error(
            e.number(), file,
            QStringLiteral("Impossibile leggere il file '%1': %2").arg(nomeFile, e.description()));
    }
    for (const auto& [colonna, destinazione] : m.colonne)
        if (!presenti.contains(colonna.toCaseFolded()))
            throw Error(ErrItemNotFound, m.sorgente + QLatin1Char('.') + colonna,
                        QStringLiteral("Nella tabella '%1' del file '%2' manca la colonna '%3'.")
                            .arg(m.sorgente, nomeFile, colonna));
}

// Placeholders are numbered in column order, ?1 for the first column, because the size is read
// before each one is appended.
QString inserimento(const QString& tabella, const QStringList& colonne)
{
    QStringList nomi;
    QStringList segnaposto;
    for (const QString& c : colonne) {
        nomi << db::quoteIdentifier(c);
        // For two columns this gives "?1, ?2".
        segnaposto << QStringLiteral("?%1").arg(segnaposto.size() + 1);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::quoteIdentifier(tabella), nomi.join(QStringLiteral(", ")),
             segnaposto.join(QStringLiteral(", ")));
}

} // namespace

QString percorsoSorgenteClassificazione()
{
    // The folder comes from the settings and the file name is fixed.
    return QDir(setting(Setting::ClassificationFolder).toString())
        .filePath(kSorgenteClassificazione);
}

QString percorsoDescrittoriAsteriscati()
{
    return QDir(setting(Setting::ClassificationFolder).toString())
        .filePath(kDescrittoriAsteriscati);
}

EsitoCaricamento caricaTabellaClassificazione(TabellaClassificazione tabella,
                                              const QString& sorgente, const QString& master)
{
    const Mappatura& m = mappatura(tabella);
    QStringList lette;
    QStringList scritte;
    // Both lists keep the mapping's order, so the nth source column feeds the nth target column.
    for (const auto& [da, a] : m.colonne) {
        lette << db::quoteIdentifier(da);
        scritte << db::quoteIdentifier(a);
    }

    db::DatabasePtr destinazione = openArchive(master);
    QStringList colonneScritte;
    for (const auto& [da, a] : m.colonne)
        colonneScritte << a;
    // The target is checked before the source is attached, so a bad master fails without touching
    // the source file.
    richiediColonne(*destinazione, m.destinazione, colonneScritte);
    // The source is read where the rows go, so they are copied as they are without passing
    // through the program; the engine opens it for reading only.
    destinazione->attachReadOnly(sorgente, kSchemaSorgente);
    // This check must come after the attach, since it queries the "sorgente" schema.
    richiediColonneSorgente(*destinazione, sorgente, m);

    // NOT INDEXED: the rows in the order the table stores them, never in the order of an index
    // that happens to hold every column read.
    const QString copia =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4.%5 NOT INDEXED")
            .arg(db::quoteIdentifier(m.destinazione), scritte.join(QStringLiteral(", ")),
                 lette.join(QStringLiteral(", ")), kSchemaSorgente,
                 db::quoteIdentifier(m.sorgente));
    EsitoCaricamento esito;
    // commit is only reached once the copy has succeeded; an exception out of execute skips it.
    db::Transaction t(*destinazione);
    // execute's return value is stored as the number of rows added.
    esito.righeAggiunte = destinazione->execute(copia);
    t.commit();
    return esito;
}

EsitoCaricamento caricaDescrittoriAsteriscati(const QString& fileTesto, const QString& master)
{
    // The whole file is read before the archive is opened, so an unreadable file fails before the
    // target is opened.
    const QStringList righe = leggiRighe(fileTesto);

    db::DatabasePtr destinazione = openArchive(master);
    richiediColonne(*destinazione, QStringLiteral("TabLegameDSA"),
                    {QStringLiteral("NS"), QStringLiteral("nD")});
    const QString scrittura =
        inserimento(QStringLiteral("TabLegameDSA"), {QStringLiteral("NS"), QStringLiteral("nD")});

    EsitoCaricamento esito;
    db::Transaction t(*destinazione);
    for (const QString& riga : righe) {
        // "12345" (five characters) is skipped; "12345 abc" gives NS "12345" and nD "abc", the
        // sixth character being dropped whatever it is.
        if (riga.size() < 6) {
            ++esito.scartate;
            continue;
        }
        // A statement is prepared and stepped once per line, with the two values bound to ?1 and
        // ?2.
        db::Statement(*destinazione, scrittura, {riga.left(5), riga.mid(6)}).step();
        ++esito.righeAggiunte;
    }
    t.commit();
    if (esito.scartate > 0)
        esito.avviso = QStringLiteral("Righe non caricate perché più corte di sei caratteri "
                                      "(codice, separatore e descrittore): %1.")
                           .arg(esito.scartate);
    return esito;
}

EsitoCaricamento caricaCatalogoRidotto(const QString& catalogo)
{
    db::DatabasePtr db = catalogo::apriCatalogo(catalogo);
    const QStringList atto = {QStringLiteral("titolo"),
                              QStringLiteral("anno"),
                              QStringLiteral("numero"),
                              QStringLiteral("abbreviazione"),
                              QStringLiteral("promulgazione"),
                              QStringLiteral("estremi"),
                              QStringLiteral("pd")};
    // tabCatalogo must also hold "id" besides the copied columns; PD needs only its key.
    richiediColonne(*db, catalogo::kTabCatalogo, QStringList(atto) << QStringLiteral("id"));
    richiediColonne(*db, catalogo::kTabPD, {QStringLiteral("pd")});
    richiediColonne(*db, catalogo::kTabCatalogoRidotta, atto);

    // The act of a key is the oldest row among those the index "PD" holds equal to it, as a
    // seek on that index finds it; keys compare as the index compares them.
    const QString primoAtto =
        QStringLiteral("SELECT MIN(k.rowid) FROM tabCatalogo AS k WHERE k.pd = p.pd");
    QStringList colonne;
    for (const QString& c : atto)
        colonne << QStringLiteral("c.") + c;
    // A PD key with no act makes the subquery NULL, and no rowid equals NULL, so the JOIN drops
    // that row; ORDER BY p.rowid keeps PD's order, and a repeated key gives a repeated row. With
    // keys A, B, A, Z and A at rowids 4 and 9, B at 7, the rows copied are 4, 7, 4 and Z is
    // dropped.
    const QString copia =
        QStringLiteral("INSERT INTO tabCatalogoRidotta (%1) SELECT %2 FROM PD AS p NOT INDEXED "
                       "JOIN tabCatalogo AS c ON c.rowid = (%3) ORDER BY p.rowid")
            .arg(atto.join(QStringLiteral(", ")), colonne.join(QStringLiteral(", ")), primoAtto);

    EsitoCaricamento esito;
    db::Transaction t(*db);
    esito.righeAggiunte = db->execute(copia);
    {
        // Every key of PD gives one row, unless it names no act.
        db::Statement chiavi(*db, QStringLiteral("SELECT COUNT(*) FROM PD"));
        chiavi.step();
        // Counted inside the same transaction as the copy, so both see the same PD: four keys and
        // three copied rows give 1 left out.
        esito.scartate = chiavi.column(0).toLongLong() - esito.righeAggiunte;
    }
    t.commit();
    if (esito.scartate > 0)
        esito.avviso = QStringLiteral("Chiavi di PD senza atto nel catalogo, non copiate: %1.")
                           .arg(esito.scartate);
    return esito;
}

} // namespace velk::admin
