#pragma once

// The floors of the benchmarks: what a work of the program reads and writes, done with nothing
// of the program around it. A work is run once with every statement it runs recorded, on every
// connection it uses or opens (the text of each statement and the values bound to it); the floor
// then runs those very statements, prepared once per connection, steps every row they give and
// reads every column as stored, and writes the bytes the work wrote. Its connections are set up
// as the program sets up its own (rollback journal, full sync, exclusive locking, no mutex, the
// same page cache), on copies of the files, so that both stay open and warm side by side.

#include "platform/database.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velk::bench {

// A bare connection set up as the program's own, with the program's comparison, contains and
// fold functions registered (their SQL names are the program's; what they compute is the same).
class ConnessioneGrezza final {
  public:
    explicit ConnessioneGrezza(const QString& path);
    ~ConnessioneGrezza();
    ConnessioneGrezza(const ConnessioneGrezza&) = delete;
    ConnessioneGrezza& operator=(const ConnessioneGrezza&) = delete;

    void exec(const char* sql);
    // Prepared once, finalized with the connection.
    sqlite3_stmt* prepara(const QByteArray& sql);
    sqlite3* handle() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_preparati;
};

// Every column of every row of a statement, read as stored (text and blobs by their bytes); the
// statement is reset. Gives how many bytes and values it read.
qint64 leggiTutto(sqlite3_stmt* s);

// What a work read, statement by statement.
class Registrazione final {
  public:
    // Runs `lavoro` once, recording what it runs on `db` and on every connection it opens.
    Registrazione(db::Database& db, const std::function<void()>& lavoro);
    ~Registrazione();
    Registrazione(const Registrazione&) = delete;
    Registrazione& operator=(const Registrazione&) = delete;

    int statements() const;
    // The files the work's connections opened, the first the one of `db`.
    QStringList files() const;

    struct Dati;
    const Dati& dati() const { return *m_dati; }

  private:
    std::unique_ptr<Dati> m_dati;
};

// The floor of a recorded work: its statements on copies of its files.
class Pavimento final {
  public:
    // `copie`: each recorded file's copy, by the recorded path (files left out are used as
    // they are).
    Pavimento(const Registrazione& r, const QHash<QString, QString>& copie);
    ~Pavimento();
    Pavimento(const Pavimento&) = delete;
    Pavimento& operator=(const Pavimento&) = delete;

    // Runs every statement of the recording once; the connections the work opened are opened
    // and closed where it opened and closed them. Gives what leggiTutto read.
    qint64 leggi();

  private:
    struct Stato;
    std::unique_ptr<Stato> m_stato;
};

// A whole file as the program writes a replaced output: a temporary file beside it, written,
// committed to disk and renamed over it.
void scriviFileSicuro(const QString& path, const QByteArray& bytes);

// The work and its floor in alternating rounds (one of each per iteration, the side that goes
// first changing from one iteration to the next, after one warm round of each that is not
// measured), CPU and wall time of each measured apart. The benchmark's own time is the
// program's wall time; the counters give both sides and their ratios.
void aCoppie(benchmark::State& state, const std::function<void()>& programma,
             const std::function<void()>& pavimento);

} // namespace velk::bench
