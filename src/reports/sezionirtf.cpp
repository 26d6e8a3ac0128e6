#include "reports/sezionirtf.h"

#include "export/controlloclassificazione.h"
#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/formeriferimento.h"
#include "export/recordesportazione.h"
#include "export/tabelleclassificazione.h"
#include "model/documento.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/stringhe.h"
#include "reports/rtf.h"

namespace velk {

namespace {

// The room a section's paragraph starts with: most fit in it, and the rest grow from there
// instead of from a few characters.
constexpr qsizetype kRiservaParagrafo = 320;

// A labelled paragraph whose content is one value: `prefisso` (RTF already) and the value
// escaped, in one string.
QString paragrafoValore(QStringView etichetta, QStringView prefisso, QStringView valore)
{
    QString p;
    p.reserve(etichetta.size() + prefisso.size() + valore.size() + 96);
    apriParagrafoEtichettato(p, etichetta);
    p += prefisso;
    aggiungiRtf(p, valore);
    chiudiParagrafo(p);
    return p;
}

// `nome` and the value escaped, at the end of a section's text.
void campo(QString& testo, QStringView nome, QStringView valore)
{
    testo += nome;
    aggiungiRtf(testo, valore);
}

// `nome` and the value in its coded form (accodaRiempito()), escaped.
void campoRiempito(QString& testo, QStringView nome, QStringView valore, qsizetype lunghezza)
{
    testo += nome;
    accodaRiempito(testo, valore, lunghezza, aggiungiRtf);
}

// `nome` and a range in its coded form (accodaIntervallo()), escaped.
void campoIntervallo(QString& testo, QStringView nome, QStringView valore, qsizetype trattino)
{
    testo += nome;
    accodaIntervallo(testo, valore, trattino, aggiungiRtf);
}

// Whether the first page comes before the last as val() reads them.
bool paginaMinore(QStringView prima, QStringView ultima)
{
    return val(prima) < val(ultima);
}

} // namespace

QString RTFResponsabilita(db::Database& db, qint64 idDocumento)
{
    static const QString kSql =
        QStringLiteral("SELECT l.flagAutore, r.PrimoElemento, r.SecondoElemento, r.flagCollettivo "
                       "FROM LegameDocResp l JOIN TabResponsabilita r ON r.IDResponsabilita = "
                       "l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    db::Statement st(db, kSql, {idDocumento});
    QString paragrafo;
    while (st.step()) {
        if (paragrafo.isEmpty()) {
            paragrafo.reserve(kRiservaParagrafo);
            // The first link names the list, whatever the others say; no flag is an editor.
            apriParagrafoEtichettato(paragrafo, st.column(0, db::ColumnKind::Boolean).toBool()
                                                    ? u"Autore"
                                                    : u"Curatore");
        } else {
            paragrafo += u"; ";
        }
        aggiungiRtf(paragrafo, senzaSpaziEsterni(QStringView(st.text(1))));
        // A body has no given name; neither has a person stored without one.
        const QVariant nome = st.column(2, db::ColumnKind::Text);
        if (!st.column(3, db::ColumnKind::Boolean).toBool() && !nome.isNull())
            campo(paragrafo, u", ", senzaSpaziEsterni(QStringView(nome.toString())));
    }
    if (!paragrafo.isEmpty())
        chiudiParagrafo(paragrafo);
    return paragrafo;
}

std::optional<ParagrafoTesto> paragrafoTesto(const TestiDocumento& testi, QStringView tipo,
                                             const QString& tag)
{
    struct Etichetta {
        QString tag;
        const char16_t* etichetta;
    };
    static const Etichetta kEtichette[] = {
        {tag::kTitolo, u"Titolo"},
        {tag::kTraduzione, u"Traduzione"},
        {tagNota(QStringLiteral("02")), u"Convegno"},
        {tagNota(QStringLiteral("03")), u"Commento a giurisprudenza"},
        {tagNota(QStringLiteral("04")), u"Recensione"},
        {tagNota(QStringLiteral("07")), u"Commento a legislazione"},
        {tagNota(QStringLiteral("08")), u"Rassegna giurisprudenza"},
        {tagNota(QStringLiteral("09")), u"Rassegna legislazione"},
        {tag::kRiassunto, u"Riassunto"},
        {tag::kSommario, u"Sommario"},
        {tag::kInTemaDi, u"In tema di"},
        {tag::kEnglishAbstract, u"English abstract"},
        {tag::kCampoNota, u"Note"},
    };
    const LegameTesto* legame = testi.primo(tipo);
    if (!legame)
        return std::nullopt;
    const QString* testo = &legame->testo;
    // The compiler's note is set apart in italics.
    if (tag == kTagNotaCompilatore)
        return ParagrafoTesto{u"\\i Nota compilatore", u"\\i ", testo};
    for (const Etichetta& e : kEtichette)
        if (e.tag == tag)
            return ParagrafoTesto{e.etichetta, {}, testo};
    return std::nullopt;
}

QString RTFTesto(const TestiDocumento& testi, QStringView tipo, const QString& tag)
{
    const auto p = paragrafoTesto(testi, tipo, tag);
    return p ? paragrafoValore(p->etichetta, p->prefisso, *p->testo) : QString();
}

QString RTFFonti(db::Database& db, qint64 idDocumento)
{
    static const QString kSql = QStringLiteral(
        "SELECT f.tp, f.testo FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    db::Statement st(db, kSql, {idDocumento});
    QString paragrafo;
    while (st.step()) {
        if (paragrafo.isEmpty()) {
            paragrafo.reserve(kRiservaParagrafo * 2);
            apriParagrafoGruppo(paragrafo, u"Fonte");
        } else {
            paragrafo += u"\\line ";
        }
        // Read into strings kept from call to call: the print asks once per document.
        thread_local QString testo;
        thread_local QString tp;
        st.textInto(1, testo);
        aggiungiRtf(paragrafo, testo);
        // A citation that carries a "*" of its own is not marked a second time.
        if (testo.contains(QLatin1Char('*')))
            continue;
        st.textInto(0, tp);
        if (hasMarcaTP(tp)) {
            campo(paragrafo, u"*", tp);
            paragrafo += u'*';
        }
    }
    if (!paragrafo.isEmpty())
        chiudiParagrafo(paragrafo);
    return paragrafo;
}

namespace {

// "Riferimenti bibl. 1" and "2", the coded reference, at the end of `testo`.
void codiciRiferimento(QString& testo, const NumeroRivista& numero, const QString& data,
                       const DocumentoEsportato& doc)
{
    apriParagrafoEtichettato(testo, u"Riferimenti bibl. 1");
    campo(testo, u"PER=", numero.cper);
    campo(testo, u" FR=", numero.idPeriodicita);
    if (!numero.serie.isEmpty())
        campoRiempito(testo, u" SR=", numero.serie, 2);
    if (!numero.annata.isEmpty())
        campoRiempito(testo, u" ANN=", numero.annata, 6);
    // As in the export: a date column that holds anything counts as a date, even one that is
    // only "/".
    if (!numero.data.isEmpty())
        campo(testo, u" DATA=", data);
    if (!numero.fascicolo.isEmpty()) {
        testo += u" FASC=";
        accodaFormaFascicolo(testo, numero.fascicolo, aggiungiRtf);
    }
    if (!numero.supplemento.isEmpty())
        campoRiempito(testo, u" SUPP=", numero.supplemento, 3);
    chiudiParagrafo(testo);

    // Every subfield keeps its blank, also when it comes first; only PAG= drops it then.
    apriParagrafoEtichettato(testo, u"Riferimenti bibl. 2");
    const qsizetype inizio = testo.size();
    if (!numero.parte.isEmpty())
        campo(testo, u" PT=", numero.parte);
    if (!numero.sezione.isEmpty())
        campo(testo, u" SEZ=", numero.sezione);
    if (!doc.pagine.isEmpty()) {
        const QStringView pagine(doc.pagine);
        const qsizetype trattino = pagine.indexOf(QLatin1Char('-'));
        const QStringView nome = testo.size() == inizio ? u"PAG=" : u" PAG=";
        if (trattino < 0)
            campoRiempito(testo, nome, pagine, 9);
        else if (paginaMinore(pagine.left(trattino), pagine.sliced(trattino + 1)))
            campoIntervallo(testo, nome, pagine, trattino);
        else
            campo(testo, nome, pagine.left(trattino));
    }
    if (!doc.td.isEmpty())
        campo(testo, u" TD=", doc.td);
    if (!doc.tabs.isEmpty())
        campo(testo, u" TABS=", doc.tabs);
    if (!doc.bib.isEmpty())
        campo(testo, u" BIB=", doc.bib);
    campo(testo, u" LIN=", doc.lin);
    const QLatin1String nessuna("00");
    if (doc.lo != nessuna)
        campo(testo, u" LO=", doc.lo);
    if (doc.lr != nessuna)
        campo(testo, u" LR=", doc.lr);
    if (doc.la != nessuna)
        campo(testo, u" LA=", doc.la);
    if (!numero.volume.isEmpty())
        campoRiempito(testo, u" VOL=", numero.volume, 6);
    chiudiParagrafo(testo);
}

} // namespace

RiferimentoRTF RTFRiferimentiBibl(db::Database& db, const TipiBibliografia& tipiBib,
                                  const DocumentoEsportato& doc, bool completa)
{
    RiferimentoRTF r;
    // A key that names no issue, or an issue without its review, leaves those pieces empty.
    const NumeroRivista numero = leggiNumeroRivista(db, doc.idRifBibl);
    const QString data = dataCompatta(numero.data);

    QString esteso;
    esteso.reserve(numero.titoloRivista.size() + 96);
    aggiungiRtf(esteso, numero.titoloRivista);
    if (!numero.data.isEmpty()) {
        r.anno2000 = schemaDuemila(data);
        const QStringView anno = QStringView(data).right(4);
        // A year outside the delivery's span is in the coded date only.
        if (annoPlausibile(anno.toString(), doc.docID))
            campo(esteso, u", ", anno);
    }
    if (!numero.fascicolo.isEmpty()) {
        campo(esteso, u", fasc. ", numero.fascicolo);
        const GiornoMese gm = giornoMese(data);
        if (gm.esito == GiornoMese::Esito::Scritto)
            esteso += gm.testo;
    }
    esteso += QLatin1Char(',');
    if (!numero.parte.isEmpty())
        campo(esteso, u" pt. ", numero.parte);
    if (!doc.pagine.isEmpty())
        campo(esteso, doc.pagine.contains(QLatin1Char('-')) ? u" pagg. " : u" pag. ", doc.pagine);
    if (!doc.bib.isEmpty()) {
        if (const auto tipo = tipiBib.tipo(doc.bib)) {
            campo(esteso, u", (", *tipo);
            esteso += QLatin1Char(')');
        }
    }

    r.testo.reserve(esteso.size() + (completa ? 448 : 96));
    if (completa)
        codiciRiferimento(r.testo, numero, data, doc);
    apriParagrafoEtichettato(r.testo, u"Riferimenti estesi");
    r.testo += esteso;
    chiudiParagrafo(r.testo);
    return r;
}

ClassificazioneRTF RTFClassificazione(db::Database& db, qint64 idDocumento, bool anno2000)
{
    const QVector<VoceClassificazione> voci = leggiClassificazione(db, idDocumento, anno2000);
    ClassificazioneRTF c;
    // Each element is made once, for the string and for the paragraph: the string as
    // codiciClassificazione joins it.
    const bool paragrafo = anno2000 && !voci.isEmpty();
    if (!voci.isEmpty())
        c.codici.reserve(voci.size() * 16);
    if (paragrafo) {
        c.testo.reserve(kRiservaParagrafo);
        apriParagrafoGruppo(c.testo, u"Classificazione");
    }
    const qsizetype inizio = c.testo.size();
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const QString elemento = voci.at(i).elemento();
        if (i > 0)
            c.codici += QLatin1Char('\\');
        c.codici += elemento;
        if (!paragrafo)
            continue;
        if (c.testo.size() > inizio)
            c.testo += u"\\\\";
        aggiungiRtf(c.testo, elemento);
    }
    if (paragrafo)
        chiudiParagrafo(c.testo);
    return c;
}

void ClassificazioneTestoRTF::scrivi(QString& paragrafo, const QString& codici, bool anno2000)
{
    if (codici.isEmpty())
        return;
    apriParagrafoGruppo(paragrafo, u"Classificazione (testo)");
    const qsizetype inizio = paragrafo.size();
    QHash<QString, QString>& pezzi = m_pezzi[anno2000 ? 1 : 0];
    // The elements as codici.split("\\") gives them, each looked up in one string kept for it.
    for (qsizetype da = 0;;) {
        qsizetype a = codici.indexOf(QLatin1Char('\\'), da);
        if (a < 0)
            a = codici.size();
        m_elemento.resize(0);
        m_elemento += QStringView(codici).sliced(da, a - da);
        if (paragrafo.size() > inizio)
            paragrafo += u"\\line ";
        auto it = pezzi.find(m_elemento);
        // An element holds no "\": its text is the one piece of the element alone.
        if (it == pezzi.end())
            it = pezzi.insert(
                m_elemento,
                rtf(pezziClassificazioneStorico(m_tabelle, m_elemento, anno2000).constFirst()));
        paragrafo += *it;
        if (a == codici.size())
            break;
        da = a + 1;
    }
    chiudiParagrafo(paragrafo);
}

} // namespace velk
