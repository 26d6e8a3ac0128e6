// The commands of the "&Utilità" menu of the main window.

#include "admin/aggiornamento.h"
#include "admin/caricatabelle.h"
#include "admin/frmfilesigle.h"
#include "admin/funzioniusate.h"
#include "admin/listasigle.h"
#include "export/comandiesportazione.h"
#include "export/esportaconsegna.h"
#include "export/frmsceltafileout.h"
#include "export/frmwnderrori.h"
#include "gui/dialogs.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "reports/comandipagine.h"
#include "shell/mdieditorvelk.h"

namespace velk {

using admin::TipoAggiornamento;

// Binds each command name to its handler. The lambdas capture this, so every command acts on this
// window.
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
    collega("mnuUtilitaAggiornamentoStorico", &MDIEditorVelk::mnuUtilitaAggiornamentoStorico_Click);
    collega("mnuUtilitaAggiornamentoISIS", &MDIEditorVelk::mnuUtilitaAggiornamentoISIS_Click);
    collega("mnuUtilitaAggiornamentoCassazione",
            &MDIEditorVelk::mnuUtilitaAggiornamentoCassazione_Click);
    collega("mnuUtilitaAggiornamentoNote", &MDIEditorVelk::mnuUtilitaAggiornamentoNote_Click);
    collega("mnuUtilitaAggiornamentoFileNuovi",
            &MDIEditorVelk::mnuUtilitaAggiornamentoFileNuovi_Click);
    collega("mnuUtilitaAggiornamentoCelex", &MDIEditorVelk::mnuUtilitaAggiornamentoCelex_Click);
    collega("mnuUtilitaAggiornamentoHUDOC", &MDIEditorVelk::mnuUtilitaAggiornamentoHUDOC_Click);
    collega("mnuUtilitaAggiornamentoConteggioDocumenti",
            &MDIEditorVelk::mnuUtilitaAggiornamentoConteggioDocumenti_Click);
    collega("mnuUtilitaAggiornamentoModificaLista",
            &MDIEditorVelk::mnuUtilitaAggiornamentoModificaLista_Click);
    collega("mnuUtilitaControllo", &MDIEditorVelk::mnuUtilitaControllo_Click);
}

// ---------------------------------------------------------------------------------------------
// Administration

void MDIEditorVelk::caricaConLogin(const std::function<admin::EsitoCaricamento()>& carica)
{
    // A refused login shows the message and runs nothing.
    if (!loginAmministratore()) {
        msgBox(QStringLiteral("Non hai i diritti per accedere"));
        return;
    }
    admin::EsitoCaricamento esito;
    {
        // The wait cursor lives in its own scope, so it is gone before any warning box appears.
        WaitCursor attesa;
        esito = carica();
    }
    // An empty avviso means the load has nothing to report.
    if (!esito.avviso.isEmpty())
        msgBox(esito.avviso);
}

// The three classification loads differ only in the table kind. All read the same source path and
// write into the template archive.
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
    caricaConLogin([] {
        // The catalogue is the database file last opened; the open archive stays as it is.
        const QString catalogo = mdbPath(kCatalogueArchive);
        // pathDatabase changes before the load starts, so it points at the catalogue even if the
        // load fails.
        modulo().pathDatabase = catalogo;
        return admin::caricaCatalogoRidotto(catalogo);
    });
}

void MDIEditorVelk::mnuUtilitaControllo_Click()
{
    // Rights are checked before the archive, so a user without rights never learns whether one is
    // open.
    if (!loginAmministratore()) {
        msgBox(QStringLiteral("Non hai i diritti per utilizzare alla funzione"));
        return;
    }
    ModuleVelkEditor& m = modulo();
    if (!m.archivioAperto()) {
        msgBox(QStringLiteral("Nessun archivio aperto: aprire l'archivio di cui vedere le "
                              "funzioni utilizzate."));
        return;
    }
    // The text is also kept in the module, not only shown.
    m.testoFinestra = admin::testoFunzioniUsate(*m.dbArchivio);
    mostraTesto(m.testoFinestra, this);
}

// ---------------------------------------------------------------------------------------------
// Batch runs

