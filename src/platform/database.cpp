#include "platform/database.h"

#include "platform/errors.h"
#include "platform/textcompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace velk::db {

namespace {

// What the engine says, short enough for a message box: its messages are one line, but one
// that quotes a statement could be long.
QString engineMessage(sqlite3* db, int rc)
{
    QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    constexpr qsizetype kLongest = 200;
    if (message.size() > kLongest)
        message = message.left(kLongest) + QStringLiteral("…");
    return message;
}

// An engine failure as the error the commands know. The message names the file and the cause;
// the statement, which users cannot act on, goes only into the detail.
[[noreturn]] void throwEngine(sqlite3* db, int rc, const QString& file, const QString& sql = {})
{
    const QString message = engineMessage(db, rc);
    const QString detail = sql.isEmpty() ? message : sql + QStringLiteral(": ") + message;
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        // Only a key or index taken twice is "duplicate values"; any other refusal (a trigger,
        // a value missing where one is required) says the engine's own cause.
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
            rc == SQLITE_CONSTRAINT_ROWID)
            throw Error(ErrDuplicateKey, detail);
        throw Error(ErrEngine, detail, errorDescription(ErrEngine, message));
    case SQLITE_FULL:
        throw Error(ErrDiskFull, file);
    case SQLITE_READONLY:
        throw Error(ErrReadOnlyArchive, file);
    case SQLITE_IOERR:
        throw Error(ErrDiskOrNetwork, detail,
                    QStringLiteral("Errore del disco o della rete su '%1': lettura o scrittura "
                                   "non riuscita.")
                        .arg(file));
    case SQLITE_CANTOPEN:
        throw Error(ErrDiskOrNetwork, detail,
                    QStringLiteral("Errore del disco o della rete: impossibile aprire '%1' o il "
                                   "file di ripristino accanto a esso.")
                        .arg(file));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(ErrFileInUse, file);
    case SQLITE_NOTADB:
        throw Error(ErrNotAnArchive, file);
    case SQLITE_CORRUPT:
        throw Error(ErrDamagedArchive, file);
    default:
        throw Error(ErrEngine, detail, errorDescription(ErrEngine, message));
    }
}

// The one reader of stored UTF-8, for every caller: a fresh text, a text into a kept string, a
// text compared in place. It reads what QString::fromUtf8 reads, with one difference: a leading
// U+FEFF is a character of the stored text, never a byte-order mark to drop. A byte that does
// not start a well-formed sequence (out of place, overlong, a surrogate's code, beyond U+10FFFF,
// cut short) is read as one U+FFFD and the reading goes on at the next byte, as Qt mends it.
//
// `out` takes what is read: ascii(block, k), the first k of the sixteen bytes at `block` (all
// ASCII); unit(u), one code point. Either may stop the reading by giving false.
template <typename Out> bool readUtf8(const uchar* s, qsizetype n, Out& out)
{
    const auto next = [s, n](qsizetype j) { return j < n && (s[j] & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < n;) {
        // Sixteen plain ASCII bytes at once, the usual case.
        if (i + 16 <= n) {
#if defined(__SSE2__)
            const unsigned others = unsigned(
                _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
#else
            unsigned others = 0;
            for (int k = 0; k < 16; ++k)
                others |= unsigned(s[i + k] >> 7) << k;
#endif
            const int ascii = others == 0 ? 16 : std::countr_zero(others);
            if (ascii > 0 && !out.ascii(s + i, ascii))
                return false;
            i += ascii;
            if (ascii == 16)
                continue;
        }
        const unsigned c = s[i];
        char32_t u = QChar::ReplacementCharacter;
        int length = 1;
        if (c < 0x80) {
            u = c;
        } else if (c >= 0xC2 && c < 0xE0) {
            if (next(i + 1)) {
                u = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
                length = 2;
            }
        } else if (c >= 0xE0 && c < 0xF0) {
            if (next(i + 1) && next(i + 2)) {
                const char32_t v =
                    ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
                if (v >= 0x800 && !QChar::isSurrogate(v)) {
                    u = v;
                    length = 3;
                }
            }
        } else if (c >= 0xF0 && c < 0xF5) {
            if (next(i + 1) && next(i + 2) && next(i + 3)) {
                const char32_t v = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) |
                                   ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
                if (v >= 0x10000 && v <= 0x10FFFF) {
                    u = v;
                    length = 4;
                }
            }
        }
        if (!out.unit(u))
            return false;
        i += length;
    }
    return true;
}

// What is read, written from `d` on. Never more UTF-16 units than bytes: the room of the bytes
// is enough, and the sixteen units of a block always fit where they are written.
struct Utf8Writer {
    char16_t* d;
    qsizetype w = 0;

    bool ascii(const uchar* block, int k)
    {
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + w), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + w + 8), _mm_unpackhi_epi8(bytes, zero));
#else
        for (int j = 0; j < k; ++j)
            d[w + j] = char16_t(block[j]);
