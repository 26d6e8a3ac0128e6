#pragma once

#include "gui/dialogs.h"

#include <functional>

namespace velk {

// The guard at the window boundary: every menu command, button or key handler that can fail
// runs inside it, so that no error leaves a handler into the event loop. What stops the command
// is shown in a message box with only an OK button and no icon: a velk::Error with its Italian
// description, any other exception with its text. `titolo` is the box's title: the
// application's unless the window's rule names another (the classification dialogs say
// "Attenzione!"). Returns false when the command was stopped.
bool eseguiComando(const std::function<void()>& comando, const QString& titolo = kApplicationTitle);

} // namespace velk
