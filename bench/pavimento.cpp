/*
 * Records the SQL statements a piece of the program's work runs, replays them on bare SQLite
 * connections as a floor, and times the two side by side. Registrazione follows the work's own
 * connection and, through an auto-extension, every connection opened during the work; it stores
 * each distinct statement text once and reads each run's parameter values back out of SQLite's
 * expanded text. Pavimento replays the recorded opens, statements and closes in order, possibly on
 * copies of the files. It prepares each statement once per connection, binds the recorded values
 * and reads every row with leggiTutto. aCoppie alternates the program and the floor inside a
 * benchmark and reports their times and ratios; ConnessioneGrezza is a bare connection given the
 * program's collation, functions and settings.
 */
#include "pavimento.h"

#include "platform/textcompare.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace velk::bench {

namespace {

// The program's comparison: equal bytes are equal texts, any other pair is folded.
int confronta(void*, int lenA, const void* a, int lenB, const void* b)
{
    // Identical bytes of equal length return 0 with no decoding, so only pairs that differ pay for
    // the UTF-8 conversion and the fold.
    if (lenA == lenB && std::memcmp(a, b, size_t(lenA)) == 0)
        return 0;
    // The two buffers are kept per thread, so comparisons running on different threads never share
    // them.
    thread_local QString fa;
    thread_local QString fb;
    fa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    fb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    foldTextInPlace(fa);
    foldTextInPlace(fb);
    return compareFolded(fa, fb);
}

// sqlite3_value_text is called before sqlite3_value_bytes, so the length read is that of the UTF-8
// form just produced.
QString testoArgomento(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// Two-argument SQL function: NULL when either argument is NULL, otherwise 1 or 0 from
// textContains(first, second).
void contiene(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, textContains(testoArgomento(argv[0]), testoArgomento(argv[1])));
}

// The folded bytes live in a local array that dies on return, so SQLITE_TRANSIENT makes SQLite
// take its own copy.
void piega(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = foldText(testoArgomento(argv[0])).toUtf8();
    sqlite3_result_text64(ctx, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// Opened as the program opens its files; `impostata`: with the settings the program gives its
// connections (a replayed open runs the recorded settings instead).
sqlite3* apri(const QString& path, bool impostata)
{
    // Without SQLITE_OPEN_CREATE a missing file fails the open and throws instead of creating an
    // empty database.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("open " + path.toStdString());
    // The collation and both functions are registered before any statement runs, so recorded
    // statements that name them prepare on this connection as well.
    sqlite3_create_collation(db, db::kTextCollation, SQLITE_UTF8, nullptr, confronta);
    sqlite3_create_function(db, db::kContainsFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                            nullptr, contiene, nullptr, nullptr);
    sqlite3_create_function(db, db::kFoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            piega, nullptr, nullptr);
    if (impostata) {
        // A negative cache_size is read by SQLite as kibibytes, so the cache is kPageCacheKiB KiB;
        // the exclusive locking mode keeps the file's lock once it is taken.
        const QByteArray pragma = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; "
                                  "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -" +
                                  QByteArray::number(db::kPageCacheKiB) + ";";
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    }
    return db;
}

} // namespace

// A failed open throws from apri, so no object ever holds a null connection.
ConnessioneGrezza::ConnessioneGrezza(const QString& path) : m_db(apri(path, true)) {}

// Statements are finalized before the close, since SQLite will not close a connection that still
// has unfinalized statements.
ConnessioneGrezza::~ConnessioneGrezza()
{
    for (sqlite3_stmt* s : m_preparati)
        sqlite3_finalize(s);
    sqlite3_close(m_db);
}

void ConnessioneGrezza::exec(const char* sql)
{
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

// Each statement stays owned by the connection until its destructor finalizes it; callers reuse
// and reset it, and must never finalize it themselves.
sqlite3_stmt* ConnessioneGrezza::prepara(const QByteArray& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    m_preparati.push_back(s);
    return s;
}

// Steps the statement to its end and sums a figure from every column, so each value is really
// fetched: non-zero integers and reals add 1, texts and blobs add their byte count, NULL adds
// nothing. A row (5, 'abc', NULL) adds 1 + 3 = 4.
qint64 leggiTutto(sqlite3_stmt* s)
{
    qint64 letti = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                letti += sqlite3_column_int64(s, i) != 0;
                break;
            case SQLITE_FLOAT:
                letti += sqlite3_column_double(s, i) != 0;
                break;
            case SQLITE_TEXT:
                letti += sqlite3_column_text(s, i) ? sqlite3_column_bytes(s, i) : 0;
                break;
            case SQLITE_BLOB:
                letti += sqlite3_column_blob(s, i) ? sqlite3_column_bytes(s, i) : 0;
                break;
            default:
                break;
            }
        }
    }
    // Any step result other than SQLITE_DONE throws with the connection's message.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
    // The reset lets the same statement run again on the next call; its bindings are left as they
    // were.
    sqlite3_reset(s);
    return letti;
}

