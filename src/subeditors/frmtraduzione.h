#pragma once

#include "subeditors/dialogotesto.h"

namespace velk {

// "Testo traduzione": the translation of the document's title (testoTraduzione); storing it
// gives the editor's cmdTraduzione "export.bmp" when it is empty, "export-r.bmp" otherwise.
class frmTraduzione final : public DialogoTesto {
    Q_OBJECT
  public:
    frmTraduzione(DocumentoInMemoria& doc, bool& notaDocModificata, QWidget* parent = nullptr);

    QPlainTextEdit* txtTraduzione() const { return casella(); }
};

} // namespace velk
