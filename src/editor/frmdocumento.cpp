#include "editor/frmdocumento.h"

#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/frmhelptastifunzione.h"
#include "editor/frmimmissionetesto.h"
#include "editor/rivista.h"
#include "editor/salvadocumento.h"
#include "gui/comando.h"
#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/liste.h"
#include "gui/qtdialogs.h"
#include "gui/testocasella.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "sources/pulsantifonti.h"
#include "subeditors/frmriassunto.h"
#include "subeditors/pulsanticlassificazione.h"
#include "subeditors/pulsantidocumento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTimer>

namespace velk {

namespace {

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");

QString messaggioCaricamentoIncompleto(const QString& numero, const Error& e)
{
    return QStringLiteral("Il documento %1 non è stato caricato per intero (%2).\n"
                          "Non potrà essere salvato: si perderebbe quanto non è stato letto.")
        .arg(numero, e.description());
}

using PulsanteUi = QPushButton* Ui::frmDocumento::*;

// The text buttons, whose pictures come from files of the program folder, with the picture
// each shows before a document is loaded.
struct PulsanteTesto {
    const char* nome;
    PulsanteUi pulsante;
    const QString& immagine;
};
const PulsanteTesto kPulsantiTesto[] = {
    {"cmdTraduzione", &Ui::frmDocumento::cmdTraduzione, kImmagineExport},
    {"cmdRiassunto", &Ui::frmDocumento::cmdRiassunto, kImmagineWrite},
    {"cmdSommario", &Ui::frmDocumento::cmdSommario, kImmagineWrite},
    {"cmdInTemaDi", &Ui::frmDocumento::cmdInTemaDi, kImmagineWrite},
    {"cmdEnglishAbstract", &Ui::frmDocumento::cmdEnglishAbstract, kImmagineWrite},
    {"cmdNota", &Ui::frmDocumento::cmdNota, kImmagineNpad},
    {"cmdNotaDoc", &Ui::frmDocumento::cmdNotaDoc, kImmagineNpadwrit},
};

// The function keys and the buttons they press (F1, the help window, has no button).
const std::pair<int, PulsanteUi> kTastiFunzione[] = {
    {Qt::Key_F2, &Ui::frmDocumento::cmdDuplica},
    {Qt::Key_F3, &Ui::frmDocumento::cmdAbbandona},
    {Qt::Key_F4, &Ui::frmDocumento::cmdSalva},
    {Qt::Key_F5, &Ui::frmDocumento::cmdIndietro},
    {Qt::Key_F6, &Ui::frmDocumento::cmdAvanti},
    {Qt::Key_F7, &Ui::frmDocumento::cmdResponsabilitaN},
    {Qt::Key_F8, &Ui::frmDocumento::cmdClasseN},
    {Qt::Key_F9, &Ui::frmDocumento::cmdFonteN},
    {Qt::Key_F10, &Ui::frmDocumento::cmdRiassunto},
    {Qt::Key_F11, &Ui::frmDocumento::cmdSommario},
    {Qt::Key_F12, &Ui::frmDocumento::cmdEsci},
};

bool tastoFunzione(int tasto)
{
    return tasto >= Qt::Key_F1 && tasto <= Qt::Key_F12;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

frmDocumento* frmDocumento::crea(QMdiArea* area)
{
    auto* editor = new frmDocumento;
    QMdiSubWindow* finestra = area->addSubWindow(editor);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->installEventFilter(editor);
    return editor;
}

frmDocumento::frmDocumento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDocumento"));
    setWindowTitle(QStringLiteral("Documento"));
    m_ui.setupUi(this);
    for (const CampoDocumento& campo : campiDocumento()) {
        auto* casella = findChild<QWidget*>(QLatin1String(campo.nome));
        if (!casella)
            qFatal("frmDocumento: nessuna casella %s", campo.nome);
        m_caselle.append({&campo, casella});
    }
    for (const PulsanteTesto& t : kPulsantiTesto)
        impostaImmagine(QLatin1String(t.nome), t.immagine);
    collegaComandi();
    setUpAccessibility(this);
}

frmDocumento::~frmDocumento()
{
    // The widgets go after this body; their last focus changes must not run the window's checks.
    m_chiuso = true;
}

void frmDocumento::apri(bool modalitaNuovo, qint64 idDocumento, QSize dimensione)
{
    // The chooser's and the search's road: no translation of an earlier document is carried
    // over.
    if (!modalitaNuovo)
        documentoCorrente().testoTraduzione.clear();
    Form_Load(modalitaNuovo, idDocumento);
    // Shown first, then the focus. Showing the child window moves the focus about inside it, and
    // through the review code: that is no leaving of the box by the user, and checks nothing.
    const QScopedValueRollback inMostra(m_inMostra, true);
    auto* finestra = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!finestra) {
        show();
    } else if (dimensione.isEmpty()) {
        // The form is laid out to be whole in the main window's area from a laptop's screen up.
        finestra->showMaximized();
    } else {
        finestra->show();
        finestra->move(0, 0);
        if (QMdiArea* area = finestra->mdiArea())
            finestra->resize(dimensione.boundedTo(area->viewport()->size()));
    }
    fuocoIniziale();
}

void frmDocumento::fuocoIniziale()
{
    // The first box the indexer fills, where the function keys work as well.
    m_ui.txtCPer->setFocus(Qt::OtherFocusReason);
}

void frmDocumento::fuocoDopoDialogo(QWidget* accanto)
{
    if (m_chiuso)
        return;
    // A function key pressed in a data box, or a box the dialog's own checks chose (the year of
    // the classification), keeps the focus there. A button clicked gives it to the list the
    // dialog (or the deletion, with its question) changed or the box the button serves, or else
    // back to the box the user came from: the function keys work there at once, never from the
    // button.
    QWidget* prima = focusWidget();
    if (prima && m_controlliDati.contains(prima))
        return;
    QWidget* dove = accanto ? accanto : m_ultimaCasella.data();
    if (!dove || !dove->isEnabled() || dove->isHidden())
        dove = m_ui.txtTitolo;
    dove->setFocus(Qt::OtherFocusReason);
}

QSize frmDocumento::sizeHint() const
{
    return m_ui.scrDocumento->widget()->sizeHint();
}

void frmDocumento::Form_Load(bool modalitaNuovo, qint64 idDocumento)
{
    m_modalitaNuovo = modalitaNuovo;
    m_db = modulo().dbArchivio;
    m_caricamentoIncompleto = false;
    try {
        if (!m_db || !m_db->isOpen())
            throw Error(ErrObjectNotSet);
        CaricaCombo();
        indiceResponsabilita = indiceClassificazione = indiceFonte = -1;
        mostraModalita();
        if (m_modalitaNuovo) {
            m_ui.txtID->clear();
            SvuotaDocumento();
        } else {
            m_ui.txtID->setText(QString::number(idDocumento));
            CaricaDocumento();
        }
    } catch (const Error& e) {
        // Whatever the opening could not fill must not reach the archive.
        m_caricamentoIncompleto = true;
        msgBox(e.description());
    }
}

qint64 frmDocumento::numeroDocumento() const
{
    return NumeroDocumento(m_ui.txtID->text());
}

void frmDocumento::mostraModalita()
{
    m_ui.cmdSalva->setVisible(!m_modalitaNuovo);
    m_ui.cmdDuplica->setVisible(!m_modalitaNuovo);
}

void frmDocumento::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmDocumento::Form_Unload()
{
    if (m_chiuso)
        return;
    m_chiuso = true;
    emit chiuso();
}

void frmDocumento::scarica()
{
    if (auto* finestra = qobject_cast<QMdiSubWindow*>(parentWidget()))
        finestra->close();
    else
        close();
}

// ---------------------------------------------------------------------------------------------
// The boxes and the document

CampiDocumento frmDocumento::raccogliCampi() const
{
    CampiDocumento c;
    for (const auto& [campo, casella] : m_caselle) {
        if (auto* e = qobject_cast<QLineEdit*>(casella)) {
            c.*campo->valore = e->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(casella)) {
            c.*campo->valore = testoCombo(combo);
            c.*campo->voci = vociCombo(combo);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(casella)) {
            c.*campo->valore = testoCasella(t);
        }
    }
    return c;
}

void frmDocumento::mostraCampi(const CampiDocumento& c)
{
    for (const auto& [campo, casella] : std::as_const(m_caselle)) {
        const QString& valore = c.*campo->valore;
        if (auto* e = qobject_cast<QLineEdit*>(casella)) {
            e->setText(valore);
        } else if (auto* combo = qobject_cast<QComboBox*>(casella)) {
            impostaTestoCombo(combo, valore);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(casella)) {
            // Compared by the same reading that gathers the box, so that a text shown again
            // unchanged keeps the user's place in it.
            if (testoCasella(t) != valore)
                mostraTestoCasella(t, valore);
        }
    }
}

void frmDocumento::svuotaListe()
{
    riempiLista(m_ui.lstResponsabilita, {});
    riempiLista(m_ui.lstClassificazione, {});
    riempiLista(m_ui.lstFonte, {});
    indiceResponsabilita = indiceClassificazione = indiceFonte = -1;
}

void frmDocumento::mostraCaricato(const DocumentoCaricato& caricato)
{
    riempiLista(m_ui.lstResponsabilita, caricato.lstResponsabilita);
    riempiLista(m_ui.lstClassificazione, caricato.lstClassificazione);
    riempiLista(m_ui.lstFonte, caricato.lstFonte);
    for (auto it = caricato.immagini.cbegin(); it != caricato.immagini.cend(); ++it)
        impostaImmagine(it.key(), it.value());
}

void frmDocumento::impostaImmagine(const QString& pulsante, const QString& file)
{
    for (const PulsanteTesto& t : kPulsantiTesto) {
        if (pulsante != QLatin1String(t.nome))
            continue;
        QPushButton* b = m_ui.*t.pulsante;
        b->setIcon(QIcon(QPixmap(QDir(programFolder()).filePath(file))));
        // Which picture a button shows, readable without comparing images.
        b->setProperty("immagine", file);
        return;
    }
}

void frmDocumento::CaricaCombo()
{
    CampiDocumento c = raccogliCampi();
    velk::CaricaCombo(*m_db, c);
    riempiCombo(m_ui.ComboLIN, c.vociLIN, c.comboLIN);
    riempiCombo(m_ui.ComboTD, c.vociTD, c.comboTD);
    riempiCombo(m_ui.ComboTAbs, c.vociTAbs, c.comboTAbs);
    riempiCombo(m_ui.ComboBib, c.vociBib, c.comboBib);
    m_ui.txtAnnoPr->setText(c.txtAnnoPr);
}

void frmDocumento::SvuotaDocumento()
{
    CampiDocumento c = raccogliCampi();
    velk::SvuotaDocumento(*m_db, c, documentoCorrente());
    mostraCampi(c);
    svuotaListe();
    m_caricamentoIncompleto = false;
}

void frmDocumento::CaricaDocumento()
{
    CampiDocumento c = raccogliCampi();
    DocumentoCaricato caricato;
    const qint64 numero = NumeroDocumento(c.txtID);
    std::optional<Error> errore;
    try {
        WaitCursor attesa;
        velk::CaricaDocumento(*m_db, numero, c, documentoCorrente(), caricato);
    } catch (const Error& e) {
        errore = e;
    }
    m_caricamentoIncompleto = errore.has_value();
    mostraCampi(c);
    mostraCaricato(caricato);
    for (const Avviso& avviso : caricato.avvisi)
        mostraAvviso(avviso);
    if (errore)
        msgBox(messaggioCaricamentoIncompleto(QString::number(numero), *errore));
}

// ---------------------------------------------------------------------------------------------
// Record commands

void frmDocumento::passo(Verso verso)
{
    eseguiComando([&] {
        const std::optional<QVector<qint64>> trovati = TrovatiAttivi(modulo());
        const std::optional<qint64> id =
            PassoDocumento(*m_db, numeroDocumento(), verso, trovati ? &*trovati : nullptr);
        if (!id)
            return;
        // What the window shows now is a stored document: a later save must update it, not
        // insert a copy of it.
        if (m_modalitaNuovo) {
            m_modalitaNuovo = false;
            mostraModalita();
        }
        m_ui.txtID->setText(QString::number(*id));
        SvuotaDocumento();
        CaricaDocumento();
        fuocoIniziale();
    });
}

void frmDocumento::cmdAvanti_Click()
{
    passo(Verso::Avanti);
}

void frmDocumento::cmdIndietro_Click()
{
    passo(Verso::Indietro);
}

bool frmDocumento::salva(bool* focusSulCampo)
{
    if (m_caricamentoIncompleto) {
        msgBox(QStringLiteral(
                   "Il documento non è stato caricato per intero e non può essere salvato."),
               Buttons::Ok, Icon::None, kTitoloAttenzione);
        return false;
    }
    if (!m_db || !m_db->isOpen()) {
        msgBox(Error(ErrObjectInvalid).description());
        return false;
    }
    CampiDocumento c = raccogliCampi();
    ContestoSalvataggio ctx{
        *m_db, c, documentoCorrente(), m_nuovoDocumento, ConfermaNuovoValore, ChiediFormaEstesa};
    const EsitoSalvataggio esito = SalvaDocumento(ctx);
    msgBox(esito.messaggio, Buttons::Ok, Icon::None, esito.titolo);
    if (esito.salvato()) {
        m_nuovoDocumento = false;
        m_ui.txtID->setText(c.txtID);
    } else if (!esito.campoFocus.isEmpty()) {
        if (auto* campo = findChild<QWidget*>(esito.campoFocus)) {
            campo->setFocus();
            if (focusSulCampo)
                *focusSulCampo = true;
        }
    }
    return esito.salvato();
}

void frmDocumento::cmdSalva_Click()
{
    m_nuovoDocumento = m_modalitaNuovo;
    bool focusSulCampo = false;
    salva(&focusSulCampo);
    // A refusal that names the box to correct keeps the focus there: taken on to the number,
    // it would check the review code again and repeat the message just shown.
    if (!focusSulCampo)
        m_ui.txtID->setFocus();
}

void frmDocumento::cmdEsci_Click()
{
    m_nuovoDocumento = m_modalitaNuovo;
    const bool salvato = salva();
    modulo().nTrovati = 0;
    if (salvato)
        scarica();
}

void frmDocumento::cmdAbbandona_Click()
{
    modulo().nTrovati = 0;
    scarica();
}

void frmDocumento::cmdDuplica_Click()
{
    const QString numeroPrima = m_ui.txtID->text();
    const bool nuovoPrima = m_nuovoDocumento;
    bool salvato = false;
    bool focusSulCampo = false;
    eseguiComando([&] {
        const qint64 proposto = NumeroProposto(*m_db);
        m_nuovoDocumento = true;
        m_ui.txtID->setText(QString::number(proposto));
        salvato = salva(&focusSulCampo);
    });
    // A copy that was not stored leaves the window on the document it showed, so that a later
    // save does not address a number without a row.
    if (!salvato) {
        m_ui.txtID->setText(numeroPrima);
        m_nuovoDocumento = nuovoPrima;
    }
    if (!focusSulCampo)
        m_ui.txtID->setFocus();
}

// ---------------------------------------------------------------------------------------------
// List, text and source commands: each opens its dialog on the shared document

void frmDocumento::ricostruisciListe()
{
    const DocumentoInMemoria& doc = documentoCorrente();
    RicostruisciListaResponsabilita(m_ui.lstResponsabilita, doc);
    RicostruisciListaFonti(m_ui.lstFonte, doc);
}

void frmDocumento::cmdResponsabilitaN_Click()
{
    // "Esci e salva" appends the new author at the end of the list.
    indiceResponsabilita = -1;
    if (NuovaResponsabilita(this))
        ricostruisciListe();
    fuocoDopoDialogo(m_ui.lstResponsabilita);
}

void frmDocumento::cmdResponsabilitaM_Click()
{
    if (ModificaResponsabilita(this, indiceResponsabilita))
        ricostruisciListe();
    fuocoDopoDialogo(m_ui.lstResponsabilita);
}

void frmDocumento::cmdResponsabilitaD_Click()
{
    EliminaSelezionati(m_ui.lstResponsabilita, documentoCorrente().responsabilita);
    fuocoDopoDialogo(m_ui.lstResponsabilita);
}

void frmDocumento::cmdClasseN_Click()
{
    mostraClassificazione(InserisciClassificazione(this, m_ui.txtAA->text()));
}

void frmDocumento::cmdClasseM_Click()
{
    ContestoClassificazione ctx;
    ctx.indiceClassificazione = indiceClassificazione;
    mostraClassificazione(ModificaClassificazione(this, m_ui.txtAA->text(), ctx));
}

void frmDocumento::mostraClassificazione(EsitoClassificazione esito)
{
    if (esito == EsitoClassificazione::AnnoMancante)
        m_ui.txtAA->setFocus(); // the year chooses the scheme: it is filled first
    else if (esito == EsitoClassificazione::Salvata)
        RicostruisciListaClassificazione(m_ui.lstClassificazione, documentoCorrente());
    fuocoDopoDialogo(m_ui.lstClassificazione);
}

void frmDocumento::cmdClasseD_Click()
{
    EliminaSelezionati(m_ui.lstClassificazione, documentoCorrente().classificazioni);
    fuocoDopoDialogo(m_ui.lstClassificazione);
}

void frmDocumento::cmdFonteN_Click()
{
    if (NuovaFonte(this))
        ricostruisciListe();
    fuocoDopoDialogo(m_ui.lstFonte);
}

void frmDocumento::cmdFonteM_Click()
{
    if (ModificaFonte(this, indiceFonte))
        ricostruisciListe();
    fuocoDopoDialogo(m_ui.lstFonte);
}

void frmDocumento::cmdFonteD_Click()
{
    EliminaSelezionati(m_ui.lstFonte, documentoCorrente().fonti);
    fuocoDopoDialogo(m_ui.lstFonte);
}

void frmDocumento::cmdFonteT_Click()
{
    CopiaFonteInNota(m_ui.txtNota, testoCombo(m_ui.ComboTD), indiceFonte);
    fuocoDopoDialogo(m_ui.txtNota);
}

void frmDocumento::mostraImmagine(const std::optional<ImmagineTesto>& immagine)
{
    if (immagine)
        impostaImmagine(immagine->pulsante, immagine->immagine);
}

void frmDocumento::cmdTraduzione_Click()
{
    mostraImmagine(ApriTraduzione(this, {m_modalitaNuovo, m_ui.txtID->text()}));
    fuocoDopoDialogo(m_ui.txtTitolo);
}

void frmDocumento::cmdNotaDoc_Click()
{
    mostraImmagine(ApriNotaDoc(this, {m_modalitaNuovo, m_ui.txtID->text()}));
    fuocoDopoDialogo();
}

void frmDocumento::cmdRiassunto_Click()
{
    mostraImmagine(frmRiassunto::mostra(QStringLiteral("0"), this));
    fuocoDopoDialogo();
}

void frmDocumento::cmdSommario_Click()
{
    mostraImmagine(frmRiassunto::mostra(QStringLiteral("1"), this));
    fuocoDopoDialogo();
}

void frmDocumento::cmdInTemaDi_Click()
{
    mostraImmagine(frmRiassunto::mostra(QStringLiteral("2"), this));
    fuocoDopoDialogo();
}

void frmDocumento::cmdEnglishAbstract_Click()
{
    mostraImmagine(frmRiassunto::mostra(QStringLiteral("3"), this));
    fuocoDopoDialogo();
}

// ---------------------------------------------------------------------------------------------
// Keys, focus and the review code

void frmDocumento::InoltraTasto(int tasto)
{
    if (tasto == Qt::Key_F1) {
        frmHelpTastiFunzione help(this);
        runModal(help);
        return;
    }
    for (const auto& [codice, pulsante] : kTastiFunzione) {
        if (codice != tasto)
            continue;
        QPushButton* b = m_ui.*pulsante;
        // A hidden button's key does nothing.
        if (!b->isHidden() && b->isEnabled())
            b->click();
        return;
    }
}

void frmDocumento::selezionaTutto(QWidget* c)
{
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        if (!e->text().isEmpty())
            e->selectAll();
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(c)) {
        if (!t->toPlainText().isEmpty())
            t->selectAll();
    }
}

