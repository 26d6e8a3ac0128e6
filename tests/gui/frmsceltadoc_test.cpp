/*
 * Tests the document chooser in edit mode (built with false) and in delete mode (built with true),
 * both directly and through the main window's menu commands. Each test builds an archive of
 * documents in a temporary directory and installs it as the module's open archive. Modal dialogs
 * are answered through FinestraModale, and message boxes are scripted with ScriptedDialogs, so
 * every expected text, button set, title and answer is checked in order. The fixture resets the
 * global module before and after each test and closes any chooser left visible, so no test sees
 * another's windows or archive.
 */
#include "comandidocumento.h"
#include "documentfixtures.h"
#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"
#include "shell/frmsceltadoc.h"
#include "support/finestramodale.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// The choosers on screen.
QList<frmSceltaDoc*> aperte()
{
    QList<frmSceltaDoc*> out;
    // topLevelWidgets also returns hidden widgets, so only visible choosers are counted; a closed
    // chooser that still exists does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmSceltaDoc*>(w); f && f->isVisible())
            out << f;
    return out;
}

// The rows of a table of the open archive.
qint64 righeTabella(const char* tabella)
{
    // The table name is pasted into the query, and the single COUNT(*) column is read back by its
    // alias n as a 64-bit count.
    return modulo()
        .dbArchivio
        ->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(tabella))
        .value(QStringLiteral("n"))
        .toLongLong();
}

void confermaCancellazione(test::ScriptedDialogs& d, Answer a)
{
    // The text, the Yes/No buttons, the absent icon and the title must all match what the chooser
    // asks; the scripted answer decides whether the deletion goes ahead.
    d.expectMessage(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo, Icon::None,
                    QStringLiteral("Attenzione!"), a);
}

class SceltaDoc : public ::testing::Test {
  protected:
    // The module is global, so it is reset here and again in TearDown; otherwise an archive from
    // one test would be seen by the next.
    void SetUp() override { modulo() = ModuleVelkEditor{}; }
    void TearDown() override
    {
        for (frmSceltaDoc* f : aperte())
            f->close();
        // Runs the pending deferred deletions now, so objects scheduled with deleteLater are gone
        // before the module is reset and the next test starts.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modulo() = ModuleVelkEditor{};
    }
    void apri(const char* numInizio, const QVector<qint64>& ids)
    {
        // The archive is created inside m_dir, which lives as long as the fixture.
        modulo().dbArchivio =
            test::archivioConDocumenti(m_dir.path(), QString::fromLatin1(numInizio), ids);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SceltaDoc, EditModeListsTheDocumentsAndHandsOnTheClickedOne)
{
    // Every test archive here starts its numbering from "1"; the ids given become the document ids
    // listed.
    apri("1", {3, 20, 57});
    QVector<qint64> scelti;
    for (const int riga : {0, 2}) {
        // A fresh chooser for each pass; false gives the edit mode, in which the delete button is
        // disabled.
        frmSceltaDoc window(false);
        QObject::connect(&window, &frmSceltaDoc::documentoScelto, [&](qint64 id) { scelti << id; });
        ASSERT_TRUE(window.Form_Load());
        // The callback runs when the chooser is shown modally; its return value becomes the
        // dialog's result.
        test::FinestraModale modale([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Scegli documento"));
            auto* lst = d.findChild<QListWidget*>(QStringLiteral("lstDocumento"));
            EXPECT_EQ(righeLista(lst),
                      (QStringList{"3 --> 2005B0001", "20 --> 2005B0002", "57 --> 2005B0003"}));
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdCancella"))->isEnabled());
            // Loading selects the first line, so on pass 0 a plain click on Edit hands on id 3.
            EXPECT_TRUE(lst->item(0)->isSelected());
            if (riga > 0)
                lst->setCurrentRow(riga);
            // Edit hides the dialog and emits documentoScelto with the id of the current line.
            d.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->click();
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        runModal(window);
    }
    // Rows 0 and 2 of the list carry ids 3 and 57.
    EXPECT_EQ(scelti, (QVector<qint64>{3, 57}));
}

TEST_F(SceltaDoc, EditWithoutAChosenLineAsksForOne)
{
    apri("1", {1});
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Scegli un documento!"));
    // Without Form_Load the list stays empty, so Edit can only show the warning and emit nothing.
    frmSceltaDoc window; // not loaded: no line was ever clicked
    bool scelto = false;
    QObject::connect(&window, &frmSceltaDoc::documentoScelto, [&] { scelto = true; });
    window.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->click();
    // done() passes only if every scripted message was shown.
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(scelto);
}

TEST_F(SceltaDoc, TheMainWindowsCommandsOnAnEmptyArchiveOrOneWithoutDeliveryRow)
{
    test::FinestraConComandi finestra;
    QTemporaryDir dir;
    // An empty id list gives an archive with no documents.
    finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {}));
    // If the chooser is ever shown, this callback records a failure.
    test::FinestraModale modale([](QDialog&) {
        ADD_FAILURE() << "the chooser was shown";
        return 0;
    });
    test::ScriptedDialogs dialogs;
    // Each command shows two messages: the shared "no documents" text, then its own text for a new
    // archive.
    dialogs.expectMessage(QStringLiteral("Nessun documento presente!"))
        .expectMessage(QStringLiteral("Archivio nuovo: inserire un documento nuovo!"))
        .expectMessage(QStringLiteral("Nessun documento presente!"))
        .expectMessage(
            QStringLiteral("Archivio nuovo: non è possibile cancellare nessun documento!"));
    finestra.trigger("mnuAggiornamentoEdita");
    finestra.trigger("mnuAggiornamentoCancella");
    EXPECT_TRUE(dialogs.done());

    // A list that cannot be read is told as such, not taken for an empty archive.
    test::togliRigaConsegna(*modulo().dbArchivio);
    // Without the delivery row, each of the two commands shows a single read error instead of the
    // empty-archive messages.
    for (int i = 0; i < 2; ++i)
        dialogs.expectMessage(
            QStringLiteral("Impossibile leggere l'elenco dei documenti dell'archivio.\nDati della "
                           "consegna mancanti: l'archivio non contiene la riga delle informazioni "
                           "sulla consegna."));
    finestra.trigger("mnuAggiornamentoEdita");
    finestra.trigger("mnuAggiornamentoCancella");
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(aperte().isEmpty());
}

TEST_F(SceltaDoc, DeleteModeDeletesTheSelectedDocumentsAndRenumbers)
{
    apri("1", {10, 20, 30, 40, 50});
    // true selects the delete mode, in which Edit is disabled.
    frmSceltaDoc window(true);
    ASSERT_TRUE(window.Form_Load());
    window.show();
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->isEnabled());
    auto* lst = window.findChild<QListWidget*>(QStringLiteral("lstDocumento"));
    auto* elimina = window.findChild<QPushButton*>(QStringLiteral("cmdCancella"));

