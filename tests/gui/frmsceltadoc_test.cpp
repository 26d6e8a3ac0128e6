#include "comandidocumento.h"
#include "documentfixtures.h"
#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "shell/editorhooks.h"
#include "shell/frmsceltadoc.h"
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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmSceltaDoc*>(w); f && f->isVisible())
            out << f;
    return out;
}

QStringList righe(QListWidget* lst)
{
    QStringList out;
    for (int i = 0; i < lst->count(); ++i)
        out << lst->item(i)->text();
    return out;
}

class SceltaDoc : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        editorHooks().apriDocumento = [this] { m_aperti << modulo().idDocumentoScelto; };
    }
    void TearDown() override
    {
        setDialogRunner({});
        editorHooks() = EditorHooks{};
        modulo() = ModuleVelkEditor{};
    }
    void apri(const char* numInizio, const QVector<qint64>& ids)
    {
        modulo().dbArchivio =
            test::archivioConDocumenti(m_dir.path(), QString::fromLatin1(numInizio), ids);
    }

    QTemporaryDir m_dir;
    QVector<qint64> m_aperti; // the documents the editor was asked to show
};

} // namespace

TEST_F(SceltaDoc, EditModeListsTheDocumentsAndOpensTheClickedOne)
{
    apri("1", {3, 20, 57});
    modulo().modalitaNuovo = true;
    int shown = 0;
    int riga = 0; // the line to click before "Edita"
    setDialogRunner([&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Scegli documento"));
        auto* lst = d.findChild<QListWidget*>(QStringLiteral("lstDocumento"));
        EXPECT_EQ(righe(lst),
                  (QStringList{"3 --> 2005B0001", "20 --> 2005B0002", "57 --> 2005B0003"}));
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdCancella"))->isEnabled());
        EXPECT_TRUE(lst->item(0)->isSelected());
        EXPECT_EQ(modulo().idDocumentoScelto, 3);
        if (riga > 0)
            lst->setCurrentRow(riga);
        d.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_TRUE(frmSceltaDoc::mostra(false, nullptr));
    riga = 2;
    EXPECT_TRUE(frmSceltaDoc::mostra(false, nullptr));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(m_aperti, (QVector<qint64>{3, 57}));
    EXPECT_FALSE(modulo().modalitaNuovo);
}

TEST_F(SceltaDoc, EditWithoutAChosenLineAsksForOne)
{
    apri("1", {1});
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Scegli un documento!"));
    frmSceltaDoc window; // not loaded: no line was ever clicked
    window.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->click();
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(m_aperti.isEmpty());
}

TEST_F(SceltaDoc, AnArchiveWithoutDocumentsOrDeliveryRowOpensNoChooser)
{
    apri("1", {});
    setDialogRunner([](QDialog&) {
        ADD_FAILURE() << "the chooser was shown";
        return 0;
    });
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Nessun documento presente!"))
        .expectMessage(QStringLiteral("Nessun documento presente!"));
    EXPECT_FALSE(frmSceltaDoc::mostra(false, nullptr));
    EXPECT_FALSE(frmSceltaDoc::mostra(true, nullptr));
    EXPECT_TRUE(dialogs.done());
    test::togliRigaConsegna(*modulo().dbArchivio);
    EXPECT_THROW(frmSceltaDoc::mostra(true, nullptr), Error);
    EXPECT_TRUE(aperte().isEmpty());
}

TEST_F(SceltaDoc, DeleteModeDeletesTheSelectedDocumentsAndRenumbers)
{
    apri("1", {10, 20, 30, 40, 50});
    ASSERT_TRUE(frmSceltaDoc::mostra(true, nullptr));
    ASSERT_EQ(aperte().size(), 1);
    frmSceltaDoc* window = aperte().front();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("cmdEdita"))->isEnabled());
    EXPECT_TRUE(frmSceltaDoc::mostra(true, nullptr));
    EXPECT_EQ(aperte(), QList<frmSceltaDoc*>{window}); // one at a time
    auto* lst = window->findChild<QListWidget*>(QStringLiteral("lstDocumento"));
    auto* elimina = window->findChild<QPushButton*>(QStringLiteral("cmdCancella"));
    const auto confirm = [](test::ScriptedDialogs& d, Answer a) {
        d.expectMessage(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo, Icon::None,
                        QStringLiteral("Attenzione!"), a);
    };

    test::ScriptedDialogs dialogs;
    lst->clearSelection();
    dialogs.expectMessage(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok, Icon::None,
                          QStringLiteral("Attenzione!"), Answer::Ok);
    elimina->click();

    lst->item(1)->setSelected(true);
    lst->item(3)->setSelected(true);
    confirm(dialogs, Answer::No);
    elimina->click();
    EXPECT_EQ(lst->count(), 5);

    confirm(dialogs, Answer::Yes);
    elimina->click();
    EXPECT_EQ(righe(lst),
              (QStringList{"10 --> 2005B0001", "30 --> 2005B0002", "50 --> 2005B0003"}));
    EXPECT_TRUE(lst->selectedItems().isEmpty());
    EXPECT_TRUE(window->isVisible());
    // Only the document rows went: the links of 20 and 40 are still there.
    EXPECT_EQ(
        modulo()
            .dbArchivio->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM LegameDocTesto"))
            .value(QStringLiteral("n"))
            .toLongLong(),
        5);

    // The document the editor shows stays; the others go.
    editorHooks().documentoAperto = [] { return qint64(30); };
    lst->selectAll();
    confirm(dialogs, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Il documento 30 è aperto nella finestra del documento: "
                                         "chiuderla prima di cancellarlo."),
                          Buttons::Ok, Icon::None, QStringLiteral("Attenzione!"), Answer::Ok);
    elimina->click();
    EXPECT_EQ(righe(lst), QStringList{"30 --> 2005B0001"});

    editorHooks().documentoAperto = [] { return qint64(0); };
    lst->selectAll();
    confirm(dialogs, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Nessun documento presente!"));
    elimina->click();
    EXPECT_EQ(lst->count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.done());
    window->close();
}

TEST_F(SceltaDoc, TheMainWindowsCommandsOnAnEmptyArchive)
{
    test::FinestraConComandi finestra;
    QTemporaryDir dir;
    finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {}));
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Nessun documento presente!"))
        .expectMessage(QStringLiteral("Archivio nuovo: inserire un documento nuovo!"))
        .expectMessage(QStringLiteral("Nessun documento presente!"))
        .expectMessage(
            QStringLiteral("Archivio nuovo: non è possibile cancellare nessun documento!"));
    finestra.trigger("mnuAggiornamentoEdita");
    finestra.trigger("mnuAggiornamentoCancella");
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(aperte().isEmpty());
}

TEST_F(SceltaDoc, EditaDocumentoOpensTheEditorOutsideSearchMode)
{
    test::FinestraConComandi finestra;
    QTemporaryDir dir;
    finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3, 20, 57}));
    modulo().ricercaAttiva = true;
    setDialogRunner([](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("lstDocumento"))->setCurrentRow(1);
        d.findChild<QPushButton*>(QStringLiteral("cmdEdita"))->click();
        return d.result();
    });
    finestra.trigger("mnuAggiornamentoEdita");
    EXPECT_EQ(finestra.aperti, QVector<qint64>{20});
    EXPECT_FALSE(modulo().ricercaAttiva);
}
