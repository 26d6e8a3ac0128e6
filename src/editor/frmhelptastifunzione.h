#pragma once

#include <QDialog>

namespace velk {

// What the editor's function keys do: thirteen lines, closed with the window's close box.
class frmHelpTastiFunzione final : public QDialog {
    Q_OBJECT
  public:
    explicit frmHelpTastiFunzione(QWidget* parent = nullptr);
};

} // namespace velk