// ---------------------------------------------------------------------------------------------
// The recording

namespace {

// One parameter of a statement: indice is its 1-based number; intero, reale or byte holds the
// value, according to tipo.
struct Valore {
    enum class Tipo { Nullo, Intero, Reale, Testo, Blob } tipo = Tipo::Nullo;
    int indice = 0;
    qint64 intero = 0;
    double reale = 0;
    QByteArray byte;
};

// connessione is the position of the connection's file in the recording's list; sql indexes the
// distinct texts for Istruzione and is -1 for the others.
struct Evento {
    enum class Tipo { Apri, Istruzione, Chiudi } tipo;
    int connessione;
    int sql = -1;
    std::vector<Valore> valori;
};

// The values of a statement's parameters, read from its text with the values written in
// (`espansa`) beside its text with the parameters (`testo`).
bool leggiValori(const char* t, const char* e, std::vector<Valore>& out)
{
    // ultimo holds the highest number seen, so a bare '?' takes the next one: "?3, ?" gives
    // parameters 3 and 4.
    int ultimo = 0;
    while (*t) {
        if (*t == '\'' || *t == '"') {
            // A quoted name or text of the statement itself, the same in both.
            const char q = *t;
            if (*e != q)
                return false;
            ++t, ++e;
            for (;;) {
                if (!*t || *t != *e)
                    return false;
                // A doubled quote is an escaped quote and stays inside; a single one closes the
                // quoted part.
                if (*t == q) {
                    if (t[1] != q) {
                        ++t, ++e;
                        break;
                    }
                    if (e[1] != q)
                        return false;
                    ++t, ++e;
                }
                ++t, ++e;
            }
            continue;
        }
        // Outside parameters the two texts must match byte for byte; any mismatch means the
        // expansion cannot be aligned, and the whole parse fails.
        if (*t != '?') {
            if (*t != *e)
                return false;
            ++t, ++e;
            continue;
        }
        ++t;
        Valore v;
        // A number written after '?' gives the parameter's number directly.
        if (std::isdigit(static_cast<unsigned char>(*t))) {
            char* fine = nullptr;
            v.indice = int(std::strtol(t, &fine, 10));
            t = fine;
        } else {
            v.indice = ultimo + 1;
        }
        ultimo = std::max(ultimo, v.indice);
        // A NULL value leaves tipo at Nullo.
        if (std::strncmp(e, "NULL", 4) == 0) {
            e += 4;
        } else if (*e == '\'') {
            v.tipo = Valore::Tipo::Testo;
            for (++e;; ++e) {
                if (!*e)
                    return false;
                if (*e == '\'') {
                    if (e[1] != '\'')
                        break;
                    ++e;
                }
                v.byte += *e;
            }
            ++e;
        } else if ((*e == 'x' || *e == 'X') && e[1] == '\'') {
            v.tipo = Valore::Tipo::Blob;
            const char* fine = std::strchr(e + 2, '\'');
            if (!fine)
                return false;
            v.byte = QByteArray::fromHex(QByteArray(e + 2, fine - e - 2));
            e = fine + 1;
        } else {
            // Anything else must be a run of digits, signs, points and exponents; a point or an e
            // makes it real: 42 gives Intero 42, 1.5e2 gives Reale 150.
            const char* inizio = e;
            while (*e && std::strchr("+-0123456789.eE", *e))
                ++e;
            const QByteArray numero(inizio, e - inizio);
            if (numero.isEmpty())
                return false;
            if (numero.contains('.') || numero.contains('e') || numero.contains('E')) {
                v.tipo = Valore::Tipo::Reale;
                v.reale = numero.toDouble();
            } else {
                v.tipo = Valore::Tipo::Intero;
                v.intero = numero.toLongLong();
            }
        }
        out.push_back(std::move(v));
    }
    // The parse succeeds only when the expanded text is used up as well.
    return *e == 0;
}

} // namespace

