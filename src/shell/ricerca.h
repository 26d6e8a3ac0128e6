#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velk {

// The placeholder item of the field chooser and the three ways of combining words.
inline const QString kSceltaCampo = QStringLiteral("Scelta campo");
inline const QString kTutte = QStringLiteral("Tutte");
inline const QString kAlmenoUna = QStringLiteral("Almeno una");
inline const QString kSequenzaEsatta = QStringLiteral("Sequenza esatta");

// The items of the field chooser, the placeholder first.
const QStringList& vociCampoRicerca();
// The items of the combination chooser.
const QStringList& vociComboParte();
// Fields whose values are codes: their words can only be alternatives ("Almeno una").
bool campoSoloAlmenoUna(const QString& campo);

// A condition on one column, ready to follow a WHERE: its SQL has a "?" for every value, and
// `params` holds the values in the order of the "?".
struct Condizione {
    QString sql;
    db::Params params;
};

// The program's one way of turning typed words into a condition on `colonna` (an SQL column
// expression). Whole field: the column equals the words. Part of field: the column contains the
// words literally (no character of theirs is a wildcard), all of them, at least one
// (`comboParte` "Almeno una") or the words as one phrase ("Sequenza esatta"); words are cut at
// runs of blanks. Letter case never counts, accented letters included. Callers refuse blank
// words first; a part-field condition without words matches nothing.
Condizione CostruisciCondizione(const QString& colonna, const QString& parole, bool campoIntero,
                                const QString& comboParte);

// A search statement with its values and the text the user may read.
struct IstruzioneRicerca {
    QString sql;
    db::Params params;
    QString testo; // the statement with its values written in as quoted literals
};

// The statement that finds the documents whose field `campo` (an item of vociCampoRicerca())
// holds the words, in ascending IDDocumento; a document is listed once per matching author,
// text, source or classification pair, except for "Fonte (testo)". No statement for a text
// that is not a field item.
std::optional<IstruzioneRicerca> costruisciRicerca(const QString& campo, const QString& parole,
                                                   bool campoIntero, const QString& comboParte);

// SQL with every "?" replaced by its value as a quoted literal: for showing, never for running.
QString testoLeggibile(const QString& sql, const db::Params& params);

struct EsitoRicerca {
    QVector<qint64> idTrovati; // in list order
    QStringList righe;         // "IDDocumento --> DocID ?" for each hit
};

// Runs a search. Each line shows the hit's delivery number (its rank in ascending IDDocumento
// plus the first number minus 1, as every output numbers it). The delivery data are read afresh.
EsitoRicerca EseguiRicerca(db::Database& db, const IstruzioneRicerca& istruzione);

} // namespace velk
