// The summary table (both forms) and the holdings listing on the 10,000-document synthetic
// archive, each beside a baseline that runs the same grouped queries through the raw SQLite C
// API and writes the same bytes; and the counting one issue at a time, as a statement per count.

#include "model/archive.h"
#include "model/tabinfo.h"
#include "platform/codepage.h"
#include "platform/html.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"
#include "reports/consistenza.h"
#include "reports/prospetto.h"
#include "reports/rtf.h"

#include "common.h"
#include "grezzo.h"

#include <QBuffer>
#include <QHash>

#include <benchmark/benchmark.h>

using namespace velk;
using namespace velk::bench;

namespace {

// The RTF heading handed to the program's writer; the baseline replaces its placeholder, ignoring
// case, with "Consegna " and the escaped delivery name, so both sides start from the same text.
const QString kTestata = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\header Consegna xxx}");

// Built from the benchmark argument by a cast, so the order must stay 0 RTF, 1 HTML, 2 holdings
// listing, as the registrations below expect.
enum class Forma { Rtf, Html, Consistenza };

// The program's side: reads the delivery data from TabInfo and runs one of the three writers into
// an in-memory buffer, so each timed round includes that read and writes no file.
QByteArray stampa(db::Database& db, Forma forma)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    const DatiConsegna dati = LeggiTabInfo(db);
    if (forma == Forma::Rtf)
        scriviProspettoRTF(db, dati, kTestata, &b);
    else if (forma == Forma::Html)
        scriviProspettoHTML(db, dati, &b);
    else
        scriviConsistenza(db, dati, &b);
    return b.data();
}

// ---------------------------------------------------------------------------------------------
// The baseline.

void riga(QByteArray& out, const QString& t)
{
    // Every baseline line, the last one included, goes through toAnsi and ends with CRLF, so the
    // baseline gives the same bytes as a program writer that ends each line this way.
    out += toAnsi(t);
    out += "\r\n";
}

// Puts a backslash before each backslash and brace, the characters that carry meaning in RTF;
// "a{b}" becomes "a\{b\}". Other characters are left to toAnsi.
QString esc(const QString& v)
{
    QString r;
    for (const QChar c : v) {
        if (c == u'\\' || c == u'{' || c == u'}')
            r += u'\\';
        r += c;
    }
    return r;
}

// Counts documents per journal, year (the last four characters of the date), issue and abstract
// type. Rows without a journal or date are dropped. Grouping is on the stored values; folding
// happens afterwards in C++, so groups that fold alike are summed there.
const char* const kGruppiTAbs =
    "SELECT r.IDRivista, substr(r.data, -4), r.fascicolo, d.TAbs, COUNT(d.IDDocumento) FROM "
    "TabDocumento d JOIN TabRifBibl r ON r.IDRifBibl = d.IDRifBibl WHERE r.IDRivista IS NOT NULL "
    "AND r.data IS NOT NULL GROUP BY 1, 2, 3, 4";
// The rows of the RTF form: one per distinct journal, issue and date under VFOLD, with the year,
// Cper and title, ordered by Cper, issue, then date.
const char* const kNumeriPerData =
    "SELECT DISTINCT n.IDRivista, n.fascicolo COLLATE VFOLD, n.data COLLATE VFOLD, "
    "substr(n.data, -4), r.Cper COLLATE VFOLD, r.TitoloRivista COLLATE VFOLD FROM TabRivista r "
    "JOIN TabRifBibl n ON n.IDRivista = r.IDRivista JOIN TabDocumento d ON d.IDRifBibl = "
    "n.IDRifBibl ORDER BY r.Cper COLLATE VFOLD, n.fascicolo COLLATE VFOLD, n.data COLLATE VFOLD";
// The rows of the HTML form: the date column is NULL, so issues that differ only by date within a
// year become one row; ordered by Cper, year, then issue.
const char* const kNumeriPerAnno =
    "SELECT DISTINCT n.IDRivista, n.fascicolo COLLATE VFOLD, NULL, substr(n.data, -4) COLLATE "
    "VFOLD AS Anno, r.Cper COLLATE VFOLD, r.TitoloRivista COLLATE VFOLD FROM TabRivista r JOIN "
    "TabRifBibl n ON n.IDRivista = r.IDRivista JOIN TabDocumento d ON d.IDRifBibl = n.IDRifBibl "
    "ORDER BY r.Cper COLLATE VFOLD, Anno COLLATE VFOLD, n.fascicolo COLLATE VFOLD";

