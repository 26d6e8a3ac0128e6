#include "comandidocumento.h"
#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "shell/mdieditorvelk.h"
#include "sources/altrafonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/frmtabinterna.h"
#include "support/catalogofixture.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;

// The editor windows on the screen the tests run on. CTest runs these on a laptop's 1366x768
// screen and on 1920x1080 and 1920x1200 ones, each less a task bar of 40 pixels, as well as on
// the offscreen platform's own.
class Schermo : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        resetSetting(Setting::GeometriaFinestra);
        resetSetting(Setting::FinestraMassimizzata);
        resetSetting(Setting::StatoDocumento);
    }
    void TearDown() override
    {
        resetSetting(Setting::GeometriaFinestra);
        resetSetting(Setting::FinestraMassimizzata);
        resetSetting(Setting::StatoDocumento);
        modulo() = ModuleVelkEditor{};
    }

    // A screen from a laptop's up: there the whole editor must be in sight.
    static bool grande(const QWidget& w)
    {
        const QSize schermo = w.screen()->availableGeometry().size();
        return schermo.width() >= 1366 && schermo.height() >= 768 - kBarraApplicazioni;
    }

    // The task bar the screens of CTest already leave out, and the window manager's title bar
    // over the main window, which the offscreen platform does not draw: the form must fit
    // with that much less height too.
    static constexpr int kBarraApplicazioni = 40;
    static constexpr int kBarraTitolo = 32;
};

namespace {

QScrollArea* paginaEditor(MDIEditorVelk& w)
{
    return w.editorDocumento()->findChild<QScrollArea*>(QStringLiteral("scrDocumento"));
}

} // namespace

TEST_F(Schermo, TheWholeEditorIsInSightOnTheMainWindowMaximizedOrAsItOpens)
{
    for (const bool massimizzata : {true, false}) {
        SCOPED_TRACE(massimizzata ? "main window maximized" : "main window as it opens");
        resetSetting(Setting::GeometriaFinestra);
        test::FinestraConComandi finestra;
        MDIEditorVelk& w = finestra.window();
        if (massimizzata)
            w.showMaximized();
        QTemporaryDir dir;
        finestra.apri(test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3}));
        {
            test::FinestraModale modale(test::scegliDocumento(0));
            finestra.trigger("mnuAggiornamentoEdita");
        }
        ASSERT_NE(w.editorDocumento(), nullptr);
        QApplication::processEvents();
        // The chooser has gone: the focus is where the indexer starts.
        EXPECT_EQ(QApplication::focusWidget(),
                  w.editorDocumento()->findChild<QWidget*>(QStringLiteral("txtCPer")));

        const QRect schermo = w.screen()->availableGeometry();
        EXPECT_TRUE(w.isMaximized() || schermo.contains(w.frameGeometry()));
        QMdiSubWindow* figlia = w.finestraDocumento();
        EXPECT_TRUE(w.mdiArea()->viewport()->rect().contains(figlia->geometry()));
        QScrollArea* pagina = paginaEditor(w);
        ASSERT_NE(pagina, nullptr);

        if (grande(w)) {
            // Whole, without a scroll bar, the bottom buttons and the text buttons in sight.
            EXPECT_EQ(pagina->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(pagina->horizontalScrollBar()->maximum(), 0);
            for (const char* nome :
                 {"cmdSalva", "cmdAbbandona", "cmdEsci", "cmdNotaDoc", "cmdEnglishAbstract",
                  "cmdInTemaDi", "cmdTraduzione", "lstClassificazione", "txtNota"}) {
                auto* c = pagina->widget()->findChild<QWidget*>(QLatin1String(nome));
                ASSERT_NE(c, nullptr) << nome;
                const QRect dove(c->mapTo(pagina->viewport(), QPoint()), c->size());
                EXPECT_TRUE(pagina->viewport()->rect().contains(dove)) << nome;
            }
            // With the window manager's title bar over the maximized main window the form
            // still fits; a main window that is not maximized has its title bar on the screen.
            if (massimizzata) {
                EXPECT_LE(pagina->widget()->minimumSizeHint().height() + kBarraTitolo,
                          pagina->viewport()->height())
                    << schermo.width() << "x" << schermo.height();
            } else {
                EXPECT_LE(w.frameGeometry().height() + kBarraTitolo, schermo.height());
            }
        }

        // On any screen every control can be reached, scrolling where the screen is too small.
        int controlli = 0;
        for (QWidget* c : pagina->widget()->findChildren<QWidget*>()) {
            const QString nome = c->objectName();
            const bool controllo =
                nome.startsWith(QLatin1String("txt")) || nome.startsWith(QLatin1String("Combo")) ||
                nome.startsWith(QLatin1String("lst")) || nome.startsWith(QLatin1String("cmd"));
            if (!controllo || c->isHidden())
                continue;
            ++controlli;
            const QRect sullaPagina(c->mapTo(pagina->widget(), QPoint()), c->size());
            pagina->horizontalScrollBar()->setValue(sullaPagina.left());
            pagina->verticalScrollBar()->setValue(sullaPagina.top());
            const QRect dove(c->mapTo(pagina->viewport(), QPoint()), c->size());
            EXPECT_TRUE(pagina->viewport()->rect().contains(dove)) << nome.toStdString();
        }
        EXPECT_EQ(controlli, 47);
    }
}

