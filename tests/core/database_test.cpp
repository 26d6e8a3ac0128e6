#include "platform/database.h"
#include "platform/errors.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;
using namespace velk::db;

namespace {

int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("prova.mdb"));
        m_db = Database::open(m_path, Database::OpenMode::Create);
        m_db->executeScript(QStringLiteral(R"(
            CREATE TABLE TabRivista (IDRivista INTEGER PRIMARY KEY AUTOINCREMENT,
                Cper TEXT COLLATE NOCASE, TitoloRivista TEXT COLLATE NOCASE,
                IDPeriodicita INTEGER DEFAULT 3);
            CREATE INDEX "TabRivista.cper" ON TabRivista (Cper);
            CREATE TABLE TabCitta (IDCitta INTEGER PRIMARY KEY AUTOINCREMENT,
                citta TEXT COLLATE NOCASE, nuovo INTEGER DEFAULT 0, flag BOOLEAN DEFAULT 0);
            CREATE INDEX "TabCitta.Citta" ON TabCitta (citta);
            CREATE TABLE TabLingua (idLingua TEXT COLLATE NOCASE PRIMARY KEY, Lingua TEXT);
        )"));
        for (const char* city : {"Roma", "CITTÀ", "Forlì", "Bologna", "ÉVRY", "Zurigo"})
            m_db->execute(QStringLiteral("INSERT INTO TabCitta (citta) VALUES (?1)"),
                          {QString::fromUtf8(city)});
        m_db->execute(QStringLiteral("INSERT INTO TabRivista (Cper, TitoloRivista) VALUES "
                                     "('RDC', 'Rivista di diritto civile'), "
                                     "('FI', 'Il Foro italiano')"));
    }

    QString seekCity(const QString& key)
    {
        Recordset rs = m_db->openTable(QStringLiteral("TabCitta"));
        rs.setIndex(QStringLiteral("Citta"));
        rs.seek(QStringLiteral("="), {key});
        return rs.noMatch() ? QStringLiteral("<nessuna>") : rs.text(QStringLiteral("CITTA"));
    }

    QTemporaryDir m_dir;
    QString m_path;
    DatabasePtr m_db;
};

TEST_F(DatabaseTest, SeekFoldsLetterCaseOfEveryLetter)
{
    const struct {
        const char* key;
        const char* found;
    } cases[] = {
        {"città", "CITTÀ"}, {"CITTÀ", "CITTÀ"},     {"FORLÌ", "Forlì"},   {"roma", "Roma"},
        {"évry", "ÉVRY"},   {"citta", "<nessuna>"}, {"Rom", "<nessuna>"}, {"", "<nessuna>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seekCity(QString::fromUtf8(c.key)).toStdString(), c.found) << c.key;

    Recordset rs = m_db->openTable(QStringLiteral("tabrivista"));
    rs.setIndex(QStringLiteral("cper"));
    rs.seek(QStringLiteral("="), {QStringLiteral("rdc")});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.text(QStringLiteral("Cper")), QStringLiteral("RDC"));
    EXPECT_EQ(rs.value(QStringLiteral("idrivista")).toLongLong(), 1);
}

TEST_F(DatabaseTest, TextKeyConditionFindsWhatTheSeekFinds)
{
    for (const char* city : {"FORLÌ", "forlì", "Forli", "Città di Castello àèìòù",
                             "CITTÀ DI CASTELLO ÀÈÌÒÙ", "ÀÈÌÒÙ", "àèìòù"})
        m_db->execute(QStringLiteral("INSERT INTO TabCitta (citta) VALUES (?1)"),
                      {QString::fromUtf8(city)});
    const struct {
        const char* key;
        int rows;
    } cases[] = {
        {"forlì", 3},                   // a few letters outside ASCII: their case forms
        {"FORLI", 1},                   // ASCII alone: the stored index decides
        {"città di castello ÀÈÌÒÙ", 2}, // too many forms: the ASCII start narrows
        {"àÈìÒù", 2},                   // too many forms and no ASCII start
        {"x' OR 1=1 --", 0},
    };
    for (const auto& c : cases) {
        // Another bound value first: the condition numbers its own after it.
        Params params{QStringLiteral("0")};
        const QString where =
            textKeyCondition(QStringLiteral("citta"), QString::fromUtf8(c.key), params);
        Recordset rs = m_db->openRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM TabCitta WHERE nuovo = ?1 AND ") + where,
            params);
        EXPECT_EQ(rs.value(QStringLiteral("n")).toInt(), c.rows) << c.key;
    }
}

