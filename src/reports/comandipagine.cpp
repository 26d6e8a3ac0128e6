#include "reports/comandipagine.h"

#include "export/comandiesportazione.h"
#include "reports/paginehtml.h"

namespace velk {

void mnuUtilitaHTML_Click()
{
    // The check pages leave the pointer as it is.
    eseguiUscita([](db::Database& db) { return StampaHTMLCelex(db, fileAccodatoBatch()); }, false);
}

void mnuUtilitaHTML_HUDOC_Click()
{
    eseguiUscita([](db::Database& db) { return StampaHTMLHudoc(db, fileAccodatoBatch()); }, false);
}

} // namespace velk