    test::ScriptedDialogs dialogs;
    lst->clearSelection();
    // Delete with nothing selected only warns; it asks no confirmation.
    dialogs.expectMessage(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok, Icon::None,
                          QStringLiteral("Attenzione!"), Answer::Ok);
    elimina->click();

    lst->item(1)->setSelected(true);
    lst->item(3)->setSelected(true);
    confermaCancellazione(dialogs, Answer::No);
    elimina->click();
    // Answering No leaves all five lines.
    EXPECT_EQ(lst->count(), 5);

    confermaCancellazione(dialogs, Answer::Yes);
    elimina->click();
    EXPECT_EQ(righeLista(lst),
              (QStringList{"10 --> 2005B0001", "30 --> 2005B0002", "50 --> 2005B0003"}));
    EXPECT_TRUE(lst->selectedItems().isEmpty());
    // The chooser stays open after a deletion, so the user can delete again.
    EXPECT_TRUE(window.isVisible());
    // Only the document rows went: the links of 20 and 40 are still there.
    EXPECT_EQ(righeTabella("LegameDocTesto"), 5);

    // The document the editor shows stays; the others go.
    window.impostaDocumentoAperto(30);
    // With every line selected and 30 marked as open, 10 and 50 are deleted and 30 gets its own
    // warning after the confirmation.
    lst->selectAll();
    confermaCancellazione(dialogs, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Il documento 30 è aperto nella finestra del documento: "
                                         "chiuderla prima di cancellarlo."),
                          Buttons::Ok, Icon::None, QStringLiteral("Attenzione!"), Answer::Ok);
    elimina->click();
    EXPECT_EQ(righeLista(lst), QStringList{"30 --> 2005B0001"});

    // With 0 set, no line is held back in this test.
    window.impostaDocumentoAperto(0);
    lst->selectAll();
    confermaCancellazione(dialogs, Answer::Yes);
    // Deleting the last document shows the empty-archive message, but the window stays open on an
    // empty list.
    dialogs.expectMessage(QStringLiteral("Nessun documento presente!"));
    elimina->click();
    EXPECT_EQ(lst->count(), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dialogs.done());
}

