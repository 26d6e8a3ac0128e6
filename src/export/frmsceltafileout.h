#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velk {

// "Scelta file di uscita": the user picks an existing file of one folder, or names a new one
// there, for a run that appends to it. scegli() shows it modal and gives the full path of the
// choice, or the empty text when the user cancelled.
class frmSceltaFileOut final : public QDialog {
    Q_OBJECT
  public:
    // `modello`: the names offered, with "*" and "?" and letter case ignored; a final ".*" also
    // takes names without a dot ("qombdump*.*" lists "qombdump").
    frmSceltaFileOut(const QString& cartella, const QString& modello, bool nuovoVisibile,
                     QWidget* parent = nullptr);

    static QString scegli(const QString& cartella, const QString& modello, bool nuovoVisibile,
                          QWidget* parent = nullptr);

    const QString& fileScelto() const { return m_fileScelto; }

    // The close box and Esc count as "&Annulla".
    void reject() override;

    QLabel* Label1;
    QListWidget* fileListOut;
    QPushButton* cmdNuovo;
    QPushButton* cmdConferma;
    QPushButton* cmdAnnulla;

  private:
    void fileListOut_Click();
    void cmdNuovo_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();

    QString m_cartella;
    QString m_fileScelto;
};

// The names of the files of `cartella` that `modello` takes, in name order.
QStringList fileDelModello(const QString& cartella, const QString& modello);

} // namespace velk
