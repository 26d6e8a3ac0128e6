#include "platform/database.h"
#include "platform/errors.h"
#include "platform/textcompare.h"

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

// Off the rows, before the first or past the last however it got there, every reader of a
// query's result and of a table gives the no-current-row error and nothing else: no value read
// from beyond the rows, no other error, no crash; a move back then reads the row again.
TEST_F(DatabaseTest, EveryReaderOffTheRowsGivesNoCurrentRow)
{
    using Lettore = std::function<void(Recordset&, const QString&)>;
    const std::pair<const char*, Lettore> lettori[] = {
        {"value", [](Recordset& rs, const QString& n) { rs.value(n); }},
        {"[]", [](Recordset& rs, const QString& n) { rs[n]; }},
        {"isNull", [](Recordset& rs, const QString& n) { rs.isNull(n); }},
        {"text", [](Recordset& rs, const QString& n) { rs.text(n); }},
    };
    const auto fuoriRiga = [&](Recordset& rs, const char* dove) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            for (const auto& [nome, leggi] : lettori) {
                for (const QString& campo : {rs.fieldName(i), rs.fieldName(i).toUpper()}) {
                    EXPECT_EQ(errorOf([&] { leggi(rs, campo); }), ErrNoCurrentRecord)
                        << dove << ", " << nome << "(" << qPrintable(campo) << ")";
                }
            }
        }
    };
    const auto letture = [&](const std::function<Recordset()>& apri, const char* primo,
                             const char* ultimo) {
        Recordset rs = apri();
        ASSERT_EQ(rs.recordCount(), 2);
        // Walked to the end, then pushed past it.
        rs.moveNext();
        EXPECT_EQ(rs.text(QStringLiteral("cper")), QString::fromUtf8(ultimo));
        rs.moveNext();
        ASSERT_TRUE(rs.eof());
        fuoriRiga(rs, "at the end");
        EXPECT_EQ(errorOf([&] { rs.moveNext(); }), ErrNoCurrentRecord);
        fuoriRiga(rs, "after a move past the end");
        rs.movePrevious();
        EXPECT_EQ(rs.text(QStringLiteral("Cper")), QString::fromUtf8(ultimo));

        // Before the first row, and after a move before it.
        rs.moveFirst();
        rs.movePrevious();
        ASSERT_TRUE(rs.bof());
        fuoriRiga(rs, "before the first row");
        EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), ErrNoCurrentRecord);
        fuoriRiga(rs, "after a move before the first row");
        rs.moveNext();
        EXPECT_EQ(rs.text(QStringLiteral("Cper")), QString::fromUtf8(primo));

        // A last row moved to, then past.
        rs.moveLast();
        rs.moveNext();
        fuoriRiga(rs, "past the last row");
    };
    letture(
        [&] {
            return m_db->openRecordset(QStringLiteral("SELECT IDRivista, Cper, TitoloRivista, "
                                                      "NULL AS vuoto FROM TabRivista ORDER BY 1"));
        },
        "RDC", "FI");
    letture([&] { return m_db->openTable(QStringLiteral("TabRivista")); }, "RDC", "FI");

    // No rows at all: the start is the end.
    Recordset nessuna = m_db->openRecordset(
        QStringLiteral("SELECT IDRivista, Cper FROM TabRivista WHERE IDRivista < 0"));
    ASSERT_TRUE(nessuna.eof());
    fuoriRiga(nessuna, "no rows");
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

