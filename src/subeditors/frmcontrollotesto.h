#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace velk {

class ControlloTesto;

// The interactive spelling or grammar check: shows each finding of the check in its context
// with the proposed replacements and applies the user's answer, until the end of the text
// (accepted) or "Annulla" (rejected; the changes made so far stay in the check's text).
class frmControlloTesto final : public QDialog {
    Q_OBJECT
  public:
    explicit frmControlloTesto(ControlloTesto& controllo, QWidget* parent = nullptr);

    ControlloTesto& controllo() { return m_controllo; }

  private:
    void mostraCorrente();
    void lstSuggerimenti_Click();
    void cmdCambia_Click();
    void cmdCambiaTutto_Click();
    void cmdIgnora_Click();
    void cmdIgnoraTutto_Click();
    void cmdAggiungi_Click();

    ControlloTesto& m_controllo;
    QLabel* m_lblMotivo = nullptr;
    QTextEdit* m_txtContesto = nullptr;
    QLineEdit* m_txtCambiaIn = nullptr;
    QListWidget* m_lstSuggerimenti = nullptr;
    QPushButton* m_cmdCambia = nullptr;
    QPushButton* m_cmdCambiaTutto = nullptr;
    QPushButton* m_cmdIgnora = nullptr;
    QPushButton* m_cmdIgnoraTutto = nullptr;
    QPushButton* m_cmdAggiungi = nullptr;
    QPushButton* m_cmdAnnulla = nullptr;
};

} // namespace velk
