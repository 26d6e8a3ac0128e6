/*
 * Tests for the document editor's buttons: deleting selected authors or sources, the authors'
 * dialog, copying a source into the note, the translation and note dialogs, the source family
 * chooser and the all-fields source editor. Each test fills the shared current document through
 * the PulsantiTest fixture, scripts the expected message boxes with ScriptedDialogs, and answers
 * each modal dialog through a FinestraModale callback that drives the dialog and hands back its
 * result. After a dialog closes, mostraListe rebuilds the two lists only when the button function
 * reports a change, so a seeded list line that survives proves no change was reported. The fixture
 * clears the document and module flags around every test because that state outlives a single
 * test.
 */
#include "editor/frmimmissionetesto.h"
#include "editor/salvadocumento.h"
#include "gui/controlli.h"
#include "gui/liste.h"
#include "gui/qtdialogs.h"
#include "model/archive.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "sources/frmmodificafonte.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/modificafonte.h"
#include "sources/pulsantifonti.h"
#include "subeditors/frmnota.h"
#include "subeditors/frmresponsabilita.h"
#include "subeditors/frmtraduzione.h"
#include "subeditors/pulsantidocumento.h"
#include "support/archivebuilder.h"
#include "support/documentoricco.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

// Title every scripted message box below is expected to carry.
const QString kAttenzione = QStringLiteral("Attenzione!");

// The shared document and program state as a fresh editor holds them.
class PulsantiTest : public ::testing::Test {
  protected:
    // documentoCorrente() and modulo() are shared by all tests, so authors, sources or a chosen
    // family left by an earlier test would otherwise leak into this one.
    PulsantiTest()
    {
        // Emptied again on teardown as well, so a failing test cannot leave elements behind for
        // the next fixture.
        documentoCorrente().svuota();
        ModuleVelkEditor& m = modulo();
        m.notaDocModificata = false;
        m.tipoFonteScelto.clear();
    }
    // Also drops any archive a test opened into dbArchivio, so later tests start with no archive
    // and WithoutAnArchiveTheUserIsToldAndNoDialogOpens sees the no-archive path.
    ~PulsantiTest() override
    {
        documentoCorrente().svuota();
        modulo().dbArchivio.reset();
        modulo().notaDocModificata = false;
    }

    DocumentoInMemoria& doc() { return documentoCorrente(); }

    // Appends one author element: valore is kVero for an author and 0 otherwise, which the
    // expected list lines show as "A - " and "C - ", e.g. Rossi, Mario, true gives "A - Rossi,
    // Mario" and Bianchi, empty, false gives "C - Bianchi".
    void autore(const QString& primo, const QString& secondo, bool autore)
    {
        ElementoRec& e = doc().responsabilita.append();
        e.primo = primo;
        e.secondo = secondo;
        e.valore = autore ? kVero : 0;
    }
    // Appends a source with its type and text and returns the stored record, so a test can set
    // further fields such as cancellato, mese or idFonte on it.
    FonteRec& fonte(const QString& tp, const QString& testo)
    {
        FonteRec& f = doc().fonti.append();
        f.tp = tp;
        f.testo = testo;
        return f;
    }

    // What the editor does when a dialog closes: its lists shown again, when the dialog says it
    // changed the document.
    void mostraListe(bool cambiato)
    {
        // With no change the list keeps whatever lines it had, which is what lets tests detect a
        // skipped rebuild.
        if (!cambiato)
            return;
        RicostruisciListaResponsabilita(&m_lstResponsabilita, doc());
        RicostruisciListaFonti(&m_lstFonte, doc());
    }

    // Stand for the editor's author and source lists; they are never shown, only filled and read.
    QListWidget m_lstResponsabilita;
    QListWidget m_lstFonte;
};

// ---------------------------------------------------------------------------------------------
// Delete buttons

class EliminaTest : public PulsantiTest {
  protected:
    // ExtendedSelection lets several rows be selected together, as seleziona({0, 2, 3}) needs; the
    // four authors give rows Rossi (A), Bianchi (C), Verdi (A), Neri (A).
    void SetUp() override
    {
        m_lstResponsabilita.setSelectionMode(QAbstractItemView::ExtendedSelection);
        autore(QStringLiteral("Rossi"), QStringLiteral("Mario"), true);
        autore(QStringLiteral("Bianchi"), QString(), false);
        autore(QStringLiteral("Verdi"), QStringLiteral("Anna"), true);
        autore(QStringLiteral("Neri"), QString(), true);
        RicostruisciListaResponsabilita(&m_lstResponsabilita, doc());
    }
    // Rows are list indices and must exist; item(r) is not checked here.
    void seleziona(std::initializer_list<int> righe)
    {
        for (int r : righe)
            m_lstResponsabilita.item(r)->setSelected(true);
    }
};

