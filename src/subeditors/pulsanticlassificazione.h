#pragma once

#include "subeditors/contestoclassificazione.h"

class QLineEdit;
class QWidget;

namespace velk {

class frmClassificazione;
class frmClassificazione1999;

// What the document editor's classification buttons take of the editor window.
struct EditorClassificazione {
    QLineEdit* txtAA = nullptr;       // the year: chooses the scheme; takes the focus when empty
    ContestoClassificazione contesto; // archive (modulo().dbArchivio when left empty), document,
                                      // current position and the list to rebuild
    QWidget* parent = nullptr;        // the editor window
};

// cmdClasseN_Click and F8: asks for the year when it is empty; otherwise opens the dialog of the
// document's scheme to add entries.
void InserisciClassificazione(const EditorClassificazione& editor);
// cmdClasseM_Click: the same year test, then the dialog of the scheme in modify mode, filled from
// the current entry (it opens even when no entry is selected, and then stores nothing).
void ModificaClassificazione(const EditorClassificazione& editor);

// Fill a dialog from the entry at `indice` and run its own lookups so that the codes' meanings
// show. Nothing for a position outside the list.
void PreparaModificaClassificazione(frmClassificazione& dialogo, const DocumentoInMemoria& doc,
                                    qsizetype indice);
void PreparaModificaClassificazione(frmClassificazione1999& dialogo, const DocumentoInMemoria& doc,
                                    qsizetype indice);

} // namespace velk
