/*
 * Writes the RTF proof print of a delivery: a header, a title, then one block per document the
 * scan yields. StampaConsegnaRTF reads and checks the delivery data, marks the usage flag and
 * hands scriviStampaRTF a device for the dump file. scriviStampaRTF walks the documents, gives
 * each a number and DocID, and has StampaRTF::blocco write its lines. StampaRTF keeps state across
 * documents: the classification tables and cached element texts (complete print only), the
 * delivery's part of the DocID line, and reused buffers. Within a block the reference is read
 * before the classification, because its anno2000 flag picks the scheme.
 */
#include "reports/stampaconsegna.h"

#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/recordesportazione.h"
#include "export/tabelleclassificazione.h"
#include "export/uscitaconsegna.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "reports/rtf.h"
#include "reports/sezionirtf.h"

#include <optional>

namespace velk {

namespace {

// The first line of a block: it sets the character format of everything after it (10 points,
// Italian) before the labelled paragraph of the document starts.
const QString kInizioDocumento = QStringLiteral(
    "\\pard\\plain \\qj\\nowidctlpar\\widctlpar\\tqr\\tx8505\\adjustright \\fs20\\lang1040\\cgrid "
    "\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b Documento: }");

// Writes each document's block through m_out. It is built once per print, so the tables, the cache
// of classification texts and the DocID prefix are shared by every document.
class StampaRTF final {
  public:
    // The tables and the DocID prefix exist only in the complete print; the texts-only print never
    // reaches the code that uses them.
    StampaRTF(db::Database& db, const DatiConsegna& dati, const OpzioniStampaRTF& opzioni,
              RigheRTF& out)
        : m_db(db), m_opzioni(opzioni), m_out(out), m_tipiBib(db)
    {
        if (opzioni.completa) {
            // The tables come first because ClassificazioneTestoRTF keeps a reference to them.
            m_tabelle.emplace(db);
            m_classificazioneTesto.emplace(*m_tabelle);
            // The delivery's part of the DocID line, the same for every document.
            apriParagrafoEtichettato(m_docIDConsegna, u"DocID");
            // With prefissoDocID "ABCDE", the two pieces give "AP=ABCD NP=E". The document's own
            // number is appended per block.
            m_docIDConsegna += u"AP=";
            aggiungiRtf(m_docIDConsegna, QStringView(dati.prefissoDocID).left(4));
            m_docIDConsegna += u" NP=";
            aggiungiRtf(m_docIDConsegna, QStringView(dati.prefissoDocID).mid(4, 1));
        }
    }

    // Writes the document line, then the DocID line (complete print only), the reference, the
    // authors and the long texts. The complete print adds the sources, the classification
    // paragraphs and the two notes.
    void blocco(const DocumentoEsportato& doc, const QString& numero);

  private:
    // Sections with nothing to show give the empty text; skipping it keeps them from adding blank
    // lines.
    void riga(const QString& testo)
    {
        if (!testo.isEmpty())
            m_out.riga(testo);
    }

    // The paragraph is written from pieces that point into m_testi. It must therefore follow
    // leggiTestiDocumento for the current document.
    void testo(QStringView tipo, const QString& tag)
    {
        if (const auto p = paragrafoTesto(m_testi, tipo, tag))
            m_out.paragrafoValore(p->etichetta, p->prefisso, *p->testo);
    }