void frmDocumento::lstResponsabilita_GotFocus()
{
    if (m_ui.lstResponsabilita->count() > 0)
        m_ui.lstResponsabilita->item(0)->setSelected(true);
}

void frmDocumento::txtCPer_LostFocus()
{
    m_uscitaCPer.esegui();
}

void frmDocumento::verificaRivista()
{
    if (m_chiuso || m_inMostra || !m_db)
        return;
    eseguiComando([&] {
        const std::optional<QString> titolo = TitoloRivista(*m_db, m_ui.txtCPer->text());
        if (titolo) {
            m_ui.txtRivista->setText(*titolo);
        } else {
            msgBox(QStringLiteral("Codice periodico errato!"), Buttons::Ok, Icon::None,
                   kTitoloAttenzione);
            m_ui.txtCPer->setFocus();
        }
    });
}

bool frmDocumento::eventFilter(QObject* watched, QEvent* event)
{
    if (m_chiuso)
        return QWidget::eventFilter(watched, event);
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange && !m_inMostra) {
        // Maximizing or restoring the child window hides and shows it again, which moves the
        // focus on from the box it was in: no leaving by the user, and the box gets it back.
        m_inMostra = true;
        QTimer::singleShot(0, this, [this, prima = QPointer<QWidget>(focusWidget())] {
            m_inMostra = false;
            if (prima && prima->isVisible())
                prima->setFocus(Qt::OtherFocusReason);
        });
        return QWidget::eventFilter(watched, event);
    }
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* tasto = static_cast<QKeyEvent*>(event);
        if (!w || !m_controlliDati.contains(w) || !tastoFunzione(tasto->key()))
            break;
        // The key code alone decides: Ctrl+F4 saves like F4 instead of closing the window, and
        // F4 in a combo saves instead of opening its list.
        tasto->accept();
        if (event->type() == QEvent::KeyPress)
            InoltraTasto(tasto->key());
        return true;
    }
    case QEvent::FocusIn:
        if (w && m_controlliDati.contains(w))
            m_ultimaCasella = w;
        if (w == m_ui.lstResponsabilita)
            lstResponsabilita_GotFocus();
        else if (m_caselleSelezione.contains(w))
            selezionaTutto(w);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Wiring