TEST_F(SceltaDoc, CancellaDocumentoKeepsOneChooserThatKnowsTheEditorsDocument)
{
    test::FinestraConComandi finestra;
    QTemporaryDir dir;
    finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3, 20, 57}));
    // The menu command shows a non-modal chooser, found by aperte among the top-level widgets.
    finestra.trigger("mnuAggiornamentoCancella");
    ASSERT_EQ(aperte().size(), 1);
    frmSceltaDoc* chooser = aperte().front();
    EXPECT_FALSE(chooser->isModal());
    finestra.trigger("mnuAggiornamentoCancella");
    EXPECT_EQ(aperte(), QList<frmSceltaDoc*>{chooser}); // one at a time

    // The editor opens on 20 beside it: the chooser will not delete that one.
    {
        test::ScriptedDialogs dialogs;
        test::FinestraModale modale(test::scegliDocumento(1));
        finestra.trigger("mnuAggiornamentoEdita");
    }
    ASSERT_EQ(finestra.documentoNellEditor(), 20);
    auto* lst = chooser->findChild<QListWidget*>(QStringLiteral("lstDocumento"));
    test::ScriptedDialogs dialogs;
    lst->clearSelection();
    lst->item(1)->setSelected(true);
    confermaCancellazione(dialogs, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Il documento 20 è aperto nella finestra del documento: "
                                         "chiuderla prima di cancellarlo."),
                          Buttons::Ok, Icon::None, QStringLiteral("Attenzione!"), Answer::Ok);
    chooser->findChild<QPushButton*>(QStringLiteral("cmdCancella"))->click();
    // The refusal leaves all three lines.
    EXPECT_EQ(lst->count(), 3);

    // Once the editor has closed, it goes.
    finestra.window().finestraDocumento()->close();
    // The same line, picked after the editor has closed, is deleted.
    lst->item(1)->setSelected(true);
    confermaCancellazione(dialogs, Answer::Yes);
    chooser->findChild<QPushButton*>(QStringLiteral("cmdCancella"))->click();
    // With 20 gone, 57 takes the second number.
    EXPECT_EQ(righeLista(lst), (QStringList{"3 --> 2005B0001", "57 --> 2005B0002"}));
    EXPECT_TRUE(dialogs.done());
}

// The chooser for deleting lists one archive and deletes only there: closing the archive
// closes it, and one left over from an archive closed meanwhile never deletes in the archive
// opened after it.
TEST_F(SceltaDoc, TheDeleteChooserDeletesOnlyInTheArchiveItListed)
{
    {
        test::FinestraConComandi finestra;
        QTemporaryDir dir;
        finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3, 20}));
        finestra.trigger("mnuAggiornamentoCancella");
        ASSERT_EQ(aperte().size(), 1);
        // Closing the archive also closes its delete chooser.
        finestra.trigger("mnuFileChiudi");
        EXPECT_TRUE(aperte().isEmpty());
    }

    QTemporaryDir altra;
    apri("1", {3, 20});
    // A reference to the first archive is kept so that it can be closed under the chooser.
    const db::DatabasePtr primo = modulo().dbArchivio;
    frmSceltaDoc window(true);
    ASSERT_TRUE(window.Form_Load());
    window.show();
    primo->close();
    // The second archive has ids 3 and 5 in another directory, so id 3 exists in both.
    modulo().dbArchivio = test::archivioConDocumenti(altra.path(), QStringLiteral("1"), {3, 5});

    test::ScriptedDialogs dialogs;
    // Every message is answered Yes, so only the chooser's own checks can stop the deletion.
    dialogs.answerUnscripted(Answer::Yes);
    auto* lst = window.findChild<QListWidget*>(QStringLiteral("lstDocumento"));
    lst->clearSelection();
    lst->item(0)->setSelected(true);
    window.findChild<QPushButton*>(QStringLiteral("cmdCancella"))->click();
    EXPECT_EQ(righeTabella("TabDocumento"), 2);
}

TEST_F(SceltaDoc, EditaDocumentoOpensTheEditorOutsideSearchMode)
{
    test::FinestraConComandi finestra;
    QTemporaryDir dir;
    finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3, 20, 57}));
    // Search mode is on before the command; the edit command must turn it off.
    modulo().ricercaAttiva = true;
    test::ScriptedDialogs dialogs;
    test::FinestraModale modale(test::scegliDocumento(1));
    finestra.trigger("mnuAggiornamentoEdita");
    EXPECT_EQ(finestra.documentoNellEditor(), 20);
    // The editor shows an existing document, not a new one.
    EXPECT_FALSE(finestra.window().editorDocumento()->modalitaNuovo());
    EXPECT_FALSE(modulo().ricercaAttiva);
}