// With no row selected only the Ok notice appears and the list still matches the document's own
// lines, so nothing got a prefix.
TEST_F(EliminaTest, NothingSelectedIsToldAndNothingMarked)
{
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok, Icon::None,
                           kAttenzione, Answer::Ok);
    EliminaSelezionati(&m_lstResponsabilita, doc().responsabilita);
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(righeLista(&m_lstResponsabilita), righeResponsabilita(doc()));
}

// A No answer leaves lines and elements alone; two Yes rounds then prefix every selected line each
// time while the elements stay marked once.
TEST_F(EliminaTest, OnlyYesMarksEverySelectedLineAndElement)
{
    // Selects Rossi, Verdi and Neri, leaving Bianchi as the unselected control.
    seleziona({0, 2, 3});
    const QStringList prima = righeLista(&m_lstResponsabilita);
    {
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo,
                               Icon::None, kAttenzione, Answer::No);
        EliminaSelezionati(&m_lstResponsabilita, doc().responsabilita);
        EXPECT_TRUE(dialoghi.done());
    }
    // After No the lines are exactly those captured before the call.
    EXPECT_EQ(righeLista(&m_lstResponsabilita), prima);
    doc().responsabilita.forEach([](const ElementoRec& e) { EXPECT_FALSE(e.cancellato); });

    // Each round expects its own confirmation, so each call asks again even for rows already
    // marked.
    for (int giro = 0; giro < 2; ++giro) {
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo,
                               Icon::None, kAttenzione, Answer::Yes);
        EliminaSelezionati(&m_lstResponsabilita, doc().responsabilita);
    }
    // A second delete puts a second prefix in front; the element stays marked once.
    EXPECT_EQ(
        righeLista(&m_lstResponsabilita),
        (QStringList{QStringLiteral("DEL--DEL--A - Rossi, Mario"), QStringLiteral("C - Bianchi"),
                     QStringLiteral("DEL--DEL--A - Verdi, Anna"),
                     QStringLiteral("DEL--DEL--A - Neri")}));
    // Row 1, Bianchi, was never selected and so stays unmarked.
    const bool attesi[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc().responsabilita[i].cancellato, attesi[i]) << i;
    // A rebuild shows each marked element with the prefix once.
    RicostruisciListaResponsabilita(&m_lstResponsabilita, doc());
    // Rebuilt from the document rather than from the old lines, so the doubled prefix drops to
    // one.
    EXPECT_EQ(m_lstResponsabilita.item(0)->text(), QStringLiteral("DEL--A - Rossi, Mario"));
}

// A fifth list line with no matching element is selected with row 1: the line gets the prefix,
// element 1 is marked, and the element count stays 4, so the extra line neither adds nor breaks
// anything.
TEST_F(EliminaTest, ASelectedLineWithoutElementIsPassedOver)
{
    m_lstResponsabilita.addItem(QStringLiteral("riga senza elemento"));
    seleziona({1, 4});
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo, Icon::None,
                           kAttenzione, Answer::Yes);
    EliminaSelezionati(&m_lstResponsabilita, doc().responsabilita);
    EXPECT_EQ(m_lstResponsabilita.item(4)->text(), QStringLiteral("DEL--riga senza elemento"));
    EXPECT_TRUE(doc().responsabilita[1].cancellato);
    EXPECT_EQ(doc().nResponsabilita(), 4);
}

// Deletes run through a real save: the texts of the marked author and source must be absent from
// what the archive holds for the document, while unmarked ones are present.
TEST(EliminaESalva, TheSaveLeavesTheMarkedElementsOut)
{
    QTemporaryDir dir;
    // A copy of the template archive inside a temporary directory, so the save writes to a
    // throwaway file.
    auto db = openArchive(velk::test::copyTemplate(dir.path()));
    CampiDocumento campi;
    DocumentoInMemoria doc;
    velk::test::riempiDocumentoRicco(campi, doc);
    // Captured before marking so the absence check below uses the exact stored texts.
    const QString autoreTolto = doc.responsabilita[1].primo;
    const QString fonteTolta = doc.fonti[0].testo;

    QListWidget lstResponsabilita, lstFonte;
    lstResponsabilita.setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFonte.setSelectionMode(QAbstractItemView::ExtendedSelection);
    RicostruisciListaResponsabilita(&lstResponsabilita, doc);
    RicostruisciListaFonti(&lstFonte, doc);
    lstResponsabilita.item(1)->setSelected(true);
    lstFonte.item(0)->setSelected(true);
    {
        ScriptedDialogs dialoghi;
        // Two confirmations in order, one for each EliminaSelezionati call below.
        for (int i = 0; i < 2; ++i)
            dialoghi.expectMessage(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo,
                                   Icon::None, kAttenzione, Answer::Yes);
        EliminaSelezionati(&lstResponsabilita, doc.responsabilita);
        EliminaSelezionati(&lstFonte, doc.fonti);
    }
    // Proves the source delete ran before the save rather than only the author delete.
    EXPECT_TRUE(lstFonte.item(0)->text().startsWith(QStringLiteral("DEL--")));

    // The save context bundles the open archive, the form fields, the document, a flag and the
    // ConfermaNuovoValore callback.
    ContestoSalvataggio ctx{*db, campi, doc, true, ConfermaNuovoValore, {}};
    const EsitoSalvataggio esito = SalvaDocumento(ctx);
    ASSERT_TRUE(esito.salvato()) << esito.messaggio.toStdString();
    // Reads back the stored document by the id in txtID; lines are joined so contains() can search
    // all of them at once.
    const QString impronta =
        velk::test::improntaDocumento(*db, campi.txtID.toLongLong()).join(u'\n');
    EXPECT_FALSE(impronta.contains(autoreTolto)) << impronta.toStdString();
    EXPECT_FALSE(impronta.contains(fonteTolta)) << impronta.toStdString();
    EXPECT_TRUE(impronta.contains(doc.responsabilita[0].primo));
    EXPECT_TRUE(impronta.contains(doc.fonti[1].testo));
}

