#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <optional>

// The full-text indexes of the document texts that the search reaches (titles, abstracts,
// summaries, notes, "in tema di"): one FTS5 table with the trigram tokenizer per kind of text,
// contentless and without positions, holding the trigrams of every text of that kind of an
// existing document, folded as the program compares it. The search takes its candidates there
// and compares only those with the words.
//
// The archive itself keeps track of what the indexes must follow: triggers on the texts, on
// their links and on the documents note in TabTestoInAttesa every text whose entries may have
// changed, with its text as it was indexed, whoever writes (the program or the sqlite3 shell).
// The program takes the noted texts into the indexes at open and before every search.
namespace velk::indicetesti {

// The kinds of text (TipoTesto codes) that have an index.
const QStringList& tipiIndicizzati();
bool indicizzato(const QString& tipo);
// The index of one kind: "TabTestoIndice" followed by the kind's code.
QString tabella(const QString& tipo);
// Shorter words (folded, in characters) are not in the index: their searches scan the texts.
inline constexpr int kLunghezzaMinima = 3;
// The texts noted by the triggers and not yet taken into the indexes.
inline constexpr const char* kTabellaInAttesa = "TabTestoInAttesa";

// The statements that create the empty indexes, the table of noted texts and the triggers.
QStringList sqlCreazione();

// Takes the noted texts into the indexes and empties the note, all in one transaction (a
// savepoint inside the caller's): it reads and writes only what the noted texts need, and
// nothing to do costs one read.
void aggiorna(db::Database& db);

// Before a search that reads the index of `tipo` (none: an empty text): takes the noted texts
// in and, the first time on this connection, checks that index with FTS5's own integrity check,
// making it again from the texts when the check finds it damaged.
void primaDellaRicerca(db::Database& db, const QString& tipo);
// FTS5's own integrity check of the index of one kind: false when it finds the index damaged or
// cannot read it. It reads the whole index and writes nothing.
bool indiceSano(db::Database& db, const QString& tipo);

// At open: every index, the note and the triggers are there as the program makes them, the
// noted texts are taken in, and each index holds exactly the texts it must and finds a sample
// of them; whatever is not so is made again from the texts (the indexes are derived data), in
// one transaction. FTS5's own check, which reads a whole index, waits for the first search of
// that index (primaDellaRicerca). Returns the kinds whose index was made again. The texts
// themselves unreadable: the engine's error goes through (the archive is damaged).
QStringList verifica(db::Database& db);

// Makes every index again from the texts, and the note and triggers with them.
void ricostruisci(db::Database& db);
// Makes the index of one kind again from the texts (the search found it unreadable or damaged),
// after taking the noted texts into the others; one transaction.
void ricostruisciIndice(db::Database& db, const QString& tipo);
// How many times an index was made again from the texts since the program started, whatever
// the cause: an open with nothing to mend makes none.
int ricostruzioni();

// The index query (for MATCH) whose hits include every text holding the words as the
// program's contains comparison does: all of them (`tutte`) or at least one. The index knows
// only which trigrams a text holds, so the hits are candidates: the exact test follows.
// std::nullopt when the index cannot narrow them: no word, or, for "at least one", a word
// shorter than a trigram. For "all of them" the short words are left to the exact test.
std::optional<QString> interrogazione(const QStringList& parole, bool tutte);

// The trigrams of a folded text as the index knows them: three code points each, exactly as
// they are (a U+FEFF at the start of a text or a word, a noncharacter, a surrogate pair), each
// written as a term the index query takes literally. The text must outlive it.
class Trigrammi final {
  public:
    explicit Trigrammi(QStringView testo);
    qsizetype size() const;
    // The trigram that starts at code point `i`, quoted: "abc" (a quote inside doubled).
    QString termine(qsizetype i) const;

  private:
    QStringView m_testo;
    // Where each code point starts in the text's UTF-16 units, the text's length last.
    QVector<qsizetype> m_inizi;
};

} // namespace velk::indicetesti
