#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "export/frmsceltafileout.h"
#include "gui/typeahead.h"
#include "model/modulevelkeditor.h"
#include "sources/fonteinterna.h"
#include "sources/frmlista.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/frmtabinterna.h"
#include "support/catalogofixture.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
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

// The keyboard road through the editor and its dialogs: the Tab chains, where the focus is when
// a window opens and after a dialog, and the choices made with keys alone.

namespace {

// The name a control is known by: the focus may sit in an unnamed part of it (a combo's box, a
// tab control's bar).
QString nome(QWidget* w)
{
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

QString fuoco()
{
    return nome(QApplication::focusWidget());
}

// The controls Tab goes through from `primo` until it comes back round (or `massimo` steps).
QStringList catena(QWidget* primo, int massimo = 90)
{
    primo->setFocus(Qt::TabFocusReason);
    QWidget* inizio = QApplication::focusWidget();
    QStringList nomi;
    for (int i = 0; i < massimo; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || (i > 0 && f == inizio))
            break;
        nomi << nome(f);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return nomi;
}

// Whether `attesi` come in `nomi` in this order, each right after the one before.
bool diSeguito(const QStringList& nomi, const QStringList& attesi)
{
    const qsizetype i = nomi.indexOf(attesi.front());
    return i >= 0 && nomi.mid(i, attesi.size()) == attesi;
}

// Whether `attesi` come in `nomi` in this order, others between them allowed.
bool inOrdine(const QStringList& nomi, const QStringList& attesi)
{
    qsizetype da = 0;
    for (const QString& a : attesi) {
        da = nomi.indexOf(a, da);
        if (da < 0)
            return false;
    }
    return true;
}

void mostra(QWidget& w)
{
    w.show();
    // A dialog shown from a key handler of the editor is not made active by the offscreen
    // platform on its own.
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Alt and a button's access letter: the button is pressed once its click has been shown.
void accesso(QWidget* dove, Qt::Key lettera)
{
    QTest::keyClick(dove, lettera, Qt::AltModifier);
    QTest::qWait(300);
}

class Tastiera : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        modulo().dbArchivio = test::archivioConDocumenti(m_dir.path(), QStringLiteral("1"), {3, 5});
        m_area.resize(1366, 700);
        mostra(m_area);
    }
    void TearDown() override
    {
        if (m_editor)
            m_editor->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modulo() = ModuleVelkEditor{};
    }

    frmDocumento& apri(bool nuovo, qint64 id)
    {
        m_editor = frmDocumento::crea(&m_area);
        m_editor->apri(nuovo, id);
        QApplication::processEvents();
        return *m_editor;
    }
    // Document 3 with a known review code, which the focus may leave without a message.
    void apriConRivista()
    {
        apri(false, 3);
        c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    }
    template <typename T = QWidget> T* c(const char* n) const
    {
        auto* w = m_editor->findChild<T*>(QString::fromLatin1(n));
        EXPECT_NE(w, nullptr) << n;
        return w;
    }
    void tasto(const char* dove, int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        c(dove)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c(dove), Qt::Key(key), mod);
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QMdiArea m_area;
    QPointer<frmDocumento> m_editor;
};

} // namespace

