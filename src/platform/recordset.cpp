/*
 * Serves rows in one of two modes. In table mode (m_table set), the row order is a list of rowids
 * that ensureOrder fetches lazily, sorted by the chosen index columns. The current row is known by
 * its rowid, read with a single-row query and cached, and edits gathered in m_pending are written
 * by update through m_writer. In query mode, appendRow copies every cell of the result into
 * m_cells and m_bytes up front, and m_pos indexes those rows directly. setIndex, inserts and
 * updates mark the order stale, and the next move, end test or seek-position lookup rebuilds it.
 */
#include "platform/recordset.h"

#include "platform/database.h"
#include "platform/errors.h"
#include "platform/textkey.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <type_traits>

namespace velk::db {

namespace {
// Where a seek that found nothing leaves the position before the order is known.
constexpr qsizetype kPastEnd = std::numeric_limits<qsizetype>::max() / 2;
} // namespace

// Throws for a closed recordset, for one never bound to a connection, and for one whose connection
// has since closed.
void Recordset::ensureUsable() const
{
    if (m_closed || !m_db || !m_db->isOpen())
        throw Error(ErrObjectInvalid);
}

// The usability check comes first, so a closed query result reports an invalid object rather than
// an invalid operation.
void Recordset::requireTable() const
{
    ensureUsable();
    if (!m_table)
        throw Error(ErrInvalidOperation);
}

void Recordset::close()
{
    m_closed = true;
    m_cells.clear();
    m_bytes.clear();
    m_rowCount = 0;
    m_order.clear();
    m_positionOf.clear();
}

void Recordset::ensureOrder()
{
    if (!m_table || m_orderValid)
        return;
    // Text index columns sort with the same collation that seek orders by, so positions in m_order
    // agree with seeks; rowid comes last so rows with equal keys keep insertion order.
    QStringList orderBy;
    for (const QString& column : m_indexColumns) {
        const int idx = m_table->columnIndex(column);
        QString term = quoteIdentifier(column);
        if (idx >= 0 && m_table->columns[idx].kind == ColumnKind::Text)
            term += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        orderBy << term;
    }
    orderBy << QStringLiteral("rowid");
    Statement st(*m_db,
                 QStringLiteral("SELECT rowid FROM %1 ORDER BY %2")
                     .arg(quoteIdentifier(m_table->name), orderBy.join(QStringLiteral(", "))));
    m_order.clear();
    m_positionOf.clear();
    while (st.step()) {
        const qint64 id = st.column(0, ColumnKind::Integer).toLongLong();
        m_positionOf.insert(id, qsizetype(m_order.size()));
        m_order.push_back(id);
    }
    m_orderValid = true;
    // With no known current row, a position left past the end (kPastEnd after a failed seek) is
    // clamped to rowCount(), so eof() holds and movePrevious lands on the last row.
    if (!m_current && m_pos > rowCount())
        m_pos = rowCount();
    // A known current row keeps its identity across the rebuild and takes its new index as the
    // position; a rowid no longer in the table puts the position past the end.
    if (m_current) {
        const auto it = m_positionOf.constFind(*m_current);
        m_pos = it != m_positionOf.constEnd() ? *it : qsizetype(m_order.size());
    }
}

qsizetype Recordset::rowCount() const
{
    // Table rows are counted from the order list, so the count is only meaningful after
    // ensureOrder; query rows are counted as appendRow stores them.
    return m_table ? qsizetype(m_order.size()) : m_rowCount;
}

bool Recordset::bof()
{
    ensureUsable();
    ensureOrder();
    // An empty set is both bof and eof; otherwise bof holds only at position -1, reached by
    // movePrevious from the first row.
    return rowCount() == 0 || m_pos < 0;
}

bool Recordset::eof()
{
    ensureUsable();
    ensureOrder();
    return rowCount() == 0 || m_pos >= rowCount();
}

void Recordset::afterMove()
{
    // Every move clears the deleted and no-match states; in table mode the rowid is taken from the
    // new position, or reset when the position is -1 or rowCount().
    m_currentDeleted = false;
    m_noMatch = false;
    if (m_table) {
        if (m_pos >= 0 && m_pos < rowCount())
            m_current = m_order[size_t(m_pos)];
        else
            m_current.reset();
    }
}

void Recordset::moveFirst()
{
    ensureUsable();
    ensureOrder();
    if (rowCount() == 0)
        throw Error(ErrNoCurrentRecord);
    m_pos = 0;
    afterMove();
}

void Recordset::moveLast()
{
    ensureUsable();
    ensureOrder();
    if (rowCount() == 0)
        throw Error(ErrNoCurrentRecord);
    m_pos = rowCount() - 1;
    afterMove();
}

void Recordset::moveNext()
{
    ensureUsable();
    ensureOrder();
    // Moving on from past the end throws, while from -1 it goes to row 0. In the delete case, rows
    // 10, 20, 30 with 20 deleted at position 1 leave 10, 30 and position 1, so the next row is 30
    // with no increment.
    if (m_pos >= rowCount())
        throw Error(ErrNoCurrentRecord);
    // After a delete the following row already stands where the deleted one was.
    if (!m_currentDeleted)
        ++m_pos;
    afterMove();
}

void Recordset::movePrevious()
{
    ensureUsable();
    ensureOrder();
    // Throws only at -1 or on an empty set; from past the end it steps back onto the last row.
    if (m_pos < 0 || rowCount() == 0)
        throw Error(ErrNoCurrentRecord);
    --m_pos;
    afterMove();
}

// For a table this is every row of the table, and it runs the order query when the order is stale.
qsizetype Recordset::recordCount()
{
    ensureUsable();
    ensureOrder();
    return rowCount();
}

int Recordset::fieldCount() const
{
    if (m_table)
        return int(m_table->columns.size());
    return m_columns ? int(m_columns->names.size()) : 0;
}

QString Recordset::fieldName(int i) const
{
    // An index outside the columns gives the empty name, as does a query with no column
    // description.
    if (m_table)
        return i >= 0 && i < m_table->columns.size() ? m_table->columns[i].name : QString();
    return m_columns ? m_columns->names.value(i) : QString();
}

bool Recordset::hasField(const QString& name) const
{
    if (m_table)
        return m_table->columnIndex(name) >= 0;
    return m_columns && m_columns->indexOf(name) >= 0;
}

int Recordset::columnIndexOrThrow(const QString& name) const
{
    // Resolves through the table's or the result's description only, without the m_nextColumn hint
    // that queryColumnOrThrow uses.
    const int idx = m_table     ? m_table->columnIndex(name)
                    : m_columns ? m_columns->indexOf(name)
                                : -1;
    if (idx < 0)
        throw Error(ErrItemNotFound, name);
    return idx;
}

qint64 Recordset::currentRowId()
{
    // A rowid known from a seek or move wins. Failing that, the position is mapped through the
    // order, unless the last seek found nothing or the current row was deleted; both of those
    // throw no-current-record.
    if (m_current && !m_currentDeleted)
        return *m_current;
    if (!m_noMatch && !m_currentDeleted) {
        ensureOrder();
        if (m_pos >= 0 && m_pos < rowCount()) {
            m_current = m_order[size_t(m_pos)];
            return *m_current;
        }
    }
    throw Error(ErrNoCurrentRecord);
}

const QVector<QVariant>& Recordset::currentRow()
{
    const qint64 id = currentRowId();
    // The whole row is reread only when the current rowid changed; update and deleteRow clear
    // m_rowCacheId so that stored changes are read fresh.
    if (m_rowCacheId != id) {
        Statement st(
            *m_db,
            QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(quoteIdentifier(m_table->name)),
            {id});
        // The rowid is known but the row is no longer in the table.
        if (!st.step())
            throw Error(ErrNoCurrentRecord);
        m_rowCache.clear();
        for (int i = 0; i < m_table->columns.size(); ++i)
            m_rowCache << st.column(i, m_table->columns[i].kind);
        m_rowCacheId = id;
    }
    return m_rowCache;
}

void Recordset::appendRow(sqlite3_stmt* stmt)
{
    static_assert(std::is_trivial_v<Cell>);
    const size_t n = size_t(m_columns->names.size());
    // Most results are a few rows: room for some at once, then twice as much each time.
    if (m_cells.capacity() - m_cells.size() < n)
        m_cells.reserve(std::max(2 * m_cells.capacity(), m_cells.size() + 8 * n));
    for (size_t i = 0; i < n; ++i) {
        Cell c;
        // Each cell keeps the type the engine reports for this row, not the declared kind;
        // cellValue converts it only when read.
        c.type = sqlite3_column_type(stmt, int(i));
        c.size = 0;
        switch (c.type) {
        case SQLITE_INTEGER:
            c.integer = sqlite3_column_int64(stmt, int(i));
            break;
        case SQLITE_FLOAT:
            c.real = sqlite3_column_double(stmt, int(i));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(
                c.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, int(i)))
                                      : sqlite3_column_blob(stmt, int(i)));
            // The size is taken after the pointer, as SQLite requires, so it counts the bytes of
            // the form just fetched.
            c.size = sqlite3_column_bytes(stmt, int(i));
            // The offset is recorded before appending; the buffer grows by doubling, with at least
            // 1024 bytes of slack beyond the value.
            c.offset = qsizetype(m_bytes.size());
            if (m_bytes.capacity() - m_bytes.size() < size_t(c.size))
                m_bytes.reserve(
                    std::max(2 * m_bytes.capacity(), m_bytes.size() + 1024 + size_t(c.size)));
            m_bytes.insert(m_bytes.end(), bytes, bytes + c.size);
            break;
        }
        default:
            // A null still gets a defined payload, so the whole cell is initialised.
            c.integer = 0;
            break;
        }
        m_cells.push_back(c);
    }
    ++m_rowCount;
}

