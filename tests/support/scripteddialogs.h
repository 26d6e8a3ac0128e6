#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace velk::test {

// The dialog layer for tests: every box, prompt and file dialog is answered from a queue of
// expectations that names exactly what must be shown. Anything unexpected fails the test.
class ScriptedDialogs final : public Dialogs {
  public:
    struct Message {
        QString text;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString title = kApplicationTitle;
    };
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    ScriptedDialogs& expectMessage(const QString& text, Buttons buttons, Icon icon,
                                   const QString& title, Answer answer);
    ScriptedDialogs& expectMessage(const QString& text, Answer answer = Answer::Ok)
    {
        return expectMessage(text, Buttons::Ok, Icon::None, kApplicationTitle, answer);
    }
    ScriptedDialogs& expectInput(const QString& prompt, const QString& title,
                                 std::optional<QString> answer);
    // The file dialog answers with `answer` (std::nullopt: cancelled); `check` sees the request.
    ScriptedDialogs& expectFile(std::optional<QString> answer,
                                std::function<void(const FileDialogRequest&)> check = {});

    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override;

    bool done() const { return m_queue.empty(); }
    const std::vector<Message>& messages() const { return m_messages; }
    const std::vector<FileDialogRequest>& fileRequests() const { return m_files; }
    int waitCursorDepth() const { return m_waitDepth; }
    int waitCursorUses() const { return m_waitUses; }

  private:
    struct ExpectMessage {
        Message message;
        Answer answer;
    };
    struct ExpectInput {
        Input input;
        std::optional<QString> answer;
    };
    struct ExpectFile {
        std::optional<QString> answer;
        std::function<void(const FileDialogRequest&)> check;
    };
    using Expectation = std::variant<ExpectMessage, ExpectInput, ExpectFile>;

    std::deque<Expectation> m_queue;
    std::vector<Message> m_messages;
    std::vector<FileDialogRequest> m_files;
    Dialogs* m_previous;
    int m_waitDepth = 0;
    int m_waitUses = 0;
};

} // namespace velk::test
