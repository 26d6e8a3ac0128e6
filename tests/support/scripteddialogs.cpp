/*
 * Implements the test dialog layer. The constructor installs the object as the active Dialogs
 * through setDialogs and keeps the layer it replaced; the destructor puts that layer back, then
 * checks that the script was used up and the wait cursor turned off. The expect methods push onto
 * one queue. message, input and chooseFile each take the front entry only when it is of their own
 * kind, compare what was shown with it and return its answer. Each of these three dialog calls
 * first checks the watched archive for an open transaction.
 */
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace velk::test {

namespace {

// These names appear in failure text, and EXPECT_STREQ compares buttons and icons through them;
// "?" covers a value outside the listed enumerators.
const char* buttonsName(Buttons b)
{
    switch (b) {
    case Buttons::Ok:
        return "Ok";
    case Buttons::OkCancel:
        return "OkCancel";
    case Buttons::YesNo:
        return "YesNo";
    case Buttons::YesNoCancel:
        return "YesNoCancel";
    }
    return "?";
}

const char* iconName(Icon i)
{
    switch (i) {
    case Icon::None:
        return "None";
    case Icon::Information:
        return "Information";
    case Icon::Warning:
        return "Warning";
    case Icon::Question:
        return "Question";
    case Icon::Critical:
        return "Critical";
    }
    return "?";
}

} // namespace

// m_previous holds what setDialogs returns, and the destructor hands it back, so nested objects
// restore their layers in reverse order of creation.
ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(m_previous);
    // Entries left in the queue are dialogs the test expected but the code never showed.
    EXPECT_TRUE(m_queue.empty()) << m_queue.size() << " expected dialog(s) never shown";
    EXPECT_EQ(m_waitDepth, 0) << "wait cursor left on";
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& text, Buttons buttons, Icon icon,
                                                const QString& title, Answer answer)
{
    m_queue.push_back(ExpectMessage{Message{text, buttons, icon, title}, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, const QString& title,
                                              std::optional<QString> answer)
{
    // The expected default text is left empty, and input ignores its third argument, so the
    // default text is never compared.
    m_queue.push_back(ExpectInput{Input{prompt, title, {}}, std::move(answer)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerUnscripted(Answer questions)
{
    // Only YesNo and YesNoCancel boxes get `questions`; Ok and OkCancel boxes get Ok, so an
    // OkCancel box is never cancelled by this answerer.
    return answerUnscripted([questions](const Message& m) {
        return m.buttons == Buttons::YesNo || m.buttons == Buttons::YesNoCancel ? questions
                                                                                : Answer::Ok;
    });
}

ScriptedDialogs& ScriptedDialogs::answerUnscripted(std::function<Answer(const Message&)> answer)
{
    m_unscripted = std::move(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::failInsideTransaction(const db::Database& db)
{
    m_watched = &db;
    return *this;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

void ScriptedDialogs::checkTransaction(const char* kind, const QString& text) const
{
    // The check fires only while the database is open and its transaction depth is above zero; a
    // watched archive that is closed passes.
    if (m_watched && m_watched->isOpen() && m_watched->transactionDepth() > 0)
        ADD_FAILURE() << kind << " \"" << text.toStdString()
                      << "\" shown while the archive holds a transaction open";
}

ScriptedDialogs& ScriptedDialogs::expectFile(std::optional<QString> answer,
                                             std::function<void(const FileDialogRequest&)> check)
{
    m_queue.push_back(ExpectFile{std::move(answer), std::move(check)});
    return *this;
}

Answer ScriptedDialogs::message(const QString& text, Buttons buttons, Icon icon,
                                const QString& title)
{
    checkTransaction("message box", text);
    // The box is recorded before it is answered, so messages() also holds unexpected and
    // unscripted boxes.
    m_messages.push_back(Message{text, buttons, icon, title});
    // The unscripted answerer applies only once the queue is empty; while entries remain, a box
    // that does not match still fails the test even after answerUnscripted.
    if (unscripted())
        return m_unscripted(m_messages.back());
    if (m_queue.empty() || !std::holds_alternative<ExpectMessage>(m_queue.front())) {
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" (title \""
                      << title.toStdString() << "\", " << buttonsName(buttons) << ", "
                      << iconName(icon) << ")";
        // After the failure, an Ok box returns Ok and every other button set returns Cancel.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    // The entry is copied because front() refers into the deque and would dangle after pop_front.
    const ExpectMessage expected = std::get<ExpectMessage>(m_queue.front());
    m_queue.pop_front();
    EXPECT_EQ(text.toStdString(), expected.message.text.toStdString());
    EXPECT_EQ(title.toStdString(), expected.message.title.toStdString())
        << "for " << text.toStdString();
    EXPECT_STREQ(buttonsName(buttons), buttonsName(expected.message.buttons))
        << "for " << text.toStdString();
    EXPECT_STREQ(iconName(icon), iconName(expected.message.icon)) << "for " << text.toStdString();
    return expected.answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString&)
{
    checkTransaction("input prompt", prompt);
    // Unlike message boxes, prompts are not recorded anywhere.
    if (unscripted())
        return std::nullopt;
    if (m_queue.empty() || !std::holds_alternative<ExpectInput>(m_queue.front())) {
        ADD_FAILURE() << "unexpected input prompt: \"" << prompt.toStdString() << "\"";
        return std::nullopt;
    }
    const ExpectInput expected = std::get<ExpectInput>(m_queue.front());
    m_queue.pop_front();
    EXPECT_EQ(prompt.toStdString(), expected.input.prompt.toStdString());
    EXPECT_EQ(title.toStdString(), expected.input.title.toStdString());
    return expected.answer;
}

std::optional<QString> ScriptedDialogs::chooseFile(const FileDialogRequest& request)
{
    checkTransaction("file dialog", request.title);
    // File requests are recorded before the queue is checked, so fileRequests() also holds
    // unexpected ones.
    m_files.push_back(request);
    if (unscripted())
        return std::nullopt;
    if (m_queue.empty() || !std::holds_alternative<ExpectFile>(m_queue.front())) {
        ADD_FAILURE() << "unexpected file dialog: \"" << request.title.toStdString() << "\"";
        return std::nullopt;
    }
    const ExpectFile expected = std::get<ExpectFile>(m_queue.front());
    m_queue.pop_front();
    // An empty check function skips inspecting the request.
    if (expected.check)
        expected.check(request);
    return expected.answer;
}

void ScriptedDialogs::setWaitCursor(bool on)
{
    if (on) {
        // m_waitDepth counts nesting and must be back at zero when the object is destroyed;
        // m_waitUses counts every switch-on and never goes down. For example, the calls on, on,
        // off, off leave the depth at 0 and the uses at 2.
        ++m_waitDepth;
        ++m_waitUses;
    } else {
        --m_waitDepth;
    }
}

} // namespace velk::test
