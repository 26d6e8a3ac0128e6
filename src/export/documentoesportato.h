#pragma once

#include <QString>
#include <QVector>

#include <memory>

namespace velk::db {
class Database;
class Statement;
} // namespace velk::db

namespace velk {

// The document row as the export reads it, with its DocID. A column without value reads as the
// empty text, an IDRifBibl without value as 0.
struct DocumentoEsportato {
    qint64 idDocumento = 0;
    QString docID;
    qint64 idRifBibl = 0;
    QString pagine, td, tabs, bib, lin, lo, lr, la;
};

// The documents of an archive in ascending key, in one forward walk.
class ScorriDocumenti final {
  public:
    enum class Selezione {
        Tutti,
        // One row per title translation holding "]": a document with two such translations
        // comes twice (the proof print of the translations the compilers wrote themselves).
        TraduzioniConParentesi
    };
    explicit ScorriDocumenti(db::Database& db, Selezione selezione = Selezione::Tutti);
    ~ScorriDocumenti();
    ScorriDocumenti(const ScorriDocumenti&) = delete;
    ScorriDocumenti& operator=(const ScorriDocumenti&) = delete;

    // The next row into `riga` (its docID left as it was); false after the last.
    bool avanti(DocumentoEsportato& riga);

  private:
    std::unique_ptr<db::Statement> m_st;
};

// One text link of the document, in link order. `trovato` is false for a link whose text row is
// gone: the link still tells that the document has a text of that kind for the checks that
// look at the links alone, but it exports nothing.
struct LegameTesto {
    QString tipo;
    QString testo; // a text without value is the empty text
    bool trovato = true;
};

// A document's texts, read once and used by every text field and check of the document.
struct TestiDocumento {
    QVector<LegameTesto> legami;

    // The first text of a kind in link order, nullptr when there is none.
    const LegameTesto* primo(QStringView tipo) const;
    // Whether a link of that kind exists, found or not.
    bool haLegame(const QString& tipo) const;
};

TestiDocumento leggiTestiDocumento(db::Database& db, qint64 idDocumento);
// The same into `testi`, whose rows and texts keep their memory for the next document.
void leggiTestiDocumento(db::Database& db, qint64 idDocumento, TestiDocumento& testi);

// The row `n` of a list read again for each document, the rows of the previous one reused;
// `n` counts the rows taken. The reader cuts the list to `n` at the end.
template <typename T> T& prossimaRiga(QVector<T>& righe, qsizetype& n)
{
    if (n == righe.size())
        righe.emplaceBack();
    return righe[n++];
}

} // namespace velk
