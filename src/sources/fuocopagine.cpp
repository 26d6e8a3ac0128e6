/*
 * Keeps the keyboard focus on useful boxes of a tabbed window. The constructor attaches to the tab
 * widget and watches the window's first show and every tab change. It also records the last
 * focused widget of that window that is neither a button nor the tab bar. sulTipo focuses the
 * widget the callback names for the current tab. dopoSalva puts the focus back after a store, and
 * sulPrimoDaRiempire moves it to the first empty box or unselected list.
 */
#include "sources/fuocopagine.h"

#include "gui/controlli.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

namespace velk {

// Parented to the tab widget, so it is destroyed with it; `tipo` maps a tab index to the box that
// should take the focus, and may return null.
FuocoPagine::FuocoPagine(QTabWidget* schede, std::function<QWidget*(int scheda)> tipo)
    : QObject(schede), m_schede(schede), m_tipo(std::move(tipo))
{
    QWidget* finestra = schede->window();
    pagineDaTastiera(schede);
    finestra->installEventFilter(this);
    connect(schede, &QTabWidget::currentChanged, this, &FuocoPagine::sulTipo);
    // The last box of the window the indexer was in; buttons and the tab bar are no place to
    // type.
    connect(qApp, &QApplication::focusChanged, this, [this, finestra](QWidget*, QWidget* ora) {
        if (ora && ora->window() == finestra && !qobject_cast<QAbstractButton*>(ora) &&
            !qobject_cast<QTabBar*>(ora))
            m_ultimoCampo = ora;
    });
}

void FuocoPagine::sulTipo()
{
    // A null widget from the callback leaves the focus where it is.
    if (QWidget* tipo = m_tipo(m_schede->currentIndex()))
        tipo->setFocus(Qt::OtherFocusReason);
}

void FuocoPagine::dopoSalva(bool pulita)
{
    QWidget* pagina = m_schede->currentWidget();
    // A refusal that names the missing value has put the focus on its box already.
    if (QWidget* ora = m_schede->window()->focusWidget(); !pulita && ora && pagina &&
                                                          pagina->isAncestorOf(ora) &&
                                                          !qobject_cast<QAbstractButton*>(ora))
        return;
    QWidget* campo = m_ultimoCampo;
    // Falls back to the tab's own box when the page was cleared, nothing was recorded, or the
    // recorded box is hidden, disabled or on another page.
    if (pulita || !campo || !campo->isVisible() || !campo->isEnabled() || !pagina ||
        !pagina->isAncestorOf(campo)) {
        sulTipo();
        return;
    }
    campo->setFocus(Qt::OtherFocusReason);
}

namespace {

bool daRiempire(const QWidget* w)
{
    // A line edit whose parent is a combo box is that combo's editor and is skipped; only
    // editable, empty boxes count.
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(box->parentWidget()) && !box->isReadOnly() &&
               box->text().isEmpty();
    // A list counts only when it has items and none is selected.
    if (const auto* lista = qobject_cast<const QListWidget*>(w))
        return lista->count() > 0 && lista->selectedItems().isEmpty();
    return false;
}

} // namespace

void FuocoPagine::sulPrimoDaRiempire()
{
    QWidget* tipo = m_tipo(m_schede->currentIndex());
    QWidget* pagina = m_schede->currentWidget();
    if (!tipo || !pagina)
        return;
    // Goes once round the focus chain, starting after the tab's box and stopping when it comes
    // back to it; only enabled widgets on the current page that Tab can reach qualify.
    for (QWidget* w = tipo->nextInFocusChain(); w && w != tipo; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && w->isVisibleTo(pagina) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && daRiempire(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // With nothing left to fill, the focus goes to the tab's box.
    tipo->setFocus(Qt::OtherFocusReason);
}

bool FuocoPagine::eventFilter(QObject* watched, QEvent* event)
{
    // Opening: the page the editor chose is shown by now.
    if (event->type() == QEvent::Show && watched == m_schede->window())
        sulTipo();
    return QObject::eventFilter(watched, event);
}

} // namespace velk