TEST_F(Tastiera, TheEditorsTabChainReadsLikeTheFormAndTheFocusStartsInTheReviewCode)
{
    ScriptedDialogs script;
    apri(false, 3);
    EXPECT_EQ(fuoco(), QStringLiteral("txtCPer"));
    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    const QStringList attesa = {"txtCPer",
                                "txtFascicolo",
                                "txtAnnata",
                                "txtVolume",
                                "txtParte",
                                "txtSerie",
                                "txtSuppl",
                                "txtSez",
                                "txtPagine",
                                "txtGG",
                                "txtMM",
                                "txtAA",
                                "ComboTD",
                                "ComboTAbs",
                                "ComboBib",
                                "ComboLIN",
                                "txtTitolo",
                                "cmdTraduzione",
                                "lstResponsabilita",
                                "cmdResponsabilitaN",
                                "cmdResponsabilitaM",
                                "cmdResponsabilitaD",
                                "lstClassificazione",
                                "cmdClasseN",
                                "cmdClasseM",
                                "cmdClasseD",
                                "lstFonte",
                                "cmdFonteN",
                                "cmdFonteM",
                                "cmdFonteD",
                                "cmdFonteT",
                                "txtNota",
                                "cmdRiassunto",
                                "cmdSommario",
                                "cmdInTemaDi",
                                "cmdEnglishAbstract",
                                "cmdNota",
                                "cmdNotaDoc",
                                "cmdDuplica",
                                "cmdIndietro",
                                "cmdAvanti",
                                "cmdSalva",
                                "cmdAbbandona",
                                "cmdEsci"};
    EXPECT_EQ(catena(c("txtCPer")), attesa);

    // Stepping puts the focus back on the review code, from wherever the key came.
    tasto("txtTitolo", Qt::Key_F6);
    EXPECT_EQ(m_editor->numeroDocumento(), 5);
    EXPECT_EQ(fuoco(), QStringLiteral("txtCPer"));
    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    tasto("txtNota", Qt::Key_F5);
    EXPECT_EQ(m_editor->numeroDocumento(), 3);
    EXPECT_EQ(fuoco(), QStringLiteral("txtCPer"));
    EXPECT_TRUE(script.done());
}

TEST_F(Tastiera, ANewDocumentStartsInTheReviewCode)
{
    apri(true, 0);
    EXPECT_EQ(fuoco(), QStringLiteral("txtCPer"));
}

// Where the focus goes once the dialog a button opened has closed: back to the box the function
// key came from, or, after a click, to the list the dialog changes or the box the button serves.
TEST_F(Tastiera, AfterADialogTheFocusIsWhereTheFunctionKeysWork)
{
    ScriptedDialogs script;
    apriConRivista();
    c<QLineEdit>("txtAA")->setText(QStringLiteral("2005"));
    QStringList aperti;
    test::FinestraModale modale([&](QDialog& d) {
        aperti << d.objectName();
        d.reject();
        return int(QDialog::Rejected);
    });
    const struct {
        const char* da; // the box the user is in
        const char* pulsante;
        int tasto; // 0: the button is clicked
        const char* dopo;
    } casi[] = {
        {"txtPagine", "cmdResponsabilitaN", Qt::Key_F7, "txtPagine"},
        {"txtTitolo", "cmdClasseN", Qt::Key_F8, "txtTitolo"},
        {"ComboTD", "cmdFonteN", Qt::Key_F9, "ComboTD"},
        {"txtNota", "cmdRiassunto", Qt::Key_F10, "txtNota"},
        {"txtPagine", "cmdResponsabilitaN", 0, "lstResponsabilita"},
        {"txtPagine", "cmdResponsabilitaM", 0, "lstResponsabilita"},
        {"txtPagine", "cmdClasseN", 0, "lstClassificazione"},
        {"txtPagine", "cmdClasseM", 0, "lstClassificazione"},
        {"txtPagine", "cmdFonteN", 0, "lstFonte"},
        {"txtPagine", "cmdTraduzione", 0, "txtTitolo"},
        {"txtPagine", "cmdEnglishAbstract", 0, "txtPagine"},
        {"txtNota", "cmdInTemaDi", 0, "txtNota"},
        {"txtSerie", "cmdNotaDoc", 0, "txtSerie"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.pulsante) + " from " + k.da);
        aperti.clear();
        c(k.da)->setFocus(Qt::TabFocusReason);
        if (k.tasto) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k.tasto));
        } else {
            auto* b = c<QPushButton>(k.pulsante);
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Space);
        }
        QApplication::processEvents();
        EXPECT_FALSE(aperti.isEmpty());
        EXPECT_EQ(fuoco(), QString::fromLatin1(k.dopo));
    }
    EXPECT_TRUE(script.done());
}

