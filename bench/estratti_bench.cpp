// The notes extract and the EU check page on the 10,000-document synthetic archive, each beside a
// baseline that runs the same queries on a bare SQLite connection and writes the same bytes.

#include "export/celex.h"
#include "export/estratti.h"
#include "model/archive.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/codepage.h"
#include "platform/html.h"
#include "reports/paginehtml.h"

#include "common.h"
#include "grezzo.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

using namespace velk;
using velk::bench::Grezzo;
using velk::bench::rigaGrezza;
using velk::bench::testo;

namespace {

// Times the notes extract (scriviNote) and the EU check page (scriviPaginaCelex), each beside a
// baseline that issues the same SQL on a bare connection (Grezzo) and builds the same bytes by
// hand. LeggiTabInfo is read once before timing, so both sides share the delivery prefix, first
// record number and delivery name. Each program benchmark writes into a memory buffer five times,
// closes its database, and then compares its last output with its baseline's, flagging the run as
// an error on any difference. The Grezzo benchmarks time only the baselines. kBase is the site
// root that both sides write before each CELEX link.
const QString kBase = QStringLiteral("https://eur-lex.europa.eu");

// Runs a writer on a write-only QBuffer and returns what it wrote, so output can be compared
// without files.
template <typename F> QByteArray inBuffer(F scrivi)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    scrivi(&b);
    return b.data();
}

// The subquery picks each document's first type "5" text link, by rowid, whose text row exists.
// The LEFT JOIN keeps documents without one, with NULL in column 1.
QByteArray noteGrezze(const DatiConsegna& dati)
{
    Grezzo g(velk::bench::syntheticArchive());
    sqlite3_stmt* st = g.prepara(
        "SELECT d.IDDocumento, t.IDTesto, t.testo FROM TabDocumento d "
        "LEFT JOIN TabTesto t ON t.IDTesto = (SELECT l.IDTesto FROM LegameDocTesto l "
        "JOIN TabTesto x ON x.IDTesto = l.IDTesto WHERE l.IDDoc = d.IDDocumento AND l.Tipo = ?1 "
        "ORDER BY l.rowid LIMIT 1) ORDER BY d.IDDocumento");
    sqlite3_bind_text(st, 1, "5", 1, SQLITE_STATIC);
    QByteArray out;
    // numero advances on every row, skipped ones included, so a number follows the document's
    // position. With numeroRecord 1, the third document gets "0003" even if the second had no
    // note.
    for (qint64 numero = dati.numeroRecord; sqlite3_step(st) == SQLITE_ROW; ++numero) {
        if (sqlite3_column_type(st, 1) == SQLITE_NULL)
            continue;
        rigaGrezza(out, dati.prefissoDocID +
                            QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')) +
                            QStringLiteral(" (Record: ") +
                            QString::number(sqlite3_column_int64(st, 0)) + u')');
        // Each backslash-separated piece of the note becomes its own line.
        for (const QString& r : testo(st, 2).split(u'\\'))
            rigaGrezza(out, r);
        // A blank line closes each note.
        out += "\r\n";
    }
    return out;
}