// `prefisso` joins AnnoProduzione and IDCentroSpoglio and starts each document number in the
// holdings listing; `numero` is the first number.
struct InfoGrezza {
    QString consegna;
    qint64 numero = 0;
    QString prefisso;
};

// Only the first row of TabInfo is read. NumInizio is read as text and turned into a number by
// val.
InfoGrezza info(Grezzo& g)
{
    sqlite3_stmt* s =
        g.prepara("SELECT Consegna, NumInizio, AnnoProduzione, IDCentroSpoglio FROM TabInfo");
    sqlite3_step(s);
    return {testo(s, 0), qint64(val(testo(s, 1))), testo(s, 2) + testo(s, 3)};
}

using Sei = std::array<qint64, 6>;

// Two passes: the grouped counts fill the two hashes, then the listed issues are walked in order
// and each row looks up its six counts.
QByteArray prospettoGrezzo(const QString& path, bool formaRtf)
{
    Grezzo g(path);
    const InfoGrezza dati = info(g);
    // Keys are the journal id, folded year and, for `perFascicolo`, the folded issue, joined by
    // U+001F; each value holds one count per abstract type, indexed as in kTipi.
    QHash<QString, Sei> perAnno, perFascicolo;
    sqlite3_stmt* gruppi = g.prepara(kGruppiTAbs);
    while (sqlite3_step(gruppi) == SQLITE_ROW) {
        // A type's position here is its slot in Sei. Types not in the list are skipped, so they
        // count in no column and in no total.
        static const QStringList kTipi = {QStringLiteral("400"), QStringLiteral("500"),
                                          QStringLiteral("600"), QStringLiteral("700"),
                                          QStringLiteral("800"), QStringLiteral("900")};
        const qsizetype tipo = kTipi.indexOf(foldText(testo(gruppi, 3)));
        if (tipo < 0)
            continue;
        // For journal 12 and year "1998" the key is "12", U+001F, "1998".
        const QString anno = QString::number(sqlite3_column_int64(gruppi, 0)) + QChar(0x1f) +
                             foldText(testo(gruppi, 1));
        // Every group adds to its year; only groups with an issue also add to the issue key, so a
        // year's total includes its issues' documents.
        perAnno[anno][tipo] += sqlite3_column_int64(gruppi, 4);
        if (sqlite3_column_type(gruppi, 2) != SQLITE_NULL)
            perFascicolo[anno + QChar(0x1f) + foldText(testo(gruppi, 2))][tipo] +=
                sqlite3_column_int64(gruppi, 4);
    }

    QByteArray out;
    // The paragraph prefix repeated inside each table row.
    const QString pard = QStringLiteral("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright ");
    if (formaRtf) {
        riga(out, QString(kTestata).replace(QStringLiteral("Consegna xxx"),
                                            QStringLiteral("Consegna ") + esc(dati.consegna),
                                            Qt::CaseInsensitive));
        riga(out, kInizioTitolo + QStringLiteral("{\\b\\scaps Prospetto consegna ") +
                      esc(dati.consegna) + QStringLiteral("}{\\fs24\\par \\par }"));
        // Row definition with single borders all round; the loop below adds eleven cell edges, one
        // per column: title, Cper, issue, year, total and the six types.
        QString t = QStringLiteral(
            "\\trowd \\trgaph70\\trleft-70\\trkeep\\trbrdrt\\brdrs\\brdrw10 "
            "\\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
            "\\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ");
        for (const int x : {4395, 5387, 6096, 7088, 8222, 8647, 9072, 9498, 9710, 9923, 10370})
            t += QStringLiteral("\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 "
                                "\\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cltxlrtb "
                                "\\cellx%1")
                     .arg(x);
        riga(out, t + pard +
                      QStringLiteral("{\\b\\fs36 TITOLO\\cell CPER\\cell FASC\\cell ANNO\\cell "
                                     "TOTALE\\cell 400\\cell 500}{\\fs36 \\cell }{\\b\\fs36 "
                                     "600\\cell 700\\cell 800\\cell 900\\cell }") +
                      pard + QStringLiteral("{\\b\\fs36 \\row }"));
    } else {
        // Each element of the HTML heading goes on its own CRLF line.
        for (const QString& r :
             {QStringLiteral("<HTML>"),
              QStringLiteral("<TITLE>Consegna ") + testoHtml(dati.consegna) +
                  QStringLiteral("</TITLE>"),
              QStringLiteral("<BODY>"),
              QStringLiteral("<H1>Prospetto consegna: ") + testoHtml(dati.consegna) +
                  QStringLiteral("</H1>"),
              QStringLiteral("<TABLE BORDER=\"1\" WIDTH=\"100%\">"),
              QStringLiteral("<TR BGCOLOR=\"GRAY\">"), QStringLiteral("<TH>Titolo</TH>"),
              QStringLiteral("<TH>CPer</TH>"), QStringLiteral("<TH>Anno</TH>"),
              QStringLiteral("<TH>Fasc.</TH>"), QStringLiteral("<TH>Tot. doc.</TH>"),
              QStringLiteral("<TH>400</TH>"), QStringLiteral("<TH>500</TH>"),
              QStringLiteral("<TH>600</TH>"), QStringLiteral("<TH>700</TH>"),
              QStringLiteral("<TH>800</TH>"), QStringLiteral("<TH>900</TH>"),
              QStringLiteral("</TR>")})
            riga(out, r);
    }

    sqlite3_stmt* numeri = g.prepara(formaRtf ? kNumeriPerData : kNumeriPerAnno);
    // Running totals per type, filled only in the HTML form, for its final totals row.
    Sei colonne{};
    // The RTF form closes the previous row before writing the next one's cells, so the first row
    // has no closing prefix and the last is closed after the loop.
    bool prima = true;
    while (sqlite3_step(numeri) == SQLITE_ROW) {
        const QString fascicolo = testo(numeri, 1);
        const QString anno = testo(numeri, 3);
        Sei n{};
        // A NULL year leaves all six counts at zero, yet the row is still written.
        if (sqlite3_column_type(numeri, 3) != SQLITE_NULL) {
            const QString chiave =
                QString::number(sqlite3_column_int64(numeri, 0)) + QChar(0x1f) + foldText(anno);
            // An empty issue takes the year's counts, any other the issue's: journal 12, year
            // 1998, issue "3" looks up "12␟1998␟3".
            n = fascicolo.isEmpty()
                    ? perAnno.value(chiave)
                    : perFascicolo.value(chiave + QChar(0x1f) + foldText(fascicolo));
        }
        qint64 totale = 0;
        for (const qint64 c : n)
            totale += c;
        if (formaRtf) {
            QString r = prima ? QString()
                              : QStringLiteral("\\nowidctlpar\\widctlpar\\intbl\\adjustright "
                                               "{\\row }") +
                                    pard;
            // Title, Cper, issue, year, total and the six counts, in one brace group, each
            // followed by \cell.
            r += u'{' + esc(testo(numeri, 5)) + QStringLiteral("\\cell ") + esc(testo(numeri, 4)) +
                 QStringLiteral("\\cell ") + esc(fascicolo) + QStringLiteral("\\cell ") +
                 esc(anno) + QStringLiteral("\\cell ") + QString::number(totale) +
                 QStringLiteral("\\cell ");
            for (const qint64 c : n)
                r += QString::number(c) + QStringLiteral("\\cell ");
            riga(out, r + QStringLiteral("}\\pard "));
        } else {
            // One line per cell, in the order title, Cper, year, issue.
            riga(out, QStringLiteral("<TR>"));
            for (const QString& c : {testo(numeri, 5), testo(numeri, 4), anno, fascicolo})
                riga(out, QStringLiteral("<TD>") + testoHtml(c) + QStringLiteral("</TD>"));
            riga(out, QStringLiteral("<TD ALIGN=\"RIGHT\">%1</TD>").arg(totale));
            for (size_t i = 0; i < n.size(); ++i) {
                riga(out, QStringLiteral("<TD ALIGN=\"RIGHT\">%1</TD>").arg(n[i]));
                colonne[i] += n[i];
            }
            riga(out, QStringLiteral("</TR>"));
        }
        prima = false;
    }
    if (formaRtf) {
        // With no rows only \pard is written; otherwise the last row is closed here.
        riga(out, prima ? QStringLiteral("\\pard ") : pard + QStringLiteral("{\\row }\\pard "));
        riga(out, QStringLiteral("\\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {"));
        riga(out, QStringLiteral("\\par }}"));
        // The totals row and the two ID lists belong to the HTML form only.
        return out;
    }
    qint64 totale = 0;
    for (const qint64 c : colonne)
        totale += c;
    riga(out, QStringLiteral("<TR BGCOLOR=\"GRAY\">"));
    riga(out, QStringLiteral("<TD COLSPAN=\"4\"><B>T O T A L I</B></TD>"));
    riga(out, QStringLiteral("<TD ALIGN=\"RIGHT\"><B>%1</B></TD>").arg(totale));
    for (const qint64 c : colonne)
        riga(out, QStringLiteral("<TD ALIGN=\"RIGHT\"><B>%1</B></TD>").arg(c));
    riga(out, QStringLiteral("</TR>"));
    riga(out, QStringLiteral("</TABLE>"));
    // Writes the heading and the first ID on separate lines, then each further ID on its own line
    // after ", ", then the count that closes the heading tag; IDs 5 and 9 give heading, "5", ",
    // 9", "(2 documento/i)</h4>". An empty result writes nothing.
    const auto lista = [&](const char* sql, const char* intestazione) {
        sqlite3_stmt* s = g.prepara(sql);
        qint64 k = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (k++ == 0) {
                riga(out, QLatin1String(intestazione));
                riga(out, QString::number(sqlite3_column_int64(s, 0)));
            } else {
                riga(out, QStringLiteral(", %1").arg(sqlite3_column_int64(s, 0)));
            }
        }
        if (k > 0)
            riga(out, QStringLiteral("(%1 documento/i)</h4>").arg(k));
    };
    lista("SELECT IDDoc FROM LegameDocTesto WHERE Tipo = '8' ORDER BY IDDoc",
          "<h4>ID documento/i con 'English abstract': ");
    lista("SELECT l.IDDoc FROM TabDocumento d JOIN LegameDocTesto l ON d.IDDocumento = l.IDDoc "
          "WHERE l.Tipo = '7' AND (d.TAbs = '500' OR d.TAbs = '800') ORDER BY l.IDDoc",
          "<h4>ID documento/i 500 o 800 con 'In tema di': ");
    riga(out, QStringLiteral("</BODY>"));
    riga(out, QStringLiteral("</HTML>"));
    return out;
}

