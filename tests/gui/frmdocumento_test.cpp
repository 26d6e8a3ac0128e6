#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "gui/testocasella.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "support/archivebuilder.h"
#include "support/classificazionefixture.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;

namespace {

const QString kAttenzione = QStringLiteral("Attenzione!");

class EditorDocumento : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        m_area.resize(1100, 800);
        m_area.show();
        m_area.activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (frmDocumento* editor = aperto())
            editor->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setDialogRunner({});
        modulo() = ModuleVelkEditor{};
    }

    void archivio(const QVector<qint64>& ids)
    {
        modulo().dbArchivio = test::archivioConDocumenti(m_dir.path(), QStringLiteral("1"), ids);
    }
    frmDocumento* apriNuovo() { return apri(true, 0); }
    frmDocumento* apriDocumento(qint64 id) { return apri(false, id); }
    frmDocumento* apri(bool nuovo, qint64 id)
    {
        m_editor = frmDocumento::crea(&m_area);
        QObject::connect(m_editor, &frmDocumento::chiuso, [this] { ++m_chiusure; });
        QObject::connect(m_editor, &frmDocumento::documentoCambiato,
                         [this](qint64 numero) { m_numeri << numero; });
        m_editor->apri(nuovo, id);
        QApplication::processEvents();
        // These tests start from the number, where the function keys work too and which the
        // focus leaves without checking anything; the focus the window gives itself is the
        // keyboard tests' concern (tastiera_test.cpp).
        c("txtID")->setFocus(Qt::ActiveWindowFocusReason);
        return m_editor;
    }
    // The editor still open in the area, or nullptr.
    frmDocumento* aperto() const
    {
        for (QMdiSubWindow* w : m_area.subWindowList())
            if (auto* editor = qobject_cast<frmDocumento*>(w->widget()); editor && editor->aperto())
                return editor;
        return nullptr;
    }

    template <typename T = QWidget> T* c(const char* nome) const
    {
        T* w = m_editor->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QString id() const { return c<QLineEdit>("txtID")->text(); }

    // A key as the platform delivers it: first the shortcut check, then the key itself.
    static bool tasto(QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QKeyEvent override(QEvent::ShortcutOverride, key, mod);
        override.ignore();
        QApplication::sendEvent(w, &override);
        const QString testo = key >= Qt::Key_A && key <= Qt::Key_Z
                                  ? QString(QChar(key - Qt::Key_A + 'a'))
                                  : QString();
        QKeyEvent press(QEvent::KeyPress, key, mod, testo);
        QApplication::sendEvent(w, &press);
        QApplication::processEvents();
        return override.isAccepted();
    }

    QTemporaryDir m_dir;
    QMdiArea m_area;
    frmDocumento* m_editor = nullptr;
    int m_chiusure = 0;       // how often the editor said it closed
    QVector<qint64> m_numeri; // the numbers it said it shows, in order
};

} // namespace

