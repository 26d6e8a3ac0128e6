#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "export/frmsceltafileout.h"
#include "gui/controlli.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/dizionario.h"
#include "shell/frmlogin.h"
#include "shell/frmsceltadoc.h"
#include "sources/altrafonte.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "subeditors/controllotesto.h"
#include "subeditors/frmcontrollotesto.h"
#include "subeditors/frmresponsabilita.h"
#include "support/altrafontefixture.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using test::ScriptedDialogs;

// Enter and the access keys, pressed on the focused control as the user presses them: Enter on
// a button presses it, Enter in a window that is a choice takes its main action, a shared access
// key presses the control nearest the focus.

namespace {

QWidget* fuoco()
{
    return QApplication::focusWidget();
}

// A key on the focused control, and what it set going.
void premi(int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    ASSERT_NE(fuoco(), nullptr);
    QTest::keyClick(fuoco(), Qt::Key(tasto), mod);
    QApplication::processEvents();
}

// Alt and an access letter: a button is pressed once its click has been shown.
void accesso(Qt::Key lettera)
{
    premi(lettera, Qt::AltModifier);
    QTest::qWait(300);
}

void mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Tab from where the focus is until it reaches `meta` (at most `passi` presses).
bool tabFino(QWidget* meta, int passi = 12)
{
    for (int i = 0; i < passi && fuoco() != meta; ++i)
        premi(Qt::Key_Tab);
    return fuoco() == meta;
}

void scegliTipo(PaginaAltraFonte& g, const QString& voceTipo)
{
    const int i = g.ComboFonte->findText(voceTipo);
    ASSERT_GE(i, 0);
    g.ComboFonte->setCurrentIndex(i);
    emit g.ComboFonte->activated(i);
}

// The other-sources editor, shown and active, over an archive with three treaties, for a
// document that takes new sources.
class AltraFonteDaTastiera : public ::testing::Test {
  protected:
    AltraFonteDaTastiera()
    {
        m_doc.nuovaFonte = true;
        mostra(m_form);
    }
    // Page 0 with the treaty finder open, its words `parole` searched anywhere in the titles
    // by Enter.
    PaginaAltraFonte& cercaTrattati(const QString& parole)
    {
        m_form.SSTabAltra->setCurrentIndex(0);
        PaginaAltraFonte& g = m_form.pagine[0];
        scegliTipo(g, altrafonte::voce::NIT);
        EXPECT_TRUE(m_form.frameNIT->isVisible());
        m_form.optParte->click();
        m_form.txtNIT->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fuoco(), parole);
        premi(Qt::Key_Return);
        return g;
    }

    QTemporaryDir m_dir;
    DocumentoInMemoria m_doc;
    frmTabAltraFonte m_form{m_doc, test::archivioAltreFonti(m_dir.path())};
    ScriptedDialogs m_dialogs;
};

} // namespace

// "Esci e salva" reached with Tab is pressed by Enter, as Space presses it.
TEST(InvioSuiPulsanti, EnterPressesTheFocusedButtonOfADialog)
{
    DocumentoInMemoria doc;
    frmResponsabilita f(doc, -1);
    mostra(f);
    f.txtElementoPr->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fuoco(), QStringLiteral("Rossi"));
    premi(Qt::Key_Tab);
    QTest::keyClicks(fuoco(), QStringLiteral("Mario"));
    ASSERT_TRUE(tabFino(f.cmdEsci));
    premi(Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(doc.nResponsabilita(), 1);
    EXPECT_EQ(doc.responsabilita[0].primo, QStringLiteral("Rossi"));
    EXPECT_EQ(doc.responsabilita[0].secondo, QStringLiteral("Mario"));
}

TEST_F(AltraFonteDaTastiera, EnterPressesTheFocusedButtonOfASourcePage)
{
    PaginaAltraFonte& g = m_form.pagine[2];
    m_form.SSTabAltra->setCurrentIndex(2);
    // Nothing typed: the save refuses, which shows that it ran; the page stays.
    m_dialogs.expectMessage(QStringLiteral("Nessuna fonte immessa!"), Buttons::Ok, Icon::None,
                            QStringLiteral("Attenzione"), Answer::Ok);
    g.cmdAid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabFino(g.cmdEsciSalva, 3));
    premi(Qt::Key_Enter);
    EXPECT_TRUE(m_dialogs.done());
    EXPECT_TRUE(m_form.isVisible());

    // Enter on "Abbandona" leaves.
    g.cmdAbbandona->setFocus(Qt::TabFocusReason);
    premi(Qt::Key_Return);
    EXPECT_EQ(m_form.result(), int(QDialog::Rejected));
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_doc.nFonti(), 0);
}

