#pragma once

#include "subeditors/dialogotesto.h"

namespace velk {

// "Testo nota al documento": the note to the document (testoNotaDoc); storing it gives the
// editor's cmdNotaDoc "npadwrit.bmp" when it is empty, otherwise "npadwrit-r.bmp" and sets
// notaDocModificata.
class frmNota final : public DialogoTesto {
    Q_OBJECT
  public:
    frmNota(DocumentoInMemoria& doc, bool& notaDocModificata, QWidget* parent = nullptr);

    QPlainTextEdit* txtNotaDoc() const { return casella(); }
};

} // namespace velk
