#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace velk {

class frmModificaFonte;
struct DocumentoInMemoria;

// The source buttons of the document editor. Each works on the shared document
// (documentoCorrente()) and says whether it changed it; the editor then shows its source list
// again.

// The editor of new sources of one family, over `parent`: for "IT" the Italian editor
// (frmTabInterna) on its first tab, for the other families the other-sources editor
// (frmTabAltraFonte) on the family's tab (schedaAltraFonte). Any other text (the empty one of an
// abandoned choice) opens nothing. True when the editor appended sources, however it was left:
// "&Abbandona" keeps the sources stored before it.
bool apriEditoreFonte(const QString& famiglia, QWidget* parent);

// cmdFonteN and F9: nuovaFonte := true, the family chooser, then apriEditoreFonte for the
// chosen family. True when sources were appended.
bool NuovaFonte(QWidget* parent);

// cmdFonteM: nuovaFonte := false and the all-fields editor on the source at `indiceFonte` (every
// box empty for -1). True when the editor was left with "&Esci e salva", which writes the
// source back when there is one.
bool ModificaFonte(QWidget* parent, qint64 indiceFonte);

// Fills the all-fields editor from the source at `indice`: one box per field, the citation with
// its type mark, the two ticks. Nothing for a position that names no source.
void PreparaModificaFonte(frmModificaFonte& dialogo, const DocumentoInMemoria& doc, qint64 indice);

// cmdFonteT: the current source's citation into the editor's note box, by the rules of
// notaConFonte; `testoTD` is the text of the document-type combo.
void CopiaFonteInNota(QPlainTextEdit* txtNota, const QString& testoTD, qint64 indiceFonte);

} // namespace velk