// ---------------------------------------------------------------------------------------------
// Authors

class ResponsabilitaTest : public PulsantiTest {};

// Each opening starts blank with Autore ticked; the names are typed with surrounding spaces and
// the lines come out trimmed, e.g. "  Rossi " and " Mario " give "A - Rossi, Mario", appended
// after the existing Bianchi line.
TEST_F(ResponsabilitaTest, F7OpensBlankOnAutoreAndAppendsTheTrimmedNames)
{
    autore(QStringLiteral("Bianchi"), QString(), false);
    RicostruisciListaResponsabilita(&m_lstResponsabilita, doc());
    // Counts callback runs to prove the dialog really opened twice.
    int aperture = 0;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& f = dynamic_cast<frmResponsabilita&>(d);
        ++aperture;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Responsabilità"));
        EXPECT_TRUE(f.txtElementoPr->text().isEmpty());
        EXPECT_TRUE(f.txtElementoSec->text().isEmpty());
        EXPECT_TRUE(f.optAutore->isChecked());
        EXPECT_FALSE(f.optCuratore->isChecked());
        EXPECT_EQ(f.txtElementoPr->accessibleName(),
                  QStringLiteral("Elemento principale (cognome)"));
        // keyClicks types like a user, so the trimming checked below happens in the editor code,
        // not in setText.
        QTest::keyClicks(f.txtElementoPr, QStringLiteral("  Rossi "));
        QTest::keyClicks(f.txtElementoSec, QStringLiteral(" Mario "));
        f.cmdEsci->click();
        return f.result();
    });
    // NuovaResponsabilita returns whether the document changed; the rebuild shows the appended
    // element.
    mostraListe(NuovaResponsabilita(nullptr));
    // A second opening starts blank again, whatever the first one showed.
    mostraListe(NuovaResponsabilita(nullptr));
    EXPECT_EQ(aperture, 2);
    EXPECT_EQ(righeLista(&m_lstResponsabilita),
              (QStringList{QStringLiteral("C - Bianchi"), QStringLiteral("A - Rossi, Mario"),
                           QStringLiteral("A - Rossi, Mario")}));
    // Two identical names make two elements, and the new one carries the nuovo flag.
    EXPECT_TRUE(doc().responsabilita[1].nuovo);
}

// Istituto was stored with valore 0, so the dialog opens on Curatore; the edit keeps the deletion
// mark and id 12 and changes the element in place, leaving two elements.
TEST_F(ResponsabilitaTest, ChangeOpensOnCuratoreAndKeepsTheDeletionMark)
{
    autore(QStringLiteral("Rossi"), QStringLiteral("Mario"), true);
    autore(QStringLiteral("Istituto"), QString(), false);
    doc().responsabilita[1].cancellato = true;
    doc().responsabilita[1].id = 12;
    RicostruisciListaResponsabilita(&m_lstResponsabilita, doc());
    const qint64 indiceResponsabilita = 1;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& f = dynamic_cast<frmResponsabilita&>(d);
        EXPECT_EQ(f.txtElementoPr->text(), QStringLiteral("Istituto"));
        EXPECT_TRUE(f.optCuratore->isChecked());
        EXPECT_FALSE(f.optAutore->isChecked());
        f.txtElementoSec->setText(QStringLiteral("Luca"));
        // A click on Autore turns the element into an author, hence the "A - " in the expected
        // line.
        QTest::mouseClick(f.optAutore, Qt::LeftButton);
        f.cmdEsci->click();
        return f.result();
    });
    mostraListe(ModificaResponsabilita(nullptr, indiceResponsabilita));
    EXPECT_EQ(righeLista(&m_lstResponsabilita),
              (QStringList{QStringLiteral("A - Rossi, Mario"),
                           QStringLiteral("DEL--A - Istituto, Luca")}));
    EXPECT_EQ(doc().responsabilita[1].id, 12);
    EXPECT_EQ(doc().nResponsabilita(), 2);
}