int Recordset::queryColumnOrThrow(const QString& name)
{
    // The column as the statement spells it, where the last one read left off, then anywhere
    // (the last of that spelling, as the description finds it); in another letter case only
    // through the description.
    const QStringList& names = m_columns->names;
    const int n = int(names.size());
    int idx = -1;
    if (m_nextColumn < n && names[m_nextColumn] == name &&
        m_columns->byName.size() == names.size()) {
        idx = m_nextColumn;
    } else {
        // The scan runs from the end, so with columns "id", "nome", "id" a read of "id" resolves
        // to column 2.
        for (int i = n - 1; i >= 0; --i) {
            if (names[i] == name) {
                idx = i;
                break;
            }
        }
        if (idx < 0)
            idx = m_columns->indexOf(name);
        if (idx < 0)
            throw Error(ErrItemNotFound, name);
    }
    // The hint wraps to 0 after the last column: reading a, b, c and then a again hits the fast
    // path each time.
    m_nextColumn = idx + 1 < n ? idx + 1 : 0;
    return idx;
}

const Recordset::Cell& Recordset::cellOf(const QString& name, int& column)
{
    ensureUsable();
    column = queryColumnOrThrow(name);
    // Cells are row-major: row 2 of a 3-column result, column 1, is cell 2*3+1 = 7.
    if (m_pos < 0 || m_pos >= m_rowCount)
        throw Error(ErrNoCurrentRecord);
    return m_cells[size_t(m_pos) * size_t(m_columns->names.size()) + size_t(column)];
}

