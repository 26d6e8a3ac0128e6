// The catalogue of norms: writing the synthetic catalogue, and the export's check against it.

#include "model/archive.h"
#include "sources/catalogonorme.h"
#include "support/catalogofixture.h"
#include "support/fixtures.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velk;

namespace {

// The 100,000-act synthetic catalogue, written once per run for the benchmarks that only read.
const QString& catalogoSintetico()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("catalogo.mdb"));
        test::generateSyntheticCatalogue(p, 100000, 1);
        return p;
    }();
    return path;
}

} // namespace

// Writing a 100,000-act synthetic catalogue, indexes included.
static void BM_GenerateSyntheticCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogo.mdb"));
    for (auto _ : state)
        test::generateSyntheticCatalogue(path, int(state.range(0)), 1);
    state.counters["MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateSyntheticCatalogue)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 catalogued sources checked against the 100,000-act catalogue, as one export run does:
// acts of the catalogue, half of them with a number that is not theirs.
static void BM_VerificaCatalogo10000(benchmark::State& state)
{
    auto archivio = test::openTemplateCopy();
    const QHash<QString, QString> nomi = {
        {QStringLiteral("l."), QStringLiteral("l.")},
        {QStringLiteral("l.cost."), QStringLiteral("l. cost.")},
        {QStringLiteral("d.l."), QStringLiteral("d.l.")},
        {QStringLiteral("d.lgs."), QStringLiteral("d.lg.")},
        {QStringLiteral("d.p.r."), QStringLiteral("d.p.r.")},
        {QStringLiteral("d.p.c.m."), QStringLiteral("d.p.c.m.")},
        {QStringLiteral("dir.p.c.m."), QStringLiteral("dir. p.c.m.")},
        {QStringLiteral("r.d."), QStringLiteral("r.d.")}};
    QHash<QString, qint64> chiavi;
    for (db::Recordset rs = archivio->openTable(QStringLiteral("TabFonteInterna")); !rs.eof();
         rs.moveNext())
        chiavi.insert(rs.text(QStringLiteral("FonteNorm")),
                      rs.value(QStringLiteral("IDFonteInterna")).toLongLong());

    QVector<FonteDaVerificare> fonti;
    {
        auto cat = ApriCatalogo(catalogoSintetico()).db;
        db::Recordset rs = cat->openRecordset(QStringLiteral(
            "SELECT abbreviazione, promulgazione, numero FROM tabCatalogo WHERE id % 10 = 0"));
        for (int i = 0; !rs.eof() && fonti.size() < 10000; rs.moveNext(), ++i) {
            const QDate d =
                QDate::fromString(rs.text(QStringLiteral("promulgazione")), Qt::ISODate);
            fonti << FonteDaVerificare{
                chiavi.value(nomi.value(rs.text(QStringLiteral("abbreviazione")))),
                QString::number(d.day()), QString::number(d.month()), QString::number(d.year()),
                i % 2 ? rs.text(QStringLiteral("numero")) : QStringLiteral("99999")};
        }
    }
    int confermate = 0;
    for (auto _ : state) {
        CatalogoNorme catalogo(catalogoSintetico());
        confermate = 0;
        for (const FonteDaVerificare& f : fonti)
            confermate += VerificaCatalogo(*archivio, catalogo, f) == EsitoCatalogo::Confermata;
    }
    state.counters["confermate"] = confermate;
}
BENCHMARK(BM_VerificaCatalogo10000)->Unit(benchmark::kMillisecond);

// Searches of the catalogue panel on the 100,000-act catalogue, result lines included: by day
// and month (0), and by two title words that must both stand in the title (1).
static void BM_RicercaCatalogo(benchmark::State& state)
{
    const AperturaCatalogo catalogo = ApriCatalogo(catalogoSintetico());
    RicercaCatalogo r;
    if (state.range(0) == 0) {
        r.giorno = QStringLiteral("7");
        r.mese = QStringLiteral("agosto");
    } else {
        r.parole = QStringLiteral("danno ambientale");
        r.campoIntero = false;
        r.comboParte = QStringLiteral("Tutte");
    }
    qsizetype righe = 0;
    for (auto _ : state)
        righe = EseguiRicercaCatalogo(*catalogo.db, *CostruisciRicercaCatalogo(r)).size();
    state.counters["righe"] = double(righe);
}
BENCHMARK(BM_RicercaCatalogo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