// The editor's child window stays as the user left it, maximized or of a size, for the next
// document and the next start.
TEST_F(Schermo, TheEditorKeepsItsStateForTheNextDocumentAndTheNextStart)
{
    QTemporaryDir dir;
    const db::DatabasePtr archivio =
        test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {3});
    const auto nuovo = [](test::FinestraConComandi& finestra) {
        test::ScriptedDialogs script;
        finestra.trigger("mnuAggiornamentoNuovo");
        QApplication::processEvents();
        return finestra.window().finestraDocumento();
    };
    const auto abbandona = [](test::FinestraConComandi& finestra) {
        finestra.window()
            .editorDocumento()
            ->findChild<QPushButton*>(QStringLiteral("cmdAbbandona"))
            ->click();
        QApplication::processEvents();
        ASSERT_EQ(finestra.window().finestraDocumento(), nullptr);
    };
    QSize scelta;
    {
        test::FinestraConComandi finestra;
        finestra.apri(archivio);
        QMdiSubWindow* figlia = nuovo(finestra);
        ASSERT_NE(figlia, nullptr);
        EXPECT_TRUE(figlia->isMaximized());
        abbandona(finestra);
        // Still maximized for the next document.
        figlia = nuovo(finestra);
        EXPECT_TRUE(figlia->isMaximized());

        // Made smaller, it opens that size next time.
        figlia->showNormal();
        figlia->resize(figlia->parentWidget()->size() - QSize(60, 40));
        scelta = figlia->size();
        abbandona(finestra);
        figlia = nuovo(finestra);
        EXPECT_FALSE(figlia->isMaximized());
        EXPECT_EQ(figlia->size(), scelta);
        abbandona(finestra);
    }
    // And after a new start of the program, on the archive the first one held.
    modulo() = ModuleVelkEditor{};
    test::FinestraConComandi finestra;
    finestra.apri(archivio);
    QMdiSubWindow* figlia = nuovo(finestra);
    ASSERT_NE(figlia, nullptr);
    EXPECT_FALSE(figlia->isMaximized());
    EXPECT_EQ(figlia->size(), scelta);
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

    // On a laptop's screen the window leaves room for its title bar.
    const QSize schermo = f.screen()->availableGeometry().size();
    if (grande(f)) {
        const QSize serve = f.size() + QSize(16, kBarraTitolo + 8);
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
    {
        MDIEditorVelk w;
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.geometry(), chiusa);
        // Maximized when it was closed, maximized when it opens again.
        w.showMaximized();
        QApplication::processEvents();
        test::ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Confermi l'uscita ?"), Buttons::OkCancel, Icon::None,
                             kApplicationTitle, Answer::Ok);
        w.close();
    }
    {
        MDIEditorVelk w;
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.isMaximized());
    }
    // Where its place and size cannot come back (a screen much larger or smaller than the one
    // it was closed on, or a damaged setting), it still comes back maximized.
    setSetting(Setting::GeometriaFinestra, QByteArray("non una geometria"));
    MDIEditorVelk w;
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.isMaximized());
}

// The picture of the editor that the README shows: a rich document on the maximized main window
// of a laptop's screen. scripts/schermate.sh runs it with VELK_SCHERMATE naming the folder to
// write it in; without it the picture is only drawn.
TEST_F(Schermo, TheEditorDrawnForTheReadme)
{
    QTemporaryDir dir;
    const db::DatabasePtr archivio =
        test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {});
    {
        CampiDocumento campi;
        DocumentoInMemoria doc;
        test::riempiDocumentoRicco(campi, doc);
        ContestoSalvataggio ctx{*archivio, campi, doc, true, test::nessunaDomanda, {}};
        ASSERT_TRUE(SalvaDocumento(ctx).salvato());
    }
    test::FinestraConComandi finestra;
    // The pictures of the text buttons, which the build draws beside the program.
    const QDir programma =
        QFileInfo(test::templateArchivePath()).dir().filePath(QStringLiteral(".."));
    for (const QString& bmp : programma.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(programma.filePath(bmp), QDir(programFolder()).filePath(bmp));
    MDIEditorVelk& w = finestra.window();
    w.showMaximized();
    finestra.apri(archivio);
    {
        test::FinestraModale modale(test::scegliDocumento(0));
        finestra.trigger("mnuAggiornamentoEdita");
    }
    ASSERT_NE(w.editorDocumento(), nullptr);
    QApplication::processEvents();
    const QPixmap immagine = w.grab();
    ASSERT_FALSE(immagine.isNull());
    const QString cartella = qEnvironmentVariable("VELK_SCHERMATE");
    if (cartella.isEmpty() || w.screen()->size().width() != 1366)
        return;
    const QString file = QDir(cartella).filePath(QStringLiteral("editor-1366x768.png"));
    EXPECT_TRUE(immagine.save(file)) << file.toStdString();
}

