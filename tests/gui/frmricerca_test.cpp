/*
 * Tests the document search window frmRicerca against an archive that test::archivioDiRicerca
 * builds in a temporary folder. The tests cover field choice, whole-field or word-combination
 * matching, refused searches, result lines, confirming hits with Interroga, keyboard order, and
 * the menu command that opens the editor on confirmed hits. Controlli finds controls by object
 * name and drives them as a user does. The fixture replaces the shared module with a fresh one
 * before and after each test and clears the dialog runner, since modulo() outlives every test.
 * Result lines start with the document id followed by " --> ", and trovati() holds those ids in
 * list order.
 */
#include "comandidocumento.h"
#include "documentfixtures.h"
#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"
#include "shell/frmricerca.h"
#include "support/finestramodale.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Drives the window's controls as a user does.
struct Controlli {
    // Each pointer is null when the window has no child with that name.
    explicit Controlli(QDialog& d)
        : campo(d.findChild<QComboBox*>(QStringLiteral("ComboCampo"))),
          parola(d.findChild<QLineEdit*>(QStringLiteral("txtParola"))),
          parte(d.findChild<QComboBox*>(QStringLiteral("ComboParte"))),
          optIntero(d.findChild<QRadioButton*>(QStringLiteral("optIntero"))),
          optParte(d.findChild<QRadioButton*>(QStringLiteral("optParte"))),
          risultato(d.findChild<QListWidget*>(QStringLiteral("lstRisultato"))),
          trova(d.findChild<QPushButton*>(QStringLiteral("cmdRicerca"))),
          interroga(d.findChild<QPushButton*>(QStringLiteral("cmdInterroga"))),
          esci(d.findChild<QPushButton*>(QStringLiteral("cmdEsci")))
    {
    }
    void scegliCampo(const QString& voce)
    {
        const int i = campo->findText(voce);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to run the window's handler as a click would; findText gives
        // -1 for an unknown entry.
        campo->setCurrentIndex(i);
        emit campo->activated(i);
    }
    void cerca(const QString& voce, const QString& parole, const QString& combo = {})
    {
        scegliCampo(voce);
        parola->setText(parole);
        // An empty combination selects whole-field matching; otherwise it selects matching by
        // parts and sets the combination's text.
        if (combo.isEmpty()) {
            optIntero->setChecked(true);
        } else {
            optParte->setChecked(true);
            parte->setCurrentText(combo);
        }
        trova->click();
    }
    QStringList righe() const
    {
        QStringList out;
        for (int i = 0; i < risultato->count(); ++i)
            out << risultato->item(i)->text();
        return out;
    }

    QComboBox* campo;
    QLineEdit* parola;
    QComboBox* parte;
    QRadioButton* optIntero;
    QRadioButton* optParte;
    QListWidget* risultato;
    QPushButton* trova;
    QPushButton* interroga;
    QPushButton* esci;
};

class Ricerca : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fresh module and archive, so hits, search state and the archive from earlier tests do
        // not leak in.
        modulo() = ModuleVelkEditor{};
        modulo().dbArchivio = test::archivioDiRicerca(m_dir.path());
    }
    void TearDown() override
    {
        // Clears any runner installed during the test, so a later test does not answer dialogs
        // with it.
        setDialogRunner({});
        modulo() = ModuleVelkEditor{};
    }

    // The window shown and active, so that keys reach its focus.
    static bool attiva(QWidget& finestra)
    {
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        // False if the window never becomes active; callers assert on it before sending keys.
        return QTest::qWaitForWindowActive(&finestra);
    }

    QTemporaryDir m_dir;
};

// Text of the box shown when a search finds nothing.
const QString kNessuno = QStringLiteral("Non esistono record che soddisfano la ricerca impostata");

} // namespace

