// The delivery export on the 10,000-document synthetic archive, each figure beside the baseline
// of consegnagrezza.h, which writes the same bytes on a bare SQLite connection: the difference
// is what the program's layers cost.

#include "export/campitesti.h"
#include "export/controlloclassificazione.h"
#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/esportaconsegna.h"
#include "export/fontiesportate.h"
#include "export/nomifile.h"
#include "export/recordesportazione.h"
#include "export/tabelleclassificazione.h"
#include "model/archive.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/catalogofixture.h"

#include "common.h"
#include "consegnagrezza.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velk;
using velk::bench::ConsegnaGrezza;
using velk::bench::RecordGrezzo;

namespace {

// The delivery prefix of the synthetic archive (production year 2026, centre B).
const QString kPrefisso = QStringLiteral("2026B");

struct Uscita {
    QByteArray dump;
    QByteArray errori; // the error files one after the other
};

// One part of the export for every document, into buffers: `parte` appends the part's fields
// after " 1" and " 2".
template <typename Parte> Uscita esportaParte(db::Database& db, Parte parte)
{
    QBuffer dump;
    dump.open(QIODevice::WriteOnly);
    QBuffer fileErrori, fileAltri;
    fileErrori.open(QIODevice::WriteOnly);
    fileAltri.open(QIODevice::WriteOnly);
    TextWriter errori(&fileErrori);
    TextWriter altri(&fileAltri);
    ScorriDocumenti scorri(db);
    DocumentoEsportato riga;
    CampiRecord campi;
    for (qint64 numero = 1; scorri.avanti(riga); ++numero) {
        riga.docID = docID(kPrefisso, numero);
        campi.clear();
        aggiungiCampo(campi, tag::kDocID, riga.docID);
        aggiungiCampo(campi, tag::kNumeroRecord,
                      QStringLiteral("AP=") + kPrefisso.left(4) + QStringLiteral(" NP=") +
                          kPrefisso.mid(4, 1) + numeroDocID(numero));
        parte(riga, campi, errori, altri);
        ScriviRecord(&dump, campi);
    }
    return {dump.data(), fileErrori.data() + fileAltri.data()};
}

template <typename Parte> Uscita esportaParteGrezza(Parte parte)
{
    ConsegnaGrezza g(velk::bench::syntheticArchive(), kPrefisso);
    Uscita u;
    QByteArray altri;
    while (g.prossimo()) {
        RecordGrezzo r;
        g.inizia(r);
        parte(g, r, u.errori, altri);
        r.scrivi(u.dump, g.docID());
    }
    u.errori += altri;
    return u;
}

template <typename F, typename G> void confronta(benchmark::State& state, F produzione, G grezza)
{
    auto db = openArchive(velk::bench::syntheticArchive());
    Uscita u;
    for (auto _ : state)
        u = produzione(*db);
    db->close();
    const Uscita attesa = grezza();
    if (u.dump != attesa.dump || u.errori != attesa.errori)
        state.SkipWithError("the export and the baseline wrote different bytes");
    state.counters["MiB"] = double(u.dump.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}

template <typename G> void soloGrezza(benchmark::State& state, G grezza)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(grezza());
    state.SetItemsProcessed(state.iterations() * 10000);
}

// ---------------------------------------------------------------------------------------------
// The bibliographic, author and text fields.

Uscita campiBase(db::Database& db)
{
    const TipiBibliografia tipiBib(db);
    return esportaParte(db, [&](const DocumentoEsportato& riga, CampiRecord& campi,
                                TextWriter& errori, TextWriter&) {
        const TestiDocumento testi = leggiTestiDocumento(db, riga.idDocumento);
        EsportaDatiBibliografici(db, tipiBib, riga, testi, campi, errori);
        EsportaResponsabili(db, riga, campi, errori);
        const auto testo = [&](const char* tipo, const char* nome, const QString& t) {
            EsportaTesto(riga, testi, QLatin1String(tipo), QLatin1String(nome), t, campi, errori);
        };
        testo("0", "titolo", tag::kTitolo);
        testo("3", "traduzione", tag::kTraduzione);
        if (const QString tagN = tagNota(riga.td); !tagN.isEmpty())
            testo("4", "nota", tagN);
        testo("1", "riassunto", tag::kRiassunto);
        testo("2", "sommario", tag::kSommario);
        testo("7", "in tema di", tag::kInTemaDi);
        testo("8", "english abstract", tag::kEnglishAbstract);
        testo("6", "nota amb", tag::kCampoNota);
    });
}

Uscita campiBaseGrezzi()
{
    return esportaParteGrezza(
        [](ConsegnaGrezza& g, RecordGrezzo& r, QByteArray& errori, QByteArray&) {
            g.bibliografici(r, errori);
            g.testi(r, errori, false);
            g.campoNota(r);
        });
}

// ---------------------------------------------------------------------------------------------
// The classification check and both layouts, after the bibliographic fields that decide the
// scheme.

Uscita classificazione(db::Database& db)
{
    const TipiBibliografia tipiBib(db);
    const TabelleClassificazione tabelle(db);
    return esportaParte(db, [&](const DocumentoEsportato& riga, CampiRecord& campi,
                                TextWriter& errori, TextWriter& errClasse) {
        const bool anno2000 =
            EsportaDatiBibliografici(db, tipiBib, riga, leggiTestiDocumento(db, riga.idDocumento),
                                     campi, errori)
                .anno2000;
        const QString codici = ControllaClassificazione(db, riga, anno2000, errori, errClasse);
        if (anno2000)
            AggiungiCampo(campi, codici, tag::kCodiciClassificazione);
        if (!codici.isEmpty() && anno2000)
            EsportaClassificazioneStorico(tabelle, codici, anno2000, campi);
        if (!codici.isEmpty())
            EsportaClassificazioneCassazione(tabelle, codici, anno2000, campi);
    });
}

Uscita classificazioneGrezza()
{
    return esportaParteGrezza(
        [](ConsegnaGrezza& g, RecordGrezzo& r, QByteArray& errori, QByteArray& errClasse) {
            const bool anno2000 = g.bibliografici(r, errori);
            const QString codici = g.classifica(anno2000, errori, errClasse);
            if (anno2000)
                r.campoLungo(QStringLiteral("23"), codici);
            if (!codici.isEmpty() && anno2000)
                r.campoLungo(QStringLiteral("24"), g.storico(codici, anno2000));
            if (!codici.isEmpty())
                r.campoLungo(anno2000 ? QStringLiteral("25") : QStringLiteral("12"),
                             g.cassazione(codici, anno2000));
        });
}

// ---------------------------------------------------------------------------------------------
// Source fields "10" and "22", every legislation source taken as confirmed.

Uscita fonti(db::Database& db)
{
    const TabelleFonti tabelle(db);
    const VerificaCatalogoFonte confermata = [](const RigaFonte&) { return 0; };
    return esportaParte(db, [&](const DocumentoEsportato& riga, CampiRecord& campi,
                                TextWriter& errori, TextWriter& errFonte) {
        const QVector<RigaFonte> f = leggiFontiDocumento(db, riga.idDocumento);
        EsportaTestoFonti(riga, f, true, confermata, campi, errori, errFonte);
        EsportaFontiIsis(f, tabelle, kPrefisso, campi);
    });
}

Uscita fontiGrezze()
{
    return esportaParteGrezza(
        [](ConsegnaGrezza& g, RecordGrezzo& r, QByteArray& errori, QByteArray& errFonte) {
            g.fonti(&r, &r, errori, errFonte, true);
        });
}

// ---------------------------------------------------------------------------------------------
// The whole run into the files of a program folder, with the catalogue of norms.

struct CartellaConsegna {
    QTemporaryDir dir;
    CartellaConsegna()
    {
        setProgramFolder(dir.path());
        ensureProgramFolders();
        QFile::copy(velk::test::cataloguePath(), mdbPath(kCatalogueArchive));
    }
    ~CartellaConsegna() { setProgramFolder({}); }
};

QByteArray leggi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray scriviFile(const QString& path, const QByteArray& dati)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(dati);
    return dati;
}

