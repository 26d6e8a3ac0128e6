#pragma once

#include "gui/dialogs.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace velk::test {

// The dialog layer for tests: every box, prompt and file dialog is answered from a queue of
// expectations that names exactly what must be shown. Anything unexpected fails the test,
// unless the test lets unscripted boxes through (runs no script can foresee: fault sweeps,
// benchmarks, a message whose detail varies). Every box shown is kept, scripted or not.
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

    // Once the script is used up, a box is answered instead of failing the test: a Yes/No box
    // with `questions` (or what `answer` gives for it), any other box with OK; prompts and
    // file dialogs as cancelled.
    ScriptedDialogs& answerUnscripted(Answer questions = Answer::Yes);
    ScriptedDialogs& answerUnscripted(std::function<Answer(const Message&)> answer);

    // Nothing may be asked while `db` holds a transaction open: the user would keep the archive
    // locked for as long as the box stays up. `db` must outlive this object.
    ScriptedDialogs& failInsideTransaction(const db::Database& db);

    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override;

    bool done() const { return m_queue.empty(); }
    const std::vector<Message>& messages() const { return m_messages; }
    // The texts of every box shown, in order.
    QStringList messageTexts() const;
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

    // Fails the test when a dialog of `kind` comes while the watched archive is writing.
    void checkTransaction(const char* kind, const QString& text) const;
    bool unscripted() const { return m_queue.empty() && bool(m_unscripted); }

    std::deque<Expectation> m_queue;
    std::vector<Message> m_messages;
    std::vector<FileDialogRequest> m_files;
    std::function<Answer(const Message&)> m_unscripted;
    const db::Database* m_watched = nullptr;
    Dialogs* m_previous;
    int m_waitDepth = 0;
    int m_waitUses = 0;
};

} // namespace velk::test
