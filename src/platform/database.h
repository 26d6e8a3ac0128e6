#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velk::db {

using Params = QVariantList;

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

enum class ColumnKind { Integer, Real, Text, Boolean, Blob };

struct ColumnInfo {
    QString name;
    QString declaredType;
    ColumnKind kind = ColumnKind::Text;
    int primaryKeyPosition = 0; // 1-based position in the key, 0 when not part of it
};

struct TableInfo {
    QString name;
    QVector<ColumnInfo> columns;
    QHash<QString, int> byFoldedName;
    QStringList primaryKey;
    bool hasIntegerKey = false; // the key is the row id itself

    int columnIndex(const QString& column) const; // -1 when missing
};

class Recordset;
class Statement;

class Database final : public std::enable_shared_from_this<Database> {
  public:
    enum class OpenMode {
        Archive,   // an existing file of the program's (checked by its application id)
        Catalogue, // an existing catalogue of norms (checked by its own application id)
        AnySqlite, // an existing SQLite file, whoever made it
        Create     // a new, empty file; fails when the file exists
    };

    // Never creates a file unless asked to: a missing file gives error 3024.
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
    Recordset openRecordset(const QString& sql, const Params& params = {});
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

    std::optional<QVariant> pragmaValue(const QString& pragma);
    bool tableExists(const QString& table);
    std::shared_ptr<const TableInfo> tableInfo(const QString& table); // error 3011 when missing
    // Columns of a named index: "PrimaryKey", a stored index "<table>.<name>", or the name of a
    // key column. Error 3015 when the table has no such index.
    QStringList indexColumns(const QString& table, const QString& indexName);
    void forgetSchema() { m_tables.clear(); }

    sqlite3* handle(); // error 3420 once closed

  private:
    friend class Statement;
    explicit Database(QString path);
    void configureConnection();
    sqlite3_stmt* acquire(const QString& sql);
    void release(const QString& sql, sqlite3_stmt* stmt);

    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    QString m_path;
    sqlite3* m_db = nullptr;
    QHash<QString, CachedStatement> m_statements;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    int m_transactionDepth = 0;
};

using DatabasePtr = std::shared_ptr<Database>;

// A prepared statement from the connection's cache, reset and unbound when it goes.
class Statement final {
  public:
    Statement(Database& db, const QString& sql, const Params& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool step(); // true while there is a row
    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    QVariant column(int i, ColumnKind kind) const;
    ColumnKind declaredKind(int i) const;

  private:
    Database& m_db;
    QString m_sql;
    sqlite3_stmt* m_stmt;
};

// A row set in the manner the commands expect of it: a current row, moves, end tests, columns
// read by name whatever their letter case, and (for a table) index seeks and row edits.
class Recordset final {
  public:
    Recordset() = default;
    Recordset(Recordset&&) noexcept = default;
    Recordset& operator=(Recordset&&) noexcept = default;

    bool isTable() const { return m_table != nullptr; }
    void close();

    bool bof();
    bool eof();
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    qsizetype recordCount();

    int fieldCount() const;
    QString fieldName(int i) const;
    bool hasField(const QString& name) const;
    QVariant value(const QString& name); // errors 3021 (no current row), 3265 (no such column)
    QVariant operator[](const QString& name) { return value(name); }
    bool isNull(const QString& name);
    QString text(const QString& name); // no value reads as the empty text

    // Table access only.
    void setIndex(const QString& indexName);
    const QString& index() const { return m_indexName; }
    void seek(const QString& comparison, const Params& key);
    bool noMatch() const { return m_noMatch; }
    void addNew();
    void edit();
    void setValue(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();
    void deleteRow();
    // The row stored last (added or edited) becomes the current one.
    void moveToLastModified();
    qint64 lastModifiedRowId() const { return m_lastModified; }

  private:
    friend class Database;
    enum class EditMode { None, Edit, Add };

    void ensureUsable() const;
    void ensureOrder();
    void requireTable() const;
    qsizetype rowCount() const;
    qint64 currentRowId();
    const QVector<QVariant>& currentRow();
    int columnIndexOrThrow(const QString& name) const;
    void afterMove();

    DatabasePtr m_db;
    bool m_closed = false;

    // Table access
    std::shared_ptr<const TableInfo> m_table;
    QString m_indexName;
    QStringList m_indexColumns;
    std::vector<qint64> m_order;
    QHash<qint64, qsizetype> m_positionOf;
    bool m_orderValid = false;
    std::optional<qint64> m_current; // known current row id (after a seek or a move)
    bool m_currentDeleted = false;
    QVector<QVariant> m_rowCache;
    std::optional<qint64> m_rowCacheId;
    EditMode m_editMode = EditMode::None;
    QHash<int, QVariant> m_pending;
    qint64 m_lastModified = 0;
    bool m_noMatch = false;

    // Query results
    QStringList m_names;
    QHash<QString, int> m_nameIndex;
    std::vector<QVector<QVariant>> m_rows;

    qsizetype m_pos = 0; // position; -1 before the first row, rowCount() after the last
};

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

QString quoteIdentifier(const QString& name);

// Tests only: the nth statement prepared from now on fails once, as a disk error would
// (0 turns it off). pendingStatementFault() is what is left of the count; 0 once it fired.
void injectStatementFault(int nth);
int pendingStatementFault();

} // namespace velk::db