// The baseline of a whole run: every field in the driver's order, the four files written with
// plain writes.
void consegnaGrezza(unsigned bersagli, const QString& dump, const QString& consegna)
{
    ConsegnaGrezza g(velk::bench::syntheticArchive(), kPrefisso, mdbPath(kCatalogueArchive));
    QByteArray corpo, errori, errClasse, errFonte;
    const bool isis = bersagli == kEsportazioneIsis;
    const bool storico = (bersagli & BersaglioStorico) != 0;
    const bool cassazione = (bersagli & BersaglioCassazione) != 0;
    while (g.prossimo()) {
        RecordGrezzo r;
        g.inizia(r);
        const bool anno2000 = g.bibliografici(r, errori);
        g.testi(r, errori, true);
        g.fonti(&r, isis ? &r : nullptr, errori, errFonte, true);
        const QString codici = g.classifica(anno2000, errori, errClasse);
        if (storico && anno2000)
            r.campoLungo(QStringLiteral("23"), codici);
        if (!codici.isEmpty() && storico && (!cassazione || anno2000))
            r.campoLungo(anno2000 ? QStringLiteral("24") : QStringLiteral("12"),
                         g.storico(codici, anno2000));
        if (!codici.isEmpty() && cassazione)
            r.campoLungo(anno2000 ? QStringLiteral("25") : QStringLiteral("12"),
                         g.cassazione(codici, anno2000));
        g.campoNota(r);
        r.scrivi(corpo, g.docID());
    }
    scriviFile(dumpPath(dump + consegna), corpo);
    scriviFile(dumpPath(kFileErrori + consegna), errori + "\r\n");
    scriviFile(dumpPath(kFileErrClasse + consegna), errClasse + "\r\n");
    scriviFile(dumpPath(kFileErrFonte + consegna), errFonte + "\r\n");
}

