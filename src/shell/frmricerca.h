#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velk {

struct IstruzioneRicerca;

// The document search: the documents in which one field holds the typed words. Its result is
// handed back in modulo(): idTrovati, nTrovati, sqlRicerca, idDocumentoScelto (the first hit)
// and ricercaAttiva (true once the user confirmed the hits with "Interroga").
class frmRicerca final : public QDialog {
    Q_OBJECT
  public:
    // Entry point of "Ricerca documento", made to be MDIEditorVelk::mostraRicerca: shows the
    // search modal and returns when it closes. Opening the editor on the confirmed hits is the
    // calling command's part.
    static void mostra(QWidget* parent);

    explicit frmRicerca(QWidget* parent = nullptr);

    // "Esci", Esc and the close box: nothing is handed back as confirmed.
    void reject() override;

  private:
    void Form_Load();
    void optIntero_Click();
    void optParte_Click();
    void ComboCampo_Click();
    void cmdRicerca_Click();
    void cmdInterroga_Click();
    void cmdEsci_Click();
    void EseguiRicerca(const IstruzioneRicerca& istruzione);

    QLabel* m_label2;
    QComboBox* m_comboCampo;
    QLabel* m_label1;
    QLineEdit* m_txtParola;
    QPushButton* m_cmdEsci;
    QPushButton* m_cmdRicerca;
    QGroupBox* m_frame1;
    QListWidget* m_lstRisultato;
    QPushButton* m_cmdInterroga;
    QRadioButton* m_optIntero;
    QRadioButton* m_optParte;
    QComboBox* m_comboParte;
};

} // namespace velk
