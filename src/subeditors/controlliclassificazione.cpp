#include "subeditors/controlliclassificazione.h"

#include <QLabel>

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

} // namespace velk
