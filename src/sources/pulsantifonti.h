#pragma once

#include <QString>

#include <functional>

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

// The editors of new sources, installed by the program when it has them: the Italian editor
// (frmTabInterna, opened on its first tab) and the other-sources editor (frmTabAltraFonte,
// opened on the family's tab, 0 to 4). Each returns the one it replaces; an editor not
// installed opens nothing.
using ApriFonteInterna = std::function<void(const EditoreFonti& editore)>;
using ApriAltraFonte = std::function<void(const EditoreFonti& editore, int scheda)>;
ApriFonteInterna impostaEditoreFonteInterna(ApriFonteInterna apri);
ApriAltraFonte impostaEditoreAltraFonte(ApriAltraFonte apri);

// cmdFonteN and F9: nuovaFonte := true, the family chooser, then the editor of the chosen
// family. An abandoned choice opens nothing.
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
