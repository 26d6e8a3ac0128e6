// The archive-list editor.

#include "admin/frmfilesigle.h"
#include "model/modulevelkeditor.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/aggiornamento.h"
#include "support/esportazione.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using test::ScriptedDialogs;

namespace {

// Fixture shared by every editor test. The member order matters: `m_cartella` is declared before
// `m_finestra`, so it is built first and destroyed last, and outlives the window that works inside
// it.
class FileSigle : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // `modulo()` is state shared by all tests, and `m_finestra` was built before `SetUp` runs.
        // Resetting here means no chosen file or entry is left over from an earlier test.
        modulo() = ModuleVelkEditor{};
        // Qt reports every child of a hidden window as not visible. The window is shown so the
        // `isVisible` checks on its frame and labels mean something.
        m_finestra.show();
    }
    // Reset again on the way out, so suites that run after this one start from an empty module.
    void TearDown() override { modulo() = ModuleVelkEditor{}; }

    // "&Apri file sigle", its dialog answered with `scelta` (none: cancelled).
    void apri(ScriptedDialogs& script, const std::optional<QString>& scelta, bool nuovo = false)
    {
        // The checkbox must be set before the click, because the dialog request is built from it.
        // A new file turns off `mustExist` and turns on `promptCreate`; an existing file does the
        // opposite.
        m_finestra.chkNuovoFile->setChecked(nuovo);
        script.expectFile(scelta, [nuovo](const FileDialogRequest& r) {
            EXPECT_EQ(r.title, QStringLiteral("Apri file sigle"));
            EXPECT_EQ(r.filter, QStringLiteral("File sigle (sigle.*)|sigle.*"));
            EXPECT_EQ(r.initialFolder, QDir::toNativeSeparators(mdbFolder() + QLatin1Char('/')));
            EXPECT_TRUE(r.fileName.isEmpty());
            EXPECT_EQ(r.mustExist, !nuovo);
            EXPECT_EQ(r.promptCreate, nuovo);
        });
        m_finestra.cmdApriFileSigle->click();
    }
    // `std::nullopt` answers the input box with Cancel. An empty `QString` confirms it with
    // nothing typed.
    void nuovaSigla(ScriptedDialogs& script, const std::optional<QString>& sigla)
    {
        script.expectInput(QStringLiteral("Inserisci sigla:"), QStringLiteral("Nuova sigla"),
                           sigla);
        m_finestra.cmdNuovaSigla->click();
    }

    test::CartellaProgramma m_cartella;
    frmFileSigle m_finestra;
};

// Constructing the window clears a `fileScelto` left by an earlier use. Until a list is opened,
// the operations frame and the count label stay hidden.
TEST_F(FileSigle, StartsWithoutAListWhateverWasChosenBefore)
{
    modulo().fileScelto = mdbPath(QStringLiteral("sigle.abc"));
    frmFileSigle finestra;
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Composizione file sigle"));
    EXPECT_TRUE(modulo().fileScelto.isEmpty());
    finestra.show();
    EXPECT_FALSE(finestra.frmOperazioniSigle->isVisible());
    EXPECT_FALSE(finestra.Label2->isVisible());
    EXPECT_TRUE(finestra.cmdApriFileSigle->isVisible());
    EXPECT_EQ(finestra.Label1->text(), QStringLiteral("Numero sigle:"));
    EXPECT_EQ(finestra.cmdEsciSalva->text(), QStringLiteral("Esci e &salva"));
    EXPECT_EQ(finestra.cmdAnnulla->text(), QStringLiteral("A&nnulla"));
    EXPECT_EQ(finestra.chkNuovoFile->text(), QStringLiteral("File nuovo?"));
    // Read out by assistive technology: the list by its own name, the count by its label.
    EXPECT_EQ(finestra.lstSigle->accessibleName(), QStringLiteral("lstSigle"));
    EXPECT_EQ(finestra.Label2->accessibleName(), QStringLiteral("Numero sigle:"));

    // Saving at once writes nothing and closes.
    finestra.cmdEsciSalva->click();
    // No list was opened, so the save has nothing to write and the program folder stays empty.
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_TRUE(test::fileDellaCartella(mdbFolder()).isEmpty());
}

