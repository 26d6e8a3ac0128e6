#include "shell/mdieditorvelk.h"

#include "gui/qtdialogs.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "shell/frminformazione.h"
#include "shell/frmlogin.h"
#include "shell/nuovoarchivio.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <vector>

namespace velk {

namespace {

// One entry of the menu bar: a caption without a name is a separator, an entry with items a
// (sub)menu.
struct Voce {
    const char* name;
    const char* caption;
    std::vector<Voce> voci = {};
};

const std::vector<Voce>& alberoMenu()
{
    static const std::vector<Voce> tree = {
        {"mnuFile",
         "&File",
         {{"mnuFileApri", "&Apri database"},
          {"mnuFileChiudi", "&Chiudi database"},
          {"mnuFileNuovo", "&Nuovo database"},
          {"mnuSep", nullptr},
          {"mnuFileEsci", "&Esci"}}},
        {"mnuAggiornamento",
         "&Aggiornamento",
         {{"mnuAggiornamentoNuovo", "&Nuovo documento"},
          {"mnuAggiornamentoEdita", "&Edita documento"},
          {"mnuAggiornamentoCancella", "&Cancella documento"},
          {"mnuAggiornamentoRicerca", "&Ricerca documento"}}},
        {"mnuInterrogaCatalogo", "&Catalogo norme"},
        {"mnuStampa",
         "&Stampa",
         {{"mnuStampaCompleta", "Stampa &completa"},
          {"mnuStampaSoloTesti", "Stampa campi &testo"},
          {"mnuStampaSep1", nullptr},
          {"mnuStampaProspetto", "Stampa &prospetto"},
          {"mnuStampaConsistenza", "Stampa c&onsistenza"},
          {"mnuStampaSep2", nullptr},
          {"mnuUtilitaHTML", "Stampa &HTML per controllo CELEX"},
          {"mnuUtilitaHTML_HUDOC", "Stampa HT&ML per controllo HUDOC"}}},
        {"mnuFinestra",
         "Fi&nestra",
         {{"mnuFinestraCascata", "In &cascata"},
          {"mnuFinestraOrizzontale", "Affianca &orizzontalmente"},
          {"mnuFinestraVerticale", "Affianca &verticalmente"}}},
        {"mnuEsporta",
         "&Esporta",
         {{"mnuEsportaDBT",
           "&Formato ASCII ...",
           {{"mnuFormatoASCIIStorico", "&Storico"},
            {"mnuFormatoASCIIIsis", "&Isis"},
            {"mnuFormatoASCIICassazione", "&Cassazione"}}},
          {"mnuFileNotaDocumenti", "File &Nota (documenti)"},
          {"mnuFileNuovi", "File  N&uovi"},
          {"mnuFileErrori",
           "File &Errori ...",
           {{"mnuFileErroriGenerici", "&Generici (errori.xxx)"},
            {"mnuFileErroriClasse", "&Classificazione (errclasse.xxx)"},
            {"mnuFileErroriFonti", "&Fonti (errfonti.xxx)"}}}}},
        {"mnuUtilita",
         "&Utilità",
         {{"mnuUtilitaClassificazione",
           "&Classificazione ...",
           {{"mnuCaricaTabLegami", "Carica tabella &legami"},
            {"mnuCaricaTabDescrittori", "Carica tabella &descrittori"},
            {"mnuCaricaTabDescrittoriAsteriscati", "Carica tabella descrittori &asteriscati"},
            {"mnuCaricaTabSistematici", "Carica tabella &sistematici"}}},
          {"mnuUtilitaSep1", nullptr},
          {"mnuUtilitaCatalogo",
           "Catalogo &norme ...",
           {{"mnuCatalogoNorme", "Carica tabella &norme"}}},
          {"mnuUtilitaSep2", nullptr},
          {"mnuUtilitaAggiornamento",
           "&Aggiornamento",
           {{"mnuUtilitaAggiornamentoEsportazione",
             "&Esportazione",
             {{"mnuUtilitaAggiornamentoStorico", "&Storico"},
              {"mnuUtilitaAggiornamentoISIS", "&ISIS"},
              {"mnuUtilitaAggiornamentoCassazione", "&Cassazione"},
              {"mnuUtilitaAggiornamentoNote", "&Note"},
              {"mnuUtilitaAggiornamentoFileNuovi", "File n&uovi"},
              {"mnuUtilitaAggiornamentoCelex", "&HTML per Celex"},
              {"mnuUtilitaAggiornamentoHUDOC", "HTM&L per HUDOC"},
              {"mnuUtilitaAggiornamentoConteggioDocumenti", "Conte&ggio documenti"}}},
            {"mnuUtilitaAggiornamentoModificaLista", "&Modifica lista consegne"}}},
          {"mnuUtilitaSep3", nullptr},
          {"mnuUtilitaControllo", "Controllo"}}},
    };
    return tree;
}

// The menus whose items run the commands of the print-outs, the delivery export and the
// administration: greyed until each command is wired.
bool menuDiComandiCollegati(const char* name)
{
    const QLatin1String n(name);
    return n == QLatin1String("mnuStampa") || n == QLatin1String("mnuEsporta") ||
           n == QLatin1String("mnuUtilita");
}

// A command must never let an error escape into the event loop.
void eseguiComando(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Error& e) {
        msgBox(e.description());
    } catch (const std::exception& e) {
        msgBox(QString::fromLocal8Bit(e.what()));
    }
}

// Shows the chooser through its hook; any failure to show it is the user's hint that the
// archive has no document yet.
void sceltaDocumento(const std::function<bool(bool)>& hook, bool cancella, const QString& avviso)
{
    if (!hook)
        return;
    bool shown = false;
    try {
        shown = hook(cancella);
    } catch (const std::exception&) {
        shown = false;
    }
    if (!shown)
        msgBox(avviso);
}

const QString kFiltroArchivi = QStringLiteral("Database file (*.mdb)|*.mdb");

FileDialogRequest richiestaArchivio(const QString& title)
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Open;
    r.title = title;
    r.filter = kFiltroArchivi;
    r.defaultExtension = QStringLiteral("mdb");
    r.initialFolder = QDir::toNativeSeparators(mdbFolder() + QLatin1Char('/'));
    return r;
}

} // namespace

