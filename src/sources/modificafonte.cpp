/*
 * Pairs each text box of the all-fields source editor with a field of a source, so that one table
 * serves both to fill the boxes and to write them back. It also supplies the citation-with-mark
 * text and the month check that this editor uses.
 */
#include "sources/modificafonte.h"

#include "model/mesi.h"

namespace velk {

const std::array<CasellaFonte, 22>& caselleFonte()
{
    // The table is built once, on the first call, and every caller shares it.
    static const std::array<CasellaFonte, 22> caselle = {{
        {"txtTP", &FonteRec::tp},
        {"txtFonte", &FonteRec::fonte},
        {"txtGG", &FonteRec::giorno},
        {"txtMM", &FonteRec::mese},
        {"txtAA", &FonteRec::anno},
        {"txtArt", &FonteRec::articolo},
        {"txtComma", &FonteRec::comma},
        {"txtLett", &FonteRec::lettera},
        {"txtAll", &FonteRec::allegato},
        {"txtRipA", &FonteRec::ripa},
        {"txtRipC", &FonteRec::ripc},
        {"txtN", &FonteRec::numero},
        {"txtNumP", &FonteRec::numeroP},
        {"txtAltro", &FonteRec::altro},
        {"txtAmministrazione", &FonteRec::amministrazione},
        {"txtAutorita", &FonteRec::autorita},
        {"txtCitta", &FonteRec::citta},
        {"txtStato", &FonteRec::stato},
        {"txtSezione", &FonteRec::sezione},
        {"txtRegione", &FonteRec::regione},
        {"txtProvincia", &FonteRec::provincia},
        {"txtMinistero", &FonteRec::ministero},
    }};
    return caselle;
}

QString testoConMarca(const FonteRec& f)
{
    return f.testo + marcaTP(f.tp);
}

bool meseAccettato(const QString& mese)
{
    // A name that NumeroMese turns into "0" is refused; an empty box is accepted.
    return mese.isEmpty() || NumeroMese(mese) != QLatin1String("0");
}

bool ApplicaModificaFonte(DocumentoInMemoria& doc, qint64 indice, const FonteRec& caselle)
{
    if (!doc.fonti.isValidIndex(indice))
        return false;
    FonteRec& f = doc.fonti[indice];
    // Only the 22 table fields are copied here; the citation and the two flags are copied by hand
    // below.
    for (const CasellaFonte& c : caselleFonte())
        f.*c.campo = caselle.*c.campo;
    f.testo = senzaMarcaTP(caselle.testo);
    f.decreto = caselle.decreto;
    f.ordinanza = caselle.ordinanza;
    return true;
}

} // namespace velk