QVariant Recordset::cellValue(const Cell& c, int column) const
{
    switch (c.type) {
    case SQLITE_INTEGER:
        // Integers take the declared kind's shape: nonzero is true for a boolean, and a text
        // column gets the decimal string.
        switch (m_columns->kinds[column]) {
        case ColumnKind::Boolean:
            return QVariant(c.integer != 0);
        case ColumnKind::Text:
            return QVariant(QString::number(c.integer));
        default:
            return QVariant(c.integer);
        }
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_TEXT:
        return QVariant(cellText(c));
    case SQLITE_BLOB:
        // The engine gives no bytes at all for an empty blob.
        return QVariant(QByteArray(c.size == 0 ? nullptr : m_bytes.data() + c.offset, c.size));
    default:
        return {};
    }
}

QVariant Recordset::value(const QString& name)
{
    if (!m_table) {
        int column = 0;
        const Cell& c = cellOf(name, column);
        return cellValue(c, column);
    }
    ensureUsable();
    const int idx = columnIndexOrThrow(name);
    // During an edit a pending value wins; a row being added has nothing stored, so its unset
    // columns read as an invalid QVariant.
    if (m_editMode != EditMode::None) {
        const auto it = m_pending.constFind(idx);
        if (it != m_pending.constEnd())
            return *it;
        if (m_editMode == EditMode::Add)
            return {};
    }
    return currentRow().at(idx);
}