TEST_F(Ricerca, OpensEmptyWithWholeFieldMatching)
{
    frmRicerca window;
    Controlli c(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ricerca documento"));
    EXPECT_EQ(c.campo->currentText(), QStringLiteral("Scelta campo"));
    // 17 entries, including the "Scelta campo" placeholder that stands for no field chosen.
    EXPECT_EQ(c.campo->count(), 17);
    EXPECT_TRUE(c.optIntero->isChecked());
    // The combination is hidden while whole-field matching is selected, and Interroga stays
    // disabled until a search has hits.
    EXPECT_TRUE(c.parte->isHidden());
    EXPECT_FALSE(c.interroga->isEnabled());
    EXPECT_TRUE(window.trovati().isEmpty());
}

TEST_F(Ricerca, MissingWordsOrFieldAreRefused)
{
    frmRicerca window;
    Controlli c(window);
    test::ScriptedDialogs dialogs;
    const std::pair<const char*, const char*> cases[] = {
        {"Scelta campo", "rdc"}, {"CPer", ""}, {"Titolo", "   "}};
    for (const auto& [campo, parole] : cases) {
        dialogs.expectMessage(QStringLiteral("Informazioni mancanti!"));
        c.cerca(QString::fromUtf8(campo), QString::fromUtf8(parole));
    }
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(window.trovati().isEmpty());
    EXPECT_FALSE(c.interroga->isEnabled());
}

TEST_F(Ricerca, AHundredWordsAreSearchedMoreAreRefusedAtOnce)
{
    frmRicerca window;
    Controlli c(window);
    QStringList parole;
    for (int i = 0; i < 100; ++i)
        parole << QStringLiteral("p%1").arg(i);
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(kNessuno);
    // 100 words joined by double spaces are still 100 words, and they reach the archive, which
    // finds nothing.
    c.cerca(QStringLiteral("Titolo"), parole.join(QStringLiteral("  ")), QStringLiteral("Tutte"));
    dialogs.expectMessage(kNessuno);
    c.cerca(QStringLiteral("Titolo"), parole.join(u' '), QStringLiteral("Almeno una"));
    EXPECT_TRUE(dialogs.done());

    // One word more: refused before the archive is asked, whatever the combination.
    parole << QStringLiteral("p100");
    for (const char* combo : {"Tutte", "Almeno una", "Sequenza esatta"}) {
        dialogs.expectMessage(QStringLiteral("Troppe parole da cercare: la ricerca ne accetta al "
                                             "massimo 100. Ridurre il testo da cercare."));
        // The 101st word is refused before the archive is asked, with every combination, so the
        // list stays empty.
        c.cerca(QStringLiteral("Titolo"), parole.join(u' '), QString::fromLatin1(combo));
    }
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(c.righe().isEmpty());

    // A whole-field search is one comparison, however many words it holds.
    dialogs.expectMessage(kNessuno);
    c.cerca(QStringLiteral("Titolo"), parole.join(u' '));
    EXPECT_TRUE(dialogs.done());
}

TEST_F(Ricerca, CodeFieldsLockTheCombination)
{
    frmRicerca window;
    Controlli c(window);
    // Whole-field matching is selected by default, so choosing a field here leaves the combination
    // alone.
    c.scegliCampo(QStringLiteral("CPer")); // whole field: the combination is not touched
    c.optParte->setChecked(true);
    EXPECT_FALSE(c.parte->isHidden());
    EXPECT_EQ(c.parte->currentText(), QStringLiteral("Tutte"));
    EXPECT_TRUE(c.parte->isEnabled());
    const std::pair<const char*, bool> cases[] = {{"CPer", true},
                                                  {"Titolo", false},
                                                  {"Data pubblicazione", true},
                                                  {"Fascicolo", true},
                                                  {"Autore - 1° elemento (cognome)", false},
                                                  {"Fonte (TP)", true},
                                                  {"Fonte (testo)", false}};
    for (const auto& [campo, locked] : cases) {
        SCOPED_TRACE(campo);
        c.scegliCampo(QString::fromUtf8(campo));
        // Code, date and issue fields force "Almeno una" and disable the combination; text fields
        // put "Tutte" back and enable it.
        EXPECT_EQ(c.parte->currentText(),
                  locked ? QStringLiteral("Almeno una") : QStringLiteral("Tutte"));
        EXPECT_EQ(c.parte->isEnabled(), !locked);
    }
    c.optIntero->setChecked(true);
    // Going back to whole-field matching hides the combination again.
    EXPECT_TRUE(c.parte->isHidden());
}

struct CasoRicerca {
    const char* campo;
    const char* parole;
    // Expected result lines, in list order.
    const char* combo; // empty: whole field
    QStringList righe;
};

class RigheRicerca : public Ricerca, public ::testing::WithParamInterface<CasoRicerca> {};

TEST_P(RigheRicerca, ListHitsAndKeepTheirDocuments)
{
    const CasoRicerca& k = GetParam();
    frmRicerca window;
    Controlli c(window);
    c.cerca(QString::fromUtf8(k.campo), QString::fromUtf8(k.parole), QString::fromUtf8(k.combo));
    EXPECT_EQ(c.righe(), k.righe);
    ASSERT_EQ(window.trovati().size(), k.righe.size());
    // Each line begins with the id held at the same position in trovati(), so the list and the ids
    // stay in step.
    for (qsizetype i = 0; i < k.righe.size(); ++i)
        EXPECT_TRUE(
            k.righe[i].startsWith(QString::number(window.trovati()[i]) + QStringLiteral(" --> ")));
    // Any hit enables Interroga.
    EXPECT_TRUE(c.interroga->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Campi, RigheRicerca,
    ::testing::Values(
        CasoRicerca{"CPer", "rdc", "", {"1 --> 2005B0001 ?", "4 --> 2005B0003 ?"}},
        // Two matching authors list the document twice; matching sources list it once.
        CasoRicerca{"Autore - 1° elemento (cognome)",
                    "ross",
                    "Tutte",
                    {"1 --> 2005B0001 ?", "1 --> 2005B0001 ?"}},
        CasoRicerca{"Fonte (testo)", "legge", "Tutte", {"1 --> 2005B0001 ?"}},
        CasoRicerca{"Titolo",
                    "contratto appalto",
                    "Almeno una",
                    {"1 --> 2005B0001 ?", "2 --> 2005B0002 ?", "4 --> 2005B0003 ?"}}));

TEST_F(Ricerca, NoHitsAfterHitsLeaveNothingToConfirm)
{
    frmRicerca window;
    Controlli c(window);
    c.cerca(QStringLiteral("CPer"), QStringLiteral("FI"));
    ASSERT_TRUE(c.interroga->isEnabled());
    // "FI" with whole-field matching on CPer finds only document 2.
    EXPECT_EQ(window.trovati(), QVector<qint64>{2});
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(kNessuno);
    c.cerca(QStringLiteral("Titolo"), QStringLiteral("inesistente"), QStringLiteral("Tutte"));
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(c.righe().isEmpty());
    // A search without hits clears the earlier hits and disables Interroga, so an old result can
    // no longer be confirmed.
    EXPECT_FALSE(c.interroga->isEnabled());
    EXPECT_TRUE(window.trovati().isEmpty());
}

TEST_F(Ricerca, ADatabaseErrorIsShownAndTheWindowStaysUsable)
{
    frmRicerca window;
    Controlli c(window);
    c.cerca(QStringLiteral("CPer"), QStringLiteral("RDC"));
    ASSERT_TRUE(c.interroga->isEnabled());
    // togliRigaConsegna changes the archive so the next search fails, and returns the error text
    // the window must show.
    const QString description = test::togliRigaConsegna(*modulo().dbArchivio);
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(description);
    c.cerca(QStringLiteral("CPer"), QStringLiteral("RDC"));
    EXPECT_TRUE(c.righe().isEmpty());
    // A failed search clears the list and the ids just as a search without hits does.
    EXPECT_FALSE(c.interroga->isEnabled());
    EXPECT_TRUE(window.trovati().isEmpty());

    // Putting back a TabInfo row lets the same search list both hits again, in the same window,
    // without a second message.
    modulo().dbArchivio->execute(
        QStringLiteral("INSERT INTO TabInfo (Consegna, NumInizio, IDCentroSpoglio, AnnoProduzione) "
                       "VALUES ('PRV', '1', 'B', '2005')"));
    c.cerca(QStringLiteral("CPer"), QStringLiteral("RDC"));
    EXPECT_EQ(c.righe().size(), 2);
    EXPECT_TRUE(dialogs.done());
}

TEST_F(Ricerca, InterrogaConfirmsTheHitsAndEsciOrTheCloseBoxNothing)
{
    for (const int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        frmRicerca window;
        QVector<QVector<qint64>> conclusioni;
        // ricercaConclusa carries the confirmed ids and comes only after the window is hidden.
        QObject::connect(&window, &frmRicerca::ricercaConclusa,
                         [&](const QVector<qint64>& trovati) {
                             EXPECT_FALSE(window.isVisible());
                             conclusioni << trovati;
                         });
        // Runs in place of the modal loop for the window that runModal opens, with the three ways
        // out: Interroga, Esci, or the close box.
        test::FinestraModale modale([modo](QDialog& d) {
            d.show(); // the close box reaches only a window on screen
            Controlli c(d);
            c.cerca(QStringLiteral("Titolo"), QStringLiteral("appalto"), QStringLiteral("Tutte"));
            if (modo == 0)
                c.interroga->click();
            else if (modo == 1)
                c.esci->click();
            else
                d.close();
            return d.result();
        });
        runModal(window);
        EXPECT_FALSE(window.isVisible());
        if (modo == 0)
            EXPECT_EQ(conclusioni, (QVector<QVector<qint64>>{{1, 4}}));
        else
            EXPECT_TRUE(conclusioni.isEmpty());
    }
}

TEST_F(Ricerca, RicercaDocumentoOpensTheEditorOnlyOnConfirmedHits)
{
    test::FinestraConComandi finestra;
    finestra.apri(modulo().dbArchivio);
    bool conferma = false;
    test::FinestraModale modale([&conferma](QDialog& d) {
        Controlli c(d);
        c.cerca(QStringLiteral("Titolo"), QStringLiteral("appalto"), QStringLiteral("Tutte"));
        (conferma ? c.interroga : c.esci)->click();
        return d.result();
    });
    // No message is expected, so any box that opens fails the test.
    test::ScriptedDialogs dialogs;
    finestra.trigger("mnuAggiornamentoRicerca");
    // Leaving with Esci opens no editor and leaves no search active.
    EXPECT_FALSE(finestra.documentoNellEditor());
    EXPECT_FALSE(modulo().ricercaAttiva);
    conferma = true;
    finestra.trigger("mnuAggiornamentoRicerca");
    // Confirming opens the editor on the first hit, as an existing document, and records all hit
    // ids and their count in the module.
    EXPECT_EQ(finestra.documentoNellEditor(), 1);
    EXPECT_FALSE(finestra.window().editorDocumento()->modalitaNuovo());
    EXPECT_TRUE(modulo().ricercaAttiva);
    EXPECT_EQ(modulo().idTrovati, (QVector<qint64>{1, 4}));
    EXPECT_EQ(modulo().nTrovati, 2);
}

// Tab goes through the window as it reads: the field, the words and how they match, then the
// result and the buttons beside it, top to bottom.
TEST_F(Ricerca, TabFollowsTheWindowAsItReads)
{
    frmRicerca window;
    Controlli c(window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Every control there: hits to confirm, and the combination of the words shown.
    c.cerca(QStringLiteral("Titolo"), QStringLiteral("appalto"), QStringLiteral("Tutte"));
    ASSERT_TRUE(c.interroga->isEnabled());
    ASSERT_TRUE(c.parte->isVisible());

    c.campo->setFocus(Qt::TabFocusReason);
    QStringList catena;
    // At most 12 steps, so a chain that never comes back to the field combo still ends.
    for (int i = 0; i < 12; ++i) {
        QWidget* w = QApplication::focusWidget();
        // Focus can land on an unnamed inner widget, such as a list's viewport, so the loop climbs
        // to the nearest named ancestor.
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        // Stops on the first return to the field combo, which closes the chain.
        if (!w || (i > 0 && w == c.campo))
            break;
        catena << w->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The two options are one stop, as an option group is on every desktop.
    EXPECT_EQ(catena, (QStringList{"ComboCampo", "txtParola", "optIntero", "ComboParte",
                                   "lstRisultato", "cmdEsci", "cmdRicerca", "cmdInterroga"}));
}

// Enter in the words box presses "Trova"; on the result list it searches nothing.
TEST_F(Ricerca, EnterInTheWordsSearches)
{
    frmRicerca window;
    Controlli c(window);
    ASSERT_TRUE(attiva(window));
    const auto tasti = [](const QString& testo) {
        QTest::keyClicks(QApplication::focusWidget(), testo);
    };
    const auto tasto = [](int k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mod);
    };
    test::ScriptedDialogs dialogs; // no box: a refused search would fail the test
    c.campo->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects what the combo's edit holds, so the typed name replaces it.
    tasto(Qt::Key_A, Qt::ControlModifier);
    tasti(QStringLiteral("CPer"));
    tasto(Qt::Key_Tab);
    // Tab from the field reaches the words box directly.
    ASSERT_EQ(QApplication::focusWidget(), c.parola);
    tasti(QStringLiteral("rdc"));
    // Enter in the words box runs the search, keeps the window open and leaves focus in the box.
    tasto(Qt::Key_Return);
    const QStringList trovati = {"1 --> 2005B0001 ?", "4 --> 2005B0003 ?"};
    EXPECT_EQ(c.righe(), trovati);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), c.parola);

    // Other words, not searched: Enter on the list leaves its lines as they are.
    tasto(Qt::Key_A, Qt::ControlModifier);
    tasti(QStringLiteral("FI"));
    c.risultato->setFocus(Qt::TabFocusReason);
    tasto(Qt::Key_Down);
    // Searching "FI" would list only document 2; the unchanged lines show that Enter on the list
    // searched nothing.
    tasto(Qt::Key_Return);
    EXPECT_EQ(c.righe(), trovati);
    EXPECT_TRUE(window.isVisible());
}
