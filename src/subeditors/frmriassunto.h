#pragma once

#include "subeditors/controllotesto.h"
#include "subeditors/dialogotesto.h"

#include <QDialog>

#include <optional>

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
    // Loads the dialog on documento.tipoRiassunto.
    explicit frmRiassunto(DocumentoInMemoria& documento, QWidget* parent = nullptr);

    // What the editor's text buttons and F10/F11 do: sets tipoRiassunto of the current document,
    // loads the dialog and shows it modal. After "Esci e salva", which stores the text, the
    // picture of the mode's button ("cmdRiassunto", "cmdSommario", "cmdInTemaDi",
    // "cmdEnglishAbstract": "write.bmp" or "write-r.bmp"); nothing when nothing was stored.
    static std::optional<ImmagineTesto> mostra(const QString& tipoRiassunto, QWidget* parent);

    // Set once "Esci e salva" has stored the text.
    const std::optional<ImmagineTesto>& immagine() const { return m_immagine; }

  private:
    void Form_Load();
    void txtRiassunto_Change();
    void cmdUndo_Click();
    void cmdEsci_Click();
    void cmdAbbandona_Click();
    void cmdControlloOrtografico_Click();
    void cmdControlloGrammaticale_Click();
    void controlla(ControlloTesto::Tipo tipo);

    DocumentoInMemoria& m_documento;
    std::optional<ImmagineTesto> m_immagine;
    const ModoRiassunto* m_modo = nullptr;
    QString m_testoOriginale;

    QLabel* m_label1 = nullptr;
    QPlainTextEdit* m_txtRiassunto = nullptr;
    QLabel* m_lblConteggio = nullptr;
};

} // namespace velk
