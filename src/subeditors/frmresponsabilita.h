#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velk {

struct DocumentoInMemoria;

// "Responsabilità": adds an author or editor of the edited document, or changes the one at
// `indiceResponsabilita` (-1: a new one). "Esci e salva" stores and closes accepted; the
// document editor then shows its authors again. "Abbandona" and the close box store nothing.
// The editor writes the boxes after making the dialog and before showing it.
class frmResponsabilita final : public QDialog {
    Q_OBJECT
  public:
    frmResponsabilita(DocumentoInMemoria& doc, qint64 indiceResponsabilita,
                      QWidget* parent = nullptr);

    QLineEdit* txtElementoPr;
    QLineEdit* txtElementoSec;
    QRadioButton* optAutore;
    QRadioButton* optCuratore;
    QPushButton* cmdEsci;
    QPushButton* cmdAbbandona;

  private:
    void cmdAbbandona_Click();
    void cmdEsci_Click();
    void Form_Load();

    DocumentoInMemoria& m_doc;
    qint64 m_indiceResponsabilita;
};

} // namespace velk
