#pragma once

#include "subeditors/dialogotesto.h"

namespace velk {

class frmResponsabilita;
struct DocumentoInMemoria;

// The document editor's author and text buttons. Each works on the shared document
// (documentoCorrente()) and program state (modulo()); the editor hands over the positions it
// owns, by value, and shows its lists again when a dialog says it changed the document.

// cmdResponsabilitaN and F7: a blank author dialog whose "Esci e salva" appends the new author
// at the end of the list (the editor's own current position is -1 meanwhile). True when the
// dialog stored an author.
bool NuovaResponsabilita(QWidget* parent);
// cmdResponsabilitaM: the author dialog on the author at `indiceResponsabilita` (empty, and then
// appending, for -1). True when the dialog stored the author.
bool ModificaResponsabilita(QWidget* parent, qint64 indiceResponsabilita);

// Both boxes empty and "Autore" chosen.
void PreparaNuovaResponsabilita(frmResponsabilita& dialogo);
// The names of the author at `indice` and "Autore" or "Curatore" by its flag; nothing for a
// position that names no author.
void PreparaModificaResponsabilita(frmResponsabilita& dialogo, const DocumentoInMemoria& doc,
                                   qint64 indice);

// What the text buttons take of the editor window: whether it was opened on a new document,
// and the text of its document-number box.
struct StatoEditore {
    bool modalitaNuovo = false;
    QString txtID;
};

// cmdTraduzione and cmdNotaDoc: the text dialog, its box filled as PreparaTesto says (the
// archive is read only for a document already stored whose text is not in memory yet). When
// the dialog stored its text, the picture the editor's button shows now. A failing archive is
// told to the user and no dialog opens.
std::optional<ImmagineTesto> ApriTraduzione(QWidget* parent, const StatoEditore& editore);
std::optional<ImmagineTesto> ApriNotaDoc(QWidget* parent, const StatoEditore& editore);

} // namespace velk