void frmDocumento::collegaComandi()
{
    const Ui::frmDocumento& u = m_ui;
    connect(u.cmdAvanti, &QPushButton::clicked, this, &frmDocumento::cmdAvanti_Click);
    connect(u.cmdIndietro, &QPushButton::clicked, this, &frmDocumento::cmdIndietro_Click);
    connect(u.cmdSalva, &QPushButton::clicked, this, &frmDocumento::cmdSalva_Click);
    connect(u.cmdEsci, &QPushButton::clicked, this, &frmDocumento::cmdEsci_Click);
    connect(u.cmdAbbandona, &QPushButton::clicked, this, &frmDocumento::cmdAbbandona_Click);
    connect(u.cmdDuplica, &QPushButton::clicked, this, &frmDocumento::cmdDuplica_Click);
    connect(u.cmdResponsabilitaN, &QPushButton::clicked, this,
            &frmDocumento::cmdResponsabilitaN_Click);
    connect(u.cmdResponsabilitaM, &QPushButton::clicked, this,
            &frmDocumento::cmdResponsabilitaM_Click);
    connect(u.cmdResponsabilitaD, &QPushButton::clicked, this,
            &frmDocumento::cmdResponsabilitaD_Click);
    connect(u.cmdClasseN, &QPushButton::clicked, this, &frmDocumento::cmdClasseN_Click);
    connect(u.cmdClasseM, &QPushButton::clicked, this, &frmDocumento::cmdClasseM_Click);
    connect(u.cmdClasseD, &QPushButton::clicked, this, &frmDocumento::cmdClasseD_Click);
    connect(u.cmdFonteN, &QPushButton::clicked, this, &frmDocumento::cmdFonteN_Click);
    connect(u.cmdFonteM, &QPushButton::clicked, this, &frmDocumento::cmdFonteM_Click);
    connect(u.cmdFonteD, &QPushButton::clicked, this, &frmDocumento::cmdFonteD_Click);
    connect(u.cmdFonteT, &QPushButton::clicked, this, &frmDocumento::cmdFonteT_Click);
    connect(u.cmdTraduzione, &QPushButton::clicked, this, &frmDocumento::cmdTraduzione_Click);
    connect(u.cmdNotaDoc, &QPushButton::clicked, this, &frmDocumento::cmdNotaDoc_Click);
    connect(u.cmdRiassunto, &QPushButton::clicked, this, &frmDocumento::cmdRiassunto_Click);
    connect(u.cmdSommario, &QPushButton::clicked, this, &frmDocumento::cmdSommario_Click);
    connect(u.cmdInTemaDi, &QPushButton::clicked, this, &frmDocumento::cmdInTemaDi_Click);
    connect(u.cmdEnglishAbstract, &QPushButton::clicked, this,
            &frmDocumento::cmdEnglishAbstract_Click);
    // cmdNota ("Campo nota (desueto)") has no command.

    // The current positions follow the line the user last clicked or moved to; a list emptied
    // for a rebuild leaves them alone.
    const std::pair<QListWidget*, qint64 frmDocumento::*> liste[] = {
        {u.lstResponsabilita, &frmDocumento::indiceResponsabilita},
        {u.lstClassificazione, &frmDocumento::indiceClassificazione},
        {u.lstFonte, &frmDocumento::indiceFonte},
    };
    for (const auto& [l, indice] : liste) {
        connect(l, &QListWidget::clicked, this,
                [this, l = l, indice = indice] { this->*indice = l->currentRow(); });
        connect(l, &QListWidget::currentRowChanged, this, [this, indice = indice](int riga) {
            if (riga >= 0)
                this->*indice = riga;
        });
    }

    connect(u.txtID, &QLineEdit::textChanged, this,
            [this](const QString& testo) { emit documentoCambiato(NumeroDocumento(testo)); });
    m_uscitaCPer.sorveglia(u.txtCPer);

    // The controls that pass the function keys on, and the boxes that select their text.
    m_controlliDati = {u.txtID,
                       u.txtAnnoPr,
                       u.txtCPer,
                       u.txtFascicolo,
                       u.txtAnnata,
                       u.txtVolume,
                       u.txtParte,
                       u.txtSerie,
                       u.txtSuppl,
                       u.txtSez,
                       u.txtPagine,
                       u.txtGG,
                       u.txtMM,
                       u.txtAA,
                       u.txtTitolo,
                       u.txtNota,
                       u.ComboLIN,
                       u.ComboTD,
                       u.ComboTAbs,
                       u.ComboBib,
                       u.lstResponsabilita,
                       u.lstClassificazione,
                       u.lstFonte};
    m_caselleSelezione = {u.txtCPer,  u.txtFascicolo, u.txtAnnata, u.txtVolume, u.txtParte,
                          u.txtSerie, u.txtSuppl,     u.txtSez,    u.txtPagine, u.txtGG,
                          u.txtMM,    u.txtAA,        u.txtTitolo, u.txtNota};
    for (QWidget* w : std::as_const(m_controlliDati))
        w->installEventFilter(this);
}

} // namespace velk
