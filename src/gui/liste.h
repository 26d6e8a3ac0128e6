#pragma once

#include "model/documento.h"

class QListWidget;

namespace velk {

// The editor's list boxes, rebuilt from the in-memory lists: one line per element in array
// order, "DEL--" once before a marked element. The editor calls these same routines after every
// dialog that changed a list (authors, classification, sources), so an element reads the same
// whichever dialog changed the document last. The rebuild leaves the editor's current position
// alone: it follows the user's clicks only.
void RicostruisciListaResponsabilita(QListWidget* lstResponsabilita, const DocumentoInMemoria& doc);
void RicostruisciListaFonti(QListWidget* lstFonte, const DocumentoInMemoria& doc);
// Every classification line with "; " after the code, as the classification dialogs have always
// written them (the loader leaves it out where there is no descriptor).
void RicostruisciListaClassificazione(QListWidget* lstClassificazione,
                                      const DocumentoInMemoria& doc);

// The delete buttons beside the three lists (cmdResponsabilitaD, cmdClasseD, cmdFonteD): with
// no line selected the user is told so; otherwise, once the user confirms, every selected line
// gets "DEL--" in front of its current text and its element is marked deleted. Nothing is
// removed: the save leaves the marked elements out. A selected line without an element behind
// it is passed over.
void EliminaSelezionati(QListWidget* lista, ListaRec<ElementoRec>& elementi);
void EliminaSelezionati(QListWidget* lista, ListaRec<FonteRec>& elementi);

} // namespace velk
