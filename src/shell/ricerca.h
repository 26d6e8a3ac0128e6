#pragma once

#include "model/condizione.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velk {

// The placeholder item of the field chooser.
inline const QString kSceltaCampo = QStringLiteral("Scelta campo");

// The items of the field chooser, the placeholder first.
const QStringList& vociCampoRicerca();
// Fields whose values are codes: their words can only be alternatives ("Almeno una").
bool campoSoloAlmenoUna(const QString& campo);

// A search statement with its values and the text the user may read.
struct IstruzioneRicerca {
    QString sql;
    db::Params params;
    QString testo;      // the statement with its values written in as quoted literals
    QString tipoIndice; // the kind of text whose full-text index it reads, if any
};

// The statement that finds the documents whose field `campo` (an item of vociCampoRicerca())
// holds the words, in ascending IDDocumento; a document is listed once per matching author,
// text, source or classification pair, except for "Fonte (testo)". No statement for a text
// that is not a field item.
std::optional<IstruzioneRicerca> costruisciRicerca(const QString& campo, const QString& parole,
                                                   bool campoIntero, const QString& comboParte);

// A part-field search takes at most this many words: more are refused before the search runs.
inline constexpr int kMassimoParoleRicerca = 100;
// The message that refuses the words typed for a search (a character no text can hold, half a
// UTF-16 pair, too many words for a part-field search), or the empty text when they can be
// searched.
QString controllaParoleRicerca(const QString& parole, bool campoIntero);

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
