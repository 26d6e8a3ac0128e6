#include "gui/controlli.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velk {

namespace {

// A long code text ("07|Commento a sentenza") that does not fit shows its start, where the
// code is, rather than its end.
void mostraDallInizio(QComboBox* combo)
{
    if (QLineEdit* testo = combo->lineEdit())
        testo->setCursorPosition(0);
}

// The list of a combo opens wide enough for its longest item ("02|Rassegna di
// giurisprudenza"), whatever the width of the box, so that no choice reads cut.
void listaLargaQuantoLeVoci(QComboBox* combo)
{
    const auto adatta = [combo] {
        QAbstractItemView* vista = combo->view();
        const int voci = vista->sizeHintForColumn(0);
        vista->setMinimumWidth(voci < 0 ? 0
                                        : voci + 2 * vista->frameWidth() +
                                              vista->verticalScrollBar()->sizeHint().width());
    };
    QAbstractItemModel* modello = combo->model();
    QObject::connect(modello, &QAbstractItemModel::rowsInserted, combo, adatta);
    QObject::connect(modello, &QAbstractItemModel::rowsRemoved, combo, adatta);
    QObject::connect(modello, &QAbstractItemModel::modelReset, combo, adatta);
    QObject::connect(modello, &QAbstractItemModel::dataChanged, combo, adatta);
}

// The property that keeps what a combo of its own lines shows while no line is chosen: its
// placeholder text may stand in for a value its lines lack (impostaTestoCombo()) until then.
constexpr char kNessunaVoce[] = "velkNessunaVoce";

// A combo of codes is as wide as a short code text, whatever its longest item; its list opens
// wide enough for every item.
void misuraCodici(QComboBox* combo)
{
    combo->setMinimumContentsLength(14);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    listaLargaQuantoLeVoci(combo);
}

// Delete and Backspace take a combo of its own lines back to no line chosen.
class NessunaVoce final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(event);
        if ((tasto->key() != Qt::Key_Delete && tasto->key() != Qt::Key_Backspace) ||
            tasto->modifiers() != Qt::NoModifier)
            return false;
        azzeraCombo(static_cast<QComboBox*>(watched));
        return true;
    }
};

// Room the window manager takes round a window: its borders and its title bar.
constexpr QSize kCornice(16, 40);

} // namespace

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
    e->setTabChangesFocus(true);
    return e;
}

QComboBox* comboCodici(QWidget* parent, const QString& nome)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // What the user types stays as typed: the save reads the code from the text's start.
    c->setCompleter(nullptr);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [c] { mostraDallInizio(c); });
    misuraCodici(c);
    return c;
}

QComboBox* comboCodiciSoloVoci(QWidget* parent, const QString& nome, const QString& segnaposto)
{
    QComboBox* c = comboSoloVoci(parent, nome, {}, segnaposto);
    misuraCodici(c);
    return c;
}

QComboBox* comboSoloVoci(QWidget* parent, const QString& nome, const QStringList& voci,
                         const QString& nessuna)
{
    // Not editable: typed letters look for the line they begin, as in every drop-down list.
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    if (!voci.contains(nessuna))
        c->setProperty(kNessunaVoce, nessuna);
    azzeraCombo(c);
    c->installEventFilter(new NessunaVoce(c));
    return c;
}

QString testoCombo(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText();
}

void azzeraCombo(QComboBox* combo)
{
    // A value shown in its place (impostaTestoCombo()) goes too.
    const QString nessuna = combo->property(kNessunaVoce).toString();
    combo->setPlaceholderText(nessuna);
    combo->setCurrentIndex(nessuna.isEmpty() ? 0 : -1);
}

QListWidget* listaMultipla(QWidget* parent, const QString& nome)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(nome);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rigaCorrenteSelezionata(l);
    return l;
}

QPushButton* pulsanteComando(QWidget* parent, const QString& nome, const QString& testo)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QPushButton* pulsanteFigura(QWidget* parent, const QString& nome, const QString& suggerimento)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(34, 32);
    return b;
}

QHBoxLayout* rigaComandi(std::initializer_list<QPushButton*> pulsanti)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* b : pulsanti)
        riga->addWidget(b);
    return riga;
}

