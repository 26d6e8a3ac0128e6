#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace velk {

// The three ways of combining the words of a part-field search, as their combo lists them.
inline const QString kTutte = QStringLiteral("Tutte");
inline const QString kAlmenoUna = QStringLiteral("Almeno una");
inline const QString kSequenzaEsatta = QStringLiteral("Sequenza esatta");

// The items of the combination chooser.
const QStringList& vociComboParte();

// A condition on one column, ready to follow a WHERE: its SQL has a "?" for every value, and
// `params` holds the values in the order of the "?".
struct Condizione {
    QString sql;
    db::Params params;
};

// The program's one way of turning typed words into a condition on `colonna` (an SQL column
// expression); the document search and the source editors' finders all use it. Whole field:
// the column equals the words. Part of field: the column contains the words literally (no
// character of theirs is a wildcard), all of them, at least one (`comboParte` "Almeno una") or
// the words as one phrase ("Sequenza esatta"); words are cut at runs of blanks. Letter case
// never counts, accented letters included. Callers refuse blank words first; a part-field
// condition without words matches nothing.
Condizione CostruisciCondizione(const QString& colonna, const QString& parole, bool campoIntero,
                                const QString& comboParte);

} // namespace velk
