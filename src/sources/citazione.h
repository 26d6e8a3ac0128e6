#pragma once

// The pieces that both source editors build their citations from: the partitions of an act,
// its date and number, a name, and the closing pass. A page is any structure with the controls'
// texts under the controls' names (txtArt, ComboRipA, txtComma, ComboRipC, txtLett, txtNumP,
// txtAll, txtGG, ComboMese, txtAA, txtN).

#include "model/documento.h"
#include "platform/avviso.h"

#include <QString>
#include <QStringList>

namespace velk {

// What the placeholder texts of the editors' combos read: a combo showing one holds no value.
inline const QString kRipartizione = QStringLiteral("Ripartizione");
inline const QString kMese = QStringLiteral("Mese");
inline const QString kRegione = QStringLiteral("Regione");

// The month list of both editors' pages: "Mese", then "gennaio" ... "dicembre".
const QStringList& vociMese();
// The region list of both editors' pages: "Regione", then the twenty regions, two-letter code,
// " - " and name ("AB - Abruzzo" ... "VE - Veneto"); a citation takes the code as the first two
// characters of the line.
const QStringList& vociRegione();

// What a store step or a composer answers: 1 when the element was stored, -1 when nothing was;
// a message to show, if any, with its title (the application's unless said otherwise), and the
// name of the page's control that holds the missing value, where the focus goes after a
// refusal (empty when the refusal names none).
struct EsitoFonte {
    int risultato = -1;
    QString messaggio;
    QString titolo = kApplicationTitle;
    QString campo;

    bool salvata() const { return risultato == 1; }
};

inline EsitoFonte fonteSalvata()
{
    return {1, {}, kApplicationTitle, {}};
}

inline EsitoFonte fonteRifiutata(const QString& messaggio = {},
                                 const QString& titolo = kApplicationTitle)
{
    return {-1, messaggio, titolo, {}};
}

// A refusal for a value the page lacks, in the control named `campo` ("txtGG", "lstFonte" ...).
inline EsitoFonte valoreMancante(const QString& messaggio, const char* campo,
                                 const QString& titolo = kApplicationTitle)
{
    return {-1, messaggio, titolo, QLatin1String(campo)};
}

// "Nessuna fonte immessa!" (title "Attenzione"): the page's kind list shows its title, or the
// kind typed into it composed no citation text. The focus goes to the kind list.
EsitoFonte nessunaFonteImmessa();

// The end of both editors' store steps, on the element just appended: a composition that gave
// no citation text (or blanks only) is refused as a page without a kind, since a source without
// text would be listed and saved as an empty line; and whatever is refused takes the element
// back, so the sources are exactly as before the store.
EsitoFonte concludiSalvataggio(EsitoFonte esito, DocumentoInMemoria& doc);

// The closing pass of every citation: each pair of blanks becomes one, in one pass from left to
// right (three blanks leave two, four leave two). Nothing is trimmed.
QString chiudiCitazione(QString testo);

// The citation under composition and the element it fills. Each piece is taken only when its
// control holds a value (a box not empty, a partition combo not at "Ripartizione", the month
// combo not at "Mese"); a piece taken appends its text and copies the control's text, as it
// stands, into the element's field named for it.
template <typename Pagina> class Citazione {
  public:
    // The partition pieces, in the order they are appended.
    enum Pezzo : unsigned {
        Articolo = 1u << 0, // "art. "
        RipA = 1u << 1,     // " " and the article partition
        Comma = 1u << 2,    // " comma "
        RipC = 1u << 3,     // " " and the comma partition
        Lettera = 1u << 4,  // " lett. "
        NumeroP = 1u << 5,  // " n. " (number within the article)
        Allegato = 1u << 6, // " all. "
    };
    static constexpr unsigned kSeiPartizioni = Articolo | RipA | Comma | RipC | Lettera | NumeroP;
    static constexpr unsigned kTuttePartizioni = kSeiPartizioni | Allegato;

    Citazione(FonteRec& fonte, const Pagina& pagina) : m_fonte(fonte), m_pagina(pagina) {}

    FonteRec& fonte() { return m_fonte; }
    const Pagina& pagina() const { return m_pagina; }
    const QString& testo() const { return m_testo; }
    bool vuoto() const { return m_testo.isEmpty(); }
    void aggiungi(const QString& pezzo) { m_testo += pezzo; }
    void sostituisci(const QString& testo) { m_testo = testo; }

    // The chosen partition pieces, in their order. The article piece opens the text; every other
    // piece is appended, so a citation without an article starts with its first piece's blank.
    void partizioni(unsigned pezzi)
    {
        struct PezzoPartizione {
            Pezzo pezzo;
            const char* prefisso;
            const QString Pagina::*controllo;
            QString FonteRec::*campo;
            bool combo; // a partition combo: "Ripartizione" means no value
        };
        static const PezzoPartizione tabella[] = {
            {Articolo, "art. ", &Pagina::txtArt, &FonteRec::articolo, false},
            {RipA, " ", &Pagina::ComboRipA, &FonteRec::ripa, true},
            {Comma, " comma ", &Pagina::txtComma, &FonteRec::comma, false},
            {RipC, " ", &Pagina::ComboRipC, &FonteRec::ripc, true},
            {Lettera, " lett. ", &Pagina::txtLett, &FonteRec::lettera, false},
            {NumeroP, " n. ", &Pagina::txtNumP, &FonteRec::numeroP, false},
            {Allegato, " all. ", &Pagina::txtAll, &FonteRec::allegato, false},
        };
        for (const PezzoPartizione& p : tabella) {
            if (!(pezzi & p.pezzo))
                continue;
            const QString& valore = m_pagina.*p.controllo;
            if (p.combo ? valore == kRipartizione : valore.isEmpty())
                continue;
            m_testo += QLatin1String(p.prefisso) + valore;
            m_fonte.*p.campo = valore;
        }
    }

    // A name after what is there: " " and the name, or the name alone on an empty text.
    void nome(const QString& nome)
    {
        m_testo = m_testo.isEmpty() ? nome : m_testo + QLatin1Char(' ') + nome;
    }

    // " " and the day, the month's name, the year: each when given. The element keeps the
    // month's name, not its number.
    void data()
    {
        if (!m_pagina.txtGG.isEmpty()) {
            m_testo += QLatin1Char(' ') + m_pagina.txtGG;
            m_fonte.giorno = m_pagina.txtGG;
        }
        if (m_pagina.ComboMese != kMese) {
            m_testo += QLatin1Char(' ') + m_pagina.ComboMese;
            m_fonte.mese = m_pagina.ComboMese;
        }
        if (!m_pagina.txtAA.isEmpty()) {
            m_testo += QLatin1Char(' ') + m_pagina.txtAA;
            m_fonte.anno = m_pagina.txtAA;
        }
    }

    // The number as `prefisso` and the value, when given.
    void numero(const QString& prefisso = QStringLiteral(", n. "))
    {
        if (m_pagina.txtN.isEmpty())
            return;
        m_testo += prefisso + m_pagina.txtN;
        m_fonte.numero = m_pagina.txtN;
    }

    // The date and number of an act or decision: day, month, year, ", n. " and the number.
    void estremi()
    {
        data();
        numero();
    }

    // The end of every accepted composition: the closing pass, and the text into `testo`.
    void chiudi() { m_fonte.testo = chiudiCitazione(m_testo); }

  private:
    FonteRec& m_fonte;
    const Pagina& m_pagina;
    QString m_testo;
};

} // namespace velk
