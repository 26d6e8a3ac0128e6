#include "gui/dialogs.h"
#include "platform/database.h"
#include "support/scripteddialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace velk;

TEST(ScriptedDialogsLayer, AnswersTheExpectedQuestionAndChecksItExactly)
{
    test::ScriptedDialogs script;
    script.expectMessage(QStringLiteral("Confermi l'uscita ?"), Buttons::YesNo, Icon::Question,
                         QStringLiteral("Attenzione"), Answer::No);
    // The arguments match the queued expectation exactly, so the scripted No comes back.
    EXPECT_EQ(msgBox(QStringLiteral("Confermi l'uscita ?"), Buttons::YesNo, Icon::Question,
                     QStringLiteral("Attenzione")),
              Answer::No);
    {
        WaitCursor wait;
        // While the WaitCursor lives, the script counts one level of wait cursor; it leaves at the
        // closing brace.
        EXPECT_EQ(script.waitCursorDepth(), 1);
    }
    EXPECT_TRUE(script.done());
}

TEST(ScriptedDialogsLayer, AnUnexpectedBoxFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogs script;
            msgBox(QStringLiteral("Documento salvato!"));
        },
        "unexpected message box");
    // Text matches but the title is left at its default, so the failure message names the expected
    // title.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDialogs script;
            script.expectMessage(QStringLiteral("Documento salvato!"), Buttons::Ok, Icon::None,
                                 QStringLiteral("Attenzione"), Answer::Ok);
            msgBox(QStringLiteral("Documento salvato!"));
        },
        "Attenzione");
}

TEST(ScriptedDialogsLayer, UnscriptedBoxesAreAnsweredOnceTheScriptIsUsedUp)
{
    test::ScriptedDialogs script;
    script.expectMessage(QStringLiteral("Primo"), Buttons::YesNo, Icon::None,
                         QStringLiteral("Attenzione"), Answer::No);
    script.answerUnscripted(Answer::Yes);
    EXPECT_EQ(
        msgBox(QStringLiteral("Primo"), Buttons::YesNo, Icon::None, QStringLiteral("Attenzione")),
        Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Secondo"), Buttons::YesNo), Answer::Yes);
    // With default buttons, the box gets Ok even though Yes was set for unscripted boxes.
    EXPECT_EQ(msgBox(QStringLiteral("Terzo")), Answer::Ok);
    // An unscripted input prompt returns nullopt and is not added to messageTexts.
    EXPECT_EQ(dialogs().input(QStringLiteral("Quarto"), QString(), QString()), std::nullopt);
    EXPECT_EQ(
        script.messageTexts(),
        QStringList({QStringLiteral("Primo"), QStringLiteral("Secondo"), QStringLiteral("Terzo")}));
}

TEST(ScriptedDialogsLayer, ABoxShownWhileTheArchiveWritesFailsTheTest)
{
    QTemporaryDir dir;
    auto db = db::Database::open(dir.filePath(QStringLiteral("prova.db")),
                                 db::Database::OpenMode::Create);
    test::ScriptedDialogs script;
    script.answerUnscripted().failInsideTransaction(*db);
    // No transaction is open yet, so this box passes.
    msgBox(QStringLiteral("fuori"));
    db::Transaction transazione(*db);
    EXPECT_NONFATAL_FAILURE(msgBox(QStringLiteral("dentro")),
                            "\"dentro\" shown while the archive holds a transaction open");
    EXPECT_NONFATAL_FAILURE(dialogs().input(QStringLiteral("chiedi"), QString(), QString()),
                            "\"chiedi\" shown while the archive holds a transaction open");
}