TEST_F(EditorDocumento, NewDocumentOnAnEmptyArchive)
{
    archivio({});
    test::ArchiveBuilder(*modulo().dbArchivio)
        .setInfo(QStringLiteral("PRV"), QStringLiteral("1"), QStringLiteral("B"),
                 QStringLiteral("2005"));
    test::ScriptedDialogs script;
    apriNuovo();
    EXPECT_EQ(m_editor->windowTitle(), QStringLiteral("Documento"));
    EXPECT_EQ(id(), QStringLiteral("1"));
    EXPECT_EQ(m_numeri, QVector<qint64>{1});
    EXPECT_TRUE(m_editor->modalitaNuovo());
    EXPECT_TRUE(c<QPushButton>("cmdSalva")->isHidden());
    EXPECT_TRUE(c<QPushButton>("cmdDuplica")->isHidden());
    for (const char* visibile : {"cmdEsci", "cmdAbbandona", "cmdAvanti", "cmdIndietro"})
        EXPECT_FALSE(c<QPushButton>(visibile)->isHidden()) << visibile;
    EXPECT_EQ(m_editor->indiceResponsabilita, -1);
    EXPECT_EQ(m_editor->indiceClassificazione, -1);
    EXPECT_EQ(m_editor->indiceFonte, -1);
    EXPECT_EQ(c<QListWidget>("lstResponsabilita")->count(), 0);

    // The production year, read-only and greyed.
    auto* annoPr = c<QLineEdit>("txtAnnoPr");
    EXPECT_EQ(annoPr->text(), QStringLiteral("2005"));
    EXPECT_FALSE(annoPr->isEnabled());
    EXPECT_TRUE(c<QLineEdit>("txtID")->isReadOnly());

    // The code lists: the table's rows, in their orders; placeholders that are no item; the
    // blank document sets the language to the first one.
    auto* td = c<QComboBox>("ComboTD");
    EXPECT_EQ(td->count(), 12);
    EXPECT_EQ(td->itemText(0), QStringLiteral("01|Articolo"));
    EXPECT_EQ(td->itemText(2), QStringLiteral("03|Nota a sentenza"));
    EXPECT_EQ(testoCombo(td), QStringLiteral("Tipo documento"));
    EXPECT_EQ(td->currentIndex(), -1);
    EXPECT_EQ(vociCombo(c<QComboBox>("ComboTAbs")).first(), QStringLiteral("400|Senza abstract"));
    EXPECT_EQ(testoCombo(c<QComboBox>("ComboTAbs")), QStringLiteral("Tipo abstract"));
    EXPECT_EQ(vociCombo(c<QComboBox>("ComboBib")),
              (QStringList{"0|Nessuna bibliografia", "1|Note bibliografiche",
                           "2|Bibliografia finale", "3|Note e bibliografia finale"}));
    EXPECT_EQ(testoCombo(c<QComboBox>("ComboBib")), QStringLiteral("Tipo bibliografia"));
    EXPECT_EQ(c<QComboBox>("ComboLIN")->currentText(), QStringLiteral("00|Italiano"));
    EXPECT_EQ(c<QComboBox>("ComboLIN")->currentIndex(), 0);
    // Each holds one of its lines or shows its placeholder: nothing can be typed into it.
    for (const char* nome : {"ComboTD", "ComboTAbs", "ComboBib", "ComboLIN"})
        EXPECT_FALSE(c<QComboBox>(nome)->isEditable()) << nome;

    // The list, text and source buttons: pictures and tooltips, ready to use.
    auto* riassunto = c<QPushButton>("cmdRiassunto");
    EXPECT_EQ(riassunto->property("immagine").toString(), QStringLiteral("write.bmp"));
    EXPECT_FALSE(riassunto->icon().isNull());
    EXPECT_EQ(riassunto->toolTip(), QStringLiteral("Edita Riassunto"));
    EXPECT_TRUE(riassunto->isEnabled());
    EXPECT_EQ(c<QPushButton>("cmdTraduzione")->property("immagine").toString(),
              QStringLiteral("export.bmp"));
    EXPECT_EQ(c<QPushButton>("cmdNota")->property("immagine").toString(),
              QStringLiteral("npad.bmp"));
    EXPECT_EQ(c<QPushButton>("cmdNotaDoc")->property("immagine").toString(),
              QStringLiteral("npadwrit.bmp"));
    EXPECT_EQ(c<QPushButton>("cmdFonteD")->toolTip(), QStringLiteral("Elimina corrente"));
    for (const char* nome : {"cmdResponsabilitaN", "cmdClasseM", "cmdFonteD", "cmdFonteT",
                             "cmdDuplica", "cmdIndietro", "cmdAvanti"})
        EXPECT_FALSE(c<QPushButton>(nome)->icon().availableSizes().isEmpty()) << nome;
    EXPECT_TRUE(c<QPushButton>("cmdResponsabilitaN")->isEnabled());

    // The close box saves nothing and says the window has closed.
    m_editor->parentWidget()->close();
    EXPECT_EQ(m_chiusure, 1);
    EXPECT_EQ(aperto(), nullptr);
}

