/*
 * Runs a box's exit check through an event filter. lasciaLaCasella accepts only focus-out events
 * whose reason is Tab, Backtab, mouse, shortcut or other. ControlloUscita calls its stored check
 * on those events and uses a flag to block re-entry.
 */
#include "gui/uscita.h"

#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace velk {

bool lasciaLaCasella(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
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

ControlloUscita::ControlloUscita(std::function<void()> controllo)
    : m_controllo(std::move(controllo))
{
}

void ControlloUscita::sorveglia(QWidget* casella)
{
    m_casella = casella;
    casella->installEventFilter(this);
}

void ControlloUscita::esegui()
{
    if (m_inCorso || !m_controllo)
        return;
    // The rollback resets m_inCorso when the scope ends, even if the check throws, so a later exit
    // still runs the check.
    const QScopedValueRollback inCorso(m_inCorso, true);
    m_controllo();
}

bool ControlloUscita::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_casella && lasciaLaCasella(event))
        esegui();
    return QObject::eventFilter(watched, event);
}

} // namespace velk
