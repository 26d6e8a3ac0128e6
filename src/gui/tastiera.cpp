#include "gui/tastiera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QShortcutEvent>
#include <QToolButton>

#include <utility>

namespace velk {

namespace {

// Enter or the keypad's Enter, alone or with Shift: Ctrl and Alt with it are other commands
// (Ctrl+Enter starts a line where Enter confirms).
bool invio(const QKeyEvent* tasto)
{
    if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter)
        return false;
    return (tasto->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
}

// How many parents stand between `w` and its window.
int profondita(const QWidget* w)
{
    int n = 0;
    for (; w && !w->isWindow(); w = w->parentWidget())
        ++n;
    return n;
}

// The control an access key of `finestra` reaches: a button, or a label's buddy that can take
// the focus. nullptr for anything else.
QWidget* raggiunto(QWidget* w, const QKeySequence& chiave)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->shortcut() == chiave ? b : nullptr;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        QWidget* compagno = l->buddy();
        if (compagno && compagno->isVisible() && compagno->isEnabled() &&
            QKeySequence::mnemonic(l->text()) == chiave)
            return l;
    }
    return nullptr;
}

// Of the controls of `finestra` that answer `chiave`, the one nearest the focus: the deepest
// parent it shares with the focus first, then the fewest parents below that one. nullptr when
// two stand alike, or none can be pressed.
QWidget* piuVicino(QWidget* finestra, const QKeySequence& chiave)
{
    QWidget* fuoco = QApplication::focusWidget();
    if (!fuoco || fuoco->window() != finestra)
        fuoco = finestra;
    QSet<const QWidget*> catenaFuoco;
    for (const QWidget* w = fuoco; w; w = w->isWindow() ? nullptr : w->parentWidget())
        catenaFuoco.insert(w);

    QWidget* scelto = nullptr;
    bool pari = false;
    std::pair<int, int> migliore{-1, 0};
    const auto figli = finestra->findChildren<QWidget*>();
    for (QWidget* w : figli) {
        if (w->window() != finestra || !w->isVisible() || !w->isEnabled())
            continue;
        QWidget* controllo = raggiunto(w, chiave);
        if (!controllo)
            continue;
        const QWidget* comune = controllo;
        while (!catenaFuoco.contains(comune))
            comune = comune->parentWidget();
        const int condivisa = profondita(comune);
        // Greater is nearer: a deeper shared parent, then fewer parents below it.
        const std::pair<int, int> vicinanza{condivisa, condivisa - profondita(controllo)};
        if (vicinanza > migliore) {
            migliore = vicinanza;
            scelto = controllo;
            pari = false;
        } else if (vicinanza == migliore) {
            pari = true;
        }
    }
    return pari ? nullptr : scelto;
}

// What an access key does to the control it reaches when no other control shares it.
void premi(QWidget* controllo)
{
    if (auto* l = qobject_cast<QLabel*>(controllo)) {
        controllo = l->buddy();
        if (!qobject_cast<QAbstractButton*>(controllo)) {
            controllo->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            controllo->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
    static_cast<QAbstractButton*>(controllo)->animateClick();
}

class RegoleTastiera final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return pulsanteAllInvio(watched, static_cast<QKeyEvent*>(event));
        case QEvent::Shortcut:
            return chiaveCondivisa(watched, static_cast<QShortcutEvent*>(event));
        default:
            return false;
        }
    }

  private:
    static bool pulsanteAllInvio(QObject* watched, QKeyEvent* tasto)
    {
        auto* pulsante = qobject_cast<QAbstractButton*>(watched);
        if (!pulsante || !invio(tasto) ||
            !(qobject_cast<QPushButton*>(pulsante) || qobject_cast<QToolButton*>(pulsante)))
            return false;
        tasto->accept();
        // A held key presses once: a second press could open a second dialog on the first.
        if (!tasto->isAutoRepeat() && pulsante->isEnabled())
            pulsante->click();
        return true;
    }

    static bool chiaveCondivisa(QObject* watched, QShortcutEvent* scorciatoia)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !scorciatoia->isAmbiguous())
            return false;
        QWidget* controllo = piuVicino(w->window(), scorciatoia->key());
        if (!controllo)
            return false;
        premi(controllo);
        return true;
    }
};

// Enter in one zona of a window presses its main action.
class AzioneInvio final : public QObject {
  public:
    AzioneInvio(QWidget* zona, QAbstractButton* azione, std::function<bool()> quando)
        : QObject(zona), m_azione(azione), m_quando(std::move(quando))
    {
        zona->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* tasto = static_cast<QKeyEvent*>(event);
        if (!invio(tasto))
            return QObject::eventFilter(watched, event);
        // Enter here is the action's alone: when the action cannot be taken now, nothing else
        // (a dialog's default button) takes the key in its place.
        tasto->accept();
        if (!tasto->isAutoRepeat() && m_azione->isVisibleTo(m_azione->window()) &&
            m_azione->isEnabled() && (!m_quando || m_quando()))
            m_azione->click();
        return true;
    }

  private:
    QAbstractButton* m_azione;
    std::function<bool()> m_quando;
};

} // namespace

void installaRegoleTastiera()
{
    const QString nome = QStringLiteral("regoleTastiera");
    if (!qApp || qApp->findChild<QObject*>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto* regole = new RegoleTastiera(qApp);
    regole->setObjectName(nome);
    qApp->installEventFilter(regole);
}

void azioneAllInvio(QWidget* zona, QAbstractButton* azione, std::function<bool()> quando)
{
    new AzioneInvio(zona, azione, std::move(quando));
    if (auto* pulsante = qobject_cast<QPushButton*>(azione); pulsante && zona == azione->window())
        pulsante->setDefault(true);
}

} // namespace velk