TEST_F(EditorDocumento, NewDocumentProposesTheNumberAfterTheHighestAndHidesItsSaveKeys)
{
    archivio({3, 40, 57});
    test::ScriptedDialogs script;
    apriNuovo();
    EXPECT_EQ(id(), QStringLiteral("58"));
    EXPECT_EQ(m_editor->numeroDocumento(), 58);
    // Save and duplicate are hidden: their keys do nothing (the script allows no message).
    tasto(c("txtTitolo"), Qt::Key_F4);
    tasto(c("txtTitolo"), Qt::Key_F2);
    EXPECT_EQ(id(), QStringLiteral("58"));

    // F12 saves; refused, the window stays and the hits are forgotten.
    modulo().nTrovati = 2;
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    tasto(c("txtTitolo"), Qt::Key_F12);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(aperto(), m_editor);
    EXPECT_EQ(modulo().nTrovati, 0);

    // Saved, the new document gets its row and the window closes without a question.
    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    c<QPlainTextEdit>("txtTitolo")->setPlainText(QStringLiteral("Il nuovo"));
    modulo().nTrovati = 2;
    script.expectMessage(QStringLiteral("Documento salvato!"));
    tasto(c("txtTitolo"), Qt::Key_F12);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(aperto(), nullptr);
    EXPECT_EQ(m_chiusure, 1);
    EXPECT_EQ(modulo().nTrovati, 0);
    auto nuovo = modulo().dbArchivio->openRecordset(
        QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t "
                       "ON t.IDTesto = l.IDTesto WHERE l.IDDoc = 58 AND l.Tipo = '0'"));
    ASSERT_FALSE(nuovo.eof());
    EXPECT_EQ(nuovo.text(QStringLiteral("testo")), QStringLiteral("Il nuovo"));
}

