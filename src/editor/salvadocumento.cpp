#include "editor/salvadocumento.h"

#include "platform/dialogs.h"

namespace velk {

bool SalvaDocumento(ContestoSalvataggio&)
{
    // The save comes in with its own change.
    msgBox(QStringLiteral("Salvataggio non ancora disponibile."));
    return false;
}

} // namespace velk
