#pragma once

#include "platform/recordset.h"
#include "platform/tableinfo.h"
#include "platform/textkey.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace velk::db {

// Every database file the program makes carries this id, so that anything else is refused at
// open instead of failing somewhere in the middle of a command.
inline constexpr int kApplicationId = 0x56454C4B; // "VELK"
// The catalogue of norms is a file of its own kind: neither takes the other's place.
inline constexpr int kCatalogueApplicationId = 0x56454C43; // "VELC"

// The SQL names of what the program registers on every connection. Queries use them to compare
// text the way users expect (see textcompare.h); the schema never names them, so every archive
// stays readable and checkable by the standard sqlite3 shell.
inline constexpr const char* kTextCollation = "VFOLD";
inline constexpr const char* kContainsFunction = "vcontains";
inline constexpr const char* kFoldFunction = "vfold";

// The page cache of the program's connections, in KiB.
inline constexpr int kPageCacheKiB = 64 * 1024;

class Statement;

class Database final : public std::enable_shared_from_this<Database> {
  public:
    enum class OpenMode {
        Archive,   // an existing file of the program's (checked by its application id)
        Catalogue, // an existing catalogue of norms (checked by its own application id)
        AnySqlite, // an existing SQLite file, whoever made it
        Create     // a new, empty file; fails when the file exists
    };

    // Never creates a file unless asked to: a missing file gives error 3024. An archive is held
    // for writing from its open until it is closed (error 3045 for a second program) and is
    // refused when it cannot be written (3027) or its pages are damaged (3049).
    static std::shared_ptr<Database> open(const QString& path, OpenMode mode = OpenMode::Archive);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }

    // Whole table in stored order; choose an index and seek on the result.
    Recordset openTable(const QString& table);
    // Read-only result of an SQL text; every value goes in as a bound parameter.
    Recordset openRecordset(const QString& sql, const Params& params = {}) const;
    // Runs one statement; returns the number of rows it changed.
    qint64 execute(const QString& sql, const Params& params = {});
    // Runs several statements without parameters (schema scripts of the builders only).
    void executeScript(const QString& sql);

    // Another SQLite file, whoever made it, readable on this connection as name."Table" and
    // for reading only: nothing run here can write it. A missing file gives error 3024 and is
    // never created. Not inside a transaction.
    void attachReadOnly(const QString& path, const QString& name);

    // Transactions nest: an inner one is a savepoint.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionDepth() const { return m_transactionDepth; }

    // A pragma that reads (a setting of the file, a check); one that changes something goes
    // through execute().
    std::optional<QVariant> pragmaValue(const QString& pragma) const;
    bool tableExists(const QString& table) const;
    // Error 3011 when missing.
    std::shared_ptr<const TableInfo> tableInfo(const QString& table) const;
    // Columns of a named index: "PrimaryKey", a stored index "<table>.<name>", or the name of a
    // key column. Error 3015 when the table has no such index.
    QStringList indexColumns(const QString& table, const QString& indexName) const;
    void forgetSchema();

    sqlite3* handle(); // error 3420 once closed

  private:
    friend class Statement;
    explicit Database(QString path);
    void configureConnection();
    void holdForWriting();
    void checkPages();
    sqlite3* connection() const; // error 3420 once closed
    // The statement cache and the table descriptions only spare work: reads that fill them
    // change nothing a caller can see, so const access may fill them too.
    sqlite3_stmt* acquire(const QString& sql) const;
    void release(const QString& sql, sqlite3_stmt* stmt) const;

    // The column description of a statement, kept with it while it stays prepared.
    std::shared_ptr<const ColumnDescription> describe(const QString& sql, sqlite3_stmt* stmt) const;

    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        std::shared_ptr<const ColumnDescription> columns;
    };

    QString m_path;
    sqlite3* m_db = nullptr;
    mutable QHash<QString, CachedStatement> m_statements;
    mutable QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    int m_transactionDepth = 0;
};

using DatabasePtr = std::shared_ptr<Database>;

// A prepared statement from the connection's cache, reset and unbound when it goes. Through a
// const connection only statements that read are taken (error 3219 for any other).
class Statement final {
  public:
    Statement(Database& db, const QString& sql, const Params& params = {});
    Statement(const Database& db, const QString& sql, const Params& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool step(); // true while there is a row
    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    QVariant column(int i, ColumnKind kind) const;
    // The same as column(i, ColumnKind::Text).toString() and column(i,
    // ColumnKind::Integer).toLongLong(), read straight from the row: the outputs read every
    // column of every document this way.
    QString text(int i) const;
    qint64 integer(int i) const;
    // The text of text(i) into `out`, reusing its memory when `out` holds it alone: a reader
    // that keeps its strings from row to row allocates only for a longer text. A value that is
    // absent gives the empty text.
    void textInto(int i, QString& out) const;
    // What the row holds, told without reading it: no value, an integer, a text.
    bool isNull(int i) const;
    bool isInteger(int i) const;
    bool isText(int i) const;
    // The same as text(i) == testo, a stored text compared in place without a QString made of
    // it: a save compares what it holds with what is stored before it writes anything.
    bool textIs(int i, QStringView testo) const;
    ColumnKind declaredKind(int i) const;
    std::shared_ptr<const ColumnDescription> description() const;

  private:
    Statement(const Database& db, const QString& sql, const Params& params, bool mayWrite);

    friend class Database;

    const Database& m_db;
    QString m_sql;
    sqlite3_stmt* m_stmt;
    mutable std::shared_ptr<const ColumnDescription> m_columns;
};

// The integer in the first column of the first row a reading statement gives (a key, a MIN or
// a MAX); std::nullopt when there is no row or no value.
std::optional<qint64> firstInteger(const Database& db, const QString& sql,
                                   const Params& params = {});

// Commits only when told to; anything that leaves the scope early rolls the work back.
class Transaction final {
  public:
    explicit Transaction(Database& db) : m_db(db) { m_db.beginTrans(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database& m_db;
    bool m_done = false;
};

// Tests only: the nth statement prepared from now on fails once, as a disk error would
// (0 turns it off). pendingStatementFault() is what is left of the count; 0 once it fired.
void injectStatementFault(int nth);
int pendingStatementFault();

} // namespace velk::db