// files lists the followed connections in numbering order, 0 being the work's own; sqls and
// indiceSql keep each distinct text once; connessioni maps live handles to their numbers;
// illeggibili counts statements whose values could not be parsed.
struct Registrazione::Dati {
    QStringList files;
    QVector<QByteArray> sqls;
    QHash<QByteArray, int> indiceSql;
    std::vector<Evento> eventi;
    QHash<sqlite3*, int> connessioni;
    int illeggibili = 0;
};

namespace {

// The recording under way, read by allApertura; it is set only while the constructor runs the
// work.
Registrazione::Dati* g_registrazione = nullptr;

int traccia(unsigned tipo, void* ctx, void* p, void* x)
{
    auto* d = static_cast<Registrazione::Dati*>(ctx);
    // For a close, p is the connection; the handle is forgotten, so a later connection given the
    // same address is not taken for it.
    if (tipo == SQLITE_TRACE_CLOSE) {
        const int c = d->connessioni.value(static_cast<sqlite3*>(p), -1);
        if (c >= 0)
            d->eventi.push_back({Evento::Tipo::Chiudi, c, -1, {}});
        d->connessioni.remove(static_cast<sqlite3*>(p));
        return 0;
    }
    auto* s = static_cast<sqlite3_stmt*>(p);
    // A trigger's statements run inside the statement that fired them.
    if (std::strncmp(static_cast<const char*>(x), "--", 2) == 0)
        return 0;
    // Statements on connections that are not followed are not recorded.
    const int c = d->connessioni.value(sqlite3_db_handle(s), -1);
    if (c < 0)
        return 0;
    // sqlite3_sql gives the text with its parameters, so every run of a statement maps to the same
    // index and the replay prepares it once per connection.
    const QByteArray testo(sqlite3_sql(s));
    int indice = d->indiceSql.value(testo, -1);
    if (indice < 0) {
        indice = int(d->sqls.size());
        d->sqls << testo;
        d->indiceSql.insert(testo, indice);
    }
    Evento ev{Evento::Tipo::Istruzione, c, indice, {}};
    char* espansa = sqlite3_expanded_sql(s);
    // The event is recorded even without its values; the count makes the constructor throw once
    // the work is done.
    if (!espansa || !leggiValori(testo.constData(), espansa, ev.valori))
        ++d->illeggibili;
    sqlite3_free(espansa);
    d->eventi.push_back(std::move(ev));
    return 0;
}

void segui(Registrazione::Dati& d, sqlite3* db)
{
    // The connection's number is its position in files, which keeps files and the numbers of the
    // events in step.
    const int c = int(d.files.size());
    d.files << QString::fromUtf8(sqlite3_db_filename(db, "main"));
    d.connessioni.insert(db, c);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, traccia, &d);
}

// Every connection opened while a work is recorded.
int allApertura(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    if (g_registrazione) {
        // The Apri event takes the same number that segui assigns to the connection just after.
        const int c = int(g_registrazione->files.size());
        g_registrazione->eventi.push_back({Evento::Tipo::Apri, c, -1, {}});
        segui(*g_registrazione, db);
    }
    return SQLITE_OK;
}

} // namespace