TEST_F(DatabaseTest, ReadersTakeAConstConnectionThatRefusesWrites)
{
    const Database& archivio = *m_db;
    EXPECT_EQ(archivio.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM TabCitta"))
                  .value(QStringLiteral("n"))
                  .toInt(),
              6);
    EXPECT_TRUE(archivio.tableExists(QStringLiteral("tabcitta")));
    EXPECT_EQ(archivio.tableInfo(QStringLiteral("TABCITTA"))->columnIndex(QStringLiteral("CITTA")),
              1);
    EXPECT_EQ(archivio.indexColumns(QStringLiteral("TabCitta"), QStringLiteral("Citta")),
              QStringList{QStringLiteral("citta")});
    EXPECT_EQ(archivio.pragmaValue(QStringLiteral("application_id"))->toInt(), kApplicationId);

    EXPECT_EQ(errorOf([&] {
                  Statement st(archivio, QStringLiteral("DELETE FROM TabCitta"));
                  st.step();
              }),
              ErrInvalidOperation);
    EXPECT_EQ(
        errorOf([&] { archivio.openRecordset(QStringLiteral("UPDATE TabCitta SET nuovo = 1")); }),
        ErrInvalidOperation);
    EXPECT_EQ(errorOf([&] { archivio.pragmaValue(QStringLiteral("user_version = 7")); }),
              ErrInvalidOperation);
    EXPECT_EQ(m_db->openTable(QStringLiteral("TabCitta")).recordCount(), 6);
    EXPECT_EQ(m_db->pragmaValue(QStringLiteral("user_version"))->toInt(), 0);
}

TEST_F(DatabaseTest, IndexOrderAndMovesFollowTheItalianAlphabetIgnoringCase)
{
    Recordset rs = m_db->openTable(QStringLiteral("TabCitta"));
    rs.setIndex(QStringLiteral("Citta"));
    QStringList order;
    for (; !rs.eof(); rs.moveNext())
        order << rs.text(QStringLiteral("citta"));
    EXPECT_EQ(order.join(u','), QStringLiteral("Bologna,CITTÀ,ÉVRY,Forlì,Roma,Zurigo"));
    EXPECT_EQ(errorOf([&] { rs.value(QStringLiteral("citta")); }), ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), ErrNoCurrentRecord);
    rs.movePrevious();
    EXPECT_EQ(rs.text(QStringLiteral("citta")), QStringLiteral("Zurigo"));

    // A seek lands in index order: the next row is the following one.
    rs.seek(QStringLiteral("="), {QStringLiteral("évry")});
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("citta")), QStringLiteral("Forlì"));

    Recordset sorted =
        m_db->openRecordset(QStringLiteral("SELECT DISTINCT citta COLLATE VFOLD AS c FROM TabCitta "
                                           "WHERE citta <> 'Zurigo' ORDER BY 1 DESC"));
    sorted.moveLast();
    EXPECT_EQ(sorted.text(QStringLiteral("C")), QStringLiteral("Bologna"));
    EXPECT_EQ(sorted.recordCount(), 5);
}

TEST_F(DatabaseTest, DistinctAndEqualityFoldAccentedCapitals)
{
    m_db->execute(QStringLiteral("INSERT INTO TabCitta (citta) VALUES ('FORLÌ'), ('forlì')"));
    Recordset rs = m_db->openRecordset(
        QStringLiteral("SELECT COUNT(*) AS n FROM TabCitta WHERE citta = ?1 COLLATE VFOLD"),
        {QStringLiteral("Forlì")});
    EXPECT_EQ(rs.value(QStringLiteral("n")).toInt(), 3);
    Recordset distinct =
        m_db->openRecordset(QStringLiteral("SELECT DISTINCT citta COLLATE VFOLD FROM TabCitta"));
    EXPECT_EQ(distinct.recordCount(), 6);
}