#endif
        w += k;
        return true;
    }
    bool unit(char32_t u)
    {
        if (QChar::requiresSurrogates(u)) {
            d[w++] = QChar::highSurrogate(u);
            d[w++] = QChar::lowSurrogate(u);
        } else {
            d[w++] = char16_t(u);
        }
        return true;
    }
};

// What is read, held against a text unit by unit; stops at the first that differs.
struct Utf8Comparer {
    QStringView text;
    qsizetype r = 0;

    bool ascii(const uchar* block, int k)
    {
        if (r + k > text.size())
            return false;
        const char16_t* t = text.utf16() + r;
        r += k;
#if defined(__SSE2__)
        if (k == 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
            const __m128i zero = _mm_setzero_si128();
            const __m128i lo =
                _mm_cmpeq_epi16(_mm_unpacklo_epi8(bytes, zero),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
            const __m128i hi =
                _mm_cmpeq_epi16(_mm_unpackhi_epi8(bytes, zero),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 8)));
            return _mm_movemask_epi8(_mm_and_si128(lo, hi)) == 0xFFFF;
        }
#endif
        for (int j = 0; j < k; ++j)
            if (t[j] != block[j])
                return false;
        return true;
    }
    bool unit(char32_t u)
    {
        if (QChar::requiresSurrogates(u)) {
            if (r + 2 > text.size() || text[r].unicode() != QChar::highSurrogate(u) ||
                text[r + 1].unicode() != QChar::lowSurrogate(u))
                return false;
            r += 2;
            return true;
        }
        if (r >= text.size() || text[r].unicode() != u)
            return false;
        ++r;
        return true;
    }
};

// A UTF-8 text written over `out`, its memory reused when `out` holds it alone.
void utf8Into(const char* bytes, qsizetype size, QString& out)
{
    out.resize(size);
    Utf8Writer writer{reinterpret_cast<char16_t*>(out.data())};
    readUtf8(reinterpret_cast<const uchar*>(bytes), size, writer);
    out.truncate(writer.w);
}

// A stored text as a string of its own. An empty text is an empty text, not a missing one.
QString textFromUtf8(const char* bytes, qsizetype size)
{
    if (!bytes)
        return QString();
    QString out(size, Qt::Uninitialized);
    utf8Into(bytes, size, out);
    return out;
}

// Whether the UTF-8 bytes read as `text`.
bool utf8Equals(const char* bytes, qsizetype size, QStringView text)
{
    // Every UTF-16 unit read takes at least one byte and at most three.
    if (size < text.size() || size > 3 * text.size())
        return false;
    Utf8Comparer comparer{text};
    return readUtf8(reinterpret_cast<const uchar*>(bytes), size, comparer) &&
           comparer.r == text.size();
}

// The same, folded.
void foldUtf8Into(const char* bytes, int size, QString& out)
{
    utf8Into(bytes, size, out);
    foldTextInPlace(out);
}

// VFOLD: the program's comparison. Equal bytes are equal texts; any other pair is folded into
// buffers kept from call to call, since the engine calls this once per row it compares.
int collateText(void*, int lenA, const void* a, int lenB, const void* b)
{
    if (lenA == lenB && std::memcmp(a, b, size_t(lenA)) == 0)
        return 0;
    thread_local QString fa;
    thread_local QString fb;
    foldUtf8Into(static_cast<const char*>(a), lenA, fa);
    foldUtf8Into(static_cast<const char*>(b), lenB, fb);
    return compareFolded(fa, fb);
}

