/*
 * Drives the main window's print commands against an archive of one document, with every message
 * box answered by a script, and checks what each command writes to the dump folder. The fixture
 * opens the archive through the window's own open command, so each print item is reached as the
 * user reaches it. The checks cover which messages the commands show and in what order, how often
 * they set the wait cursor and whether they put it back, and which files exist at the moment each
 * message appears.
 */
#include "model/modulevelkeditor.h"
#include "platform/paths.h"
#include "shell/mdieditorvelk.h"
#include "support/esportazione.h"
#include "support/scripteddialogs.h"
#include "support/stampe.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

// Reads the literal as UTF-8, so expected texts with accented letters compare equal to what the
// program shows.
QString s(const char* testo)
{
    return QString::fromUtf8(testo);
}

// The main window on an archive of one document, with a title translation the compiler wrote
// ("]"), and the program folder of the print-out tests.
class ComandiStampa : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Resets the shared program state first, so no archive opened by an earlier test is still
        // in use.
        modulo() = ModuleVelkEditor{};
        velk::test::DocumentRow d;
        d.texts = {{s("3"), s("Title [by the compiler]")}};
        m_archivio.builder().addDocument(d);
        // The builder's connection is closed before the window opens the same file through its own
        // menu.
        m_archivio.db().close();
        m_window.show();
        // Before any archive is open the complete print is disabled, so the later tests show that
        // opening the archive is what enables it.
        EXPECT_FALSE(m_window.menu(s("mnuStampaCompleta"))->isEnabled());
        ScriptedDialogs script;
        // The scripted file dialog answers with the archive's path, so the open command below
        // loads the archive built above.
        script.expectFile(m_archivio.path());
        m_window.menu(s("mnuFileApri"))->trigger();
    }
    void TearDown() override
    {
        // Closes the archive the window opened before resetting the state, so the next test starts
        // with the file released.
        if (modulo().dbArchivio)
            modulo().dbArchivio->close();
        modulo() = ModuleVelkEditor{};
    }

    void premi(const char* voce)
    {
        QAction* azione = m_window.menu(QLatin1String(voce));
        // An ASSERT in a void helper ends only this helper, so a disabled item is reported with
        // its name and is not triggered.
        ASSERT_TRUE(azione->isEnabled()) << voce;
        azione->trigger();
    }

    velk::test::CartellaStampe m_cartella;
    velk::test::ArchivioEsportazione m_archivio;
    MDIEditorVelk m_window;
};

} // namespace

TEST_F(ComandiStampa, RtfPrintsCompleteAndTextsOnly)
{
    {
        ScriptedDialogs script;
        script.expectMessage(s("Fine stampa"));
        premi("mnuStampaCompleta");
        EXPECT_TRUE(script.done());
        // One use of the wait cursor with the depth back at zero means the command set the cursor
        // once and restored it before returning.
        EXPECT_EQ(script.waitCursorUses(), 1);
        EXPECT_EQ(script.waitCursorDepth(), 0);
    }
    // Index 2 is the third line of the print-out, which holds the document's record key.
    EXPECT_TRUE(test::righeFile(dumpPath(s("stampaRTF-C-ABC.rtf")))[2].contains(s("2005A0001")));

    // The title-filter question is answered both ways, and each run rewrites the same texts-only
    // file.
    for (const Answer risposta : {Answer::Yes, Answer::No}) {
        ScriptedDialogs script;
        script
            .expectMessage(s("Stampa con filtro per traduzioni titolo?"), Buttons::YesNo,
                           Icon::None, s("Abstract in inglese"), risposta)
            .expectMessage(s("Fine stampa"));
        premi("mnuStampaSoloTesti");
        EXPECT_TRUE(script.done());
        // With the filter the document line shows the record key alone.
        const QString documento = test::righeFile(dumpPath(s("stampaRTF-T-ABC.rtf")))[2];
        // The key is expected only when the filter is refused: with Yes the line must not contain
        // it, with No it must.
        EXPECT_EQ(documento.contains(s("2005A0001")), risposta == Answer::No);
    }
}

TEST_F(ComandiStampa, SummaryTableInTheFormTheUserAsks)
{
    // Yes to the format question must give the RTF table and No the HTML one, both named after
    // delivery ABC.
    for (const auto& [risposta, file] : {std::pair{Answer::Yes, "prospetto ABC.rtf"},
                                         std::pair{Answer::No, "prospetto ABC.html"}}) {
        ScriptedDialogs script;
        script
            .expectMessage(s("Per formato RTF: yes, per formato HTML: no"), Buttons::YesNo,
                           Icon::None, kApplicationTitle, risposta)
            .expectMessage(s("Fine stampa prospetto"));
        premi("mnuStampaProspetto");
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(QFile::exists(dumpPath(QLatin1String(file)))) << file;
    }
}

TEST_F(ComandiStampa, HoldingsListingShowsTheCountsOnceTheFileIsWhole)
{
    ScriptedDialogs script;
    QStringList mostrati;
    // Nothing is scripted, so each message lands here, tagged with whether the wait cursor was
    // still set and whether the listing file already existed when it was shown.
    script.answerUnscripted([&](const ScriptedDialogs::Message& m) {
        // The sum shows once the listing is in place and the run is over.
        mostrati << m.text + (script.waitCursorDepth() > 0 ? s(" (attesa)") : QString()) +
                        (QFile::exists(dumpPath(s("consistenza.ABC"))) ? s(" (file)") : QString());
        return Answer::Ok;
    });
    premi("mnuStampaConsistenza");
    // Both messages carry only the file tag: the listing is on disk and the cursor has been
    // restored before the count is shown.
    EXPECT_EQ(mostrati, QStringList({s("TotTAbs: 0 --- Num. docc.: 1 (file)"),
                                     s("Fine stampa consistenza (file)")}));
}

TEST_F(ComandiStampa, FailureShowsItsDescription)
{
    // Removing the header template makes the complete print fail before it writes its output.
    QFile::remove(m_cartella.path(s("testata new.rtf")));
    ScriptedDialogs script;
    script.answerUnscripted();
    premi("mnuStampaCompleta");
    // The failure shows one message only, with no "Fine stampa".
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(s("Impossibile leggere il modello di "
                                                       "intestazione")))
        << script.messages()[0].text.toStdString();
    EXPECT_EQ(script.messages()[0].title, kApplicationTitle);
    // The cursor is restored even on failure, and no partial print-out is left behind.
    EXPECT_EQ(script.waitCursorDepth(), 0);
    EXPECT_FALSE(QFile::exists(dumpPath(s("stampaRTF-C-ABC.rtf"))));
}
