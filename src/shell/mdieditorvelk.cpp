#include "shell/mdieditorvelk.h"

#include "editor/frmdocumento.h"
#include "export/comandiesportazione.h"
#include "export/esportaconsegna.h"
#include "gui/comando.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "reports/comandipagine.h"
#include "reports/comandistampa.h"
#include "shell/frminformazione.h"
#include "shell/frmlogin.h"
#include "shell/frmricerca.h"
#include "shell/frmsceltadoc.h"
#include "shell/nuovoarchivio.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <vector>

namespace velk {

namespace {

using Quando = MDIEditorVelk::Quando;

// One entry of the menu bar: a caption without a name is a separator, an entry with items a
// (sub)menu. `quando` says when it is enabled.
struct Voce {
    const char* name;
    const char* caption;
    std::vector<Voce> voci = {};
    Quando quando = Quando::ComeIlMenu;
};

const std::vector<Voce>& alberoMenu()
{
    static const std::vector<Voce> tree = {
        {"mnuFile",
         "&File",
         {{"mnuFileApri", "&Apri database", {}, Quando::ArchivioChiuso},
          {"mnuFileChiudi", "&Chiudi database", {}, Quando::ArchivioAperto},
          // Also off while an archive just created waits to be opened (see abilitata()).
          {"mnuFileNuovo", "&Nuovo database", {}, Quando::ArchivioChiuso},
          {"mnuSep", nullptr},
          {"mnuFileEsci", "&Esci", {}, Quando::Sempre}},
         Quando::Sempre},
        {"mnuAggiornamento",
         "&Aggiornamento",
         {{"mnuAggiornamentoNuovo", "&Nuovo documento"},
          {"mnuAggiornamentoEdita", "&Edita documento"},
          {"mnuAggiornamentoCancella", "&Cancella documento"},
          {"mnuAggiornamentoRicerca", "&Ricerca documento"}},
         Quando::ArchivioSenzaEditor},
        {"mnuInterrogaCatalogo", "&Catalogo norme", {}, Quando::Sempre},
        {"mnuStampa",
         "&Stampa",
         {{"mnuStampaCompleta", "Stampa &completa"},
          {"mnuStampaSoloTesti", "Stampa campi &testo"},
          {"mnuStampaSep1", nullptr},
          {"mnuStampaProspetto", "Stampa &prospetto"},
          {"mnuStampaConsistenza", "Stampa c&onsistenza"},
          {"mnuStampaSep2", nullptr},
          {"mnuUtilitaHTML", "Stampa &HTML per controllo CELEX"},
          {"mnuUtilitaHTML_HUDOC", "Stampa HT&ML per controllo HUDOC"}},
         Quando::ArchivioSenzaEditor},
        {"mnuFinestra",
         "Fi&nestra",
         {{"mnuFinestraCascata", "In &cascata", {}, Quando::Sempre},
          {"mnuFinestraOrizzontale", "Affianca &orizzontalmente", {}, Quando::Sempre},
          {"mnuFinestraVerticale", "Affianca &verticalmente", {}, Quando::Sempre}},
         Quando::ArchivioAperto},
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
            {"mnuFileErroriFonti", "&Fonti (errfonti.xxx)"}}}},
         Quando::ArchivioSenzaEditor},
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
          {"mnuUtilitaControllo", "Controllo"}},
         Quando::SenzaEditor},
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
    collegaUscite();
    collegaUtilita();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MDIEditorVelk::aggiornaMenu);
    impostaGeometria();
    MDIForm_Load();
    setUpAccessibility(this);
}

MDIEditorVelk::~MDIEditorVelk()
{
    // The editor goes with the window's children; nothing must answer its going any more.
    disconnect(m_mdi, nullptr, this, nullptr);
}

