#pragma once

#include "subeditors/contestoclassificazione.h"

#include <QString>

class QWidget;

namespace velk {

class frmClassificazione;
class frmClassificazione1999;

// How a classification button ended, for the document editor to show.
enum class EsitoClassificazione {
    AnnoMancante, // the year is empty: the user has been told, no dialog opened
    Abbandonata,  // the dialog was left without "Esci e salva": the document is as it was
    Salvata,      // "Esci e salva" closed the dialog: the editor shows its list again
};

// cmdClasseN_Click and F8: refuses an empty year (`anno`, the text of the editor's txtAA);
// otherwise opens the dialog of the year's scheme over `parent` to add entries to `ctx.doc`.
// The archive is modulo().dbArchivio when `ctx` names none.
EsitoClassificazione InserisciClassificazione(QWidget* parent, const QString& anno,
                                              ContestoClassificazione ctx = {});
// cmdClasseM_Click: the same year test, then the dialog of the scheme in modify mode, filled from
// the entry at `ctx.indiceClassificazione` (it opens even when there is none, and then stores
// nothing).
EsitoClassificazione ModificaClassificazione(QWidget* parent, const QString& anno,
                                             ContestoClassificazione ctx);

// Fill a dialog from the entry at `indice` and run its own lookups so that the codes' meanings
// show. Nothing for a position outside the list.
void PreparaModificaClassificazione(frmClassificazione& dialogo, const DocumentoInMemoria& doc,
                                    qsizetype indice);
void PreparaModificaClassificazione(frmClassificazione1999& dialogo, const DocumentoInMemoria& doc,
                                    qsizetype indice);

} // namespace velk
