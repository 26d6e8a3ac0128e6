#pragma once

#include "subeditors/controllotesto.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velk {

struct DocumentoInMemoria;
struct ModoRiassunto;

// The long-text dialog: the abstract, the table of contents, the "In tema di" text or the
// English abstract of the edited document, by the mode in tipoRiassunto ("0" to "3"), with a
// live character count, undo to the opening text and spelling and grammar checks.
class frmRiassunto final : public QDialog {
    Q_OBJECT
  public:
    // Repaints a button of the document editor: its name ("cmdRiassunto", "cmdSommario",
    // "cmdInTemaDi", "cmdEnglishAbstract") and the picture file of the program folder
    // ("write.bmp" or "write-r.bmp").
    using ImpostaImmagine = std::function<void(const QString& pulsante, const QString& immagine)>;

    // Loads the dialog on documento.tipoRiassunto.
    frmRiassunto(DocumentoInMemoria& documento, ImpostaImmagine impostaImmagine,
                 QWidget* parent = nullptr);

    // What the editor's text buttons and F10/F11 do: sets tipoRiassunto of the current document,
    // loads the dialog and shows it modal. "Esci e salva" stores the text and calls
    // impostaImmagine; the result is QDialog's (Accepted after "Esci e salva").
    static int mostra(const QString& tipoRiassunto, QWidget* parent,
                      ImpostaImmagine impostaImmagine);

  private:
    void Form_Load();
    void txtRiassunto_Change();
    void cmdUndo_Click();
    void cmdEsci_Click();
    void cmdAbbandona_Click();
    void cmdControlloOrtografico_Click();
    void cmdControlloGrammaticale_Click();
    void controlla(ControlloTesto::Tipo tipo);

    QString testoCasella() const;

    DocumentoInMemoria& m_documento;
    ImpostaImmagine m_impostaImmagine;
    const ModoRiassunto* m_modo = nullptr;
    QString m_testoOriginale;

    QLabel* m_label1 = nullptr;
    QPlainTextEdit* m_txtRiassunto = nullptr;
    QLabel* m_lblConteggio = nullptr;
};

} // namespace velk
