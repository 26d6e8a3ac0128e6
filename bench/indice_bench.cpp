// The upkeep of the full-text indexes at scale: the open beside SQLite's integrity check alone,
// FTS5's own check of the indexes, the fold of the noted texts, and a search right after a save.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/condizione.h"
#include "model/indicetesti.h"
#include "shell/ricerca.h"
#include "support/documentoricco.h"

#include "common.h"
#include "pavimento.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <ctime>
#include <functional>

namespace {

struct Tempo {
    double ms = 0;
    double cpuMs = 0;
};

double cpuOra()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Tempo misura(const std::function<void()>& lavoro)
{
    QElapsedTimer orologio;
    const double cpu = cpuOra();
    orologio.start();
    lavoro();
    return {double(orologio.nsecsElapsed()) / 1e6, cpuOra() - cpu};
}

// The program's open and close of an archive of range(0) documents (layout, SQLite's whole
// integrity check, the indexes of the layout, the full-text indexes' checks, the fold) beside
// SQLite's integrity check alone, `PRAGMA integrity_check(1)` on a bare connection set up as the
// program's (page cache, locking), on the same file. One round of each unrecorded first, then
// rounds in which the side that goes first alternates. "ratio" must stay within 1.3.
void BM_AperturaAccantoIntegrita(benchmark::State& state)
{
    const int documenti = int(state.range(0));
    QTemporaryDir dir;
    const QString archivio = velk::bench::copiaSintetico(dir, documenti);
    const auto programma = [&] { velk::openArchive(archivio)->close(); };
    bool sano = true;
    const auto integrita = [&] {
        velk::bench::ConnessioneGrezza c(archivio);
        sqlite3_stmt* s = c.prepara("PRAGMA integrity_check(1)");
        sano = sqlite3_step(s) == SQLITE_ROW &&
               QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
        sqlite3_reset(s);
    };
    programma();
    integrita();
    Tempo prog, integ;
    bool primoIlProgramma = true;
    for (auto _ : state) {
        Tempo p, i;
        if (primoIlProgramma) {
            p = misura(programma);
            i = misura(integrita);
        } else {
            i = misura(integrita);
            p = misura(programma);
        }
        primoIlProgramma = !primoIlProgramma;
        prog.ms += p.ms;
        prog.cpuMs += p.cpuMs;
        integ.ms += i.ms;
        integ.cpuMs += i.cpuMs;
        state.SetIterationTime(p.ms / 1e3);
    }
    if (!sano)
        state.SkipWithError("integrity_check non ok");
    const auto n = double(state.iterations());
    state.counters["prog_ms"] = prog.ms / n;
    state.counters["integ_ms"] = integ.ms / n;
    state.counters["ratio"] = prog.ms / integ.ms;
    state.counters["ratio_cpu"] = prog.cpuMs / integ.cpuMs;
}
BENCHMARK(BM_AperturaAccantoIntegrita)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// FTS5's own integrity check of the five indexes of an archive of range(0) documents, as the
// first search of each index after an open runs it.
void BM_ControlloIndici(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = velk::openArchive(velk::bench::copiaSintetico(dir, int(state.range(0))));
    bool sani = true;
    for (auto _ : state)
        for (const QString& tipo : velk::indicetesti::tipiIndicizzati())
            sani &= velk::indicetesti::indiceSano(*db, tipo);
    if (!sani)
        state.SkipWithError("indice danneggiato");
}
BENCHMARK(BM_ControlloIndici)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The save of the rich document over one of an archive's documents, its texts changed every
// time, so that the triggers note them.
class Salvataggi {
  public:
    explicit Salvataggi(velk::db::Database& db) : m_db(db) { salva(); }
    void salva()
    {
        velk::CampiDocumento campi;
        velk::DocumentoInMemoria doc;
        velk::test::riempiDocumentoRicco(campi, doc, m_variante);
        m_variante = 1 - m_variante;
        campi.txtID = m_id;
        velk::ContestoSalvataggio ctx{m_db, campi, doc, m_id.isEmpty(), velk::bench::nessunaDomanda,
                                      {}};
        velk::SalvaDocumento(ctx);
        m_id = campi.txtID;
    }

  private:
    velk::db::Database& m_db;
    QString m_id;
    int m_variante = 0;
};

// The fold of the noted texts into the indexes in an archive of range(0) documents: with nothing
// noted (range(1) 0), and right after a save of one document (1).
void BM_PiegaturaNota(benchmark::State& state)
{
    const bool dopoSalvataggio = state.range(1) == 1;
    QTemporaryDir dir;
    auto db = velk::openArchive(velk::bench::copiaSintetico(dir, int(state.range(0))));
    Salvataggi salvataggi(*db);
    velk::indicetesti::aggiorna(*db);
    for (auto _ : state) {
        if (dopoSalvataggio) {
            state.PauseTiming();
            salvataggi.salva();
            state.ResumeTiming();
        }
        velk::indicetesti::aggiorna(*db);
    }
}
BENCHMARK(BM_PiegaturaNota)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// A title search of two words right after a save of one document (its time is the benchmark's),
// and the same search again with nothing noted, in an archive of range(0) documents.
// "differenza_ms" must stay within 5 ms.
void BM_RicercaDopoSalvataggio(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = velk::openArchive(velk::bench::copiaSintetico(dir, int(state.range(0))));
    Salvataggi salvataggi(*db);
    const auto ricerca = velk::costruisciRicerca(
        QStringLiteral("Titolo"), QStringLiteral("contratto appalto"), false, velk::kTutte);
    qsizetype trovati = 0;
    const auto cerca = [&] { trovati = velk::EseguiRicerca(*db, *ricerca).idTrovati.size(); };
    // The first search after the open checks the index whole.
    cerca();
    double dopo = 0;
    double quieta = 0;
    for (auto _ : state) {
        salvataggi.salva();
        const double d = misura(cerca).ms;
        quieta += misura(cerca).ms;
        dopo += d;
        state.SetIterationTime(d / 1e3);
    }
    const auto n = double(state.iterations());
    state.counters["dopo_ms"] = dopo / n;
    state.counters["quieta_ms"] = quieta / n;
    state.counters["differenza_ms"] = (dopo - quieta) / n;
    state.counters["hits"] = double(trovati);
}
BENCHMARK(BM_RicercaDopoSalvataggio)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace
