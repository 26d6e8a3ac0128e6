#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;

namespace velk {

struct DocumentoInMemoria;
struct TestoDocumento;

// Repaints a button of the document editor: its name ("cmdTraduzione") and the picture file of
// the program folder ("export-r.bmp").
using ImmaginePulsante = std::function<void(const QString& pulsante, const QString& immagine)>;

// The pattern of the editor's two small text dialogs: the box shows one text of the document;
// "Esci e salva" stores the box's text exactly as typed and repaints the editor's button for
// it; "Abbandona" and the close box store nothing.
class DialogoTesto : public QDialog {
    Q_OBJECT
  protected:
    DialogoTesto(const TestoDocumento& testo, DocumentoInMemoria& doc, bool& notaDocModificata,
                 ImmaginePulsante immagine, QWidget* parent);

  public:
    QPlainTextEdit* casella() const { return m_casella; }

  private:
    void cmdAbbandona_Click();
    void cmdEsci_Click();
    void Form_Load();

    const TestoDocumento& m_testo;
    DocumentoInMemoria& m_doc;
    bool& m_notaDocModificata;
    ImmaginePulsante m_immagine;
    QPlainTextEdit* m_casella;
};

} // namespace velk