    db::Database& m_db;
    const OpzioniStampaRTF& m_opzioni;
    RigheRTF& m_out;
    const TipiBibliografia m_tipiBib;
    // m_tabelle is declared before m_classificazioneTesto, so it is destroyed after the object
    // that refers to it.
    std::optional<TabelleClassificazione> m_tabelle; // the complete print's only
    std::optional<ClassificazioneTestoRTF> m_classificazioneTesto;
    QString m_docIDConsegna;
    TestiDocumento m_testi; // read again for each document, its strings kept
    QString m_riga;         // the block's own lines, its room kept from one document to the next
};

void StampaRTF::blocco(const DocumentoEsportato& doc, const QString& numero)
{
    const bool completa = m_opzioni.completa;
    m_riga.resize(0);
    m_riga += kInizioDocumento;
    m_riga += u'{';
    // With filtroTraduzioni the line shows only the record key. Otherwise the DocID comes first:
    // for idDocumento 42 the line reads "{<DocID> (\i REC=42)\par }".
    if (!m_opzioni.filtroTraduzioni) {
        aggiungiRtf(m_riga, doc.docID);
        m_riga += u' ';
    }
    m_riga += u"(\\i REC=";
    m_riga += QString::number(doc.idDocumento);
    m_riga += u")\\par }";
    m_out.riga(m_riga);
    // The DocID line is the shared delivery part followed by this document's number, closed as one
    // paragraph.
    if (completa) {
        m_riga.resize(0);
        m_riga += m_docIDConsegna;
        m_riga += numero;
        chiudiParagrafo(m_riga);
        m_out.riga(m_riga);
    }

    // Without an issue the document has no reference line, and the 1999 scheme.
    RiferimentoRTF riferimento;
    // The reference must be read before RTFClassificazione below, which takes its anno2000.
    if (doc.idRifBibl != 0) {
        riferimento = RTFRiferimentiBibl(m_db, m_tipiBib, doc, completa);
        m_out.riga(riferimento.testo);
    }
    riga(RTFResponsabilita(m_db, doc.idDocumento));

    // m_testi is refilled here for this document. Every testo call below reads what this call
    // left.
    leggiTestiDocumento(m_db, doc.idDocumento, m_testi);
    // The order of these calls is the order of the paragraphs in the print.
    testo(u"0", tag::kTitolo);
    testo(u"3", tag::kTraduzione);
    if (completa) {
        // The note's tag depends on doc.td; an empty tag means this document type has no note
        // paragraph.
        const QString nota = tagNota(doc.td);
        if (!nota.isEmpty())
            testo(u"4", nota);
    }
    testo(u"1", tag::kRiassunto);
    testo(u"2", tag::kSommario);
    testo(u"7", tag::kInTemaDi);
    testo(u"8", tag::kEnglishAbstract);
    // The texts-only print ends the block here.
    if (!completa)
        return;
    riga(RTFFonti(m_db, doc.idDocumento));
    const ClassificazioneRTF classificazione =
        RTFClassificazione(m_db, doc.idDocumento, riferimento.anno2000);
    riga(classificazione.testo);
    // scrivi appends to its argument, so the buffer is emptied first. Empty codici append nothing,
    // and riga then writes no line.
    m_riga.resize(0);
    m_classificazioneTesto->scrivi(m_riga, classificazione.codici, riferimento.anno2000);
    riga(m_riga);
    testo(u"6", tag::kCampoNota);
    testo(u"5", kTagNotaCompilatore);
}

} // namespace

// For a complete print of delivery "X12" this gives "stampaRTF-C-X12.rtf".
QString nomeStampaRTF(bool completa, const QString& consegna)
{
    return (completa ? QStringLiteral("stampaRTF-C-") : QStringLiteral("stampaRTF-T-")) + consegna +
           QStringLiteral(".rtf");
}

void scriviStampaRTF(db::Database& db, const DatiConsegna& dati, const QString& testata,
                     const OpzioniStampaRTF& opzioni, QIODevice* device)
{
    RigheRTF out(device);
    out.riga(testataConsegna(testata, dati.consegna));
    out.riga(kInizioTitolo + QStringLiteral("{\\b\\scaps Stampa consegna ") + rtf(dati.consegna) +
             (opzioni.completa ? QStringLiteral(" (completa)") : QStringLiteral(" (solo testi)")) +
             QStringLiteral("}{\\fs32\\par \\par }"));

    StampaRTF stampa(db, dati, opzioni, out);
    // With filtroTraduzioni the scan yields only translations with brackets, so only those
    // documents get blocks and numbers.
    ScorriDocumenti scorri(db, opzioni.filtroTraduzioni
                                   ? ScorriDocumenti::Selezione::TraduzioniConParentesi
                                   : ScorriDocumenti::Selezione::Tutti);
    DocumentoEsportato doc;
    // Only the documents printed are numbered.
    qint64 numero = dati.numeroRecord;
    while (scorri.avanti(doc)) {
        const QString n = numeroDocID(numero);
        // The DocID must be set before blocco, which prints it.
        doc.docID = dati.prefissoDocID + n;
        stampa.blocco(doc, n);
        ++numero;
        // An empty paragraph follows each block, separating it from the next one or from the
        // closing brace.
        out.riga(u"{\\par }");
    }
    out.riga(u"}");
    out.scriviResto();
}

// The steps run in order: the delivery is checked before the flag is marked, and the flag is
// marked before the file is written. Any Error thrown inside becomes the run's end message instead
// of "Fine stampa".
EsitoUscita StampaConsegnaRTF(db::Database& db, const OpzioniStampaRTF& opzioni)
{
    return esitoUscita([&] {
        const DatiConsegna dati = datiConsegnaUscita(db);
        SegnaFunzioneUsata(db, opzioni.completa ? QStringLiteral("3") : QStringLiteral("4"));
        const QString testata = LeggiTestata(kTestataStampa);
        scriviInDump(nomeStampaRTF(opzioni.completa, dati.consegna), [&](QIODevice* device) {
            scriviStampaRTF(db, dati, testata, opzioni, device);
        });
        return QStringLiteral("Fine stampa");
    });
}

} // namespace velk