bool Recordset::isNull(const QString& name)
{
    // Only a null makes a null QVariant of what a query gives.
    if (!m_table) {
        int column = 0;
        return cellOf(name, column).type == SQLITE_NULL;
    }
    // An unset column of a row being added counts as null here.
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

QString Recordset::text(const QString& name)
{
    if (!m_table) {
        int column = 0;
        const Cell& c = cellOf(name, column);
        // A text cell is decoded directly, with no QVariant in between; other non-null types go
        // through cellValue.
        if (c.type == SQLITE_TEXT)
            return cellText(c);
        if (c.type == SQLITE_NULL)
            return {};
        return cellValue(c, column).toString();
    }
    const QVariant v = value(name);
    return v.isValid() ? v.toString() : QString();
}

void Recordset::setIndex(const QString& indexName)
{
    requireTable();
    // Changing the index forgets the current row and leaves the order stale; position 0 makes the
    // first row current once the order is rebuilt.
    m_indexColumns = m_db->indexColumns(m_table->name, indexName);
    m_indexName = indexName;
    m_orderValid = false;
    m_current.reset();
    m_currentDeleted = false;
    m_pos = 0;
}

void Recordset::seek(const QString& comparison, const Params& key)
{
    requireTable();
    // Only equality seeks are supported; surrounding blanks are ignored.
    if (comparison.trimmed() != QLatin1String("="))
        throw Error(ErrInvalidOperation, comparison);
    if (m_indexColumns.isEmpty())
        throw Error(ErrInvalidOperation, QStringLiteral("Seek senza indice"),
                    QStringLiteral("Operazione non valida: nessun indice scelto per la ricerca."));
    // The key may cover a prefix of the index columns, but never more columns than the index has.
    if (key.isEmpty() || key.size() > m_indexColumns.size())
        throw Error(ErrInvalidOperation);

    QStringList where;
    QStringList orderBy;
    Params params;
    // Every index column goes into the ORDER BY, even past the key, so a partial key picks the
    // first match in full index order.
    for (int i = 0; i < m_indexColumns.size(); ++i) {
        const QString column = quoteIdentifier(m_indexColumns[i]);
        const int idx = m_table->columnIndex(m_indexColumns[i]);
        const bool isText = idx >= 0 && m_table->columns[idx].kind == ColumnKind::Text;
        orderBy << (isText ? column + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation)
                           : column);
        if (i >= key.size())
            continue;
        const QVariant& k = key[i];
        // A null key part matches with IS NULL, since = never matches a null.
        if (!k.isValid() || k.isNull()) {
            where << column + QStringLiteral(" IS NULL");
            continue;
        }
        if (!isText) {
            params << k;
            where << QStringLiteral("%1 = ?%2").arg(column).arg(params.size());
            continue;
        }
        where << textKeyCondition(column, k.toString(), params);
    }
    orderBy << QStringLiteral("rowid");
    // With the whole key given, the rows that match are equal in index order and the first is
    // the oldest; MIN spares the sort that an ORDER BY would set up for every seek.
    const QString sql =
        key.size() == m_indexColumns.size()
            ? QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE %2")
                  .arg(quoteIdentifier(m_table->name), where.join(QStringLiteral(" AND ")))
            : QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                  .arg(quoteIdentifier(m_table->name), where.join(QStringLiteral(" AND ")),
                       orderBy.join(QStringLiteral(", ")));
    Statement st(*m_db, sql, params);
    m_currentDeleted = false;
    // MIN over no rows still yields one row holding NULL, hence the validity test.
    if (st.step() && st.column(0, ColumnKind::Integer).isValid()) {
        m_noMatch = false;
        m_current = st.column(0, ColumnKind::Integer).toLongLong();
        // When the order is stale, ensureOrder later places m_current; a rowid missing from the
        // order means past the end.
        if (m_orderValid)
            m_pos = m_positionOf.value(*m_current, rowCount());
    } else {
        m_noMatch = true;
        m_current.reset();
        // With the order unknown, kPastEnd keeps the position past any row until ensureOrder
        // clamps it.
        m_pos = m_orderValid ? rowCount() : kPastEnd;
    }
}

