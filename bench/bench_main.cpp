#include "platform/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velk::db;

// Seeks by key on a 10,000-row table, the lookup every load and save makes per linked row.
static void BM_SeekByKey(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("bench.mdb")), Database::OpenMode::Create);
    db->executeScript(QStringLiteral(
        "CREATE TABLE TabCitta (IDCitta INTEGER PRIMARY KEY AUTOINCREMENT, "
        "citta TEXT COLLATE NOCASE, nuovo INTEGER DEFAULT 0);"
        "CREATE INDEX \"TabCitta.Citta\" ON TabCitta (citta);"));
    db->beginTrans();
    for (int i = 0; i < 10000; ++i)
        db->execute(QStringLiteral("INSERT INTO TabCitta (citta) VALUES (?1)"),
                    {QStringLiteral("Città %1").arg(i)});
    db->commitTrans();

    const bool byText = state.range(0) == 1;
    Recordset rs = db->openTable(QStringLiteral("TabCitta"));
    rs.setIndex(byText ? QStringLiteral("Citta") : QStringLiteral("PrimaryKey"));
    int i = 0;
    for (auto _ : state) {
        const int n = (i++ * 7919) % 10000;
        if (byText)
            rs.seek(QStringLiteral("="), {QStringLiteral("CITTÀ %1").arg(n)});
        else
            rs.seek(QStringLiteral("="), {n + 1});
        benchmark::DoNotOptimize(rs.value(QStringLiteral("IDCitta")));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(byText ? "text key, folded" : "counter key");
}
BENCHMARK(BM_SeekByKey)->Arg(0)->Arg(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
