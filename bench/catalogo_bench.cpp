// The catalogue of norms: writing the synthetic catalogue.

#include "support/catalogofixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Writing a 100,000-act synthetic catalogue, indexes included.
static void BM_GenerateSyntheticCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogo.mdb"));
    for (auto _ : state)
        velk::test::generateSyntheticCatalogue(path, int(state.range(0)), 1);
    state.counters["MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateSyntheticCatalogue)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
