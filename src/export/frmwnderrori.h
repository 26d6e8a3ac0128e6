#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace velk {

// "Visualizzazione errori": a prepared text to read, shown afresh at every opening. The box can
// be typed into, but nothing reads it back.
class frmWndErrori final : public QDialog {
    Q_OBJECT
  public:
    explicit frmWndErrori(const QString& testoFinestra, QWidget* parent = nullptr);

    QPlainTextEdit* txtErrori;
    QPushButton* cmdChiudi;

  private:
    void cmdChiudi_Click();
};

// Shows `testo` in the window, modal.
void mostraTesto(const QString& testo, QWidget* parent = nullptr);

} // namespace velk
