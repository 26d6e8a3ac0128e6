#pragma once

#include "model/documento.h"
#include "platform/database.h"

#include <QString>

#include <functional>
#include <optional>

namespace velk {

// One of the two small text dialogs of the editor: the title translation and the note to the
// document. What each edits, how it looks and which editor button tells whether it is filled.
struct TestoDocumento {
    QString tipo;      // the kind the editor's buttons name: "Traduzione", "NotaDoc"
    QString tipoTesto; // the text's kind in LegameDocTesto: "3", "5"
    QString DocumentoInMemoria::*testo;
    QString caption;    // window title
    QString casella;    // name of the text box
    QString etichetta;  // label of the text box
    QString avvertenza; // a further label under the box, empty for none
    QString pulsante;   // the editor's button for this text
    QString immagineVuota;
    QString immaginePiena;
    bool segnaNotaModificata; // storing a filled text sets notaDocModificata
};

const TestoDocumento& testoTraduzione();
const TestoDocumento& testoNotaDoc();
// By kind, compared with letter case; nullptr for any other kind.
const TestoDocumento* testoDocumento(const QString& tipo);

// The picture of the text's editor button for a stored text.
QString immagineTestoDocumento(const TestoDocumento& t, const QString& testo);

// The text of one kind that the archive holds for the document numbered by `txtID` (its leading
// number, 0 when it has none): the first link of that kind; the empty text when there is none or
// its text row is gone.
QString testoArchiviato(db::Database& db, const QString& txtID, const QString& tipoTesto);

// What the editor writes into a text dialog's box before it shows it. A text already in memory
// is shown as it is; a new document starts empty; otherwise the archive's text is read, through
// `archivio`, only then. Once the note editor has stored a note in this run
// (notaDocModificata), an empty note is shown empty rather than read back. std::nullopt for a
// kind other than "Traduzione" and "NotaDoc": the box keeps what the dialog's load put there.
struct StatoTesti {
    bool modalitaNuovo = false;
    bool notaDocModificata = false;
    QString txtID;
};
std::optional<QString> PreparaTesto(const QString& tipo, const DocumentoInMemoria& doc,
                                    const StatoTesti& stato,
                                    const std::function<db::Database&()>& archivio);

// "Esci e salva" of a text dialog: the text goes into memory exactly as given; a filled note
// sets notaDocModificata (an empty one leaves it as it was). Returns the picture for the
// editor's button.
QString SalvaTestoDocumento(const TestoDocumento& t, DocumentoInMemoria& doc,
                            bool& notaDocModificata, const QString& testo);

} // namespace velk
