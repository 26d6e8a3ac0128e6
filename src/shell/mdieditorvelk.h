#pragma once

#include <QMainWindow>

class QMdiArea;

namespace velk {

// The program's start-up window: the frame that holds the document windows and the menus.
class MDIEditorVelk final : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIEditorVelk(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

private:
    void MDIForm_Load();

    QMdiArea* m_mdi;
};

} // namespace velk
