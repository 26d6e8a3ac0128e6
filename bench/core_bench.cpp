#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/frmdocumento.h"
#include "editor/navigazione.h"
#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/indicetesti.h"
#include "model/modulevelkeditor.h"
#include "platform/database.h"
#include "shell/frmsceltadoc.h"
#include "shell/ricerca.h"
#include "support/archivebuilder.h"
#include "support/documentoricco.h"
#include "support/fixtures.h"

#include "common.h"

#include <QFile>

#include <QElapsedTimer>
#include <QFileInfo>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velk::db;
using velk::bench::copiaSintetico;
using velk::bench::syntheticArchive;
using velk::bench::syntheticArchiveOf;

// Seeks by key on a 10,000-row table, the lookup every load and save makes per linked row.
static void BM_SeekByKey(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("bench.mdb")), Database::OpenMode::Create);
    db->executeScript(
        QStringLiteral("CREATE TABLE TabCitta (IDCitta INTEGER PRIMARY KEY AUTOINCREMENT, "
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

// Writing the 10,000-document synthetic archive that the other benchmarks read.
static void BM_GenerateSyntheticArchive(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sintetico.mdb"));
    for (auto _ : state)
        velk::test::generateSyntheticArchive(path, velk::test::templateArchivePath(), 10000, 1);
    state.counters["MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateSyntheticArchive)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening the document chooser: every document's line, built and put into the list.
static void BM_ChooserFill(benchmark::State& state)
{
    velk::modulo().dbArchivio = velk::openArchive(syntheticArchive());
    for (auto _ : state) {
        velk::frmSceltaDoc window;
        benchmark::DoNotOptimize(window.Form_Load());
    }
    velk::modulo().dbArchivio.reset();
    state.SetLabel("10,000 documents");
}
BENCHMARK(BM_ChooserFill)->Unit(benchmark::kMillisecond);

// A part-field search on "Titolo" with two words, hit lines included.
static void BM_SearchTitleTwoWords(benchmark::State& state)
{
    auto db = velk::openArchive(syntheticArchive());
    const auto search = velk::costruisciRicerca(
        QStringLiteral("Titolo"), QStringLiteral("contratto appalto"), false, velk::kTutte);
    qsizetype hits = 0;
    for (auto _ : state) {
        hits = velk::EseguiRicerca(*db, *search).idTrovati.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_SearchTitleTwoWords)->Unit(benchmark::kMillisecond);

// The two layouts of the full-text indexes measured on copies of the 10,000-document archive:
// /0 one trigram table per kind that keeps a folded copy of every text and where each trigram
// stands (the words looked for as phrases), /1 the contentless tables without positions that
// the program makes (the words looked for by their trigrams). The same title search of two
// words, the exact test of the program included; "MiB" is the whole file after VACUUM.
static void BM_IndiceTestiLayout(benchmark::State& state)
{
    const bool senzaTesti = state.range(0) == 1;
    QTemporaryDir dir;
    const QString archivio = copiaSintetico(dir);
    if (!senzaTesti) {
        auto db = velk::openArchive(archivio);
        for (const QString& tipo : velk::indicetesti::tipiIndicizzati()) {
            const QString t = velk::db::quoteIdentifier(velk::indicetesti::tabella(tipo));
            db->execute(QStringLiteral("DROP TABLE %1").arg(t));
            db->execute(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(testo, tokenize = "
                                       "'trigram case_sensitive 1')")
                            .arg(t));
            db->execute(QStringLiteral("INSERT INTO %1 (rowid, testo) SELECT DISTINCT "
                                       "t.IDTesto, vfold(t.testo) FROM TabTesto t JOIN "
                                       "LegameDocTesto l ON l.IDTesto = t.IDTesto WHERE l.Tipo = "
                                       "?1 AND t.testo IS NOT NULL")
                            .arg(t),
                        {tipo});
        }
        db->close();
    }
    {
        auto db = Database::open(archivio, Database::OpenMode::AnySqlite);
        db->execute(QStringLiteral("VACUUM"));
    }
    auto db = Database::open(archivio, Database::OpenMode::AnySqlite);
    auto search = velk::costruisciRicerca(QStringLiteral("Titolo"),
                                          QStringLiteral("contratto appalto"), false, velk::kTutte);
    if (!senzaTesti)
        search->params[0] = QStringLiteral("\"contratto\" AND \"appalto\"");
    qsizetype hits = 0;
    for (auto _ : state) {
        Statement st(*db, search->sql, search->params);
        hits = 0;
        while (st.step())
            ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.counters["MiB"] = double(QFileInfo(archivio).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_IndiceTestiLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading a document into the editor: the five loaders with every link of the document.
// Arg: documents in the archive; the time of a load must not grow with it.
static void BM_CaricaDocumento(benchmark::State& state)
{
    const int documents = int(state.range(0));
    auto db = velk::openArchive(syntheticArchiveOf(documents));
    velk::CampiDocumento campi;
    velk::CaricaCombo(*db, campi);
    velk::DocumentoInMemoria doc;
    velk::DocumentoCaricato caricato;
    qint64 id = 0;
    qint64 links = 0;
    for (auto _ : state) {
        id = id % documents + 1;
        velk::CaricaDocumento(*db, id, campi, doc, caricato);
        links += doc.nResponsabilita() + doc.nClassificazioni() + doc.nFonti();
    }
    state.counters["links/doc"] = double(links) / double(state.iterations());
    state.SetLabel(QStringLiteral("%1 documents").arg(documents).toStdString());
}
BENCHMARK(BM_CaricaDocumento)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Stepping forward through 1,000 documents as F6 does: the next row by key, then the load.
static void BM_StepForward1000(benchmark::State& state)
{
    auto db = velk::openArchive(syntheticArchive());
    velk::CampiDocumento campi;
    velk::CaricaCombo(*db, campi);
    velk::DocumentoInMemoria doc;
    velk::DocumentoCaricato caricato;
    Recordset rsDocumento = db->openTable(QStringLiteral("TabDocumento"));
    rsDocumento.setIndex(QStringLiteral("PrimaryKey"));
    for (auto _ : state) {
        rsDocumento.seek(QStringLiteral("="), {qint64(4000)});
        for (int i = 0; i < 1000; ++i) {
            rsDocumento.moveNext();
            velk::CaricaDocumento(*db,
                                  rsDocumento.value(QStringLiteral("IDDocumento")).toLongLong(),
                                  campi, doc, caricato);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StepForward1000)->Unit(benchmark::kMillisecond);

// The document editor itself on the 10,000-document archive: opening its window on a document
// (controls, code lists, load) and closing it again.
static void BM_EditorApri(benchmark::State& state)
{
    velk::modulo().dbArchivio = velk::openArchive(syntheticArchive());
    QMdiArea area;
    qint64 id = 0;
    for (auto _ : state) {
        id = id % 10000 + 1;
        velk::frmDocumento* editor = velk::frmDocumento::crea(&area);
        editor->apri(false, id);
        editor->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    velk::modulo().dbArchivio.reset();
}
BENCHMARK(BM_EditorApri)->Unit(benchmark::kMillisecond);

// F6 in the open editor: the next document by key through the window's own command, the form
// blanked and the next document loaded into it.
static void BM_EditorAvanti(benchmark::State& state)
{
    velk::modulo().dbArchivio = velk::openArchive(syntheticArchive());
    QMdiArea area;
    velk::frmDocumento* editor = velk::frmDocumento::crea(&area);
    editor->apri(false, 4000);
    auto* avanti = editor->findChild<QPushButton*>(QStringLiteral("cmdAvanti"));
    for (auto _ : state)
        avanti->click();
    state.SetItemsProcessed(state.iterations());
    editor->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    velk::modulo().dbArchivio.reset();
}
BENCHMARK(BM_EditorAvanti)->Unit(benchmark::kMicrosecond);

// The step alone, in core terms: the next number by key.
static void BM_PassoDocumento(benchmark::State& state)
{
    auto db = velk::openArchive(syntheticArchive());
    qint64 id = 4000;
    for (auto _ : state) {
        id = *velk::PassoDocumento(*db, id, velk::Verso::Avanti);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_PassoDocumento)->Unit(benchmark::kMicrosecond);

static void BM_CommitNudo(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = velk::openArchive(copiaSintetico(dir));
    int n = 0;
    for (auto _ : state) {
        // A value that differs each time: an unchanged row would write no page at all.
        Transaction t(*db);
        db->execute(QStringLiteral("UPDATE TabDocumento SET pagine = ?1 WHERE IDDocumento = 1"),
                    {QString::number(++n)});
        t.commit();
    }
}
BENCHMARK(BM_CommitNudo)->Unit(benchmark::kMicrosecond);