// Both Abbandona and the close box, each on a change and on a new author: the seeded line
// survives, so no call reported a change, and the document keeps its one element.
TEST_F(ResponsabilitaTest, AbbandonaAndTheCloseBoxChangeNothing)
{
    autore(QStringLiteral("Rossi"), QStringLiteral("Mario"), true);
    m_lstResponsabilita.addItem(QStringLiteral("riga come il caricamento l'ha scritta"));
    qint64 indiceResponsabilita = 0;
    for (bool chiusura : {false, true}) {
        test::FinestraModale finestra([&](QDialog& d) {
            auto& f = dynamic_cast<frmResponsabilita&>(d);
            f.txtElementoPr->setText(QStringLiteral("Altro"));
            // The dialog is shown first so close() acts on an open window as the close box would.
            if (chiusura) {
                f.show();
                f.close();
            } else
                f.cmdAbbandona->click();
            return f.result();
        });
        mostraListe(ModificaResponsabilita(nullptr, indiceResponsabilita));
        // The same callback answers this opening too, so "Altro" typed into a new author must not
        // be appended either.
        mostraListe(NuovaResponsabilita(nullptr));
    }
    EXPECT_EQ(doc().nResponsabilita(), 1);
    EXPECT_EQ(doc().responsabilita[0].primo, QStringLiteral("Rossi"));
    EXPECT_EQ(righeLista(&m_lstResponsabilita),
              QStringList{QStringLiteral("riga come il caricamento l'ha scritta")});
}

// ---------------------------------------------------------------------------------------------
// Copy into the note

struct CasoNota {
    // Note text before the copy.
    const char* nota;
    // Document type string the copy depends on.
    const char* td;
    // Index of the source to copy; -1 stands for no source selected.
    qint64 indice;
    // Note text expected after the copy.
    const char* atteso;
};

class NotaConFonte : public PulsantiTest, public ::testing::WithParamInterface<CasoNota> {};

