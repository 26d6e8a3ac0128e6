#include "comandidocumento.h"
#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/settings.h"
#include "shell/mdieditorvelk.h"
#include "sources/frmtabinterna.h"
#include "support/catalogofixture.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace velk;

// The editor windows on the screen the tests run on. CTest runs these on a laptop's 1366x768
// screen and on a 1920x1200 one as well as on the offscreen platform's own.
class Schermo : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        resetSetting(Setting::GeometriaFinestra);
    }
    void TearDown() override
    {
        resetSetting(Setting::GeometriaFinestra);
        modulo() = ModuleVelkEditor{};
    }
};

TEST_F(Schermo, EveryControlOfTheEditorIsInSightOrReachedByScrolling)
{
    test::FinestraConComandi finestra;
    QTemporaryDir dir;
    finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3}));
    {
        test::FinestraModale modale(test::scegliDocumento(0));
        finestra.trigger("mnuAggiornamentoEdita");
    }
    MDIEditorVelk& w = finestra.window();
    ASSERT_NE(w.editorDocumento(), nullptr);
    QApplication::processEvents();

    // The main window keeps within the screen.
    const QRect schermo = w.screen()->availableGeometry();
    EXPECT_TRUE(w.isMaximized() || schermo.contains(w.geometry()))
        << schermo.width() << "x" << schermo.height();
    // So does the editor's child window within the main window.
    QMdiSubWindow* figlia = w.finestraDocumento();
    EXPECT_TRUE(w.mdiArea()->viewport()->rect().contains(figlia->geometry()));

    auto* pagina = w.editorDocumento()->findChild<QScrollArea*>(QStringLiteral("scrDocumento"));
    ASSERT_NE(pagina, nullptr);
    // Where the screen has room for the whole page with the title bars, borders and the menu
    // bar round it, the editor shows whole, without scrolling.
    const QSize serve = pagina->widget()->sizeHint() + QSize(60, 120);
    if (schermo.width() >= serve.width() && schermo.height() >= serve.height()) {
        EXPECT_FALSE(w.isMaximized());
        EXPECT_EQ(pagina->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(pagina->horizontalScrollBar()->maximum(), 0);
    }

    int controlli = 0;
    for (QWidget* c : pagina->widget()->findChildren<QWidget*>()) {
        const QString nome = c->objectName();
        const bool controllo =
            nome.startsWith(QLatin1String("txt")) || nome.startsWith(QLatin1String("Combo")) ||
            nome.startsWith(QLatin1String("lst")) || nome.startsWith(QLatin1String("cmd"));
        if (!controllo || c->isHidden())
            continue;
        ++controlli;
        // Scroll the control's top left corner as near to the view's as the page lets.
        const QRect sullaPagina(c->mapTo(pagina->widget(), QPoint()), c->size());
        pagina->horizontalScrollBar()->setValue(sullaPagina.left());
        pagina->verticalScrollBar()->setValue(sullaPagina.top());
        const QRect dove(c->mapTo(pagina->viewport(), QPoint()), c->size());
        EXPECT_TRUE(pagina->viewport()->rect().contains(dove)) << nome.toStdString();
    }
    EXPECT_EQ(controlli, 47);
}

TEST_F(Schermo, TheItalianSourceEditorFitsWithTheCataloguePanelOpen)
{
    QTemporaryDir dir;
    DocumentoInMemoria doc;
    frmTabInterna f(doc, openArchive(test::copyTemplate(dir.path())), nullptr,
                    test::creaCatalogoDiProva(dir.path()));
    f.show();
    f.SSTabInterna->setCurrentIndex(2);
    f.cmdCatalogoFonti->click();
    ASSERT_TRUE(f.catalogoAperto());
    QApplication::processEvents();

    // On a laptop's screen the window leaves room for its title bar and the task bar.
    const QSize schermo = f.screen()->availableGeometry().size();
    if (schermo.width() >= 1366 && schermo.height() >= 768) {
        const QSize serve = f.size() + QSize(16, 80);
        EXPECT_TRUE(serve.width() <= schermo.width() && serve.height() <= schermo.height())
            << f.width() << "x" << f.height();
    }
    // Beside the panel every box of the page still shows a year and more.
    const int cifre = f.fontMetrics().horizontalAdvance(QStringLiteral("000000"));
    for (QLineEdit* box : f.pagine[2].scheda->findChildren<QLineEdit*>()) {
        if (box->isVisible() && box->objectName().startsWith(QLatin1String("txt"))) {
            EXPECT_GE(box->width(), cifre) << box->objectName().toStdString();
        }
    }
}

TEST_F(Schermo, TheMainWindowOpensWhereItWasLastClosed)
{
    QRect chiusa;
    {
        MDIEditorVelk w;
        w.show();
        w.setGeometry(QRect(40, 50, 640, 480));
        QApplication::processEvents();
        chiusa = w.geometry();
        test::ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Confermi l'uscita ?"), Buttons::OkCancel, Icon::None,
                             kApplicationTitle, Answer::Ok);
        w.close();
    }
    MDIEditorVelk w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.geometry(), chiusa);
}
