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
#include "pavimento.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using velk::bench::ConnessioneGrezza;
using velk::bench::leggiTutto;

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

// One word looked for in "Titolo", hit lines included (/0 a word no title holds, /1 a word of
// many titles), beside its floor in alternating rounds: the same query of the titles' full-text
// index through the C API, its candidates read, on a connection set up as the program's. The
// second argument is the archive's size: a word no title holds costs the same in any archive, a
// common word the same per hit.
void BM_RicercaParola(benchmark::State& state)
{
    const QString parola =
        state.range(0) == 0 ? QStringLiteral("ornitorinco") : QStringLiteral("contratto");
    const int documenti = int(state.range(1));
    QTemporaryDir dir;
    auto db = velk::openArchive(velk::bench::copiaSintetico(dir, documenti));
    const auto ricerca =
        velk::costruisciRicerca(QStringLiteral("Titolo"), parola, false, velk::kTutte);
    ConnessioneGrezza g(velk::bench::syntheticArchiveOf(documenti));
    sqlite3_stmt* s = g.prepara(
        "SELECT d.IDDocumento FROM TabTestoIndice0 f JOIN LegameDocTesto l ON l.IDTesto = f.rowid "
        "JOIN TabDocumento d ON d.IDDocumento = l.IDDoc WHERE TabTestoIndice0 MATCH ?1 AND "
        "l.Tipo = '0' ORDER BY d.IDDocumento");
    const QByteArray query = velk::indicetesti::interrogazione({parola}, true)->toUtf8();
    sqlite3_bind_text(s, 1, query.constData(), int(query.size()), SQLITE_STATIC);
    qsizetype hits = 0;
    velk::bench::aCoppie(
        state, [&] { hits = velk::EseguiRicerca(*db, *ricerca).idTrovati.size(); },
        [&] {
            QVector<qint64> trovati;
            while (sqlite3_step(s) == SQLITE_ROW)
                trovati << sqlite3_column_int64(s, 0);
            sqlite3_reset(s);
            benchmark::DoNotOptimize(trovati.size());
        });
    state.counters["hits"] = double(hits);
    if (hits > 0)
        state.counters["us_per_hit"] = state.counters["prog_ms"] * 1000.0 / double(hits);
}
BENCHMARK(BM_RicercaParola)
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Reading every document with all its links, one query per link table and document, every
// value of every linked row read as the editor's load reads what it shows: by its column's name
// through the recordset (of the document's row, as in the floor, its key and its issue's). Beside
// its floor in alternating rounds: the same statements prepared once through the C API, every
// value's bytes read.
void BM_ReadEveryDocumentWithLinks(benchmark::State& state)
{
    const QString documenti = QStringLiteral("SELECT * FROM TabDocumento ORDER BY IDDocumento");
    const QString numero = QStringLiteral("SELECT * FROM TabRifBibl WHERE IDRifBibl = ?1");
    const QString legami[] = {
        QStringLiteral(
            "SELECT r.* FROM LegameDocResp l JOIN TabResponsabilita r ON "
            "r.IDResponsabilita = l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        QStringLiteral("SELECT t.* FROM LegameDocTesto l JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        QStringLiteral("SELECT c.* FROM LegameDocClass l JOIN TabClasse2000 c ON "
                       "c.IDClasse2000 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        QStringLiteral("SELECT f.* FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
    };

    QTemporaryDir dir;
    auto db = velk::openArchive(velk::bench::copiaSintetico(dir));
    // The columns' names, as callers write them in their code: known before the read.
    const auto nomi = [&](const QString& sql, const velk::db::Params& params) {
        velk::db::Recordset rs = db->openRecordset(sql, params);
        QStringList n;
        for (int i = 0; i < rs.fieldCount(); ++i)
            n << rs.fieldName(i);
        return n;
    };
    const QStringList nomiNumero = nomi(numero, {0});
    std::vector<QStringList> nomiLegami;
    for (const QString& sql : legami)
        nomiLegami.push_back(nomi(sql, {0}));
    const auto leggiRighe = [](velk::db::Recordset& rs, const QStringList& colonne) {
        qint64 valori = 0;
        for (; !rs.eof(); rs.moveNext())
            for (const QString& c : colonne)
                valori += rs.value(c).isValid();
        return valori;
    };

    ConnessioneGrezza g(velk::bench::syntheticArchive());
    sqlite3_stmt* docs = g.prepara(documenti.toUtf8());
    sqlite3_stmt* issue = g.prepara(numero.toUtf8());
    std::vector<sqlite3_stmt*> links;
    for (const QString& sql : legami)
        links.push_back(g.prepara(sql.toUtf8()));

    velk::bench::aCoppie(
        state,
        [&] {
            qint64 valori = 0;
            for (velk::db::Recordset d = db->openRecordset(documenti); !d.eof(); d.moveNext()) {
                const QVariant id = d.value(QStringLiteral("IDDocumento"));
                velk::db::Recordset n =
                    db->openRecordset(numero, {d.value(QStringLiteral("IDRifBibl"))});
                valori += leggiRighe(n, nomiNumero);
                for (size_t k = 0; k < std::size(legami); ++k) {
                    velk::db::Recordset l = db->openRecordset(legami[k], {id});
                    valori += leggiRighe(l, nomiLegami[k]);
                }
            }
            benchmark::DoNotOptimize(valori);
        },
        [&] {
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
        });
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadEveryDocumentWithLinks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

// What is stored of one document, row by row and column by column, as a floor compares it.
struct RigheAttese {
    sqlite3_stmt* st;
    qint64 chiave;
    std::vector<std::vector<QByteArray>> righe; // each value as its type and bytes

    static QByteArray valore(sqlite3_stmt* s, int i)
    {
        const int tipo = sqlite3_column_type(s, i);
        QByteArray v(1, char('0' + tipo));
        if (tipo == SQLITE_INTEGER) {
            const qint64 n = sqlite3_column_int64(s, i);
            v.append(reinterpret_cast<const char*>(&n), sizeof n);
        } else if (tipo != SQLITE_NULL) {
            v.append(static_cast<const char*>(sqlite3_column_blob(s, i)),
                     sqlite3_column_bytes(s, i));
        }
        return v;
    }
    void leggi()
    {
        sqlite3_bind_int64(st, 1, chiave);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<QByteArray> riga;
            for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
                riga.push_back(valore(st, i));
            righe.push_back(std::move(riga));
        }
        sqlite3_reset(st);
    }
    // Whether the stored rows are still these, compared in place.
    bool uguali()
    {
        sqlite3_bind_int64(st, 1, chiave);
        size_t r = 0;
        bool ok = true;
        while (ok && sqlite3_step(st) == SQLITE_ROW) {
            ok = r < righe.size();
            for (int i = 0, n = sqlite3_column_count(st); ok && i < n; ++i) {
                const QByteArray& atteso = righe[r][size_t(i)];
                const int tipo = sqlite3_column_type(st, i);
                ok = atteso.at(0) == char('0' + tipo);
                if (ok && tipo == SQLITE_INTEGER) {
                    const qint64 n64 = sqlite3_column_int64(st, i);
                    ok = std::memcmp(atteso.constData() + 1, &n64, sizeof n64) == 0;
                } else if (ok && tipo != SQLITE_NULL) {
                    const void* b = sqlite3_column_blob(st, i);
                    ok = sqlite3_column_bytes(st, i) == atteso.size() - 1 &&
                         std::memcmp(atteso.constData() + 1, b, size_t(atteso.size() - 1)) == 0;
                }
            }
            ++r;
        }
        sqlite3_reset(st);
        return ok && r == righe.size();
    }
};

// The save of the rich document (5 authors, 6 texts, 8 pairs, 10 sources) beside its floor, in
// alternating rounds, on two copies of the synthetic archive of range(1) documents. New (1):
// the floor makes the save's writes with the SQLite C API, statements prepared once (document
// row, texts with their index entries, links) in one transaction, and no lookup. Unchanged (0):
// the floor reads what is stored of the document (its row, its issue, its linked authors, texts,
// classification pairs and sources) and compares it with what the save would write, in one
// transaction that writes nothing.
void BM_SalvaDocumento(benchmark::State& state)
{
    const bool nuovo = state.range(0) == 1;
    const int documenti = int(state.range(1));
    QTemporaryDir dir;
    const QString sorgente = velk::bench::syntheticArchiveOf(documenti);
    const auto copia = [&](const char* nome) {
        const QString p = dir.filePath(QLatin1String(nome));
        QFile::copy(sorgente, p);
        QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return p;
    };
    const QString programma = copia("programma.mdb");
    auto db = velk::openArchive(programma);
    velk::CampiDocumento campi;
    velk::DocumentoInMemoria doc;
    velk::test::riempiDocumentoRicco(campi, doc);
    {
        velk::ContestoSalvataggio primo{*db, campi, doc, true, velk::bench::nessunaDomanda, {}};
        velk::SalvaDocumento(primo);
    }
    const qint64 idDoc = campi.txtID.toLongLong();
    struct Testo {
        QByteArray tipo;
        QByteArray testo;
        QByteArray piegato;
    };
    QVector<Testo> testi;
    QVector<QPair<qint64, bool>> autori;
    QVector<qint64> classi;
    QVector<qint64> fonti;
    for (auto rs = db->openRecordset(QStringLiteral("SELECT l.Tipo, t.testo FROM LegameDocTesto "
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
    const qint64 idRifBibl =
        *velk::db::firstInteger(*db,
                                QStringLiteral("SELECT IDRifBibl FROM TabDocumento WHERE "
                                               "IDDocumento = ?1"),
                                {idDoc});
    // The floor's copy holds the document the program saved: the file is copied once the save
    // is committed.
    const QString archivio = dir.filePath(QStringLiteral("pavimento.mdb"));
    QFile::copy(programma, archivio);
    QFile(archivio).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ConnessioneGrezza g(archivio);
    std::vector<RigheAttese> confronti;
    const auto confronta = [&](const char* sql, qint64 chiave) {
        confronti.push_back({g.prepara(sql), chiave, {}});
        confronti.back().leggi();
    };
    confronta("SELECT IDRifBibl, pagine, LIN, lo, lr, la, Bib, td, TAbs FROM TabDocumento WHERE "
              "IDDocumento = ?1",
              idDoc);
    confronta("SELECT r.Cper, n.fascicolo, n.annata, n.volume, n.parte, n.serie, n.supplemento, "
              "n.sezione, n.data FROM TabRifBibl n JOIN TabRivista r ON r.IDRivista = "
              "n.IDRivista WHERE n.IDRifBibl = ?1",
              idRifBibl);
    confronta("SELECT l.flagAutore, r.PrimoElemento, r.SecondoElemento FROM LegameDocResp l JOIN "
              "TabResponsabilita r ON r.IDResponsabilita = l.IDResponsabilita WHERE l.IDDoc = ?1 "
              "ORDER BY l.rowid",
              idDoc);
    confronta("SELECT l.Tipo, t.testo FROM LegameDocTesto l LEFT JOIN TabTesto t ON t.IDTesto = "
              "l.IDTesto WHERE l.IDDoc = ?1 ORDER BY l.rowid",
              idDoc);
    confronta("SELECT s.CodiceS, d.CodiceD, c.\"Check\", c.\"classe2000-D\" FROM LegameDocClass "
              "l JOIN TabClasse2000 c ON c.IDClasse2000 = l.IDClass JOIN \"TabClasse2000-S\" s "
              "ON s.IDClasseS = c.\"IDClasse2000-S\" LEFT JOIN \"TabClasse2000-D\" d ON "
              "d.IDClasseD = c.\"IDClasse2000-D\" WHERE l.IDDoc = ?1 ORDER BY l.rowid",
              idDoc);
    confronta("SELECT IDClass FROM LegameDocClass1999 WHERE IDDoc = ?1 ORDER BY rowid", idDoc);
    confronta("SELECT f.* FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt WHERE "
              "l.IDDoc = ?1 ORDER BY l.rowid",
              idDoc);

    sqlite3_stmt* inserisciDoc = g.prepara(
        "INSERT INTO TabDocumento (IDRifBibl, pagine, LIN, lo, la, lr, Bib, td, TAbs) SELECT "
        "IDRifBibl, pagine, LIN, lo, la, lr, Bib, td, TAbs FROM TabDocumento WHERE IDDocumento = "
        "?1");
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
    const auto scrivi = [&] {
        g.exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(inserisciDoc, 1, idDoc);
        esegui(inserisciDoc);
        const qint64 id = sqlite3_last_insert_rowid(raw);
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
    };
    const auto confrontaTutto = [&] {
        g.exec("BEGIN IMMEDIATE");
        bool uguali = true;
        for (RigheAttese& r : confronti)
            uguali = r.uguali() && uguali;
        g.exec("COMMIT");
        if (!uguali)
            state.SkipWithError("the floor found the document changed");
    };
    velk::bench::aCoppie(
        state,
        [&] {
            velk::ContestoSalvataggio ctx{*db, campi, doc, nuovo, velk::bench::nessunaDomanda, {}};
            const velk::EsitoSalvataggio esito = velk::SalvaDocumento(ctx);
            if (!esito.salvato())
                state.SkipWithError(esito.messaggio.toStdString().c_str());
        },
        nuovo ? std::function<void()>(scrivi) : std::function<void()>(confrontaTutto));
    state.counters["us_per_save"] = state.counters["prog_ms"] * 1000.0;
    state.SetLabel(nuovo ? "new document" : "unchanged document");
}
BENCHMARK(BM_SalvaDocumento)
    ->ArgsProduct({{1, 0}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->UseManualTime();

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
        velk::ContestoSalvataggio ctx{*db, campi, doc, true, velk::bench::nessunaDomanda, {}};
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
