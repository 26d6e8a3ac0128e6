#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <utility>

class QAction;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;

namespace velk {

class frmLogin;

// The program's start-up window: the frame that holds the document windows and the menus. It
// opens, creates and closes the archive (modulo().dbArchivio) and starts every other command.
//
// Menus. menu(name) gives every item and top-level menu by its name: "mnuFile", "mnuFileApri",
// "mnuAggiornamento", "mnuStampaCompleta", … (a top-level menu or a submenu is its
// QMenu::menuAction()). The document editor switches "mnuAggiornamento", "mnuStampa",
// "mnuEsporta" and "mnuUtilita" off while it is open and on again when it closes; tests press
// an item with menu(name)->trigger() (a greyed item does nothing).
// The items of the Stampa, Esporta and Utilità menus stay greyed until their command is wired
// with collegaComando(name, handler).
//
// Document windows. The chooser, the search and the editor plug in through the three hooks
// below; while a hook is empty its command does nothing.
class MDIEditorVelk final : public QMainWindow {
    Q_OBJECT
  public:
    explicit MDIEditorVelk(QWidget* parent = nullptr);
    ~MDIEditorVelk() override;

    QMdiArea* mdiArea() const { return m_mdi; }

    // nullptr for a name the menu bar does not hold.
    QAction* menu(const QString& name) const;

    // Connects the item `name` to its command and ungreys it.
    void collegaComando(const QString& name, std::function<void()> handler);

    // "Edita documento" (cancella false: modal, only "Edita" enabled) and "Cancella documento"
    // (cancella true: modeless, only "Cancella" enabled, the hook returns at once) show
    // frmSceltaDoc through this hook. It returns false, or throws, when the chooser could not be
    // shown (the archive holds no document, the list cannot be read); the command then tells
    // the user the archive is new.
    std::function<bool(bool cancella)> mostraSceltaDoc;
    // "Ricerca documento": shows frmRicerca modal and only that. Afterwards, when the user
    // confirmed hits (modulo().sqlRicerca not empty and modulo().ricercaAttiva), the command
    // sets modulo().modalitaNuovo false and calls mostraDocumento itself.
    std::function<void()> mostraRicerca;
    // Shows frmDocumento as a modeless child of mdiArea(): a new blank document when
    // modulo().modalitaNuovo is true (its author, classification and source lists start
    // empty), otherwise the document modulo().idDocumentoScelto. The editor's widget carries
    // the object name "frmDocumento": that is how this window knows a document is open.
    // "Chiudi database", once the user has agreed to drop the open document, deletes that
    // window without closing it first, so the editor must not rely on its closeEvent then.
    std::function<void()> mostraDocumento;

    // The child window that holds frmDocumento, or nullptr.
    QMdiSubWindow* finestraDocumento() const;

    // The administrator functions ask for the password here: shows frmLogin modal and returns
    // modulo().amministratore.
    bool loginAmministratore();

  protected:
    // The close box asks as "Esci" does.
    void closeEvent(QCloseEvent* event) override;

  private:
    void MDIForm_Load();
    void creaMenu();
    void impostaMenu(std::initializer_list<std::pair<const char*, bool>> stati);
    bool confermaUscita();

    void mnuFileApri_Click();
    void mnuFileChiudi_Click();
    void mnuFileNuovo_Click();
    void mnuFileEsci_Click();
    void mnuAggiornamentoNuovo_Click();
    void mnuAggiornamentoEdita_Click();
    void mnuAggiornamentoCancella_Click();
    void mnuAggiornamentoRicerca_Click();

    QMdiArea* m_mdi;
    QHash<QString, QAction*> m_menu;
    frmLogin* m_frmLogin = nullptr;
    bool m_uscitaConfermata = false;
};

} // namespace velk
