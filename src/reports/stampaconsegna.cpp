#include "reports/stampaconsegna.h"

#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/recordesportazione.h"
#include "export/tabelleclassificazione.h"
#include "export/uscitaconsegna.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "platform/textfile.h"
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

class StampaRTF final {
  public:
    StampaRTF(db::Database& db, const DatiConsegna& dati, const OpzioniStampaRTF& opzioni,
              TextWriter& out)
        : m_db(db), m_dati(dati), m_opzioni(opzioni), m_out(out), m_tipiBib(db)
    {
        if (opzioni.completa)
            m_tabelle.emplace(db);
    }

    void blocco(const DocumentoEsportato& doc, const QString& numero);

  private:
    void riga(const QString& testo)
    {
        if (!testo.isEmpty())
            m_out.writeLine(testo);
    }

    db::Database& m_db;
    const DatiConsegna& m_dati;
    const OpzioniStampaRTF& m_opzioni;
    TextWriter& m_out;
    const TipiBibliografia m_tipiBib;
    std::optional<TabelleClassificazione> m_tabelle; // the complete print's only
};

void StampaRTF::blocco(const DocumentoEsportato& doc, const QString& numero)
{
    const bool completa = m_opzioni.completa;
    const QString chiave = QString::number(doc.idDocumento);
    if (m_opzioni.filtroTraduzioni)
        m_out.writeLine(kInizioDocumento + QStringLiteral("{(\\i REC=") + chiave +
                        QStringLiteral(")\\par }"));
    else
        m_out.writeLine(kInizioDocumento + QLatin1Char('{') + rtf(doc.docID) +
                        QStringLiteral(" (\\i REC=") + chiave + QStringLiteral(")\\par }"));
    if (completa)
        m_out.writeLine(paragrafoEtichettato(
            QStringLiteral("DocID"), QStringLiteral("AP=") + rtf(m_dati.prefissoDocID.left(4)) +
                                         QStringLiteral(" NP=") +
                                         rtf(m_dati.prefissoDocID.mid(4, 1)) + numero));

    // Without an issue the document has no reference line, and the 1999 scheme.
    RiferimentoRTF riferimento;
    if (doc.idRifBibl != 0) {
        riferimento = RTFRiferimentiBibl(m_db, m_tipiBib, doc, completa);
        m_out.writeLine(riferimento.testo);
    }
    riga(RTFResponsabilita(m_db, doc.idDocumento));

    const TestiDocumento testi = leggiTestiDocumento(m_db, doc.idDocumento);
    riga(RTFTesto(testi, QStringLiteral("0"), tag::kTitolo));
    riga(RTFTesto(testi, QStringLiteral("3"), tag::kTraduzione));
    if (completa) {
        const QString nota = tagNota(doc.td);
        if (!nota.isEmpty())
            riga(RTFTesto(testi, QStringLiteral("4"), nota));
    }
    riga(RTFTesto(testi, QStringLiteral("1"), tag::kRiassunto));
    riga(RTFTesto(testi, QStringLiteral("2"), tag::kSommario));
    riga(RTFTesto(testi, QStringLiteral("7"), tag::kInTemaDi));
    riga(RTFTesto(testi, QStringLiteral("8"), tag::kEnglishAbstract));
    if (!completa)
        return;
    riga(RTFFonti(m_db, doc.idDocumento));
    const ClassificazioneRTF classificazione =
        RTFClassificazione(m_db, doc.idDocumento, riferimento.anno2000);
    riga(classificazione.testo);
    riga(RTFClassificazioneTesto(*m_tabelle, classificazione.codici, riferimento.anno2000));
    riga(RTFTesto(testi, QStringLiteral("6"), tag::kCampoNota));
    riga(RTFTesto(testi, QStringLiteral("5"), kTagNotaCompilatore));
}

} // namespace

QString nomeStampaRTF(bool completa, const QString& consegna)
{
    return (completa ? QStringLiteral("stampaRTF-C-") : QStringLiteral("stampaRTF-T-")) + consegna +
           QStringLiteral(".rtf");
}

void scriviStampaRTF(db::Database& db, const DatiConsegna& dati, const QString& testata,
                     const OpzioniStampaRTF& opzioni, QIODevice* device)
{
    TextWriter out(device);
    out.writeLine(testataConsegna(testata, dati.consegna));
    out.writeLine(
        kInizioTitolo + QStringLiteral("{\\b\\scaps Stampa consegna ") + rtf(dati.consegna) +
        (opzioni.completa ? QStringLiteral(" (completa)") : QStringLiteral(" (solo testi)")) +
        QStringLiteral("}{\\fs32\\par \\par }"));

    StampaRTF stampa(db, dati, opzioni, out);
    ScorriDocumenti scorri(db, opzioni.filtroTraduzioni
                                   ? ScorriDocumenti::Selezione::TraduzioniConParentesi
                                   : ScorriDocumenti::Selezione::Tutti);
    DocumentoEsportato doc;
    // Only the documents printed are numbered.
    qint64 numero = dati.numeroRecord;
    while (scorri.avanti(doc)) {
        const QString n = numeroDocID(numero);
        doc.docID = dati.prefissoDocID + n;
        stampa.blocco(doc, n);
        ++numero;
        out.writeLine(QStringLiteral("{\\par }"));
    }
    out.writeLine(QStringLiteral("}"));
}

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
