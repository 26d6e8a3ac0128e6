/*
 * Writes one delivery. Each document, in key order, becomes a record on the dump device, and its
 * findings go to three error writers: general, classification and sources. EsportaConsegna
 * prepares four output files, either opened to replace or, when a file to append to is given,
 * gathered in memory buffers. It then runs scriviConsegna, which feeds each row to a single
 * Esportazione. Esportazione loads the lookup tables once, reuses its per-document buffers, and
 * gathers the records into a byte array written out in blocks. At the end the four files are
 * committed together, or handed to the running batch.
 */
#include "export/esportaconsegna.h"

#include "export/campitesti.h"
#include "export/controlloclassificazione.h"
#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/nomifile.h"
#include "export/tabelleclassificazione.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/accodamento.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "sources/catalogonorme.h"

#include <QBuffer>

#include <array>
#include <memory>

namespace velk {

namespace {

// The first entry with the tag decides; a tag absent from the table counts as outside every
// target.
bool nelBersaglio(const QString& tagCampo, unsigned bersagli)
{
    for (const TagCampo& t : tabellaTagCampo())
        if (t.tag == tagCampo)
            return (t.bersagli & bersagli) != 0;
    return false;
}

// One document's record and findings, in the order of the steps of a run.
class Esportazione final {
  public:
    // The lookup tables are loaded here, once per run. A prefix "ABCDE..." gives "AP=ABCD NP=E",
    // and each document's number is appended to it.
    Esportazione(db::Database& db, const DatiConsegna& dati, const OpzioniEsportazione& opzioni,
                 const UsciteEsportazione& uscite)
        : m_db(db), m_dati(dati), m_opzioni(opzioni), m_dump(uscite.dump), m_errori(uscite.errori),
          m_errClasse(uscite.errClasse), m_errFonte(uscite.errFonte), m_tipiBib(db), m_classi(db),
          m_fonti(db), m_fontiIsis(nelBersaglio(tag::kFontiIsis, opzioni.bersagli)),
          m_codiciClassificazione(nelBersaglio(tag::kCodiciClassificazione, opzioni.bersagli)),
          m_classificazioneStorico(nelBersaglio(tag::kClassificazioneStorico, opzioni.bersagli)),
          m_classificazioneCassazione(
              nelBersaglio(tag::kClassificazioneCassazione, opzioni.bersagli)),
          m_inizioNumeroRecord(QStringLiteral("AP=") + dati.prefissoDocID.left(4) +
                               QStringLiteral(" NP=") + dati.prefissoDocID.mid(4, 1))
    {
    }

    TextWriter& errori() { return m_errori; }
    TextWriter& errClasse() { return m_errClasse; }
    TextWriter& errFonte() { return m_errFonte; }

    void documento(DocumentoEsportato& riga, qint64 numero);
    // The records gathered and not yet written go to the dump.
    void scriviDump();
    // The run counts as written only if every dump write took all its bytes and all three writers
    // report success.
    bool ok() const { return m_dumpOk && m_errori.ok() && m_errClasse.ok() && m_errFonte.ok(); }

  private:
    bool testo(const DocumentoEsportato& riga, const TestiDocumento& testi, const QString& tipo,
               const QString& nome, const QString& tagCampo)
    {
        // The result tells whether a text was exported; it decides the translation and abstract
        // findings.
        return EsportaTesto(riga, testi, tipo, nome, tagCampo, m_campi, m_errori);
    }

