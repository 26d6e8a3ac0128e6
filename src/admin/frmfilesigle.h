#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velk {

// "Composizione file sigle": the editor of the archive lists over which the batch runs go. The
// user opens a list or names a new one, adds and removes entries (archive names) and writes the
// list back. Every showing starts without a list file, whatever fileScelto held before; the
// list file chosen is kept in fileScelto.
class frmFileSigle final : public QDialog {
    Q_OBJECT
  public:
    explicit frmFileSigle(QWidget* parent = nullptr);

    // Shows a new editor modal.
    static void mostra(QWidget* parent = nullptr);

    // The entries in the list's order.
    QStringList sigle() const;

    QCheckBox* chkNuovoFile;
    QPushButton* cmdApriFileSigle;
    QListWidget* lstSigle;
    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* frmOperazioniSigle;
    QPushButton* cmdNuovaSigla;
    QPushButton* cmdEliminaSigla;
    QPushButton* cmdEsciSalva;
    QPushButton* cmdAnnulla;

  private:
    void Form_Load();
    void cmdAnnulla_Click();
    void cmdApriFileSigle_Click();
    void cmdEliminaSigla_Click();
    void cmdEsciSalva_Click();
    void cmdNuovaSigla_Click();
    void CaricaSigle(const QString& percorso);
    // Adds an entry at its place in the list's order.
    void aggiungiSigla(const QString& sigla);
    void mostraOperazioni();
};

} // namespace velk
