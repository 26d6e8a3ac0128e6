// The other-sources editor: opening its form and the EU conventions list.

#include "common.h"

#include "model/archive.h"
#include "model/documento.h"
#include "sources/frmlista.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/listealtrafonte.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The form built and loaded: every page's lists, the sections twice, 8,000 cities, the
// treaties.
static void BM_AltraFonteApri(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = velk::bench::archivioConOttomilaCitta(dir);
    velk::DocumentoInMemoria doc;
    for (auto _ : state) {
        velk::frmTabAltraFonte form(doc, db);
        benchmark::DoNotOptimize(form.pagine[3].lstElenco1->count());
    }
}
BENCHMARK(BM_AltraFonteApri)->Unit(benchmark::kMillisecond);

// The conventions already cited in the 10,000-document archive, read and shown in the picker.
static void BM_ElencoConvenzioni(benchmark::State& state)
{
    auto db = velk::openArchive(velk::bench::syntheticArchive());
    qsizetype righe = 0;
    for (auto _ : state) {
        const QVector<velk::altrafonte::Convenzione> convenzioni =
            velk::altrafonte::elencoConvenzioni(*db).convenzioni;
        QStringList linee;
        for (const auto& c : convenzioni)
            linee << c.riga;
        QString scelta;
        velk::frmLista lista(scelta, linee);
        lista.show();
        QApplication::processEvents();
        righe = lista.lstLista->count();
    }
    state.counters["righe"] = double(righe);
}
BENCHMARK(BM_ElencoConvenzioni)->Unit(benchmark::kMillisecond);