TEST_F(DatabaseTest, HostileValuesAreStoredAndFoundExactly)
{
    const QStringList values = {QStringLiteral("l'Aquila"),     QStringLiteral("\"Roma\""),
                                QStringLiteral("100%"),         QStringLiteral("R*"),
                                QStringLiteral("x' OR 1=1 --"), QStringLiteral("[a-z]_")};
    for (const QString& v : values) {
        Recordset rs = m_db->openTable(QStringLiteral("TabCitta"));
        rs.addNew();
        rs.setValue(QStringLiteral("citta"), v);
        rs.update();
    }
    for (const QString& v : values) {
        EXPECT_EQ(seekCity(v), v);
        Recordset eq = m_db->openRecordset(
            QStringLiteral("SELECT citta FROM TabCitta WHERE citta = ?1 COLLATE VFOLD"), {v});
        EXPECT_EQ(eq.recordCount(), 1) << v.toStdString();
        Recordset like = m_db->openRecordset(
            QStringLiteral("SELECT citta FROM TabCitta WHERE vcontains(citta, ?1)"), {v});
        ASSERT_EQ(like.recordCount(), 1) << v.toStdString();
        EXPECT_EQ(like.text(QStringLiteral("citta")), v);
    }
    // Wildcard-looking characters are plain characters.
    Recordset star =
        m_db->openRecordset(QStringLiteral("SELECT citta FROM TabCitta WHERE vcontains(citta, ?1)"),
                            {QStringLiteral("*")});
    EXPECT_EQ(star.recordCount(), 1);
    Recordset upper =
        m_db->openRecordset(QStringLiteral("SELECT citta FROM TabCitta WHERE vcontains(citta, ?1)"),
                            {QStringLiteral("ittà")});
    EXPECT_EQ(upper.text(QStringLiteral("citta")), QStringLiteral("CITTÀ"));
}

TEST_F(DatabaseTest, ShellChecksTheFileAfterAccentedWrites)
{
    m_db->execute(QStringLiteral("INSERT INTO TabCitta (citta) VALUES ('FORLÌ'), ('Forlì')"));
    m_db->close();
    QProcess shell;
    shell.start(QStringLiteral(VELK_SQLITE3_SHELL),
                {m_path, QStringLiteral("PRAGMA integrity_check;")});
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()), QString());
}

TEST_F(DatabaseTest, AddSetsOnlyGivenColumnsAndKeysAreNeverReused)
{
    Recordset rs = m_db->openTable(QStringLiteral("TabRivista"));
    rs.addNew();
    rs.setValue(QStringLiteral("cper"), QStringLiteral("GI"));
    rs.setValue(QStringLiteral("TitoloRivista"), QVariant());
    rs.update();
    rs.moveToLastModified();
    EXPECT_EQ(rs.value(QStringLiteral("IDRivista")).toLongLong(), 3);
    EXPECT_EQ(rs.value(QStringLiteral("IDPeriodicita")).toLongLong(), 3); // the default
    EXPECT_TRUE(rs.isNull(QStringLiteral("TitoloRivista")));
    EXPECT_EQ(rs.text(QStringLiteral("TitoloRivista")), QString());

    rs.deleteRow();
    EXPECT_EQ(errorOf([&] { rs.value(QStringLiteral("Cper")); }), ErrNoCurrentRecord);
    rs.addNew();
    rs.setValue(QStringLiteral("Cper"), QStringLiteral("RIDPP"));
    rs.update();
    rs.moveToLastModified();
    EXPECT_EQ(rs.value(QStringLiteral("IDRivista")).toLongLong(), 4);

    rs.edit();
    rs.setValue(QStringLiteral("TitoloRivista"), QString());
    rs.update();
    Recordset check = m_db->openRecordset(
        QStringLiteral("SELECT TitoloRivista FROM TabRivista WHERE IDRivista = ?1"), {4});
    EXPECT_FALSE(check.isNull(QStringLiteral("titolorivista"))); // the empty text is a value
}

