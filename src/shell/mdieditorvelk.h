#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>

class QAction;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;

namespace velk {

namespace admin {
struct EsitoCaricamento;
enum class TipoAggiornamento;
} // namespace admin

class frmDocumento;
class frmLogin;
class frmRicerca;
class frmSceltaDoc;

// The program's start-up window: the frame that holds the document editor and the menus. It
// opens, creates and closes the archive (modulo().dbArchivio) and starts every other command.
//
// Menus. menu(name) gives every item and top-level menu by its name: "mnuFile", "mnuFileApri",
// "mnuAggiornamento", "mnuStampaCompleta", … (a top-level menu or a submenu is its
// QMenu::menuAction()). Every item's enabled state follows one rule, aggiornaMenu(), from the
// state of the program: whether an archive is open, whether the document editor is open,
// whether "Nuovo database" has just created an archive. The items of the Stampa, Esporta and
// Utilità menus stay greyed until their command is wired with collegaComando(). Tests press an
// item with menu(name)->trigger() (a greyed item does nothing).
//
// Windows. The chooser, the search and the editor report what happened through their signals;
// the collega() functions below connect them, all in one place.
class MDIEditorVelk final : public QMainWindow {
    Q_OBJECT
  public:
    // When a menu item is enabled.
    enum class Quando {
        Sempre,
        ArchivioAperto,      // an archive opened with "Apri database" and not closed
        ArchivioChiuso,      // no archive open
        SenzaEditor,         // the document editor is not open
        ArchivioSenzaEditor, // an archive open and the editor not open: no editor or
                             // archive-wide run may start under an open editor
        ComeIlMenu,          // as the top-level menu that holds the item
    };

    explicit MDIEditorVelk(QWidget* parent = nullptr);
    ~MDIEditorVelk() override;

    QMdiArea* mdiArea() const { return m_mdi; }

    // A name the menu bar does not hold throws std::invalid_argument.
    QAction* menu(const QString& name) const;
    // The names of the items that run no command (no collegaComando), in name order.
    QStringList vociSenzaComando() const;

    // Connects the item `name` to its command, enabled as `quando` says, in place of any command
    // it had. The command runs inside the window guard (gui/comando.h). A name the menu bar
    // does not hold throws std::invalid_argument.
    void collegaComando(const QString& name, std::function<void()> handler,
                        Quando quando = Quando::ComeIlMenu);

    // Sets every menu item's enabled state from the state of the program.
    void aggiornaMenu();

    // The open document editor and its child window, or nullptr.
    frmDocumento* editorDocumento() const;
    QMdiSubWindow* finestraDocumento() const;

    // The administrator functions ask for the password here: shows frmLogin modal and returns
    // modulo().amministratore.
    bool loginAmministratore();

  signals:
    // The number of the document the editor shows; 0 when the editor has gone. The chooser
    // opened for deleting listens, to keep that document.
    void documentoCambiato(qint64 idDocumento);

  protected:
    // The close box asks as "Esci" does.
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Regola {
        Quando quando = Quando::Sempre;
        bool attendeComando = false; // greyed until collegaComando wires it
        bool collegata = false;      // collegaComando has wired it
    };

    void MDIForm_Load();
    // The caption naming no archive, as at start-up.
    void titoloSenzaArchivio();
    // The last size and place, or else the first one (geometriaIniziale()); maximized when it
    // was closed maximized.
    void impostaGeometria();
    // A size and place that show the document editor whole (maximised where the screen is too
    // small for that).
    void geometriaIniziale();
    void creaMenu();
    // The commands of the delivery's outputs: exports, extracts, error files, print-outs, check
    // pages.
    void collegaUscite();
    bool abilitata(const Regola& regola) const;
    bool confermaUscita();

    // The signals of the windows this window opens.
    void collega(frmSceltaDoc& scelta);
    void collega(frmRicerca& ricerca);
    void collega(frmDocumento& editor);
    // The editor's child window as the user left it, for the next document and the next start:
    // maximized, or its size.
    void ricordaFinestraDocumento(const QMdiSubWindow* finestra) const;
    // The size the user left it, or an empty size for maximized.
    static QSize dimensioneFinestraDocumento();

    // The editor, on a new document or on the stored document `idDocumento`; an editor already
    // open is brought forward instead.
    void mostraDocumento(bool nuovo, qint64 idDocumento);
    // The chooser, modal for editing or modeless for deleting. Vuoto: the archive holds no
    // document; Errore: the list could not be read, and the user has been told why.
    enum class SceltaDoc { Mostrata, Vuoto, Errore };
    SceltaDoc mostraSceltaDoc(bool cancella);
    void ricercaConclusa(const QVector<qint64>& trovati);

    void mnuFileApri_Click();
    void mnuFileChiudi_Click();
    void mnuFileNuovo_Click();
    void mnuFileEsci_Click();
    void mnuAggiornamentoNuovo_Click();
    void mnuAggiornamentoEdita_Click();
    void mnuAggiornamentoCancella_Click();
    void mnuAggiornamentoRicerca_Click();

    // The "&Utilità" menu: the administrator's loaders and report, the batch runs over archive
    // lists and the list editor (comandiutilita.cpp).
    void collegaUtilita();
    void mnuCaricaTabLegami_Click();
    void mnuCaricaTabDescrittori_Click();
    void mnuCaricaTabDescrittoriAsteriscati_Click();
    void mnuCaricaTabSistematici_Click();
    void mnuCatalogoNorme_Click();
    void mnuUtilitaControllo_Click();
    void mnuUtilitaAggiornamentoStorico_Click();
    void mnuUtilitaAggiornamentoISIS_Click();
    void mnuUtilitaAggiornamentoCassazione_Click();
    void mnuUtilitaAggiornamentoNote_Click();
    void mnuUtilitaAggiornamentoFileNuovi_Click();
    void mnuUtilitaAggiornamentoCelex_Click();
    void mnuUtilitaAggiornamentoHUDOC_Click();
    void mnuUtilitaAggiornamentoConteggioDocumenti_Click();
    void mnuUtilitaAggiornamentoModificaLista_Click();
    // A loader run once the administrator has logged in, with the hourglass; what it left out
    // is told at the end.
    void caricaConLogin(const std::function<admin::EsitoCaricamento()>& carica);
    // A batch run over the archive list the user picks: `operazione` runs on each archive of
    // it in batch mode (the count has its own). Whatever stops it is shown as its error number
    // and description.
    void eseguiAggiornamento(admin::TipoAggiornamento tipo,
                             const std::function<void()>& operazione);

    QMdiArea* m_mdi;
    QHash<QString, QAction*> m_menu;
    QHash<QAction*, Regola> m_regole;
    frmLogin* m_frmLogin = nullptr;
    QPointer<frmSceltaDoc> m_sceltaCancella;
    bool m_archivioAperto = false;
    // "Nuovo database" created an archive: it stays off until an archive has been opened and
    // closed.
    bool m_archivioCreato = false;
    bool m_uscitaConfermata = false;
};

} // namespace velk
