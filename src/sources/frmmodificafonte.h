#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velk {

struct DocumentoInMemoria;

// "Modifica fonte": every field of the source at `indiceFonte`, by hand. Nothing is composed
// again: the citation box is stored as typed, without the type mark it is shown with at its end.
// "&Esci e salva" writes the boxes back, when a source is selected, and closes accepted; the
// document editor then shows its sources again. "&Abbandona" and the close box change nothing.
// The editor fills the boxes after making the dialog and before showing it.
class frmModificaFonte final : public QDialog {
    Q_OBJECT
  public:
    // `indiceFonte`: the position of the source to change, -1 for none.
    frmModificaFonte(DocumentoInMemoria& doc, qint64 indiceFonte, QWidget* parent = nullptr);

    // A text box by its name ("txtTP", "txtFonte", ... "txtTesto"); nullptr for no such box.
    QLineEdit* casella(const QString& nome) const { return m_caselle.value(nome); }

    QLineEdit* txtTesto;
    QCheckBox* chkDecr;
    QCheckBox* chkOrd;
    QPushButton* cmdEsci;
    QPushButton* cmdAbbandona;

  private:
    void cmdEsci_Click();
    void cmdAbbandona_Click();

    DocumentoInMemoria& m_doc;
    qint64 m_indiceFonte;
    QHash<QString, QLineEdit*> m_caselle;
};

} // namespace velk
