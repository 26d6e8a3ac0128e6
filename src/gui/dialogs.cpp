#include "gui/dialogs.h"

#include "platform/errors.h"

namespace velk {

namespace {

// Until a window layer installs its own, nothing can be asked: every question is an error, so
// that a command running without a user never hangs waiting for one.
class NoDialogs final : public Dialogs {
  public:
    Answer message(const QString& text, Buttons, Icon, const QString&) override
    {
        throw Error(ErrInvalidOperation, text);
    }
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override
    {
        throw Error(ErrInvalidOperation, prompt);
    }
    std::optional<QString> chooseFile(const FileDialogRequest& request) override
    {
        throw Error(ErrInvalidOperation, request.title);
    }
    void setWaitCursor(bool) override {}
};

NoDialogs g_none;
Dialogs* g_current = &g_none;

} // namespace

Dialogs& dialogs()
{
    return *g_current;
}

Dialogs* setDialogs(Dialogs* implementation)
{
    Dialogs* previous = g_current;
    g_current = implementation ? implementation : &g_none;
    return previous;
}

} // namespace velk