TEST_F(EditorDocumento, FunctionKeysStepFromDataControlsOnlyAndWrap)
{
    archivio({3, 7, 12});
    // Document 7 has an abstract; 12 has none.
    modulo().dbArchivio->execute(QStringLiteral("INSERT INTO TabTesto (testo) VALUES ('Sunto')"));
    modulo().dbArchivio->execute(QStringLiteral("INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) "
                                                "VALUES (7, last_insert_rowid(), '1')"));
    test::ScriptedDialogs script;
    apriDocumento(7);
    EXPECT_EQ(id(), QStringLiteral("7"));
    EXPECT_FALSE(c<QPushButton>("cmdSalva")->isHidden());
    EXPECT_EQ(c<QPlainTextEdit>("txtTitolo")->toPlainText(), QStringLiteral("Titolo 7"));
    auto* riassunto = c<QPushButton>("cmdRiassunto");
    EXPECT_EQ(riassunto->property("immagine").toString(), QStringLiteral("write-r.bmp"));

    // The next document replaces the shown one whole, its button pictures included.
    tasto(c("txtTitolo"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("12"));
    EXPECT_EQ(c<QPlainTextEdit>("txtTitolo")->toPlainText(), QStringLiteral("Titolo 12"));
    EXPECT_EQ(riassunto->property("immagine").toString(), QStringLiteral("write.bmp"));
    EXPECT_TRUE(documentoCorrente().testoRiassunto.isEmpty());
    EXPECT_EQ(m_numeri.last(), 12);
    tasto(c("ComboLIN"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("3"));
    tasto(c("lstFonte"), Qt::Key_F5);
    EXPECT_EQ(id(), QStringLiteral("12"));
    tasto(c("txtID"), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(id(), QStringLiteral("7"));

    // From a button, or from a box that does not pass keys on, nothing happens.
    tasto(c("cmdAvanti"), Qt::Key_F6);
    tasto(c("cmdSalva"), Qt::Key_F6);
    tasto(c("txtRivista"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("7"));
    // Other keys go on to the control.
    tasto(c("txtFascicolo"), Qt::Key_A);
    EXPECT_EQ(c<QLineEdit>("txtFascicolo")->text(), QStringLiteral("a"));
}

TEST_F(EditorDocumento, SearchModeStepsThroughTheHitsOnly)
{
    QVector<qint64> tutti;
    for (qint64 i = 1; i <= 15; ++i)
        tutti << i;
    archivio(tutti);
    test::ScriptedDialogs script;
    modulo().ricercaAttiva = true;
    modulo().idTrovati = {3, 7, 12, 0};
    modulo().nTrovati = 3;
    apriDocumento(7);
    tasto(c("txtTitolo"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("12"));
    tasto(c("txtTitolo"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("3"));
    tasto(c("txtTitolo"), Qt::Key_F5);
    EXPECT_EQ(id(), QStringLiteral("12"));

    // No hit left: the walk ends and the window stays on its document.
    modulo().nTrovati = 0;
    tasto(c("txtTitolo"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("12"));
}

TEST_F(EditorDocumento, SteppingFromANewDocumentHoldsTheStoredOne)
{
    archivio({3, 57});
    test::ScriptedDialogs script;
    apriNuovo();
    EXPECT_EQ(id(), QStringLiteral("58"));
    tasto(c("txtTitolo"), Qt::Key_F5);
    EXPECT_EQ(id(), QStringLiteral("57"));
    EXPECT_EQ(c<QPlainTextEdit>("txtTitolo")->toPlainText(), QStringLiteral("Titolo 57"));
    // It is an existing document now: saving it must update it, and the keys for it work.
    EXPECT_FALSE(m_editor->modalitaNuovo());
    EXPECT_FALSE(c<QPushButton>("cmdSalva")->isHidden());
    EXPECT_FALSE(c<QPushButton>("cmdDuplica")->isHidden());
}

TEST_F(EditorDocumento, F3LeavesWithoutAQuestion)
{
    archivio({3});
    test::ScriptedDialogs script;
    modulo().nTrovati = 4;
    apriDocumento(3);
    tasto(c("txtCPer"), Qt::Key_F3);
    EXPECT_EQ(aperto(), nullptr);
    EXPECT_EQ(m_chiusure, 1);
    EXPECT_EQ(modulo().nTrovati, 0);
}

TEST_F(EditorDocumento, F4InAComboSavesWhateverTheModifiersAndOpensNoList)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    auto* td = c<QComboBox>("ComboTD");
    td->setFocus();
    // The document has no review code: the save refuses it, which shows that it ran.
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    tasto(td, Qt::Key_F4);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(td->view()->isVisible());
    // The refusal takes the focus to the review code, the box to fill.
    EXPECT_EQ(QApplication::focusWidget(), c("txtCPer"));

    // Out of the empty review code without its check, which is not what is tried here.
    td->setFocus(Qt::ActiveWindowFocusReason);
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    EXPECT_TRUE(tasto(td, Qt::Key_F4, Qt::ShiftModifier));
    EXPECT_TRUE(script.done());

    // Ctrl+F4 is F4 too, not the child window's close.
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    EXPECT_TRUE(tasto(c("txtTitolo"), Qt::Key_F4, Qt::ControlModifier));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(aperto(), m_editor);
}

TEST_F(EditorDocumento, ListAndTextKeysOpenTheirDialogs)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    QStringList aperti;
    setDialogRunner([&](QDialog& d) {
        aperti << d.objectName();
        return int(QDialog::Rejected);
    });
    tasto(c("txtTitolo"), Qt::Key_F7);
    tasto(c("txtNota"), Qt::Key_F9);
    tasto(c("txtTitolo"), Qt::Key_F10);
    tasto(c("txtTitolo"), Qt::Key_F11);
    EXPECT_EQ(aperti, (QStringList{
                          QStringLiteral("frmResponsabilita"), QStringLiteral("frmSceltaTipoFonte"),
                          QStringLiteral("frmRiassunto"), QStringLiteral("frmRiassunto")}));
    // F8 without a year asks for it first.
    script.expectMessage(
        QStringLiteral("Per questa operazione è necessario riempire il campo \"Anno\"!"),
        Buttons::Ok, Icon::None, kApplicationTitle, Answer::Ok);
    c<QLineEdit>("txtAA")->clear();
    tasto(c("txtTitolo"), Qt::Key_F8);
    EXPECT_EQ(aperti.size(), 4);
    EXPECT_EQ(m_editor->focusWidget(), c("txtAA"));
}

// The classification dialogs change the document and say how they were left; the editor shows
// its list again only after "Esci e salva", in the dialogs' way of writing a line.
TEST_F(EditorDocumento, TheClassificationListIsShownAgainWhenADialogStored)
{
    archivio({3});
    db::Database& db = *modulo().dbArchivio;
    test::tabelleClassificazioneDiProva(db);
    db.execute(QStringLiteral("INSERT INTO LegameDocClass1999 (IDDoc, IDClass) VALUES (3, 5)"));
    test::ScriptedDialogs script;
    apriDocumento(3);
    auto* lista = c<QListWidget>("lstClassificazione");
    EXPECT_EQ(righeLista(lista), QStringList{QStringLiteral("0 - AB")}); // as loaded
    c<QLineEdit>("txtAA")->setText(QStringLiteral("1998"));

    QString prima;  // what the code box held when the dialog showed
    QString codice; // typed into it; empty: the dialog is abandoned
    setDialogRunner([&](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtCodice"));
        prima = box->text();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, codice);
        auto* pulsante = d.findChild<QPushButton*>(codice.isEmpty() ? QStringLiteral("cmdAbbandona")
                                                                    : QStringLiteral("cmdEsci"));
        pulsante->setFocus();
        QTest::keyClick(pulsante, Qt::Key_Space);
        return d.result();
    });

    tasto(c("txtTitolo"), Qt::Key_F8);
    EXPECT_EQ(righeLista(lista), QStringList{QStringLiteral("0 - AB")});

    m_editor->indiceClassificazione = 0;
    codice = QStringLiteral("D912");
    auto* modifica = c<QPushButton>("cmdClasseM");
    modifica->setFocus();
    QTest::keyClick(modifica, Qt::Key_Space);
    EXPECT_EQ(prima, QStringLiteral("AB"));
    codice = QStringLiteral("D91");
    tasto(c("txtTitolo"), Qt::Key_F8);
    EXPECT_EQ(righeLista(lista),
              (QStringList{QStringLiteral("0 - D912; "), QStringLiteral("0 - D91; ")}));
    EXPECT_EQ(documentoCorrente().nClassificazioni(), 2);
}

TEST_F(EditorDocumento, F1ShowsTheHelpWindow)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    QStringList righe;
    QString titolo;
    setDialogRunner([&](QDialog& d) {
        titolo = d.windowTitle();
        for (QLabel* l : d.findChildren<QLabel*>())
            righe << l->text();
        return int(QDialog::Rejected);
    });
    tasto(c("lstResponsabilita"), Qt::Key_F1);
    EXPECT_EQ(titolo, QStringLiteral("Help su tasti funzione"));
    ASSERT_EQ(righe.size(), 13);
    EXPECT_EQ(righe.first(),
              QStringLiteral("Quando il controllo della finestra \"documento\" è su uno qualunque "
                             "degli oggetti in cui si inseriscono dati, si possono attivare i "
                             "tasti funzione, con il seguente significato:"));
    EXPECT_EQ(righe.at(7), QStringLiteral("F7 = Inserisci nuova responsabilita"));
    EXPECT_EQ(righe.last(), QStringLiteral("F12 = Esci"));
    // The editor has the keys again afterwards.
    tasto(c("txtTitolo"), Qt::Key_F6);
    EXPECT_EQ(id(), QStringLiteral("3"));
}

TEST_F(EditorDocumento, ReviewCodeIsCheckedWhenTheFocusLeavesIt)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    auto* cper = c<QLineEdit>("txtCPer");
    auto* rivista = c<QLineEdit>("txtRivista");
    cper->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), cper);

    cper->setText(QStringLiteral("XYZ"));
    script.expectMessage(QStringLiteral("Codice periodico errato!"), Buttons::Ok, Icon::None,
                         kAttenzione, Answer::Ok);
    c("txtFascicolo")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(QApplication::focusWidget(), cper);
    EXPECT_TRUE(rivista->text().isEmpty());

    // Empty counts as unknown too.
    cper->clear();
    script.expectMessage(QStringLiteral("Codice periodico errato!"), Buttons::Ok, Icon::None,
                         kAttenzione, Answer::Ok);
    c("txtFascicolo")->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(QApplication::focusWidget(), cper);

    cper->setText(QStringLiteral("RDC"));
    c("txtFascicolo")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rivista->text(), QStringLiteral("Rivista di diritto civile (Bimestrale)"));
    EXPECT_EQ(QApplication::focusWidget(), c("txtFascicolo"));

    // A save refused for an unknown code says so once and leaves the focus in the code, from
    // wherever the key came.
    for (const char* da : {"txtCPer", "txtTitolo"}) {
        for (int key : {Qt::Key_F4, Qt::Key_F2}) {
            cper->setText(QStringLiteral("RDC"));
            c(da)->setFocus(Qt::TabFocusReason);
            cper->setText(QStringLiteral("XYZ"));
            script.expectMessage(QStringLiteral("Codice periodico errato!"), Buttons::Ok,
                                 Icon::None, kAttenzione, Answer::Ok);
            tasto(c(da), key);
            EXPECT_TRUE(script.done()) << da << " " << key;
            EXPECT_EQ(QApplication::focusWidget(), cper) << da << " " << key;
        }
    }
    EXPECT_EQ(id(), QStringLiteral("3"));
}