void Recordset::addNew()
{
    requireTable();
    m_editMode = EditMode::Add;
    m_pending.clear();
}

void Recordset::edit()
{
    requireTable();
    // Called only for its check: with no current row, edit throws before edit mode starts.
    currentRowId();
    m_editMode = EditMode::Edit;
    m_pending.clear();
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    requireTable();
    if (m_editMode == EditMode::None)
        throw Error(ErrUpdateWithoutEdit);
    // Pending values are keyed by column index, so setting a column twice keeps the last value.
    m_pending.insert(columnIndexOrThrow(name), value);
}

void Recordset::cancelUpdate()
{
    requireTable();
    m_editMode = EditMode::None;
    m_pending.clear();
}

void Recordset::update()
{
    requireTable();
    if (m_editMode == EditMode::None)
        throw Error(ErrUpdateWithoutEdit);
    // Sorting makes the column list and the parameters follow column order.
    QList<int> columns = m_pending.keys();
    std::sort(columns.begin(), columns.end());
    Params params;
    QStringList names;
    for (int idx : columns) {
        names << quoteIdentifier(m_table->columns[idx].name);
        params << m_pending.value(idx);
    }
    const QString table = quoteIdentifier(m_table->name);
    if (m_editMode == EditMode::Add) {
        QString sql;
        // An add with nothing set inserts a row of defaults.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 1; i <= names.size(); ++i)
                marks << QStringLiteral("?%1").arg(i);
            sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        m_writer->execute(sql, params);
        // The new rowid comes from the writer connection and is kept for moveToLastModified; the
        // current row is left as it was.
        m_lastModified = sqlite3_last_insert_rowid(m_writer->handle());
        m_orderValid = false;
    } else {
        const qint64 id = currentRowId();
        // An edit with nothing set writes nothing, but the row still becomes the last modified.
        if (!names.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << QStringLiteral("%1 = ?%2").arg(names[i]).arg(i + 1);
            // The rowid is bound last: two columns give SET a = ?1, b = ?2 WHERE rowid = ?3.
            params << id;
            m_writer->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                  .arg(table, sets.join(QStringLiteral(", ")))
                                  .arg(params.size()),
                              params);
            // A changed index column moves the row in index order.
            m_orderValid = false;
        }
        m_lastModified = id;
        m_rowCacheId.reset();
    }
    m_editMode = EditMode::None;
    m_pending.clear();
}

void Recordset::deleteRow()
{
    requireTable();
    const qint64 id = currentRowId();
    // The order must be known so the deleted row's slot can be kept as the position.
    ensureOrder();
    m_writer->execute(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteIdentifier(m_table->name)),
        {id});
    const auto it = m_positionOf.constFind(id);
    if (it != m_positionOf.constEnd()) {
        const qsizetype pos = *it;
        // Every later row shifts down one, so the whole position map is rebuilt.
        m_order.erase(m_order.begin() + pos);
        m_positionOf.clear();
        for (qsizetype i = 0; i < qsizetype(m_order.size()); ++i)
            m_positionOf.insert(m_order[size_t(i)], i);
        m_pos = pos;
    }
    // Until the next move there is no current row; moveNext then reaches the row that now fills
    // the slot.
    m_current.reset();
    m_currentDeleted = true;
    m_rowCacheId.reset();
}

void Recordset::moveToLastModified()
{
    requireTable();
    // Zero means this recordset has stored no row yet.
    if (m_lastModified == 0)
        throw Error(ErrNoCurrentRecord);
    m_current = m_lastModified;
    m_currentDeleted = false;
    m_noMatch = false;
    // When the order is stale, ensureOrder finds the position from m_current later.
    if (m_orderValid)
        m_pos = m_positionOf.value(*m_current, rowCount());
}

} // namespace velk::db
