// Kill runs: a second program killed at random points of its saves and of its new-archive
// creations, 200 times each, every kill checked. Not timed work: the counters are the figures.

#include "model/archive.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"
#include "support/provecrash.h"

#include "common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void riporta(const QStringList& difetti)
{
    for (const QString& d : difetti)
        std::fprintf(stderr, "%s\n", d.toUtf8().constData());
}

// Open and close a synthetic archive of range(0) documents: lock, layout check, SQLite's
// integrity check and the full-text indexes' check included. The time per document must not
// grow with the archive.
void BM_ApriArchivio(benchmark::State& state)
{
    const int documenti = int(state.range(0));
    QTemporaryDir cartella;
    const QString archivio = cartella.filePath(QStringLiteral("apri.mdb"));
    QFile::copy(velk::bench::syntheticArchiveOf(documenti), archivio);
    QFile(archivio).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (auto _ : state)
        velk::openArchive(archivio)->close();
    state.counters["us_per_doc"] =
        benchmark::Counter(double(documenti) / 1e6, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["MiB"] = double(QFileInfo(archivio).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ApriArchivio)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 200 kills during saves (new documents and updates of ten others) in the 10,000-document
// synthetic archive. "difetti" must be 0.
void BM_CrashSalvataggi(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir cartella;
        const QString archivio = velk::bench::copiaSintetico(cartella);
        const auto esito = velk::test::crashSalvataggi(
            archivio, QStringLiteral(VELK_ARCHIVIO_FIGLIO), QStringLiteral(VELK_SQLITE3_SHELL),
            int(state.range(0)), 20240617);
        riporta(esito.difetti);
        state.counters["uccisioni"] = esito.uccisioni;
        state.counters["salvataggi"] = esito.salvataggi;
        state.counters["documentiNuovi"] = esito.documentiNuovi;
        state.counters["aggiornati"] = esito.aggiornatiNuovi;
        state.counters["difetti"] = double(esito.difetti.size());
        state.counters["sVerificaPerUccisione"] =
            esito.uccisioni ? esito.secondiVerifica / esito.uccisioni : 0;
    }
}
BENCHMARK(BM_CrashSalvataggi)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// 200 kills during new-archive creations; after each a new creation in the folder. "lasciati":
// kills that left a temporary file; "rimasti" (difetti) must be 0.
void BM_CrashCreazioni(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir cartella;
        const auto esito = velk::test::crashCreazioni(
            cartella.path(), QStringLiteral(VELK_ARCHIVIO_FIGLIO),
            velk::test::templateArchivePath(), int(state.range(0)), 20240618);
        riporta(esito.difetti);
        state.counters["uccisioni"] = esito.uccisioni;
        state.counters["lasciati"] = esito.temporaneiLasciati;
        state.counters["archivi"] = esito.archiviCreati;
        state.counters["difetti"] = double(esito.difetti.size());
    }
}
BENCHMARK(BM_CrashCreazioni)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// 200 kills during ISIS batch runs over a list of three archives of 300 documents, appending
// to one dump and three error files. "difetti" (a file with part of a part right after a kill;
// after the folder is put in order as the next run does first, a working copy or record left,
// or files holding the parts of different runs) must be 0; "lasciati" counts the kills that
// left a working copy or a record, "inSospeso" those that left a set half put in place.
void BM_CrashAggiornamentoIsis(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir cartella;
        velk::test::preparaCartellaUscite(cartella.path(), velk::bench::syntheticArchiveOf(300), 3);
        const auto esito = velk::test::crashAggiornamentoIsis(
            cartella.path(), QStringLiteral(VELK_ARCHIVIO_FIGLIO), int(state.range(0)), 20261214);
        riporta(esito.difetti);
        state.counters["uccisioni"] = esito.uccisioni;
        state.counters["partiIntere"] = esito.partiIntere;
        state.counters["lasciati"] = esito.temporaneiLasciati;
        state.counters["inSospeso"] = esito.insiemiInSospeso;
        state.counters["difetti"] = double(esito.difetti.size());
    }
}
BENCHMARK(BM_CrashAggiornamentoIsis)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// 200 kills during ISIS exports of a 300-document archive into the "dump" folder, each from
// files of other bytes. "difetti" (a file neither as it was nor the whole output right after a
// kill; after the folder is put in order as the next output does first, a working copy or
// record left, or some files new and some old) must be 0; "usciteIntere" counts the kills after
// which the four files were the new output, "inSospeso" those that left a set half put in place.
void BM_CrashEsportazione(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir cartella;
        velk::test::preparaCartellaUscite(cartella.path(), velk::bench::syntheticArchiveOf(300), 1);
        const auto esito = velk::test::crashEsportazione(
            cartella.path(), QStringLiteral(VELK_ARCHIVIO_FIGLIO), int(state.range(0)), 20261215);
        riporta(esito.difetti);
        state.counters["uccisioni"] = esito.uccisioni;
        state.counters["usciteIntere"] = esito.usciteIntere;
        state.counters["lasciati"] = esito.temporaneiLasciati;
        state.counters["inSospeso"] = esito.insiemiInSospeso;
        state.counters["difetti"] = double(esito.difetti.size());
    }
}
BENCHMARK(BM_CrashEsportazione)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