MDIEditorVelk::MDIEditorVelk(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIEditorVelk"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(224, 224, 224));
    setCentralWidget(m_mdi);
    creaMenu();
    MDIForm_Load();
    setUpAccessibility(this);
}

MDIEditorVelk::~MDIEditorVelk() = default;

void MDIEditorVelk::creaMenu()
{
    const std::function<void(QMenu*, const Voce&, bool)> aggiungi =
        [&](QMenu* parent, const Voce& voce, bool greyed) {
            const QString name = QString::fromLatin1(voce.name);
            QAction* action = nullptr;
            if (!voce.caption) {
                action = parent->addSeparator();
            } else if (!voce.voci.empty()) {
                QMenu* sub = parent->addMenu(QString::fromUtf8(voce.caption));
                sub->setObjectName(name);
                action = sub->menuAction();
                for (const Voce& v : voce.voci)
                    aggiungi(sub, v, greyed);
            } else {
                action = parent->addAction(QString::fromUtf8(voce.caption));
                action->setEnabled(!greyed);
            }
            action->setObjectName(name);
            m_menu.insert(name, action);
        };

    for (const Voce& voce : alberoMenu()) {
        const QString name = QString::fromLatin1(voce.name);
        QAction* action = nullptr;
        if (voce.voci.empty()) {
            action = menuBar()->addAction(QString::fromUtf8(voce.caption));
        } else {
            QMenu* menu = menuBar()->addMenu(QString::fromUtf8(voce.caption));
            menu->setObjectName(name);
            action = menu->menuAction();
            for (const Voce& v : voce.voci)
                aggiungi(menu, v, menuDiComandiCollegati(voce.name));
        }
        action->setObjectName(name);
        m_menu.insert(name, action);
    }

    const auto collega = [this](const char* name, void (MDIEditorVelk::*handler)()) {
        connect(menu(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { eseguiComando([this, handler] { (this->*handler)(); }); });
    };
    collega("mnuFileApri", &MDIEditorVelk::mnuFileApri_Click);
    collega("mnuFileChiudi", &MDIEditorVelk::mnuFileChiudi_Click);
    collega("mnuFileNuovo", &MDIEditorVelk::mnuFileNuovo_Click);
    collega("mnuFileEsci", &MDIEditorVelk::mnuFileEsci_Click);
    collega("mnuAggiornamentoNuovo", &MDIEditorVelk::mnuAggiornamentoNuovo_Click);
    collega("mnuAggiornamentoEdita", &MDIEditorVelk::mnuAggiornamentoEdita_Click);
    collega("mnuAggiornamentoCancella", &MDIEditorVelk::mnuAggiornamentoCancella_Click);
    collega("mnuAggiornamentoRicerca", &MDIEditorVelk::mnuAggiornamentoRicerca_Click);
}

QAction* MDIEditorVelk::menu(const QString& name) const
{
    return m_menu.value(name, nullptr);
}

void MDIEditorVelk::collegaComando(const QString& name, std::function<void()> handler)
{
    QAction* action = menu(name);
    if (!action)
        return;
    connect(action, &QAction::triggered, this,
            [handler = std::move(handler)] { eseguiComando(handler); });
    action->setEnabled(true);
}

void MDIEditorVelk::impostaMenu(std::initializer_list<std::pair<const char*, bool>> stati)
{
    for (const auto& [name, on] : stati)
        if (QAction* action = menu(QString::fromLatin1(name)))
            action->setEnabled(on);
}

void MDIEditorVelk::MDIForm_Load()
{
    setWindowTitle(QStringLiteral("Editore Velk"));
    impostaMenu({{"mnuAggiornamento", false},
                 {"mnuFinestra", false},
                 {"mnuStampa", false},
                 {"mnuEsporta", false},
                 {"mnuInterrogaCatalogo", true},
                 {"mnuFile", true},
                 {"mnuFileChiudi", false}});
    ModuleVelkEditor& m = modulo();
    m.nTrovati = 0;
    m.aggiornamentoBatch = false;
    m.notaDocModificata = false;
    m.amministratore = false;
}

QMdiSubWindow* MDIEditorVelk::finestraDocumento() const
{
    const auto windows = m_mdi->subWindowList();
    for (QMdiSubWindow* w : windows)
        if (w->widget() && w->widget()->objectName() == QLatin1String("frmDocumento"))
            return w;
    return nullptr;
}

bool MDIEditorVelk::loginAmministratore()
{
    if (!m_frmLogin)
        m_frmLogin = new frmLogin(this);
    return m_frmLogin->mostra();
}

void MDIEditorVelk::mnuFileApri_Click()
{
    ModuleVelkEditor& m = modulo();
    try {
        FileDialogRequest request = richiestaArchivio(QStringLiteral("Apri archivio"));
        request.mustExist = true;
        const std::optional<QString> chosen = dialogs().chooseFile(request);
        if (!chosen)
            throw Error(ErrCancel);
        // Nothing changes until the file has opened as an archive.
        db::DatabasePtr archivio = openArchive(*chosen);
        m.dbArchivio = std::move(archivio);
        m.pathDatabase = *chosen;
    } catch (const Error& e) {
        msgBox(e.description());
        return;
    }
    setWindowTitle(
        QStringLiteral("Velk Editor (%1)").arg(QDir::toNativeSeparators(m.pathDatabase)));
    impostaMenu({{"mnuFileApri", false},
                 {"mnuFileNuovo", false},
                 {"mnuAggiornamento", true},
                 {"mnuFinestra", true},
                 {"mnuFileChiudi", true},
                 {"mnuStampa", true},
                 {"mnuEsporta", true}});
}

void MDIEditorVelk::mnuFileChiudi_Click()
{
    if (QMdiSubWindow* documento = finestraDocumento()) {
        const Answer answer =
            msgBox(QStringLiteral("Il documento aperto verrà chiuso senza salvare le modifiche.\n"
                                  "Chiudere il documento e l'archivio?"),
                   Buttons::YesNo);
        if (answer != Answer::Yes)
            return;
        delete documento;
    }
    ModuleVelkEditor& m = modulo();
    // A batch run may have closed it already.
    if (m.dbArchivio)
        m.dbArchivio->close();
    // With no document window left, "Utilità" is usable again.
    impostaMenu({{"mnuFileNuovo", true},
                 {"mnuFileApri", true},
                 {"mnuFileChiudi", false},
                 {"mnuAggiornamento", false},
                 {"mnuFinestra", false},
                 {"mnuStampa", false},
                 {"mnuEsporta", false},
                 {"mnuUtilita", true}});
}

void MDIEditorVelk::mnuFileNuovo_Click()
{
    FileDialogRequest request = richiestaArchivio(QStringLiteral("Nuovo archivio"));
    request.promptCreate = true;
    const std::optional<QString> chosen = dialogs().chooseFile(request);
    if (!chosen)
        return;
    const QString path = *chosen;
    if (path.isEmpty()) {
        msgBox(QStringLiteral("Nome archivio non valido"));
        return;
    }
    try {
        verificaNomeNuovoArchivio(path);
    } catch (const Error& e) {
        msgBox(e.description());
        return;
    }

    frmInformazione informazione(this);
    runModal(informazione);
    if (!informazione.infoNuovoArchivio()) {
        msgBox(QStringLiteral("Archivio nuovo non creato!"), Buttons::Ok, Icon::Information);
        return;
    }
    try {
        WaitCursor wait;
        creaNuovoArchivio(path, *informazione.infoNuovoArchivio(), mdbPath(kTemplateArchive));
    } catch (const Error& e) {
        msgBox(e.description());
        return;
    }
    modulo().pathDatabase = path;
    // The new archive is closed: the user opens it with "Apri database".
    impostaMenu({{"mnuFileNuovo", false},
                 {"mnuFileApri", true},
                 {"mnuFileChiudi", false},
                 {"mnuAggiornamento", false},
                 {"mnuFinestra", false},
                 {"mnuStampa", false},
                 {"mnuEsporta", false}});
}

bool MDIEditorVelk::confermaUscita()
{
    if (msgBox(QStringLiteral("Confermi l'uscita ?"), Buttons::OkCancel) != Answer::Ok)
        return false;
    if (modulo().dbArchivio)
        modulo().dbArchivio->close();
    return true;
}

void MDIEditorVelk::mnuFileEsci_Click()
{
    if (!confermaUscita())
        return;
    m_uscitaConfermata = true;
    close();
}

void MDIEditorVelk::closeEvent(QCloseEvent* event)
{
    if (!m_uscitaConfermata) {
        bool conferma = false;
        eseguiComando([&] { conferma = confermaUscita(); });
        if (!conferma) {
            event->ignore();
            return;
        }
        m_uscitaConfermata = true;
    }
    event->accept();
    // The program ends at once, whatever other windows are open; nothing is saved. Only the
    // running program has an event loop to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MDIEditorVelk::mnuAggiornamentoNuovo_Click()
{
    ModuleVelkEditor& m = modulo();
    m.modalitaNuovo = true;
    m.ricercaAttiva = false;
    if (mostraDocumento)
        mostraDocumento();
}

void MDIEditorVelk::mnuAggiornamentoEdita_Click()
{
    modulo().ricercaAttiva = false;
    sceltaDocumento(mostraSceltaDoc, false,
                    QStringLiteral("Archivio nuovo: inserire un documento nuovo!"));
}

void MDIEditorVelk::mnuAggiornamentoCancella_Click()
{
    sceltaDocumento(mostraSceltaDoc, true,
                    QStringLiteral("Archivio nuovo: non è possibile cancellare nessun documento!"));
}

void MDIEditorVelk::mnuAggiornamentoRicerca_Click()
{
    if (!mostraRicerca)
        return;
    mostraRicerca();
    ModuleVelkEditor& m = modulo();
    if (!m.sqlRicerca.isEmpty() && m.ricercaAttiva) {
        m.modalitaNuovo = false;
        if (mostraDocumento)
            mostraDocumento();
    }
}

} // namespace velk