// The single source is "Reg. CE 1/2003"; the cases trace as follows: empty note with "03 - Nota a
// sentenza" gives "Nota a Reg. CE 1/2003", with "07 - Commento" gives "Commento a Reg. CE 1/2003",
// with "05 - Rassegna" stays empty, a note "x" with "05 - Rassegna" gives "x; Reg. CE 1/2003", and
// index -1 leaves "x".
TEST_P(NotaConFonte, CmdFonteTWritesIntoTheNoteBox)
{
    const CasoNota& c = GetParam();
    fonte(QStringLiteral("NIC"), QStringLiteral("Reg. CE 1/2003"));
    QPlainTextEdit txtNota;
    txtNota.setPlainText(QString::fromUtf8(c.nota));
    CopiaFonteInNota(&txtNota, QString::fromUtf8(c.td), c.indice);
    EXPECT_EQ(txtNota.toPlainText(), QString::fromUtf8(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, NotaConFonte,
    ::testing::Values(CasoNota{"", "03 - Nota a sentenza", 0, "Nota a Reg. CE 1/2003"},
                      CasoNota{"", "07 - Commento", 0, "Commento a Reg. CE 1/2003"},
                      CasoNota{"", "05 - Rassegna", 0, ""},
                      CasoNota{"x", "05 - Rassegna", 0, "x; Reg. CE 1/2003"},
                      CasoNota{"x", "03 - Nota a sentenza", -1, "x"}));

// ---------------------------------------------------------------------------------------------
// Translation and note

class TestiTest : public PulsantiTest {
  protected:
    // Opens the note's dialog (nota) or the translation's; records the picture it hands back.
    void apri(bool nota, const StatoEditore& editore)
    {
        // Each opener returns an optional picture for its button; it is absent when the dialog was
        // abandoned, as AbbandonaKeepsTextFlagAndPicture checks.
        const std::optional<ImmagineTesto> immagine =
            nota ? ApriNotaDoc(nullptr, editore) : ApriTraduzione(nullptr, editore);
        // Recorded as "button=file" so a case can compare button and picture in one string.
        if (immagine)
            m_immagini << immagine->pulsante + QLatin1Char('=') + immagine->immagine;
    }
    QStringList m_immagini;
};

// Typing into either box and pressing Esci stores the text with CRLF line breaks and hands back a
// picture: the plain one for an empty text, the "-r" one otherwise; the note's modified flag is
// set only in the note case with text.
TEST_F(TestiTest, StoredUnchangedWithThePictureOfItsEmptiness)
{
    struct Caso {
        bool nota;
        QString scritto;
        QString immagine;
        bool flag;
    };
    // Each row gives dialog, text typed, expected picture and expected note flag.
    const Caso casi[] = {
        {false, QString(), QStringLiteral("cmdTraduzione=export.bmp"), false},
        {false, QStringLiteral("  The title\non two lines "),
         QStringLiteral("cmdTraduzione=export-r.bmp"), false},
        {true, QString(), QStringLiteral("cmdNotaDoc=npadwrit.bmp"), false},
        {true, QStringLiteral(" Nota\\seconda riga"), QStringLiteral("cmdNotaDoc=npadwrit-r.bmp"),
         true},
    };
    for (const Caso& c : casi) {
        m_immagini.clear();
        // Reset per case because the flag lives in shared module state and the previous case may
        // have set it.
        modulo().notaDocModificata = false;
        QString titolo;
        test::FinestraModale finestra([&](QDialog& d) {
            titolo = d.windowTitle();
            auto* box = d.findChild<QPlainTextEdit*>(c.nota ? QStringLiteral("txtNotaDoc")
                                                            : QStringLiteral("txtTraduzione"));
            EXPECT_NE(box, nullptr);
            box->setPlainText(c.scritto);
            d.findChild<QPushButton*>(QStringLiteral("cmdEsci"))->click();
            return d.result();
        });
        // A new document with no id, so the box opens empty and only the typed text counts.
        apri(c.nota, {true, QString()});
        QString atteso = c.scritto;
        // Expected stored form, e.g. "  The title\non two lines " becomes "  The title\r\non two
        // lines ", outer spaces kept.
        atteso.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        EXPECT_EQ(c.nota ? doc().testoNotaDoc : doc().testoTraduzione, atteso);
        EXPECT_EQ(m_immagini, QStringList{c.immagine});
        EXPECT_EQ(modulo().notaDocModificata, c.flag) << c.immagine.toStdString();
        EXPECT_EQ(titolo, c.nota ? QStringLiteral("Testo nota al documento")
                                 : QStringLiteral("Testo traduzione"));
    }
}

// A text already in memory and left untyped comes back unchanged, including the lone line feed,
// which the typed case above stores as CRLF.
TEST_F(TestiTest, ATextStoredWithoutTypingComesBackAsItWas)
{
    // A no-break space, a tab, a line separator, accented capitals and a lone line feed.
    const QString testo = QStringLiteral("Perch\u00e9\u00a0l'art.\t5: \u00c8 \u00c0 \u00d2 "
                                         "\u00c9\u2028seconda riga\nterza");
    for (const bool nota : {false, true}) {
        // A reference so the check reads whichever field this round's dialog writes.
        QString& variabile = nota ? doc().testoNotaDoc : doc().testoTraduzione;
        variabile = testo;
        test::FinestraModale finestra([&](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("cmdEsci"))->click();
            return d.result();
        });
        // Not a new document, id "1".
        apri(nota, {false, QStringLiteral("1")});
        EXPECT_EQ(variabile, testo) << nota;
    }
}

// Abbandona after editing restores the earlier note, hands back no picture and leaves the flag
// clear; the label tells the user that a backslash marks a line break.
TEST_F(TestiTest, AbbandonaKeepsTextFlagAndPicture)
{
    doc().testoNotaDoc = QStringLiteral("nota di prima");
    test::FinestraModale finestra([&](QDialog& d) {
        auto& f = dynamic_cast<frmNota&>(d);
        EXPECT_EQ(f.txtNotaDoc()->toPlainText(), QStringLiteral("nota di prima"));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("[Per i ritorni a capo usare la barra \"\\\"]"));
        f.txtNotaDoc()->setPlainText(QStringLiteral("cambiata"));
        f.findChild<QPushButton*>(QStringLiteral("cmdAbbandona"))->click();
        return f.result();
    });
    apri(true, {false, QStringLiteral("1")});
    EXPECT_EQ(doc().testoNotaDoc, QStringLiteral("nota di prima"));
    EXPECT_TRUE(m_immagini.isEmpty());
    EXPECT_FALSE(modulo().notaDocModificata);
}

// Not new with text in memory shows that text; new shows nothing; not new with an empty memory
// shows the archived text, whose CRLF appears as a plain line break in the box.
TEST_F(TestiTest, TheBoxShowsMemoryNothingForNewOrTheStoredText)
{
    QTemporaryDir dir;
    // Stays open until the fixture's destructor resets dbArchivio.
    modulo().dbArchivio = openArchive(velk::test::copyTemplate(dir.path()));
    velk::test::ArchiveBuilder b(*modulo().dbArchivio);
    velk::test::DocumentRow riga;
    // The text under "3" is what the translation shows and the one under "5" what the note shows,
    // as the cases below check.
    riga.texts = {{QStringLiteral("3"), QStringLiteral("Stored translation")},
                  {QStringLiteral("5"), QStringLiteral("Nota\r\nin archivio")}};
    const QString id = QString::number(b.addDocument(riga));

    struct Caso {
        bool nota;
        bool nuovo;
        QString inMemoria;
        QString mostrato;
    };
    const Caso casi[] = {
        {false, false, QStringLiteral("in memoria"), QStringLiteral("in memoria")},
        {false, true, QString(), QString()},
        {false, false, QString(), QStringLiteral("Stored translation")},
        {true, false, QString(), QStringLiteral("Nota\nin archivio")},
        {true, true, QString(), QString()},
    };
    for (const Caso& c : casi) {
        // Both fields get the same value so one row serves either dialog.
        doc().testoTraduzione = doc().testoNotaDoc = c.inMemoria;
        QString mostrato;
        test::FinestraModale finestra([&](QDialog& d) {
            mostrato = d.findChild<QPlainTextEdit*>()->toPlainText();
            // Rejected without pressing anything, so only the shown text is recorded and the
            // document stays as set.
            return int(QDialog::Rejected);
        });
        // An empty memory in a new document still shows nothing, even though the archive holds
        // texts for this id.
        apri(c.nota, {c.nuovo, id});
        EXPECT_EQ(mostrato, c.mostrato) << c.nota << c.nuovo;
    }

    // What was read is stored back unchanged, line break included.
    doc().testoNotaDoc.clear();
    // Esci without typing after the box was filled from the archive.
    test::FinestraModale finestra([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdEsci"))->click();
        return d.result();
    });
    apri(true, {false, id});
    EXPECT_EQ(doc().testoNotaDoc, QStringLiteral("Nota\r\nin archivio"));
}

