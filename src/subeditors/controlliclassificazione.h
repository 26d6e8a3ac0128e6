#pragma once

#include "gui/controlli.h"
#include "gui/qtdialogs.h"

#include <QString>

class QLabel;
class QWidget;

namespace velk {

// The grey space beside a code of the classification dialogs that shows what the code means.
QLabel* spazioDescrizione(const QString& nome, QWidget* parent);

} // namespace velk
