/*
 * Writes the author dialog's result into the document's author list, either appending a new entry
 * or rewriting an existing one.
 */
#include "subeditors/responsabilita.h"

namespace velk {

void SalvaResponsabilita(DocumentoInMemoria& doc, qint64 indice, const QString& primo,
                         const QString& secondo, bool autore)
{
    ElementoRec* e = nullptr;
    if (indice < 0) {
        e = &doc.responsabilita.append();
        e->id = 0;
        e->nuovo = true;
        e->cancellato = false;
    } else if (doc.responsabilita.isValidIndex(indice)) {
        e = &doc.responsabilita[indice];
    } else {
        return;
    }
    // The flag is kVero for an author and 0 for an editor.
    e->valore = autore ? kVero : 0;
    e->primo = senzaSpaziEsterni(primo);
    e->secondo = senzaSpaziEsterni(secondo);
}

} // namespace velk