QStringList vociCombo(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList righeLista(const QListWidget* lista)
{
    QStringList out;
    for (int i = 0; i < lista->count(); ++i)
        out << lista->item(i)->text();
    return out;
}

void togliRiga(QListWidget* lista, int riga)
{
    delete lista->takeItem(riga);
    lista->setCurrentRow(-1);
}

void impostaTestoCombo(QComboBox* combo, const QString& testo)
{
    const int i = combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 && !combo->isEditable()) {
        // A combo of its own lines shows a value they lack where it shows its placeholder:
        // nothing the user does brings it back once a line is chosen.
        combo->setPlaceholderText(testo);
        combo->setCurrentIndex(-1);
        return;
    }
    combo->setCurrentIndex(i);
    if (i < 0)
        combo->setEditText(testo);
    mostraDallInizio(combo);
}

void riempiCombo(QComboBox* combo, const QStringList& voci, const QString& testo)
{
    const QSignalBlocker blocco(combo);
    combo->clear();
    combo->addItems(voci);
    impostaTestoCombo(combo, testo);
}

void riempiLista(QListWidget* lista, const QStringList& righe)
{
    if (!lista)
        return;
    const QSignalBlocker blocco(lista);
    lista->clear();
    lista->addItems(righe);
}

} // namespace velk

namespace velk {

namespace {

// What the user last did in a list: a key (its line changes are the user's choices) or anything
// else; and no current line that is not chosen. One per list, child of it, shared by the click
// and the double-click rule.
class TastieraLista final : public QObject {
  public:
    static TastieraLista* di(QListWidget* lista)
    {
        for (QObject* figlio : lista->children())
            if (auto* t = dynamic_cast<TastieraLista*>(figlio))
                return t;
        return new TastieraLista(lista);
    }