// The text of an argument, folded into `out` without a fresh allocation per row.
void foldArgumentInto(sqlite3_value* v, QString& out)
{
    foldUtf8Into(static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(v))),
                 sqlite3_value_bytes(v), out);
}

// vcontains(text, words): whether the folded text holds the folded words. The words are the
// same for every row of a statement: folded once and kept with it.
void containsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 1));
    QString local;
    if (!pattern) {
        auto* folded = new QString;
        foldArgumentInto(argv[1], *folded);
        sqlite3_set_auxdata(ctx, 1, folded, [](void* p) { delete static_cast<QString*>(p); });
        // The engine may drop it at once (a words argument that is not constant).
        pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            foldArgumentInto(argv[1], local);
            pattern = &local;
        }
    }
    thread_local QString text;
    foldArgumentInto(argv[0], text);
    sqlite3_result_int(ctx, QStringView(text).contains(*pattern) ? 1 : 0);
}

// vfold(text): the text folded as the program compares it (the full-text index holds it so).
void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    thread_local QString text;
    foldArgumentInto(argv[0], text);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(ctx, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc =
                sqlite3_bind_blob64(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = v.toString();
            // Half a UTF-16 pair has no UTF-8 form: it would go in as "?" and the text would
            // come back changed.
            if (!text.isValidUtf16())
                throw Error(ErrInvalidOperation, text,
                            QStringLiteral("Il testo contiene un carattere non valido (metà di una "
                                           "coppia UTF-16) e non può essere salvato."));
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text64(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throwEngine(db, rc, QString());
}

QVariant readColumn(sqlite3_stmt* stmt, int i, ColumnKind kind)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(stmt, i);
        if (kind == ColumnKind::Boolean)
            return QVariant(n != 0);
        if (kind == ColumnKind::Text)
            return QVariant(QString::number(n));
        return QVariant(n);
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant(textFromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                     sqlite3_column_bytes(stmt, i)));
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Database

Database::Database(QString path) : m_path(std::move(path)) {}

Database::~Database()
{
    close();
}

namespace {

[[noreturn]] void throwReadOnly(const QString& path, const QString& why)
{
    throw Error(ErrReadOnlyArchive, path,
                QStringLiteral("Impossibile usare l'archivio '%1': %2 Il programma deve poterlo "
                               "modificare.")
                    .arg(path, why));
}

[[noreturn]] void throwDamagedPages(const QString& path)
{
    throw Error(ErrDamagedArchive, path,
                QStringLiteral("L'archivio '%1' è danneggiato e non può essere usato: il "
                               "controllo del file ha trovato pagine rovinate o mancanti.")
                    .arg(path));
}

} // namespace

DatabasePtr Database::open(const QString& path, OpenMode mode)
{
    const QFileInfo info(path);
    // An archive (and a file being made) is written from its open on: what would stop the
    // writing is told now, not at the first save.
    const bool writer = mode == OpenMode::Archive || mode == OpenMode::Create;
    if (mode == OpenMode::Create) {
        if (info.exists())
            throw Error(ErrDuplicateKey, path,
                        QStringLiteral("Il file '%1' esiste già.").arg(path));
    } else if (!info.exists() || !info.isFile()) {
        throw Error(ErrDatabaseNotFound, path);
    }
    if (writer) {
        // The engine writes its rollback journal beside the file.
        if (!QFileInfo(info.absolutePath()).isWritable())
            throwReadOnly(path, QStringLiteral("la cartella che lo contiene non consente di "
                                               "scrivere."));
        if (mode == OpenMode::Archive && !info.isWritable())
            throwReadOnly(path, QStringLiteral("il file è in sola lettura."));
    }

    DatabasePtr db(new Database(path));
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                      (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray native = path.toUtf8();
    int rc = sqlite3_open_v2(native.constData(), &db->m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3* raw = db->m_db;
        db->m_db = nullptr;
        const QString message = engineMessage(raw, rc);
        sqlite3_close_v2(raw);
        throw Error(ErrDiskOrNetwork, path,
                    QStringLiteral("Impossibile aprire '%1': %2").arg(path, message));
    }
    sqlite3_extended_result_codes(db->m_db, 1);

    try {
        // The engine falls back to reading a file it may not write.
        if (writer && sqlite3_db_readonly(db->m_db, "main") == 1)
            throwReadOnly(path, QStringLiteral("il file è in sola lettura."));
        // The first read of the header tells a database from any other file.
        const auto appId = db->pragmaValue(QStringLiteral("application_id"));
        if (mode == OpenMode::Create) {
            db->execute(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
        } else if (mode == OpenMode::Archive || mode == OpenMode::Catalogue) {
            const int expected =
                mode == OpenMode::Archive ? kApplicationId : kCatalogueApplicationId;
            if (!appId || appId->toLongLong() != expected)
                throw Error(ErrNotAnArchive, path);
        }
        db->configureConnection();
        if (writer)
            db->holdForWriting();
        if (mode == OpenMode::Archive)
            db->checkPages();
    } catch (const Error& e) {
        db->close();
        // The engine stops at the first page it cannot make sense of, wherever that is.
        if (e.number() == ErrEngine || e.number() == ErrDamagedArchive)
            throwDamagedPages(path);
        throw;
    }
    return db;
}

void Database::holdForWriting()
{
    // In exclusive locking mode the engine keeps the lock of a write transaction once it has
    // ended: the empty one below holds the file from now until it is closed, so a second
    // program is refused at its open instead of both failing at their first save. A crash
    // leaves a journal that the engine plays back here, before the lock is granted.
    execute(QStringLiteral("BEGIN EXCLUSIVE"));
    execute(QStringLiteral("COMMIT"));
    // What is left beside the file now is an emptied journal of a program that ended without
    // closing the file (the engine keeps it while it holds the lock): nothing of it is needed.
    const QString journal = m_path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        QFile::remove(journal);
}

void Database::checkPages()
{
    // Pages overwritten or a cut copy: found now, before anything is read or written on them.
    // The whole check, since an index that disagrees with its table has sound pages: read
    // through it, a document would load without its texts, or with its authors twice. The
    // check reports what it finds, or stops at a page it cannot read at all.
    bool sound = false;
    try {
        const auto result = pragmaValue(QStringLiteral("integrity_check(1)"));
        sound = result && result->toString() == QLatin1String("ok");
    } catch (const Error& e) {
        if (e.number() != ErrDamagedArchive && e.number() != ErrNotAnArchive)
            throw;
    }
    if (!sound)
        throwDamagedPages(m_path);
}

void Database::configureConnection()
{
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // One file that users copy and move around: no side files left next to it.
    execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    execute(QStringLiteral("PRAGMA synchronous = FULL"));
    // One program edits an archive at a time; holding the lock also spares every statement the
    // file locking round trip, which is most of the cost of a lookup.
    execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // A save looks up shared rows all over the file: a cache the size of an archive keeps those
    // pages in memory from one save to the next (the engine's default holds 2 MB).
    execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
    sqlite3_busy_timeout(m_db, 500);
    int rc = sqlite3_create_collation(m_db, kTextCollation, SQLITE_UTF8, nullptr, collateText);
    if (rc != SQLITE_OK)
        throwEngine(m_db, rc, m_path);
    rc = sqlite3_create_function(m_db, kContainsFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 nullptr, containsFunction, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(m_db, kFoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                     nullptr, foldFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwEngine(m_db, rc, m_path);
}

void Database::forgetSchema()
{
    // A changed table changes what "SELECT *" gives: descriptions are made afresh.
    m_tables.clear();
    for (auto& cached : m_statements)
        cached.columns.reset();
}

void Database::close()
{
    if (!m_db)
        return;
    for (auto& cached : m_statements)
        sqlite3_finalize(cached.stmt);
    m_statements.clear();
    m_tables.clear();
    if (m_transactionDepth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_transactionDepth = 0;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* Database::handle()
{
    return connection();
}

sqlite3* Database::connection() const
{
    if (!m_db)
        throw Error(ErrObjectInvalid);
    return m_db;
}

namespace {
int s_faultCountdown = 0;
}

void injectStatementFault(int nth)
{
    s_faultCountdown = nth > 0 ? nth : 0;
}

int pendingStatementFault()
{
    return s_faultCountdown;
}

sqlite3_stmt* Database::acquire(const QString& sql) const
{
    sqlite3* db = connection();
    if (s_faultCountdown > 0 && --s_faultCountdown == 0)
        throw Error(ErrDiskOrNetwork, QStringLiteral("guasto simulato: ") + sql);
    auto it = m_statements.find(sql);
    if (it != m_statements.end() && !it->inUse) {
        it->inUse = true;
        return it->stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        if (message.startsWith(QLatin1String("no such table")))
            throw Error(ErrObjectNotFound, message.section(QLatin1Char(':'), 1).trimmed());
        if (message.startsWith(QLatin1String("no such column")))
            throw Error(ErrItemNotFound, message);
        throwEngine(db, rc, m_path, sql);
    }
    if (!stmt) // empty statement text
        throw Error(ErrInvalidOperation, sql);
    if (it == m_statements.end())
        m_statements.insert(sql, CachedStatement{stmt, true, nullptr});
    return stmt;
}

void Database::release(const QString& sql, sqlite3_stmt* stmt) const
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto it = m_statements.find(sql);
    if (it != m_statements.end() && it->stmt == stmt)
        it->inUse = false;
    else
        sqlite3_finalize(stmt);
}

Recordset Database::openTable(const QString& table)
{
    Recordset rs;
    rs.m_db = shared_from_this();
    rs.m_writer = this;
    rs.m_table = tableInfo(table);
    return rs;
}

Recordset Database::openRecordset(const QString& sql, const Params& params) const
{
    Recordset rs;
    rs.m_db = shared_from_this();
    Statement st(*this, sql, params);
    rs.m_columns = st.description();
    while (st.step())
        rs.appendRow(st.m_stmt);
    rs.m_pos = 0;
    return rs;
}

// A text of a query's rows, made as a statement's own texts are made.
QString Recordset::cellText(const Cell& c) const
{
    // An empty text is an empty text, not a missing one, as the engine gives it.
    return textFromUtf8(c.size == 0 ? "" : m_bytes.data() + c.offset, c.size);
}

std::shared_ptr<const ColumnDescription> Database::describe(const QString& sql,
                                                            sqlite3_stmt* stmt) const
{
    const auto it = m_statements.find(sql);
    const bool cached = it != m_statements.end() && it->stmt == stmt;
    if (cached && it->columns)
        return it->columns;
    auto d = std::make_shared<ColumnDescription>();
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        d->names << name;
        d->byName.insert(name, i);
        if (!d->byFoldedName.contains(name.toCaseFolded()))
            d->byFoldedName.insert(name.toCaseFolded(), i);
        // Declared types let booleans and text codes come back as such; an expression has none.
        const char* decl = sqlite3_column_decltype(stmt, i);
        d->kinds << (decl ? kindOfDeclaredType(QString::fromUtf8(decl)) : ColumnKind::Blob);
    }
    if (cached)
        it->columns = d;
    return d;
}

qint64 Database::execute(const QString& sql, const Params& params)
{
    Statement st(*this, sql, params);
    while (st.step()) {
    }
    const QString head = sql.trimmed().left(6).toUpper();
    if (head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
        head.startsWith(QLatin1String("DROP")))
        forgetSchema();
    return sqlite3_changes64(handle());
}

void Database::attachReadOnly(const QString& path, const QString& name)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw Error(ErrDatabaseNotFound, path);
    // The URI form is the one way to ask the engine for a read-only attachment.
    const QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    try {
        execute(QStringLiteral("ATTACH DATABASE ?1 AS ") + quoteIdentifier(name), {uri});
    } catch (const Error& e) {
        if (e.number() != ErrNotAnArchive)
            throw;
        throw Error(ErrNotAnArchive, path,
                    QStringLiteral("Formato di database non riconosciuto: '%1' non è un "
                                   "database.")
                        .arg(path));
    }
    if (sqlite3_db_readonly(handle(), name.toUtf8().constData()) != 1) {
        execute(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(name));
        throw Error(ErrInvalidOperation, path);
    }
}

void Database::executeScript(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    forgetSchema();
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw Error(ErrEngine, text);
    }
}

void Database::beginTrans()
{
    execute(m_transactionDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                    : QStringLiteral("SAVEPOINT velk_%1").arg(m_transactionDepth));
    ++m_transactionDepth;
}

void Database::commitTrans()
{
    if (m_transactionDepth == 0)
        throw Error(ErrInvalidOperation);
    // The depth drops only once the engine has committed: a COMMIT that fails leaves the
    // transaction open, and the caller's rollback must still find it.
    const int depth = m_transactionDepth - 1;
    execute(depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE velk_%1").arg(depth));
    m_transactionDepth = depth;
}

void Database::rollback()
{
    if (m_transactionDepth == 0)
        throw Error(ErrInvalidOperation);
    --m_transactionDepth;
    if (m_transactionDepth == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO velk_%1").arg(m_transactionDepth));
        execute(QStringLiteral("RELEASE velk_%1").arg(m_transactionDepth));
    }
    forgetSchema();
}

std::optional<QVariant> Database::pragmaValue(const QString& pragma) const
{
    Statement st(*this, QStringLiteral("PRAGMA ") + pragma);
    if (!st.step())
        return std::nullopt;
    return st.column(0);
}

bool Database::tableExists(const QString& table) const
{
    Statement st(*this,
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                "name = ?1 COLLATE NOCASE"),
                 {table});
    return st.step();
}

std::shared_ptr<const TableInfo> Database::tableInfo(const QString& table) const
{
    const QString folded = table.toCaseFolded();
    if (auto it = m_tables.constFind(folded); it != m_tables.constEnd())
        return *it;

    auto info = std::make_shared<TableInfo>();
    {
        Statement st(*this,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                    "name = ?1 COLLATE NOCASE"),
                     {table});
        if (!st.step())
            throw Error(ErrObjectNotFound, table);
        info->name = st.column(0).toString();
    }
    QVector<std::pair<int, QString>> keyParts;
    {
        Statement st(*this, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"),
                     {info->name});
        while (st.step()) {
            ColumnInfo c;
            c.name = st.column(0).toString();
            c.declaredType = st.column(1).toString();
            c.kind = kindOfDeclaredType(c.declaredType);
            c.primaryKeyPosition = int(st.column(2).toLongLong());
            if (c.primaryKeyPosition > 0)
                keyParts.append({c.primaryKeyPosition, c.name});
            info->byFoldedName.insert(c.name.toCaseFolded(), int(info->columns.size()));
            info->columns.append(c);
        }
    }
    std::sort(keyParts.begin(), keyParts.end());
    for (const auto& part : keyParts)
        info->primaryKey << part.second;
    info->hasIntegerKey =
        keyParts.size() == 1 &&
        info->columns[info->columnIndex(keyParts.front().second)].declaredType.toUpper() ==
            QLatin1String("INTEGER");
    m_tables.insert(folded, info);
    return info;
}

QStringList Database::indexColumns(const QString& table, const QString& indexName) const
{
    const auto info = tableInfo(table);
    if (indexName.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0 &&
        !info->primaryKey.isEmpty())
        return info->primaryKey;

    Statement find(*this,
                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                  "tbl_name = ?1 COLLATE NOCASE AND (name = ?2 COLLATE NOCASE "
                                  "OR name = ?3 COLLATE NOCASE) ORDER BY name = ?2 "
                                  "COLLATE NOCASE DESC"),
                   {info->name, info->name + QLatin1Char('.') + indexName, indexName});
    if (find.step()) {
        const QString stored = find.column(0).toString();
        QStringList columns;
        Statement cols(*this,
                       QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"),
                       {stored});
        while (cols.step())
            columns << cols.column(0).toString();
        return columns;
    }
    // An index named after the key column is the key itself.
    if (info->primaryKey.size() == 1 &&
        info->primaryKey.front().compare(indexName, Qt::CaseInsensitive) == 0)
        return info->primaryKey;
    throw Error(ErrNotAnIndex, indexName);
}

// ---------------------------------------------------------------------------------------------
// Statement

Statement::Statement(Database& db, const QString& sql, const Params& params)
    : Statement(std::as_const(db), sql, params, true)
{
}

Statement::Statement(const Database& db, const QString& sql, const Params& params)
    : Statement(db, sql, params, false)
{
}

Statement::Statement(const Database& db, const QString& sql, const Params& params, bool mayWrite)
    : m_db(db), m_sql(sql), m_stmt(db.acquire(sql))
{
    try {
        if (!mayWrite && !sqlite3_stmt_readonly(m_stmt))
            throw Error(ErrInvalidOperation, sql,
                        QStringLiteral("Operazione non valida: istruzione che scrive dove "
                                       "è ammessa solo la lettura."));
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        if (expected != params.size())
            throw Error(ErrInvalidOperation, sql,
                        QStringLiteral("Parametri attesi %1, forniti %2.")
                            .arg(expected)
                            .arg(params.size()));
        for (int i = 0; i < params.size(); ++i)
            bindValue(db.m_db, m_stmt, i + 1, params.at(i));
    } catch (...) {
        m_db.release(m_sql, m_stmt);
        throw;
    }
}

Statement::~Statement()
{
    if (m_db.m_db)
        m_db.release(m_sql, m_stmt);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwEngine(m_db.m_db, rc, m_db.m_path, m_sql);
}

std::optional<qint64> firstInteger(const Database& db, const QString& sql, const Params& params)
{
    Statement st(db, sql, params);
    if (!st.step())
        return std::nullopt;
    const QVariant value = st.column(0, ColumnKind::Integer);
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

ColumnKind Statement::declaredKind(int i) const
{
    return description()->kinds.value(i, ColumnKind::Blob);
}

std::shared_ptr<const ColumnDescription> Statement::description() const
{
    if (!m_columns)
        m_columns = m_db.describe(m_sql, m_stmt);
    return m_columns;
}

QVariant Statement::column(int i) const
{
    return readColumn(m_stmt, i, declaredKind(i));
}

QVariant Statement::column(int i, ColumnKind kind) const
{
    return readColumn(m_stmt, i, kind);
}

QString Statement::text(int i) const
{
    if (sqlite3_column_type(m_stmt, i) == SQLITE_TEXT)
        return textFromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                            sqlite3_column_bytes(m_stmt, i));
    return readColumn(m_stmt, i, ColumnKind::Text).toString();
}

qint64 Statement::integer(int i) const
{
    if (sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, i);
    return readColumn(m_stmt, i, ColumnKind::Integer).toLongLong();
}

void Statement::textInto(int i, QString& out) const
{
    const int type = sqlite3_column_type(m_stmt, i);
    const auto* bytes =
        type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(m_stmt, i)) : nullptr;
    const int size = bytes ? sqlite3_column_bytes(m_stmt, i) : 0;
    if (size > 0) {
        utf8Into(static_cast<const char*>(bytes), size, out);
    } else if (type == SQLITE_NULL || type == SQLITE_TEXT) {
        if (out.isDetached())
            out.resize(0);
        else if (!out.isNull())
            out = QString();
    } else {
        out = text(i);
    }
}

bool Statement::isNull(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

bool Statement::isInteger(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER;
}

bool Statement::isText(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_TEXT;
}

bool Statement::textIs(int i, QStringView testo) const
{
    if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT)
        return text(i) == testo;
    return utf8Equals(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                      sqlite3_column_bytes(m_stmt, i), testo);
}

// ---------------------------------------------------------------------------------------------

Transaction::~Transaction()
{
    if (!m_done && m_db.isOpen() && m_db.transactionDepth() > 0) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_db.commitTrans();
    m_done = true;
}

} // namespace velk::db