// "Scelta tipo fonte": the option reached with the arrows is the one ticked, and "&Procedi"
// opens its family's editor on its page, with the focus on that page's kind list; Ctrl+Tab and
// Ctrl+PgDn turn the pages from any control.
TEST_F(Tastiera, ArrowsTickTheFamilyAndCtrlTabTurnsThePages)
{
    ScriptedDialogs script;
    apriConRivista();
    QStringList catenaScelta;
    int pagina = -1;
    QString fuocoAllApertura;
    QStringList pagineGirate;
    QStringList catenaPagina1;
    test::FinestraModale modale([&](QDialog& d) -> int {
        if (auto* scelta = dynamic_cast<frmSceltaTipoFonte*>(&d)) {
            mostra(*scelta);
            catenaScelta = catena(scelta->opzioni[0]);
            scelta->opzioni[0]->setFocus(Qt::TabFocusReason);
            // The first Down ticks the option the focus is on, the next ones move.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_TRUE(scelta->opzioni[2]->isChecked());
            EXPECT_EQ(fuoco(), QStringLiteral("optComunitario"));
            accesso(QApplication::focusWidget(), Qt::Key_P);
            return scelta->result();
        }
        auto& f = dynamic_cast<frmTabAltraFonte&>(d);
        pagina = f.SSTabAltra->currentIndex();
        mostra(f);
        fuocoAllApertura = fuoco();
        catenaPagina1 = catena(f.pagine[1].ComboFonte);
        const std::pair<QWidget*, std::pair<int, Qt::KeyboardModifiers>> tasti[] = {
            {f.pagine[1].ComboFonte, {Qt::Key_Tab, Qt::ControlModifier}},
            {f.pagine[2].lstFonte, {Qt::Key_PageDown, Qt::ControlModifier}},
            {f.pagine[3].txtAA, {Qt::Key_PageUp, Qt::ControlModifier}},
            {f.pagine[2].ComboMese, {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}},
        };
        for (const auto& [dove, tasto] : tasti) {
            dove->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dove, Qt::Key(tasto.first), tasto.second);
            pagineGirate << QStringLiteral("%1 %2").arg(f.SSTabAltra->currentIndex()).arg(fuoco());
        }
        f.reject();
        return f.result();
    });
    tasto("txtTitolo", Qt::Key_F9);
    // The options are one stop of the chain, as an option group is on every desktop: the arrows
    // move among them.
    EXPECT_EQ(catenaScelta, QStringList({"optInterno", "cmdProcedi", "cmdAbbandona"}));
    EXPECT_EQ(modulo().tipoFonteScelto, QStringLiteral("NIC/GEC"));
    EXPECT_EQ(pagina, 1);
    EXPECT_EQ(fuocoAllApertura, QStringLiteral("ComboFonte"));
    EXPECT_EQ(pagineGirate,
              QStringList({"2 ComboFonte", "3 ComboFonte", "2 ComboFonte", "1 ComboFonte"}));
    // The "?" of the entry conventions stands first in the row of buttons, and comes first.
    EXPECT_TRUE(diSeguito(catenaPagina1,
                          {"cmdAid", "cmdSalva", "cmdClear", "cmdEsciSalva", "cmdAbbandona"}))
        << catenaPagina1.join(u' ').toStdString();
    EXPECT_EQ(catenaPagina1.front(), QStringLiteral("ComboFonte"));
    EXPECT_TRUE(script.done());
}

