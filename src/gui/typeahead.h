#pragma once

// Type-ahead between a text box and its list, and boxes that select their text on focus: the
// source editors' lookup groups (cities, sections, provinces, ministries ...).

#include <QString>

class QLineEdit;
class QListWidget;

namespace velk {

// The first line of the list that begins with `testo`, letter case ignored, looked for from the
// second line on and then at the first (so the first line is found only when no later one
// matches); -1 when none does or the text is empty.
int rigaCheInizia(const QListWidget* lista, const QString& testo);

// Makes that line the list's selection and brings it into view; with no such line the list has
// no selection. The box is never changed.
void cercaNellaLista(QListWidget* lista, const QString& testo);

// Ties a box to its list: every change of the box's text, typed or set, searches the list as
// cercaNellaLista does; a double click on a line copies the line into the box.
void collegaTypeAhead(QLineEdit* casella, QListWidget* lista);

// When the box receives the focus and holds something, its whole text is selected, so that
// typing replaces it.
void selezionaAlFuoco(QLineEdit* casella);

} // namespace velk