QByteArray paginaGrezza(const QString& consegna)
{
    Grezzo g(velk::bench::syntheticArchive());
    sqlite3_stmt* st = g.prepara(
        "SELECT d.IDDocumento, f.testo, c.Settore, c.Codice, f.articolo, c.AnnoF, f.altro, "
        "f.numero, f.anno, f.ordinanza FROM TabDocumento d "
        "JOIN LegameDocFonte l ON l.IDDoc = d.IDDocumento JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "JOIN TabFonteCom c ON c.IDFonteCom = f.fonte WHERE f.tp IN ('NIC', 'GEC') "
        "ORDER BY d.IDDocumento, l.rowid");
    sqlite3_stmt* titolo =
        g.prepara("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                  "WHERE l.IDDoc = ?1 AND l.Tipo = '0' ORDER BY l.rowid LIMIT 1");
    QByteArray out;
    qint64 ultimo = 0;
    // The header is written only with the first row, so an archive with no matching source writes
    // nothing, and the footer at the end is skipped too.
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (out.isEmpty())
            for (const QString& r :
                 {QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                  QStringLiteral("<TITLE>Consegna ") + consegna + QStringLiteral("</TITLE>"),
                  QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"),
                  QStringLiteral("<h1>Consegna ") + consegna + QStringLiteral("</h1>")})
                rigaGrezza(out, r);
        const qint64 id = sqlite3_column_int64(st, 0);
        // Rows come ordered by document and then by link rowid, so a change of id opens a new
        // section with its rule, heading and title. ultimo starts at 0.
        if (id != ultimo) {
            out += "<hr size=\"1\"/>\r\n<h2>Record: " + QByteArray::number(id) + "</h2>\r\n";
            // The title statement is reused for every document, so it is reset before each new
            // binding.
            sqlite3_reset(titolo);
            sqlite3_bind_int64(titolo, 1, id);
            if (sqlite3_step(titolo) == SQLITE_ROW)
                rigaGrezza(out, QStringLiteral("<h3>") + testoHtml(testo(titolo, 0)) +
                                    QStringLiteral("</h3>"));
            ultimo = id;
        }
        // A source with an empty Settore, or one for which ComponiCelex returns an empty number,
        // gets no link line.
        if (sqlite3_column_bytes(st, 2) == 0)
            continue;
        const QString numero =
            ComponiCelex(testo(st, 2), testo(st, 3), testo(st, 4), testo(st, 5), testo(st, 6),
                         testo(st, 7), testo(st, 8), sqlite3_column_int(st, 9) != 0);
        if (numero.isEmpty())
            continue;
        rigaGrezza(out, testoHtml(testo(st, 1)) + QStringLiteral(" ---> <A HREF=\"") + kBase +
                            QStringLiteral("/LexUriServ/LexUriServ.do?uri=CELEX:") +
                            attributoHtml(numero) +
                            QStringLiteral(":IT:NOT\"><U><FONT SIZE=\"2\" COLOR=\"#0000ff\">"
                                           "[recupera via CELEX]</U></FONT></A><br>"));
    }
    if (!out.isEmpty())
        out += "</BODY>\r\n</HTML>\r\n";
    return out;
}

} // namespace

static void BM_EstraiNote(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    const DatiConsegna dati = LeggiTabInfo(*db);
    QByteArray note;
    // Only the last iteration's output is kept for the byte comparison after the loop.
    for (auto _ : state)
        note = inBuffer([&](QIODevice* d) { scriviNote(*db, dati, d, false); });
    db->close();
    if (note != noteGrezze(dati))
        state.SkipWithError("the extract and the baseline wrote different bytes");
    state.counters["KiB"] = double(note.size()) / 1024.0;
}
BENCHMARK(BM_EstraiNote)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_EstraiNoteGrezzo(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    const DatiConsegna dati = LeggiTabInfo(*db);
    // The program's connection is closed before timing, so only the baseline's connection is open
    // while it runs.
    db->close();
    for (auto _ : state)
        benchmark::DoNotOptimize(noteGrezze(dati));
}
BENCHMARK(BM_EstraiNoteGrezzo)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_PaginaCelex(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    const QString consegna = LeggiTabInfo(*db).consegna;
    QByteArray pagina;
    for (auto _ : state)
        pagina = inBuffer([&](QIODevice* d) { scriviPaginaCelex(*db, consegna, kBase, d); });
    db->close();
    if (pagina != paginaGrezza(consegna))
        state.SkipWithError("the page and the baseline wrote different bytes");
    state.counters["KiB"] = double(pagina.size()) / 1024.0;
}
BENCHMARK(BM_PaginaCelex)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_PaginaCelexGrezza(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    const QString consegna = LeggiTabInfo(*db).consegna;
    // As in the notes baseline, only the delivery name is kept from the program's connection,
    // which is closed before timing.
    db->close();
    for (auto _ : state)
        benchmark::DoNotOptimize(paginaGrezza(consegna));
}
BENCHMARK(BM_PaginaCelexGrezza)->Unit(benchmark::kMillisecond)->Iterations(5);