TEST_F(DatabaseTest, TableAndColumnNamesAreQuotedWhateverTheyHold)
{
    // A name may hold a hyphen (TabClasse2000-S), a blank or a double quote: the layer quotes
    // it, doubling the quote, so that it always names the one table or column it is.
    EXPECT_EQ(quoteIdentifier(QStringLiteral("Tab\"Strana-S")),
              QStringLiteral("\"Tab\"\"Strana-S\""));
    m_db->executeScript(QStringLiteral(R"(
        CREATE TABLE "Tab""Strana-S" (ID INTEGER PRIMARY KEY AUTOINCREMENT, "co""d e" TEXT);
        CREATE INDEX "Tab""Strana-S.cod" ON "Tab""Strana-S" ("co""d e");
        CREATE TABLE "Tab" (ID INTEGER PRIMARY KEY, x TEXT);
    )"));
    const QString tabella = QStringLiteral("Tab\"Strana-S");
    const QString colonna = QStringLiteral("co\"d e");
    EXPECT_TRUE(m_db->tableExists(tabella));
    Recordset rs = m_db->openTable(tabella);
    rs.addNew();
    rs.setValue(colonna, QStringLiteral("ÀB"));
    rs.update();
    rs.setIndex(QStringLiteral("cod"));
    rs.seek(QStringLiteral("="), {QStringLiteral("àb")});
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    rs.setValue(colonna, QStringLiteral("CD"));
    rs.update();
    EXPECT_EQ(m_db->openRecordset(QStringLiteral(R"(SELECT "co""d e" AS c FROM "Tab""Strana-S")"))
                  .text(QStringLiteral("c")),
              QStringLiteral("CD"));
    rs.moveFirst();
    rs.deleteRow();
    EXPECT_EQ(m_db->openRecordset(QStringLiteral(R"(SELECT COUNT(*) AS n FROM "Tab""Strana-S")"))
                  .value(QStringLiteral("n"))
                  .toLongLong(),
              0);
    // The table named by the part before the quote is another one, left untouched.
    EXPECT_EQ(m_db->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Tab"))
                  .value(QStringLiteral("n"))
                  .toLongLong(),
              0);
}

TEST_F(DatabaseTest, DeleteWhileWalkingKeepsTheWalkGoing)
{
    Recordset rs = m_db->openTable(QStringLiteral("TabCitta"));
    QStringList kept;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.text(QStringLiteral("citta")).startsWith(u'C') ||
            rs.text(QStringLiteral("citta")).startsWith(u'F'))
            rs.deleteRow();
        else
            kept << rs.text(QStringLiteral("citta"));
    }
    EXPECT_EQ(kept.join(u','), QStringLiteral("Roma,Bologna,ÉVRY,Zurigo"));
    EXPECT_EQ(m_db->openTable(QStringLiteral("TabCitta")).recordCount(), 4);
}

TEST_F(DatabaseTest, ErrorsCarryTheNumbersTheCommandsTest)
{
    Recordset empty = m_db->openTable(QStringLiteral("TabLingua"));
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(errorOf([&] { empty.value(QStringLiteral("Lingua")); }), ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.moveFirst(); }), ErrNoCurrentRecord);

    Recordset rs = m_db->openRecordset(QStringLiteral("SELECT * FROM TabRivista"));
    EXPECT_EQ(errorOf([&] { rs.value(QStringLiteral("Manca")); }), ErrItemNotFound);
    EXPECT_EQ(errorOf([&] { m_db->openTable(QStringLiteral("TabManca")); }), ErrObjectNotFound);
    EXPECT_EQ(
        errorOf([&] { m_db->openTable(QStringLiteral("TabCitta")).setIndex(QStringLiteral("x")); }),
        ErrNotAnIndex);

    // A seek without a match leaves no current row.
    Recordset lang = m_db->openTable(QStringLiteral("TabLingua"));
    lang.setIndex(QStringLiteral("PrimaryKey"));
    lang.seek(QStringLiteral("="), {QStringLiteral("00")});
    EXPECT_TRUE(lang.noMatch());
    EXPECT_EQ(errorOf([&] { lang.value(QStringLiteral("Lingua")); }), ErrNoCurrentRecord);

    // A key or index value taken twice is a duplicate; any other refusal is the engine's own.
    m_db->execute(QStringLiteral("CREATE TEMP TABLE t (k INTEGER PRIMARY KEY, u TEXT UNIQUE, "
                                 "n TEXT NOT NULL)"));
    m_db->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a', 'x')"));
    EXPECT_EQ(errorOf([&] { m_db->execute(QStringLiteral("INSERT INTO t VALUES (1, 'b', 'x')")); }),
              ErrDuplicateKey);
    EXPECT_EQ(errorOf([&] { m_db->execute(QStringLiteral("INSERT INTO t VALUES (2, 'a', 'x')")); }),
              ErrDuplicateKey);
    EXPECT_EQ(
        errorOf([&] { m_db->execute(QStringLiteral("INSERT INTO t VALUES (3, 'c', NULL)")); }),
        ErrEngine);

    m_db->close();
    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), ErrObjectInvalid);
    EXPECT_EQ(errorOf([&] { m_db->execute(QStringLiteral("SELECT 1")); }), ErrObjectInvalid);
}