// The review's title is filled by the check of its code and never saved: Tab passes it by on
// the way from the code to the issue, and nothing can be typed into it to be lost.
TEST_F(EditorDocumento, TabGoesFromTheReviewCodeToTheIssue)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    auto* cper = c<QLineEdit>("txtCPer");
    cper->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), cper);
    cper->setText(QStringLiteral("RDC"));
    QTest::keyClick(cper, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c("txtFascicolo"));
    EXPECT_TRUE(c<QLineEdit>("txtRivista")->isReadOnly());
    EXPECT_TRUE(script.done());
}

TEST_F(EditorDocumento, FocusSelectsTheTextOfFilledBoxesAndTheFirstAuthor)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    auto* fascicolo = c<QLineEdit>("txtFascicolo");
    fascicolo->setText(QStringLiteral("12"));
    fascicolo->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(fascicolo->selectedText(), QStringLiteral("12"));
    auto* annata = c<QLineEdit>("txtAnnata");
    annata->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(annata->hasSelectedText());
    auto* titolo = c<QPlainTextEdit>("txtTitolo");
    titolo->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(titolo->textCursor().selectedText(), QStringLiteral("Titolo 3"));

    auto* autori = c<QListWidget>("lstResponsabilita");
    autori->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(autori->selectedItems().isEmpty());
    c("txtAnnata")->setFocus(Qt::TabFocusReason);
    autori->addItems({QStringLiteral("A - Rossi, Mario"), QStringLiteral("C - Bianchi, Anna")});
    autori->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(autori->selectedItems().size(), 1);
    EXPECT_EQ(autori->selectedItems().first()->text(), QStringLiteral("A - Rossi, Mario"));

    // The line the user moves to is the current author.
    autori->setCurrentRow(1);
    EXPECT_EQ(m_editor->indiceResponsabilita, 1);
}

