#pragma once

#include "model/documento.h"
#include "platform/dialogs.h"

#include <QString>

#include <optional>

namespace velk::altrafonte {

// What the placeholder texts of the other-sources editor's combos read.
inline const QString kRipartizione = QStringLiteral("Ripartizione");
inline const QString kMese = QStringLiteral("Mese");
inline const QString kRegione = QStringLiteral("Regione");

// One page of the other-sources editor as the window hands it to the store step: the text of
// every control of the page, shown or hidden. Members carry the controls' names. A default page
// is a cleared one; every member has its default, so a page can be written with designated
// initializers naming only the controls that hold something.
struct ValoriPagina {
    QString ComboFonte{};              // the kind combo's text
    std::optional<QString> lstFonte{}; // the line selected in the name list, if any
    QString txtArt{};
    QString ComboRipA = kRipartizione;
    QString txtComma{};
    QString ComboRipC = kRipartizione;
    QString txtLett{};
    QString txtNumP{};
    QString txtAll{};
    QString txtGG{};
    QString ComboMese = kMese;
    QString txtAA{};
    QString txtN{};
    QString txtLibero{};
    QString txtStato{}; // page 2
    bool chkDecr = false;
    bool chkOrd = false;
    QString txtInfo1{};              // city, page 3
    QString txtInfo2{};              // court section, pages 0 and 1
    QString ComboRegione = kRegione; // page 3
};

// What a store step or a composer answers: 1 when the element was stored, -1 when nothing was;
// a message to show, if any, with its title (the application's unless said otherwise).
struct EsitoFonte {
    int risultato = -1;
    QString messaggio;
    QString titolo = kApplicationTitle;

    bool salvata() const { return risultato == 1; }
};

inline EsitoFonte fonteRifiutata(const QString& messaggio = {})
{
    return {-1, messaggio, kApplicationTitle};
}

// The citation under composition and the element it fills. Each piece is taken only when its
// control holds a value (a box not empty, a partition combo not at "Ripartizione", the month
// combo not at "Mese"); a piece taken appends its text and copies the control's text, as it
// stands, into the element's field named for it.
class CitazioneAltraFonte final {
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

    CitazioneAltraFonte(FonteRec& fonte, const ValoriPagina& pagina)
        : m_fonte(fonte), m_pagina(pagina)
    {
    }

    FonteRec& fonte() { return m_fonte; }
    const ValoriPagina& pagina() const { return m_pagina; }
    const QString& testo() const { return m_testo; }
    bool vuoto() const { return m_testo.isEmpty(); }
    void aggiungi(const QString& pezzo) { m_testo += pezzo; }

    void partizioni(unsigned pezzi);
    // A name after what is there: " " and the name, or the name alone on an empty text.
    void nome(const QString& nome);
    // " " and the day, the month's name, the year: each when given.
    void data();
    // The number as `prefisso` and the value (", n. " as a rule), when given.
    void numero(const QString& prefisso = QStringLiteral(", n. "));
    // The free text as " (" & value & ")" into `altro`, when given.
    void libero();

    // The end of every accepted composition: each pair of blanks becomes one, in one pass from
    // left to right (three blanks leave two), and the text goes into `testo`. Nothing is trimmed.
    EsitoFonte chiudi();

  private:
    FonteRec& m_fonte;
    const ValoriPagina& m_pagina;
    QString m_testo;
};

// The closing pass on its own.
QString chiudiCitazione(QString testo);

} // namespace velk::altrafonte