// The Italian source editor: the focus on the first page's kind list, "Consulta catalogo" in
// the Tab chain where it stands, a judgement of the administrative courts read as it is cited.
TEST_F(Tastiera, TheItalianEditorsChainsFollowThePage)
{
    ScriptedDialogs script;
    apriConRivista();
    QString fuocoAllApertura;
    QString girata;
    QStringList normativa;
    QStringList amministrativa;
    QString dopoClear;
    QString dopoRifiuto;
    test::FinestraModale modale([&](QDialog& d) -> int {
        if (auto* scelta = dynamic_cast<frmSceltaTipoFonte*>(&d)) {
            mostra(*scelta);
            // Down and back up: round to the first family, which the first Down ticks.
            scelta->opzioni[0]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            accesso(QApplication::focusWidget(), Qt::Key_P);
            return scelta->result();
        }
        auto& f = dynamic_cast<frmTabInterna&>(d);
        mostra(f);
        fuocoAllApertura = QStringLiteral("%1 %2").arg(f.SSTabInterna->currentIndex()).arg(fuoco());
        f.SSTabInterna->setCurrentIndex(2);
        normativa = catena(f.pagine[interna::kNormativa].ComboFonte);
        // Ctrl+PgDn from a box of the Normativa page turns to the Giurisprudenza page.
        QLineEdit* anno = f.pagine[interna::kNormativa].txtAA;
        anno->setFocus(Qt::TabFocusReason);
        QTest::keyClick(anno, Qt::Key_PageDown, Qt::ControlModifier);
        girata = QStringLiteral("%1 %2").arg(f.SSTabInterna->currentIndex()).arg(fuoco());
        f.SSTabInterna->setCurrentIndex(3);
        PaginaInterna& g = f.pagine[interna::kGiurisprudenza];
        const int amm = g.ComboFonte->findText(interna::tipo::Amministrativa);
        EXPECT_GT(amm, 0);
        g.ComboFonte->setCurrentIndex(amm);
        emit g.ComboFonte->activated(amm);
        amministrativa = catena(g.ComboFonte);
        // A refused save, "Salva e clear" too, keeps the page and takes the focus to the box of
        // the value it found missing: here the list of the acts.
        g.txtAA->setFocus(Qt::TabFocusReason);
        script.expectMessage(QStringLiteral("Manca l'atto!"));
        accesso(g.txtAA, Qt::Key_3);
        dopoRifiuto = fuoco();
        g.txtAA->setFocus(Qt::TabFocusReason);
        script.expectMessage(QStringLiteral("Manca l'atto!"));
        accesso(g.txtAA, Qt::Key_C);
        dopoClear = fuoco();
        static_cast<QDialog&>(f).reject();
        return f.result();
    });
    tasto("txtTitolo", Qt::Key_F9);
    EXPECT_EQ(modulo().tipoFonteScelto, QStringLiteral("IT"));
    EXPECT_EQ(fuocoAllApertura, QStringLiteral("0 ComboFonte"));
    EXPECT_EQ(girata, QStringLiteral("3 ComboFonte"));
    EXPECT_TRUE(inOrdine(normativa, {"ComboFonte", "lstFonte", "ComboRegione", "txtInfo1", "txtArt",
                                     "txtGG", "txtAA", "txtN"}))
        << normativa.join(u' ').toStdString();
    EXPECT_TRUE(diSeguito(normativa, {"txtN", "cmdCatalogoFonti", "cmdSalva", "cmdClear",
                                      "cmdEsciSalva", "cmdAbbandona"}))
        << normativa.join(u' ').toStdString();
    EXPECT_TRUE(inOrdine(amministrativa, {"ComboFonte", "lstFonte", "ComboRegione", "txtInfo1",
                                          "txtInfo2", "txtGG", "ComboMese", "txtAA"}))
        << amministrativa.join(u' ').toStdString();
    EXPECT_EQ(dopoRifiuto, QStringLiteral("lstFonte"));
    EXPECT_EQ(dopoClear, QStringLiteral("lstFonte"));
    EXPECT_TRUE(script.done());
}

