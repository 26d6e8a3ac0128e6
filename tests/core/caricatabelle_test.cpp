// The administrator's loaders and the report of the delivery functions used.

#include "admin/caricatabelle.h"
#include "admin/funzioniusate.h"
#include "model/archive.h"
#include "model/catalogo.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "support/catalogofixture.h"
#include "support/esportazione.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;
using admin::TabellaClassificazione;
using test::contenuto;

namespace {

// Tests for the administrator's loaders and for the used-functions report. The classification
// tables come from a throwaway SQLite source, the starred descriptors from a text file, and the
// reduced catalogue from a catalogue's PD keys, each loaded into its target. The report is built
// from the TabInfo flags. Each Caricatori test works on its own copy of the master template in a
// temporary directory. It takes the highest rowid before a load and afterwards reads back only the
// rows past it, in rowid order. Failure cases compare whole file bytes, so any write at all is
// caught.
const QVariant kNessuno; // a column without value

// Creates or truncates `path` and writes the bytes. ASSERT_TRUE here only leaves this helper on
// failure, so the calling test goes on without the file.
void scrivi(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Texts compared as std::string, so that a failure prints them.
std::string s(const QString& t)
{
    // Used only for its readable failure output; the comparison itself is the same as on the
    // QString.
    return t.toStdString();
}
std::string s(const QStringList& l)
{
    // Joined by newline so that a mismatch prints one row per line.
    return l.join(u'\n').toStdString();
}

QString testo(const QVariant& v)
{
    // A null column shows as "<nessuno>" so it differs from an empty string: the Sistematici row
    // with a null sigla, an empty SiglaC and a null description reads
    // "A0102|<nessuno>||<nessuno>".
    return v.isNull() ? QStringLiteral("<nessuno>") : v.toString();
}

// The rows of `sql`, each as its values joined by "|".
QStringList righe(db::Database& db, const QString& sql)
{
    QStringList out;
    db::Statement st(db, sql);
    // One output entry per result row, in the order the query returns them; a query with no rows
    // gives an empty list.
    while (st.step()) {
        QStringList campi;
        for (int i = 0; i < st.columnCount(); ++i)
            campi << testo(st.column(i));
        out << campi.join(u'|');
    }
    return out;
}

// An SQLite file that no program of ours made, like the classification source data.
QString creaSorgente(const QString& path, const QString& creazione,
                     const QVector<db::Params>& valori = {})
{
    // Create mode makes the file at `path`; callers that reuse a path remove it first so no old
    // table is left in it.
    db::DatabasePtr db = db::Database::open(path, db::Database::OpenMode::Create);
    // The application id is set to zero, as in a file no program of ours made, so the loader is
    // tested against such a source.
    db->execute(QStringLiteral("PRAGMA application_id = 0"));
    // Run as a script because `creazione` may hold several statements, as the Legami case adds a
    // CREATE INDEX.
    db->executeScript(creazione);
    if (!valori.isEmpty()) {
        QStringList segni;
        // The placeholder count comes from the first row, so every row in `valori` must have that
        // many values.
        for (int i = 1; i <= valori.first().size(); ++i)
            segni << QStringLiteral("?%1").arg(i);
        // The table name is the third space-separated word of the script: "CREATE TABLE TabLegame
        // (NS TEXT, nD TEXT)" gives "TabLegame".
        const QString tabella = creazione.section(u' ', 2, 2);
        for (const db::Params& riga : valori)
            db->execute(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                            .arg(tabella, segni.join(QStringLiteral(", "))),
                        riga);
    }
    // Closed before returning so the loader opens a file no other handle holds.
    db->close();
    return path;
}

// Fixture giving each test a fresh master.mdb copy plus helpers to read back what a load appended.
class Caricatori : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The copy lives in m_dir, so it is deleted with the directory when the test ends.
        m_master = test::copyTemplate(m_dir.path(), QStringLiteral("master.mdb"));
    }