TEST_F(DatabaseTest, TextIntoAReusedStringReadsWhatTextReads)
{
    // Every kind of stored value, with bytes the program never writes among them (a leading
    // byte-order mark, a cut sequence, bytes that are no UTF-8), read once as a string of its
    // own and once into one string reused row after row.
    const QString sql = QStringLiteral(
        "SELECT v FROM (SELECT 1 k, CAST(x'466F726CC3AC20E282AC20F09F9880' AS TEXT) v "
        "UNION ALL SELECT 2, CAST(x'EFBBBF41' AS TEXT) UNION ALL SELECT 3, CAST(x'41E282' AS TEXT) "
        "UNION ALL SELECT 4, CAST(x'41FF42C0AF' AS TEXT) UNION ALL SELECT 5, '' "
        "UNION ALL SELECT 6, NULL UNION ALL SELECT 7, 42 UNION ALL SELECT 8, x'4142' "
        "UNION ALL SELECT 9, 'fine') ORDER BY k");
    QStringList attesi;
    {
        Statement st(*m_db, sql);
        while (st.step())
            attesi << st.text(0);
    }
    ASSERT_EQ(attesi.size(), 9);
    EXPECT_EQ(attesi.at(0), QString::fromUtf8("Forlì € \xF0\x9F\x98\x80"));
    EXPECT_EQ(attesi.at(1), QStringLiteral("\uFEFFA"));
    Statement st(*m_db, sql);
    QString riusata(200, u'x');
    for (const QString& atteso : attesi) {
        ASSERT_TRUE(st.step());
        st.textInto(0, riusata);
        EXPECT_EQ(riusata, atteso) << atteso.toStdString();
    }
}

// A text read into a string kept from row to row is the text a fresh read gives, for every
// code point and for stored bytes that are no proper UTF-8, whatever the string held before
// and whoever else holds it.
TEST_F(DatabaseTest, TextReadIntoAKeptStringIsTheFreshRead)
{
    QVector<QByteArray> valori;
    QString tutti;
    for (char32_t u = 0; u <= 0x10FFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        tutti += QString::fromUcs4(&u, 1);
        if (tutti.size() >= 8192 || u == 0x10FFFF) {
            valori << tutti.toUtf8();
            tutti.clear();
        }
    }
    for (const char* bytes :
         {"", "abc",
          "\xEF\xBB\xBF"
          "dopo il segno",
          "prima \xEF\xBB\xBF dopo", "\x80", "a\xC3", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80",
          "\xE0\xA0", "\xED\xA0\x80 metà coppia", "\xF0\x80\x80\x80", "\xF4\x90\x80\x80",
          "\xF5\x80\x80\x80", "\xFE\xFF", "x\xF0\x9F\x98"})
        valori << QByteArray(bytes);
    valori << QByteArray("nul\0dentro", 11);
    // Runs of plain ASCII between other characters, at every offset of a block of bytes.
    for (int i = 0; i < 17; ++i)
        valori << (QString(i, u'a') + QStringLiteral("Società per azioni, responsabilità — 12€ "))
                      .repeated(5)
                      .toUtf8();

    QString tenuta = QString(20000, u'x');
    for (const QByteArray& v : valori) {
        // Stored as text, byte for byte, whatever the bytes are.
        Statement st(*m_db, QStringLiteral("SELECT CAST(?1 AS TEXT)"), {v});
        ASSERT_TRUE(st.step());
        const QString fresca = st.text(0);
        st.textInto(0, tenuta);
        ASSERT_EQ(tenuta, fresca) << v.left(40).toHex().toStdString();
        QString condivisa = QStringLiteral("altro");
        const QString copia = condivisa;
        st.textInto(0, condivisa);
        ASSERT_EQ(condivisa, fresca);
        EXPECT_EQ(copia, QStringLiteral("altro"));
    }

    // A value that is absent reads as the empty text; a number as its digits.
    Statement st(*m_db, QStringLiteral("SELECT NULL, 42"));
    ASSERT_TRUE(st.step());
    st.textInto(0, tenuta);
    EXPECT_TRUE(tenuta.isEmpty());
    st.textInto(1, tenuta);
    EXPECT_EQ(tenuta, QStringLiteral("42"));
}

