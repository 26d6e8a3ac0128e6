#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velk {

struct DocumentoInMemoria;

// "Responsabilità": adds an author or editor of the edited document, or changes the one at the
// editor's indiceResponsabilita (read when the dialog stores, -1 for a new one). "Esci e salva"
// stores and rebuilds the editor's author list; "Abbandona" and the close box store nothing.
// The editor writes the boxes after making the dialog and before showing it.
class frmResponsabilita final : public QDialog {
    Q_OBJECT
  public:
    frmResponsabilita(DocumentoInMemoria& doc, const qint64* indiceResponsabilita,
                      QListWidget* lstResponsabilita, QWidget* parent = nullptr);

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
    const qint64* m_indiceResponsabilita;
    QListWidget* m_lstResponsabilita;
};

} // namespace velk
