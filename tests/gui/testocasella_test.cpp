#include "gui/testocasella.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace velk;

TEST(TestoCasella, AShownTextReadsBackUnchanged)
{
    const QString testi[] = {
        QString(),
        QStringLiteral("Perch\u00e9\u00a0l'art.\t5: \u00c8 \u00c0 \u00d2 \u00c9\u2028seconda "
                       "riga\r\nterza riga"),
        QStringLiteral("a\nb\rc\r\r\nd\u2029e\r\n"),
        QStringLiteral("\r\n\r\n"),
    };
    QPlainTextEdit casella;
    for (const QString& testo : testi) {
        mostraTestoCasella(&casella, testo);
        EXPECT_EQ(testoCasella(&casella), testo) << testo.toStdString();
    }
}

TEST(TestoCasella, TypedLineBreaksReadAsCrLfBesideTheLoadedOnes)
{
    QPlainTextEdit casella;
    mostraTestoCasella(&casella, QStringLiteral("uno\ndue\u00a0tre"));
    // Return at the very start, in the middle of the second line and at the end.
    QTest::keyClick(&casella, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&casella, Qt::Key_Return);
    QTextCursor c = casella.textCursor();
    c.setPosition(casella.document()->findBlockByNumber(2).position() + 3);
    casella.setTextCursor(c);
    QTest::keyClick(&casella, Qt::Key_Return);
    QTest::keyClick(&casella, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&casella, Qt::Key_Return);
    QTest::keyClicks(&casella, QStringLiteral("fine"));
    EXPECT_EQ(testoCasella(&casella), QStringLiteral("\r\nuno\ndue\r\n\u00a0tre\r\nfine"));

    // Joining two lines removes the break that stood between them, and only that.
    c.setPosition(casella.document()->findBlockByNumber(2).position());
    casella.setTextCursor(c);
    QTest::keyClick(&casella, Qt::Key_Backspace);
    EXPECT_EQ(testoCasella(&casella), QStringLiteral("\r\nunodue\r\n\u00a0tre\r\nfine"));

    // Joining removes the break that stood there, whatever its kind; a paste brings CR LF.
    mostraTestoCasella(&casella, QStringLiteral("a\rb\nc"));
    c.setPosition(casella.document()->findBlockByNumber(1).position());
    casella.setTextCursor(c);
    QTest::keyClick(&casella, Qt::Key_Backspace);
    EXPECT_EQ(testoCasella(&casella), QStringLiteral("ab\nc"));
    QTest::keyClick(&casella, Qt::Key_End, Qt::ControlModifier);
    casella.insertPlainText(QStringLiteral("\nd\re"));
    EXPECT_EQ(testoCasella(&casella), QStringLiteral("ab\nc\r\nd\r\ne"));
}
