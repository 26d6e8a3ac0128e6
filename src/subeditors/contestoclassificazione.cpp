/*
 * Hands the classification dialogs their archive, throwing ErrObjectNotSet when none was set. It
 * also runs their actions under the dialogs' shared warning title.
 */
#include "subeditors/contestoclassificazione.h"

#include "gui/comando.h"
#include "platform/errors.h"
#include "subeditors/classificazione.h"

namespace velk {

db::Database& ContestoClassificazione::archivio() const
{
    if (!db)
        throw Error(ErrObjectNotSet);
    return *db;
}

bool eseguiClassificazione(const std::function<void()>& azione)
{
    return eseguiComando(azione, kTitoloAvvisoClassificazione);
}

} // namespace velk
