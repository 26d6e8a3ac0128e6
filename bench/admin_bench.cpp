// The administrator's loaders, each beside the same rows inserted through the raw SQLite C API
// in one transaction with one prepared statement: the floor for what a load writes.

#include "admin/aggiornamento.h"
#include "admin/caricatabelle.h"
#include "common.h"
#include "export/comandiesportazione.h"
#include "export/esportaconsegna.h"
#include "gui/dialogs.h"
#include "model/archive.h"
#include "model/catalogo.h"
#include "model/modulevelkeditor.h"
#include "pavimento.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "support/catalogofixture.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

using namespace velk;

namespace {

constexpr int kCoppie = 50000;
constexpr int kAttiRidotti = 20000;

using Riga = std::vector<std::optional<std::string>>; // no value: NULL

// 50,000 pairs of systematic code and descriptor, in a source file of the kind the
// classification data come in.
const QString& sorgenteLegami()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("classificazione.mdb"));
        auto db = db::Database::open(p, db::Database::OpenMode::Create);
        db->executeScript(QStringLiteral("PRAGMA application_id = 0; "
                                         "CREATE TABLE TabLegame (NS TEXT, nD TEXT);"));
        db::Transaction t(*db);
        for (int i = 0; i < kCoppie; ++i)
            db->execute(QStringLiteral("INSERT INTO TabLegame VALUES (?1, ?2)"),
                        {QStringLiteral("A%1").arg(i / 25, 4, 10, QLatin1Char('0')),
                         QStringLiteral("D%1").arg((i * 7919) % 9000, 4, 10, QLatin1Char('0'))});
        t.commit();
        return p;
    }();
    return path;
}

// The 100,000-act synthetic catalogue whose PD names every fifth act: 20,000 keys.
const QString& catalogoConPD()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("catalogo norme.mdb"));
        test::generateSyntheticCatalogue(p, 5 * kAttiRidotti, 1);
        auto db = catalogo::apriCatalogo(p);
        db->executeScript(QStringLiteral(
            "DELETE FROM PD; DELETE FROM tabCatalogoRidotta; "
            "INSERT INTO PD (pd) SELECT pd FROM tabCatalogo WHERE id % 5 = 0 ORDER BY id;"));
        return p;
    }();
    return path;
}

std::vector<Riga> leggi(const QString& path, const char* sql)
{
    std::vector<Riga> righe;
    auto db = db::Database::open(path, db::Database::OpenMode::AnySqlite);
    db::Statement st(*db, QString::fromLatin1(sql));
    while (st.step()) {
        Riga r;
        for (int i = 0; i < st.columnCount(); ++i)
            r.push_back(st.column(i).isNull()
                            ? std::nullopt
                            : std::optional(st.column(i).toString().toStdString()));
        righe.push_back(std::move(r));
    }
    return righe;
}

