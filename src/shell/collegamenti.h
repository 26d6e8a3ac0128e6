#pragma once

namespace velk {

class MDIEditorVelk;

// Connects the main window's document commands to the windows that carry them out: the
// chooser, the search and the document editor, and the editor's own hooks.
void collegaFinestre(MDIEditorVelk& finestra);

} // namespace velk
