#pragma once

#include "gui/qtdialogs.h"

#include <QString>

class QEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace velk {

// Controls the classification dialogs build alike.

// The grey space beside a code that shows what the code means.
QLabel* spazioDescrizione(const QString& nome, QWidget* parent);

// A command button that Enter in a box does not press.
QPushButton* pulsanteComando(const QString& nome, const QString& testo, QWidget* parent);

// Whether the event is the focus leaving a code box for another control of the program:
// switching to another application or opening a menu does not count, so the lookup's message
// does not chase the user there.
bool lasciaIlCampo(const QEvent* event);

} // namespace velk