    bool daTastiera() const { return m_daTastiera; }
    std::function<void(QListWidgetItem*)> click;
    std::function<void(QListWidgetItem*)> invio; // Enter on the current line

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The list makes its first line current when the focus comes in, without choosing
            // it: the first Down would then take the second line.
            if (watched == m_lista) {
                static_cast<QObject*>(m_lista)->event(event);
                lasciaCorrenteNascosta();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* tasto = static_cast<QKeyEvent*>(event);
            QListWidgetItem* corrente = m_lista->currentItem();
            const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
            if (invio && this->invio && corrente) {
                tasto->accept();
                this->invio(corrente);
                return true;
            }
            m_daTastiera = true;
            // Space on a line already chosen by the program (a search's find) chooses it: the
            // selection does not change, so nothing else would tell.
            if (tasto->key() == Qt::Key_Space && tasto->modifiers() == Qt::NoModifier && click &&
                corrente && corrente->isSelected()) {
                click(corrente);
                return true;
            }
            // Space in a list with no line chosen chooses the first, as the first Down does; End
            // the last (the view would start from the first line, having none to move from).
            if ((tasto->key() == Qt::Key_Space || tasto->key() == Qt::Key_End) &&
                tasto->modifiers() == Qt::NoModifier && !corrente && m_lista->count() > 0) {
                m_lista->setCurrentRow(tasto->key() == Qt::Key_End ? m_lista->count() - 1 : 0);
                return true;
            }
            // Ctrl and Shift move among the lines of a list of several choices without choosing;
            // any other key starts from the line the user sees.
            const bool scelteMultiple =
                m_lista->selectionMode() == QAbstractItemView::ExtendedSelection ||
                m_lista->selectionMode() == QAbstractItemView::MultiSelection;
            if (!scelteMultiple ||
                !(tasto->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
                lasciaCorrenteNascosta();
            break;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_daTastiera = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    explicit TastieraLista(QListWidget* lista) : QObject(lista), m_lista(lista)
    {
        lista->installEventFilter(this);
        lista->viewport()->installEventFilter(this);
    }

    // A current line that is not chosen is no current line.
    void lasciaCorrenteNascosta()
    {
        QItemSelectionModel* scelta = m_lista->selectionModel();
        if (m_lista->selectionMode() == QAbstractItemView::NoSelection || !scelta)
            return;
        const QModelIndex corrente = scelta->currentIndex();
        if (corrente.isValid() && !scelta->isSelected(corrente))
            scelta->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    QListWidget* m_lista;
    bool m_daTastiera = false;
};

// The arrow keys of an option group: the option reached gets the focus and the tick.
class FrecceOpzioni final : public QObject {
  public:
    FrecceOpzioni(const QList<QAbstractButton*>& opzioni, QObject* parent)
        : QObject(parent), m_opzioni(opzioni)
    {
        for (QAbstractButton* o : opzioni)
            o->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int passo = [event] {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
                return 1;
            case Qt::Key_Up:
            case Qt::Key_Left:
                return -1;
            default:
                return 0;
            }
        }();
        const auto qui = std::find(m_opzioni.cbegin(), m_opzioni.cend(), watched);
        if (passo == 0 || qui == m_opzioni.cend())
            return QObject::eventFilter(watched, event);
        event->accept();
        // With none ticked the first arrow ticks the option the focus is on, as the first Down
        // in a list reaches its first line: moving on would pass over it.
        if (std::none_of(m_opzioni.cbegin(), m_opzioni.cend(),
                         [](const QAbstractButton* o) { return o->isChecked(); })) {
            (*qui)->click();
            return true;
        }
        const qsizetype n = m_opzioni.size();
        qsizetype i = qui - m_opzioni.cbegin();
        // The next option the user can reach, round from the last to the first.
        for (qsizetype k = 0; k < n; ++k) {
            i = (i + passo + n) % n;
            QAbstractButton* o = m_opzioni[i];
            if (o->isVisible() && o->isEnabled()) {
                o->setFocus(passo > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                o->click();
                break;
            }
        }
        return true;
    }

  private:
    QList<QAbstractButton*> m_opzioni;
};

} // namespace

void rigaCorrenteSelezionata(QListWidget* lista)
{
    TastieraLista::di(lista);
}

void sceltaAlClick(QListWidget* lista, std::function<void(QListWidgetItem*)> click)
{
    TastieraLista* tastiera = TastieraLista::di(lista);
    tastiera->click = click;
    QObject::connect(lista, &QListWidget::itemClicked, lista, click);
    QObject::connect(lista, &QListWidget::itemSelectionChanged, lista, [lista, tastiera, click] {
        if (!tastiera->daTastiera() || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        if (QListWidgetItem* i = lista->currentItem(); i && i->isSelected())
            click(i);
    });
}

void sceltaAllInvio(QListWidget* lista, std::function<void(QListWidgetItem*)> invio)
{
    TastieraLista::di(lista)->invio = std::move(invio);
}

void sceltaAlDoppioClick(QListWidget* lista, std::function<void(QListWidgetItem*)> doppioClick)
{
    sceltaAllInvio(lista, doppioClick);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, lista, doppioClick);
}

void opzioniConLeFrecce(const QList<QAbstractButton*>& opzioni)
{
    if (!opzioni.isEmpty())
        new FrecceOpzioni(opzioni, opzioni.front());
}

void ordineTab(std::initializer_list<QWidget*> catena)
{
    QWidget* prima = nullptr;
    for (QWidget* w : catena) {
        if (!w)
            continue;
        if (prima)
            QWidget::setTabOrder(prima, w);
        prima = w;
    }
}

QScrollArea* finestraScorrevole(QWidget* finestra, QWidget* contenuto, const QSize& dimensione)
{
    auto* area = new QScrollArea(finestra);
    area->setObjectName(QStringLiteral("scrFinestra"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(contenuto);
    (new QVBoxLayout(finestra))->addWidget(area);
    const QSize spazio = finestra->screen()->availableGeometry().size() - kCornice;
    finestra->resize(dimensione.boundedTo(spazio));
    // Tab, an access key or a message pointing at a box: whatever brings the focus to a control
    // out of sight scrolls it in, once a panel just shown has taken its place. The whole
    // control, not only its text cursor (the area's own rule), so that a box is seen whole.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* ora) {
        if (!ora || !area->widget() || !area->widget()->isAncestorOf(ora))
            return;
        QTimer::singleShot(0, area, [area, controllo = QPointer<QWidget>(ora)] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!controllo || !controllo->hasFocus())
                return;
            const QRect dove(controllo->mapTo(area->widget(), QPoint()), controllo->size());
            // A control larger than the view shows from its top left corner.
            const int largo = std::max(0, std::min(dove.width(), area->viewport()->width() - 16));
            const int alto = std::max(0, std::min(dove.height(), area->viewport()->height() - 16));
            area->ensureVisible(dove.left() + largo / 2, dove.top() + alto / 2, largo / 2 + 8,
                                alto / 2 + 8);
        });
    });
    return area;
}

void pagineDaTastiera(QTabWidget* schede)
{
    QWidget* finestra = schede->window();
    const auto gira = [schede](int passo) {
        const int n = schede->count();
        if (n > 0)
            schede->setCurrentIndex((schede->currentIndex() + passo + n) % n);
    };
    const std::pair<QKeySequence, int> tasti[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequenza, passo] : tasti) {
        auto* scorciatoia = new QShortcut(sequenza, finestra);
        scorciatoia->setContext(Qt::WindowShortcut);
        QObject::connect(scorciatoia, &QShortcut::activated, schede,
                         [gira, passo = passo] { gira(passo); });
    }
}

} // namespace velk