// "Scelta tipo fonte": Enter opens the family ticked, and nothing while none is.
TEST(InvioNelleScelte, TheFamilyChooserProceedsWithTheTickedOption)
{
    QString tipo = QStringLiteral("FS");
    frmSceltaTipoFonte f(tipo);
    mostra(f);
    f.opzioni[0]->setFocus(Qt::TabFocusReason);
    premi(Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(tipo, QStringLiteral("FS"));
    premi(Qt::Key_Down);
    premi(Qt::Key_Down);
    premi(Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(tipo, QStringLiteral("NIT/GEI"));
}

// "Scegli documento": Enter on a line edits it; opened for deleting, Enter deletes nothing.
TEST(InvioNelleScelte, TheDocumentChooserEditsTheLineAndDeletesNothing)
{
    modulo() = ModuleVelkEditor{};
    QTemporaryDir dir;
    modulo().dbArchivio = test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3, 20, 57});
    for (const bool cancella : {false, true}) {
        SCOPED_TRACE(cancella ? "delete" : "edit");
        ScriptedDialogs script;
        QVector<qint64> scelti;
        frmSceltaDoc f(cancella);
        QObject::connect(&f, &frmSceltaDoc::documentoScelto, [&](qint64 id) { scelti << id; });
        ASSERT_TRUE(f.Form_Load());
        mostra(f);
        f.findChild<QListWidget*>(QStringLiteral("lstDocumento"))->setFocus(Qt::TabFocusReason);
        premi(Qt::Key_Down);
        premi(Qt::Key_Return);
        EXPECT_EQ(scelti, cancella ? QVector<qint64>{} : QVector<qint64>{20});
        EXPECT_EQ(f.isVisible(), cancella);
        EXPECT_TRUE(script.done());
        f.close();
    }
    modulo() = ModuleVelkEditor{};
}

// "Scelta file di uscita": Enter on a file takes it and confirms.
TEST(InvioNelleScelte, TheOutputFileChooserConfirmsTheFileOfTheLine)
{
    QTemporaryDir dir;
    for (const char* n : {"qombdump isis.PRV", "qombdump storico.PRV"}) {
        QFile file(QDir(dir.path()).filePath(QLatin1String(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        frmSceltaFileOut f(dir.path(), QStringLiteral("qombdump*.*"), true);
        mostra(f);
        f.fileListOut->setFocus(Qt::TabFocusReason);
        premi(Qt::Key_End);
        premi(Qt::Key_Return);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(f.fileScelto(),
                  QDir(dir.path()).filePath(QStringLiteral("qombdump storico.PRV")))
            << f.fileScelto().toStdString();
    }
    // A line the list shows current is the one Enter takes, even before a key chose it.
    frmSceltaFileOut f(dir.path(), QStringLiteral("qombdump*.*"), true);
    mostra(f);
    f.fileListOut->setCurrentRow(0);
    f.fileListOut->setFocus(Qt::TabFocusReason);
    premi(Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.fileScelto(), QDir(dir.path()).filePath(QStringLiteral("qombdump isis.PRV")));
}

// The treaty finder: Enter in the search words searches, Enter on a treaty takes it.
TEST_F(AltraFonteDaTastiera, TheTreatyFinderSearchesAndTakesOnEnter)
{
    PaginaAltraFonte& g = cercaTrattati(QStringLiteral("Roma"));
    EXPECT_EQ(righeLista(m_form.lstNIT), QStringList{QStringLiteral("2) Trattato di Roma")});
    EXPECT_TRUE(m_form.frameNIT->isVisible());

    m_form.lstNIT->setFocus(Qt::TabFocusReason);
    m_form.lstNIT->setCurrentRow(0);
    premi(Qt::Key_Return);
    EXPECT_FALSE(m_form.frameNIT->isVisible());
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("2) Trattato di Roma"));
    EXPECT_TRUE(m_dialogs.done());
}

// The spelling dialog: Enter in "Cambia in:" changes the word into what the box holds.
TEST(InvioNelleScelte, TheSpellingDialogChangesOnEnterInItsBox)
{
    ControlloTesto controllo(QStringLiteral("Il contrato di lavoro."),
                             ControlloTesto::Tipo::Ortografico, Dizionario::apri(kLinguaItaliana));
    ASSERT_TRUE(controllo.corrente().has_value());
    frmControlloTesto f(controllo);
    mostra(f);
    auto* cambiaIn = f.findChild<QLineEdit*>(QStringLiteral("txtCambiaIn"));
    ASSERT_EQ(fuoco(), cambiaIn);
    cambiaIn->clear();
    QTest::keyClicks(cambiaIn, QStringLiteral("contratto"));
    premi(Qt::Key_Return);
    EXPECT_EQ(controllo.testo(), QStringLiteral("Il contratto di lavoro."));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// The login, which had its own Enter before, keeps it: Enter in the password checks it.
TEST(InvioNelleScelte, TheLoginChecksThePasswordOnEnter)
{
    ScriptedDialogs script;
    script.expectMessage(QStringLiteral("Invalid Password, try again!"), Buttons::Ok, Icon::None,
                         QStringLiteral("Login"), Answer::Ok);
    frmLogin f;
    mostra(f);
    f.txtPassword->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fuoco(), QStringLiteral("sbagliata"));
    premi(Qt::Key_Return);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(fuoco(), f.txtPassword);
}

// "Salva e &clear" and the finder's "&Clear", the page's and the finder's "&Abbandona": the key
// presses the finder's with the focus in it, the page's own with the focus elsewhere.
TEST_F(AltraFonteDaTastiera, ASharedAccessKeyPressesTheControlOfThePanelWithTheFocus)
{
    PaginaAltraFonte& g = cercaTrattati(QStringLiteral("Roma"));
    ASSERT_EQ(m_form.lstNIT->count(), 1);

    // In the finder: its "&Clear" lists every treaty again and empties the words, saving nothing.
    accesso(Qt::Key_C);
    EXPECT_EQ(m_form.lstNIT->count(), 3);
    EXPECT_TRUE(m_form.txtNIT->text().isEmpty());
    EXPECT_TRUE(m_dialogs.done());
    EXPECT_EQ(m_doc.nFonti(), 0);

    // In the page: its "Salva e &clear" saves, here refused for the missing treaty.
    g.txtArt->setFocus(Qt::TabFocusReason);
    m_dialogs.expectMessage(QStringLiteral("Manca l'atto!"));
    accesso(Qt::Key_C);
    EXPECT_TRUE(m_dialogs.done());

    // "&Abbandona" in the finder closes the finder only; in the page it leaves the window.
    m_form.lstNIT->setFocus(Qt::TabFocusReason);
    accesso(Qt::Key_A);
    EXPECT_FALSE(m_form.frameNIT->isVisible());
    EXPECT_TRUE(m_form.isVisible());
    g.txtArt->setFocus(Qt::TabFocusReason);
    accesso(Qt::Key_A);
    EXPECT_EQ(m_form.result(), int(QDialog::Rejected));
    EXPECT_FALSE(m_form.isVisible());
}

namespace {

// The document editor in a child window of an active area.
class EditorDaTastiera : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        modulo().dbArchivio = test::archivioConDocumenti(m_dir.path(), QStringLiteral("1"), {3});
        m_area.resize(1366, 700);
        mostra(m_area);
        m_editor = frmDocumento::crea(&m_area);
        m_editor->apri(false, 3);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_editor)
            m_editor->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modulo() = ModuleVelkEditor{};
    }
    template <typename T = QWidget> T* c(const char* n) const
    {
        return m_editor->findChild<T*>(QString::fromLatin1(n));
    }

    QTemporaryDir m_dir;
    QMdiArea m_area;
    QPointer<frmDocumento> m_editor;
};

} // namespace

