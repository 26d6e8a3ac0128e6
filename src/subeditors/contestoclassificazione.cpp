#include "subeditors/contestoclassificazione.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "subeditors/classificazione.h"

#include <QListWidget>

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
    ctx.lstClassificazione->clear();
    ctx.lstClassificazione->addItems(righeClassificazione(*ctx.doc, true));
}

bool eseguiClassificazione(const std::function<void()>& azione)
{
    try {
        azione();
        return true;
    } catch (const Error& e) {
        msgBox(e.description(), Buttons::Ok, Icon::None, kTitoloAvvisoClassificazione);
        return false;
    }
}

} // namespace velk