TEST_F(EditorDocumento, DuplicateStoresACopyOrPutsTheNumberBack)
{
    archivio({3, 40, 57});
    test::ScriptedDialogs script;
    apriDocumento(40);

    // Refused (no review code): the window goes back to the document it showed, the focus to
    // the review code.
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    tasto(c("txtTitolo"), Qt::Key_F2);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(id(), QStringLiteral("40"));
    EXPECT_EQ(QApplication::focusWidget(), c("txtCPer"));

    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    script.expectMessage(QStringLiteral("Documento salvato!"));
    tasto(c("txtTitolo"), Qt::Key_F2);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(id(), QStringLiteral("58"));
    auto copia = modulo().dbArchivio->openRecordset(
        QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t "
                       "ON t.IDTesto = l.IDTesto WHERE l.IDDoc = 58 AND l.Tipo = '0'"));
    ASSERT_FALSE(copia.eof());
    EXPECT_EQ(copia.text(QStringLiteral("testo")), QStringLiteral("Titolo 40"));
    EXPECT_FALSE(m_editor->modalitaNuovo());
}

TEST_F(EditorDocumento, ALineBreakTypedInTheTitleIsCleanedLikeTheArchivesOwn)
{
    // The box gives plain line feeds; the save must see them as the CR LF pairs it removes.
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    c<QPlainTextEdit>("txtTitolo")->setPlainText(QStringLiteral("Prima riga\nseconda riga"));
    script.expectMessage(QStringLiteral("Documento salvato!"));
    tasto(c("txtTitolo"), Qt::Key_F4);
    EXPECT_TRUE(script.done());
    auto titolo = modulo().dbArchivio->openRecordset(
        QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t "
                       "ON t.IDTesto = l.IDTesto WHERE l.IDDoc = 3 AND l.Tipo = '0'"));
    ASSERT_FALSE(titolo.eof());
    EXPECT_EQ(titolo.text(QStringLiteral("testo")), QStringLiteral("Prima rigaseconda riga"));
}

