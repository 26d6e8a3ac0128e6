// The print-outs on the 10,000-document synthetic archive, each beside a baseline that runs the
// same statements through the raw SQLite C API and writes the same bytes.

#include "model/archive.h"
#include "model/mesi.h"
#include "model/tabinfo.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"
#include "reports/rtf.h"
#include "reports/stampaconsegna.h"

#include "common.h"
#include "grezzo.h"

#include <QBuffer>
#include <QHash>

#include <benchmark/benchmark.h>

using namespace velk;
using namespace velk::bench;

namespace {

// A header of the size of the shipped one; the benchmark does not depend on the program folder.
const QString kTestata = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\froman\\fcharset0 Times New "
    "Roman;}}\\paperw11906\\paperh16838\\margl1701\\margr1700{\\header\\pard\\plain \\fs16 "
    "{\\i Consegna xxx}{\\tab Pag. }{\\field{\\*\\fldinst { PAGE }}{\\fldrslt {1}}}{\\par }}");

QByteArray stampaCompleta(db::Database& db)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    scriviStampaRTF(db, LeggiTabInfo(db), kTestata, {true, false}, &b);
    return b.data();
}

// ---------------------------------------------------------------------------------------------
// The baseline.

QString esc(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (const QChar c : v) {
        if (c == u'\\' || c == u'{' || c == u'}')
            r += u'\\';
        r += c;
    }
    return r;
}

QString zeri(const QString& t, qsizetype n)
{
    return t.size() >= n ? t : QString(n - t.size(), u'0') + t;
}

QString intervallo(const QString& t, qsizetype p)
{
    return zeri(t.left(p), 4) + u'-' + zeri(t.mid(p + 1), 4);
}

const QString kPar =
    QStringLiteral("\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b ");

QString par(const char* etichetta, const QString& contenuto)
{
    return kPar + QLatin1String(etichetta) + QStringLiteral(": }{") + contenuto +
           QStringLiteral("\\par }");
}

QString gruppo(const char* etichetta, const QString& contenuto)
{
    return u'{' + kPar + QLatin1String(etichetta) + QStringLiteral(": }") + contenuto +
           QStringLiteral("\\par }");
}

void riga(QByteArray& out, const QString& t)
{
    out += toAnsi(t);
    out += "\r\n";
}

