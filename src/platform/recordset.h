#pragma once

#include "platform/tableinfo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace velk::db {

using Params = QVariantList;

class Database;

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

    // A value of a query result as the engine gave it, copied out of the statement.
    // Plain data, so that a growing result moves its cells as bytes.
    struct Cell {
        union {
            qint64 integer;
            double real;
            qsizetype offset; // of a text's or blob's bytes in m_bytes
        };
        int size; // bytes of a text or blob
        int type; // the engine's type code (integer, float, text, blob or null)
    };
    // The value of `name` in the current row of a query result, and its column; the errors in
    // the order value() gives them (3265 before 3021).
    const Cell& cellOf(const QString& name, int& column);
    int queryColumnOrThrow(const QString& name);
    QVariant cellValue(const Cell& c, int column) const;
    QString cellText(const Cell& c) const;
    void appendRow(sqlite3_stmt* stmt);

    // Keeps the connection alive while the rows are in use and tells whether it is still open.
    std::shared_ptr<const Database> m_db;
    bool m_closed = false;

    // Table access; the connection that row edits go to (held alive by m_db).
    Database* m_writer = nullptr;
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

    // Query results: every value as the engine stored it (integer, real, UTF-8 text, bytes or
    // null), copied out of the statement when it ran, so that the rows stay as they were read
    // whatever the connection writes or runs next; made a QVariant or a text, of its column's
    // kind, only when read. Row after row, fieldCount() cells each; the texts and blobs one
    // after another in one buffer.
    std::shared_ptr<const ColumnDescription> m_columns;
    std::vector<Cell> m_cells;
    std::vector<char> m_bytes;
    qsizetype m_rowCount = 0;
    int m_nextColumn = 0; // callers read a row's columns mostly in order: looked at first

    qsizetype m_pos = 0; // position; -1 before the first row, rowCount() after the last
};

} // namespace velk::db
