#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace velk {

struct DocumentoInMemoria;
struct TestoDocumento;

// What a text dialog hands back when it has stored its text: the document editor's button for
// that text ("cmdTraduzione") and the picture file of the program folder it shows now
// ("export-r.bmp").
struct ImmagineTesto {
    QString pulsante;
    QString immagine;
    bool operator==(const ImmagineTesto&) const = default;
};

// The pattern of the editor's two small text dialogs: the box shows one text of the document;
// "Esci e salva" stores the box's text exactly as typed and hands back the picture of the
// editor's button for it (immagine()); "Abbandona" and the close box store nothing.
class DialogoTesto : public QDialog {
    Q_OBJECT
  protected:
    DialogoTesto(const TestoDocumento& testo, DocumentoInMemoria& doc, bool& notaDocModificata,
                 QWidget* parent);

  public:
    QPlainTextEdit* casella() const { return m_casella; }
    // Set once "Esci e salva" has stored the text.
    const std::optional<ImmagineTesto>& immagine() const { return m_immagine; }

  private:
    void cmdAbbandona_Click();
    void cmdEsci_Click();
    void Form_Load();

    const TestoDocumento& m_testo;
    DocumentoInMemoria& m_doc;
    bool& m_notaDocModificata;
    std::optional<ImmagineTesto> m_immagine;
    QPlainTextEdit* m_casella;
};

} // namespace velk
