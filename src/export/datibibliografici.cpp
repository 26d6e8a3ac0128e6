/*
 * Builds three record fields of a document from its issue row, its own columns and the
 * bibliography types: the periodical field, the pages-and-codes field and the extended reference
 * text. Each problem it finds is written to the error writer as one line. TipiBibliografia loads
 * TabBib once into a hash keyed by the folded code, so lookups ignore letter case.
 * EsportaDatiBibliografici returns which rows it found and whether the issue date selects the 2000
 * classification scheme. datiBibliograficiIncompleti combines that result with the document's
 * empty columns to decide the driver's summary line.
 */
#include "export/datibibliografici.h"

#include "export/documentoesportato.h"
#include "export/formeriferimento.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/stringhe.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

#include <QStringList>

namespace velk {

namespace {

// The receiving systems read character 6 as markup: before "." an abbreviation point, with
// "D" and "d" the frame of the year.
const QChar kMarcatore(6);

// "fasc" gives "fasc", then character 6, then ". ". The marker in front of the point tells the
// receiver it is an abbreviation point.
void accodaAbbreviazione(QString& testo, const char* parola)
{
    testo += QLatin1String(parola);
    testo += kMarcatore;
    testo += QLatin1String(". ");
}

} // namespace

TipiBibliografia::TipiBibliografia(db::Database& db)
{
    // Every row is read once, when the run starts; each later lookup is a hash probe.
    db::Statement st(db, QStringLiteral("SELECT IDBib, TipoBibliografia FROM TabBib"));
    while (st.step()) {
        const QString chiave = foldText(st.text(0));
        // Two codes that fold alike: the first one stored answers, as a keyed seek would.
        if (!m_tipi.contains(chiave))
            m_tipi.insert(chiave, st.text(1));
    }
}

std::optional<QString> TipiBibliografia::tipo(const QString& bib) const
{
    // The code is folded the same way as the stored keys, so "ab" and "AB" find the same row.
    const auto it = m_tipi.constFind(foldText(bib));
    if (it == m_tipi.constEnd())
        return std::nullopt;
    return *it;
}

bool datiBibliograficiIncompleti(const DocumentoEsportato& doc, const EsitoDatiBibliografici& esito)
{
    // True when any of four document columns is empty or any of the three rows was not found. The
    // line is written in addition to the specific findings.
    return doc.pagine.isEmpty() || doc.td.isEmpty() || doc.tabs.isEmpty() || doc.bib.isEmpty() ||
           !esito.numeroTrovato || !esito.rivistaTrovata || !esito.bibTrovato;
}

EsitoDatiBibliografici EsportaDatiBibliografici(db::Database& db, const TipiBibliografia& tipiBib,
                                                const DocumentoEsportato& doc,
                                                const TestiDocumento& testi,
                                                CampiRecord& campiRecord, TextWriter& errori)
{
    EsitoDatiBibliografici esito;
    // A document without its issue row still gets its three fields, with the columns
    // absent; the driver reports it. The row and the fields' texts keep their memory from one
    // document to the next.
    thread_local NumeroRivista numero;
    leggiNumeroRivista(db, doc.idRifBibl, numero);
    esito.numeroTrovato = numero.trovato;
    esito.rivistaTrovata = numero.rivistaTrovata;
    const auto errore = [&](const char* messaggio) {
        errori.writeLine(QLatin1String(messaggio) + doc.docID);
    };

    // Step by step, in the order the findings are written.
    QString periodico;
    // Both buffers are reserved up front, so appending to them one piece at a time rarely
    // reallocates.
    periodico.reserve(128);
    periodico += QLatin1String("PER=");
    periodico += numero.cper;
    periodico += QLatin1String(" FR=");
    periodico += numero.idPeriodicita;
    QString esteso;
    esteso.reserve(160);
    esteso += numero.titoloRivista;
    // Series, year, supplement and volume go through accodaRiempito with their own widths: 2, 6, 3
    // and 6.
    if (!numero.serie.isEmpty()) {
        periodico += QLatin1String(" SR=");
        accodaRiempito(periodico, numero.serie, 2);
    }
    if (!numero.annata.isEmpty()) {
        periodico += QLatin1String(" ANN=");
        accodaRiempito(periodico, numero.annata, 6);
    }

    // A date column that holds anything counts as a date, even one that is only "/": its
    // year then fails the check instead of vanishing from the fields.
    const QString data = dataCompatta(numero.data);
    if (!numero.data.isEmpty()) {
        periodico += QLatin1String(" DATA=");
        periodico += data;
        // The last four characters of the compact date are taken as the year. The same compact
        // text decides the 2000 scheme. In the extended text the year is framed as marker "D",
        // year, marker "d".
        const QString anno = data.right(4);
        esito.anno2000 = schemaDuemila(data);
        if (!annoPlausibile(anno, doc.docID))
            errore("Errore anno nel sottocampo DATA: ");
        esteso += QLatin1String(", ");
        esteso += kMarcatore;
        esteso += QLatin1Char('D');
        esteso += anno;
        esteso += kMarcatore;
        esteso += QLatin1Char('d');
    }

    const QString& fascicolo = numero.fascicolo;
    if (!fascicolo.isEmpty()) {
        if (fascicolo.contains(QLatin1Char('/')))
            errore("Fascicolo con '/': ");
        esteso += QLatin1String(", ");
        accodaAbbreviazione(esteso, "fasc");
        esteso += fascicolo;
        // A Scritto outcome appends its text after the issue number. MeseErrato and GiornoErrato
        // write their finding and append nothing, as does every other outcome.
        const GiornoMese gm = giornoMese(data);
        if (gm.esito == GiornoMese::Esito::Scritto)
            esteso += gm.testo;
        else if (gm.esito == GiornoMese::Esito::MeseErrato)
            errore("Errore mese nel sottocampo DATA: ");
        else if (gm.esito == GiornoMese::Esito::GiornoErrato)
            errore("Errore giorno nel sottocampo DATA: ");
        periodico += QLatin1String(" FASC=");
        accodaFormaFascicolo(periodico, fascicolo);
    } else if (!numero.periodicita.isNull() && numero.periodicita.toLongLong() != 9) {
        errore("Errore fascicolo mancante: ");
    }

    if (!numero.supplemento.isEmpty()) {
        periodico += QLatin1String(" SUPP=");
        accodaRiempito(periodico, numero.supplemento, 3);
    }
    // The periodical field is complete at this point, with its outer blanks trimmed. The extended
    // text goes on with its parts and pages.
    aggiungiCampo(campiRecord, tag::kPeriodico, senzaSpaziEsterni(periodico));
    esteso += QLatin1Char(',');

    // The subfields of field "14", joined by blanks.
    QString pagine;
    pagine.reserve(128);
    // Returns the buffer so the caller appends the value directly: "PT=" then "3" gives "PT=3". A
    // blank is put only before the second and later subfields.
    const auto sottocampo = [&pagine](const char* nome) -> QString& {
        if (!pagine.isEmpty())
            pagine += QLatin1Char(' ');
        pagine += QLatin1String(nome);
        return pagine;
    };
    if (!numero.parte.isEmpty()) {
        sottocampo("PT=") += numero.parte;
        esteso += QLatin1Char(' ');
        accodaAbbreviazione(esteso, "pt");
        esteso += numero.parte;
        esteso += QLatin1Char(',');
    }
    if (!numero.sezione.isEmpty()) {
        sottocampo("SEZ=") += numero.sezione;
        // The comma after the section goes into the pages field, not into the extended text.
        pagine += QLatin1Char(',');
    }

    if (doc.pagine.isEmpty()) {
        errore("Errore pagina mancante: ");
    } else {
        if (doc.pagine.contains(QLatin1Char('.')))
            errore("Errore di paginazione: ");
        const qsizetype trattino = doc.pagine.indexOf(QLatin1Char('-'));
        QString& pag = sottocampo("PAG=");
        // A single page uses "pag" and width 9. A range uses "pagg" and keeps the whole text in
        // the extended reference.
        if (trattino < 0) {
            esteso += QLatin1Char(' ');
            accodaAbbreviazione(esteso, "pag");
            esteso += doc.pagine;
            accodaRiempito(pag, doc.pagine, 9);
        } else {
            esteso += QLatin1Char(' ');
            accodaAbbreviazione(esteso, "pagg");
            esteso += doc.pagine;
            const QString prima = doc.pagine.left(trattino);
            const QString ultima = doc.pagine.mid(trattino + 1);
            // The range is written only when either end starts with "*" or the first value is
            // below the last. "12-15" passes; "15-12" and "12-12" write the paging finding and
            // keep "12" alone.
            if (prima.startsWith(QLatin1Char('*')) || ultima.startsWith(QLatin1Char('*')) ||
                val(prima) < val(ultima)) {
                accodaIntervallo(pag, doc.pagine, trattino);
            } else {
                errore("Errore di paginazione: ");
                pag += prima;
            }
        }
    }

    if (doc.td.isEmpty())
        errore("Errore TD mancante: ");
    else
        sottocampo("TD=") += doc.td;

    if (doc.tabs.isEmpty()) {
        errore("Errore TAbs mancante: ");
    } else {
        sottocampo("TABS=") += doc.tabs;
        // TABS 500 or 800 needs a link of kind 2 or 7. A link whose text row is gone still counts,
        // because haLegame looks at the links alone.
        if ((doc.tabs == QLatin1String("500") || doc.tabs == QLatin1String("800")) &&
            !testi.haLegame(QStringLiteral("2")) && !testi.haLegame(QStringLiteral("7")))
            errore("Manca 'In tema di'/'Sommario' e TABS = 500/800: ");
    }

    if (doc.bib.isEmpty()) {
        errore("Errore BIB mancante: ");
    } else {
        sottocampo("BIB=") += doc.bib;
        // A code missing from TabBib leaves bibTrovato false and adds nothing to the extended
        // text; the pages field still carries BIB=.
        if (const auto tipo = tipiBib.tipo(doc.bib)) {
            esito.bibTrovato = true;
            esteso += QLatin1String(", (");
            esteso += *tipo;
            esteso += QLatin1Char(')');
        }
    }

    // LIN is written even when empty; LO, LR and LA are left out when they are "00".
    sottocampo("LIN=") += doc.lin;
    const QLatin1String nessuna("00");
    if (doc.lo != nessuna)
        sottocampo("LO=") += doc.lo;
    if (doc.lr != nessuna)
        sottocampo("LR=") += doc.lr;
    if (doc.la != nessuna)
        sottocampo("LA=") += doc.la;
    if (!numero.volume.isEmpty())
        accodaRiempito(sottocampo("VOL="), numero.volume, 6);

    // The pages field and the extended reference follow the periodical field, in that order.
    aggiungiCampo(campiRecord, tag::kPagine, senzaSpaziEsterni(pagine));
    aggiungiCampo(campiRecord, tag::kRiferimentoEsteso, senzaSpaziEsterni(esteso));
    return esito;
}

} // namespace velk
