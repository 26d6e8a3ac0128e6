/*
 * Holds the one EditorHooks instance, a function-local static made on first use. Two wrappers call
 * through it and fall back to no action and document 0 while a hook is empty.
 */
#include "shell/editorhooks.h"

namespace velk {

EditorHooks& editorHooks()
{
    static EditorHooks hooks;
    return hooks;
}

void apriEditorDocumento()
{
    if (editorHooks().apriDocumento)
        editorHooks().apriDocumento();
}

qint64 documentoApertoNellEditor()
{
    return editorHooks().documentoAperto ? editorHooks().documentoAperto() : 0;
}

} // namespace velk