// Marks NULL apart from text so the two never share a key: NULL gives "N", an empty string gives
// "T", "Marzo" gives "T" and its fold.
QString parte(sqlite3_stmt* s, int i)
{
    return sqlite3_column_type(s, i) == SQLITE_NULL ? QStringLiteral("N")
                                                    : u'T' + foldText(testo(s, i));
}

QByteArray consistenzaGrezza(const QString& path)
{
    Grezzo g(path);
    const InfoGrezza dati = info(g);
    // The count of all documents, used for the final number; it can differ from the listed sum,
    // which covers only documents whose reference has a journal.
    sqlite3_stmt* conta = g.prepara("SELECT COUNT(*) FROM TabDocumento");
    sqlite3_step(conta);
    const qint64 documenti = sqlite3_column_int64(conta, 0);
    QHash<QString, qint64> conteggi;
    // Groups on the whole stored date and the issue, NULL dates included; groups that fold alike
    // are summed through +=.
    sqlite3_stmt* gruppi = g.prepara(
        "SELECT r.IDRivista, r.data, r.fascicolo, COUNT(d.IDDocumento) FROM TabRifBibl r JOIN "
        "TabDocumento d ON d.IDRifBibl = r.IDRifBibl WHERE r.IDRivista IS NOT NULL GROUP BY 1, 2, "
        "3");
    while (sqlite3_step(gruppi) == SQLITE_ROW)
        conteggi[QString::number(sqlite3_column_int64(gruppi, 0)) + QChar(0x1f) + parte(gruppi, 1) +
                 QChar(0x1f) + parte(gruppi, 2)] += sqlite3_column_int64(gruppi, 3);
    // Columns come in the order issue, date, journal, Cper, periodicity; ordered by Cper, date,
    // then issue.
    sqlite3_stmt* numeri = g.prepara(
        "SELECT DISTINCT n.fascicolo COLLATE VFOLD, n.data COLLATE VFOLD, n.IDRivista, r.Cper "
        "COLLATE VFOLD, r.IDPeriodicita FROM TabRivista r JOIN TabRifBibl n ON n.IDRivista = "
        "r.IDRivista JOIN TabDocumento d ON d.IDRifBibl = n.IDRifBibl ORDER BY r.Cper COLLATE "
        "VFOLD, n.data COLLATE VFOLD, n.fascicolo COLLATE VFOLD");
    QByteArray out;
    qint64 somma = 0;
    while (sqlite3_step(numeri) == SQLITE_ROW) {
        // The key is built as in the grouping pass (journal, date, issue), which here are columns
        // 2, 1 and 0.
        const qint64 n =
            conteggi.value(QString::number(sqlite3_column_int64(numeri, 2)) + QChar(0x1f) +
                           parte(numeri, 1) + QChar(0x1f) + parte(numeri, 0));
        somma += n;
        // The count is padded to seven characters then "###": 42 gives five spaces, "42###"; then
        // Cper, the date's last four characters, periodicity and issue.
        riga(out, QStringLiteral("%1###").arg(n, 7) + testo(numeri, 3) + u' ' +
                      testo(numeri, 1).right(4) + u' ' + testo(numeri, 4) + u' ' +
                      testo(numeri, 0));
    }
    // The prefix followed by the number padded with zeros to four digits: 7 gives "0007"; 12345
    // stays "12345", since the width is a minimum.
    const auto id = [&](qint64 n) {
        return dati.prefisso + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    };
    riga(out, QString());
    riga(out, QStringLiteral("Documenti: %1").arg(somma));
    riga(out, QString());
    // The last number is the first plus the document count minus one: first 1 and 10,000 documents
    // give 10000.
    riga(out, QStringLiteral("Num. iniziale: ") + id(dati.numero) +
                  QStringLiteral("   Num. finale: ") + id(dati.numero + documenti - 1) +
                  QStringLiteral("   Num. docc.: %1").arg(documenti));
    return out;
}

