#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velk {

struct DocumentoInMemoria;

// "Modifica fonte": every field of the source at the editor's indiceFonte, by hand. Nothing is
// composed again: the citation box is stored as typed, without the type mark it is shown with at
// its end. "&Esci e salva" writes the boxes back, when a source is selected, and rebuilds
// the editor's source list; "&Abbandona" and the close box change nothing. The editor fills the
// boxes after making the dialog and before showing it.
class frmModificaFonte final : public QDialog {
    Q_OBJECT
  public:
    frmModificaFonte(DocumentoInMemoria& doc, const qint64* indiceFonte, QListWidget* lstFonte,
                     QWidget* parent = nullptr);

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
    const qint64* m_indiceFonte;
    QListWidget* m_lstFonte;
    QHash<QString, QLineEdit*> m_caselle;
};

} // namespace velk
