/*
 * The title-translation dialog: a DialogoTesto over testoTraduzione(), sharing the edited document
 * and the notaDocModificata flag.
 */
#include "subeditors/frmtraduzione.h"

#include "subeditors/testidocumento.h"

namespace velk {

frmTraduzione::frmTraduzione(DocumentoInMemoria& doc, bool& notaDocModificata, QWidget* parent)
    : DialogoTesto(testoTraduzione(), doc, notaDocModificata, parent)
{
    setObjectName(QStringLiteral("frmTraduzione"));
}

} // namespace velk
