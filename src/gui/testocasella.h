#pragma once

#include <QString>

class QPlainTextEdit;

namespace velk {

// The one way to read and fill a plain-text box of the program (the long texts, the notes, the
// editor's title and note): what comes back is exactly what the user sees and typed. No-break
// spaces, tabs, line separators (U+2028) and every other character stay as they are; a line
// break typed in the box reads as CR LF, the archive's line break; a line break that came with
// the text (CR LF, a lone CR or LF, a paragraph separator) reads as it came, wherever the user
// typed around it. Qt's own plain text would turn the first into blanks and line feeds.
QString testoCasella(const QPlainTextEdit* casella);

// Shows `testo` so that testoCasella() gives it back unchanged until the user types.
void mostraTestoCasella(QPlainTextEdit* casella, const QString& testo);

} // namespace velk
