#include "reports/comandistampa.h"

#include "model/modulevelkeditor.h"
#include "model/tabinfo.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "reports/consistenza.h"
#include "reports/prospetto.h"
#include "reports/stampaconsegna.h"
#include "reports/uscitastampa.h"

#include <functional>

namespace velk {

namespace {

// The open archive, with the delivery data read afresh into the program state.
db::Database& archivioAperto()
{
    ModuleVelkEditor& m = modulo();
    LeggiTabInfo(m);
    return *m.dbArchivio;
}

// The run under the wait cursor, then its end message; a failure as an error.
void esegui(const std::function<EsitoStampa(db::Database&)>& corsa)
{
    db::Database& db = archivioAperto();
    EsitoStampa esito;
    {
        WaitCursor attesa;
        esito = corsa(db);
    }
    if (!esito.riuscita)
        throw Error(ErrInvalidOperation, {}, esito.messaggio);
    msgBox(esito.messaggio);
}

void stampaRTF(const OpzioniStampaRTF& opzioni)
{
    esegui([&](db::Database& db) { return StampaConsegnaRTF(db, opzioni); });
}

} // namespace

void mnuStampaCompleta_Click()
{
    stampaRTF({true, false});
}

void mnuStampaSoloTesti_Click()
{
    const Answer filtro = msgBox(QStringLiteral("Stampa con filtro per traduzioni titolo?"),
                                 Buttons::YesNo, Icon::None, QStringLiteral("Abstract in inglese"));
    stampaRTF({false, filtro == Answer::Yes});
}

void mnuStampaProspetto_Click()
{
    const bool formaRtf = msgBox(QStringLiteral("Per formato RTF: yes, per formato HTML: no"),
                                 Buttons::YesNo) == Answer::Yes;
    esegui([formaRtf](db::Database& db) {
        return formaRtf ? StampaProspettoRTF(db) : StampaProspettoHTML(db);
    });
}

void mnuStampaConsistenza_Click()
{
    // The sum beside the number of documents shows while the listing is still being written.
    esegui([](db::Database& db) {
        return StampaConsistenza(db, [](const QString& conteggi) { msgBox(conteggi); });
    });
}

} // namespace velk
