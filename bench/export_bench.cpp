// The delivery export on the 10,000-document synthetic archive, each work beside its floor
// (pavimento.h): the same statements with the same values through the SQLite C API and the same
// bytes written, in alternating rounds.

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
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/catalogofixture.h"

#include "common.h"
#include "pavimento.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velk;
using velk::bench::Pavimento;
using velk::bench::Registrazione;

namespace {

// The delivery prefix of the synthetic archive (production year 2026, centre B).
const QString kPrefisso = QStringLiteral("2026B");

struct Uscita {
    QByteArray dump;
    QByteArray errori; // the error files one after the other
};

// One part of the export for every document, into buffers: `parte` appends the part's fields
// after " 1" and " 2". The records go into one buffer, as the run gathers them before writing.
template <typename Parte> Uscita esportaParte(db::Database& db, Parte parte)
{
    QByteArray dump;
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
        accodaRecord(dump, campi);
    }
    return {dump, fileErrori.data() + fileAltri.data()};
}

// A private copy of a file for a floor, so that the program's connection and the floor's both
// stay open.
QString copia(QTemporaryDir& dir, const QString& path, const QString& nome)
{
    const QString p = dir.filePath(nome);
    QFile::copy(path, p);
    QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return p;
}

// A part of the export into buffers beside its floor, which reads the same rows and copies the
// same bytes into buffers of its own.
template <typename F> void parteACoppie(benchmark::State& state, F produzione)
{
    QTemporaryDir dir;
    auto db = openArchive(velk::bench::syntheticArchive());
    Uscita u;
    const Registrazione r(*db, [&] { u = produzione(*db); });
    Pavimento pavimento(
        r, {{r.files().first(), copia(dir, velk::bench::syntheticArchive(), "p.mdb")}});
    velk::bench::aCoppie(
        state, [&] { u = produzione(*db); },
        [&] {
            benchmark::DoNotOptimize(pavimento.leggi());
            Uscita copiaUscita;
            copiaUscita.dump.append(u.dump.constData(), u.dump.size());
            copiaUscita.errori.append(u.errori.constData(), u.errori.size());
            benchmark::DoNotOptimize(copiaUscita.dump.data());
        });
    state.counters["MiB"] = double(u.dump.size()) / (1024.0 * 1024.0);
    state.counters["statements"] = r.statements();
}

// ---------------------------------------------------------------------------------------------
// The bibliographic, author and text fields.