// Not a new document, id "3", and no archive open: the notice is shown and the callback fails the
// test if any dialog opens.
TEST_F(TestiTest, WithoutAnArchiveTheUserIsToldAndNoDialogOpens)
{
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(
        QStringLiteral("Variabile oggetto o variabile del blocco With non impostata."));
    test::FinestraModale finestra([](QDialog&) -> int {
        ADD_FAILURE() << "no dialog should open";
        return QDialog::Rejected;
    });
    apri(false, {false, QStringLiteral("3")});
    EXPECT_TRUE(dialoghi.done());
}

// ---------------------------------------------------------------------------------------------
// Source family chooser and the source buttons

class FontiTest : public PulsantiTest {
  protected:
    // Runs the family chooser with `scegli`; any other dialog that opens is recorded.
    void nuovaFonte(const std::function<void(frmSceltaTipoFonte&)>& scegli)
    {
        // Handles every modal that opens: the chooser is driven by scegli, any other dialog is
        // recorded by object name and rejected at once.
        test::FinestraModale finestra([&](QDialog& d) {
            auto* f = dynamic_cast<frmSceltaTipoFonte*>(&d);
            if (!f) {
                QString aperto = d.objectName();
                if (auto* altra = dynamic_cast<frmTabAltraFonte*>(&d))
                    aperto += QStringLiteral(" %1").arg(altra->SSTabAltra->currentIndex());
                m_aperti << aperto;
                return int(QDialog::Rejected);
            }
            scegli(*f);
            return f->result();
        });
        // NuovaFonte's change report drives the list rebuild, as for the other buttons.
        mostraListe(NuovaFonte(nullptr));
    }

    QStringList m_aperti;
};

// Each option hands back its code, e.g. optComunitario gives "NIC/GEC", sets nuovaFonte, and opens
// its editor: the Italian family frmTabInterna, the five others frmTabAltraFonte on tabs 0 to 4 in
// option order.
TEST_F(FontiTest, EachOptionHandsBackItsFamily)
{
    const std::pair<const char*, const char*> opzioni[] = {
        {"optInterno", "IT"},          {"optInternazionale", "NIT/GEI"},
        {"optComunitario", "NIC/GEC"}, {"optStraniero", "NS/GS"},
        {"optCanonico", "FC"},         {"optStorico", "FS"},
    };
    QTemporaryDir dir;
    modulo().dbArchivio = openArchive(test::copyTemplate(dir.path()));
    for (const auto& [opzione, codice] : opzioni) {
        // Cleared each round so the flag proves this choice set it.
        doc().nuovaFonte = false;
        nuovaFonte([&](frmSceltaTipoFonte& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Scelta tipo fonte"));
            // Every opening starts with no option ticked, whatever the previous round chose.
            for (QRadioButton* o : f.opzioni)
                EXPECT_FALSE(o->isChecked());
            QTest::mouseClick(f.findChild<QRadioButton*>(QString::fromLatin1(opzione)),
                              Qt::LeftButton);
            f.cmdProcedi->click();
        });
        EXPECT_EQ(modulo().tipoFonteScelto, QString::fromLatin1(codice));
        EXPECT_TRUE(doc().nuovaFonte);
    }
    // Every family opens its editor: the Italian one, the other-sources one on its own tab.
    EXPECT_EQ(m_aperti,
              (QStringList{"frmTabInterna", "frmTabAltraFonte 0", "frmTabAltraFonte 1",
                           "frmTabAltraFonte 2", "frmTabAltraFonte 3", "frmTabAltraFonte 4"}));
}

