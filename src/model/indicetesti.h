#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>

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
// savepoint inside the caller's); nothing to do costs one read.
void aggiorna(db::Database& db);

// At open: every index, the note and the triggers are there as the program makes them, the
// noted texts are taken in, and each index is sound and holds exactly the texts it must;
// whatever is not is made again from the texts (the indexes are derived data), in one
// transaction. Returns the kinds whose index was made again. The texts themselves unreadable:
// the engine's error goes through (the archive is damaged).
QStringList verifica(db::Database& db);

// Makes every index again from the texts, and the note and triggers with them.
void ricostruisci(db::Database& db);
// Makes the index of one kind again from the texts (the search found it unreadable), after
// taking the noted texts into the others; one transaction.
void ricostruisciIndice(db::Database& db, const QString& tipo);

// The index query (for MATCH) whose hits include every text holding the words as the
// program's contains comparison does: all of them (`tutte`) or at least one. The index knows
// only which trigrams a text holds, so the hits are candidates: the exact test follows.
// std::nullopt when the index cannot narrow them: no word, or, for "at least one", a word
// shorter than a trigram. For "all of them" the short words are left to the exact test.
std::optional<QString> interrogazione(const QStringList& parole, bool tutte);

} // namespace velk::indicetesti