TEST_F(EditorDocumento, ADocumentReadOnlyInPartIsNeverSaved)
{
    archivio({3, 7});
    modulo().dbArchivio->execute(QStringLiteral("DROP TABLE LegameDocFonte"));
    // The first message carries the engine's own description of what failed.
    test::ScriptedDialogs messaggi;
    messaggi.answerUnscripted();
    apriDocumento(3);
    ASSERT_EQ(messaggi.messageTexts().size(), 1);
    EXPECT_TRUE(messaggi.messageTexts().first().startsWith(
        QStringLiteral("Il documento 3 non è stato caricato per intero (")));
    // What could be read is shown.
    EXPECT_EQ(c<QPlainTextEdit>("txtTitolo")->toPlainText(), QStringLiteral("Titolo 3"));

    c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
    for (int key : {Qt::Key_F4, Qt::Key_F2, Qt::Key_F12})
        tasto(c("txtTitolo"), key);
    ASSERT_EQ(messaggi.messageTexts().size(), 4);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(messaggi.messages().at(i).text,
                  QStringLiteral("Il documento non è stato caricato per intero e non può "
                                 "essere salvato."));
        EXPECT_EQ(messaggi.messages().at(i).title, QStringLiteral("Attenzione!"));
    }
    EXPECT_EQ(id(), QStringLiteral("3"));
    EXPECT_EQ(aperto(), m_editor);
    auto righe = modulo().dbArchivio->openRecordset(
        QStringLiteral("SELECT COUNT(*) AS n FROM TabDocumento"));
    EXPECT_EQ(righe.value(QStringLiteral("n")).toInt(), 2);
}

TEST_F(EditorDocumento, TabOrderFollowsTheWindowFromTopToBottom)
{
    archivio({3});
    test::ScriptedDialogs script;
    apriDocumento(3);
    // The controls Tab stops at, in the order of the chain: the read-only boxes are not among
    // them.
    QStringList ordine;
    QWidget* w = c("txtCPer");
    do {
        const QString nome = w->objectName();
        const bool controllo =
            nome.startsWith(QLatin1String("txt")) || nome.startsWith(QLatin1String("Combo")) ||
            nome.startsWith(QLatin1String("lst")) || nome.startsWith(QLatin1String("cmd"));
        if (controllo && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            ordine << nome;
        w = w->nextInFocusChain();
    } while (w && w != c("txtCPer") && w != m_editor);
    EXPECT_EQ(
        ordine.join(QLatin1Char(' ')),
        QStringLiteral("txtCPer txtFascicolo txtAnnata txtVolume txtParte txtSerie txtSuppl "
                       "txtSez txtPagine txtGG txtMM txtAA ComboTD ComboTAbs ComboBib ComboLIN "
                       "txtTitolo cmdTraduzione lstResponsabilita cmdResponsabilitaN "
                       "cmdResponsabilitaM cmdResponsabilitaD lstClassificazione cmdClasseN "
                       "cmdClasseM cmdClasseD lstFonte cmdFonteN cmdFonteM cmdFonteD cmdFonteT "
                       "txtNota cmdRiassunto cmdSommario cmdInTemaDi cmdEnglishAbstract cmdNota "
                       "cmdNotaDoc cmdDuplica cmdIndietro cmdAvanti cmdSalva cmdAbbandona "
                       "cmdEsci"));
}

namespace {

// What a box shows, whatever its kind.
QString testoDi(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    return QStringLiteral("?");
}

void scriviIn(QWidget* w, const QString& testo)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(testo);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(combo->findText(testo));
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(testo);
}

} // namespace