// Abbandona, the close box and Escape each clear the previous "NS/GS" to empty even with an option
// ticked, and no source editor opens.
TEST_F(FontiTest, AbbandonaAndTheCloseBoxHandBackNoFamily)
{
    for (int modo = 0; modo < 3; ++modo) {
        modulo().tipoFonteScelto = QStringLiteral("NS/GS"); // the previous choice
        nuovaFonte([&](frmSceltaTipoFonte& f) {
            f.opzioni[1]->setChecked(true);
            if (modo == 0) {
                f.cmdAbbandona->click();
            } else if (modo == 1) {
                f.show();
                f.close();
            } else {
                // Escape is sent to the dialog itself, not to a focused control.
                QTest::keyClick(&f, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(modulo().tipoFonteScelto, QString()) << modo;
    }
    EXPECT_TRUE(m_aperti.isEmpty());
}

// Procedi with nothing ticked keeps the previous value, whether empty or "FC".
TEST_F(FontiTest, ProcediWithoutAChoiceKeepsThePreviousFamily)
{
    for (const char* prima : {"", "FC"}) {
        modulo().tipoFonteScelto = QString::fromLatin1(prima);
        nuovaFonte([](frmSceltaTipoFonte& f) { f.cmdProcedi->click(); });
        EXPECT_EQ(modulo().tipoFonteScelto, QString::fromLatin1(prima));
    }
}

// ---------------------------------------------------------------------------------------------
// All-fields source editor

TEST_F(FontiTest, ANicSourceShowsItsMarkAndIsStoredWithoutIt)
{
    // The first source, type LIC, checks that its list line carries no mark.
    fonte(QStringLiteral("LIC"), QStringLiteral("L. 1/2000"));
    FonteRec& f = fonte(QStringLiteral("NIC"), QStringLiteral("Reg. CE 1/2003"));
    f.cancellato = true;
    f.mese = QStringLiteral("agosto");
    const qint64 indiceFonte = 1;
    doc().nuovaFonte = true;
    QStringList avviso;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& m = dynamic_cast<frmModificaFonte&>(d);
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Modifica fonte"));
        // The NIC source is shown with its type appended as "*NIC*" though stored without it.
        EXPECT_EQ(m.txtTesto->text(), QStringLiteral("Reg. CE 1/2003*NIC*"));
        EXPECT_EQ(m.casella(QStringLiteral("txtTP"))->text(), QStringLiteral("NIC"));
        EXPECT_EQ(m.casella(QStringLiteral("txtMM"))->text(), QStringLiteral("agosto"));
        EXPECT_FALSE(m.chkDecr->isChecked());
        EXPECT_FALSE(m.chkOrd->isChecked());
        avviso << m.findChild<QLabel*>(QStringLiteral("lblAttenzione"))->text()
               << m.findChild<QLabel*>(QStringLiteral("lblAvviso"))->text();
        m.cmdEsci->click();
        return m.result();
    });
    mostraListe(ModificaFonte(nullptr, indiceFonte));
    // Set true before the call; editing an existing source clears it.
    EXPECT_FALSE(doc().nuovaFonte);
    EXPECT_EQ(doc().fonti[1].testo, QStringLiteral("Reg. CE 1/2003"));
    EXPECT_EQ(righeLista(&m_lstFonte), (QStringList{QStringLiteral("L. 1/2000"),
                                                    QStringLiteral("DEL--Reg. CE 1/2003*NIC*")}));
    // Warning and notice labels read together so one comparison checks both.
    EXPECT_EQ(avviso,
              (QStringList{QStringLiteral("ATTENZIONE"),
                           QStringLiteral("Modificare SEMPRE anche  il testo sottostante "
                                          "in base alle modifiche che si sono apportate")}));
}

// Every box listed by caselleFonte must exist, carry an accessible name, and write its text back
// to the field its member pointer names; idFonte has no box and keeps 9.
TEST_F(FontiTest, EveryBoxGoesBackToItsField)
{
    FonteRec& f = fonte(QStringLiteral("NS"), QStringLiteral("Loi 1"));
    f.idFonte = 9;
    f.decreto = true;
    const qint64 indiceFonte = 0;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& m = dynamic_cast<frmModificaFonte&>(d);
        EXPECT_TRUE(m.chkDecr->isChecked());
        for (const CasellaFonte& c : caselleFonte()) {
            QLineEdit* box = m.casella(QString::fromLatin1(c.nome));
            EXPECT_NE(box, nullptr) << c.nome;
            EXPECT_FALSE(box->accessibleName().isEmpty()) << c.nome;
            box->setText(QStringLiteral("nuovo %1").arg(QString::fromLatin1(c.nome)));
        }
        // Month and type need valid values, so they are overwritten after the loop filled them
        // with "nuovo …".
        m.casella(QStringLiteral("txtMM"))->setText(QStringLiteral("marzo"));
        m.casella(QStringLiteral("txtTP"))->setText(QStringLiteral("LIC"));
        // The trailing "*NIT*" is removed while the citation's own "*bis" stays, giving "Legge
        // nuova, art. 3*bis", though the type set just above is LIC.
        m.txtTesto->setText(QStringLiteral("Legge nuova, art. 3*bis*NIT*"));
        m.chkDecr->setChecked(false);
        m.chkOrd->setChecked(true);
        m.cmdEsci->click();
        return m.result();
    });
    mostraListe(ModificaFonte(nullptr, indiceFonte));
    const FonteRec& g = doc().fonti[0];
    for (const CasellaFonte& c : caselleFonte()) {
        const QString nome = QString::fromLatin1(c.nome);
        if (nome != QLatin1String("txtMM") && nome != QLatin1String("txtTP")) {
            // g.*c.campo reads the field this box maps to through the member pointer in
            // caselleFonte.
            EXPECT_EQ(g.*c.campo, QStringLiteral("nuovo ") + nome) << c.nome;
        }
    }
    EXPECT_EQ(g.mese, QStringLiteral("marzo"));
    EXPECT_EQ(g.tp, QStringLiteral("LIC"));
    // The mark it was shown with goes, the citation's own "*" stays.
    EXPECT_EQ(g.testo, QStringLiteral("Legge nuova, art. 3*bis"));
    EXPECT_FALSE(g.decreto);
    EXPECT_TRUE(g.ordinanza);
    EXPECT_EQ(g.idFonte, 9);
    // An Italian type now: the list line carries no mark.
    EXPECT_EQ(righeLista(&m_lstFonte), QStringList{QStringLiteral("Legge nuova, art. 3*bis")});
}

