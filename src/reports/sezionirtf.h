#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace velk::db {
class Database;
}

namespace velk {

class TabelleClassificazione;
class TipiBibliografia;
struct DocumentoEsportato;

// The sections of a document's block in the RTF print. Each gives one line, labelled paragraphs
// written as RTF with every archive value escaped, or the empty text when the document has
// nothing to show there.

// The tag of the compiler's note to the document, which only the print shows.
inline const QString kTagNotaCompilatore = QStringLiteral("99");

// "Autore: " or "Curatore: " as the first link says, then every name in link order: the
// trimmed surname, ", " and the trimmed given name unless the row is a body; "; " between them.
QString RTFResponsabilita(db::Database& db, qint64 idDocumento);

struct TestiDocumento;

// The first found text of a kind, in link order, under the label of its tag; the empty text for
// a document without one, or a tag that has no label.
QString RTFTesto(const TestiDocumento& testi, QStringView tipo, const QString& tag);

// The pieces of that paragraph, for a print that writes it straight into its line: the label,
// what comes before the text (RTF already) and the text as stored; nullopt where RTFTesto gives
// the empty text (no text, or a tag without a label).
struct ParagrafoTesto {
    QStringView etichetta;
    QStringView prefisso;
    const QString* testo = nullptr;
};
std::optional<ParagrafoTesto> paragrafoTesto(const TestiDocumento& testi, QStringView tipo,
                                             const QString& tag);

// "Fonte: " with every citation in link order, each followed by its type mark unless its text
// holds a "*" already, joined by line breaks.
QString RTFFonti(db::Database& db, qint64 idDocumento);

// The bibliographic reference: "Riferimenti bibl. 1" and "2" in coded form (complete print
// only) and "Riferimenti estesi", the readable citation. `anno2000` tells the classification
// sections which scheme the document's issue date calls for: an issue without a date, or a
// document without an issue, has the 1999 scheme.
struct RiferimentoRTF {
    QString testo;
    bool anno2000 = false;
};
RiferimentoRTF RTFRiferimentiBibl(db::Database& db, const TipiBibliografia& tipiBib,
                                  const DocumentoEsportato& doc, bool completa);

// "Classificazione: " with the document's elements of the 2000 scheme, joined by a shown
// backslash; the 1999 scheme has no such paragraph. `codici` is the classification string the
// description paragraph is made from, in either scheme; empty without a classification.
struct ClassificazioneRTF {
    QString codici;
    QString testo;
};
ClassificazioneRTF RTFClassificazione(db::Database& db, qint64 idDocumento, bool anno2000);

// "Classificazione (testo): " with the texts of every element of the classification string, one
// per line: sigla|descrizione and the descriptor's text (2000), or the dotted code with its
// texts (1999). The tables do not change during a print: each element's text is worked out the
// first time it comes and kept for the documents after.
class ClassificazioneTestoRTF final {
  public:
    explicit ClassificazioneTestoRTF(const TabelleClassificazione& tabelle) : m_tabelle(tabelle) {}
    // The paragraph added at the end of `paragrafo`; nothing for an empty string.
    void scrivi(QString& paragrafo, const QString& codici, bool anno2000);

  private:
    const TabelleClassificazione& m_tabelle;
    QHash<QString, QString> m_pezzi[2]; // by element, 1999 and 2000 scheme, as RTF
    QString m_elemento;
};

} // namespace velk