    QString percorso(const QString& nome) const { return m_dir.filePath(nome); }

    // The rows a load added to `tabella` of the template, past those it held before.
    QStringList aggiunte(const QString& tabella, const QString& colonne, qint64 dopo)
    {
        auto db = openArchive(m_master);
        // Rows with rowid above `dopo`, in rowid order, stand for the rows a load inserted, in the
        // order it inserted them.
        return righe(*db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid > %3 ORDER BY rowid")
                              .arg(colonne, db::quoteIdentifier(tabella))
                              .arg(dopo));
    }
    // Taken before a load as the mark for aggiunte.
    qint64 ultimaRiga(const QString& tabella)
    {
        auto db = openArchive(m_master);
        // COALESCE turns the NULL MAX of an empty table into 0, so every row then counts as added.
        db::Statement st(*db, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1")
                                  .arg(db::quoteIdentifier(tabella)));
        st.step();
        return st.column(0).toLongLong();
    }

    QTemporaryDir m_dir;
    QString m_master;
};

// One classification mapping: a source schema and rows, the target table, the target columns to
// read back and the rows one load should append.
struct CasoTabella {
    // Also the name of the test instance.
    const char* nome;
    TabellaClassificazione tabella;
    const char* creazione;
    QVector<db::Params> valori;
    const char* destinazione;
    const char* colonne; // read back from the target
    QStringList attese;  // the rows added by one run
};

class MappatureClassificazione : public Caricatori,
                                 public ::testing::WithParamInterface<CasoTabella> {};

// Both runs are checked against one mark taken before the first, so the second run's rows must
// follow the first's in the same order.
TEST_P(MappatureClassificazione, CopiesEveryRowAsItIsAndAppendsOnEveryRun)
{
    const CasoTabella& c = GetParam();
    const QString sorgente = creaSorgente(percorso(QStringLiteral("classificazione.mdb")),
                                          QString::fromLatin1(c.creazione), c.valori);
    const QString destinazione = QString::fromLatin1(c.destinazione);
    const qint64 prima = ultimaRiga(destinazione);

    for (int run = 1; run <= 2; ++run) {
        const auto esito = admin::caricaTabellaClassificazione(c.tabella, sorgente, m_master);
        // Rows whose values are null still count as added, as the Descrittori case with a null id
        // shows.
        EXPECT_EQ(esito.righeAggiunte, c.valori.size());
        EXPECT_EQ(esito.scartate, 0);
        EXPECT_TRUE(esito.avviso.isEmpty());
    }
    // Nothing is compared or replaced: the second run leaves every row a second time.
    EXPECT_EQ(s(aggiunte(destinazione, QString::fromLatin1(c.colonne), prima)),
              s(c.attese + c.attese));
}

