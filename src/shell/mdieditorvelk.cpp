#include "shell/mdieditorvelk.h"

#include "gui/qtdialogs.h"

#include <QMdiArea>

namespace velk {

MDIEditorVelk::MDIEditorVelk(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIEditorVelk"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(224, 224, 224));
    setCentralWidget(m_mdi);
    MDIForm_Load();
    setUpAccessibility(this);
}

void MDIEditorVelk::MDIForm_Load() { setWindowTitle(QStringLiteral("Editore Velk")); }

} // namespace velk
