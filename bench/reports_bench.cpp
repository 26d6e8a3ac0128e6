// The RTF print of the 10,000-document synthetic archive, complete and texts only, as the menu
// command writes it into the "dump" folder, beside its floor (pavimento.h): the same statements
// with the same values through the SQLite C API, the header template read, and the same bytes
// written, committed to disk and renamed, in alternating rounds.

#include "export/uscitaconsegna.h"
#include "model/archive.h"
#include "model/tabinfo.h"
#include "platform/paths.h"
#include "reports/rtf.h"
#include "reports/stampaconsegna.h"

#include "common.h"
#include "pavimento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velk;
using velk::bench::Pavimento;
using velk::bench::Registrazione;

namespace {

QByteArray leggi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// 1: complete, 0: texts only.
static void BM_StampaRTF(benchmark::State& state)
{
    QTemporaryDir cartella;
    setProgramFolder(cartella.path());
    ensureProgramFolders();
    const QString testata = QDir(cartella.path()).filePath(kTestataStampa);
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(kTestataStampa), testata);
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("p.mdb"));
    QFile::copy(velk::bench::syntheticArchive(), copia);
    QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        auto db = openArchive(velk::bench::syntheticArchive());
        OpzioniStampaRTF opzioni;
        opzioni.completa = state.range(0) == 1;
        const auto stampa = [&] {
            const EsitoUscita esito = StampaConsegnaRTF(*db, opzioni);
            if (!esito.riuscita)
                state.SkipWithError(esito.messaggio.toStdString().c_str());
        };
        const Registrazione r(*db, stampa);
        const QString nome = nomeStampaRTF(opzioni.completa, LeggiTabInfo(*db).consegna);
        const QByteArray scritti = leggi(dumpPath(nome));
        const QString uscita = dir.filePath(nome);
        Pavimento pavimento(r, {{r.files().first(), copia}});
        velk::bench::aCoppie(state, stampa, [&] {
            benchmark::DoNotOptimize(pavimento.leggi());
            benchmark::DoNotOptimize(leggi(testata).size());
            velk::bench::scriviFileSicuro(uscita, scritti);
        });
        state.counters["MiB"] = double(scritti.size()) / (1024.0 * 1024.0);
        state.counters["statements"] = r.statements();
    }
    setProgramFolder({});
}
BENCHMARK(BM_StampaRTF)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
