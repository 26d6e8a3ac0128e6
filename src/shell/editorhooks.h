#pragma once

#include <QtGlobal>

#include <functional>

namespace velk {

// What the chooser and the search need of the document editor. The editor installs these when
// it exists; until then opening does nothing and no document counts as open.
struct EditorHooks {
    // Shows the document editor modeless on modulo().idDocumentoScelto, in the mode that
    // modulo().modalitaNuovo says, with the selected author position reset and no translation
    // text carried over from an earlier document.
    std::function<void()> apriDocumento;
    // The IDDocumento of the document the open editor shows; 0 when no editor is open.
    std::function<qint64()> documentoAperto;
};

EditorHooks& editorHooks();

// The two calls the windows make, safe while a hook is not installed.
void apriEditorDocumento();
qint64 documentoApertoNellEditor();

} // namespace velk
