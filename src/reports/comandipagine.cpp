#include "reports/comandipagine.h"

#include "export/comandiesportazione.h"
#include "model/modulevelkeditor.h"
#include "model/tabinfo.h"
#include "reports/paginehtml.h"

namespace velk {

namespace {

template <typename Pagina> void stampa(Pagina pagina)
{
    ModuleVelkEditor& m = modulo();
    LeggiTabInfo(m);
    const EsitoEstratto esito =
        pagina(*m.dbArchivio, m.aggiornamentoBatch ? m.fileScelto : QString());
    concludiUscita(esito.riuscita, esito.messaggio);
}

} // namespace

void mnuUtilitaHTML_Click()
{
    stampa(StampaHTMLCelex);
}

void mnuUtilitaHTML_HUDOC_Click()
{
    stampa(StampaHTMLHudoc);
}

} // namespace velk
