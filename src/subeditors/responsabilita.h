#pragma once

#include "model/documento.h"
#include "platform/stringhe.h"

#include <QString>

namespace velk {

// "Esci e salva" of the author dialog. A negative `indice` appends a new author at the end of
// the list (id 0, new, not marked); a position inside the list rewrites that author's names and
// flag, keeping its id and its deletion mark. A position past the end names no author and
// changes nothing. The names are stored without their outer blanks.
void SalvaResponsabilita(DocumentoInMemoria& doc, qint64 indice, const QString& primo,
                         const QString& secondo, bool autore);

} // namespace velk
