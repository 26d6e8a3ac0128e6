// The commands of the "&Utilità" menu of the main window.

#include "admin/caricatabelle.h"
#include "admin/frmfilesigle.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "shell/mdieditorvelk.h"

namespace velk {

void MDIEditorVelk::collegaUtilita()
{
    const auto collega = [this](const char* name, void (MDIEditorVelk::*handler)()) {
        collegaComando(QString::fromLatin1(name), [this, handler] { (this->*handler)(); });
    };
    collega("mnuCaricaTabLegami", &MDIEditorVelk::mnuCaricaTabLegami_Click);
    collega("mnuCaricaTabDescrittori", &MDIEditorVelk::mnuCaricaTabDescrittori_Click);
    collega("mnuCaricaTabDescrittoriAsteriscati",
            &MDIEditorVelk::mnuCaricaTabDescrittoriAsteriscati_Click);
    collega("mnuCaricaTabSistematici", &MDIEditorVelk::mnuCaricaTabSistematici_Click);
    collega("mnuCatalogoNorme", &MDIEditorVelk::mnuCatalogoNorme_Click);
    collega("mnuUtilitaAggiornamentoModificaLista",
            &MDIEditorVelk::mnuUtilitaAggiornamentoModificaLista_Click);
}

void MDIEditorVelk::caricaConLogin(const std::function<admin::EsitoCaricamento()>& carica)
{
    if (!loginAmministratore()) {
        msgBox(QStringLiteral("Non hai i diritti per accedere"));
        return;
    }
    admin::EsitoCaricamento esito;
    {
        WaitCursor attesa;
        esito = carica();
    }
    if (!esito.avviso.isEmpty())
        msgBox(esito.avviso);
}

void MDIEditorVelk::mnuCaricaTabLegami_Click()
{
    caricaConLogin([] {
        return admin::caricaTabellaClassificazione(admin::TabellaClassificazione::Legami,
                                                   admin::percorsoSorgenteClassificazione(),
                                                   mdbPath(kTemplateArchive));
    });
}

void MDIEditorVelk::mnuCaricaTabDescrittori_Click()
{
    caricaConLogin([] {
        return admin::caricaTabellaClassificazione(admin::TabellaClassificazione::Descrittori,
                                                   admin::percorsoSorgenteClassificazione(),
                                                   mdbPath(kTemplateArchive));
    });
}

void MDIEditorVelk::mnuCaricaTabDescrittoriAsteriscati_Click()
{
    caricaConLogin([] {
        return admin::caricaDescrittoriAsteriscati(admin::percorsoDescrittoriAsteriscati(),
                                                   mdbPath(kTemplateArchive));
    });
}

void MDIEditorVelk::mnuCaricaTabSistematici_Click()
{
    caricaConLogin([] {
        return admin::caricaTabellaClassificazione(admin::TabellaClassificazione::Sistematici,
                                                   admin::percorsoSorgenteClassificazione(),
                                                   mdbPath(kTemplateArchive));
    });
}

void MDIEditorVelk::mnuCatalogoNorme_Click()
{
    caricaConLogin([] { return admin::caricaCatalogoRidotto(mdbPath(kCatalogueArchive)); });
}

void MDIEditorVelk::mnuUtilitaAggiornamentoModificaLista_Click()
{
    frmFileSigle::mostra(this);
}

} // namespace velk
