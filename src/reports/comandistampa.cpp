/*
 * Menu handlers of the print-out commands. Each hands eseguiUscita a lambda that runs one report
 * on the database it receives. The two RTF delivery prints share stampaRTF and differ only in the
 * two options they pass.
 */
#include "reports/comandistampa.h"

#include "export/comandiesportazione.h"
#include "gui/dialogs.h"
#include "reports/consistenza.h"
#include "reports/prospetto.h"
#include "reports/stampaconsegna.h"

namespace velk {

namespace {

void stampaRTF(const OpzioniStampaRTF& opzioni)
{
    eseguiUscita([&](db::Database& db) { return StampaConsegnaRTF(db, opzioni); });
}

} // namespace

void mnuStampaCompleta_Click()
{
    stampaRTF({true, false});
}

void mnuStampaSoloTesti_Click()
{
    // The question is asked before eseguiUscita is called, so it comes before the run; only a Yes
    // sets the second option.
    const Answer filtro = msgBox(QStringLiteral("Stampa con filtro per traduzioni titolo?"),
                                 Buttons::YesNo, Icon::None, QStringLiteral("Abstract in inglese"));
    stampaRTF({false, filtro == Answer::Yes});
}

void mnuStampaProspetto_Click()
{
    // The answer is captured by value, so the lambda keeps it for whenever eseguiUscita runs it.
    const bool formaRtf = msgBox(QStringLiteral("Per formato RTF: yes, per formato HTML: no"),
                                 Buttons::YesNo) == Answer::Yes;
    eseguiUscita([formaRtf](db::Database& db) {
        return formaRtf ? StampaProspettoRTF(db) : StampaProspettoHTML(db);
    });
}

void mnuStampaConsistenza_Click()
{
    eseguiUscita([](db::Database& db) { return StampaConsistenza(db); });
}

} // namespace velk
