// The Italian source editor: opening its window and one type-ahead keystroke.

#include "common.h"

#include "model/documento.h"
#include "sources/frmtabinterna.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The window built and loaded: the kind lists, every fixed list of the four pages, the 8,000
// cities and the sections.
static void BM_TabInternaApri(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = velk::bench::archivioConOttomilaCitta(dir);
    velk::DocumentoInMemoria doc;
    for (auto _ : state) {
        velk::frmTabInterna form(doc, db);
        benchmark::DoNotOptimize(form.pagine[3].lstElenco1->count());
    }
}
BENCHMARK(BM_TabInternaApri)->Unit(benchmark::kMillisecond);

// One keystroke in the city box: the search through the 8,000 cities and the selection. The
// text found last in the list, so each search reads every line.
static void BM_TabInternaTypeAhead(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = velk::bench::archivioConOttomilaCitta(dir);
    velk::DocumentoInMemoria doc;
    velk::frmTabInterna form(doc, db);
    QLineEdit* citta = form.pagine[3].txtInfo1;
    bool lungo = false;
    for (auto _ : state) {
        citta->setText(lungo ? QStringLiteral("Città 7999") : QStringLiteral("Città 799"));
        lungo = !lungo;
    }
    benchmark::DoNotOptimize(form.pagine[3].lstElenco1->currentRow());
}
BENCHMARK(BM_TabInternaTypeAhead)->Unit(benchmark::kMicrosecond);
