#include "subeditors/frmnota.h"

#include "subeditors/testidocumento.h"

namespace velk {

frmNota::frmNota(DocumentoInMemoria& doc, bool& notaDocModificata, ImmaginePulsante immagine,
                 QWidget* parent)
    : DialogoTesto(testoNotaDoc(), doc, notaDocModificata, std::move(immagine), parent)
{
    setObjectName(QStringLiteral("frmNota"));
}

} // namespace velk
