#pragma once

#include "gui/controlli.h"
#include "gui/qtdialogs.h"

#include <QString>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace velk {

// The grey space beside a code of the classification dialogs that shows what the code means.
QLabel* spazioDescrizione(const QString& nome, QWidget* parent);

// The lookup of a code box of the classification dialogs on leaving it. An empty box does
// nothing. `trova` looks the code up in the archive and shows what it means, false when the code
// is unknown: then `errato` is told and the focus goes back to the box, which keeps its text.
void cercaCodiceConAvviso(QLineEdit* casella, const QString& errato,
                          const std::function<bool(const QString& codice)>& trova);

// "Esci e salva" of the classification dialogs, `codice` being the code the entry needs. An empty
// code is told and, whatever the answer, nothing is stored; otherwise `salva` stores. Either way
// the dialog closes accepted, unless the archive could not answer the store: then it stays open
// with everything the user typed, and the document is left as it was.
void esciESalva(QDialog& dialogo, const QString& codice, const std::function<void()>& salva);

} // namespace velk
