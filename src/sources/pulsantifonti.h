#pragma once

#include <QString>

class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace velk {

class frmModificaFonte;
struct DocumentoInMemoria;

// What a source editor takes of the document editor: the window it opens over and the source
// list it rebuilds after it has appended sources.
struct EditoreFonti {
    QWidget* parent = nullptr;
    QListWidget* lstFonte = nullptr;
};

// The editor of new sources of one family: for "IT" the Italian editor (frmTabInterna) on its
// first tab, for the other families the other-sources editor (frmTabAltraFonte) on the
// family's tab (schedaAltraFonte). Any other text (the empty one of an abandoned choice) opens
// nothing. Until the Italian editor is part of the program "IT" opens nothing.
void apriEditoreFonte(const QString& famiglia, const EditoreFonti& editore);

// cmdFonteN and F9: nuovaFonte := true, the family chooser, then apriEditoreFonte for the
// chosen family.
void NuovaFonte(QWidget* parent, QListWidget* lstFonte);

// cmdFonteM: nuovaFonte := false and the all-fields editor on the current source (every box
// empty when there is none; "&Esci e salva" then only rebuilds the list).
void ModificaFonte(QWidget* parent, QListWidget* lstFonte, const qint64& indiceFonte);

// Fills the all-fields editor from the source at `indice`: one box per field, the citation with
// its type mark, the two ticks. Nothing for a position that names no source.
void PreparaModificaFonte(frmModificaFonte& dialogo, const DocumentoInMemoria& doc, qint64 indice);

// cmdFonteT: the current source's citation into the editor's note box, by the rules of
// notaConFonte; `testoTD` is the text of the document-type combo.
void CopiaFonteInNota(QPlainTextEdit* txtNota, const QString& testoTD, qint64 indiceFonte);

} // namespace velk