TEST_F(DatabaseTest, TextKeysAndCodesStayText)
{
    m_db->execute(QStringLiteral("INSERT INTO TabLingua VALUES (?1, ?2), ('01', 'Inglese')"),
                  {QStringLiteral("00"), QStringLiteral("Italiano")});
    Recordset rs = m_db->openTable(QStringLiteral("TabLingua"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    EXPECT_EQ(rs.text(QStringLiteral("idLingua")), QStringLiteral("00"));
    rs.seek(QStringLiteral("="), {QStringLiteral("01")});
    EXPECT_EQ(rs.text(QStringLiteral("Lingua")), QStringLiteral("Inglese"));

    Recordset flag = m_db->openRecordset(QStringLiteral("SELECT flag FROM TabCitta LIMIT 1"));
    EXPECT_EQ(flag.value(QStringLiteral("flag")).typeId(), QMetaType::Bool);
}

// A stored value compared in place says what text() would say of it, whatever its bytes: a
// leading U+FEFF, bytes that are not UTF-8, a character beyond 16 bits, no value, a number.
TEST_F(DatabaseTest, TextComparedInPlaceAsItIsRead)
{
    const char* valori[] = {"'Forlì'",
                            "'ab'",
                            "''",
                            "NULL",
                            "5",
                            "CAST(x'EFBBBF6162' AS TEXT)",
                            "CAST(x'61FF62' AS TEXT)",
                            "CAST(x'F09F9880' AS TEXT)",
                            "x'6162'"};
    const QString testi[] = {QStringLiteral("Forlì"),
                             QStringLiteral("forlì"),
                             QStringLiteral("Forl"),
                             QStringLiteral("ab"),
                             QString(),
                             QStringLiteral("5"),
                             QStringLiteral("\uFEFFab"),
                             QStringLiteral("a\uFFFDb"),
                             QStringLiteral("😀"),
                             QStringLiteral("\uFFFD")};
    int uguali = 0;
    for (const char* valore : valori) {
        Statement st(*m_db, QStringLiteral("SELECT ") + QString::fromUtf8(valore));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.isNull(0), qstrcmp(valore, "NULL") == 0) << valore;
        EXPECT_EQ(st.isInteger(0), qstrcmp(valore, "5") == 0) << valore;
        EXPECT_EQ(st.isText(0), valore[0] == '\'' || valore[0] == 'C') << valore;
        for (const QString& testo : testi) {
            EXPECT_EQ(st.textIs(0, testo), st.text(0) == testo)
                << valore << " " << qPrintable(testo);
            uguali += st.textIs(0, testo);
        }
    }
    // Forlì, ab twice, the empty text twice, 5, U+FEFF, the mended byte, the emoji.
    EXPECT_EQ(uguali, 9);
}

TEST_F(DatabaseTest, RolledBackTransactionLeavesNothing)
{
    {
        Transaction t(*m_db);
        m_db->execute(QStringLiteral("DELETE FROM TabCitta"));
        // leaves the scope without commit
    }
    EXPECT_EQ(m_db->openTable(QStringLiteral("TabCitta")).recordCount(), 6);
    {
        Transaction t(*m_db);
        m_db->execute(QStringLiteral("DELETE FROM TabCitta WHERE citta = 'Roma'"));
        t.commit();
    }
    EXPECT_EQ(m_db->openTable(QStringLiteral("TabCitta")).recordCount(), 5);
}

TEST(DatabaseOpen, RefusesMissingFilesAndFilesThatAreNotArchives)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("manca.mdb"));
    try {
        Database::open(missing);
        FAIL() << "opened a missing file";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrDatabaseNotFound);
        EXPECT_TRUE(e.description().contains(missing));
    }
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = dir.filePath(QStringLiteral("lettera.mdb"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Gentile redazione,\r\nin allegato la consegna.\r\n");
    }
    EXPECT_EQ(errorOf([&] { Database::open(text); }), ErrNotAnArchive);

    const QString foreign = dir.filePath(QStringLiteral("altro.mdb"));
    {
        auto db = Database::open(foreign, Database::OpenMode::Create);
        db->execute(QStringLiteral("PRAGMA application_id = 0"));
    }
    EXPECT_EQ(errorOf([&] { Database::open(foreign); }), ErrNotAnArchive);
    EXPECT_NO_THROW(Database::open(foreign, Database::OpenMode::AnySqlite));
}

} // namespace

TEST(DatabaseOpen, AnArchiveInUseIsRefusedUntilItIsClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uso.mdb"));
    auto first = Database::open(path, Database::OpenMode::Create);
    first->executeScript(QStringLiteral("CREATE TABLE T (a TEXT);"));
    first->execute(QStringLiteral("INSERT INTO T VALUES ('x')"));
    EXPECT_EQ(errorOf([&] { Database::open(path); }), ErrFileInUse);
    first->close();
    auto second = Database::open(path);
    EXPECT_EQ(second->execute(QStringLiteral("INSERT INTO T VALUES ('y')")), 1);
}
