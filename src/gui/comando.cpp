/*
 * velk::Error is matched first and shown by its description. Any other std::exception shows its
 * what() text decoded from the local 8-bit encoding.
 */
#include "gui/comando.h"

#include "platform/errors.h"

namespace velk {

bool eseguiComando(const std::function<void()>& comando, const QString& titolo)
{
    try {
        comando();
        return true;
    } catch (const Error& e) {
        msgBox(e.description(), Buttons::Ok, Icon::None, titolo);
    } catch (const std::exception& e) {
        msgBox(QString::fromLocal8Bit(e.what()), Buttons::Ok, Icon::None, titolo);
    }
    return false;
}

} // namespace velk
