#pragma once

#include "platform/database.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velk {

// The document chooser: every document of the open archive with its number in the delivery.
// Its mode is nothing but which of "Edita" and "Elimina" is enabled: the main window shows it
// modal with "Edita" for "Edita documento" and modeless with "Elimina" for "Cancella
// documento". "Edita" closes it and emits documentoScelto; "Elimina" refuses the document that
// the editor shows (impostaDocumentoAperto).
class frmSceltaDoc final : public QDialog {
    Q_OBJECT
  public:
    explicit frmSceltaDoc(bool cancella = false, QWidget* parent = nullptr);

    // Fills the list and selects its first line. False when the archive holds no document: the
    // window must not stay open then. A list that cannot be read throws velk::Error.
    bool Form_Load();

  public slots:
    // The number of the document the editor shows; 0 while no editor is open.
    void impostaDocumentoAperto(qint64 idDocumento);

  signals:
    // "Edita": the user chose this stored document to edit; the chooser has closed.
    void documentoScelto(qint64 idDocumento);

  private:
    db::Database& archivio();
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
    int m_indiceDocumento = -1;     // line last clicked, -1 for none
    qint64 m_idDocumentoScelto = 0; // the document of that line
    QVector<qint64> m_idDocumenti;  // the document of each line, in list order
    qint64 m_documentoAperto = 0;
    db::DatabasePtr m_archivio; // the archive listed
};

} // namespace velk
