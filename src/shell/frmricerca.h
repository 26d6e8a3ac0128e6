#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velk {

struct IstruzioneRicerca;

// The document search: the documents in which one field holds the typed words. Several
// searches may run in one opening, each replacing the hits of the one before; "Interroga"
// confirms the last one's hits, closes the window and emits ricercaConclusa. "Esci", Esc and
// the close box confirm nothing.
class frmRicerca final : public QDialog {
    Q_OBJECT
  public:
    explicit frmRicerca(QWidget* parent = nullptr);

    // The IDDocumento of each hit of the last search, in list order; empty when it found
    // nothing or failed.
    const QVector<qint64>& trovati() const { return m_trovati; }

  signals:
    // "Interroga": the user confirmed these hits (never empty); the window has closed.
    void ricercaConclusa(const QVector<qint64>& trovati);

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
    QVector<qint64> m_trovati;
};

} // namespace velk
