#pragma once

// The Tab chain of a window against the order in which the window reads. Window tests only.

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace velk::test {

// A control whose place in the chain differs on purpose from where it stands: Tab reaches
// `controllo` right after `dopo`. `motivo` says why, for the table that lists them.
struct EccezioneTab {
    const char* controllo;
    const char* dopo;
    const char* motivo;
};

// The controls Tab stops at in `finestra`, visible and enabled, in the order the window reads:
// top to bottom; parts that stand side by side (columns, frames, panels) from left to right,
// each part read whole, down its column, before the next; a form whose rows line up across its
// columns row by row; a row of buttons across the foot after the columns above it. A group of
// options is one stop, as Tab treats it. Each control by its name, or by its class where it has
// none.
QStringList ordineDiLettura(QWidget* finestra);

// The same order with the exceptions applied.
QStringList ordineAtteso(QWidget* finestra, const std::vector<EccezioneTab>& eccezioni);

// The controls that Tab, pressed on the focused widget, goes through from the first control the
// window reads until it comes back round to it, named as ordineDiLettura() names them.
QStringList catenaTab(QWidget* finestra);

} // namespace velk::test
