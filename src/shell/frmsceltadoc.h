#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velk {

// The document chooser: every document of the open archive with its number in the delivery.
// Its mode is nothing but which of "Edita" and "Elimina" is enabled. "Edita" opens the document
// editor through editorHooks().apriDocumento; "Elimina" refuses the document that
// editorHooks().documentoAperto names.
class frmSceltaDoc final : public QDialog {
    Q_OBJECT
  public:
    // Entry point of "Edita documento" (cancella false) and "Cancella documento" (cancella true),
    // made to be MDIEditorVelk::mostraSceltaDoc: loads the chooser and shows it, modal with
    // "Edita" enabled, or modeless with "Elimina" enabled (returning at once; one such window at
    // a time, a second call brings it forward). False when the archive holds no document, after
    // "Nessun documento presente!"; a list that cannot be read (no delivery row) throws
    // velk::Error. Either way nothing stays open and the calling command tells the user.
    static bool mostra(bool cancella, QWidget* parent);

    explicit frmSceltaDoc(QWidget* parent = nullptr);

    // Fills the list and selects its first line. False when the archive holds no document: the
    // window must not stay open then. A list that cannot be read throws velk::Error.
    bool Form_Load();

  private:
    bool caricaConAttesa();
    void CaricaLista();
    void lstDocumento_Click(int row);
    void cmdEdita_Click();
    void cmdCancella_Click();
    void cmdAnnulla_Click();

    QListWidget* m_lstDocumento;
    QPushButton* m_cmdEdita;
    QPushButton* m_cmdCancella;
    QPushButton* m_cmdAnnulla;
    QLabel* m_label1;
    int m_indiceDocumento = -1; // line last clicked, -1 for none
};

} // namespace velk