// F4 with the review code empty: its one message, and the focus stays in the review code, so
// that no second message comes for leaving it.
TEST_F(EditorDaTastiera, F4OnAnEmptyReviewCodeTellsOnceAndKeepsTheFocusThere)
{
    ScriptedDialogs script;
    ASSERT_EQ(fuoco(), c("txtCPer"));
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    premi(Qt::Key_F4);
    EXPECT_EQ(fuoco(), c("txtCPer"));
    EXPECT_EQ(script.messageTexts(), QStringList{QStringLiteral("periodico non ancora immesso")});
    // The code typed there now is saved by the next F4.
    QTest::keyClicks(fuoco(), QStringLiteral("RDC"));
    script.expectMessage(QStringLiteral("Documento salvato!"));
    premi(Qt::Key_F4);
    EXPECT_TRUE(script.done());
}

// The delete buttons and the copy into the note leave the focus on the list they changed or
// the box they filled, where the function keys work, never on the button.
TEST_F(EditorDaTastiera, AfterADeletionTheFocusIsOnTheList)
{
    ScriptedDialogs script;
    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    const std::pair<const char*, const char*> casi[] = {
        {"cmdResponsabilitaD", "lstResponsabilita"},
        {"cmdClasseD", "lstClassificazione"},
        {"cmdFonteD", "lstFonte"},
        {"cmdFonteT", "txtNota"},
    };
    for (const auto& [pulsante, dopo] : casi) {
        SCOPED_TRACE(pulsante);
        if (QLatin1String(pulsante) != QLatin1String("cmdFonteT"))
            script.expectMessage(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok,
                                 Icon::None, QStringLiteral("Attenzione!"), Answer::Ok);
        c(pulsante)->setFocus(Qt::TabFocusReason);
        premi(Qt::Key_Return);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(fuoco(), c(dopo));
    }
}