void MDIEditorVelk::impostaGeometria()
{
    // The place and size come back only on a screen like the one the window was closed on
    // (Qt refuses them on one much larger or smaller); maximized it comes back on any screen.
    const QByteArray ultima = setting(Setting::GeometriaFinestra).toByteArray();
    if (ultima.isEmpty() || !restoreGeometry(ultima))
        geometriaIniziale();
    if (setting(Setting::FinestraMassimizzata).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIEditorVelk::geometriaIniziale()
{
    // Room for the document editor's whole page in its child window, below the menu bar, and
    // for the window manager's title bar and borders, which are not known before the window
    // shows. Where the screen has less room, the window fills it and the editor scrolls.
    constexpr int kCornice = 40;
    ensurePolished();
    // A child window with a parent has its title bar and borders, as it will have in the area.
    QWidget ospite;
    QMdiSubWindow prova(&ospite);
    prova.setWidget(new frmDocumento);
    prova.ensurePolished();
    const int bordo = 2 * m_mdi->frameWidth();
    m_mdi->setMinimumSize(prova.sizeHint() + QSize(bordo, bordo));
    const QSize voluta = minimumSizeHint();
    m_mdi->setMinimumSize(0, 0);
    const QRect schermo = screen()->availableGeometry();
    if (voluta.width() + kCornice > schermo.width() ||
        voluta.height() + kCornice > schermo.height()) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(voluta);
    move(schermo.center() - QPoint(voluta.width() / 2, (voluta.height() + kCornice) / 2));
}

// ---------------------------------------------------------------------------------------------
// Menus

void MDIEditorVelk::creaMenu()
{
    const std::function<void(QMenu*, const Voce&, const Regola&)> aggiungi =
        [&](QMenu* parent, const Voce& voce, const Regola& delMenu) {
            const QString name = QString::fromLatin1(voce.name);
            QAction* action = nullptr;
            Regola regola = delMenu;
            if (voce.quando != Quando::ComeIlMenu) {
                regola.quando = voce.quando;
                regola.attendeComando = false;
            }
            if (!voce.caption) {
                action = parent->addSeparator();
            } else if (!voce.voci.empty()) {
                QMenu* sub = parent->addMenu(QString::fromUtf8(voce.caption));
                sub->setObjectName(name);
                action = sub->menuAction();
                for (const Voce& v : voce.voci)
                    aggiungi(sub, v, regola);
                m_regole.insert(action, {regola.quando, false});
            } else {
                action = parent->addAction(QString::fromUtf8(voce.caption));
                m_regole.insert(action, regola);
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
            const Regola delMenu{voce.quando, menuDiComandiCollegati(voce.name)};
            for (const Voce& v : voce.voci)
                aggiungi(menu, v, delMenu);
        }
        action->setObjectName(name);
        m_menu.insert(name, action);
        m_regole.insert(action, {voce.quando, false});
    }

    const auto collega = [this](const char* name, void (MDIEditorVelk::*handler)()) {
        collegaComando(QString::fromLatin1(name), [this, handler] { (this->*handler)(); });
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

void MDIEditorVelk::collegaUscite()
{
    collegaComando(QStringLiteral("mnuStampaCompleta"), mnuStampaCompleta_Click);
    collegaComando(QStringLiteral("mnuStampaSoloTesti"), mnuStampaSoloTesti_Click);
    collegaComando(QStringLiteral("mnuStampaProspetto"), mnuStampaProspetto_Click);
    collegaComando(QStringLiteral("mnuStampaConsistenza"), mnuStampaConsistenza_Click);
    const auto esporta = [this](unsigned bersagli) {
        return [this, bersagli] { mnuFormatoASCII_Click(bersagli, this); };
    };
    collegaComando(QStringLiteral("mnuFormatoASCIIStorico"), esporta(kEsportazioneStorico));
    collegaComando(QStringLiteral("mnuFormatoASCIIIsis"), esporta(kEsportazioneIsis));
    collegaComando(QStringLiteral("mnuFormatoASCIICassazione"), esporta(kEsportazioneCassazione));
    collegaComando(QStringLiteral("mnuFileNotaDocumenti"), mnuFileNotaDocumenti_Click);
    collegaComando(QStringLiteral("mnuFileNuovi"), mnuFileNuovi_Click);
    const auto errori = [this](TipoErrori tipo) {
        return [this, tipo] { mnuFileErrori_Click(tipo, this); };
    };
    collegaComando(QStringLiteral("mnuFileErroriGenerici"), errori(TipoErrori::Generici));
    collegaComando(QStringLiteral("mnuFileErroriClasse"), errori(TipoErrori::Classificazione));
    collegaComando(QStringLiteral("mnuFileErroriFonti"), errori(TipoErrori::Fonti));
    collegaComando(QStringLiteral("mnuUtilitaHTML"), mnuUtilitaHTML_Click);
    collegaComando(QStringLiteral("mnuUtilitaHTML_HUDOC"), mnuUtilitaHTML_HUDOC_Click);
}

QAction* MDIEditorVelk::menu(const QString& name) const
{
    QAction* action = m_menu.value(name, nullptr);
    // A misspelt name would leave its item greyed, or its rule unapplied, without a word.
    if (!action)
        throw std::invalid_argument("no menu item is named " + name.toStdString());
    return action;
}

QStringList MDIEditorVelk::vociSenzaComando() const
{
    QStringList voci;
    for (auto it = m_menu.cbegin(); it != m_menu.cend(); ++it)
        if (!it.value()->menu() && !it.value()->isSeparator() &&
            !m_regole.value(it.value()).collegata)
            voci << it.key();
    voci.sort();
    return voci;
}

void MDIEditorVelk::collegaComando(const QString& name, std::function<void()> handler,
                                   Quando quando)
{
    QAction* action = menu(name);
    // An item runs one command: wiring it again replaces the one it had.
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this,
            [handler = std::move(handler)] { eseguiComando(handler); });
    Regola& regola = m_regole[action];
    regola.attendeComando = false;
    regola.collegata = true;
    if (quando != Quando::ComeIlMenu)
        regola.quando = quando;
    aggiornaMenu();
}

bool MDIEditorVelk::abilitata(const Regola& regola) const
{
    if (regola.attendeComando)
        return false;
    const bool editor = editorDocumento() != nullptr;
    switch (regola.quando) {
    case Quando::Sempre:
    case Quando::ComeIlMenu:
        return true;
    case Quando::ArchivioAperto:
        return m_archivioAperto;
    case Quando::ArchivioChiuso:
        return !m_archivioAperto;
    case Quando::SenzaEditor:
        return !editor;
    case Quando::ArchivioSenzaEditor:
        return m_archivioAperto && !editor;
    }
    return false;
}

void MDIEditorVelk::aggiornaMenu()
{
    for (auto it = m_regole.cbegin(); it != m_regole.cend(); ++it)
        it.key()->setEnabled(abilitata(it.value()));
    QAction* nuovo = menu(QStringLiteral("mnuFileNuovo"));
    if (m_archivioCreato)
        nuovo->setEnabled(false);
    // While the editor is open, the menus it switches off leave their access keys to its
    // buttons: "&Salva", "&Abbandona" and "&Esci" share their letters with "&Stampa",
    // "&Aggiornamento" and "&Esporta", and a key that two controls of one window share only
    // moves the focus between them.
    const bool editor = editorDocumento() != nullptr;
    for (const Voce& voce : alberoMenu()) {
        QAction* titolo = menu(QString::fromLatin1(voce.name));
        QString testo = QString::fromUtf8(voce.caption);
        if (editor && !titolo->isEnabled())
            testo.remove(u'&');
        titolo->setText(testo);
    }
}

// ---------------------------------------------------------------------------------------------
// The windows

frmDocumento* MDIEditorVelk::editorDocumento() const
{
    const auto windows = m_mdi->subWindowList();
    for (QMdiSubWindow* w : windows)
        if (auto* editor = qobject_cast<frmDocumento*>(w->widget()); editor && editor->aperto())
            return editor;
    return nullptr;
}

QMdiSubWindow* MDIEditorVelk::finestraDocumento() const
{
    frmDocumento* editor = editorDocumento();
    return editor ? qobject_cast<QMdiSubWindow*>(editor->parentWidget()) : nullptr;
}

void MDIEditorVelk::collega(frmSceltaDoc& scelta)
{
    connect(&scelta, &frmSceltaDoc::documentoScelto, this,
            [this](qint64 idDocumento) { mostraDocumento(false, idDocumento); });
    const frmDocumento* editor = editorDocumento();
    scelta.impostaDocumentoAperto(editor ? editor->numeroDocumento() : 0);
    connect(this, &MDIEditorVelk::documentoCambiato, &scelta,
            &frmSceltaDoc::impostaDocumentoAperto);
}

void MDIEditorVelk::collega(frmRicerca& ricerca)
{
    connect(&ricerca, &frmRicerca::ricercaConclusa, this, &MDIEditorVelk::ricercaConclusa);
}

void MDIEditorVelk::collega(frmDocumento& editor)
{
    connect(&editor, &frmDocumento::documentoCambiato, this, &MDIEditorVelk::documentoCambiato);
    connect(&editor, &frmDocumento::chiuso, this, [this, e = &editor] {
        ricordaFinestraDocumento(qobject_cast<QMdiSubWindow*>(e->parentWidget()));
        emit documentoCambiato(0);
        aggiornaMenu();
    });
}

void MDIEditorVelk::mostraDocumento(bool nuovo, qint64 idDocumento)
{
    if (QMdiSubWindow* aperta = finestraDocumento()) {
        m_mdi->setActiveSubWindow(aperta);
        return;
    }
    frmDocumento* editor = frmDocumento::crea(m_mdi);
    collega(*editor);
    // The menus go off before the editor loads: a second editor or an archive-wide run must
    // not start under it.
    aggiornaMenu();
    editor->apri(nuovo, idDocumento, dimensioneFinestraDocumento());
}

namespace {

const QString kMassimizzata = QStringLiteral("massimizzata");

} // namespace

void MDIEditorVelk::ricordaFinestraDocumento(const QMdiSubWindow* finestra) const
{
    if (!finestra)
        return;
    const QSize dimensione =
        finestra->normalGeometry().isValid() ? finestra->normalGeometry().size() : finestra->size();
    setSetting(Setting::StatoDocumento,
               finestra->isMaximized()
                   ? kMassimizzata
                   : QStringLiteral("%1x%2").arg(dimensione.width()).arg(dimensione.height()));
}

QSize MDIEditorVelk::dimensioneFinestraDocumento()
{
    // Maximized unless the user left it smaller; the editor keeps it within the area, whatever
    // the screen the program starts on now.
    const QStringList lati = setting(Setting::StatoDocumento).toString().split(QLatin1Char('x'));
    if (lati.size() != 2)
        return {};
    bool larghezzaLetta = false;
    bool altezzaLetta = false;
    const QSize dimensione(lati[0].toInt(&larghezzaLetta), lati[1].toInt(&altezzaLetta));
    if (!larghezzaLetta || !altezzaLetta || dimensione.isEmpty())
        return {};
    return dimensione;
}

MDIEditorVelk::SceltaDoc MDIEditorVelk::mostraSceltaDoc(bool cancella)
{
    // An archive without documents is the user's hint to add one; a list that could not be
    // read is told as such, never taken for an empty archive.
    const auto carica = [](frmSceltaDoc& scelta) {
        try {
            WaitCursor wait;
            return scelta.Form_Load() ? SceltaDoc::Mostrata : SceltaDoc::Vuoto;
        } catch (const Error& e) {
            msgBox(QStringLiteral("Impossibile leggere l'elenco dei documenti dell'archivio.\n") +
                   e.description());
            return SceltaDoc::Errore;
        }
    };
    if (!cancella) {
        frmSceltaDoc scelta(false, this);
        collega(scelta);
        if (const SceltaDoc esito = carica(scelta); esito != SceltaDoc::Mostrata)
            return esito;
        runModal(scelta);
        return SceltaDoc::Mostrata;
    }
    // One chooser for deleting at a time. One closed a moment ago may still wait for its
    // deletion: that one does not count.
    if (m_sceltaCancella && m_sceltaCancella->isVisible()) {
        m_sceltaCancella->raise();
        m_sceltaCancella->activateWindow();
        return SceltaDoc::Mostrata;
    }
    auto scelta = std::make_unique<frmSceltaDoc>(true, this);
    scelta->setAttribute(Qt::WA_DeleteOnClose);
    collega(*scelta);
    if (const SceltaDoc esito = carica(*scelta); esito != SceltaDoc::Mostrata)
        return esito;
    scelta->setModal(false);
    scelta->show();
    m_sceltaCancella = scelta.release();
    return SceltaDoc::Mostrata;
}

void MDIEditorVelk::ricercaConclusa(const QVector<qint64>& trovati)
{
    if (trovati.isEmpty())
        return;
    ModuleVelkEditor& m = modulo();
    m.idTrovati = trovati;
    m.nTrovati = trovati.size();
    m.ricercaAttiva = true;
    // The editor opens on the first hit and steps through the hits.
    mostraDocumento(false, trovati.front());
}

bool MDIEditorVelk::loginAmministratore()
{
    if (!m_frmLogin)
        m_frmLogin = new frmLogin(this);
    return m_frmLogin->mostra();
}

// ---------------------------------------------------------------------------------------------
// Commands

void MDIEditorVelk::titoloSenzaArchivio()
{
    setWindowTitle(QStringLiteral("Editore Velk"));
}

void MDIEditorVelk::MDIForm_Load()
{
    titoloSenzaArchivio();
    aggiornaMenu();
    ModuleVelkEditor& m = modulo();
    m.nTrovati = 0;
    m.aggiornamentoBatch = false;
    m.notaDocModificata = false;
    m.amministratore = false;
}

void MDIEditorVelk::mnuFileApri_Click()
{
    // Every failure ends the command, told by the command guard: cancelling the dialog too.
    ModuleVelkEditor& m = modulo();
    FileDialogRequest request = richiestaArchivio(QStringLiteral("Apri archivio"));
    request.mustExist = true;
    const std::optional<QString> chosen = dialogs().chooseFile(request);
    if (!chosen)
        throw Error(ErrCancel);
    // Nothing changes until the file has opened as an archive. The open checks the whole file
    // and brings an archive of an older layout up to date, which takes seconds on a large one.
    db::DatabasePtr archivio = [&] {
        WaitCursor wait;
        return openArchive(*chosen);
    }();
    m.dbArchivio = std::move(archivio);
    m.pathDatabase = *chosen;
    setWindowTitle(
        QStringLiteral("Velk Editor (%1)").arg(QDir::toNativeSeparators(m.pathDatabase)));
    m_archivioAperto = true;
    aggiornaMenu();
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
        // Dropped without closing: nothing of the editor's own closing runs.
        ricordaFinestraDocumento(documento);
        delete documento;
        emit documentoCambiato(0);
    }
    // The chooser for deleting lists the documents of the archive that closes: it goes too.
    if (m_sceltaCancella)
        m_sceltaCancella->close();
    ModuleVelkEditor& m = modulo();
    // A batch run may have closed it already.
    if (m.dbArchivio)
        m.dbArchivio->close();
    m_archivioAperto = false;
    m_archivioCreato = false;
    aggiornaMenu();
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
    verificaNomeNuovoArchivio(path);

    frmInformazione informazione(this);
    runModal(informazione);
    if (!informazione.infoNuovoArchivio()) {
        msgBox(QStringLiteral("Archivio nuovo non creato!"), Buttons::Ok, Icon::Information);
        return;
    }
    {
        WaitCursor wait;
        creaNuovoArchivio(path, *informazione.infoNuovoArchivio(), mdbPath(kTemplateArchive));
    }
    modulo().pathDatabase = path;
    // The new archive is closed: the user opens it with "Apri database".
    m_archivioCreato = true;
    aggiornaMenu();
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
    setSetting(Setting::GeometriaFinestra, saveGeometry());
    setSetting(Setting::FinestraMassimizzata, isMaximized());
    ricordaFinestraDocumento(finestraDocumento());
    // The program ends at once, whatever other windows are open; nothing is saved. Only the
    // running program has an event loop to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MDIEditorVelk::mnuAggiornamentoNuovo_Click()
{
    modulo().ricercaAttiva = false;
    mostraDocumento(true, 0);
}

void MDIEditorVelk::mnuAggiornamentoEdita_Click()
{
    modulo().ricercaAttiva = false;
    const SceltaDoc esito = mostraSceltaDoc(false);
    if (esito == SceltaDoc::Vuoto)
        msgBox(QStringLiteral("Archivio nuovo: inserire un documento nuovo!"));
    // The chooser has closed over the editor it opened: the main window and the editor come
    // forward again, with the focus where the indexer starts.
    if (QMdiSubWindow* finestra = finestraDocumento(); finestra && esito == SceltaDoc::Mostrata) {
        activateWindow();
        m_mdi->setActiveSubWindow(finestra);
        editorDocumento()->fuocoIniziale();
    }
}

void MDIEditorVelk::mnuAggiornamentoCancella_Click()
{
    if (mostraSceltaDoc(true) == SceltaDoc::Vuoto)
        msgBox(QStringLiteral("Archivio nuovo: non è possibile cancellare nessun documento!"));
}

void MDIEditorVelk::mnuAggiornamentoRicerca_Click()
{
    // Only hits the user confirms with "Interroga" put the editor in search mode.
    modulo().ricercaAttiva = false;
    frmRicerca ricerca(this);
    collega(ricerca);
    runModal(ricerca);
}

} // namespace velk
