// The floors: the same work as the save, the search, the chooser and the full read, done with
// the SQLite C API directly and nothing of the program's around it. Each runs beside the
// program's own benchmark (core_bench.cpp) on the same synthetic archive; the README gives both
// and their ratio.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/docid.h"
#include "model/indicetesti.h"
#include "model/tabinfo.h"
#include "platform/textcompare.h"
#include "shell/ricerca.h"
#include "support/documentoricco.h"
#include "support/indicetesti.h"

#include "common.h"

#include <QRandomGenerator>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

// A bare connection that may write, set up as the program sets up its own (journal, sync, lock,
// page cache); grezzo.h has the read-only one of the export baselines.
class ConnessioneGrezza final {
  public:
    explicit ConnessioneGrezza(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; "
             "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -65536;");
    }
    ~ConnessioneGrezza()
    {
        for (sqlite3_stmt* s : m_preparati)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    ConnessioneGrezza(const ConnessioneGrezza&) = delete;
    ConnessioneGrezza& operator=(const ConnessioneGrezza&) = delete;

    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepara(const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                           nullptr);
        m_preparati.push_back(s);
        return s;
    }

  private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_preparati;
};

// Every column of every row, as the program's reader takes them.
qint64 leggiTutto(sqlite3_stmt* s)
{
    qint64 valori = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                valori += sqlite3_column_int64(s, i) != 0;
                break;
            case SQLITE_TEXT:
                valori +=
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                      sqlite3_column_bytes(s, i))
                        .size();
                break;
            default:
                break;
            }
        }
    }
    sqlite3_reset(s);
    return valori;
}

// The chooser's lines, built from the same query and put into a list model in one step.
void BM_ChooserFillGrezzo(benchmark::State& state)
{
    ConnessioneGrezza g(velk::bench::syntheticArchive());
    sqlite3_stmt* info =
        g.prepara("SELECT AnnoProduzione, IDCentroSpoglio, NumInizio FROM TabInfo");
    sqlite3_stmt* ids = g.prepara("SELECT IDDocumento FROM TabDocumento ORDER BY IDDocumento");
    for (auto _ : state) {
        sqlite3_step(info);
        const QString prefisso =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))) +
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        qint64 numero = sqlite3_column_int64(info, 2);
        sqlite3_reset(info);
        QStringList righe;
        while (sqlite3_step(ids) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(ids, 0);
            righe << QString::number(id) + QStringLiteral(" --> ") +
                         velk::docID(prefisso, numero++);
        }
        sqlite3_reset(ids);
        QStringListModel modello;
        modello.setStringList(righe);
        benchmark::DoNotOptimize(modello.rowCount());
    }
}
BENCHMARK(BM_ChooserFillGrezzo)->Unit(benchmark::kMillisecond);

