#include "subeditors/contestoclassificazione.h"

#include "gui/comando.h"
#include "gui/controlli.h"
#include "platform/errors.h"
#include "subeditors/classificazione.h"

namespace velk {

db::Database& ContestoClassificazione::archivio() const
{
    if (!db)
        throw Error(ErrObjectNotSet);
    return *db;
}

void RicostruisciListaClassificazione(const ContestoClassificazione& ctx)
{
    if (!ctx.lstClassificazione || !ctx.doc)
        return;
    riempiLista(ctx.lstClassificazione, righeClassificazione(*ctx.doc, true));
}

bool eseguiClassificazione(const std::function<void()>& azione)
{
    return eseguiComando(azione, kTitoloAvvisoClassificazione);
}

} // namespace velk