// "Scelta file di uscita": the file reached with the arrows is the one "&Conferma" hands back.
TEST(SceltaDaTastiera, ArrowsOrSpaceChooseTheOutputFile)
{
    QTemporaryDir dir;
    for (const char* n : {"qombdump isis.PRV", "qombdump storico.PRV"}) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        std::vector<int> tasti;
        const char* file;
    } casi[] = {
        // The first Down reaches the first file.
        {{Qt::Key_Down}, "qombdump isis.PRV"},
        {{Qt::Key_Down, Qt::Key_Down}, "qombdump storico.PRV"},
        {{Qt::Key_Space}, "qombdump isis.PRV"},
        {{Qt::Key_End, Qt::Key_Home}, "qombdump isis.PRV"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.file);
        frmSceltaFileOut f(dir.path(), QStringLiteral("qombdump*.*"), true);
        mostra(f);
        f.fileListOut->setFocus(Qt::TabFocusReason);
        for (int t : k.tasti)
            QTest::keyClick(f.fileListOut, Qt::Key(t));
        accesso(f.fileListOut, Qt::Key_C);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(f.fileScelto(), QDir(dir.path()).filePath(QLatin1String(k.file)));
    }
}

// Enter in the catalogue's boxes searches; Enter on a line of its result fills the Normativa
// page, as a double click does.
TEST(SceltaDaTastiera, EnterOnACatalogueLineFillsTheNormativaPage)
{
    QTemporaryDir dir;
    DocumentoInMemoria doc;
    frmTabInterna f(doc, openArchive(test::copyTemplate(dir.path())), nullptr,
                    test::creaCatalogoDiProva(dir.path()));
    mostra(f);
    f.SSTabInterna->setCurrentIndex(2);
    f.cmdCatalogoFonti->click();
    ASSERT_TRUE(f.catalogoAperto());
    f.ComboCatalogoMese->setCurrentText(QStringLiteral("agosto"));
    f.txtCatalogoGiorno->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.txtCatalogoGiorno, QStringLiteral("7"));
    QTest::keyClick(f.txtCatalogoGiorno, Qt::Key_Return);
    ASSERT_EQ(f.lstRisultato->count(), 2);
    f.lstRisultato->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.lstRisultato, Qt::Key_Down);
    QTest::keyClick(f.lstRisultato, Qt::Key_Down); // the second act: 2015
    EXPECT_TRUE(f.txtRisultato->toPlainText().startsWith(QStringLiteral("Legge 7 agosto 2015")));
    QTest::keyClick(f.lstRisultato, Qt::Key_Return);
    const PaginaInterna& g = f.pagine[interna::kNormativa];
    EXPECT_EQ(g.txtAA->text(), QStringLiteral("2015"));
    EXPECT_EQ(g.txtN->text(), QStringLiteral("124"));
    EXPECT_FALSE(f.catalogoAperto());
}

// A list whose line a double click takes takes it with Enter too: the picker of states and
// conventions, and the lookup lists of the source editors, which copy the line into their box.
TEST(SceltaDaTastiera, EnterTakesTheLineADoubleClickTakes)
{
    QString voceScelta;
    frmLista lista(voceScelta, {QStringLiteral("Francia"), QStringLiteral("Germania")});
    mostra(lista);
    lista.lstLista->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lista.lstLista, Qt::Key_Down);
    QTest::keyClick(lista.lstLista, Qt::Key_Down);
    QTest::keyClick(lista.lstLista, Qt::Key_Return);
    EXPECT_EQ(voceScelta, QStringLiteral("Germania"));
    EXPECT_EQ(lista.result(), int(QDialog::Accepted));

    QLineEdit casella;
    QListWidget elenco;
    elenco.addItems({QStringLiteral("Bari"), QStringLiteral("Bergamo"), QStringLiteral("Bologna")});
    collegaTypeAhead(&casella, &elenco);
    elenco.setCurrentRow(2);
    QTest::keyClick(&elenco, Qt::Key_Enter);
    EXPECT_EQ(casella.text(), QStringLiteral("Bologna"));
}