TEST_F(FileSigle, AnOpenedListIsShownSortedCountedAndSavedWhole)
{
    const QString lista = test::listaDiProva(
        QStringLiteral("sigle.abc"),
        {QStringLiteral("Roma"), QStringLiteral("ancona"), QStringLiteral("Bari")});
    ScriptedDialogs script;
    apri(script, lista);
    // The entries are sorted without regard to case. Ordinal order would be Bari, Roma, ancona;
    // here lowercase "ancona" comes first because a < b < r.
    EXPECT_EQ(m_finestra.sigle(), QStringList({QStringLiteral("ancona"), QStringLiteral("Bari"),
                                               QStringLiteral("Roma")}));
    EXPECT_EQ(m_finestra.Label2->text(), QStringLiteral("3"));
    EXPECT_TRUE(m_finestra.frmOperazioniSigle->isVisible());

    // Added entries take their place; the count read stays. Cancel and no answer add nothing.
    nuovaSigla(script, QStringLiteral("Cagliari"));
    nuovaSigla(script, QStringLiteral("Aosta"));
    nuovaSigla(script, std::nullopt);
    nuovaSigla(script, QString());
    EXPECT_EQ(m_finestra.Label2->text(), QStringLiteral("3"));

    // Deleting without a selection changes nothing; with one it removes that entry.
    m_finestra.lstSigle->clearSelection();
    m_finestra.cmdEliminaSigla->click();
    // There are 5 entries: the 3 read from the file plus Cagliari and Aosta. The cancelled and
    // empty answers added none.
    EXPECT_EQ(m_finestra.sigle().size(), 5);
    nuovaSigla(script, QStringLiteral("Zara"));
    // After Zara is added, the sorted rows are ancona, Aosta, Bari, Cagliari, Roma, Zara, so row 5
    // is Zara. "ancona" sorts before "Aosta" because n < o once case is ignored.
    m_finestra.lstSigle->item(5)->setSelected(true);
    m_finestra.cmdEliminaSigla->click();
    EXPECT_EQ(m_finestra.sigle(), QStringList({QStringLiteral("ancona"), QStringLiteral("Aosta"),
                                               QStringLiteral("Bari"), QStringLiteral("Cagliari"),
                                               QStringLiteral("Roma")}));

    // The entry chosen as a click chooses it goes; a second press finds nothing chosen and
    // removes nothing the user did not choose.
    m_finestra.lstSigle->setCurrentRow(2);
    m_finestra.cmdEliminaSigla->click();
    m_finestra.cmdEliminaSigla->click();
    EXPECT_EQ(m_finestra.sigle(),
              QStringList({QStringLiteral("ancona"), QStringLiteral("Aosta"),
                           QStringLiteral("Cagliari"), QStringLiteral("Roma")}));

    m_finestra.cmdEsciSalva->click();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(m_finestra.isVisible());
    // Each entry is written in list order and ends with CR LF, including the last one.
    EXPECT_EQ(test::contenuto(lista), QByteArray("ancona\r\nAosta\r\nCagliari\r\nRoma\r\n"));
}

TEST_F(FileSigle, ACancelledDialogLeavesNoListToSave)
{
    const QString lista =
        test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("B"), QStringLiteral("A")});
    const QByteArray prima = test::contenuto(lista);
    ScriptedDialogs script;
    apri(script, lista);
    // Cancelling the second open drops both the entries and the chosen file. This happens even
    // though the previous list was still loaded.
    apri(script, std::nullopt);
    EXPECT_TRUE(m_finestra.sigle().isEmpty());
    // The frame stays, but there is no list file any more.
    EXPECT_TRUE(m_finestra.frmOperazioniSigle->isVisible());
    m_finestra.cmdEsciSalva->click();
    EXPECT_FALSE(m_finestra.isVisible());
    // With no file chosen, the save leaves the old bytes exactly as they were.
    EXPECT_EQ(test::contenuto(lista), prima);
    EXPECT_TRUE(script.done());
}