QByteArray stampaGrezza(const QString& path)
{
    Grezzo g(path);
    sqlite3_stmt* info =
        g.prepara("SELECT Consegna, NumInizio, AnnoProduzione, IDCentroSpoglio FROM TabInfo");
    sqlite3_stmt* documenti = g.prepara(kSqlDocumenti);
    sqlite3_stmt* numeroSt = g.prepara(kSqlNumero);
    sqlite3_stmt* autoriSt = g.prepara(kSqlAutori);
    sqlite3_stmt* testiSt = g.prepara(kSqlTesti);
    sqlite3_stmt* fontiSt = g.prepara(
        "SELECT f.tp, f.testo FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    sqlite3_stmt* righe2000 = g.prepara(kSqlClassi2000);
    sqlite3_stmt* righe1999 = g.prepara(kSqlClassi1999);

    // The lookup tables, once.
    QHash<QString, QString> bib;
    QHash<QString, QString> sistematici;
    QHash<QString, QString> descrittori;
    QHash<QString, std::pair<QString, qint64>> codici1999;
    QHash<qint64, QString> descrizioni1999;
    {
        sqlite3_stmt* s = g.prepara("SELECT IDBib, TipoBibliografia FROM TabBib");
        while (sqlite3_step(s) == SQLITE_ROW)
            bib.insert(foldText(testo(s, 0)), testo(s, 1));
        s = g.prepara("SELECT CodiceS, sigla, descrizione FROM \"TabClasse2000-S\" ORDER BY rowid");
        while (sqlite3_step(s) == SQLITE_ROW)
            sistematici.insert(foldText(testo(s, 0)), testo(s, 1) + u'|' + testo(s, 2));
        s = g.prepara("SELECT CodiceD, descrizione FROM \"TabClasse2000-D\" ORDER BY rowid");
        while (sqlite3_step(s) == SQLITE_ROW)
            descrittori.insert(foldText(testo(s, 0)), testo(s, 1));
        s = g.prepara("SELECT IDClasse1999, Codice, descrizione, ID_PADRE FROM TabClasse1999 "
                      "ORDER BY rowid");
        while (sqlite3_step(s) == SQLITE_ROW) {
            descrizioni1999.insert(sqlite3_column_int64(s, 0), testo(s, 2));
            codici1999.insert(foldText(testo(s, 1)), {testo(s, 2), sqlite3_column_int64(s, 3)});
        }
    }

    QByteArray out;
    sqlite3_step(info);
    const QString consegna = testo(info, 0);
    qint64 numero = qint64(val(testo(info, 1)));
    const QString prefisso = testo(info, 2) + testo(info, 3);
    riga(out, QString(kTestata).replace(QStringLiteral("Consegna xxx"),
                                        QStringLiteral("Consegna ") + esc(consegna),
                                        Qt::CaseInsensitive));
    riga(out, kInizioTitolo + QStringLiteral("{\\b\\scaps Stampa consegna ") + esc(consegna) +
                  QStringLiteral(" (completa)}{\\fs32\\par \\par }"));

    while (sqlite3_step(documenti) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(documenti, 0);
        const qint64 idRifBibl = sqlite3_column_int64(documenti, 1);
        const QString pagine = testo(documenti, 2), td = testo(documenti, 3),
                      tabs = testo(documenti, 4), codBib = testo(documenti, 5),
                      lin = testo(documenti, 6), lo = testo(documenti, 7), lr = testo(documenti, 8),
                      la = testo(documenti, 9);
        const QString n = QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
        const QString id9 = prefisso + n;
        riga(out, QStringLiteral("\\pard\\plain \\qj\\nowidctlpar\\widctlpar\\tqr\\tx8505"
                                 "\\adjustright \\fs20\\lang1040\\cgrid \\pard \\fi-397\\li397"
                                 "\\nowidctlpar\\widctlpar\\adjustright {\\b Documento: }{") +
                      esc(id9) + QStringLiteral(" (\\i REC=") + QString::number(id) +
                      QStringLiteral(")\\par }"));
        riga(out, par("DocID", QStringLiteral("AP=") + esc(prefisso.left(4)) +
                                   QStringLiteral(" NP=") + esc(prefisso.mid(4, 1)) + n));

        bool anno2000 = false;
        if (idRifBibl != 0) {
            sqlite3_bind_int64(numeroSt, 1, idRifBibl);
            QString c[11];
            if (sqlite3_step(numeroSt) == SQLITE_ROW)
                for (int i = 0; i < 11; ++i)
                    c[i] = testo(numeroSt, i);
            sqlite3_reset(numeroSt);
            QString c1 = QStringLiteral("PER=") + esc(c[0]) + QStringLiteral(" FR=") + esc(c[1]);
            QString es = esc(c[2]);
            if (!c[3].isEmpty())
                c1 += QStringLiteral(" SR=") + esc(zeri(c[3], 2));
            if (!c[4].isEmpty())
                c1 += QStringLiteral(" ANN=") + esc(zeri(c[4], 6));
            QString data = c[5];
            data.remove(u'/');
            if (!data.isEmpty()) {
                c1 += QStringLiteral(" DATA=") + esc(data);
                const QString anno = data.right(4);
                anno2000 = anno >= QLatin1String("2000");
                if (anno >= QLatin1String("1970") && anno <= id9.left(4))
                    es += QStringLiteral(", ") + esc(anno);
            }
            if (!c[6].isEmpty()) {
                const qsizetype t = c[6].indexOf(u'-');
                c1 += QStringLiteral(" FASC=") + esc(t >= 0 ? intervallo(c[6], t) : zeri(c[6], 9));
                es += QStringLiteral(", fasc. ") + esc(c[6]);
                QString mm = data.mid(2, 2);
                const QString gg = data.left(2);
                const QString mese = mm == QLatin1String("00") ? QString() : NomeMese(mm);
                if (!mese.isEmpty()) {
                    if (gg == QLatin1String("00"))
                        es += QStringLiteral(" (") + mese + u')';
                    else if (val(gg) >= 1 && val(gg) <= 31)
                        es += QStringLiteral(" (") + (gg.startsWith(u'0') ? gg.mid(1, 1) : gg) +
                              u' ' + mese + u')';
                }
            }
            if (!c[7].isEmpty())
                c1 += QStringLiteral(" SUPP=") + esc(zeri(c[7], 3));
            es += u',';
            QString c2;
            if (!c[8].isEmpty()) {
                c2 += QStringLiteral(" PT=") + esc(c[8]);
                es += QStringLiteral(" pt. ") + esc(c[8]);
            }
            if (!c[9].isEmpty())
                c2 += QStringLiteral(" SEZ=") + esc(c[9]);
            if (!pagine.isEmpty()) {
                const qsizetype t = pagine.indexOf(u'-');
                QString pag;
                if (t < 0) {
                    pag = zeri(pagine, 9);
                    es += QStringLiteral(" pag. ") + esc(pagine);
                } else {
                    pag = val(pagine.left(t)) < val(pagine.mid(t + 1)) ? intervallo(pagine, t)
                                                                       : pagine.left(t);
                    es += QStringLiteral(" pagg. ") + esc(pagine);
                }
                c2 += (c2.isEmpty() ? QStringLiteral("PAG=") : QStringLiteral(" PAG=")) + esc(pag);
            }
            if (!td.isEmpty())
                c2 += QStringLiteral(" TD=") + esc(td);
            if (!tabs.isEmpty())
                c2 += QStringLiteral(" TABS=") + esc(tabs);
            if (!codBib.isEmpty()) {
                c2 += QStringLiteral(" BIB=") + esc(codBib);
                const auto it = bib.constFind(foldText(codBib));
                if (it != bib.constEnd())
                    es += QStringLiteral(", (") + esc(*it) + u')';
            }
            c2 += QStringLiteral(" LIN=") + esc(lin);
            if (lo != QLatin1String("00"))
                c2 += QStringLiteral(" LO=") + esc(lo);
            if (lr != QLatin1String("00"))
                c2 += QStringLiteral(" LR=") + esc(lr);
            if (la != QLatin1String("00"))
                c2 += QStringLiteral(" LA=") + esc(la);
            if (!c[10].isEmpty())
                c2 += QStringLiteral(" VOL=") + esc(zeri(c[10], 6));
            riga(out, par("Riferimenti bibl. 1", c1) + par("Riferimenti bibl. 2", c2) +
                          par("Riferimenti estesi", es));
        }

        sqlite3_bind_int64(autoriSt, 1, id);
        QString nomi;
        const char* etichetta = nullptr;
        while (sqlite3_step(autoriSt) == SQLITE_ROW) {
            if (!etichetta)
                etichetta = sqlite3_column_int(autoriSt, 0) ? "Autore" : "Curatore";
            else
                nomi += QStringLiteral("; ");
            nomi += esc(testo(autoriSt, 1).trimmed());
            if (sqlite3_column_int(autoriSt, 3) == 0 &&
                sqlite3_column_type(autoriSt, 2) != SQLITE_NULL)
                nomi += QStringLiteral(", ") + esc(testo(autoriSt, 2).trimmed());
        }
        sqlite3_reset(autoriSt);
        if (etichetta)
            riga(out, par(etichetta, nomi));

        QVector<std::pair<QString, QString>> testi;
        sqlite3_bind_int64(testiSt, 1, id);
        while (sqlite3_step(testiSt) == SQLITE_ROW)
            if (sqlite3_column_int(testiSt, 1))
                testi.append({testo(testiSt, 0), testo(testiSt, 2)});
        sqlite3_reset(testiSt);
        const auto testoDi = [&](const char* tipo, const char* etichetta) {
            for (const auto& [k, v] : testi)
                if (k == QLatin1String(tipo)) {
                    riga(out, par(etichetta, esc(v)));
                    return;
                }
        };
        testoDi("0", "Titolo");
        testoDi("3", "Traduzione");
        static const std::pair<const char*, const char*> kNote[] = {
            {"02", "Convegno"},
            {"03", "Commento a giurisprudenza"},
            {"04", "Recensione"},
            {"07", "Commento a legislazione"},
            {"08", "Rassegna giurisprudenza"},
            {"09", "Rassegna legislazione"}};
        for (const auto& [tipoDoc, etichetta] : kNote)
            if (td == QLatin1String(tipoDoc))
                testoDi("4", etichetta);
        testoDi("1", "Riassunto");
        testoDi("2", "Sommario");
        testoDi("7", "In tema di");
        testoDi("8", "English abstract");

        sqlite3_bind_int64(fontiSt, 1, id);
        QString fonti;
        bool prima = true;
        while (sqlite3_step(fontiSt) == SQLITE_ROW) {
            if (!prima)
                fonti += QStringLiteral("\\line ");
            prima = false;
            const QString tp = testo(fontiSt, 0);
            QString t = testo(fontiSt, 1);
            if (!t.contains(u'*') &&
                (tp.startsWith(QLatin1String("NI")) || tp.startsWith(QLatin1String("GE")) ||
                 tp == QLatin1String("NS") || tp == QLatin1String("GS") || tp.startsWith(u'F')))
                t += u'*' + tp + u'*';
            fonti += esc(t);
        }
        sqlite3_reset(fontiSt);
        if (!prima)
            riga(out, gruppo("Fonte", fonti));

        QStringList elementi;
        sqlite3_stmt* righe = anno2000 ? righe2000 : righe1999;
        sqlite3_bind_int64(righe, 1, id);
        while (sqlite3_step(righe) == SQLITE_ROW) {
            QString e = testo(righe, 0);
            if (anno2000) {
                if (sqlite3_column_int64(righe, 1) != 0) {
                    if (sqlite3_column_int(righe, 3))
                        e += u';' + testo(righe, 2);
                } else if (sqlite3_column_bytes(righe, 4) > 0) {
                    e += u';' + testo(righe, 4);
                }
            }
            elementi << e;
        }
        sqlite3_reset(righe);
        if (!elementi.isEmpty()) {
            QStringList codici;
            QStringList descrizioni;
            for (const QString& e : elementi) {
                codici << esc(e);
                if (anno2000) {
                    QString d = sistematici.value(foldText(e.left(5)), QStringLiteral("|"));
                    if (e.size() > 5 && e.at(5) == u';') {
                        const auto it = descrittori.constFind(foldText(e.mid(6, 5)));
                        d += QStringLiteral("; ") + (it != descrittori.constEnd() ? *it : e.mid(6));
                    }
                    descrizioni << esc(d);
                    continue;
                }
                QString p = e.left(1);
                for (qsizetype i = 1; i < e.size(); ++i)
                    p += e.at(i) + QLatin1Char('.');
                QString t;
                const auto it = codici1999.constFind(foldText(e));
                if (it != codici1999.constEnd()) {
                    const bool primo =
                        e.size() == 2 || (e.size() == 3 && e.left(2).toUpper() == "D9");
                    const auto padre = descrizioni1999.constFind(it->second);
                    t = primo || padre == descrizioni1999.constEnd()
                            ? it->first
                            : *padre + QStringLiteral(": ") + it->first;
                }
                descrizioni << esc(p + QStringLiteral(" (") + t + u')');
            }
            if (anno2000)
                riga(out, gruppo("Classificazione", codici.join(QStringLiteral("\\\\"))));
            riga(out,
                 gruppo("Classificazione (testo)", descrizioni.join(QStringLiteral("\\line "))));
        }

        testoDi("6", "Note");
        for (const auto& [k, v] : testi)
            if (k == QLatin1String("5")) {
                riga(out, par("\\i Nota compilatore", QStringLiteral("\\i ") + esc(v)));
                break;
            }
        riga(out, QStringLiteral("{\\par }"));
        ++numero;
    }
    riga(out, QStringLiteral("}"));
    return out;
}

} // namespace

static void BM_StampaCompletaRTF(benchmark::State& state)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    QByteArray stampa;
    for (auto _ : state)
        stampa = stampaCompleta(*db);
    db->close();
    if (stampa != stampaGrezza(velk::bench::syntheticArchive()))
        state.SkipWithError("the print and the baseline wrote different bytes");
    state.counters["MiB"] = double(stampa.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StampaCompletaRTF)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_StampaCompletaRTFGrezza(benchmark::State& state)
{
    QByteArray stampa;
    for (auto _ : state)
        stampa = stampaGrezza(velk::bench::syntheticArchive());
    state.counters["MiB"] = double(stampa.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StampaCompletaRTFGrezza)->Unit(benchmark::kMillisecond)->Iterations(3);
