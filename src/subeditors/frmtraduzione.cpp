#include "subeditors/frmtraduzione.h"

#include "subeditors/testidocumento.h"

namespace velk {

frmTraduzione::frmTraduzione(DocumentoInMemoria& doc, bool& notaDocModificata,
                             ImmaginePulsante immagine, QWidget* parent)
    : DialogoTesto(testoTraduzione(), doc, notaDocModificata, std::move(immagine), parent)
{
    setObjectName(QStringLiteral("frmTraduzione"));
}

} // namespace velk