// The given connection is followed first, so it is number 0; the auto-extension then follows each
// connection the work opens. If the work throws, the hook is removed and the global cleared before
// the exception goes on.
Registrazione::Registrazione(db::Database& db, const std::function<void()>& lavoro)
    : m_dati(std::make_unique<Dati>())
{
    segui(*m_dati, db.handle());
    g_registrazione = m_dati.get();
    // sqlite3_auto_extension takes its entry point as void(*)(), and the same pointer is needed to
    // cancel it.
    const auto entrata = reinterpret_cast<void (*)()>(allApertura);
    sqlite3_auto_extension(entrata);
    try {
        lavoro();
    } catch (...) {
        sqlite3_cancel_auto_extension(entrata);
        g_registrazione = nullptr;
        throw;
    }
    sqlite3_cancel_auto_extension(entrata);
    g_registrazione = nullptr;
    // Tracing is turned off on the work's connection and every followed one still open, so later
    // statements are not added to the recording.
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    for (auto it = m_dati->connessioni.begin(); it != m_dati->connessioni.end(); ++it)
        sqlite3_trace_v2(it.key(), 0, nullptr, nullptr);
    m_dati->connessioni.clear();
    // Throws when any statement's values could not be read, since its replay would otherwise run
    // without them.
    if (m_dati->illeggibili > 0)
        throw std::runtime_error("statements whose values could not be read back");
}

Registrazione::~Registrazione() = default;

// Counts Istruzione events, each run of a repeated statement included.
int Registrazione::statements() const
{
    int n = 0;
    for (const Evento& e : m_dati->eventi)
        n += e.tipo == Evento::Tipo::Istruzione;
    return n;
}

QStringList Registrazione::files() const
{
    return m_dati->files;
}

// ---------------------------------------------------------------------------------------------
// The floor

struct Pavimento::Stato {
    const Registrazione::Dati& d;
    QStringList files;
    std::vector<sqlite3*> connessioni;
    std::vector<std::vector<sqlite3_stmt*>> preparate;

    // The slots are refilled with nulls, so a connection opened again under the same number
    // prepares its statements afresh on the new handle.
    void chiudi(int c)
    {
        for (sqlite3_stmt* s : preparate[size_t(c)])
            sqlite3_finalize(s);
        preparate[size_t(c)].assign(size_t(d.sqls.size()), nullptr);
        sqlite3_close(connessioni[size_t(c)]);
        connessioni[size_t(c)] = nullptr;
    }