// The two-word title search straight from the full-text index of the titles: the candidates,
// without the exact test that follows in the program.
void BM_SearchTitleTwoWordsGrezzo(benchmark::State& state)
{
    ConnessioneGrezza g(velk::bench::syntheticArchive());
    sqlite3_stmt* s = g.prepara(
        "SELECT d.IDDocumento FROM TabTestoIndice0 f JOIN LegameDocTesto l ON l.IDTesto = f.rowid "
        "JOIN TabDocumento d ON d.IDDocumento = l.IDDoc WHERE TabTestoIndice0 MATCH ?1 AND "
        "l.Tipo = '0' ORDER BY d.IDDocumento");
    const QByteArray query = velk::indicetesti::interrogazione(
                                 {QStringLiteral("contratto"), QStringLiteral("appalto")}, true)
                                 ->toUtf8();
    sqlite3_bind_text(s, 1, query.constData(), int(query.size()), SQLITE_STATIC);
    qint64 hits = 0;
    for (auto _ : state) {
        QVector<qint64> trovati;
        while (sqlite3_step(s) == SQLITE_ROW)
            trovati << sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        hits = trovati.size();
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_SearchTitleTwoWordsGrezzo)->Unit(benchmark::kMillisecond);

// The full read: the same statements as BM_ReadEveryDocumentWithLinks, prepared once.
void BM_ReadEveryDocumentWithLinksGrezzo(benchmark::State& state)
{
    ConnessioneGrezza g(velk::bench::syntheticArchive());
    sqlite3_stmt* docs = g.prepara("SELECT * FROM TabDocumento ORDER BY IDDocumento");
    sqlite3_stmt* issue = g.prepara("SELECT * FROM TabRifBibl WHERE IDRifBibl = ?1");
    sqlite3_stmt* links[] = {
        g.prepara("SELECT r.* FROM LegameDocResp l JOIN TabResponsabilita r ON "
                  "r.IDResponsabilita = l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        g.prepara("SELECT t.* FROM LegameDocTesto l JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                  "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        g.prepara("SELECT c.* FROM LegameDocClass l JOIN TabClasse2000 c ON "
                  "c.IDClasse2000 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        g.prepara("SELECT f.* FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
                  "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
    };
    for (auto _ : state) {
        qint64 valori = 0;
        while (sqlite3_step(docs) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(docs, 0);
            sqlite3_bind_int64(issue, 1, sqlite3_column_int64(docs, 1));
            valori += leggiTutto(issue);
            for (sqlite3_stmt* l : links) {
                sqlite3_bind_int64(l, 1, id);
                valori += leggiTutto(l);
            }
        }
        sqlite3_reset(docs);
        benchmark::DoNotOptimize(valori);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadEveryDocumentWithLinksGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);

// A save's writes with the SQLite C API, statements prepared once: the document row (inserted,
// new (1), or updated, unchanged (0)), its old texts and links taken away, and the same texts,
// index entries and links written again, in one transaction. The rows come from a save of the
// rich document by the program.
void BM_SalvaDocumentoGrezzo(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString archivio = velk::bench::copiaSintetico(dir);
    const bool nuovo = state.range(0) == 1;
    qint64 idDoc = 0;
    struct Testo {
        QByteArray tipo;
        QByteArray testo;
        QByteArray piegato;
    };
    QVector<Testo> testi;
    QVector<QPair<qint64, bool>> autori;
    QVector<qint64> classi;
    QVector<qint64> fonti;
    QVariantList riga;
    {
        auto db = velk::openArchive(archivio);
        velk::CampiDocumento campi;
        velk::DocumentoInMemoria doc;
        velk::test::riempiDocumentoRicco(campi, doc);
        velk::ContestoSalvataggio ctx{*db, campi, doc, true, {}, {}};
        velk::SalvaDocumento(ctx);
        idDoc = campi.txtID.toLongLong();
        for (auto rs =
                 db->openRecordset(QStringLiteral("SELECT l.Tipo, t.testo FROM LegameDocTesto "
                                                  "l JOIN TabTesto t ON t.IDTesto = "
                                                  "l.IDTesto WHERE l.IDDoc = ?1"),
                                   {idDoc});
             !rs.eof(); rs.moveNext())
            testi << Testo{rs.text(QStringLiteral("Tipo")).toUtf8(),
                           rs.text(QStringLiteral("testo")).toUtf8(),
                           {}};
        for (auto rs = db->openRecordset(
                 QStringLiteral("SELECT IDResponsabilita, flagAutore FROM LegameDocResp WHERE "
                                "IDDoc = ?1"),
                 {idDoc});
             !rs.eof(); rs.moveNext())
            autori << qMakePair(rs.value(QStringLiteral("IDResponsabilita")).toLongLong(),
                                rs.value(QStringLiteral("flagAutore")).toBool());
        for (auto rs = db->openRecordset(
                 QStringLiteral("SELECT IDClass FROM LegameDocClass WHERE IDDoc = ?1"), {idDoc});
             !rs.eof(); rs.moveNext())
            classi << rs.value(QStringLiteral("IDClass")).toLongLong();
        for (auto rs = db->openRecordset(
                 QStringLiteral("SELECT IDFnt FROM LegameDocFonte WHERE IDDoc = ?1"), {idDoc});
             !rs.eof(); rs.moveNext())
            fonti << rs.value(QStringLiteral("IDFnt")).toLongLong();
        db->close();
    }
    ConnessioneGrezza g(archivio);
    sqlite3_stmt* inserisciDoc = g.prepara(
        "INSERT INTO TabDocumento (IDRifBibl, pagine, LIN, lo, la, lr, Bib, td, TAbs) SELECT "
        "IDRifBibl, pagine, LIN, lo, la, lr, Bib, td, TAbs FROM TabDocumento WHERE IDDocumento = "
        "?1");
    sqlite3_stmt* aggiornaDoc = g.prepara(
        "UPDATE TabDocumento SET IDRifBibl = IDRifBibl, pagine = pagine, LIN = LIN, lo = lo, lr = "
        "lr, la = la, Bib = Bib, td = td, TAbs = TAbs WHERE IDDocumento = ?1");
    sqlite3_stmt* vecchiTesti =
        g.prepara("SELECT IDTesto, Tipo FROM LegameDocTesto WHERE IDDoc = ?1");
    sqlite3_stmt* togliTesto = g.prepara("DELETE FROM TabTesto WHERE IDTesto = ?1");
    sqlite3_stmt* togliLegami[] = {g.prepara("DELETE FROM LegameDocTesto WHERE IDDoc = ?1"),
                                   g.prepara("DELETE FROM LegameDocResp WHERE IDDoc = ?1"),
                                   g.prepara("DELETE FROM LegameDocClass WHERE IDDoc = ?1"),
                                   g.prepara("DELETE FROM LegameDocClass1999 WHERE IDDoc = ?1"),
                                   g.prepara("DELETE FROM LegameDocFonte WHERE IDDoc = ?1")};
    sqlite3_stmt* nuovoTesto = g.prepara("INSERT INTO TabTesto (testo) VALUES (?1)");
    sqlite3_stmt* legameTesto =
        g.prepara("INSERT INTO LegameDocTesto (IDTesto, IDDoc, Tipo) VALUES (?1, ?2, ?3)");
    sqlite3_stmt* legameResp = g.prepara(
        "INSERT INTO LegameDocResp (IDDoc, IDResponsabilita, flagAutore) VALUES (?1, ?2, ?3)");
    sqlite3_stmt* legameClasse =
        g.prepara("INSERT INTO LegameDocClass (IDDoc, IDClass) VALUES (?1, ?2)");
    sqlite3_stmt* legameFonte =
        g.prepara("INSERT INTO LegameDocFonte (IDDoc, IDFnt) VALUES (?1, ?2)");
    sqlite3* raw = sqlite3_db_handle(nuovoTesto);
    const auto esegui = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (auto _ : state) {
        g.exec("BEGIN IMMEDIATE");
        qint64 id = idDoc;
        if (nuovo) {
            sqlite3_bind_int64(inserisciDoc, 1, idDoc);
            esegui(inserisciDoc);
            id = sqlite3_last_insert_rowid(raw);
        } else {
            sqlite3_bind_int64(aggiornaDoc, 1, idDoc);
            esegui(aggiornaDoc);
            sqlite3_bind_int64(vecchiTesti, 1, idDoc);
            while (sqlite3_step(vecchiTesti) == SQLITE_ROW) {
                const qint64 idTesto = sqlite3_column_int64(vecchiTesti, 0);
                const QByteArray tipo(
                    reinterpret_cast<const char*>(sqlite3_column_text(vecchiTesti, 1)));
                sqlite3_bind_int64(togliTesto, 1, idTesto);
                esegui(togliTesto);
            }
            sqlite3_reset(vecchiTesti);
            for (sqlite3_stmt* s : togliLegami) {
                sqlite3_bind_int64(s, 1, idDoc);
                esegui(s);
            }
        }
        for (const auto& [idResp, autore] : autori) {
            sqlite3_bind_int64(legameResp, 1, id);
            sqlite3_bind_int64(legameResp, 2, idResp);
            sqlite3_bind_int(legameResp, 3, autore ? 1 : 0);
            esegui(legameResp);
        }
        for (const Testo& t : testi) {
            sqlite3_bind_text(nuovoTesto, 1, t.testo.constData(), int(t.testo.size()),
                              SQLITE_STATIC);
            esegui(nuovoTesto);
            const qint64 idTesto = sqlite3_last_insert_rowid(raw);
            sqlite3_bind_int64(legameTesto, 1, idTesto);
            sqlite3_bind_int64(legameTesto, 2, id);
            sqlite3_bind_text(legameTesto, 3, t.tipo.constData(), int(t.tipo.size()),
                              SQLITE_STATIC);
            esegui(legameTesto);
        }
        for (qint64 c : classi) {
            sqlite3_bind_int64(legameClasse, 1, id);
            sqlite3_bind_int64(legameClasse, 2, c);
            esegui(legameClasse);
        }
        for (qint64 f : fonti) {
            sqlite3_bind_int64(legameFonte, 1, id);
            sqlite3_bind_int64(legameFonte, 2, f);
            esegui(legameFonte);
        }
        g.exec("COMMIT");
    }
}
BENCHMARK(BM_SalvaDocumentoGrezzo)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The first save on a connection just opened: every statement of it is prepared then.
void BM_PrimoSalvataggio(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString archivio = velk::bench::copiaSintetico(dir);
    velk::CampiDocumento campi;
    velk::DocumentoInMemoria doc;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = velk::openArchive(archivio);
        velk::test::riempiDocumentoRicco(campi, doc);
        state.ResumeTiming();
        velk::ContestoSalvataggio ctx{*db, campi, doc, true, {}, {}};
        benchmark::DoNotOptimize(velk::SalvaDocumento(ctx).salvato());
        state.PauseTiming();
        db->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrimoSalvataggio)->Unit(benchmark::kMillisecond)->Iterations(20);

// The randomized cross-check on the large archive: searches of the index against the hits
// worked out without it. "diverse" must be 0.
void BM_RicercaIncrociata(benchmark::State& state)
{
    auto db = velk::openArchive(velk::bench::syntheticArchive());
    QStringList testi;
    for (velk::db::Recordset rs =
             db->openRecordset(QStringLiteral("SELECT testo FROM TabTesto LIMIT 2000"));
         !rs.eof(); rs.moveNext())
        testi << rs.text(QStringLiteral("testo"));
    const std::pair<const char*, const char*> campi[] = {
        {"Titolo", "0"}, {"Riassunto", "1"}, {"Sommario", "2"}, {"In tema di", "7"}, {"Nota", "4"}};
    int diverse = 0;
    int ricerche = 0;
    for (auto _ : state) {
        QRandomGenerator caso(20240621);
        for (int i = 0; i < int(state.range(0)); ++i) {
            const auto& [campo, tipo] = campi[caso.bounded(int(std::size(campi)))];
            const QString combinazione = velk::vociComboParte()[caso.bounded(3)];
            QStringList parole;
            for (int k = 0, n = 1 + caso.bounded(2); k < n; ++k) {
                const QString& t = testi[caso.bounded(int(testi.size()))];
                const int lunghezza = 1 + caso.bounded(4);
                parole << t.mid(caso.bounded(int(std::max<qsizetype>(1, t.size() - lunghezza))),
                                lunghezza);
            }
            const QString cercate = parole.join(u' ');
            const auto istruzione =
                velk::costruisciRicerca(QString::fromUtf8(campo), cercate, false, combinazione);
            if (velk::EseguiRicerca(*db, *istruzione).idTrovati !=
                velk::test::ricercaAttesa(*db, QString::fromLatin1(tipo), cercate, combinazione))
                ++diverse;
            ++ricerche;
        }
    }
    state.counters["ricerche"] = ricerche;
    state.counters["diverse"] = diverse;
}
BENCHMARK(BM_RicercaIncrociata)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