QByteArray fileConsegna(const QString& dump, const QString& consegna)
{
    return leggi(dumpPath(dump + consegna)) + leggi(dumpPath(kFileErrori + consegna)) +
           leggi(dumpPath(kFileErrClasse + consegna)) + leggi(dumpPath(kFileErrFonte + consegna));
}

} // namespace

static void BM_EsportaCampiBase(benchmark::State& state)
{
    confronta(state, campiBase, campiBaseGrezzi);
}
BENCHMARK(BM_EsportaCampiBase)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaCampiBaseGrezzo(benchmark::State& state)
{
    soloGrezza(state, campiBaseGrezzi);
}
BENCHMARK(BM_EsportaCampiBaseGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaClassificazione(benchmark::State& state)
{
    confronta(state, classificazione, classificazioneGrezza);
}
BENCHMARK(BM_EsportaClassificazione)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaClassificazioneGrezzo(benchmark::State& state)
{
    soloGrezza(state, classificazioneGrezza);
}
BENCHMARK(BM_EsportaClassificazioneGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaFonti(benchmark::State& state)
{
    confronta(state, fonti, fontiGrezze);
}
BENCHMARK(BM_EsportaFonti)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaFontiGrezzo(benchmark::State& state)
{
    soloGrezza(state, fontiGrezze);
}
BENCHMARK(BM_EsportaFontiGrezzo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The three runs, as the menu commands start them: 0 ISIS, 1 Storico, 2 Cassazione.
static const unsigned kRun[] = {kEsportazioneIsis, kEsportazioneStorico, kEsportazioneCassazione};
static const char* const kNomeRun[] = {"ISIS", "Storico", "Cassazione"};

static void BM_EsportaConsegna(benchmark::State& state)
{
    CartellaConsegna cartella;
    auto db = openArchive(velk::bench::syntheticArchive());
    const QString consegna = LeggiTabInfo(*db).consegna;
    OpzioniEsportazione opzioni;
    opzioni.bersagli = kRun[state.range(0)];
    opzioni.controlloFonti = true;
    const QString dump = nomeFileDump(opzioni.bersagli, QString());
    for (auto _ : state) {
        const EsitoUscita esito = EsportaConsegna(*db, opzioni);
        if (!esito.riuscita)
            state.SkipWithError(esito.messaggio.toStdString().c_str());
    }
    db->close();
    const QByteArray scritti = fileConsegna(dump, consegna);
    consegnaGrezza(opzioni.bersagli, dump, consegna);
    if (scritti != fileConsegna(dump, consegna))
        state.SkipWithError("the export and the baseline wrote different bytes");
    state.SetLabel(kNomeRun[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaConsegna)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_EsportaConsegnaGrezzo(benchmark::State& state)
{
    CartellaConsegna cartella;
    auto db = openArchive(velk::bench::syntheticArchive());
    const QString consegna = LeggiTabInfo(*db).consegna;
    db->close();
    const unsigned bersagli = kRun[state.range(0)];
    for (auto _ : state)
        consegnaGrezza(bersagli, nomeFileDump(bersagli, QString()), consegna);
    state.SetLabel(kNomeRun[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EsportaConsegnaGrezzo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