// The same rows written through the C API: one transaction, one prepared statement.
void inserisciGrezzo(const QString& path, const char* sql, const std::vector<Riga>& righe)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (const Riga& r : righe) {
        for (size_t i = 0; i < r.size(); ++i) {
            if (r[i])
                sqlite3_bind_text(st, int(i + 1), r[i]->data(), int(r[i]->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(st, int(i + 1));
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A fresh copy of `originale` for every iteration, made outside the timing.
QString copiaFresca(benchmark::State& state, QTemporaryDir& dir, const QString& originale)
{
    state.PauseTiming();
    const QString copia = dir.filePath(QStringLiteral("copia.mdb"));
    QFile::remove(copia);
    QFile::copy(originale, copia);
    state.ResumeTiming();
    return copia;
}

} // namespace

// "Carica tabella legami": 50,000 pairs into TabLegameDS of a copy of the template.
static void BM_CaricaLegami(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString sorgente = sorgenteLegami();
    for (auto _ : state) {
        const QString master = copiaFresca(state, dir, test::templateArchivePath());
        const auto esito = admin::caricaTabellaClassificazione(
            admin::TabellaClassificazione::Legami, sorgente, master);
        benchmark::DoNotOptimize(esito.righeAggiunte);
    }
}
BENCHMARK(BM_CaricaLegami)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_CaricaLegamiGrezzo(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::vector<Riga> coppie = leggi(sorgenteLegami(), "SELECT NS, nD FROM TabLegame");
    for (auto _ : state) {
        const QString master = copiaFresca(state, dir, test::templateArchivePath());
        inserisciGrezzo(master, "INSERT INTO TabLegameDS (NS, nD) VALUES (?1, ?2)", coppie);
    }
}
BENCHMARK(BM_CaricaLegamiGrezzo)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Carica tabella norme": 20,000 acts of a 100,000-act catalogue into tabCatalogoRidotta.
static void BM_CaricaCatalogoRidotto(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString originale = catalogoConPD();
    for (auto _ : state) {
        const QString catalogo = copiaFresca(state, dir, originale);
        const auto esito = admin::caricaCatalogoRidotto(catalogo);
        if (esito.righeAggiunte != kAttiRidotti)
            state.SkipWithError("righe copiate sbagliate");
    }
}
BENCHMARK(BM_CaricaCatalogoRidotto)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_CaricaCatalogoRidottoGrezzo(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString originale = catalogoConPD();
    const std::vector<Riga> atti =
        leggi(originale, "SELECT titolo, anno, numero, abbreviazione, promulgazione, estremi, pd "
                         "FROM tabCatalogo WHERE id % 5 = 0 ORDER BY id");
    for (auto _ : state) {
        const QString catalogo = copiaFresca(state, dir, originale);
        inserisciGrezzo(catalogo,
                        "INSERT INTO tabCatalogoRidotta (titolo, anno, numero, abbreviazione, "
                        "promulgazione, estremi, pd) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                        atti);
    }
}
BENCHMARK(BM_CaricaCatalogoRidottoGrezzo)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same statement as the load, through the raw C API: what the catalogue's lookups cost
// beside the plain inserts above.
static void BM_CaricaCatalogoRidottoStessaQueryGrezzo(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString originale = catalogoConPD();
    for (auto _ : state) {
        const QString catalogo = copiaFresca(state, dir, originale);
        sqlite3* db = nullptr;
        sqlite3_open_v2(catalogo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db,
                     "BEGIN; INSERT INTO tabCatalogoRidotta (titolo, anno, numero, abbreviazione, "
                     "promulgazione, estremi, pd) SELECT c.titolo, c.anno, c.numero, "
                     "c.abbreviazione, c.promulgazione, c.estremi, c.pd FROM PD AS p NOT INDEXED "
                     "JOIN tabCatalogo AS c ON c.rowid = (SELECT MIN(k.rowid) FROM tabCatalogo "
                     "AS k WHERE k.pd = p.pd) ORDER BY p.rowid; COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_CaricaCatalogoRidottoStessaQueryGrezzo)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---------------------------------------------------------------------------------------------
// Batch runs

namespace {

constexpr int kCopie = 20;

// The user of a benchmark: No to every question, OK to every message, nothing chosen.
class RisposteBench final : public Dialogs {
  public:
    Answer message(const QString&, Buttons buttons, Icon, const QString&) override
    {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    void setWaitCursor(bool) override {}
};

// A program folder whose "mdb" folder holds 20 copies of the 500-document synthetic archive,
// deliveries C01 to C20, with the answers of RisposteBench, for as long as it lives.
class CartellaLista {
  public:
    CartellaLista() : m_precedenti(setDialogs(&m_risposte))
    {
        setProgramFolder(m_dir.path());
        ensureProgramFolders();
        QFile::copy(test::cataloguePath(), mdbPath(kCatalogueArchive));
        for (int i = 1; i <= kCopie; ++i) {
            const QString sigla = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString path = mdbPath(sigla + QStringLiteral(".mdb"));
            QFile::copy(velk::bench::syntheticArchiveOf(500), path);
            openArchive(path)->execute(QStringLiteral("UPDATE TabInfo SET Consegna = ?1"), {sigla});
            m_righe << sigla;
        }
    }
    ~CartellaLista()
    {
        modulo() = ModuleVelkEditor{};
        setProgramFolder({});
        setDialogs(m_precedenti);
    }
    const QStringList& righe() const { return m_righe; }
    void svuotaDump() const
    {
        QDir dump(dumpFolder());
        for (const QString& nome : dump.entryList(QDir::Files))
            dump.remove(nome);
    }

  private:
    QTemporaryDir m_dir;
    RisposteBench m_risposte;
    Dialogs* m_precedenti;
    QStringList m_righe;
};

} // namespace

namespace {

// The ISIS batch over the list, as the menu item runs it once the list is chosen: every archive
// appended to one dump and three error files, from an empty "dump" folder.
void aggiornamentoIsis(const CartellaLista& cartella)
{
    cartella.svuotaDump();
    ModuleVelkEditor& m = modulo();
    admin::ModalitaBatch batch(m);
    m.fileScelto = admin::fileAggiornamento(admin::TipoAggiornamento::Isis, QStringLiteral("abc"));
    admin::eseguiSuOgniArchivio(m, cartella.righe(),
                                [] { mnuFormatoASCII_Click(kEsportazioneIsis); });
}

// The same archives exported one by one, each opened, exported to its own new files (the two
// questions answered No) and closed, from an empty "dump" folder.
void esportazioniSingole(const CartellaLista& cartella)
{
    cartella.svuotaDump();
    ModuleVelkEditor& m = modulo();
    for (const QString& sigla : cartella.righe()) {
        m.dbArchivio = openArchive(mdbPath(sigla + QStringLiteral(".mdb")));
        mnuFormatoASCII_Click(kEsportazioneIsis);
        m.dbArchivio->close();
    }
}

} // namespace

// The ISIS batch over a list of 20 archives of 500 documents beside the 20 single exports of the
// same archives, in alternating rounds: a batch run should cost what the single exports cost.
static void BM_AggiornamentoIsis20(benchmark::State& state)
{
    CartellaLista cartella;
    bench::aCoppie(
        state, [&] { aggiornamentoIsis(cartella); }, [&] { esportazioniSingole(cartella); });
    state.SetItemsProcessed(state.iterations() * kCopie * 500);
}
BENCHMARK(BM_AggiornamentoIsis20)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

// The 20 single exports alone.
static void BM_EsportazioniSingole20(benchmark::State& state)
{
    CartellaLista cartella;
    for (auto _ : state)
        esportazioniSingole(cartella);
    state.SetItemsProcessed(state.iterations() * kCopie * 500);
}
BENCHMARK(BM_EsportazioniSingole20)->Unit(benchmark::kMillisecond)->Iterations(3);
