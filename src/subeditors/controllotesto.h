#pragma once

#include "subeditors/parolenote.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace velk {

class Dizionario;

enum class RegolaControllo {
    Ortografia,
    ParolaRipetuta,
    SpazioPrimaPunteggiatura,
    SpazioDoppio,
    SpazioDopoPunteggiatura,
    MinuscolaInizioFrase,
    ParentesiSpaiata,
    VirgoletteSpaiate,
    PuntoDoppio,
};

// One finding of a check: the part of the text that it concerns and what could replace it.
struct Segnalazione {
    RegolaControllo regola = RegolaControllo::Ortografia;
    qsizetype inizio = 0; // the flagged part is [inizio, fine) of the text
    qsizetype fine = 0;
    qsizetype ancora = 0; // where the fault stands; the walk goes on from here
    QString testo;        // the flagged part itself
    QString descrizione;
    QStringList proposte; // the likeliest first; an empty text proposes to remove the part
};

// A spelling or grammar check of one text, walked from its start as the user answers each
// finding. The text changes only where the user changes a finding; every other character,
// line breaks included, stays as it was. A grammar check reports spelling findings as well.
//
// Besides its dictionary the check knows the program's word lists of legal writing (Latin
// phrases, abbreviations, the legal vocabulary, the classic misspellings) and takes acronyms,
// article suffixes ("2-bis") and Roman numerals where numerals stand; web and e-mail addresses
// are never checked.
class ControlloTesto final {
  public:
    enum class Tipo { Ortografico, Grammaticale };

    // `nomi`: names whose words and abbreviations are known too (the open archive's reference
    // tables, nomiDiRiferimento()).
    ControlloTesto(QString testo, Tipo tipo, std::shared_ptr<Dizionario> dizionario,
                   const QStringList& nomi = {});

    // The finding to answer now; std::nullopt when the walk has reached the end of the text.
    const std::optional<Segnalazione>& corrente();

    void cambia(const QString& sostituto);
    // This finding and, from here on, every other occurrence of the same word (spelling only).
    void cambiaTutto(const QString& sostituto);
    void ignora();
    // No more findings of the same text (and, for grammar, of the same rule) in this check.
    void ignoraTutto();
    // Takes the word into the personal list; false when the list file could not be written
    // (the word is accepted for the rest of this check all the same).
    bool aggiungi();

    const QString& testo() const { return m_testo; }
    Tipo tipo() const { return m_tipo; }

  private:
    struct Trovato;
    std::optional<Trovato> prossimaOrtografia() const;
    std::optional<Trovato> prossimaGrammatica() const;
    QVector<Trovato> erroriComuni() const;
    bool inListaPersonale(const QString& parola) const;
    bool parolaAccettata(const QString& parola) const;
    bool prefissoAccettato(const QString& prefisso) const;
    QStringList proposte(const Trovato& trovato) const;
    bool daSaltare(const Segnalazione& s) const;
    void sostituisci(qsizetype inizio, qsizetype fine, const QString& sostituto);
    void avanti();

    QString m_testo;
    Tipo m_tipo;
    std::shared_ptr<Dizionario> m_dizionario;
    ParoleNote m_note;
    bool m_elisioni; // Italian: "dell'ambiente" is checked as "dell'" and "ambiente"
    QSet<QString> m_personali;
    QSet<QString> m_personaliMaiuscole;
    QSet<QString> m_ignorateTutte;
    QSet<QString> m_ignorateUnaVolta; // anchor and rule
    QHash<QString, QString> m_cambiaTutto;
    qsizetype m_posizione = 0;
    bool m_cercato = false;
    std::optional<Segnalazione> m_corrente;
};

// The dictionary language of a check: "it_IT" or "en_US".
inline const QString kLinguaItaliana = QStringLiteral("it_IT");
inline const QString kLinguaInglese = QStringLiteral("en_US");

} // namespace velk
