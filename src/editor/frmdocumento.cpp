#include "editor/frmdocumento.h"

#include "sources/pulsantifonti.h"
#include "subeditors/frmriassunto.h"
#include "subeditors/listedocumento.h"
#include "subeditors/pulsanticlassificazione.h"
#include "subeditors/pulsantidocumento.h"
#include "subeditors/riassunto.h"

#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/frmhelptastifunzione.h"
#include "editor/rivista.h"
#include "gui/qtdialogs.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velk {

QPointer<frmDocumento> frmDocumento::s_istanza;

namespace {

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");
const QString kCodicePeriodicoErrato = QStringLiteral("Codice periodico errato!");

QString messaggioCaricamentoIncompleto(const QString& numero, const Error& e)
{
    return QStringLiteral("Il documento %1 non è stato caricato per intero (%2).\n"
                          "Non potrà essere salvato: si perderebbe quanto non è stato letto.")
        .arg(numero, e.description());
}
const QString kSalvataggioRifiutato =
    QStringLiteral("Il documento non è stato caricato per intero e non può essere salvato.");

frmDocumento::RichiestaFormaEstesa& richiestaFormaEstesa()
{
    static frmDocumento::RichiestaFormaEstesa richiesta;
    return richiesta;
}

// A command that reaches the archive tells the user when the archive fails it, instead of
// letting the error out of the event loop.
template <typename F> void protetto(F&& comando)
{
    try {
        comando();
    } catch (const Error& e) {
        msgBox(e.description());
    }
}

// The pictures of the buttons that have no file of their own, drawn at run time.
enum class Figura { Nuovo, Modifica, Elimina, CopiaInNota, Duplica, Indietro, Avanti };

QIcon disegna(Figura figura)
{
    constexpr int lato = 20;
    QPixmap pixmap(lato, lato);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor inchiostro(40, 40, 40);
    switch (figura) {
    case Figura::Nuovo:
        p.setPen(QPen(QColor(20, 120, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 4), QPointF(10, 16));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        break;
    case Figura::Modifica:
        p.setPen(QPen(inchiostro, 1));
        p.setBrush(QColor(240, 190, 40));
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(14, 4), QPointF(17, 7), QPointF(9, 17)}));
        p.setBrush(inchiostro);
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(9, 17), QPointF(4, 18)}));
        break;
    case Figura::Elimina:
        p.setPen(QPen(QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
        break;
    case Figura::CopiaInNota:
        p.setPen(QPen(inchiostro, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 13, 10));
        p.setPen(QPen(QColor(60, 60, 160), 1));
        p.drawLine(QPointF(6, 12), QPointF(14, 12));
        p.drawLine(QPointF(6, 15), QPointF(14, 15));
        p.setPen(QPen(QColor(20, 110, 40), 2));
        p.drawLine(QPointF(10, 1), QPointF(10, 7));
        p.setBrush(QColor(20, 110, 40));
        p.drawPolygon(QPolygonF({QPointF(10, 9), QPointF(7, 5), QPointF(13, 5)}));
        break;
    case Figura::Duplica:
        p.setPen(QPen(inchiostro, 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 5.5, 10, 12));
        break;
    case Figura::Indietro:
    case Figura::Avanti: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 160));
        const bool avanti = figura == Figura::Avanti;
        const qreal punta = avanti ? 16 : 4;
        const qreal base = avanti ? 6 : 14;
        p.drawPolygon(QPolygonF({QPointF(punta, 10), QPointF(base, 3), QPointF(base, 17)}));
        break;
    }
    }
    p.end();
    return QIcon(pixmap);
}

QPushButton* pulsanteFigura(QWidget* parent, const QString& nome, const QString& suggerimento)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(34, 32);
    return b;
}

QLineEdit* casella(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    return e;
}

QPlainTextEdit* casellaMultiriga(QWidget* parent, const QString& nome)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(nome);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in every other box of the window.
    e->setTabChangesFocus(true);
    return e;
}

QComboBox* combo(QWidget* parent, const QString& nome)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // What the user types stays as typed: the save reads the code from the text's start.
    c->setCompleter(nullptr);
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QListWidget* lista(QWidget* parent, const QString& nome)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(nome);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

QLabel* etichetta(QWidget* parent, const QString& testo, QWidget* compagno = nullptr)
{
    auto* l = new QLabel(testo, parent);
    if (compagno)
        l->setBuddy(compagno);
    return l;
}