// A query's rows are read when it runs: what the connection writes or runs afterwards (the same
// statement for another result included) changes none of them, and each value comes back as the
// statement itself gives it, of its column's kind: null, empty text and empty bytes apart, an
// integer of a boolean or text column as such, a leading U+FEFF kept.
TEST_F(DatabaseTest, QueryRowsStayAsReadAndComeBackAsTheStatementGivesThem)
{
    m_db->executeScript(QStringLiteral(R"(
        CREATE TABLE Valori (n INTEGER, t TEXT, b BOOLEAN, r REAL, x BLOB, c CODICE);
        INSERT INTO Valori VALUES (NULL, '', 0, 1.5, x'', 7),
            (42, char(65279) || 'testo', 1, NULL, x'00ff', '05'),
            (-1, 'Città', NULL, 0.0, NULL, 'ab');
    )"));
    const QString sql =
        QStringLiteral("SELECT n, t, b, r, x, c, n + 1 AS calcolato FROM Valori ORDER BY rowid");
    std::vector<QVariantList> attesi;
    {
        Statement st(*m_db, sql);
        while (st.step()) {
            QVariantList riga;
            for (int i = 0; i < st.columnCount(); ++i)
                riga << st.column(i);
            attesi.push_back(riga);
        }
    }
    Recordset rs = m_db->openRecordset(sql);
    m_db->execute(QStringLiteral("UPDATE Valori SET n = 0, t = 'cambiato', x = NULL"));
    Recordset dopo = m_db->openRecordset(sql);
    m_db->execute(QStringLiteral("DELETE FROM Valori"));

    ASSERT_EQ(rs.recordCount(), 3);
    for (size_t riga = 0; !rs.eof(); rs.moveNext(), ++riga) {
        // Every column, then every column again in reverse order.
        for (int k = 0; k < 2 * rs.fieldCount(); ++k) {
            const int i = k < rs.fieldCount() ? k : 2 * rs.fieldCount() - 1 - k;
            const QString nome = rs.fieldName(i);
            SCOPED_TRACE(QStringLiteral("riga %1, %2").arg(riga).arg(nome).toStdString());
            const QVariant& atteso = attesi[riga][i];
            const QVariant letto = rs.value(nome);
            EXPECT_EQ(letto.typeId(), atteso.typeId());
            EXPECT_EQ(letto, atteso);
            EXPECT_EQ(letto.toByteArray().isNull(), atteso.toByteArray().isNull());
            EXPECT_EQ(rs.isNull(nome), !atteso.isValid() || atteso.isNull());
            const QString testo = rs.text(nome);
            const QString testoAtteso = atteso.isValid() ? atteso.toString() : QString();
            EXPECT_EQ(testo, testoAtteso);
            EXPECT_EQ(testo.isNull(), testoAtteso.isNull());
            EXPECT_EQ(rs.value(nome.toUpper()), atteso);
        }
    }
    EXPECT_EQ(attesi[1][1].toString(), QString(QChar(0xFEFF)) + QStringLiteral("testo"));
    EXPECT_EQ(attesi[0][5].toString(), QStringLiteral("7"));
    EXPECT_EQ(attesi[2][2].typeId(), QMetaType::UnknownType);

    ASSERT_FALSE(dopo.eof());
    EXPECT_EQ(dopo.text(QStringLiteral("t")), QStringLiteral("cambiato"));
    EXPECT_TRUE(dopo.isNull(QStringLiteral("x")));
    EXPECT_EQ(dopo.recordCount(), 3);

    // A name given twice: as spelled, the last of that spelling; in a letter case no column
    // has, the first.
    Recordset doppio = m_db->openRecordset(
        QStringLiteral("SELECT 1 AS a, 2 AS A, 3 AS a, 4 AS b, 5 AS Cc, 6 AS cC"));
    for (int giro = 0; giro < 2; ++giro) {
        EXPECT_EQ(doppio.value(QStringLiteral("a")).toInt(), 3);
        EXPECT_EQ(doppio.value(QStringLiteral("A")).toInt(), 2);
        EXPECT_EQ(doppio.value(QStringLiteral("B")).toInt(), 4);
        EXPECT_EQ(doppio.value(QStringLiteral("CC")).toInt(), 5);
    }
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

// What stored bytes read as: what QString::fromUtf8 reads, except that a leading U+FEFF stays a
// character of the text instead of being dropped as a byte-order mark.
QString comeLegge(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString(QChar(0xFEFF)) + comeLegge(bytes.mid(3));
    return QString::fromUtf8(bytes);
}

// Every road a stored text is read by (a fresh text, a query's rows, a string kept from row to
// row, the compare in place, the folded text of the comparison) reads it as comeLegge does:
// every code point, bytes that are no proper UTF-8, byte-order marks and NULs, each also in the
// middle of plain ASCII at every offset of a block of sixteen bytes.
TEST_F(DatabaseTest, StoredTextsReadAsQtReadsUtf8)
{
    QVector<QByteArray> valori;
    QString tutti;
    for (char32_t u = 0; u <= 0x10FFFF; ++u) {
        if (QChar::isSurrogate(u))
            continue;
        tutti += QString::fromUcs4(&u, 1);
        if (tutti.size() >= 8192 || u == 0x10FFFF) {
            valori << tutti.toUtf8();
            tutti.clear();
        }
    }
    const QByteArray casi[] = {
        "", "abc", "Forl\xC3\xAC \xE2\x82\xAC \xF0\x9F\x98\x80",
        // Overlong forms, 0xC0 and 0xC1 among them.
        "\xC0\x80", "\xC1\xBF",
        "\xC0"
        "A",
        "\xC1", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF",
        // Continuation bytes with nothing to continue.
        "\x80", "\xBF",
        "a\x80\x80"
        "b",
        "\xC3\xA9\xA9",
        // Surrogates encoded, alone and as a pair.
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xED\xA0\xBD\xED\xB8\x80",
        // Beyond U+10FFFF, and bytes that never start a sequence.
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF",
        // Cut at the end, and cut before another character.
        "a\xC3", "\xE2\x82", "x\xF0\x9F\x98", "\xF0", "\xE2\x82x", "\xF0\x9F\x98x", "\xC3 ",
        // Byte-order marks: UTF-8 at the start, twice, in the middle, cut; UTF-16's.
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF"
        "dopo il segno",
        "\xEF\xBB\xBF\xEF\xBB\xBF", "prima \xEF\xBB\xBF dopo", "\xEF\xBB",
        "\xFF\xFE"
        "a",
        "\xFE\xFF"
        "a",
        QByteArray("\0", 1), QByteArray("a\0b", 3), QByteArray("\0\xC3\xA9\0", 4)};
    for (const QByteArray& caso : casi)
        for (int i = 0; i <= 17; ++i)
            valori << (i == 0 ? caso : QByteArray(i, 'a') + caso + QByteArray(17, 'z'));

    QString tenuta(20000, u'x');
    for (const QByteArray& v : valori) {
        SCOPED_TRACE(v.left(48).toHex().toStdString());
        const QString atteso = comeLegge(v);
        Statement st(*m_db, QStringLiteral("SELECT CAST(?1 AS TEXT), vfold(CAST(?1 AS TEXT))"),
                     {v});
        ASSERT_TRUE(st.step());
        ASSERT_EQ(st.text(0), atteso);
        st.textInto(0, tenuta);
        ASSERT_EQ(tenuta, atteso);
        EXPECT_EQ(st.text(1), foldText(atteso));
        EXPECT_TRUE(st.textIs(0, atteso));
        EXPECT_FALSE(st.textIs(0, atteso + QLatin1Char('z')));
        if (!atteso.isEmpty()) {
            QString cambiato = atteso;
            cambiato.back() = cambiato.back() == u'y' ? u'w' : u'y';
            EXPECT_FALSE(st.textIs(0, cambiato));
            cambiato = atteso;
            cambiato.front() = cambiato.front() == u'y' ? u'w' : u'y';
            EXPECT_FALSE(st.textIs(0, cambiato));
            EXPECT_FALSE(st.textIs(0, QStringView(atteso).chopped(1)));
        }
        Recordset rs = m_db->openRecordset(QStringLiteral("SELECT CAST(?1 AS TEXT) AS t"), {v});
        ASSERT_EQ(rs.text(QStringLiteral("t")), atteso);
    }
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