Uscita campiBase(db::Database& db)
{
    const TipiBibliografia tipiBib(db);
    TestiDocumento testi;
    return esportaParte(db, [&](const DocumentoEsportato& riga, CampiRecord& campi,
                                TextWriter& errori, TextWriter&) {
        leggiTestiDocumento(db, riga.idDocumento, testi);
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

// ---------------------------------------------------------------------------------------------
// The classification check and both layouts, after the bibliographic fields that decide the
// scheme.

Uscita classificazione(db::Database& db)
{
    const TipiBibliografia tipiBib(db);
    const TabelleClassificazione tabelle(db);
    TestiDocumento testi;
    QVector<VoceClassificazione> voci;
    return esportaParte(db, [&](const DocumentoEsportato& riga, CampiRecord& campi,
                                TextWriter& errori, TextWriter& errClasse) {
        leggiTestiDocumento(db, riga.idDocumento, testi);
        const bool anno2000 =
            EsportaDatiBibliografici(db, tipiBib, riga, testi, campi, errori).anno2000;
        const QString codici =
            ControllaClassificazione(db, riga, anno2000, errori, errClasse, voci);
        if (anno2000)
            AggiungiCampo(campi, codici, tag::kCodiciClassificazione);
        if (!codici.isEmpty() && anno2000)
            EsportaClassificazioneStorico(tabelle, codici, anno2000, campi);
        if (!codici.isEmpty())
            EsportaClassificazioneCassazione(tabelle, codici, anno2000, campi);
    });
}

// ---------------------------------------------------------------------------------------------
// Source fields "10" and "22", every legislation source taken as confirmed.

Uscita fonti(db::Database& db)
{
    const TabelleFonti tabelle(db);
    const VerificaCatalogoFonte confermata = [](const RigaFonte&) { return 0; };
    QVector<RigaFonte> f;
    return esportaParte(db, [&](const DocumentoEsportato& riga, CampiRecord& campi,
                                TextWriter& errori, TextWriter& errFonte) {
        leggiFontiDocumento(db, riga.idDocumento, f);
        EsportaTestoFonti(riga, f, true, confermata, campi, errori, errFonte);
        EsportaFontiIsis(f, tabelle, kPrefisso, campi);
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

} // namespace

static void BM_EsportaCampiBase(benchmark::State& state)
{
    parteACoppie(state, campiBase);
}
BENCHMARK(BM_EsportaCampiBase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

static void BM_EsportaClassificazione(benchmark::State& state)
{
    parteACoppie(state, classificazione);
}
BENCHMARK(BM_EsportaClassificazione)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

static void BM_EsportaFonti(benchmark::State& state)
{
    parteACoppie(state, fonti);
}
BENCHMARK(BM_EsportaFonti)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The three runs, as the menu commands start them: 0 ISIS, 1 Storico, 2 Cassazione; the
// second argument the documents of the synthetic archive.
static const unsigned kRun[] = {kEsportazioneIsis, kEsportazioneStorico, kEsportazioneCassazione};
static const char* const kNomeRun[] = {"ISIS", "Storico", "Cassazione"};

// The whole run into the "dump" folder beside its floor: the same rows read on copies of the
// archive and the catalogue, and the same four files written, each committed to disk and
// renamed over the previous one.
static void BM_EsportaConsegna(benchmark::State& state)
{
    CartellaConsegna cartella;
    QTemporaryDir dir;
    const int documenti = int(state.range(1));
    const QString archivio = velk::bench::syntheticArchiveOf(documenti);
    auto db = openArchive(archivio);
    const QString consegna = LeggiTabInfo(*db).consegna;
    OpzioniEsportazione opzioni;
    opzioni.bersagli = kRun[state.range(0)];
    opzioni.controlloFonti = true;
    const auto esporta = [&] {
        const EsitoUscita esito = EsportaConsegna(*db, opzioni);
        if (!esito.riuscita)
            state.SkipWithError(esito.messaggio.toStdString().c_str());
    };
    const Registrazione r(*db, esporta);
    const QString nomi[] = {nomeFileDump(opzioni.bersagli, consegna), kFileErrori + consegna,
                            kFileErrClasse + consegna, kFileErrFonte + consegna};
    QVector<std::pair<QString, QByteArray>> scritti;
    for (const QString& nome : nomi)
        scritti.append({dir.filePath(nome), leggi(dumpPath(nome))});
    QHash<QString, QString> copie{{r.files().first(), copia(dir, archivio, "p.mdb")}};
    for (const QString& f : r.files())
        if (f.endsWith(kCatalogueArchive))
            copie.insert(f, copia(dir, f, "pc.mdb"));
    Pavimento pavimento(r, copie);
    velk::bench::aCoppie(state, esporta, [&] {
        benchmark::DoNotOptimize(pavimento.leggi());
        for (const auto& [path, bytes] : scritti)
            velk::bench::scriviFileSicuro(path, bytes);
    });
    qint64 byte = 0;
    for (const auto& s : scritti)
        byte += s.second.size();
    state.counters["MiB"] = double(byte) / (1024.0 * 1024.0);
    state.counters["statements"] = r.statements();
    state.counters["us_per_doc"] = state.counters["prog_ms"] * 1000.0 / documenti;
    state.SetLabel(kNomeRun[state.range(0)]);
}
BENCHMARK(BM_EsportaConsegna)
    ->ArgsProduct({{0, 1, 2}, {10000}})
    ->Args({0, 1000})
    ->Args({0, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