// Every box of the window goes into the save and comes back from the load in its own place:
// two boxes that swapped their values would show here.
TEST_F(EditorDocumento, EveryBoxGoesToTheArchiveAndComesBackInItsPlace)
{
    archivio({});
    test::ArchiveBuilder b(*modulo().dbArchivio);
    test::IssueRow numero;
    numero.idRivista = 1;
    numero.fascicolo = QStringLiteral("12");
    numero.annata = QStringLiteral("2004");
    numero.volume = QStringLiteral("LX");
    numero.parte = QStringLiteral("II");
    numero.serie = QStringLiteral("III");
    numero.supplemento = QStringLiteral("1");
    numero.sezione = QStringLiteral("civile");
    numero.data = QStringLiteral("05/11/2004");
    test::DocumentRow riga;
    riga.issue = numero;
    riga.pagine = QStringLiteral("101-120");
    riga.lin = QStringLiteral("01");
    riga.bib = QStringLiteral("1");
    riga.td = QStringLiteral("03");
    riga.tabs = QStringLiteral("500");
    riga.texts = {{QStringLiteral("0"), QStringLiteral("Il titolo")},
                  {QStringLiteral("4"), QStringLiteral("La nota")}};
    const qint64 numeroDoc = b.addDocument(riga);

    struct Casella {
        const char* nome;
        const char* caricato; // as the stored document shows
        const char* scritto;  // what the user types or chooses instead
    };
    const Casella caselle[] = {
        {"txtCPer", "RDC", "FI"},
        {"txtFascicolo", "12", "13"},
        {"txtAnnata", "2004", "2005"},
        {"txtVolume", "LX", "LXI"},
        {"txtParte", "II", "III"},
        {"txtSerie", "III", "IV"},
        {"txtSuppl", "1", "2"},
        {"txtSez", "civile", "penale"},
        {"txtPagine", "101-120", "121-140"},
        {"txtGG", "05", "06"},
        {"txtMM", "11", "12"},
        {"txtAA", "2004", "2006"},
        {"ComboTD", "03|Nota a sentenza", "04|Recensione"},
        {"ComboTAbs", "500|Riassunto", "600|Sommario"},
        {"ComboBib", "1|Note bibliografiche", "2|Bibliografia finale"},
        {"ComboLIN", "01|Inglese", "02|Francese"},
        {"txtTitolo", "Il titolo", "Un altro titolo"},
        {"txtNota", "La nota", "Un'altra nota"},
    };
    test::ScriptedDialogs script;
    apriDocumento(numeroDoc);
    EXPECT_EQ(id(), QString::number(numeroDoc));
    EXPECT_EQ(c<QLineEdit>("txtRivista")->text(),
              QStringLiteral("Rivista di diritto civile (Bimestrale)"));
    for (const Casella& k : caselle) {
        EXPECT_EQ(testoDi(c(k.nome)), QString::fromUtf8(k.caricato)) << k.nome;
        scriviIn(c(k.nome), QString::fromUtf8(k.scritto));
    }
    script.expectMessage(QStringLiteral("Documento salvato!"));
    tasto(c("txtTitolo"), Qt::Key_F4);
    EXPECT_TRUE(script.done());

    m_editor->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    apriDocumento(numeroDoc);
    for (const Casella& k : caselle)
        EXPECT_EQ(testoDi(c(k.nome)), QString::fromUtf8(k.scritto)) << k.nome;
    EXPECT_EQ(c<QLineEdit>("txtRivista")->text(), QStringLiteral("Il Foro italiano (Mensile)"));
}

TEST_F(EditorDocumento, TitleAndNoteShowTheStoredTextAndOnlyTheSaveCleansIt)
{
    // A no-break space, a tab, a line separator and accented capitals, as a paste leaves them.
    const QString testo = QStringLiteral("Perch\u00e9\u00a0l'art.\t5: \u00c8 \u00c0 \u00d2 "
                                         "\u00c9\u2028seconda riga");
    archivio({});
    test::ArchiveBuilder b(*modulo().dbArchivio);
    test::IssueRow fascicolo;
    fascicolo.fascicolo = QStringLiteral("3");
    fascicolo.data = QStringLiteral("00/05/2005");
    test::DocumentRow riga;
    riga.issue = fascicolo;
    riga.texts = {{QStringLiteral("0"), testo}, {QStringLiteral("4"), testo}};
    const qint64 id = b.addDocument(riga);
    apriDocumento(id);
    // The boxes read back what was loaded: nothing was typed, nothing changed.
    EXPECT_EQ(testoCasella(c<QPlainTextEdit>("txtTitolo")), testo);
    EXPECT_EQ(testoCasella(c<QPlainTextEdit>("txtNota")), testo);

    test::ScriptedDialogs script;
    script.expectMessage(QStringLiteral("Documento salvato!"));
    tasto(c("txtTitolo"), Qt::Key_F4);
    EXPECT_TRUE(script.done());
    // Title and note lose their tabs, as the save cleans them; every other character stays.
    const QString pulito = QString(testo).remove(QLatin1Char('\t'));
    for (const char* tipo : {"0", "4"}) {
        auto r = modulo().dbArchivio->openRecordset(
            QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t "
                           "ON t.IDTesto = l.IDTesto WHERE l.IDDoc = ?1 AND l.Tipo = ?2"),
            {id, QLatin1String(tipo)});
        ASSERT_FALSE(r.eof()) << tipo;
        EXPECT_EQ(r.text(QStringLiteral("testo")), pulito) << tipo;
    }
}
