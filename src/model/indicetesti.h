#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

// The full-text indexes of the document texts that the search reaches (titles, abstracts,
// summaries, notes, "in tema di"): one FTS5 table with the trigram tokenizer per kind of text,
// holding every text of that kind of an existing document, folded as the program compares it.
// The document search finds its candidates there instead of folding every text of the archive;
// the save and the document delete keep them exact inside their own transactions.
namespace velk::indicetesti {

// The kinds of text (TipoTesto codes) that have an index.
const QStringList& tipiIndicizzati();
bool indicizzato(const QString& tipo);
// The index of one kind: "TabTestoIndice" followed by the kind's code.
QString tabella(const QString& tipo);
// Shorter words (folded, in characters) are not in the index: their searches scan the texts.
inline constexpr int kLunghezzaMinima = 3;

// The statements that create the empty indexes, one per kind.
QStringList sqlCreazione();

// The index entry of one stored text (TabTesto.IDTesto) of kind `tipo`, added or taken away;
// nothing for a kind without index.
void aggiungi(db::Database& db, qint64 idTesto, const QString& tipo, const QString& testo);
void togli(db::Database& db, qint64 idTesto, const QString& tipo);
// Takes away the entries of every text of a document (the document is being deleted).
void togliDocumento(db::Database& db, qint64 idDocumento);
// Empties the indexes and fills them with every text of an existing document.
void ricostruisci(db::Database& db);

// The index query (for MATCH) that finds every text holding the words as the program's contains
// comparison does: all of them (`tutte`) or at least one, each taken literally. std::nullopt
// when the index cannot serve them: no word, or, for "at least one", a word shorter than the
// index holds. For "all of them" the short words are left to the exact test that follows.
std::optional<QString> interrogazione(const QStringList& parole, bool tutte);

} // namespace velk::indicetesti