// Descrittori maps id to CodiceD and Descrittore to descrizione, ignores the extra column and
// keeps the spaces of " con blanchi ". Sistematici keeps an empty string empty and a null null.
// Legami must keep source order even though the index on (NS, nD) would read A0101 before B0101.
// SorgenteVuota adds nothing and warns of nothing.
INSTANTIATE_TEST_SUITE_P(
    Caricatori, MappatureClassificazione,
    ::testing::Values(
        CasoTabella{"Descrittori",
                    TabellaClassificazione::Descrittori,
                    "CREATE TABLE TabDescrittore (Descrittore TEXT, altro TEXT, id TEXT)",
                    {{QStringLiteral("Tutela del consumatore"), QStringLiteral("x"),
                      QStringLiteral("D0003")},
                     {kNessuno, kNessuno, QStringLiteral("D0004")},
                     {QStringLiteral(" con blanchi "), kNessuno, kNessuno}},
                    "TabClasse2000-D",
                    "CodiceD, descrizione",
                    {QStringLiteral("D0003|Tutela del consumatore"),
                     QStringLiteral("D0004|<nessuno>"), QStringLiteral("<nessuno>| con blanchi ")}},
        CasoTabella{"Sistematici",
                    TabellaClassificazione::Sistematici,
                    "CREATE TABLE TabSistematico (id TEXT, sigla TEXT, SiglaC TEXT, "
                    "Sistematico TEXT)",
                    {{QStringLiteral("A0101"), QStringLiteral("Civ."), QStringLiteral("CIV"),
                      QStringLiteral("Diritto civile")},
                     {QStringLiteral("A0102"), kNessuno, QStringLiteral(""), kNessuno}},
                    "TabClasse2000-S",
                    "CodiceS, sigla, SiglaC, descrizione",
                    {QStringLiteral("A0101|Civ.|CIV|Diritto civile"),
                     QStringLiteral("A0102|<nessuno>||<nessuno>")}},
        // An index over every column read must not change the order of the rows.
        CasoTabella{"Legami",
                    TabellaClassificazione::Legami,
                    "CREATE TABLE TabLegame (nD TEXT, NS TEXT); CREATE INDEX i ON TabLegame "
                    "(NS, nD)",
                    {{QStringLiteral("D0009"), QStringLiteral("B0101")},
                     {QStringLiteral("D0001"), QStringLiteral("A0101")},
                     {kNessuno, QStringLiteral("A0101")}},
                    "TabLegameDS",
                    "NS, nD",
                    {QStringLiteral("B0101|D0009"), QStringLiteral("A0101|D0001"),
                     QStringLiteral("A0101|<nessuno>")}},
        CasoTabella{"SorgenteVuota",
                    TabellaClassificazione::Legami,
                    "CREATE TABLE TabLegame (NS TEXT, nD TEXT)",
                    {},
                    "TabLegameDS",
                    "NS, nD",
                    {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The source gives no IDClasseD, so the keys checked are those the template hands out.
TEST_F(Caricatori, TheKeyOfEachNewDescriptorComesFromTheTemplate)
{
    const QString sorgente =
        creaSorgente(percorso(QStringLiteral("classificazione.mdb")),
                     QStringLiteral("CREATE TABLE TabDescrittore (id TEXT, Descrittore TEXT)"),
                     {{QStringLiteral("D0003"), QStringLiteral("uno")},
                      {QStringLiteral("D0005"), QStringLiteral("due")}});
    const qint64 prima = ultimaRiga(QStringLiteral("TabClasse2000-D"));
    admin::caricaTabellaClassificazione(TabellaClassificazione::Descrittori, sorgente, m_master);
    const QStringList chiavi =
        aggiunte(QStringLiteral("TabClasse2000-D"), QStringLiteral("IDClasseD"), prima);
    ASSERT_EQ(chiavi.size(), 2);
    // The first new key must be greater than the rowid mark taken before the load, and the second
    // greater than the first.
    EXPECT_GT(chiavi[0].toLongLong(), prima);
    EXPECT_GT(chiavi[1].toLongLong(), chiavi[0].toLongLong());
}

// Each bad source must raise an Error with the exact message and leave both the template and the
// source byte-identical.
TEST_F(Caricatori, AFailedLoadLeavesTheTemplateAsItWasAndNamesWhatIsMissing)
{
    const QString sorgente = percorso(QStringLiteral("classificazione.mdb"));
    struct Caso {
        const char* creazione;
        TabellaClassificazione tabella;
        QString messaggio;
    };
    // A table lacking a mapped column, then a file lacking the table the mapping reads.
    const Caso casi[] = {
        {"CREATE TABLE TabDescrittore (id TEXT, Descrizione TEXT)",
         TabellaClassificazione::Descrittori,
         QStringLiteral("Nella tabella 'TabDescrittore' del file '%1' manca la colonna "
                        "'Descrittore'.")},
        {"CREATE TABLE Altro (id TEXT)", TabellaClassificazione::Sistematici,
         QStringLiteral("Nel file '%1' manca la tabella 'TabSistematico'.")},
    };
    const QByteArray originale = contenuto(m_master);
    for (const Caso& c : casi) {
        // Removed so each case starts from a file holding only its own table.
        QFile::remove(sorgente);
        creaSorgente(sorgente, QString::fromLatin1(c.creazione), {});
        // Kept to show that a failed load does not write to the source either.
        const QByteArray sorgenteOriginale = contenuto(sorgente);
        try {
            admin::caricaTabellaClassificazione(c.tabella, sorgente, m_master);
            // Reached only if the load did not throw.
            ADD_FAILURE() << c.creazione;
        } catch (const Error& e) {
            // The message names the source path with native separators.
            EXPECT_EQ(e.description(), c.messaggio.arg(QDir::toNativeSeparators(sorgente)));
        }
        EXPECT_EQ(contenuto(m_master), originale) << c.creazione;
        EXPECT_EQ(contenuto(sorgente), sorgenteOriginale) << c.creazione;
    }

    // A file that is no database, and one that is not there (and is not made by the load).
    QFile::remove(sorgente);
    // A plain text file with a table-like first line, so opening it as a database fails.
    scrivi(sorgente, QByteArrayLiteral("TabLegame\r\nA0101;D0001\r\n"));
    try {
        admin::caricaTabellaClassificazione(TabellaClassificazione::Legami, sorgente, m_master);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("Formato di database non riconosciuto: '%1' non è un database.")
                      .arg(sorgente));
    }
    QFile::remove(sorgente);
    // A missing source is an error, not a reason to create an empty database.
    EXPECT_THROW(
        admin::caricaTabellaClassificazione(TabellaClassificazione::Legami, sorgente, m_master),
        Error);
    EXPECT_FALSE(QFile::exists(sorgente));
    EXPECT_EQ(contenuto(m_master), originale);
}

TEST_F(Caricatori, ARowRefusedHalfWayRollsTheWholeLoadBack)
{
    QVector<db::Params> coppie;
    // Fifty pairs A0000 to A0049, all linked to D0001; arg(i, 4, 10, '0') pads 30 to "A0030".
    for (int i = 0; i < 50; ++i)
        coppie << db::Params{QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')),
                             QStringLiteral("D0001")};
    const QString sorgente =
        creaSorgente(percorso(QStringLiteral("classificazione.mdb")),
                     QStringLiteral("CREATE TABLE TabLegame (NS TEXT, nD TEXT)"), coppie);
    const QString testoAsteriscati = percorso(admin::kDescrittoriAsteriscati);
    // Three starred lines; the trigger below refuses the second, A0102.
    scrivi(testoAsteriscati, QByteArrayLiteral("A0101 *uno\r\nA0102 *due\r\nA0103 *tre\r\n"));
    // The template refuses one row in the middle of each load, as a full disk would.
    openArchive(m_master)->executeScript(
        QStringLiteral("CREATE TRIGGER guasto1 BEFORE INSERT ON TabLegameDS WHEN NEW.NS = 'A0030' "
                       "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"
                       "CREATE TRIGGER guasto2 BEFORE INSERT ON TabLegameDSA WHEN NEW.NS = 'A0102' "
                       "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"));
    // Taken after the triggers are created, so equal bytes later mean only the inserted rows were
    // rolled back.
    const QByteArray originale = contenuto(m_master);

    // The rows written before the failure go with it: running the load again after mending
    // the cause does not leave them twice.
    EXPECT_THROW(
        admin::caricaTabellaClassificazione(TabellaClassificazione::Legami, sorgente, m_master),
        Error);
    // Byte-equal means the thirty rows before A0030 were rolled back too.
    EXPECT_EQ(contenuto(m_master), originale);
    // The starred loader fails after writing A0101 and must likewise roll it back.
    EXPECT_THROW(admin::caricaDescrittoriAsteriscati(testoAsteriscati, m_master), Error);
    EXPECT_EQ(contenuto(m_master), originale);
}

TEST_F(Caricatori, StarredLinesGiveTheCodeAndTheRestOfTheLineUntrimmed)
{
    // Mark for reading back only what this load adds to TabLegameDSA.
    const qint64 prima = ultimaRiga(QStringLiteral("TabLegameDSA"));
    const QString file = percorso(admin::kDescrittoriAsteriscati);
    // Code page 1252 with CR LF; an empty line, a short one and an empty last line.
    scrivi(file, toAnsi(QStringLiteral("A0101 *tutela del consumatore\r\n"
                                       "A0101|x \r\n"
                                       "\r\n"
                                       "B0202 \r\n"
                                       "ABC\r\n"
                                       "C0303  *libertà  \r\n"
                                       "\r\n")));

    const auto esito = admin::caricaDescrittoriAsteriscati(file, m_master);
    // Four lines hold six characters or more, counted from the list above.
    EXPECT_EQ(esito.righeAggiunte, 4);
    EXPECT_EQ(esito.scartate, 3);
    EXPECT_EQ(esito.avviso, QStringLiteral("Righe non caricate perché più corte di sei caratteri "
                                           "(codice, separatore e descrittore): 3."));
    // Brackets around each value make leading and trailing spaces visible in the comparison.
    EXPECT_EQ(s(aggiunte(QStringLiteral("TabLegameDSA"),
                         QStringLiteral("'[' || NS || ']', '[' || nD || ']'"), prima)),
              s(QStringList{QStringLiteral("[A0101]|[*tutela del consumatore]"),
                            QStringLiteral("[A0101]|[x ]"), QStringLiteral("[B0202]|[]"),
                            QStringLiteral("[C0303]|[ *libertà  ]")}));

    // An empty file adds nothing and reports nothing; a missing file is named.
    scrivi(file, {});
    // An empty file is not an error and yields no warning.
    const auto vuoto = admin::caricaDescrittoriAsteriscati(file, m_master);
    EXPECT_EQ(vuoto.righeAggiunte, 0);
    EXPECT_TRUE(vuoto.avviso.isEmpty());
    QFile::remove(file);
    try {
        admin::caricaDescrittoriAsteriscati(file, m_master);
        ADD_FAILURE();
    } catch (const Error& e) {
        // A missing file is named with native separators.
        EXPECT_EQ(e.description(), QStringLiteral("Impossibile trovare il file '%1'.")
                                       .arg(QDir::toNativeSeparators(file)));
    }
}

TEST_F(Caricatori, TheReducedCatalogueCopiesTheFirstActOfEveryListedKeyInListOrder)
{
    const QString file = percorso(QStringLiteral("catalogo norme.mdb"));
    // Builds a test act with `id` as both id and number, a fixed date, and the given key and
    // title.
    auto atto = [](qint64 id, const char* pd, const char* titolo) {
        test::AttoCatalogo a;
        a.id = id;
        a.abbreviazione = QStringLiteral("l.");
        a.promulgazione = QStringLiteral("1990-08-07");
        a.numero = QString::number(id);
        a.titolo = QString::fromUtf8(titolo);
        a.pd = QString::fromLatin1(pd);
        return a;
    };
    // Two acts share the key "K-2": the older row is the one the key names.
    test::creaCatalogo(file, {atto(1, "K-1", "uno"), atto(2, "K-2", "due, il primo"),
                              atto(40000, "K-3", "tre"), atto(4, "K-2", "due, il secondo")});
    {
        // The inner block ends this handle before the load opens the catalogue.
        auto db = catalogo::apriCatalogo(file);
        // Clears any keys the catalogue was made with, so PD holds only the list below.
        db->execute(QStringLiteral("DELETE FROM PD"));
        // K-3 appears twice, k-2 differs from the act's K-2 only in case, and K-9 has no act. The
        // result copies K-3 twice, copies the act with id 2 for k-2 while storing its key as K-2,
        // and refuses K-9 alone.
        for (const char* pd : {"K-3", "k-2", "K-9", "K-3"})
            db->execute(QStringLiteral("INSERT INTO PD (pd) VALUES (?1)"),
                        {QString::fromLatin1(pd)});
    }

    const auto esito = admin::caricaCatalogoRidotto(file);
    // Three copied and one refused, counted from the four keys above.
    EXPECT_EQ(esito.righeAggiunte, 3);
    EXPECT_EQ(esito.scartate, 1);
    EXPECT_EQ(esito.avviso,
              QStringLiteral("Chiavi di PD senza atto nel catalogo, non copiate: 1."));
    auto db = catalogo::apriCatalogo(file);
    // Rows follow PD order, not act id: the act with id 40000 comes first.
    EXPECT_EQ(
        s(righe(*db, QStringLiteral("SELECT * FROM tabCatalogoRidotta ORDER BY rowid"))),
        s(QStringList{
            QStringLiteral("tre|1990|40000|l.|1990-08-07|Legge 7 agosto 1990, n. 40000|K-3"),
            QStringLiteral("due, il primo|1990|2|l.|1990-08-07|Legge 7 agosto 1990, n. 2|K-2"),
            QStringLiteral("tre|1990|40000|l.|1990-08-07|Legge 7 agosto 1990, n. 40000|K-3")}));
    db->close();

    // An empty PD adds nothing; every run appends.
    admin::caricaCatalogoRidotto(file);
    db = catalogo::apriCatalogo(file);
    // A second run with the same PD appends the same three rows again, 3 + 3 = 6.
    EXPECT_EQ(righe(*db, QStringLiteral("SELECT COUNT(*) FROM tabCatalogoRidotta")),
              QStringList{QStringLiteral("6")});
    db->execute(QStringLiteral("DELETE FROM PD"));
    db->close();
    const QByteArray prima = contenuto(file);
    // With PD empty the load adds nothing and the count stays six.
    EXPECT_EQ(admin::caricaCatalogoRidotto(file).righeAggiunte, 0);
    db = catalogo::apriCatalogo(file);
    EXPECT_EQ(righe(*db, QStringLiteral("SELECT COUNT(*) FROM tabCatalogoRidotta")),
              QStringList{QStringLiteral("6")});
}

// ---------------------------------------------------------------------------------------------
// The report of the delivery functions used

struct CasoFunzioni {
    // Used as the test instance name.
    const char* nome;
    // Each map becomes one TabInfo row whose keys are column names; a Consegna value is added to
    // each row.
    QVector<QVariantMap> righe; // TabInfo rows: flag column → value
    QString atteso;
};

class FunzioniUsate : public ::testing::TestWithParam<CasoFunzioni> {};

// The nine flag columns. This order is not the report's: the report puts StampaProspetto before
// StampaConsistenze.
const QStringList kTutte = {"Storico",
                            "CELEX",
                            "StampaCompleta",
                            "StampaSoloTesto",
                            "StampaConsistenze",
                            "StampaProspetto",
                            "VisualizzaErroriGenerici",
                            "VisualizzaErroriClasse",
                            "VisualizzaErroriFonti"};

// One row setting every flag to the same value.
QVariantMap tutte(const QString& valore)
{
    QVariantMap m;
    for (const QString& c : kTutte)
        m[c] = valore;
    return m;
}

TEST_P(FunzioniUsate, ListsTheFlagsThatHoldExactlyOne)
{
    QTemporaryDir dir;
    auto db = openArchive(test::copyTemplate(dir.path()));
    // Emptied so only the case's rows are read.
    db->execute(QStringLiteral("DELETE FROM TabInfo"));
    for (const QVariantMap& riga : GetParam().righe) {
        QStringList colonne{QStringLiteral("Consegna")};
        db::Params valori{QStringLiteral("ABC")};
        QStringList segni{QStringLiteral("?1")};
        // QVariantMap iterates keys in sorted order, so the columns follow alphabetical order and
        // their placeholders are numbered to match.
        for (auto it = riga.begin(); it != riga.end(); ++it) {
            colonne << it.key();
            valori << it.value();
            // ?1 belongs to Consegna, so the first flag gets ?2.
            segni << QStringLiteral("?%1").arg(segni.size() + 1);
        }
        db->execute(QStringLiteral("INSERT INTO TabInfo (%1) VALUES (%2)")
                        .arg(colonne.join(u','), segni.join(u',')),
                    valori);
    }
    EXPECT_EQ(s(admin::testoFunzioniUsate(*db)), s(GetParam().atteso));
}

// Header line of the report, alone when no flag is set.
const QString kTitolo = QStringLiteral("Sono stati utilizzate le seguenti funzioni:");

// Lines are joined by CR LF with none after the last. Only the exact text "1" counts, so " 1",
// "2", "11", "1 " and "" are all left out. With several rows, each row's flags are listed in turn
// in the report's order, so DueRighe shows StampaConsistenze before Storico.
INSTANTIATE_TEST_SUITE_P(
    Controllo, FunzioniUsate,
    ::testing::Values(
        CasoFunzioni{"StoricoEStampaCompleta",
                     {{{"Storico", "1"}, {"StampaCompleta", "1"}}},
                     kTitolo + "\r\n'Storico'\r\n'Stampa completa'"},
        CasoFunzioni{"TutteNelLoroOrdine",
                     {tutte("1")},
                     kTitolo + "\r\n'Storico'\r\n'Stampa HTML per controllo Celex'\r\n'Stampa "
                               "completa'\r\n'Stampa campi testi'\r\n'Stampa prospetto'\r\n'Stampa "
                               "consistenze'\r\n'Visualizza errori generici'\r\n'Visualizza errori "
                               "classificazione'\r\n'Visualizza errori fonti'"},
        CasoFunzioni{"SoloUnoEsatto",
                     {{{"Storico", " 1"},
                       {"CELEX", "2"},
                       {"StampaCompleta", "11"},
                       {"StampaSoloTesto", "1 "},
                       {"StampaProspetto", ""},
                       {"VisualizzaErroriFonti", "1"}}},
                     kTitolo + "\r\n'Visualizza errori fonti'"},
        CasoFunzioni{"NessunaFunzione", {QVariantMap{}}, kTitolo},
        CasoFunzioni{"NessunaRiga", {}, kTitolo},
        CasoFunzioni{"DueRighe",
                     {{{"StampaConsistenze", "1"}}, {{"Storico", "1"}, {"CELEX", "1"}}},
                     kTitolo + "\r\n'Stampa consistenze'\r\n'Storico'\r\n'Stampa HTML per "
                               "controllo Celex'"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FunzioniUsateArchivioVecchio, AFlagColumnTheArchiveLacksCountsAsNotUsed)
{
    QTemporaryDir dir;
    auto db = openArchive(test::makePreUsageFlagArchive(dir.path()));
    // Sets only flags the older archive has; the others are missing columns, not values.
    db->execute(QStringLiteral("INSERT INTO TabInfo (Consegna, Storico, StampaProspetto) "
                               "VALUES ('ABC', '1', '1')"));
    // Bytes before the report, to show that building it does not add the missing columns.
    const QByteArray prima = contenuto(db->path());
    EXPECT_EQ(s(admin::testoFunzioniUsate(*db)),
              s(kTitolo + "\r\n'Storico'\r\n'Stampa prospetto'"));
    db->close();
    // The vecchio.mdb file in the directory must be unchanged after the report and the close.
    EXPECT_EQ(contenuto(dir.filePath(QStringLiteral("vecchio.mdb"))), prima);
}

} // namespace
