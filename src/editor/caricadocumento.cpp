#include "editor/caricadocumento.h"

namespace velk {

void CaricaDocumento(db::Database&, qint64 id, CampiDocumento& campi, DocumentoInMemoria& doc,
                     DocumentoCaricato& caricato)
{
    // The loaders come in with their own change; until then the document shows its number only.
    campi.txtID = QString::number(id);
    doc.svuota();
    caricato = DocumentoCaricato();
}

} // namespace velk