QStringList voci(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// An item's text selects the item; any other text (a placeholder, a typed code) stands alone
// with no item selected.
void impostaTestoCombo(QComboBox* c, const QString& testo)
{
    const int i = c->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(i);
    if (i < 0)
        c->setEditText(testo);
}

void riempiCombo(QComboBox* c, const QStringList& elementi, const QString& testo)
{
    const QSignalBlocker blocco(c);
    c->clear();
    c->addItems(elementi);
    impostaTestoCombo(c, testo);
}

void riempiLista(QListWidget* l, const QStringList& righe)
{
    const QSignalBlocker blocco(l);
    l->clear();
    l->addItems(righe);
}

bool tastoFunzione(int tasto)
{
    return tasto >= Qt::Key_F1 && tasto <= Qt::Key_F12;
}

// Leaving the box by the keyboard, a click or the program counts; switching to another window or
// a menu does not, nor does the box of the message that the check itself shows.
bool uscitaDaControllare(Qt::FocusReason motivo)
{
    switch (motivo) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

frmDocumento* frmDocumento::apri(QMdiArea* area, AbilitaMenuDocumento abilitaMenu)
{
    if (frmDocumento* aperto = s_istanza) {
        if (auto* finestra = qobject_cast<QMdiSubWindow*>(aperto->parentWidget()))
            area->setActiveSubWindow(finestra);
        return aperto;
    }
    // The chooser's road: no translation of an earlier document is carried over.
    if (!modulo().modalitaNuovo)
        documentoCorrente().testoTraduzione.clear();
    auto* editor = new frmDocumento(std::move(abilitaMenu));
    QMdiSubWindow* finestra = area->addSubWindow(editor);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    editor->Form_Load();
    // The window opens with the focus on the number, where the function keys work; were it on
    // the review code, the first move would already check an empty box.
    editor->m_txtID->setFocus();
    finestra->show();
    return editor;
}

frmDocumento* frmDocumento::istanza()
{
    return s_istanza;
}

qint64 frmDocumento::documentoAperto()
{
    return s_istanza ? NumeroDocumento(s_istanza->m_txtID->text()) : 0;
}

void frmDocumento::impostaRichiestaFormaEstesa(RichiestaFormaEstesa richiesta)
{
    richiestaFormaEstesa() = std::move(richiesta);
}

frmDocumento::frmDocumento(AbilitaMenuDocumento abilitaMenu, QWidget* parent)
    : QWidget(parent), m_abilitaMenu(std::move(abilitaMenu))
{
    setObjectName(QStringLiteral("frmDocumento"));
    setWindowTitle(QStringLiteral("Documento"));
    creaControlli();
    if (!s_istanza)
        s_istanza = this;
    setUpAccessibility(this);
}

frmDocumento::~frmDocumento()
{
    // The widgets go after this body; their last focus changes must not run the window's checks.
    m_chiuso = true;
}

void frmDocumento::Form_Load()
{
    if (m_abilitaMenu)
        m_abilitaMenu(false);
    m_db = modulo().dbArchivio;
    m_caricamentoIncompleto = false;
    try {
        if (!m_db || !m_db->isOpen())
            throw Error(ErrObjectNotSet);
        CaricaCombo();
        indiceResponsabilita = indiceClassificazione = indiceFonte = -1;
        mostraModalita();
        if (modulo().modalitaNuovo) {
            m_txtID->clear();
            SvuotaDocumento();
        } else {
            m_txtID->setText(QString::number(modulo().idDocumentoScelto));
            CaricaDocumento();
        }
    } catch (const Error& e) {
        // Whatever the opening could not fill must not reach the archive.
        m_caricamentoIncompleto = true;
        msgBox(e.description());
    }
}

void frmDocumento::mostraModalita()
{
    const bool nuovo = modulo().modalitaNuovo;
    m_cmdSalva->setVisible(!nuovo);
    m_cmdDuplica->setVisible(!nuovo);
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
    if (s_istanza == this)
        s_istanza = nullptr;
    if (m_abilitaMenu)
        m_abilitaMenu(true);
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
    c.txtCPer = m_txtCPer->text();
    c.txtRivista = m_txtRivista->text();
    c.txtFascicolo = m_txtFascicolo->text();
    c.txtAnnata = m_txtAnnata->text();
    c.txtVolume = m_txtVolume->text();
    c.txtParte = m_txtParte->text();
    c.txtSerie = m_txtSerie->text();
    c.txtSuppl = m_txtSuppl->text();
    c.txtSez = m_txtSez->text();
    c.txtPagine = m_txtPagine->text();
    c.txtGG = m_txtGG->text();
    c.txtMM = m_txtMM->text();
    c.txtAA = m_txtAA->text();
    c.comboLIN = m_ComboLIN->currentText();
    c.comboTD = m_ComboTD->currentText();
    c.comboTAbs = m_ComboTAbs->currentText();
    c.comboBib = m_ComboBib->currentText();
    c.vociLIN = voci(m_ComboLIN);
    c.vociTD = voci(m_ComboTD);
    c.vociTAbs = voci(m_ComboTAbs);
    c.vociBib = voci(m_ComboBib);
    c.txtID = m_txtID->text();
    c.txtAnnoPr = m_txtAnnoPr->text();
    // The archive keeps line breaks as CR LF; the boxes show them as plain line feeds.
    c.txtTitolo = testoConACapo(m_txtTitolo->toPlainText());
    c.txtNota = testoConACapo(m_txtNota->toPlainText());
    return c;
}

void frmDocumento::mostraCampi(const CampiDocumento& c)
{
    m_txtCPer->setText(c.txtCPer);
    m_txtRivista->setText(c.txtRivista);
    m_txtFascicolo->setText(c.txtFascicolo);
    m_txtAnnata->setText(c.txtAnnata);
    m_txtVolume->setText(c.txtVolume);
    m_txtParte->setText(c.txtParte);
    m_txtSerie->setText(c.txtSerie);
    m_txtSuppl->setText(c.txtSuppl);
    m_txtSez->setText(c.txtSez);
    m_txtPagine->setText(c.txtPagine);
    m_txtGG->setText(c.txtGG);
    m_txtMM->setText(c.txtMM);
    m_txtAA->setText(c.txtAA);
    impostaTestoCombo(m_ComboLIN, c.comboLIN);
    impostaTestoCombo(m_ComboTD, c.comboTD);
    impostaTestoCombo(m_ComboTAbs, c.comboTAbs);
    impostaTestoCombo(m_ComboBib, c.comboBib);
    m_txtID->setText(c.txtID);
    m_txtAnnoPr->setText(c.txtAnnoPr);
    for (const auto& [casella, testo] :
         {std::pair{m_txtTitolo, &c.txtTitolo}, std::pair{m_txtNota, &c.txtNota}}) {
        const QString mostrato =
            QString(*testo).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (casella->toPlainText() != mostrato)
            casella->setPlainText(mostrato);
    }
}

void frmDocumento::svuotaListe()
{
    riempiLista(m_lstResponsabilita, {});
    riempiLista(m_lstClassificazione, {});
    riempiLista(m_lstFonte, {});
    indiceResponsabilita = indiceClassificazione = indiceFonte = -1;
}

void frmDocumento::mostraCaricato(const DocumentoCaricato& caricato)
{
    riempiLista(m_lstResponsabilita, caricato.lstResponsabilita);
    riempiLista(m_lstClassificazione, caricato.lstClassificazione);
    riempiLista(m_lstFonte, caricato.lstFonte);
    for (auto it = caricato.immagini.cbegin(); it != caricato.immagini.cend(); ++it)
        impostaImmagine(it.key(), it.value());
}

void frmDocumento::impostaImmagine(const QString& pulsante, const QString& file)
{
    QPushButton* b = m_pulsanti.value(pulsante);
    if (!b)
        return;
    b->setIcon(QIcon(QPixmap(QDir(programFolder()).filePath(file))));
    // Which picture a button shows, readable without comparing images.
    b->setProperty("immagine", file);
}

void frmDocumento::CaricaCombo()
{
    CampiDocumento c = raccogliCampi();
    velk::CaricaCombo(*m_db, c);
    riempiCombo(m_ComboLIN, c.vociLIN, c.comboLIN);
    riempiCombo(m_ComboTD, c.vociTD, c.comboTD);
    riempiCombo(m_ComboTAbs, c.vociTAbs, c.comboTAbs);
    riempiCombo(m_ComboBib, c.vociBib, c.comboBib);
    m_txtAnnoPr->setText(c.txtAnnoPr);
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
    try {
        WaitCursor attesa;
        velk::CaricaDocumento(*m_db, numero, c, documentoCorrente(), caricato);
        m_caricamentoIncompleto = false;
    } catch (const Error& e) {
        m_caricamentoIncompleto = true;
        mostraCampi(c);
        mostraCaricato(caricato);
        msgBox(messaggioCaricamentoIncompleto(QString::number(numero), e));
        return;
    }
    mostraCampi(c);
    mostraCaricato(caricato);
}

// ---------------------------------------------------------------------------------------------
// Record commands

void frmDocumento::passo(Verso verso)
{
    protetto([&] {
        const std::optional<QVector<qint64>> trovati = TrovatiAttivi(modulo());
        const std::optional<qint64> id = PassoDocumento(*m_db, NumeroDocumento(m_txtID->text()),
                                                        verso, trovati ? &*trovati : nullptr);
        if (!id)
            return;
        modulo().idDocumentoScelto = *id;
        // What the window shows now is a stored document: a later save must update it, not
        // insert a copy of it.
        if (modulo().modalitaNuovo) {
            modulo().modalitaNuovo = false;
            mostraModalita();
        }
        m_txtID->setText(QString::number(*id));
        SvuotaDocumento();
        CaricaDocumento();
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

bool frmDocumento::salva()
{
    if (m_caricamentoIncompleto) {
        msgBox(kSalvataggioRifiutato, Buttons::Ok, Icon::None, kTitoloAttenzione);
        return false;
    }
    if (!m_db || !m_db->isOpen()) {
        msgBox(Error(ErrObjectInvalid).description());
        return false;
    }
    CampiDocumento c = raccogliCampi();
    ContestoSalvataggio ctx{*m_db, c, documentoCorrente(), m_nuovoDocumento, {}, {}};
    ctx.formaEstesa = richiestaFormaEstesa();
    const EsitoSalvataggio esito = SalvaDocumento(ctx);
    msgBox(esito.messaggio, Buttons::Ok, Icon::None, esito.titolo);
    if (esito.salvato()) {
        m_nuovoDocumento = false;
        m_txtID->setText(c.txtID);
    } else if (!esito.campoFocus.isEmpty()) {
        if (auto* campo = findChild<QWidget*>(esito.campoFocus))
            campo->setFocus();
    }
    return esito.salvato();
}

void frmDocumento::cmdSalva_Click()
{
    m_nuovoDocumento = modulo().modalitaNuovo;
    salva();
    m_txtID->setFocus();
}

void frmDocumento::cmdEsci_Click()
{
    m_nuovoDocumento = modulo().modalitaNuovo;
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
    const QString numeroPrima = m_txtID->text();
    const bool nuovoPrima = m_nuovoDocumento;
    bool salvato = false;
    protetto([&] {
        const qint64 proposto = NumeroProposto(*m_db);
        m_nuovoDocumento = true;
        m_txtID->setText(QString::number(proposto));
        salvato = salva();
    });
    // A copy that was not stored leaves the window on the document it showed, so that a later
    // save does not address a number without a row.
    if (!salvato) {
        m_txtID->setText(numeroPrima);
        m_nuovoDocumento = nuovoPrima;
    }
    m_txtID->setFocus();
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
    QPushButton* b = m_tasti.value(tasto);
    // A hidden button's key does nothing, and so does that of a button whose command has not
    // come in yet.
    if (!b || b->isHidden() || !b->isEnabled())
        return;
    b->click();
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
    if (m_lstResponsabilita->count() > 0)
        m_lstResponsabilita->item(0)->setSelected(true);
}

void frmDocumento::txtCPer_LostFocus()
{
    if (m_controlloRivista || !m_db)
        return;
    m_controlloRivista = true;
    protetto([&] {
        const std::optional<QString> titolo = TitoloRivista(*m_db, m_txtCPer->text());
        if (titolo) {
            m_txtRivista->setText(*titolo);
        } else {
            msgBox(kCodicePeriodicoErrato, Buttons::Ok, Icon::None, kTitoloAttenzione);
            m_txtCPer->setFocus();
        }
    });
    m_controlloRivista = false;
}

bool frmDocumento::eventFilter(QObject* watched, QEvent* event)
{
    if (m_chiuso)
        return QWidget::eventFilter(watched, event);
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
        if (w == m_lstResponsabilita)
            lstResponsabilita_GotFocus();
        else if (m_caselleSelezione.contains(w))
            selezionaTutto(w);
        break;
    case QEvent::FocusOut:
        if (w == m_txtCPer && uscitaDaControllare(static_cast<QFocusEvent*>(event)->reason()))
            txtCPer_LostFocus();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The controls

void frmDocumento::creaControlli()
{
    // The tab order is the order in which the controls are made: the frame top to bottom, the
    // document area, then the record commands.
    auto* principale = new QVBoxLayout(this);

    // Bibliographic frame.
    auto* fraRiferimenti = new QGroupBox(QStringLiteral("Riferimenti bibliografici"), this);
    fraRiferimenti->setObjectName(QStringLiteral("fraRiferimenti"));
    auto* gr = new QGridLayout(fraRiferimenti);
    m_txtCPer = casella(fraRiferimenti, QStringLiteral("txtCPer"));
    m_txtRivista = casella(fraRiferimenti, QStringLiteral("txtRivista"));
    m_txtFascicolo = casella(fraRiferimenti, QStringLiteral("txtFascicolo"));
    m_txtAnnata = casella(fraRiferimenti, QStringLiteral("txtAnnata"));
    m_txtVolume = casella(fraRiferimenti, QStringLiteral("txtVolume"));
    m_txtParte = casella(fraRiferimenti, QStringLiteral("txtParte"));
    m_txtSerie = casella(fraRiferimenti, QStringLiteral("txtSerie"));
    m_txtSuppl = casella(fraRiferimenti, QStringLiteral("txtSuppl"));
    m_txtSez = casella(fraRiferimenti, QStringLiteral("txtSez"));
    m_txtPagine = casella(fraRiferimenti, QStringLiteral("txtPagine"));
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("CPer"), m_txtCPer), 0, 0);
    gr->addWidget(m_txtCPer, 0, 1);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("Titolo Rivista"), m_txtRivista), 0, 2);
    gr->addWidget(m_txtRivista, 0, 3, 1, 5);
    const std::pair<const char*, QLineEdit*> caselle[] = {
        {"Fascicolo", m_txtFascicolo}, {"Annata", m_txtAnnata}, {"Volume", m_txtVolume},
        {"Parte", m_txtParte},         {"Serie", m_txtSerie},   {"Suppl.", m_txtSuppl},
        {"Sezione", m_txtSez},         {"Pagine", m_txtPagine},
    };
    for (int i = 0; i < 8; ++i) {
        const int riga = 1 + i / 4;
        const int colonna = (i % 4) * 2;
        gr->addWidget(
            etichetta(fraRiferimenti, QString::fromUtf8(caselle[i].first), caselle[i].second), riga,
            colonna);
        gr->addWidget(caselle[i].second, riga, colonna + 1);
    }

    auto* fraData = new QGroupBox(QStringLiteral("Data di pubblicazione"), fraRiferimenti);
    fraData->setObjectName(QStringLiteral("fraData"));
    auto* gd = new QHBoxLayout(fraData);
    m_txtGG = casella(fraData, QStringLiteral("txtGG"));
    m_txtMM = casella(fraData, QStringLiteral("txtMM"));
    m_txtAA = casella(fraData, QStringLiteral("txtAA"));
    m_txtGG->setMaximumWidth(40);
    m_txtMM->setMaximumWidth(40);
    m_txtAA->setMaximumWidth(60);
    gd->addWidget(etichetta(fraData, QStringLiteral("Giorno"), m_txtGG));
    gd->addWidget(m_txtGG);
    gd->addWidget(etichetta(fraData, QStringLiteral("Mese"), m_txtMM));
    gd->addWidget(m_txtMM);
    gd->addWidget(etichetta(fraData, QStringLiteral("Anno"), m_txtAA));
    gd->addWidget(m_txtAA);
    gd->addStretch();
    gr->addWidget(fraData, 3, 0, 1, 4);

    m_ComboTD = combo(fraRiferimenti, QStringLiteral("ComboTD"));
    m_ComboTAbs = combo(fraRiferimenti, QStringLiteral("ComboTAbs"));
    m_ComboBib = combo(fraRiferimenti, QStringLiteral("ComboBib"));
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("TD"), m_ComboTD), 3, 4);
    gr->addWidget(m_ComboTD, 3, 5);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("TAbs"), m_ComboTAbs), 3, 6);
    gr->addWidget(m_ComboTAbs, 3, 7);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("Tipo bibliografia"), m_ComboBib), 4, 0);
    gr->addWidget(m_ComboBib, 4, 1, 1, 3);

    auto* fraLingua = new QGroupBox(QStringLiteral("Lingua documento"), fraRiferimenti);
    fraLingua->setObjectName(QStringLiteral("fraLingua"));
    auto* gl = new QHBoxLayout(fraLingua);
    m_ComboLIN = combo(fraLingua, QStringLiteral("ComboLIN"));
    m_ComboLIN->setAccessibleName(QStringLiteral("Lingua documento"));
    gl->addWidget(m_ComboLIN);
    gl->addWidget(etichetta(fraLingua, QStringLiteral("(default 00 = italiano)")));
    gr->addWidget(fraLingua, 4, 4, 1, 4);
    principale->addWidget(fraRiferimenti);

    // Document area.
    auto* area = new QGridLayout;
    principale->addLayout(area, 1);

    const auto pulsanteTesto = [&](QWidget* parent, const QString& nome,
                                   const QString& suggerimento, const QString& immagine) {
        QPushButton* b = pulsanteFigura(parent, nome, suggerimento);
        m_pulsanti.insert(nome, b);
        impostaImmagine(nome, immagine);
        return b;
    };
    const auto pulsanteDisegnato = [&](QWidget* parent, const QString& nome,
                                       const QString& suggerimento, Figura figura) {
        QPushButton* b = pulsanteFigura(parent, nome, suggerimento);
        b->setIcon(disegna(figura));
        m_pulsanti.insert(nome, b);
        return b;
    };
    // The add, change and delete buttons beside a list.
    const auto pulsantiLista = [&](const QString& radice) {
        auto* colonna = new QVBoxLayout;
        colonna->addWidget(pulsanteDisegnato(this, radice + QLatin1Char('N'),
                                             QStringLiteral("Inserisci nuovo"), Figura::Nuovo));
        colonna->addWidget(pulsanteDisegnato(this, radice + QLatin1Char('M'),
                                             QStringLiteral("Edita corrente"), Figura::Modifica));
        colonna->addWidget(pulsanteDisegnato(this, radice + QLatin1Char('D'),
                                             QStringLiteral("Elimina corrente"), Figura::Elimina));
        return colonna;
    };

    auto* sinistra = new QGridLayout;
    area->addLayout(sinistra, 0, 0);
    m_txtID = casella(this, QStringLiteral("txtID"));
    m_txtID->setReadOnly(true);
    m_txtAnnoPr = casella(this, QStringLiteral("txtAnnoPr"));
    m_txtAnnoPr->setReadOnly(true);
    m_txtAnnoPr->setEnabled(false);
    auto* righeId = new QHBoxLayout;
    righeId->addWidget(etichetta(this, QStringLiteral("ID Documento"), m_txtID));
    righeId->addWidget(m_txtID);
    righeId->addWidget(etichetta(this, QStringLiteral("Anno produzione"), m_txtAnnoPr));
    righeId->addWidget(m_txtAnnoPr);
    sinistra->addLayout(righeId, 0, 0, 1, 2);

    m_txtTitolo = casellaMultiriga(this, QStringLiteral("txtTitolo"));
    sinistra->addWidget(etichetta(this, QStringLiteral("Titolo"), m_txtTitolo), 1, 0, 1, 2);
    sinistra->addWidget(m_txtTitolo, 2, 0, 1, 2);

    m_lstResponsabilita = lista(this, QStringLiteral("lstResponsabilita"));
    sinistra->addWidget(etichetta(this, QStringLiteral("Responsabilità"), m_lstResponsabilita), 3,
                        0, 1, 2);
    sinistra->addWidget(m_lstResponsabilita, 4, 0);
    sinistra->addLayout(pulsantiLista(QStringLiteral("cmdResponsabilita")), 4, 1);

    m_lstClassificazione = lista(this, QStringLiteral("lstClassificazione"));
    sinistra->addWidget(m_lstClassificazione, 5, 0);
    sinistra->addLayout(pulsantiLista(QStringLiteral("cmdClasse")), 5, 1);

    auto* fraLegenda = new QGroupBox(this);
    fraLegenda->setObjectName(QStringLiteral("fraLegenda"));
    auto* gleg = new QGridLayout(fraLegenda);
    const char* legenda[] = {"0 = coppia valida", "1 = coppia non valida",
                             "2 = coppia asterisco valida", "3 = coppia asterisco non valida"};
    for (int i = 0; i < 4; ++i)
        gleg->addWidget(etichetta(fraLegenda, QString::fromUtf8(legenda[i])), i / 2, i % 2);
    sinistra->addWidget(fraLegenda, 6, 0, 1, 2);

    auto* destra = new QGridLayout;
    area->addLayout(destra, 0, 1);
    m_lstFonte = lista(this, QStringLiteral("lstFonte"));
    destra->addWidget(etichetta(this, QStringLiteral("Fonte"), m_lstFonte), 0, 0, 1, 2);
    destra->addWidget(m_lstFonte, 1, 0);
    QVBoxLayout* pulsantiFonte = pulsantiLista(QStringLiteral("cmdFonte"));
    pulsantiFonte->addWidget(
        pulsanteDisegnato(this, QStringLiteral("cmdFonteT"), QString(), Figura::CopiaInNota));
    pulsantiFonte->addStretch();
    destra->addLayout(pulsantiFonte, 1, 1);

    m_txtNota = casellaMultiriga(this, QStringLiteral("txtNota"));
    auto* rigaNota = new QHBoxLayout;
    rigaNota->addWidget(etichetta(this, QStringLiteral("Nota"), m_txtNota));
    rigaNota->addStretch();
    rigaNota->addWidget(pulsanteTesto(this, QStringLiteral("cmdTraduzione"),
                                      QStringLiteral("Edita traduzione"), kImmagineExport));
    destra->addLayout(rigaNota, 2, 0, 1, 2);
    destra->addWidget(m_txtNota, 3, 0, 1, 2);

    auto* fraTesti = new QGroupBox(this);
    fraTesti->setObjectName(QStringLiteral("fraTesti"));
    auto* gt = new QGridLayout(fraTesti);
    const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        const QString& immagine;
    } testi[] = {
        {"cmdRiassunto", "Riassunto", "Edita Riassunto", kImmagineWrite},
        {"cmdSommario", "Sommario", "Edita Sommario", kImmagineWrite},
        {"cmdInTemaDi", "In tema di", "Edita In tema di", kImmagineWrite},
        {"cmdEnglishAbstract", "English abstract", "Edita Riassunto", kImmagineWrite},
        {"cmdNota", "Campo nota (desueto)", "Campo nota", kImmagineNpad},
    };
    int colonna = 0;
    for (const auto& t : testi) {
        QPushButton* b = pulsanteTesto(fraTesti, QString::fromLatin1(t.nome),
                                       QString::fromUtf8(t.suggerimento), t.immagine);
        gt->addWidget(b, 0, colonna, Qt::AlignHCenter);
        auto* l = etichetta(fraTesti, QString::fromUtf8(t.testo), b);
        l->setAlignment(Qt::AlignHCenter);
        gt->addWidget(l, 1, colonna++);
    }
    destra->addWidget(fraTesti, 4, 0, 1, 2);

    auto* fraNotaDoc = new QGroupBox(QStringLiteral("Nota al documento Access"), this);
    fraNotaDoc->setObjectName(QStringLiteral("fraNotaDoc"));
    auto* gn = new QHBoxLayout(fraNotaDoc);
    QPushButton* cmdNotaDoc = pulsanteTesto(fraNotaDoc, QStringLiteral("cmdNotaDoc"),
                                            QStringLiteral("Nota al documento"), kImmagineNpadwrit);
    gn->addWidget(cmdNotaDoc);
    auto* spiegazione = etichetta(
        fraNotaDoc,
        QStringLiteral("E' possibile inserire una nota al documento in quanto record  di Access"),
        cmdNotaDoc);
    spiegazione->setWordWrap(true);
    gn->addWidget(spiegazione, 1);
    destra->addWidget(fraNotaDoc, 5, 0, 1, 2);
    destra->addWidget(etichetta(this, QStringLiteral("Tasti funzione: vedi F1")), 6, 0, 1, 2);

    // Record commands.
    auto* comandi = new QHBoxLayout;
    m_cmdDuplica = pulsanteDisegnato(this, QStringLiteral("cmdDuplica"),
                                     QStringLiteral("Duplica documento corrente"), Figura::Duplica);
    m_cmdIndietro = pulsanteDisegnato(this, QStringLiteral("cmdIndietro"),
                                      QStringLiteral("Indietro senza salvare"), Figura::Indietro);
    m_cmdAvanti = pulsanteDisegnato(this, QStringLiteral("cmdAvanti"),
                                    QStringLiteral("Avanti senza salvare"), Figura::Avanti);
    const auto pulsante = [&](const QString& nome, const QString& testo,
                              const QString& suggerimento) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setToolTip(suggerimento);
        b->setAutoDefault(false);
        return b;
    };
    m_cmdSalva = pulsante(QStringLiteral("cmdSalva"), QStringLiteral("&Salva"),
                          QStringLiteral("Salva senza uscire"));
    m_cmdAbbandona = pulsante(QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"),
                              QStringLiteral("Esce senza salvare"));
    m_cmdEsci = pulsante(QStringLiteral("cmdEsci"), QStringLiteral("&Esci"),
                         QStringLiteral("Esce e chiede se si vuole salvare"));
    comandi->addWidget(m_cmdDuplica);
    comandi->addWidget(m_cmdIndietro);
    comandi->addWidget(m_cmdAvanti);
    comandi->addStretch();
    comandi->addWidget(m_cmdSalva);
    comandi->addWidget(m_cmdAbbandona);
    comandi->addWidget(m_cmdEsci);
    principale->addLayout(comandi);

    connect(m_cmdAvanti, &QPushButton::clicked, this, [this] { cmdAvanti_Click(); });
    connect(m_cmdIndietro, &QPushButton::clicked, this, [this] { cmdIndietro_Click(); });
    connect(m_cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(m_cmdEsci, &QPushButton::clicked, this, [this] { cmdEsci_Click(); });
    connect(m_cmdAbbandona, &QPushButton::clicked, this, [this] { cmdAbbandona_Click(); });
    connect(m_cmdDuplica, &QPushButton::clicked, this, [this] { cmdDuplica_Click(); });

    // The list, text and source commands: each opens its dialog on the shared document.
    const auto immagine = [this](const QString& pulsante, const QString& file) {
        impostaImmagine(pulsante, file);
    };
    const auto classificazione = [this] {
        EditorClassificazione ed;
        ed.txtAA = m_txtAA;
        ed.contesto.doc = &documentoCorrente();
        ed.contesto.indiceClassificazione = [this] { return qsizetype(indiceClassificazione); };
        ed.contesto.lstClassificazione = m_lstClassificazione;
        ed.parent = this;
        return ed;
    };
    const auto collega = [this](const char* nome, std::function<void()> comando) {
        connect(m_pulsanti.value(QString::fromLatin1(nome)), &QPushButton::clicked, this,
                [comando = std::move(comando)] { comando(); });
    };
    collega("cmdResponsabilitaN",
            [this] { NuovaResponsabilita(this, m_lstResponsabilita, indiceResponsabilita); });
    collega("cmdResponsabilitaM",
            [this] { ModificaResponsabilita(this, m_lstResponsabilita, indiceResponsabilita); });
    collega("cmdResponsabilitaD", [this] {
        EliminaSelezionati(m_lstResponsabilita, documentoCorrente().responsabilita);
    });
    collega("cmdClasseN", [classificazione] { InserisciClassificazione(classificazione()); });
    collega("cmdClasseM", [classificazione] { ModificaClassificazione(classificazione()); });
    collega("cmdClasseD", [this] {
        EliminaSelezionati(m_lstClassificazione, documentoCorrente().classificazioni);
    });
    collega("cmdFonteN", [this] { NuovaFonte(this, m_lstFonte); });
    collega("cmdFonteM", [this] { ModificaFonte(this, m_lstFonte, indiceFonte); });
    collega("cmdFonteD", [this] { EliminaSelezionati(m_lstFonte, documentoCorrente().fonti); });
    collega("cmdFonteT",
            [this] { CopiaFonteInNota(m_txtNota, m_ComboTD->currentText(), indiceFonte); });
    collega("cmdTraduzione", [this, immagine] { ApriTraduzione(this, m_txtID->text(), immagine); });
    collega("cmdNotaDoc", [this, immagine] { ApriNotaDoc(this, m_txtID->text(), immagine); });
    const std::pair<const char*, const char*> lungoTesti[] = {{"cmdRiassunto", "0"},
                                                              {"cmdSommario", "1"},
                                                              {"cmdInTemaDi", "2"},
                                                              {"cmdEnglishAbstract", "3"}};
    for (const auto& [nome, tipo] : lungoTesti)
        collega(nome, [this, immagine, tipo = QString::fromLatin1(tipo)] {
            frmRiassunto::mostra(tipo, this, immagine);
        });

    // The current positions follow the line the user last clicked or moved to; a list emptied
    // for a rebuild leaves them alone.
    const std::pair<QListWidget*, qint64 frmDocumento::*> liste[] = {
        {m_lstResponsabilita, &frmDocumento::indiceResponsabilita},
        {m_lstClassificazione, &frmDocumento::indiceClassificazione},
        {m_lstFonte, &frmDocumento::indiceFonte},
    };
    for (const auto& [l, indice] : liste) {
        connect(l, &QListWidget::clicked, this,
                [this, l = l, indice = indice] { this->*indice = l->currentRow(); });
        connect(l, &QListWidget::currentRowChanged, this, [this, indice = indice](int riga) {
            if (riga >= 0)
                this->*indice = riga;
        });
    }

    m_pulsanti.insert(QStringLiteral("cmdDuplica"), m_cmdDuplica);
    m_pulsanti.insert(QStringLiteral("cmdIndietro"), m_cmdIndietro);
    m_pulsanti.insert(QStringLiteral("cmdAvanti"), m_cmdAvanti);
    m_pulsanti.insert(QStringLiteral("cmdSalva"), m_cmdSalva);
    m_pulsanti.insert(QStringLiteral("cmdAbbandona"), m_cmdAbbandona);
    m_pulsanti.insert(QStringLiteral("cmdEsci"), m_cmdEsci);
    const std::pair<int, const char*> tasti[] = {
        {Qt::Key_F2, "cmdDuplica"},    {Qt::Key_F3, "cmdAbbandona"},
        {Qt::Key_F4, "cmdSalva"},      {Qt::Key_F5, "cmdIndietro"},
        {Qt::Key_F6, "cmdAvanti"},     {Qt::Key_F7, "cmdResponsabilitaN"},
        {Qt::Key_F8, "cmdClasseN"},    {Qt::Key_F9, "cmdFonteN"},
        {Qt::Key_F10, "cmdRiassunto"}, {Qt::Key_F11, "cmdSommario"},
        {Qt::Key_F12, "cmdEsci"},
    };
    for (const auto& [tasto, nome] : tasti)
        m_tasti.insert(tasto, m_pulsanti.value(QString::fromLatin1(nome)));

    // The controls that pass the function keys on, and the boxes that select their text.
    m_controlliDati = {m_txtID,
                       m_txtAnnoPr,
                       m_txtCPer,
                       m_txtFascicolo,
                       m_txtAnnata,
                       m_txtVolume,
                       m_txtParte,
                       m_txtSerie,
                       m_txtSuppl,
                       m_txtSez,
                       m_txtPagine,
                       m_txtGG,
                       m_txtMM,
                       m_txtAA,
                       m_txtTitolo,
                       m_txtNota,
                       m_ComboLIN,
                       m_ComboTD,
                       m_ComboTAbs,
                       m_ComboBib,
                       m_lstResponsabilita,
                       m_lstClassificazione,
                       m_lstFonte};
    m_caselleSelezione = {m_txtCPer,  m_txtFascicolo, m_txtAnnata, m_txtVolume, m_txtParte,
                          m_txtSerie, m_txtSuppl,     m_txtSez,    m_txtPagine, m_txtGG,
                          m_txtMM,    m_txtAA,        m_txtTitolo, m_txtNota};
    // A combo's typing goes to its line edit, so the keys are watched there too.
    for (QComboBox* c : {m_ComboLIN, m_ComboTD, m_ComboTAbs, m_ComboBib})
        m_controlliDati << c->lineEdit();
    for (QWidget* w : std::as_const(m_controlliDati))
        w->installEventFilter(this);
}

} // namespace velk
