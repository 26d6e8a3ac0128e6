#include "subeditors/controlliclassificazione.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace velk {

QLabel* spazioDescrizione(const QString& nome, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(nome);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(300);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Mid);
    label->setWordWrap(true);
    return label;
}

QPushButton* pulsanteComando(const QString& nome, const QString& testo, QWidget* parent)
{
    auto* button = new QPushButton(testo, parent);
    button->setObjectName(nome);
    button->setAutoDefault(false);
    return button;
}

bool lasciaIlCampo(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace velk