// A source editor larger than the screen scrolls: on a 1024x768 screen, as on any other, the
// window takes no more than the screen has room for, and Tab reaches every control of every
// page, the buttons and the catalogue's and the treaty finder's panels included, each scrolled
// into sight when it gets the focus.
TEST_F(Schermo, EverySourceEditorsControlIsReachedAndScrolledIntoSight)
{
    QTemporaryDir dir;
    const db::DatabasePtr archivio = openArchive(test::copyTemplate(dir.path()));
    const QString catalogo = test::creaCatalogoDiProva(dir.path());
    DocumentoInMemoria doc;
    const auto prova = [](QDialog& f, QTabWidget* schede, int pagina, const QString& stato,
                          const QStringList& pulsanti) {
        SCOPED_TRACE(stato.toStdString());
        const QRect schermo = f.screen()->availableGeometry();
        EXPECT_LE(f.width() + 16, schermo.width());
        EXPECT_LE(f.height() + kBarraTitolo + 8, schermo.height());
        auto* area = f.findChild<QScrollArea*>(QStringLiteral("scrFinestra"));
        ASSERT_NE(area, nullptr);
        QWidget* vista = area->viewport();
        const auto inVista = [vista](const QWidget* c) {
            const QRect dove(c->mapTo(vista, QPoint()), c->size());
            if (dove.width() <= vista->width() && dove.height() <= vista->height())
                EXPECT_TRUE(vista->rect().contains(dove)) << c->objectName().toStdString();
            else
                EXPECT_TRUE(vista->rect().intersects(dove)) << c->objectName().toStdString();
        };
        QStringList raggiunti;
        QWidget* primo = schede->tabBar();
        primo->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* c = QApplication::focusWidget();
            if (!c || c == primo)
                break;
            if (!schede->widget(pagina)->isAncestorOf(c))
                continue;
            raggiunti << c->objectName();
            inVista(c);
        }
        // The focus put on a control by the program (a refused page's box) scrolls as well.
        for (const QString& p : pulsanti) {
            EXPECT_TRUE(raggiunti.contains(p)) << p.toStdString();
            auto* c = schede->widget(pagina)->findChild<QWidget*>(p);
            ASSERT_NE(c, nullptr) << p.toStdString();
            primo->setFocus(Qt::TabFocusReason);
            c->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            inVista(c);
        }
    };
    const QStringList pulsanti = {"cmdSalva", "cmdClear", "cmdEsciSalva", "cmdAbbandona"};
    {
        frmTabInterna f(doc, archivio, nullptr, catalogo);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        for (int scheda = 0; scheda < f.SSTabInterna->count(); ++scheda) {
            f.SSTabInterna->setCurrentIndex(scheda);
            prova(f, f.SSTabInterna, scheda, f.SSTabInterna->tabText(scheda), pulsanti);
        }
        f.SSTabInterna->setCurrentIndex(2);
        f.cmdCatalogoFonti->click();
        ASSERT_TRUE(f.catalogoAperto());
        prova(f, f.SSTabInterna, 2, QStringLiteral("catalogo"),
              pulsanti + QStringList{"txtCatalogoGiorno", "cmdCercaCatalogo", "lstRisultato",
                                     "cmdAbbandonaCatalogo", "cmdCatalogoFonti"});
    }
    {
        frmTabAltraFonte f(doc, archivio);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        for (int p = 0; p < f.SSTabAltra->count(); ++p) {
            f.SSTabAltra->setCurrentIndex(p);
            prova(f, f.SSTabAltra, p, f.SSTabAltra->tabText(p), pulsanti + QStringList{"cmdAid"});
        }
        f.SSTabAltra->setCurrentIndex(0);
        QComboBox* tipo = f.pagine[0].ComboFonte;
        const int nit = tipo->findText(altrafonte::voce::NIT);
        tipo->setCurrentIndex(nit);
        emit tipo->activated(nit);
        prova(f, f.SSTabAltra, 0, QStringLiteral("trattati"),
              pulsanti + QStringList{"lstNIT", "cmdCercaNIT", "cmdSalvaNIT", "cmdAbbandonaNIT"});
    }
}