// Each call opens a new raw connection on the synthetic archive, so the baseline's time includes
// opening it, while the program's side reuses an open archive.
QByteArray grezza(Forma forma)
{
    const QString& path = syntheticArchive();
    return forma == Forma::Consistenza ? consistenzaGrezza(path)
                                       : prospettoGrezzo(path, forma == Forma::Rtf);
}

// Only the loop is timed; the last print-out is then checked against a baseline run made after the
// archive is closed, and a mismatch marks the benchmark as failed.
void BM_Prospetto(benchmark::State& state)
{
    const Forma forma = Forma(state.range(0));
    auto db = openArchive(syntheticArchive());
    QByteArray b;
    for (auto _ : state)
        b = stampa(*db, forma);
    db->close();
    if (b != grezza(forma))
        state.SkipWithError("the print-out and the baseline wrote different bytes");
    state.counters["KiB"] = double(b.size()) / 1024.0;
}

void BM_ProspettoGrezzo(benchmark::State& state)
{
    QByteArray b;
    for (auto _ : state)
        b = grezza(Forma(state.range(0)));
    state.counters["KiB"] = double(b.size()) / 1024.0;
}

// The counts one issue at a time: six statements per row of the table, one per line of the
// listing.
void BM_ConteggiPerRiga(benchmark::State& state)
{
    auto db = openArchive(syntheticArchive());
    // Argument 0 measures the summary table's counts, 1 the listing's.
    const bool prospetto = state.range(0) == 0;
    for (auto _ : state) {
        qint64 somma = 0;
        if (prospetto) {
            // The statement is prepared inside the timed loop, so each iteration pays for its
            // preparation.
            db::Statement righe(
                *db, QStringLiteral("SELECT DISTINCT n.IDRivista, n.fascicolo, "
                                    "substr(n.data, -4) FROM TabRifBibl n JOIN TabDocumento d "
                                    "ON d.IDRifBibl = n.IDRifBibl WHERE n.data IS NOT NULL"));
            // One ContaDocTAbs call per row and per abstract type in kTipiAbstract.
            while (righe.step())
                for (const char* tipo : kTipiAbstract)
                    somma +=
                        ContaDocTAbs(*db, righe.column(0).toLongLong(), righe.column(1).toString(),
                                     righe.column(2).toString(), QLatin1String(tipo));
        } else {
            db::Statement righe(*db, QStringLiteral("SELECT DISTINCT n.fascicolo, n.data, "
                                                    "n.IDRivista FROM TabRifBibl n JOIN "
                                                    "TabDocumento d ON d.IDRifBibl = n.IDRifBibl"));
            // Issue and date are read as text and passed with the journal id to one
            // ContaDocFascicolo call per listing line.
            while (righe.step())
                somma += ContaDocFascicolo(*db, righe.column(0, db::ColumnKind::Text),
                                           righe.column(1, db::ColumnKind::Text),
                                           righe.column(2).toLongLong());
        }
        // Keeps the sum alive so the counting is not optimized away.
        benchmark::DoNotOptimize(somma);
    }
    db->close();
}

} // namespace

// 0: the RTF form, 1: the HTML form, 2: the holdings listing.
BENCHMARK(BM_Prospetto)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
// Same arguments and fixed iteration count as BM_Prospetto, so the two sides' times line up.
BENCHMARK(BM_ProspettoGrezzo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
// 0: the summary table's counts, 1: the listing's.
BENCHMARK(BM_ConteggiPerRiga)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(2);