    // Prepares the text on connection c the first time it is asked for and returns the same
    // statement afterwards; the connection must be open.
    sqlite3_stmt* istruzione(int c, int sql)
    {
        sqlite3_stmt*& s = preparate[size_t(c)][size_t(sql)];
        if (!s) {
            const QByteArray& testo = d.sqls[sql];
            if (sqlite3_prepare_v3(connessioni[size_t(c)], testo.constData(), int(testo.size()),
                                   SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(connessioni[size_t(c)]));
        }
        return s;
    }
};

Pavimento::Pavimento(const Registrazione& r, const QHash<QString, QString>& copie)
    : m_stato(std::make_unique<Stato>(Stato{r.dati(), {}, {}, {}}))
{
    for (const QString& f : r.files())
        m_stato->files << copie.value(f, f);
    m_stato->connessioni.assign(size_t(m_stato->files.size()), nullptr);
    // One slot per connection and distinct text, all null until istruzione fills them.
    m_stato->preparate.assign(size_t(m_stato->files.size()),
                              std::vector<sqlite3_stmt*>(size_t(r.dati().sqls.size()), nullptr));
    // The work's own connection is open before it starts and stays open, set up as the
    // program sets up its connections.
    m_stato->connessioni[0] = apri(m_stato->files[0], true);
}

Pavimento::~Pavimento()
{
    // Closes every connection still open, connection 0 included.
    for (int c = 0; c < int(m_stato->connessioni.size()); ++c)
        if (m_stato->connessioni[size_t(c)])
            m_stato->chiudi(c);
}

// Replays every event in recorded order and returns the sum of leggiTutto over all statements.
qint64 Pavimento::leggi()
{
    Stato& st = *m_stato;
    qint64 letti = 0;
    for (const Evento& e : st.d.eventi) {
        switch (e.tipo) {
        case Evento::Tipo::Apri:
            // Connections the work opened get no settings here; the recorded statements set them,
            // as the work did.
            st.connessioni[size_t(e.connessione)] = apri(st.files[e.connessione], false);
            break;
        case Evento::Tipo::Chiudi:
            st.chiudi(e.connessione);
            break;
        case Evento::Tipo::Istruzione: {
            sqlite3_stmt* s = st.istruzione(e.connessione, e.sql);
            for (const Valore& v : e.valori) {
                switch (v.tipo) {
                case Valore::Tipo::Nullo:
                    sqlite3_bind_null(s, v.indice);
                    break;
                case Valore::Tipo::Intero:
                    sqlite3_bind_int64(s, v.indice, v.intero);
                    break;
                case Valore::Tipo::Reale:
                    sqlite3_bind_double(s, v.indice, v.reale);
                    break;
                case Valore::Tipo::Testo:
                    // SQLITE_STATIC is enough because the bytes belong to the recording, which
                    // outlives the step that reads them.
                    sqlite3_bind_text(s, v.indice, v.byte.constData(), int(v.byte.size()),
                                      SQLITE_STATIC);
                    break;
                case Valore::Tipo::Blob:
                    sqlite3_bind_blob(s, v.indice, v.byte.constData(), int(v.byte.size()),
                                      SQLITE_STATIC);
                    break;
                }
            }
            letti += leggiTutto(s);
            break;
        }
        }
    }
    // A connection the work left open is closed where the next round opens it again.
    for (int c = 1; c < int(st.connessioni.size()); ++c)
        if (st.connessioni[size_t(c)])
            st.chiudi(c);
    return letti;
}

// ---------------------------------------------------------------------------------------------

void scriviFileSicuro(const QString& path, const QByteArray& bytes)
{
    // The bytes are written to path plus ".tmp", flushed to disk and then renamed over path, so
    // the final name shows either the old file or the whole new one.
    const QByteArray finale = QFile::encodeName(path);
    const QByteArray temporaneo = finale + ".tmp";
    const int fd = ::open(temporaneo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("open " + temporaneo.toStdString());
    const char* p = bytes.constData();
    qsizetype resto = bytes.size();
    // write may accept fewer bytes than asked; the loop carries on from where it stopped, and a
    // result of zero or less throws.
    while (resto > 0) {
        const ssize_t n = ::write(fd, p, size_t(resto));
        if (n <= 0)
            throw std::runtime_error("write");
        p += n;
        resto -= n;
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temporaneo.constData(), finale.constData());
}

namespace {

// CPU time of the whole process, all threads, in milliseconds.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

void aCoppie(benchmark::State& state, const std::function<void()>& programma,
             const std::function<void()>& pavimento)
{
    // One round of each side before the measured ones, not recorded: the program has already
    // run once (recorded, or set up), while the floor's connections would otherwise meet their
    // statements and their copies' pages for the first time in its first measured round.
    programma();
    pavimento();
    double cpuProgramma = 0, cpuPavimento = 0, wallProgramma = 0, wallPavimento = 0;
    QElapsedTimer orologio;
    const auto misura = [&](const std::function<void()>& lavoro, double& wall, double& cpu) {
        orologio.start();
        const double c0 = cpuMs();
        lavoro();
        wall = double(orologio.nsecsElapsed()) / 1e6;
        cpu = cpuMs() - c0;
    };
    // The side that goes first alternates from round to round: neither one always finds the
    // caches as the other left them.
    bool programmaPrima = true;
    for (auto _ : state) {
        double wp = 0, cp = 0, wf = 0, cf = 0;
        if (programmaPrima) {
            misura(programma, wp, cp);
            misura(pavimento, wf, cf);
        } else {
            misura(pavimento, wf, cf);
            misura(programma, wp, cp);
        }
        programmaPrima = !programmaPrima;
        wallProgramma += wp;
        cpuProgramma += cp;
        wallPavimento += wf;
        cpuPavimento += cf;
        // The benchmark's own time is the program's wall time alone; the floor shows only in the
        // counters.
        state.SetIterationTime(wp / 1e3);
    }
    // Counters are means per round, while the ratios divide totals: a ratio of 1.2 means the
    // program took 20% longer than the floor over all the rounds.
    const double n = double(state.iterations());
    state.counters["prog_ms"] = wallProgramma / n;
    state.counters["pav_ms"] = wallPavimento / n;
    state.counters["ratio"] = wallProgramma / wallPavimento;
    state.counters["prog_cpu_ms"] = cpuProgramma / n;
    state.counters["pav_cpu_ms"] = cpuPavimento / n;
    state.counters["ratio_cpu"] = cpuProgramma / cpuPavimento;
}

} // namespace velk::bench
