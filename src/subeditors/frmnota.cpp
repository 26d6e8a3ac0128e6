/*
 * The document-note dialog: a DialogoTesto over testoNotaDoc(), sharing the edited document and
 * the editor's notaDocModificata flag.
 */
#include "subeditors/frmnota.h"

#include "subeditors/testidocumento.h"

namespace velk {

frmNota::frmNota(DocumentoInMemoria& doc, bool& notaDocModificata, QWidget* parent)
    : DialogoTesto(testoNotaDoc(), doc, notaDocModificata, parent)
{
    setObjectName(QStringLiteral("frmNota"));
}

} // namespace velk