TEST_F(FileSigle, ANewListMustNotNameAnExistingFile)
{
    const QString esistente =
        test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("A")});
    ScriptedDialogs script;
    // In new-file mode, picking an existing file brings a warning and then the dialog again.
    // Cancelling that second dialog brings a message asking for a name, and no list is opened.
    script.expectFile(esistente)
        .expectMessage(QStringLiteral("Nome archivio già presente: inserire un nuovo nome!"))
        .expectFile(std::nullopt)
        .expectMessage(QStringLiteral("Inserire nome file (sigle.sigla aggiornamento)"));
    m_finestra.chkNuovoFile->setChecked(true);
    m_finestra.cmdApriFileSigle->click();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(m_finestra.frmOperazioniSigle->isVisible());

    // A new name: saved with no entry, it is an empty file.
    const QString nuova = mdbPath(QStringLiteral("sigle.xyz"));
    // `chkNuovoFile` is still checked from the first attempt, so the same rule applies before the
    // new name is accepted.
    script.expectFile(esistente)
        .expectMessage(QStringLiteral("Nome archivio già presente: inserire un nuovo nome!"))
        .expectFile(nuova);
    m_finestra.cmdApriFileSigle->click();
    EXPECT_TRUE(m_finestra.frmOperazioniSigle->isVisible());
    EXPECT_EQ(m_finestra.Label2->text(), QStringLiteral("0"));
    // A new list is only created on disk when it is saved.
    EXPECT_FALSE(QFile::exists(nuova));
    m_finestra.cmdEsciSalva->click();
    EXPECT_TRUE(QFile::exists(nuova));
    // An empty list saves as a zero-byte file, with no line ending.
    EXPECT_EQ(test::contenuto(nuova), QByteArray());
    EXPECT_EQ(test::contenuto(esistente), QByteArray("A\r\n"));
}

TEST_F(FileSigle, AFailedSaveTellsWhyAndKeepsTheEntries)
{
    // A list in a folder that is gone by the time it is saved.
    const QString lista = mdbPath(QStringLiteral("sparita/sigle.abc"));
    ScriptedDialogs script;
    // The folder is never created, and new-file mode does not require the file to exist. Opening
    // succeeds, and only the write fails.
    apri(script, lista, true);
    nuovaSigla(script, QStringLiteral("A"));
    // The write-error box has no scripted expectation. This lets it be answered, and its text is
    // recorded in `messageTexts`.
    script.answerUnscripted();
    m_finestra.cmdEsciSalva->click();
    ASSERT_EQ(script.messageTexts().size(), 1);
    EXPECT_TRUE(script.messageTexts().first().startsWith(
        QStringLiteral("Impossibile scrivere il file '%1': ").arg(QDir::toNativeSeparators(lista))))
        << script.messageTexts().first().toStdString();
    // After the failed save the window stays open with its entries, so the user can still cancel
    // or try again.
    EXPECT_TRUE(m_finestra.isVisible());
    EXPECT_EQ(m_finestra.sigle(), QStringList{QStringLiteral("A")});

    // Cancel writes nothing.
    m_finestra.cmdAnnulla->click();
    EXPECT_FALSE(m_finestra.isVisible());
    EXPECT_FALSE(QFile::exists(lista));
}

TEST_F(FileSigle, AltNOnTheListAddsAnEntryAndNeverDropsTheList)
{
    ScriptedDialogs script;
    apri(script, mdbPath(QStringLiteral("sigle.abc")), true);
    nuovaSigla(script, QStringLiteral("A"));
    // Keyboard shortcuts only reach the active window, so the test waits until it is active before
    // sending Alt+N.
    QApplication::setActiveWindow(&m_finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_finestra));

    // From the list and from the buttons beside it, Alt+N is "&Nuova sigla": the window stays
    // with its entries.
    for (QWidget* w : {static_cast<QWidget*>(m_finestra.lstSigle),
                       static_cast<QWidget*>(m_finestra.chkNuovoFile),
                       static_cast<QWidget*>(m_finestra.cmdEliminaSigla)}) {
        w->setFocus(Qt::TabFocusReason);
        script.expectInput(QStringLiteral("Inserisci sigla:"), QStringLiteral("Nuova sigla"),
                           std::nullopt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        // The wait lets the shortcut and the input box it opens be processed before the script is
        // checked.
        QTest::qWait(300);
        EXPECT_TRUE(script.done()) << w->objectName().toStdString();
        EXPECT_TRUE(m_finestra.isVisible());
    }
    EXPECT_EQ(m_finestra.sigle(), QStringList{QStringLiteral("A")});

    // From the row of "Esci e salva" and "A&nnulla" it is the window's own: it closes unsaved.
    m_finestra.cmdEsciSalva->setFocus(Qt::TabFocusReason);
    // "A&nnulla" also uses N. From the button row, Alt+N cancels, so the new list is never
    // written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_FALSE(m_finestra.isVisible());
    EXPECT_FALSE(QFile::exists(mdbPath(QStringLiteral("sigle.abc"))));
}

} // namespace