void MDIEditorVelk::eseguiAggiornamento(TipoAggiornamento tipo,
                                        const std::function<void()>& operazione)
{
    // Flow: choose a list file, read its lines, close the open archive, build the output name,
    // then run the count or the operation once per listed archive. Cancelling the chooser stops
    // everything before any archive is closed.
    ModuleVelkEditor& m = modulo();
    try {
        // The batch object lives for the whole try block and is destroyed on every way out,
        // including return and exceptions.
        admin::ModalitaBatch batch(m);
        // The old choice is cleared, so a cancelled chooser leaves it empty and the run returns
        // below.
        m.fileScelto.clear();
        m.fileScelto = frmSceltaFileOut::scegli(mdbFolder(), admin::kModelloListe, false, this);
        if (m.fileScelto.isEmpty())
            return;
        // The list is read while the archive is still open. An Error while reading reaches the
        // catch blocks with nothing closed.
        const QStringList righe = admin::leggiRighe(m.fileScelto);
        // The run puts each archive of the list in the place of the open one: that one is
        // closed first, so that menus and caption never describe an archive that is gone. The
        // run's archives are closed in turn: after it, the caption names none.
        if (m_archivioAperto)
            mnuFileChiudi_Click();
        titoloSenzaArchivio();
        // fileScelto is reused: it now names the run's output file, built from the type and the
        // list's extension, no longer the list itself.
        m.fileScelto = admin::fileAggiornamento(tipo, admin::estensioneLista(m.fileScelto));
        // The count uses the lines directly and never calls operazione, which is empty for this
        // type.
        if (tipo == TipoAggiornamento::Conteggio) {
            WaitCursor attesa;
            admin::eseguiConteggio(m, righe, m.fileScelto);
        } else {
            // operazione runs once for each archive of the list, with that archive in place of the
            // open one.
            admin::eseguiSuOgniArchivio(m, righe, operazione);
        }
    } catch (const Error& e) {
        // An Error shows its own number; any other standard exception is shown under ErrEngine.
        msgBox(QStringLiteral("%1 --> %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        msgBox(QStringLiteral("%1 --> %2").arg(ErrEngine).arg(QString::fromLocal8Bit(e.what())));
    }
}

void MDIEditorVelk::mnuUtilitaAggiornamentoStorico_Click()
{
    eseguiAggiornamento(TipoAggiornamento::Storico,
                        [this] { mnuFormatoASCII_Click(kEsportazioneStorico, this); });
}

void MDIEditorVelk::mnuUtilitaAggiornamentoISIS_Click()
{
    eseguiAggiornamento(TipoAggiornamento::Isis,
                        [this] { mnuFormatoASCII_Click(kEsportazioneIsis, this); });
}

void MDIEditorVelk::mnuUtilitaAggiornamentoCassazione_Click()
{
    eseguiAggiornamento(TipoAggiornamento::Cassazione,
                        [this] { mnuFormatoASCII_Click(kEsportazioneCassazione, this); });
}

void MDIEditorVelk::mnuUtilitaAggiornamentoNote_Click()
{
    // These handlers take no window argument, unlike the ASCII exports above, which receive this.
    eseguiAggiornamento(TipoAggiornamento::Note, mnuFileNotaDocumenti_Click);
}

void MDIEditorVelk::mnuUtilitaAggiornamentoFileNuovi_Click()
{
    eseguiAggiornamento(TipoAggiornamento::Nuovi, mnuFileNuovi_Click);
}

void MDIEditorVelk::mnuUtilitaAggiornamentoCelex_Click()
{
    eseguiAggiornamento(TipoAggiornamento::HtmlCelex, mnuUtilitaHTML_Click);
}

void MDIEditorVelk::mnuUtilitaAggiornamentoHUDOC_Click()
{
    eseguiAggiornamento(TipoAggiornamento::HtmlHudoc, mnuUtilitaHTML_HUDOC_Click);
}

void MDIEditorVelk::mnuUtilitaAggiornamentoConteggioDocumenti_Click()
{
    eseguiAggiornamento(TipoAggiornamento::Conteggio, {});
}

void MDIEditorVelk::mnuUtilitaAggiornamentoModificaLista_Click()
{
    // Editing the list does not go through eseguiAggiornamento: it asks for no file and closes no
    // archive.
    frmFileSigle::mostra(this);
}

} // namespace velk
