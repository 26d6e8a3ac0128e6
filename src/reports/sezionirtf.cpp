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

QString RTFResponsabilita(db::Database& db, qint64 idDocumento)
{
    static const QString kSql =
        QStringLiteral("SELECT l.flagAutore, r.PrimoElemento, r.SecondoElemento, r.flagCollettivo "
                       "FROM LegameDocResp l JOIN TabResponsabilita r ON r.IDResponsabilita = "
                       "l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    db::Statement st(db, kSql, {idDocumento});
    QString etichetta;
    QString nomi;
    while (st.step()) {
        if (etichetta.isEmpty())
            // The first link names the list, whatever the others say; no flag is an editor.
            etichetta = st.column(0, db::ColumnKind::Boolean).toBool() ? QStringLiteral("Autore")
                                                                       : QStringLiteral("Curatore");
        else
            nomi += QStringLiteral("; ");
        nomi += rtf(senzaSpaziEsterni(st.text(1)));
        // A body has no given name; neither has a person stored without one.
        const QVariant nome = st.column(2, db::ColumnKind::Text);
        if (!st.column(3, db::ColumnKind::Boolean).toBool() && !nome.isNull())
            nomi += QStringLiteral(", ") + rtf(senzaSpaziEsterni(nome.toString()));
    }
    return etichetta.isEmpty() ? QString() : paragrafoEtichettato(etichetta, nomi);
}

QString RTFTesto(const TestiDocumento& testi, const QString& tipo, const QString& tag)
{
    struct Etichetta {
        QString tag;
        const char* etichetta;
    };
    static const Etichetta kEtichette[] = {
        {tag::kTitolo, "Titolo"},
        {tag::kTraduzione, "Traduzione"},
        {tagNota(QStringLiteral("02")), "Convegno"},
        {tagNota(QStringLiteral("03")), "Commento a giurisprudenza"},
        {tagNota(QStringLiteral("04")), "Recensione"},
        {tagNota(QStringLiteral("07")), "Commento a legislazione"},
        {tagNota(QStringLiteral("08")), "Rassegna giurisprudenza"},
        {tagNota(QStringLiteral("09")), "Rassegna legislazione"},
        {tag::kRiassunto, "Riassunto"},
        {tag::kSommario, "Sommario"},
        {tag::kInTemaDi, "In tema di"},
        {tag::kEnglishAbstract, "English abstract"},
        {tag::kCampoNota, "Note"},
    };
    const LegameTesto* testo = testi.primo(tipo);
    if (!testo)
        return {};
    // The compiler's note is set apart in italics.
    if (tag == kTagNotaCompilatore)
        return paragrafoEtichettato(QStringLiteral("\\i Nota compilatore"),
                                    QStringLiteral("\\i ") + rtf(testo->testo));
    for (const Etichetta& e : kEtichette)
        if (e.tag == tag)
            return paragrafoEtichettato(QLatin1String(e.etichetta), rtf(testo->testo));
    return {};
}

QString RTFFonti(db::Database& db, qint64 idDocumento)
{
    static const QString kSql = QStringLiteral(
        "SELECT f.tp, f.testo FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    db::Statement st(db, kSql, {idDocumento});
    QString citazioni;
    bool prima = true;
    while (st.step()) {
        if (!prima)
            citazioni += QStringLiteral("\\line ");
        prima = false;
        const QString testo = st.text(1);
        // A citation that carries a "*" of its own is not marked a second time.
        const QString marca = testo.contains(QLatin1Char('*')) ? QString() : marcaTP(st.text(0));
        citazioni += rtf(testo + marca);
    }
    return prima ? QString() : paragrafoGruppo(QStringLiteral("Fonte"), citazioni);
}

RiferimentoRTF RTFRiferimentiBibl(db::Database& db, const TipiBibliografia& tipiBib,
                                  const DocumentoEsportato& doc, bool completa)
{
    RiferimentoRTF r;
    // A key that names no issue, or an issue without its review, leaves those pieces empty.
    const NumeroRivista numero = leggiNumeroRivista(db, doc.idRifBibl);

    QString codice1 = QStringLiteral("PER=") + rtf(numero.cper) + QStringLiteral(" FR=") +
                      rtf(numero.idPeriodicita);
    QString esteso = rtf(numero.titoloRivista);
    if (!numero.serie.isEmpty())
        codice1 += QStringLiteral(" SR=") + rtf(riempiZeri(numero.serie, 2));
    if (!numero.annata.isEmpty())
        codice1 += QStringLiteral(" ANN=") + rtf(riempiZeri(numero.annata, 6));
    // As in the export: a date column that holds anything counts as a date, even one that is
    // only "/".
    const QString data = dataCompatta(numero.data);
    if (!numero.data.isEmpty()) {
        codice1 += QStringLiteral(" DATA=") + rtf(data);
        r.anno2000 = schemaDuemila(data);
        const QString anno = data.right(4);
        // A year outside the delivery's span is in the coded date only.
        if (annoPlausibile(anno, doc.docID))
            esteso += QStringLiteral(", ") + rtf(anno);
    }
    if (!numero.fascicolo.isEmpty()) {
        codice1 += QStringLiteral(" FASC=") + rtf(formaFascicolo(numero.fascicolo));
        esteso += QStringLiteral(", fasc. ") + rtf(numero.fascicolo);
        const GiornoMese gm = giornoMese(data);
        if (gm.esito == GiornoMese::Esito::Scritto)
            esteso += gm.testo;
    }
    if (!numero.supplemento.isEmpty())
        codice1 += QStringLiteral(" SUPP=") + rtf(riempiZeri(numero.supplemento, 3));
    esteso += QLatin1Char(',');

    // Every subfield keeps its blank, also when it comes first; only PAG= drops it then.
    QString codice2;
    if (!numero.parte.isEmpty()) {
        codice2 += QStringLiteral(" PT=") + rtf(numero.parte);
        esteso += QStringLiteral(" pt. ") + rtf(numero.parte);
    }
    if (!numero.sezione.isEmpty())
        codice2 += QStringLiteral(" SEZ=") + rtf(numero.sezione);
    if (!doc.pagine.isEmpty()) {
        const qsizetype trattino = doc.pagine.indexOf(QLatin1Char('-'));
        QString pag;
        if (trattino < 0) {
            pag = riempiZeri(doc.pagine, 9);
            esteso += QStringLiteral(" pag. ") + rtf(doc.pagine);
        } else {
            const QString prima = doc.pagine.left(trattino);
            pag = val(prima) < val(doc.pagine.mid(trattino + 1))
                      ? intervalloRiempito(doc.pagine, trattino)
                      : prima;
            esteso += QStringLiteral(" pagg. ") + rtf(doc.pagine);
        }
        codice2 +=
            (codice2.isEmpty() ? QStringLiteral("PAG=") : QStringLiteral(" PAG=")) + rtf(pag);
    }
    if (!doc.td.isEmpty())
        codice2 += QStringLiteral(" TD=") + rtf(doc.td);
    if (!doc.tabs.isEmpty())
        codice2 += QStringLiteral(" TABS=") + rtf(doc.tabs);
    if (!doc.bib.isEmpty()) {
        codice2 += QStringLiteral(" BIB=") + rtf(doc.bib);
        if (const auto tipo = tipiBib.tipo(doc.bib))
            esteso += QStringLiteral(", (") + rtf(*tipo) + QLatin1Char(')');
    }
    codice2 += QStringLiteral(" LIN=") + rtf(doc.lin);
    const QLatin1String nessuna("00");
    if (doc.lo != nessuna)
        codice2 += QStringLiteral(" LO=") + rtf(doc.lo);
    if (doc.lr != nessuna)
        codice2 += QStringLiteral(" LR=") + rtf(doc.lr);
    if (doc.la != nessuna)
        codice2 += QStringLiteral(" LA=") + rtf(doc.la);
    if (!numero.volume.isEmpty())
        codice2 += QStringLiteral(" VOL=") + rtf(riempiZeri(numero.volume, 6));

    if (completa)
        r.testo = paragrafoEtichettato(QStringLiteral("Riferimenti bibl. 1"), codice1) +
                  paragrafoEtichettato(QStringLiteral("Riferimenti bibl. 2"), codice2);
    r.testo += paragrafoEtichettato(QStringLiteral("Riferimenti estesi"), esteso);
    return r;
}

ClassificazioneRTF RTFClassificazione(db::Database& db, qint64 idDocumento, bool anno2000)
{
    const QVector<VoceClassificazione> voci = leggiClassificazione(db, idDocumento, anno2000);
    ClassificazioneRTF c;
    c.codici = codiciClassificazione(voci);
    if (!anno2000 || voci.isEmpty())
        return c;
    QString elementi;
    for (const VoceClassificazione& v : voci) {
        if (!elementi.isEmpty())
            elementi += QStringLiteral("\\\\");
        elementi += rtf(v.elemento());
    }
    c.testo = paragrafoGruppo(QStringLiteral("Classificazione"), elementi);
    return c;
}

QString RTFClassificazioneTesto(const TabelleClassificazione& tabelle, const QString& codici,
                                bool anno2000)
{
    if (codici.isEmpty())
        return {};
    QString righe;
    for (const QString& pezzo : pezziClassificazioneStorico(tabelle, codici, anno2000)) {
        if (!righe.isEmpty())
            righe += QStringLiteral("\\line ");
        righe += rtf(pezzo);
    }
    return paragrafoGruppo(QStringLiteral("Classificazione (testo)"), righe);
}

} // namespace velk
