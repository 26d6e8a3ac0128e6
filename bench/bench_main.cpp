/*
 * Google Benchmark measurements of the database layer: keyed seeks on a 10,000-row city table,
 * writing the 10,000-document synthetic archive, and reading every document with its linked rows
 * one query at a time. Each benchmark builds its own file inside a QTemporaryDir, so nothing
 * carries over between benchmarks or runs. The file-level setup runs before each benchmark's timed
 * loop. main creates the Qt application object and then lets the benchmark library take its own
 * command-line flags, run the selected benchmarks and shut down.
 */
#include "model/archive.h"
#include "platform/database.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QFileInfo>
#include <QElapsedTimer>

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
    // The 10,000 inserts share one transaction, so the setup pays for one commit instead of one
    // per row.
    db->beginTrans();
    for (int i = 0; i < 10000; ++i)
        db->execute(QStringLiteral("INSERT INTO TabCitta (citta) VALUES (?1)"),
                    {QStringLiteral("Città %1").arg(i)});
    db->commitTrans();

    // Argument 0 seeks by the integer counter through the primary key; argument 1 seeks by city
    // name through the text index.
    const bool byText = state.range(0) == 1;
    Recordset rs = db->openTable(QStringLiteral("TabCitta"));
    rs.setIndex(byText ? QStringLiteral("Citta") : QStringLiteral("PrimaryKey"));
    int i = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 10,000, so n visits all 10,000 keys before repeating and
        // jumps around the table: i = 1 gives 7919, i = 2 gives 5838.
        const int n = (i++ * 7919) % 10000;
        // The text probe is upper-cased while the rows hold "Città n", so it is found only by a
        // case-folding comparison. The counter probe is n + 1 because AUTOINCREMENT numbered the
        // rows from 1.
        if (byText)
            rs.seek(QStringLiteral("="), {QStringLiteral("CITTÀ %1").arg(n)});
        else
            rs.seek(QStringLiteral("="), {n + 1});
        // Reading a field after each seek keeps the seek's result in use.
        benchmark::DoNotOptimize(rs.value(QStringLiteral("IDCitta")));
    }
    // One item per iteration: one seek.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(byText ? "text key, folded" : "counter key");
}
BENCHMARK(BM_SeekByKey)->Arg(0)->Arg(1);

// Writing the 10,000-document synthetic archive that the other benchmarks read.
static void BM_GenerateSyntheticArchive(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sintetico.mdb"));
    for (auto _ : state)
        velk::test::generateSyntheticArchive(path, velk::test::templateArchivePath(), 10000, 1);
    // The size is taken from the file left by the last iteration, converted to MiB.
    state.counters["MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
// The archive is written once; one write is the whole measurement.
BENCHMARK(BM_GenerateSyntheticArchive)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading every document with all its links, one query per link table and document.
static void BM_ReadEveryDocumentWithLinks(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sintetico.mdb"));
    // The archive is generated before the timed loop, so only the reads are measured.
    velk::test::generateSyntheticArchive(path, velk::test::templateArchivePath(), 10000, 1);
    auto db = velk::openArchive(path);
    const QString links[] = {
        QStringLiteral("SELECT r.* FROM LegameDocResp l JOIN TabResponsabilita r ON "
                       "r.IDResponsabilita = l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        QStringLiteral("SELECT t.* FROM LegameDocTesto l JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        QStringLiteral("SELECT c.* FROM LegameDocClass l JOIN TabClasse2000 c ON "
                       "c.IDClasse2000 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        QStringLiteral("SELECT f.* FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
    };
    for (auto _ : state) {
        qint64 rows = 0;
        // Each document costs five queries: its issue row and one query for each of the four link
        // tables, so 50,000 queries per iteration.
        for (Recordset docs = db->openTable(QStringLiteral("TabDocumento")); !docs.eof();
             docs.moveNext()) {
            const QVariant id = docs.value(QStringLiteral("IDDocumento"));
            Recordset issue = db->openRecordset(
                QStringLiteral("SELECT * FROM TabRifBibl WHERE IDRifBibl = ?1"),
                {docs.value(QStringLiteral("IDRifBibl"))});
            // Summing the row counts and passing the sum to DoNotOptimize keeps every query's
            // result in use.
            rows += issue.recordCount();
            for (const QString& sql : links)
                rows += db->openRecordset(sql, {id}).recordCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    // 10,000 must match the document count generated above.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadEveryDocumentWithLinks)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The application object exists for the whole run, before any benchmark touches Qt.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