    db::Database& m_db;
    const DatiConsegna& m_dati;
    const OpzioniEsportazione& m_opzioni;
    // Not owned: the caller's device, a file or a memory buffer.
    QIODevice* m_dump;
    TextWriter m_errori;
    TextWriter m_errClasse;
    TextWriter m_errFonte;
    const TipiBibliografia m_tipiBib;
    const TabelleClassificazione m_classi;
    const TabelleFonti m_fonti;
    // Which fields of the run's targets the records carry, and what field " 2" begins with.
    const bool m_fontiIsis;
    const bool m_codiciClassificazione;
    const bool m_classificazioneStorico;
    const bool m_classificazioneCassazione;
    const QString m_inizioNumeroRecord;
    CampiRecord m_campi;
    // What one document reads, kept from one document to the next with its memory, and the
    // records gathered into one large write.
    TestiDocumento m_testi;
    QVector<RigaFonte> m_righeFonti;
    QVector<VoceClassificazione> m_voci;
    QByteArray m_record;
    // Once a dump write falls short this stays false for the rest of the run.
    bool m_dumpOk = true;
};

// The dump is written in pieces about this large, whole records each.
constexpr qsizetype kBloccoDump = 256 * 1024;

void Esportazione::scriviDump()
{
    // The "&& m_dumpOk" keeps an earlier failure from being cleared by a later successful write.
    m_dumpOk = m_dump->write(m_record) == m_record.size() && m_dumpOk;
    m_record.resize(0);
}

// The order of the steps below is the order of the fields in the record.
void Esportazione::documento(DocumentoEsportato& riga, qint64 numero)
{
    const unsigned bersagli = m_opzioni.bersagli;
    const QString numeroDoc = numeroDocID(numero);
    // The DocID is set before anything else, because every finding below quotes it.
    riga.docID = m_dati.prefissoDocID + numeroDoc; // docID(), its number written once
    // The field list is reused, so the previous document's fields are cleared first.
    m_campi.clear();
    aggiungiCampo(m_campi, tag::kDocID, riga.docID);
    aggiungiCampo(m_campi, tag::kNumeroRecord, m_inizioNumeroRecord + numeroDoc);

    leggiTestiDocumento(m_db, riga.idDocumento, m_testi);
    const TestiDocumento& testi = m_testi;
    const EsitoDatiBibliografici bibliografici =
        EsportaDatiBibliografici(m_db, m_tipiBib, riga, testi, m_campi, m_errori);
    if (datiBibliograficiIncompleti(riga, bibliografici))
        m_errori.writeLine(QStringLiteral("Errori sui dati bibliografici: ") + riga.docID);
    // Any language other than "00" is foreign, and both variants of the line report it.
    const bool straniero = riga.lin != QLatin1String("00");

    EsportaResponsabili(m_db, riga, m_campi, m_errori);
    testo(riga, testi, QStringLiteral("0"), QStringLiteral("titolo"), tag::kTitolo);
    const bool traduzione =
        testo(riga, testi, QStringLiteral("3"), QStringLiteral("traduzione"), tag::kTraduzione);
    if (straniero)
        m_errori.writeLine((traduzione ? QStringLiteral("Contributo in lingua straniera: ")
                                       : QStringLiteral("Contributo in lingua straniera senza "
                                                        "traduzione del titolo: ")) +
                           riga.docID);
    // A TD other than "01" exports the note under the tag tagNota gives, or nothing when that tag
    // is empty. With TD "01" a note is reported instead of exported.
    if (riga.td != QLatin1String("01")) {
        if (const QString tagN = tagNota(riga.td); !tagN.isEmpty())
            testo(riga, testi, QStringLiteral("4"), QStringLiteral("nota"), tagN);
    } else if (PresenzaNota(testi)) {
        m_errori.writeLine(QStringLiteral("TD = 01 e presenza nota: ") + riga.docID +
                           QStringLiteral(" (record = ") + QString::number(riga.idDocumento) +
                           QLatin1Char(')'));
    }
    testo(riga, testi, QStringLiteral("1"), QStringLiteral("riassunto"), tag::kRiassunto);
    testo(riga, testi, QStringLiteral("2"), QStringLiteral("sommario"), tag::kSommario);
    testo(riga, testi, QStringLiteral("7"), QStringLiteral("in tema di"), tag::kInTemaDi);
    if (testo(riga, testi, QStringLiteral("8"), QStringLiteral("english abstract"),
              tag::kEnglishAbstract) &&
        !traduzione)
        m_errori.writeLine(QStringLiteral("C'è abstract in inglese e manca traduzione del titolo: "
                                          "rec. ") +
                           QString::number(riga.idDocumento));

    leggiFontiDocumento(m_db, riga.idDocumento, m_righeFonti);
    const QVector<RigaFonte>& fonti = m_righeFonti;
    EsportaTestoFonti(riga, fonti, m_opzioni.controlloFonti, m_opzioni.verificaCatalogo, m_campi,
                      m_errori, m_errFonte);
    // The sources are always checked and written as text; the Isis form is added only when the
    // targets include its tag.
    if (m_fontiIsis)
        EsportaFontiIsis(fonti, m_fonti, m_dati.prefissoDocID, m_campi);

    const bool anno2000 = bibliografici.anno2000;
    const QString codici =
        ControllaClassificazione(m_db, riga, anno2000, m_errori, m_errClasse, m_voci);
    // The codes field is added only under the 2000 scheme.
    if (anno2000 && m_codiciClassificazione)
        AggiungiCampo(m_campi, codici, tag::kCodiciClassificazione);
    // A run with the Cassazione target writes a 1999 classification in its layout only.
    if (!codici.isEmpty() && m_classificazioneStorico &&
        ((bersagli & BersaglioCassazione) == 0 || anno2000))
        EsportaClassificazioneStorico(m_classi, codici, anno2000, m_campi);
    if (!codici.isEmpty() && m_classificazioneCassazione)
        EsportaClassificazioneCassazione(m_classi, codici, anno2000, m_campi);

    testo(riga, testi, QStringLiteral("6"), QStringLiteral("nota amb"), tag::kCampoNota);
    // The flush happens only after whole records, so a block can exceed 256 KiB by up to one
    // record.
    accodaRecord(m_record, m_campi);
    if (m_record.size() >= kBloccoDump)
        scriviDump();
}

// The catalogue of norms of the "mdb" folder, opened by the first source that needs it. A
// catalogue that cannot be opened stops the run with its message: the findings would be wrong.
VerificaCatalogoFonte verificaDalCatalogo(db::Database& db, CatalogoNorme& catalogo)
{
    // The function holds references to db and catalogo, so both must outlive the run. The verdict
    // is returned as an int, and SenzaCatalogo throws instead.
    return [&db, &catalogo](const RigaFonte& f) {
        const EsitoCatalogo esito =
            VerificaCatalogo(db, catalogo, {f.fonte, f.giorno, f.mese, f.anno, f.numero});
        if (esito == EsitoCatalogo::SenzaCatalogo) {
            // A catalogue that is missing gets kMancaCatalogo; any other opening state gets its
            // own message.
            const AperturaCatalogo& apertura = catalogo.apri();
            throw Error(ErrDatabaseNotFound, mdbPath(kCatalogueArchive),
                        apertura.stato == AperturaCatalogo::Stato::Mancante ? kMancaCatalogo
                                                                            : apertura.messaggio);
        }
        return int(esito);
    };
}

struct FileUscita {
    QString path;
    std::unique_ptr<OutputFile> file;
    // The file stays unopened while its part builds up in the buffer.
    QBuffer buffer; // an appending run's part, until it is complete
};

} // namespace

QString nomeFileDump(unsigned bersagli, const QString& consegna)
{
    // Only the exact Cassazione or Storico value picks its own name; any other value gets the Isis
    // dump name.
    if (bersagli == kEsportazioneCassazione)
        return kFileDumpCassazione + consegna;
    if (bersagli == kEsportazioneStorico)
        return kFileDumpStorico + consegna;
    return kFileDumpIsis + consegna;
}

bool scriviConsegna(db::Database& db, const DatiConsegna& dati, const OpzioniEsportazione& opzioni,
                    const UsciteEsportazione& uscite, bool intestazione)
{
    Esportazione esportazione(db, dati, opzioni, uscite);
    // Headings are written only when asked for, one line to each of the three error files.
    if (intestazione) {
        esportazione.errori().writeLine(rigaConsegna(dati.consegna));
        esportazione.errClasse().writeLine(rigaConsegna(dati.consegna));
        esportazione.errFonte().writeLine(rigaConsegna(dati.consegna));
    }
    ScorriDocumenti scorri(db);
    DocumentoEsportato riga;
    // Record numbers start at the delivery's numeroRecord and grow by one per row read.
    for (qint64 numero = dati.numeroRecord; scorri.avanti(riga); ++numero)
        esportazione.documento(riga, numero);
    // The last partial block goes out, and then each error file ends with a blank line.
    esportazione.scriviDump();
    esportazione.errori().writeLine();
    esportazione.errClasse().writeLine();
    esportazione.errFonte().writeLine();
    return esportazione.ok();
}

EsitoUscita EsportaConsegna(db::Database& db, const OpzioniEsportazione& opzioni)
{
    // The text the lambda returns is the run's end message.
    return esitoUscita([&] {
        const DatiConsegna dati = LeggiTabInfo(db);
        const bool accoda = !opzioni.fileAccodato.isEmpty();
        // When appending, the extension comes from the append file's name; otherwise it is the
        // delivery code. It ends the three error file names.
        const QString estensione =
            accoda ? estensioneAccodata(opzioni.fileAccodato) : dati.consegna;
        // Whatever names the error files must stay a plain name inside the "dump" folder.
        if (const QString perche = controllaConsegna(estensione); !perche.isEmpty())
            throw Error(ErrInvalidOperation, estensione, perche);

        // Index 0 is the dump and 1 to 3 are the error files, the same order in which the devices
        // are passed below.
        std::array<FileUscita, 4> file;
        file[0].path =
            accoda ? opzioni.fileAccodato : dumpPath(nomeFileDump(opzioni.bersagli, dati.consegna));
        file[1].path = dumpPath(kFileErrori + estensione);
        file[2].path = dumpPath(kFileErrClasse + estensione);
        file[3].path = dumpPath(kFileErrFonte + estensione);
        // In append mode nothing is opened yet, so a run that fails leaves the files untouched. In
        // replace mode each file opens now, and a failure stops the run before any document is
        // read.
        for (FileUscita& f : file) {
            f.file = std::make_unique<OutputFile>(f.path, accoda ? OutputFile::Mode::Append
                                                                 : OutputFile::Mode::Replace);
            if (accoda)
                f.buffer.open(QIODevice::WriteOnly);
            else if (!f.file->open())
                throw erroreScrittura(f.path, f.file->errorString());
        }
        const auto device = [&](FileUscita& f) {
            return accoda ? static_cast<QIODevice*>(&f.buffer) : f.file->device();
        };
        // A device that refused its bytes makes its file's commit fail, which names it.
        CatalogoNorme catalogo;
        OpzioniEsportazione corsa = opzioni;
        // A verifier supplied by the caller is kept; otherwise the catalogue check is used.
        if (!corsa.verificaCatalogo)
            corsa.verificaCatalogo = verificaDalCatalogo(db, catalogo);
        // The headings are asked for only when appending, so each appended delivery is marked in
        // the error files.
        scriviConsegna(db, dati, corsa,
                       {device(file[0]), device(file[1]), device(file[2]), device(file[3])},
                       accoda);
        // In a batch run the parts go to the run's working copies, which take the files'
        // places once, when the run ends.
        if (AccodamentoLotto* lotto = accoda ? AccodamentoLotto::inCorso() : nullptr) {
            std::vector<AccodamentoLotto::ParteUscita> parti;
            for (FileUscita& f : file)
                parti.push_back({f.path, f.buffer.data()});
            lotto->accoda(parti);
        } else {
            // Appending outside a batch, the files open only now and get their buffers whole
            // before the commit.
            if (accoda) {
                for (FileUscita& f : file)
                    if (!f.file->open())
                        throw erroreScrittura(f.path, f.file->errorString());
                for (FileUscita& f : file)
                    f.file->device()->write(f.buffer.data());
            }
            // The four files change together, or none does.
            commitUscite(
                {file[0].file.get(), file[1].file.get(), file[2].file.get(), file[3].file.get()});
        }
        return QStringLiteral("Fine esportazione della consegna ") + dati.consegna;
    });
}

} // namespace velk