// "Marzo" with a capital is refused with the notice and the dialog stays open with result 0 and
// the document untouched; the lowercase "marzo" is then accepted and the edited text stored.
TEST_F(FontiTest, AMonthThatIsNoMonthNameIsRefusedAndTheDialogStays)
{
    fonte(QStringLiteral("LIC"), QStringLiteral("L. 3/2001"));
    const qint64 indiceFonte = 0;
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Il mese va scritto per esteso, in lettere minuscole (da "
                                          "\"gennaio\" a \"dicembre\"), oppure lasciato vuoto."),
                           Buttons::Ok, Icon::None, kAttenzione, Answer::Ok);
    bool rimasto = false;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& m = dynamic_cast<frmModificaFonte&>(d);
        m.casella(QStringLiteral("txtMM"))->setText(QStringLiteral("Marzo"));
        m.txtTesto->setText(QStringLiteral("L. 3/2001 modificata"));
        m.cmdEsci->click();
        // Read right after the refused Esci, while the dialog is still running.
        rimasto = m.result() == 0 && doc().fonti[0].testo == QStringLiteral("L. 3/2001");
        m.casella(QStringLiteral("txtMM"))->setText(QStringLiteral("marzo"));
        m.cmdEsci->click();
        return m.result();
    });
    mostraListe(ModificaFonte(nullptr, indiceFonte));
    EXPECT_TRUE(rimasto);
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(doc().fonti[0].mese, QStringLiteral("marzo"));
    EXPECT_EQ(doc().fonti[0].testo, QStringLiteral("L. 3/2001 modificata"));
}

// With index -1 the dialog opens empty and even a non-month is accepted, yet the document keeps
// its source; the list is still rebuilt, replacing the seeded line with "Corte giust.
// 5/2004*GEC*".
TEST_F(FontiTest, WithoutASelectedSourceNothingChangesButTheListIsRebuilt)
{
    fonte(QStringLiteral("GEC"), QStringLiteral("Corte giust. 5/2004"));
    m_lstFonte.addItem(QStringLiteral("vecchia riga"));
    const qint64 indiceFonte = -1;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& m = dynamic_cast<frmModificaFonte&>(d);
        EXPECT_TRUE(m.txtTesto->text().isEmpty());
        m.casella(QStringLiteral("txtMM"))->setText(QStringLiteral("non un mese"));
        m.txtTesto->setText(QStringLiteral("scritto"));
        m.cmdEsci->click();
        return m.result();
    });
    mostraListe(ModificaFonte(nullptr, indiceFonte));
    EXPECT_EQ(doc().fonti[0].testo, QStringLiteral("Corte giust. 5/2004"));
    EXPECT_EQ(righeLista(&m_lstFonte), QStringList{QStringLiteral("Corte giust. 5/2004*GEC*")});
}

// Abbandona after editing keeps the stored text and reports no change, so the seeded line "riga
// intatta" survives; the source was shown as "Cod. civ. 1865*FSC*".
TEST_F(FontiTest, AbbandonaLeavesSourceAndList)
{
    fonte(QStringLiteral("FSC"), QStringLiteral("Cod. civ. 1865"));
    m_lstFonte.addItem(QStringLiteral("riga intatta"));
    const qint64 indiceFonte = 0;
    test::FinestraModale finestra([&](QDialog& d) {
        auto& m = dynamic_cast<frmModificaFonte&>(d);
        EXPECT_EQ(m.txtTesto->text(), QStringLiteral("Cod. civ. 1865*FSC*"));
        m.txtTesto->setText(QStringLiteral("cambiata"));
        m.cmdAbbandona->click();
        return m.result();
    });
    mostraListe(ModificaFonte(nullptr, indiceFonte));
    EXPECT_EQ(doc().fonti[0].testo, QStringLiteral("Cod. civ. 1865"));
    EXPECT_EQ(righeLista(&m_lstFonte), QStringList{QStringLiteral("riga intatta")});
}

} // namespace
