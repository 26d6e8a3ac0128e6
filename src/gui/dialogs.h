#pragma once

#include "platform/avviso.h"

#include <QString>

#include <optional>

namespace velk {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Question, Critical };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;           // "Database file (*.mdb)|*.mdb" pairs, as the commands give them
    QString defaultExtension; // without the dot
    QString initialFolder;
    QString fileName;
    bool mustExist = false;    // the chosen file must exist
    bool promptCreate = false; // a missing file is accepted after asking whether to create it
};

// Every message box, input prompt and file dialog of the program goes through here, so that
// the program shows Qt dialogs and the tests answer from a script.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString& title = kApplicationTitle) = 0;
    // std::nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // The chosen file, or std::nullopt when the dialog was cancelled.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
    virtual void setWaitCursor(bool on) = 0;
};

Dialogs& dialogs();
// Installs the implementation in use; returns the previous one. Not owned.
Dialogs* setDialogs(Dialogs* implementation);

// The hourglass for as long as a long run lasts, whatever way it ends.
class WaitCursor final {
  public:
    WaitCursor() { dialogs().setWaitCursor(true); }
    ~WaitCursor() { dialogs().setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Shorthands for the commands.
inline Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                     const QString& title = kApplicationTitle)
{
    return dialogs().message(text, buttons, icon, title);
}

// A message the core handed back, in its OK box.
inline void mostraAvviso(const Avviso& avviso)
{
    msgBox(avviso.testo, Buttons::Ok, Icon::None, avviso.titolo);
}

} // namespace velk
