/*
 * Tests the classification buttons of the document editor and the two dialogs they open: one for
 * years from "2000" on, and one for earlier years. The fixture replaces the dialog runner, so each
 * dialog is shown through a callback that counts it, records its object name, runs the test's
 * steps on it and returns its result. Text is usually set without focus events, so the tests call
 * the lost-focus lookups directly or send focus, key and mouse events by hand. When a button
 * reports a stored classification, the fixture rebuilds the editor's list from the in-memory
 * document. The tests then compare that list, the document's entries and, at the end, what
 * survives a save and a reload from the test archive.
 */
#include "editor/caricadocumento.h"
#include "editor/frmimmissionetesto.h"
#include "editor/salvadocumento.h"
#include "gui/controlli.h"
#include "gui/liste.h"
#include "gui/qtdialogs.h"
#include "platform/errors.h"
#include "subeditors/classificazione.h"
#include "subeditors/frmclassificazione.h"
#include "subeditors/frmclassificazione1999.h"
#include "subeditors/pulsanticlassificazione.h"
#include "support/classificazionefixture.h"
#include "support/documentoricco.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

// Title of every message the classification dialogs show.
const QString kAttenzione = QStringLiteral("Attenzione!");

// Finds a child control by name and reports a missing one with its name.
template <typename T> T* controllo(QWidget& w, const char* nome)
{
    T* c = w.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

void premi(QWidget& w, const char* nome)
{
    controllo<QPushButton>(w, nome)->click();
}

// setText sends no focus event, so no code is looked up. The tests call the lost-focus handlers
// themselves where a lookup is wanted.
void scrivi(QWidget& w, const char* nome, const QString& testo)
{
    controllo<QLineEdit>(w, nome)->setText(testo);
}

// Some fields are labels and some are line edits. The label is tried first, and the line edit is
// used only when no label has that name.
QString testo(QWidget& w, const char* nome)
{
    if (auto* l = w.findChild<QLabel*>(QLatin1String(nome)))
        return l->text();
    return controllo<QLineEdit>(w, nome)->text();
}

// A left press and release at point (2, 2) are sent straight to the widget, so the click runs at
// once without a real mouse.
void clicSu(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A dialog shown and active, so that keys reach the control with the focus.
void attiva(QWidget& w)
{
    w.show();
    // Key presses from QTest go to the focus widget, so the dialog must be the active window
    // before keys are sent.
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

QString nomeFuoco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// The document editor's side of the classification buttons: the year, the position and the
// document go in as values; the dialogs are answered by `azione`; when a button says the dialog
// stored, the list is shown again as the editor shows it.
class ClassificazioneGui : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The archive is created inside the temporary folder, which must exist first.
        ASSERT_TRUE(m_dir.isValid());
        m_db = test::archivioClassificazioneDiProva(m_dir.path());
        m_doc.svuota();
        // The list is a child of the editor widget, which deletes it.
        m_lst = new QListWidget(&m_editor);
        m_lst->setObjectName(QStringLiteral("lstClassificazione"));
        // The runner replaces showing the dialog: it counts the opening, records the object name,
        // runs the current steps if there are any, and returns the result those steps left.
        m_precedente = setDialogRunner([this](QDialog& d) {
            ++m_aperture;
            m_ultimo = d.objectName();
            if (m_azione)
                m_azione(d);
            return d.result();
        });
    }
    void TearDown() override
    {
        // Restores the runner in force before the test, then checks that every scripted message
        // was shown.
        setDialogRunner(m_precedente);
        EXPECT_TRUE(m_dialogs.done()) << "messages expected but not shown";
    }

    // The default index of -1 means no current entry, as with an empty selection.
    ContestoClassificazione contesto(qint64 indice = -1)
    {
        ContestoClassificazione ctx;
        ctx.db = m_db.get();
        ctx.doc = &m_doc;
        ctx.indiceClassificazione = indice;
        return ctx;
    }

    // Stores the steps where the runner finds them, then presses the button as the editor does.
    EsitoClassificazione nuova(const QString& anno, std::function<void(QDialog&)> azione)
    {
        m_azione = std::move(azione);
        return mostra(InserisciClassificazione(&m_editor, anno, contesto()));
    }
    EsitoClassificazione modifica(const QString& anno, int indice,
                                  std::function<void(QDialog&)> azione)
    {
        m_azione = std::move(azione);
        return mostra(ModificaClassificazione(&m_editor, anno, contesto(indice)));
    }
    EsitoClassificazione mostra(EsitoClassificazione esito)
    {
        // The list is rebuilt only when the button reports a stored entry. On any other outcome
        // the list keeps what the test put in it.
        if (esito == EsitoClassificazione::Salvata)
            RicostruisciListaClassificazione(m_lst, m_doc);
        return esito;
    }

    ElementoRec& elemento(const QString& primo, const QString& secondo, int valore,
                          bool cancellato = false)
    {
        // Adds an entry to the document and its line to the list, as if loaded from the archive.
        ElementoRec& e = m_doc.classificazioni.append();
        e.primo = primo;
        e.secondo = secondo;
        e.valore = valore;
        e.cancellato = cancellato;
        m_lst->addItem(lineaClassificazione(e, false));
        return e;
    }

    void messaggio(const QString& testo, Buttons pulsanti = Buttons::Ok,
                   Answer risposta = Answer::Ok)
    {
        // Expects a message with OK by default and the dialogs' warning title.
        m_dialogs.expectMessage(testo, pulsanti, Icon::None, kAttenzione, risposta);
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    DocumentoInMemoria m_doc;
    ScriptedDialogs m_dialogs;
    QWidget m_editor;
    QListWidget* m_lst = nullptr;
    int m_aperture = 0;
    QString m_ultimo;
    std::function<void(QDialog&)> m_azione;
    DialogRunner m_precedente;
};

// ---------------------------------------------------------------------------------------------
// The buttons

TEST_F(ClassificazioneGui, AnEmptyYearOpensNothing)
{
    for (const bool nuovaVoce : {true, false}) {
        // Both buttons refuse an empty year with a message, and no dialog opens.
        m_dialogs.expectMessage(
            QStringLiteral("Per questa operazione è necessario riempire il campo \"Anno\"!"));
        const EsitoClassificazione esito =
            nuovaVoce ? nuova(QString(), {}) : modifica(QString(), 0, {});
        EXPECT_EQ(esito, EsitoClassificazione::AnnoMancante);
        EXPECT_EQ(m_aperture, 0);
    }
}

TEST_F(ClassificazioneGui, TheYearAsTextChoosesTheScheme)
{
    struct Caso {
        const char* anno;
        const char* dialogo;
    };
    // The year is compared as text, so "999" comes after "2000" because '9' is greater than '2',
    // and takes the 2000 scheme, while "1985" takes the older one.
    const Caso casi[] = {
        {"1999", "frmClassificazione1999"}, {"1985", "frmClassificazione1999"},
        {"2000", "frmClassificazione"},     {"2004", "frmClassificazione"},
        {"999", "frmClassificazione"},
    };
    for (const Caso& c : casi) {
        bool modalitaNuova = false;
        // While the dialog is open, the document's new-entry flag is set by the add button and
        // cleared by the change button.
        nuova(QString::fromUtf8(c.anno),
              [&](QDialog&) { modalitaNuova = m_doc.nuovaClassificazione; });
        EXPECT_EQ(m_ultimo, QLatin1String(c.dialogo)) << c.anno;
        EXPECT_TRUE(modalitaNuova) << c.anno;
        modifica(QString::fromUtf8(c.anno), -1,
                 [&](QDialog&) { modalitaNuova = m_doc.nuovaClassificazione; });
        EXPECT_EQ(m_ultimo, QLatin1String(c.dialogo)) << c.anno;
        EXPECT_FALSE(modalitaNuova) << c.anno;
    }
    // An empty year sorts before "2000" too; the buttons refuse it before they get this far.
    EXPECT_TRUE(usaSchema1999(QString()));
    // Five years, each opened once by each button, with nothing stored because the steps press
    // nothing.
    EXPECT_EQ(m_aperture, 10);
    EXPECT_TRUE(m_doc.classificazioni.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// 2000 scheme

TEST_F(ClassificazioneGui, NewEntriesOnePerDescriptorWithTheirChecks)
{
    const EsitoClassificazione esito = nuova(QStringLiteral("2005"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Classificazione"));
        // In new-entry mode the descriptor list and its "+" button show, and the labels for a
        // single descriptor are hidden.
        EXPECT_FALSE(controllo<QListWidget>(d, "lstDescrittore")->isHidden());
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdDescrittoreN")->isHidden());
        EXPECT_FALSE(controllo<QLabel>(d, "Label7")->isHidden());
        EXPECT_TRUE(controllo<QLabel>(d, "labelD")->isHidden());
        EXPECT_TRUE(controllo<QLabel>(d, "Label5")->isHidden());
        EXPECT_EQ(controllo<QPushButton>(d, "cmdDescrittoreN")->toolTip(),
                  QStringLiteral("Aggiungi alla lista"));

        auto& dlg = static_cast<frmClassificazione&>(d);
        scrivi(d, "txtSistematico", QStringLiteral("12345"));
        // setText did not look the code up, so the lost-focus handler is called directly and fills
        // the label with its meaning.
        dlg.txtSistematico_LostFocus();
        EXPECT_EQ(testo(d, "LabelS"), QStringLiteral("CIV - Diritto civile"));

        premi(d, "cmdDescrittoreN"); // an empty box adds nothing
        for (const char* codice : {"00123", "00124", "00125"}) {
            scrivi(d, "txtDescrittore", QString::fromUtf8(codice));
            premi(d, "cmdDescrittoreN");
            EXPECT_EQ(testo(d, "txtDescrittore"), QString());
        }
        scrivi(d, "txtDescrittore", QStringLiteral("99999"));
        // A wrong descriptor is told, its box emptied and the focus given back to it, ready for
        // the next code.
        messaggio(QStringLiteral("Codice descrittore errato!"));
        premi(d, "cmdDescrittoreN");
        EXPECT_EQ(testo(d, "txtDescrittore"), QString());
        EXPECT_EQ(d.focusWidget(), controllo<QLineEdit>(d, "txtDescrittore"));

        EXPECT_EQ(righeLista(controllo<QListWidget>(d, "lstDescrittore")),
                  (QStringList{QStringLiteral("00123 --> Contratto"),
                               QStringLiteral("00124 --> Successioni"),
                               QStringLiteral("00125 --> Obbligazioni")}));
        scrivi(d, "txtAsteriscato", QStringLiteral("*Bioetica")); // not stored beside a list
        premi(d, "cmdEsci");
    });
    EXPECT_EQ(esito, EsitoClassificazione::Salvata);
    // One entry per listed descriptor, each with the same systematic code. The number before the
    // dash is the one each entry was stored with.
    EXPECT_EQ(righeLista(m_lst),
              (QStringList{QStringLiteral("0 - 12345; 00123"), QStringLiteral("1 - 12345; 00124"),
                           QStringLiteral("0 - 12345; 00125")}));
    EXPECT_EQ(m_doc.nClassificazioni(), 3);
}

// New pairs by keyboard alone: the systematic code, Tab, then each descriptor code and Enter;
// the box is emptied and keeps the focus for the next code. "+" and "-" come before the list in
// the Tab chain, as the dialog reads.
TEST_F(ClassificazioneGui, EnterInTheDescriptorBoxAddsThePairAndWaitsForTheNext)
{
    const EsitoClassificazione esito = nuova(QStringLiteral("2005"), [&](QDialog& d) {
        attiva(d);
        EXPECT_EQ(nomeFuoco(), QStringLiteral("txtSistematico"));
        // The systematic box has the focus on opening, and Tab moves it on, which looks the code
        // up.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(testo(d, "LabelS"), QStringLiteral("CIV - Diritto civile"));

        struct Caso {
            const char* codice;
            Qt::Key tasto;
            bool errato;
        };
        const Caso casi[] = {
            {"00123", Qt::Key_Return, false},
            {"99999", Qt::Key_Return, true}, // told, and nothing added
            {"", Qt::Key_Return, false},     // an empty box adds nothing
            {"00125", Qt::Key_Enter, false}, // the keypad's Enter as well
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.codice);
            // Before each code the descriptor box must hold the focus again, so Enter kept it
            // there.
            ASSERT_EQ(nomeFuoco(), QStringLiteral("txtDescrittore"));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.codice));
            if (c.errato)
                messaggio(QStringLiteral("Codice descrittore errato!"));
            QTest::keyClick(QApplication::focusWidget(), c.tasto);
            EXPECT_EQ(nomeFuoco(), QStringLiteral("txtDescrittore"));
            EXPECT_EQ(testo(d, "txtDescrittore"), QString());
        }
        EXPECT_EQ(righeLista(controllo<QListWidget>(d, "lstDescrittore")),
                  (QStringList{QStringLiteral("00123 --> Contratto"),
                               QStringLiteral("00125 --> Obbligazioni")}));

        QStringList catena;
        // At most eight Tab presses, so a chain that never reaches the exit button ends the loop
        // instead of cycling.
        for (int i = 0; i < 8 && nomeFuoco() != QLatin1String("cmdEsci"); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            catena << nomeFuoco();
        }
        EXPECT_EQ(catena,
                  (QStringList{QStringLiteral("cmdDescrittoreN"), QStringLiteral("cmdDescrittoreD"),
                               QStringLiteral("lstDescrittore"), QStringLiteral("txtAsteriscato"),
                               QStringLiteral("lstAsteriscato"), QStringLiteral("cmdAsteriscati"),
                               QStringLiteral("cmdEsci")}));
        // Space presses the focused exit button, which stores the two pairs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(esito, EsitoClassificazione::Salvata);
    EXPECT_EQ(righeLista(m_lst), (QStringList{QStringLiteral("0 - 12345; 00123"),
                                              QStringLiteral("0 - 12345; 00125")}));
}

TEST_F(ClassificazioneGui, AWrongSystematicCodeIsToldAndKeepsTheFocus)
{
    // A line the rebuild would discard, proving that an abandoned dialog leaves the list alone.
    m_lst->addItem(QStringLiteral("sentinella"));
    const EsitoClassificazione esito = nuova(QStringLiteral("2005"), [&](QDialog& d) {
        auto& dlg = static_cast<frmClassificazione&>(d);
        auto* box = controllo<QLineEdit>(d, "txtSistematico");
        // A code starting with a lower-case letter is still found.
        box->setText(QStringLiteral("a1000"));
        dlg.txtSistematico_LostFocus();
        EXPECT_EQ(testo(d, "LabelS"), QStringLiteral("AMM - Diritto amministrativo"));

        box->setText(QStringLiteral("99999"));
        messaggio(QStringLiteral("Codice sistematico errato!"));
        // A wrong code is told, left in the box and given the focus, and the label keeps the last
        // good meaning.
        dlg.txtSistematico_LostFocus();
        EXPECT_EQ(box->text(), QStringLiteral("99999"));
        EXPECT_EQ(d.focusWidget(), box);
        EXPECT_EQ(testo(d, "LabelS"), QStringLiteral("AMM - Diritto amministrativo"));

        // Leaving the box for another control looks the code up; leaving the application not.
        messaggio(QStringLiteral("Codice sistematico errato!"));
        QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &tab);
        // No message is scripted for this focus loss, so losing the focus to another window does
        // no lookup.
        QFocusEvent altraApplicazione(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &altraApplicazione);
        // A click in the grey space repeats the lookup.
        messaggio(QStringLiteral("Codice sistematico errato!"));
        clicSu(controllo<QLabel>(d, "LabelS"));
        premi(d, "cmdAbbandona");
    });
    EXPECT_EQ(esito, EsitoClassificazione::Abbandonata);
    EXPECT_EQ(righeLista(m_lst), QStringList{QStringLiteral("sentinella")});
    EXPECT_TRUE(m_doc.classificazioni.isEmpty());
}

TEST_F(ClassificazioneGui, StarredDescriptorsKnownAndNew)
{
    nuova(QStringLiteral("2005"), [&](QDialog& d) {
        auto* lista = controllo<QListWidget>(d, "lstAsteriscato");
        // The starred list comes from the archive, with "*L'appalto" as its third line.
        ASSERT_EQ(lista->count(), 3);
        EXPECT_EQ(lista->item(2)->text(), QStringLiteral("*L'appalto"));
        scrivi(d, "txtSistematico", QStringLiteral("12345"));
        // Entering the list copies nothing; a line reached with the arrow keys is copied as a
        // click copies it, and the first Down reaches the first line.
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        // Focus arriving in the list selects no line, so the box stays empty.
        QApplication::sendEvent(lista, &entra);
        EXPECT_EQ(testo(d, "txtAsteriscato"), QString());
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(lista, &giu);
        EXPECT_EQ(testo(d, "txtAsteriscato"), QStringLiteral("*Bioetica"));
        emit lista->itemClicked(lista->item(2));
        EXPECT_EQ(testo(d, "txtAsteriscato"), QStringLiteral("*L'appalto"));
        premi(d, "cmdEsci");
    });
    // A starred descriptor missing from the list is stored as typed.
    nuova(QStringLiteral("2005"), [&](QDialog& d) {
        scrivi(d, "txtSistematico", QStringLiteral("12345"));
        scrivi(d, "txtAsteriscato", QStringLiteral("*Nuovo"));
        premi(d, "cmdEsci");
    });
    // With neither a descriptor nor a starred one, the entry is stored with an empty second part,
    // shown after "; ".
    nuova(QStringLiteral("2005"), [&](QDialog& d) {
        scrivi(d, "txtSistematico", QStringLiteral("12346"));
        premi(d, "cmdEsci");
    });
    EXPECT_EQ(righeLista(m_lst),
              (QStringList{QStringLiteral("2 - 12345; *L'appalto"),
                           QStringLiteral("3 - 12345; *Nuovo"), QStringLiteral("0 - 12346; ")}));
}

TEST_F(ClassificazioneGui, TheMinusButtonRemovesTheSelectedDescriptor)
{
    nuova(QStringLiteral("2005"), [&](QDialog& d) {
        scrivi(d, "txtSistematico", QStringLiteral("12345"));
        for (const char* codice : {"00123", "00124", "00125"}) {
            scrivi(d, "txtDescrittore", QString::fromUtf8(codice));
            premi(d, "cmdDescrittoreN");
        }
        auto* lista = controllo<QListWidget>(d, "lstDescrittore");
        // With no line selected the minus button removes nothing.
        premi(d, "cmdDescrittoreD"); // nothing selected: nothing removed
        EXPECT_EQ(lista->count(), 3);
        lista->setCurrentRow(1);
        premi(d, "cmdDescrittoreD");
        // The line below the removed one is not chosen in its place: a second press removes
        // nothing until the user selects another line.
        EXPECT_TRUE(lista->selectedItems().isEmpty());
        premi(d, "cmdDescrittoreD");
        EXPECT_EQ(lista->count(), 2);
        premi(d, "cmdEsci");
    });
    EXPECT_EQ(righeLista(m_lst), (QStringList{QStringLiteral("0 - 12345; 00123"),
                                              QStringLiteral("0 - 12345; 00125")}));
}

TEST_F(ClassificazioneGui, AMissingSystematicCodeStoresNothingButRebuildsTheList)
{
    // The line is built as at load time, with an empty second part, so it has no "; " yet.
    elemento(QStringLiteral("12345"), QString(), 0); // as loaded: no "; "
    EXPECT_EQ(righeLista(m_lst), QStringList{QStringLiteral("0 - 12345")});
    for (const Answer risposta : {Answer::Ok, Answer::Cancel}) {
        const EsitoClassificazione esito = nuova(QStringLiteral("2005"), [&](QDialog& d) {
            scrivi(d, "txtDescrittore", QStringLiteral("00123"));
            premi(d, "cmdDescrittoreN");
            // The message is scripted after the "+" press, so adding a descriptor without a
            // systematic code asks nothing. It comes only at the exit.
            messaggio(QStringLiteral("Immettere il codice del sistematico!"), Buttons::OkCancel,
                      risposta);
            premi(d, "cmdEsci");
            // With either answer the dialog closes as accepted, and the button reports a stored
            // entry.
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        EXPECT_EQ(esito, EsitoClassificazione::Salvata);
    }
    // Nothing was added, yet the list was rebuilt from the document, and the loaded line gained
    // its "; ".
    EXPECT_EQ(m_doc.nClassificazioni(), 1);
    EXPECT_EQ(righeLista(m_lst), QStringList{QStringLiteral("0 - 12345; ")});
}

TEST_F(ClassificazioneGui, ChangingAnEntryPreparesTheDialogAndKeepsTheDeletionMark)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    elemento(QStringLiteral("12345"), QStringLiteral("*Bioetica"), 2, true);
    elemento(QStringLiteral("99999"), QString(), 0);

    modifica(QStringLiteral("2005"), 1, [&](QDialog& d) {
        // In change mode the list controls are hidden and the single-descriptor labels show.
        EXPECT_TRUE(controllo<QListWidget>(d, "lstDescrittore")->isHidden());
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdDescrittoreN")->isHidden());
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdDescrittoreD")->isHidden());
        EXPECT_TRUE(controllo<QLabel>(d, "Label7")->isHidden());
        EXPECT_FALSE(controllo<QLabel>(d, "labelD")->isHidden());
        EXPECT_FALSE(controllo<QLabel>(d, "Label5")->isHidden());
        EXPECT_EQ(testo(d, "txtSistematico"), QStringLiteral("12345"));
        EXPECT_EQ(testo(d, "LabelS"), QStringLiteral("CIV - Diritto civile"));
        // The starred entry's text appears in the starred box and leaves the descriptor box empty.
        EXPECT_EQ(testo(d, "txtAsteriscato"), QStringLiteral("*Bioetica"));
        EXPECT_EQ(testo(d, "txtDescrittore"), QString());

        // A new descriptor code: a click beside it shows what it means; it wins over the star.
        scrivi(d, "txtDescrittore", QStringLiteral("00124"));
        clicSu(controllo<QLabel>(d, "labelD"));
        EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Successioni"));
        premi(d, "cmdEsci");
    });
    // The changed entry keeps its deletion prefix and takes the new descriptor in place of the
    // starred one. The other entries are untouched.
    EXPECT_EQ(righeLista(m_lst), (QStringList{QStringLiteral("0 - 12345; 00123"),
                                              QStringLiteral("DEL--1 - 12345; 00124"),
                                              QStringLiteral("0 - 99999; ")}));

    const EsitoClassificazione abbandonata = modifica(QStringLiteral("2005"), 0, [&](QDialog& d) {
        // An entry with a plain descriptor fills the descriptor box and its label, and the list
        // stays empty.
        EXPECT_EQ(testo(d, "txtDescrittore"), QStringLiteral("00123"));
        EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Contratto"));
        EXPECT_EQ(controllo<QListWidget>(d, "lstDescrittore")->count(), 0);
        scrivi(d, "txtDescrittore", QStringLiteral("00999"));
        messaggio(QStringLiteral("Codice descrittore errato!"));
        // A click on the label looks up the wrong code: it is told, the box emptied, and the label
        // keeps the old meaning.
        clicSu(controllo<QLabel>(d, "labelD"));
        EXPECT_EQ(testo(d, "txtDescrittore"), QString());
        EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Contratto"));
        premi(d, "cmdAbbandona");
    });
    EXPECT_EQ(abbandonata, EsitoClassificazione::Abbandonata);

    // A stored code that the table no longer holds is told before the dialog shows.
    messaggio(QStringLiteral("Codice sistematico errato!"));
    modifica(QStringLiteral("2005"), 2, [&](QDialog& d) {
        EXPECT_EQ(testo(d, "txtSistematico"), QStringLiteral("99999"));
        premi(d, "cmdAbbandona");
    });
    EXPECT_EQ(m_doc.nClassificazioni(), 3);
}

TEST_F(ClassificazioneGui, ChangingWithoutACurrentEntryStoresNothing)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    // With no current entry, the dialog opens with empty fields. Its exit reports a stored entry
    // but changes no entry.
    const EsitoClassificazione esito = modifica(QStringLiteral("2005"), -1, [&](QDialog& d) {
        EXPECT_EQ(testo(d, "txtSistematico"), QString());
        scrivi(d, "txtSistematico", QStringLiteral("12346"));
        premi(d, "cmdEsci");
    });
    EXPECT_EQ(esito, EsitoClassificazione::Salvata);
    EXPECT_EQ(righeLista(m_lst), QStringList{QStringLiteral("0 - 12345; 00123")});
}

TEST_F(ClassificazioneGui, TheStarredListWithItsSystematicCodes)
{
    nuova(QStringLiteral("2005"), [&](QDialog& d) {
        // The same runner shows the nested starred list. Its object name tells the two dialogs
        // apart.
        if (d.objectName() == QLatin1String("frmAsteriscati")) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista asteriscati con i sistematici"));
            // The lines appear in order of the starred text, with the systematic code first on
            // each line.
            EXPECT_EQ(righeLista(controllo<QListWidget>(d, "lstAsteriscati")),
                      (QStringList{QStringLiteral("12345 --- *Bioetica"),
                                   QStringLiteral("12346 --- *BIOETICA"),
                                   QStringLiteral("12346 --- *Fine vita"),
                                   QStringLiteral("12345 --- *L'appalto")}));
            premi(d, "cmdEsci");
            return;
        }
        premi(d, "cmdAsteriscati");
        EXPECT_EQ(m_ultimo, QStringLiteral("frmAsteriscati"));
        premi(d, "cmdAbbandona");
    });
    // The classification dialog and the starred list, one opening each.
    EXPECT_EQ(m_aperture, 2);
}

TEST_F(ClassificazioneGui, AnArchiveThatCannotAnswerIsToldAndNothingIsLost)
{
    // Without this table the archive cannot answer at the exit, and the database's own error text
    // is shown in the warning.
    m_db->execute(QStringLiteral("DROP TABLE TabLegameDS"));
    const EsitoClassificazione esito = nuova(QStringLiteral("2005"), [&](QDialog& d) {
        scrivi(d, "txtSistematico", QStringLiteral("12345"));
        scrivi(d, "txtDescrittore", QStringLiteral("00123"));
        premi(d, "cmdDescrittoreN");
        m_dialogs.expectMessage(
            QStringLiteral("Il motore di database non è riuscito a trovare l'oggetto "
                           "'TabLegameDS'."),
            Buttons::Ok, Icon::None, kAttenzione, Answer::Ok);
        premi(d, "cmdEsci");
        // Still open with what was typed.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(controllo<QListWidget>(d, "lstDescrittore")->count(), 1);
        premi(d, "cmdAbbandona");
    });
    EXPECT_EQ(esito, EsitoClassificazione::Abbandonata);
    EXPECT_TRUE(m_doc.classificazioni.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// 1999 scheme

TEST_F(ClassificazioneGui, Codes1999ShowTheirParents)
{
    nuova(QStringLiteral("1999"), [&](QDialog& d) {
        // The older scheme's title, compared exactly as the dialog has it.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Classifcazione ante 2000"));
        auto& dlg = static_cast<frmClassificazione1999&>(d);
        auto* box = dlg.txtCodice();

        box->setText(QStringLiteral("D912"));
        dlg.txtCodice_LostFocus();
        // A code below the top level shows its own meaning and, beneath it, its parent with code
        // and meaning.
        EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Enti locali"));
        EXPECT_EQ(testo(d, "labelP"), QStringLiteral("D91 - Diritto amministrativo"));

        box->setText(QStringLiteral("d91")); // top level: found alone, no parent shown
        dlg.txtCodice_LostFocus();
        EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Diritto amministrativo"));
        EXPECT_EQ(testo(d, "labelP"), QString());

        // A malformed code and an unknown one are told alike, kept in the box with the focus, and
        // the last good meaning stays.
        for (const char* errato : {"D9X1", "ZZZZ"}) {
            box->setText(QString::fromUtf8(errato));
            messaggio(QStringLiteral("Codice errato!"));
            dlg.txtCodice_LostFocus();
            EXPECT_EQ(box->text(), QString::fromUtf8(errato));
            EXPECT_EQ(d.focusWidget(), box);
            EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Diritto amministrativo"));
        }
        messaggio(QStringLiteral("Codice errato!"));
        QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
        // Leaving the box with Tab looks the code up again, so the message is told once more.
        QApplication::sendEvent(box, &tab);

        // Set without a lookup, then stored at the exit.
        box->setText(QStringLiteral("D912"));
        premi(d, "cmdEsci");
    });
    EXPECT_EQ(righeLista(m_lst), QStringList{QStringLiteral("0 - D912; ")});
}

TEST_F(ClassificazioneGui, Changing1999CodeClearsTheDeletionMark)
{
    elemento(QStringLiteral("D91"), QString(), 0, true);
    elemento(QStringLiteral("AB"), QString(), 0);
    // "1998" sorts before "2000", so this change opens the older scheme's dialog.
    modifica(QStringLiteral("1998"), 0, [&](QDialog& d) {
        EXPECT_EQ(testo(d, "txtCodice"), QStringLiteral("D91"));
        EXPECT_EQ(testo(d, "labelD"), QStringLiteral("Diritto amministrativo"));
        scrivi(d, "txtCodice", QStringLiteral("D8X"));
        premi(d, "cmdEsci");
    });
    // The changed entry loses its deletion mark, and the other entry stays as it was.
    EXPECT_EQ(righeLista(m_lst),
              (QStringList{QStringLiteral("0 - D8X; "), QStringLiteral("0 - AB; ")}));

    modifica(QStringLiteral("1998"), 1, [&](QDialog& d) {
        scrivi(d, "txtCodice", QString());
        // An empty code asks for one. Cancel still closes the dialog, and the stored code stays
        // "AB".
        messaggio(QStringLiteral("Immettere il codice del sistematico!"), Buttons::OkCancel,
                  Answer::Cancel);
        premi(d, "cmdEsci");
    });
    EXPECT_EQ(m_doc.classificazioni[1].primo, QStringLiteral("AB"));
}

// ---------------------------------------------------------------------------------------------
// The other ways out

TEST_F(ClassificazioneGui, EscAndTheCloseBoxStoreNothingAndCheckNoCode)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    elemento(QStringLiteral("D91"), QString(), 0, true);
    const QStringList prima = righeLista(m_lst);
    struct Caso {
        const char* anno;
        int indice; // -1: new entries
        const char* casella;
    };
    // Each scheme, both for new entries and for changing an existing one.
    const Caso casi[] = {
        {"2005", -1, "txtSistematico"},
        {"2005", 0, "txtSistematico"},
        {"1999", -1, "txtCodice"},
        {"1999", 1, "txtCodice"},
    };
    for (const Caso& c : casi) {
        for (const bool esc : {true, false}) {
            const auto azione = [&](QDialog& d) {
                // Shown and active, so the key sent to the box is handled as a real Escape.
                d.show();
                d.activateWindow();
                // A wrong code left in its box is not looked up on the way out.
                auto* box = controllo<QLineEdit>(d, c.casella);
                box->setText(QStringLiteral("ZZ999"));
                box->setFocus();
                // Only the 2000 dialog has this box, so the starred text is filled there alone.
                if (auto* asteriscato = d.findChild<QLineEdit*>(QStringLiteral("txtAsteriscato")))
                    asteriscato->setText(QStringLiteral("*Nuovo"));
                if (esc) {
                    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(box, &tasto);
                } else {
                    d.close();
                }
                // Both ways out reject the dialog. No message is scripted, so the wrong code is
                // never looked up on the way out.
                EXPECT_EQ(d.result(), QDialog::Rejected) << c.anno << " " << c.indice;
            };
            const EsitoClassificazione esito =
                c.indice < 0 ? nuova(QString::fromUtf8(c.anno), azione)
                             : modifica(QString::fromUtf8(c.anno), c.indice, azione);
            EXPECT_EQ(esito, EsitoClassificazione::Abbandonata) << c.anno << " " << c.indice;
        }
    }
    // Neither the list nor the document changed in the eight runs.
    EXPECT_EQ(righeLista(m_lst), prima);
    EXPECT_EQ(righeClassificazione(m_doc, false), prima);
}

// ---------------------------------------------------------------------------------------------
// Through the save and back

TEST_F(ClassificazioneGui, EntriesOfEachSchemeSurviveTheSaveAndTheLoad)
{
    struct Caso {
        const char* anno;
        std::function<void(QDialog&)> azione;
    };
    const Caso casi[] = {
        {"2005",
         [](QDialog& d) {
             scrivi(d, "txtSistematico", QStringLiteral("12345"));
             for (const char* codice : {"00123", "00124"}) {
                 scrivi(d, "txtDescrittore", QString::fromUtf8(codice));
                 premi(d, "cmdDescrittoreN");
             }
             premi(d, "cmdEsci");
         }},
        {"2005",
         [](QDialog& d) {
             scrivi(d, "txtSistematico", QStringLiteral("12345"));
             scrivi(d, "txtAsteriscato", QStringLiteral("*L'appalto"));
             premi(d, "cmdEsci");
         }},
        {"2005",
         [](QDialog& d) {
             scrivi(d, "txtSistematico", QStringLiteral("12346"));
             scrivi(d, "txtAsteriscato", QStringLiteral("*Nuovo"));
             premi(d, "cmdEsci");
         }},
        {"1999",
         [](QDialog& d) {
             scrivi(d, "txtCodice", QStringLiteral("D912"));
             premi(d, "cmdEsci");
         }},
        {"1999",
         [](QDialog& d) {
             scrivi(d, "txtCodice", QStringLiteral("AB"));
             premi(d, "cmdEsci");
         }},
    };
    // For each year, the document and list start empty and only that year's cases run, so the
    // saved entries all belong to one scheme.
    for (const QString& anno : {QStringLiteral("2005"), QStringLiteral("1999")}) {
        m_doc.svuota();
        m_lst->clear();
        for (const Caso& c : casi)
            if (anno == QLatin1String(c.anno))
                nuova(anno, c.azione);
        const QStringList prima = righeClassificazione(m_doc, false);

        CampiDocumento campi;
        test::campiVuoti(campi);
        // The saved document's year decides how the classifications are written and read back.
        campi.txtAA = anno;
        ContestoSalvataggio ctx{*m_db, campi, m_doc, true, ConfermaNuovoValore, {}};
        ASSERT_TRUE(SalvaDocumento(ctx).salvato()) << anno.toStdString();

        DocumentoInMemoria caricato;
        DocumentoCaricato liste;
        CaricaClassificazioni(*m_db, campi, caricato, liste);
        // The lines loaded from the archive must match the document's lines before saving.
        EXPECT_EQ(liste.lstClassificazione, prima) << anno.toStdString();
        // The reloaded document must show the same lines as the list the editor rebuilt.
        EXPECT_EQ(righeClassificazione(caricato, true), righeLista(m_lst)) << anno.toStdString();
    }
}

} // namespace
