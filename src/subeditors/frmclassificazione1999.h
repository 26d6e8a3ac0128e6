#pragma once

#include "gui/uscita.h"
#include "subeditors/contestoclassificazione.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velk {

// One classification code of the 1999 scheme: shows what the code means and where it hangs in
// the tree, and "Esci e salva" appends it (new mode) or rewrites the entry at
// indiceClassificazione (modify mode), then closes accepted; the document editor then shows its
// list again. Create one per opening.
class frmClassificazione1999 final : public QDialog {
    Q_OBJECT
  public:
    explicit frmClassificazione1999(ContestoClassificazione ctx, QWidget* parent = nullptr);

    // The public operation the document editor runs while it prepares the dialog.
    void txtCodice_LostFocus();

    // The box the document editor fills before it shows the dialog.
    QLineEdit* txtCodice() const { return m_txtCodice; }

  private:
    void cmdAbbandona_Click();
    void cmdEsci_Click();

    void verificaCodice();

    ContestoClassificazione m_ctx;
    ControlloUscita m_uscitaCodice{[this] { verificaCodice(); }};

    QLineEdit* m_txtCodice;
    QLabel* m_labelD;
    QLabel* m_labelP;
    QPushButton* m_cmdEsci;
    QPushButton* m_cmdAbbandona;
};

} // namespace velk
