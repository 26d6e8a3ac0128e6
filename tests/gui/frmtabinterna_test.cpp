/*
 * Drives the internal-law source window through its widgets as a user would, and checks what it
 * shows and what it stores. The fixture copies the template archive with its city table set to
 * three rows, creates the fixture catalogue, and builds a document that already holds one source.
 * Each test opens the window with `apri`, changes tab with `pagina`, and fills boxes or picks
 * items with the helpers below. Results are read from the widgets and from the document's source
 * count and texts. Each expected message box is queued on `m_dialogs` before the action that
 * raises it.
 */
#include "gui/controlli.h"
#include "model/archive.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabinterna.h"
#include "sources/pulsantifonti.h"
#include "support/catalogofixture.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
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

// Picks an item as the user does: from the combo's list.
void scegli(QComboBox* c, const QString& voce)
{
    // The match is exact and case-sensitive, so an item such as "Cost." is never confused with one
    // that merely contains it. If nothing matches, the ASSERT returns from this helper only, and
    // the calling test goes on with the combo unchanged.
    const int i = c->findText(voce, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0) << voce.toStdString();
    c->setCurrentIndex(i);
    // `setCurrentIndex` alone does not emit `activated`. Emitting it by hand gives the window the
    // same signal a pick from the list would.
    emit c->activated(i);
}

// Makes the single row whose text matches exactly the current row. If there are no matches or
// several, the ASSERT fails and returns from the helper without changing the list.
void scegliRiga(QListWidget* l, const QString& riga)
{
    const auto trovati = l->findItems(riga, Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1) << riga.toStdString();
    l->setCurrentItem(trovati.front());
}

// A current row that is not also selected counts as no selection and gives an empty string. The
// type-ahead test relies on this for text that matches no line.
QString selezionata(const QListWidget* l)
{
    const QListWidgetItem* i = l->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

// Shown on its page, whatever tab is current.
bool mostrato(const QWidget* w)
{
    // `isHidden` reports only an explicit hide. `isVisible` would be false for every widget on a
    // tab that is not current, or while the window is not shown.
    return !w->isHidden();
}

// The window over a copy of the template whose cities are Bari, Bergamo and Bologna, the
// fixture catalogue beside it, and a document holding one Italian source and adding sources.
class TabInternaTest : public ::testing::Test {
  protected:
    // The window is built last because the tests show its lists and kinds are read from the
    // archive when it is constructed. The cities are inserted out of alphabetical order, so the
    // sorted city list checked later comes from the window, not from insertion order.
    void SetUp() override
    {
        // An ASSERT failure in SetUp skips the test body.
        ASSERT_TRUE(m_dir.isValid());
        m_db = openArchive(test::copyTemplate(m_dir.path()));
        m_db->execute(QStringLiteral("DELETE FROM TabCitta"));
        m_db->execute(QStringLiteral(
            "INSERT INTO TabCitta (citta) VALUES ('Bologna'), ('Bari'), ('Bergamo')"));
        m_catalogo = test::creaCatalogoDiProva(m_dir.path());
        m_doc.nuovaFonte = true;
        // The document starts with one source. Sources saved by a test are therefore appended from
        // index 1 on, and `nFonti` starts at 1.
        FonteRec& f = m_doc.fonti.append();
        f.testo = QStringLiteral("l. 241/1990");
        f.tp = QStringLiteral("LIO");
        apri();
    }

    // Replaces any earlier window. Tests that alter the archive or the catalogue path call this
    // again so the new window reads the changed state at construction.
    void apri() { m_form = std::make_unique<frmTabInterna>(m_doc, m_db, nullptr, m_catalogo); }

    // Page numbers are not tab indices: `interna::schedaDiPagina` maps one to the other, and the
    // first test shows tabs 0 to 3 holding pages 4, 1, 2 and 3. Because this changes the current
    // tab, calling it is also the tab-change action that clears the page being left. The returned
    // reference is indexed by page number.
    PaginaInterna& pagina(int p)
    {
        m_form->SSTabInterna->setCurrentIndex(interna::schedaDiPagina(p));
        return m_form->pagine[std::size_t(p)];
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    QString m_catalogo;
    DocumentoInMemoria m_doc;
    std::unique_ptr<frmTabInterna> m_form;
    // Messages are expected in the order they are queued. `done()` is checked to see that every
    // queued message was actually shown.
    ScriptedDialogs m_dialogs;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Window, pages and buttons

TEST_F(TabInternaTest, FourPagesWithTheirListsAndCaptions)
{
    // Checks the four tab captions and, for each tab, the controls of the page it holds, including
    // the layout shown before any kind is picked.
    frmTabInterna& f = *m_form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fonte di diritto interno"));
    QStringList schede;
    for (int i = 0; i < f.SSTabInterna->count(); ++i)
        schede << f.SSTabInterna->tabText(i);
    EXPECT_EQ(schede, QStringList({QStringLiteral("Costituzione"), QStringLiteral("Codificazioni"),
                                   QStringLiteral("Normativa"), QStringLiteral("Giurisprudenza")}));
    // Tab index to page number: tab 0 holds page 4, tab 1 holds page 1, and so on.
    const int pagine[] = {4, 1, 2, 3};
    // The save buttons go by tab, not by page.
    const char* salva[] = {"Salva &0", "Salva &1", "Salva &2", "Salva &3"};
    for (int scheda = 0; scheda < 4; ++scheda) {
        const int p = pagine[scheda];
        SCOPED_TRACE(p);
        PaginaInterna& g = f.pagine[std::size_t(p)];
        EXPECT_EQ(f.SSTabInterna->widget(scheda), g.scheda);
        // With no kind picked, the kind box shows the tab caption, and that caption is also its
        // first item, acting as a title.
        EXPECT_EQ(g.ComboFonte->currentText(), schede[scheda]);
        EXPECT_EQ(g.ComboFonte->itemText(0), schede[scheda]);
        EXPECT_EQ(g.ComboRipA->count(), 22);
        EXPECT_EQ(g.ComboRipA->itemText(21), QStringLiteral("vicester"));
        EXPECT_EQ(g.ComboRipC->count(), 18);
        EXPECT_EQ(g.ComboRipC->itemText(17), QStringLiteral("octiesdecies"));
        EXPECT_EQ(g.ComboMese->count(), 13);
        EXPECT_FALSE(g.ComboMese->isEditable());
        EXPECT_EQ(g.ComboMese->currentText(), QStringLiteral("Mese"));
        EXPECT_EQ(g.ComboRegione->count(), 21);
        EXPECT_EQ(g.ComboRegione->currentText(), QStringLiteral("Regione"));
        EXPECT_EQ(g.cmdSalva->text(), QString::fromUtf8(salva[scheda]));
        EXPECT_EQ(g.cmdSalva->toolTip(), QStringLiteral("Salva la fonte corrente"));
        EXPECT_EQ(g.cmdClear->text(), QStringLiteral("Salva e &clear"));
        EXPECT_EQ(g.cmdClear->toolTip(), QStringLiteral("Pulisce tutti i campi e SALVA!"));
        EXPECT_EQ(g.cmdEsciSalva->toolTip(), QStringLiteral("Esce e salva la fonte corrente"));
        // Only page 4 has the longer abandon tooltip.
        EXPECT_EQ(g.cmdAbbandona->toolTip(),
                  p == 4 ? QStringLiteral("Esce senza salvare la fonte corrente")
                         : QStringLiteral("Esce senza salvare"));
        EXPECT_EQ(g.txtArt->accessibleName(), QStringLiteral("Articolo"));
        EXPECT_EQ(g.ComboRipC->accessibleName(), QStringLiteral("Ripartizione Comma"));
        // The layout before a kind is chosen.
        EXPECT_TRUE(mostrato(g.FrameRipartizioni));
        // The rows below are shown only on the Normativa (2) and Giurisprudenza (3) pages. Page 3
        // also shows the second info box, the "Altro" frame and the first label.
        EXPECT_EQ(mostrato(g.FrameEstremi), p == 2 || p == 3);
        EXPECT_EQ(mostrato(g.lstFonte), p == 2 || p == 3);
        EXPECT_EQ(mostrato(g.txtInfo1) && mostrato(g.lstElenco1), p == 2 || p == 3);
        EXPECT_EQ(mostrato(g.LabelInfo1), p == 3);
        EXPECT_EQ(mostrato(g.txtInfo2) && mostrato(g.FrameAltro), p == 3);
        EXPECT_EQ(mostrato(g.FrameRegione) && mostrato(g.txtInfo3), p == 2 || p == 3);
    }
    // Each page's kind box holds its title first, then the kinds read from the archive. The
    // Normativa and Giurisprudenza combos are checked only by their counts.
    EXPECT_EQ(vociCombo(f.pagine[4].ComboFonte),
              QStringList({QStringLiteral("Costituzione"), QStringLiteral("Cost."),
                           QStringLiteral("disp. trans. fin. Cost.")}));
    EXPECT_EQ(vociCombo(f.pagine[1].ComboFonte).mid(0, 2),
              QStringList({QStringLiteral("Codificazioni"), QStringLiteral("c.c.")}));
    EXPECT_EQ(f.pagine[2].ComboFonte->count(), 12);
    EXPECT_EQ(f.pagine[3].ComboFonte->count(), 11);
    EXPECT_TRUE(mostrato(f.cmdCatalogoFonti));
    EXPECT_TRUE(f.cmdCatalogoFonti->isEnabled());
    EXPECT_EQ(f.pagine[3].LabelInfo1->text(), QStringLiteral("Città"));
    EXPECT_EQ(f.pagine[3].LabelInfo2->text(), QStringLiteral("Sezione"));
    EXPECT_EQ(f.pagine[3].LabelInfo3->text(), QStringLiteral("Ente/Parte/..."));
    // The third label on the Normativa page starts empty and is only set by some kinds, as the
    // layout tests show.
    EXPECT_EQ(f.pagine[2].LabelInfo3->text(), QString());
    // Screen readers name the lookup boxes by their labels.
    EXPECT_EQ(f.pagine[3].txtInfo1->accessibleName(), QStringLiteral("Città"));
    EXPECT_EQ(f.pagine[3].txtInfo3->accessibleName(), QStringLiteral("Ente/Parte/..."));
    // The cities come sorted even though SetUp inserted them as Bologna, Bari, Bergamo.
    EXPECT_EQ(righeLista(f.pagine[3].lstElenco1),
              QStringList(
                  {QStringLiteral("Bari"), QStringLiteral("Bergamo"), QStringLiteral("Bologna")}));
    EXPECT_EQ(righeLista(f.pagine[3].lstElenco2).mid(0, 2),
              QStringList({QStringLiteral("A"), QStringLiteral("AP")}));
}

// Text typed into the editable kind box is appended to the title already shown. It neither adds an
// item to the combo nor changes the page's layout.
TEST_F(TabInternaTest, ATypedKindIsNeitherAnItemNorALayout)
{
    PaginaInterna& g = pagina(2);
    QTest::keyClicks(g.ComboFonte->lineEdit(), QStringLiteral(" legge"));
    EXPECT_EQ(g.ComboFonte->currentText(), QStringLiteral("Normativa legge"));
    EXPECT_EQ(g.ComboFonte->count(), 12);
    EXPECT_TRUE(mostrato(g.FrameRegione)); // still the first layout
    // Cleared, the page shows its title again.
    pagina(3);
    // Leaving the tab and coming back resets the typed text to the title.
    EXPECT_EQ(pagina(2).ComboFonte->currentText(), QStringLiteral("Normativa"));
}

// Fills the Normativa page, then leaves it. Every box and list is emptied and every combo returns
// to its placeholder, but the layout of the last kind chosen remains.
TEST_F(TabInternaTest, LeavingATabClearsThePageLeft)
{
    PaginaInterna& g = pagina(2);
    scegli(g.ComboFonte, interna::tipo::AttiGovernativi);
    scegliRiga(g.lstFonte, QStringLiteral("d.m."));
    g.txtInfo1->setText(QStringLiteral("min. giustizia"));
    g.txtGG->setText(QStringLiteral("12"));
    scegli(g.ComboMese, QStringLiteral("marzo"));
    g.txtAA->setText(QStringLiteral("2003"));
    g.txtArt->setText(QStringLiteral("4"));
    scegli(g.ComboRipA, QStringLiteral("bis"));
    g.ComboRegione->setEditText(QStringLiteral("LA - Lazio"));

    // Switching to the case-law tab is what clears the Normativa page. The checkbox ticked here is
    // cleared in turn when the case-law page is left below.
    PaginaInterna& giur = pagina(3);
    giur.txtInfo1->setText(QStringLiteral("Bari"));
    giur.chkDecr->setChecked(true);
    pagina(2);
    EXPECT_EQ(g.ComboFonte->currentText(), QStringLiteral("Normativa"));
    for (QLineEdit* box : {g.txtInfo1, g.txtGG, g.txtAA, g.txtArt})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(g.ComboMese->currentText(), QStringLiteral("Mese"));
    EXPECT_EQ(g.ComboRipA->currentText(), QStringLiteral("Ripartizione"));
    EXPECT_EQ(g.ComboRegione->currentText(), QStringLiteral("Regione"));
    EXPECT_EQ(g.lstFonte->count(), 0);
    EXPECT_EQ(g.lstElenco1->count(), 0);
    // The layout of the last kind stays.
    EXPECT_EQ(g.LabelInfo1->text(), QStringLiteral("Ministero"));
    EXPECT_TRUE(mostrato(g.LabelInfo1));
    EXPECT_FALSE(mostrato(g.FrameRegione));

    // The case-law page keeps its city and section lists.
    pagina(4);
    EXPECT_TRUE(giur.txtInfo1->text().isEmpty());
    EXPECT_FALSE(giur.chkDecr->isChecked());
    // Unlike the Normativa act and info lists, the case-law city and section lists are not emptied
    // when the tab is left.
    EXPECT_EQ(giur.lstElenco1->count(), 3);
    EXPECT_GT(giur.lstElenco2->count(), 5);
}

// Typing selects the line that matches the typed text as a case-insensitive prefix, and the search
// starts from the second line. So "b" selects Bergamo, although Bari also matches and comes first.
// "BAR" matches only Bari, which is still found. "x" and an empty box leave nothing selected, and
// the typed text is never replaced.
TEST_F(TabInternaTest, TypeAheadFromTheSecondLineAndDoubleClick)
{
    PaginaInterna& g = pagina(3);
    const std::pair<const char*, const char*> casi[] = {
        {"b", "Bergamo"}, {"BAR", "Bari"}, {"bo", "Bologna"}, {"x", ""}, {"", ""}};
    for (const auto& [scritto, atteso] : casi) {
        g.txtInfo1->clear();
        QTest::keyClicks(g.txtInfo1, QString::fromUtf8(scritto));
        EXPECT_EQ(selezionata(g.lstElenco1), QString::fromUtf8(atteso)) << scritto;
        EXPECT_EQ(g.txtInfo1->text(), QString::fromUtf8(scritto));
    }
    // A double-click copies the line into the box and leaves that line selected.
    emit g.lstElenco1->itemDoubleClicked(g.lstElenco1->item(2));
    EXPECT_EQ(g.txtInfo1->text(), QStringLiteral("Bologna"));
    EXPECT_EQ(selezionata(g.lstElenco1), QStringLiteral("Bologna"));
}

// The window must be shown and active for focus to reach the boxes. Events are processed after
// each focus change so that a selection made in response to it has taken effect before the check.
// The date, article, paragraph and number boxes select their text on focus; the letter box does
// not.
TEST_F(TabInternaTest, FilledDateAndPartitionBoxesSelectTheirTextOnFocus)
{
    PaginaInterna& g = pagina(2);
    m_form->show();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    for (QLineEdit* box : {g.txtGG, g.txtAA, g.txtArt, g.txtComma, g.txtN}) {
        box->setText(QStringLiteral("12"));
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), QStringLiteral("12")) << box->objectName().toStdString();
    }
    g.txtLett->setText(QStringLiteral("b"));
    g.txtLett->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(g.txtLett->hasSelectedText());
    m_form->hide();
}

// Saving keeps the page as it was. Exit-and-save then stores the same page again and accepts the
// window. With the source from SetUp, that makes three sources, the last two equal.
TEST_F(TabInternaTest, SaveTwiceThenExitAppendsTwoEqualSources)
{
    PaginaInterna& g = pagina(1);
    scegli(g.ComboFonte, QStringLiteral("c.c."));
    g.txtArt->setText(QStringLiteral("2043"));
    g.cmdSalva->click();
    // After a successful save, `esitoSalva` reports 1.
    EXPECT_EQ(m_form->esitoSalva(), 1);
    EXPECT_EQ(g.txtArt->text(), QStringLiteral("2043")); // the page stays as it was
    g.cmdEsciSalva->click();
    ASSERT_EQ(m_doc.nFonti(), 3);
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("art. 2043 c.c."));
    EXPECT_EQ(m_doc.fonti[2].testo, m_doc.fonti[1].testo);
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
}

// "Salva e clear" stores the source first and then empties the page. Exit-and-save on the empty
// page then warns that nothing was entered and keeps the window open, even though a source was
// stored earlier.
TEST_F(TabInternaTest, ClearAfterAStoredSourceThenExitSaysNothingWasEntered)
{
    PaginaInterna& g = pagina(2);
    scegli(g.ComboFonte, interna::tipo::AttiStatali);
    scegliRiga(g.lstFonte, QStringLiteral("l."));
    g.txtArt->setText(QStringLiteral("3"));
    g.cmdClear->click();
    EXPECT_EQ(m_form->esitoSalva(), 1);
    EXPECT_EQ(m_doc.nFonti(), 2);
    EXPECT_TRUE(g.txtArt->text().isEmpty());
    EXPECT_EQ(g.ComboFonte->currentText(), QStringLiteral("Normativa"));

    m_dialogs.expectMessage(QStringLiteral("Nessuna fonte immessa!"), Buttons::Ok, Icon::None,
                            QStringLiteral("Attenzione"), Answer::Ok);
    g.cmdEsciSalva->click();
    // A result of 0 means the dialog has been neither accepted nor rejected.
    EXPECT_EQ(m_form->result(), 0); // still open
    EXPECT_EQ(m_doc.nFonti(), 2);
    EXPECT_TRUE(m_dialogs.done());
}

// Abandoning rejects the window but does not undo a source saved earlier from it. The Constitution
// text stored here begins with a space.
TEST_F(TabInternaTest, AbandonKeepsTheStoredSources)
{
    PaginaInterna& g = pagina(4);
    scegli(g.ComboFonte, QStringLiteral("Cost."));
    g.cmdSalva->click();
    g.cmdAbbandona->click();
    EXPECT_EQ(m_form->result(), QDialog::Rejected);
    ASSERT_EQ(m_doc.nFonti(), 2);
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral(" Cost."));

    // Esc does the same, and so does the close box.
    apri();
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    EXPECT_EQ(m_form->result(), QDialog::Rejected);
    EXPECT_EQ(m_doc.nFonti(), 2);
}

// Goes through the `NuovaFonte` entry point. `FinestraModale` runs the callback for each modal
// dialog instead of a real event loop. On the kind-choice dialog it ticks the first option and
// proceeds; on the source window it records the current tab caption and presses Esc. The archive
// is set on the global module before the call and reset after it, so the global state does not
// carry over to other tests.
TEST_F(TabInternaTest, F9WithTheItalianFamilyOpensTheWindowOnItsFirstTab)
{
    modulo().dbArchivio = m_db;
    QStringList aperte;
    test::FinestraModale finestra([&](QDialog& d) -> int {
        if (auto* scelta = dynamic_cast<frmSceltaTipoFonte*>(&d)) {
            scelta->opzioni[0]->setChecked(true);
            scelta->cmdProcedi->click();
            return scelta->result();
        }
        auto& f = dynamic_cast<frmTabInterna&>(d);
        aperte << f.SSTabInterna->tabText(f.SSTabInterna->currentIndex());
        QTest::keyClick(&f, Qt::Key_Escape);
        return f.result();
    });
    // The global current document is emptied, so a count of 0 afterwards shows nothing was
    // appended.
    documentoCorrente().svuota();
    EXPECT_FALSE(NuovaFonte(nullptr)); // nothing appended
    EXPECT_EQ(aperte, QStringList{QStringLiteral("Costituzione")});
    EXPECT_EQ(documentoCorrente().nFonti(), 0);
    modulo().dbArchivio.reset();
}

// ---------------------------------------------------------------------------------------------
// Layouts by kind

TEST_F(TabInternaTest, NormativaLayouts)
{
    // This kind hides everything on the Normativa page except the partitions frame.
    PaginaInterna& g = pagina(2);
    scegli(g.ComboFonte, interna::tipo::RegolamentoCamera);
    for (QWidget* w : {static_cast<QWidget*>(g.FrameEstremi), static_cast<QWidget*>(g.lstFonte),
                       static_cast<QWidget*>(g.txtInfo1), static_cast<QWidget*>(g.FrameRegione),
                       static_cast<QWidget*>(g.txtInfo3), static_cast<QWidget*>(g.FrameAltro)})
        EXPECT_FALSE(mostrato(w)) << w->objectName().toStdString();
    EXPECT_TRUE(mostrato(g.FrameRipartizioni));

    // The title leaves the layout as it is.
    scegli(g.ComboFonte, QStringLiteral("Normativa"));
    EXPECT_FALSE(mostrato(g.FrameEstremi));

    // Government acts name the first info row "Ministero", both on the label and for screen
    // readers, and fill the list with ministries.
    scegli(g.ComboFonte, interna::tipo::AttiGovernativi);
    EXPECT_EQ(g.LabelInfo1->text(), QStringLiteral("Ministero"));
    EXPECT_EQ(g.txtInfo1->accessibleName(), QStringLiteral("Ministero"));
    EXPECT_EQ(g.lstElenco1->item(0)->text(), QStringLiteral("min. giustizia"));
    EXPECT_TRUE(righeLista(g.lstFonte).contains(QStringLiteral("dir. p.c.m.")));
    // Picking the same kind again empties the info box and refills the ministry list, here cleared
    // by hand beforehand.
    g.txtInfo1->setText(QStringLiteral("min. interno"));
    g.lstElenco1->clear();
    scegli(g.ComboFonte, interna::tipo::AttiGovernativi);
    EXPECT_TRUE(g.txtInfo1->text().isEmpty());
    EXPECT_GT(g.lstElenco1->count(), 5);

    // Local-authority acts show the region frame, and the info list holds the two provinces.
    scegli(g.ComboFonte, interna::tipo::AttiEntiLocali);
    EXPECT_TRUE(mostrato(g.FrameRegione));
    EXPECT_EQ(righeLista(g.lstElenco1),
              QStringList({QStringLiteral("BZ - Bolzano"), QStringLiteral("TN - Trento")}));
    // Moving to provincial laws keeps the province already typed, hides the region frame and
    // renames the label "Provincia".
    g.txtInfo1->setText(QStringLiteral("TN - Trento"));
    scegli(g.ComboFonte, interna::tipo::LeggiProvinciali);
    EXPECT_EQ(g.txtInfo1->text(), QStringLiteral("TN - Trento"));
    EXPECT_FALSE(mostrato(g.FrameRegione));
    EXPECT_EQ(g.LabelInfo1->text(), QStringLiteral("Provincia"));

    // Collective agreements hide the first info box and show the third, labelled "Specifica".
    // Their act list begins with "c.c.n.l.".
    scegli(g.ComboFonte, interna::tipo::ContrattiCollettivi);
    EXPECT_TRUE(mostrato(g.txtInfo3));
    EXPECT_EQ(g.LabelInfo3->text(), QStringLiteral("Specifica"));
    EXPECT_EQ(g.txtInfo3->accessibleName(), QStringLiteral("Specifica"));
    EXPECT_FALSE(mostrato(g.txtInfo1));
    EXPECT_EQ(righeLista(g.lstFonte).value(0), QStringLiteral("c.c.n.l."));

    // After a tab change the last layout stays with an empty act list.
    pagina(3);
    pagina(2);
    EXPECT_TRUE(mostrato(g.txtInfo3));
    EXPECT_TRUE(mostrato(g.lstFonte));
    EXPECT_EQ(g.lstFonte->count(), 0);
}

TEST_F(TabInternaTest, GiurisprudenzaLayouts)
{
    // The Constitutional Court layout shows only the extremes and "Altro" frames, with both
    // checkboxes unticked. Unlike every Normativa kind, it also hides the partitions frame.
    PaginaInterna& g = pagina(3);
    scegli(g.ComboFonte, interna::tipo::CorteCostituzionale);
    EXPECT_TRUE(mostrato(g.FrameEstremi));
    EXPECT_TRUE(mostrato(g.FrameAltro));
    EXPECT_FALSE(g.chkDecr->isChecked() || g.chkOrd->isChecked());
    for (QWidget* w :
         {static_cast<QWidget*>(g.lstFonte), static_cast<QWidget*>(g.txtInfo1),
          static_cast<QWidget*>(g.txtInfo2), static_cast<QWidget*>(g.txtInfo3),
          static_cast<QWidget*>(g.FrameRegione), static_cast<QWidget*>(g.FrameRipartizioni)})
        EXPECT_FALSE(mostrato(w)) << w->objectName().toStdString();

    // The city typed under ordinary courts survives a move to special courts. Moving back to
    // ordinary courts clears it.
    scegli(g.ComboFonte, interna::tipo::Ordinaria);
    EXPECT_EQ(g.LabelInfo3->text(), QStringLiteral("Altro"));
    EXPECT_TRUE(righeLista(g.lstFonte).contains(QStringLiteral("Trib.")));
    g.txtInfo1->setText(QStringLiteral("Bari"));
    scegli(g.ComboFonte, interna::tipo::Speciale);
    EXPECT_EQ(g.txtInfo1->text(), QStringLiteral("Bari"));
    EXPECT_FALSE(mostrato(g.txtInfo2));
    EXPECT_TRUE(righeLista(g.lstFonte).contains(QStringLiteral("Trib. Acque")));
    EXPECT_TRUE(righeLista(g.lstFonte).contains(QStringLiteral("Commissione ricorsi brevetti")));
    scegli(g.ComboFonte, interna::tipo::Ordinaria);
    EXPECT_TRUE(g.txtInfo1->text().isEmpty());

    // Sports justice hides the "Altro" frame but leaves its checkbox ticked. Alternative
    // resolution then unticks it and uses its own third label.
    g.chkDecr->setChecked(true);
    scegli(g.ComboFonte, interna::tipo::Sportiva);
    EXPECT_FALSE(mostrato(g.FrameAltro));
    EXPECT_TRUE(g.chkDecr->isChecked());
    EXPECT_EQ(g.LabelInfo3->text(), QStringLiteral("Specifica"));
    scegli(g.ComboFonte, interna::tipo::Alternative);
    EXPECT_FALSE(g.chkDecr->isChecked());
    EXPECT_EQ(g.LabelInfo3->text(), QStringLiteral("Ente/parti/..."));
    // The city and section lists were never refilled.
    EXPECT_EQ(g.lstElenco1->count(), 3);
    EXPECT_EQ(g.LabelInfo1->text(), QStringLiteral("Città"));
}

// Saving a d.m. with no ministry asks a Yes/No/Cancel question each time. "No" stores nothing;
// "Yes" stores the act and year without a ministry.
TEST_F(TabInternaTest, TheMinistryQuestionThroughTheWindow)
{
    PaginaInterna& g = pagina(2);
    scegli(g.ComboFonte, interna::tipo::AttiGovernativi);
    scegliRiga(g.lstFonte, QStringLiteral("d.m."));
    g.txtAA->setText(QStringLiteral("2003"));
    m_dialogs.expectMessage(QStringLiteral("Manca il ministero: giusto?"), Buttons::YesNoCancel,
                            Icon::None, QStringLiteral("Attenzione!"), Answer::No);
    g.cmdSalva->click();
    EXPECT_EQ(m_doc.nFonti(), 1);
    m_dialogs.expectMessage(QStringLiteral("Manca il ministero: giusto?"), Buttons::YesNoCancel,
                            Icon::None, QStringLiteral("Attenzione!"), Answer::Yes);
    g.cmdSalva->click();
    ASSERT_EQ(m_doc.nFonti(), 2);
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("d.m. 2003"));
}

// Empties the ministry table and the rows behind the Constitution kinds, and drops the section
// table. The message is queued before `apri` because the unreadable table is reported while the
// window is being built.
TEST_F(TabInternaTest, EmptyOrUnreadableTablesLeaveAWorkingPage)
{
    m_db->execute(QStringLiteral("DELETE FROM TabMinistero"));
    m_db->execute(QStringLiteral("DELETE FROM TabFonteInterna WHERE liv1 = '0'"));
    m_db->execute(QStringLiteral("DROP TABLE TabSezione"));
    m_dialogs.expectMessage(
        QStringLiteral("Impossibile leggere l'elenco della tabella TabSezione.\nErrore del motore "
                       "di database: no such table: TabSezione"));
    apri();
    EXPECT_TRUE(m_dialogs.done()) << "the unreadable table is told once, at load";
    // The Constitution combo keeps only its title, and the section list is empty, yet the window
    // opens.
    EXPECT_EQ(m_form->pagine[4].ComboFonte->count(), 1);
    EXPECT_EQ(m_form->pagine[3].lstElenco2->count(), 0);

    PaginaInterna& g = pagina(2);
    // With no ministries listed, a ministry typed by hand is still stored in the source text.
    scegli(g.ComboFonte, interna::tipo::AttiGovernativi);
    EXPECT_EQ(g.lstElenco1->count(), 0);
    scegliRiga(g.lstFonte, QStringLiteral("d.m."));
    g.txtInfo1->setText(QStringLiteral("min. nuovo"));
    g.cmdSalva->click();
    ASSERT_EQ(m_doc.nFonti(), 2);
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("d.m. min. nuovo"));
}

// With the kind table gone, a single message is shown and every kind box holds just its title.
TEST_F(TabInternaTest, AnUnreadableKindTableIsToldOnceAndLeavesTheTitles)
{
    m_db->execute(QStringLiteral("DROP TABLE TabFonteInterna"));
    m_dialogs.expectMessage(QStringLiteral(
        "Impossibile leggere l'elenco della tabella TabFonteInterna.\nErrore del motore di "
        "database: no such table: TabFonteInterna"));
    apri();
    EXPECT_TRUE(m_dialogs.done());
    EXPECT_EQ(vociCombo(m_form->pagine[4].ComboFonte), QStringList{QStringLiteral("Costituzione")});
    EXPECT_EQ(vociCombo(m_form->pagine[1].ComboFonte),
              QStringList{QStringLiteral("Codificazioni")});
    // A kind typed in still stores.
    PaginaInterna& g = pagina(1);
    // `setEditText` types the kind without picking an item, and the stored text still uses it.
    g.ComboFonte->setEditText(QStringLiteral("c.c."));
    g.txtArt->setText(QStringLiteral("1"));
    g.cmdSalva->click();
    ASSERT_EQ(m_doc.nFonti(), 2);
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("art. 1 c.c."));
}

// ---------------------------------------------------------------------------------------------
// The catalogue panel

TEST_F(TabInternaTest, CataloguePanelAtLoad)
{
    // At load the panel is hidden, its month and act combos show placeholders, and the search
    // button is not the default.
    frmTabInterna& f = *m_form;
    EXPECT_FALSE(mostrato(f.frameInterrogazioneCatalogo));
    EXPECT_EQ(f.frameInterrogazioneCatalogo->title(), QStringLiteral("Interrogazione catalogo"));
    EXPECT_EQ(f.frameRicercaEstremi->title(), QStringLiteral("Ricerca per estremi"));
    EXPECT_EQ(vociCombo(f.ComboCatalogoFonte), QStringList({"l.", "l. cost.", "d.p.r.", "d.l.",
                                                            "d.lg.", "d.p.c.m.", "dir. p.c.m."}));
    EXPECT_EQ(f.ComboCatalogoFonte->currentText(), QStringLiteral("Provvedimento"));
    EXPECT_EQ(f.ComboCatalogoMese->count(), 13);
    EXPECT_EQ(f.ComboCatalogoMese->currentText(), QStringLiteral("Mese"));
    EXPECT_TRUE(f.optIntero->isChecked());
    EXPECT_FALSE(f.optParte->isChecked());
    EXPECT_EQ(vociCombo(f.ComboParte), QStringList({"Tutte", "Almeno una", "Sequenza esatta"}));
    // The part combo starts with no current item, although it is not hidden.
    EXPECT_EQ(f.ComboParte->currentIndex(), -1);
    EXPECT_TRUE(mostrato(f.ComboParte));
    EXPECT_EQ(f.cmdCercaCatalogo->text(), QStringLiteral("&Ricerca"));
    EXPECT_EQ(f.cmdCercaCatalogo->toolTip(), QStringLiteral("Esegue ricerca per estremi"));
    EXPECT_EQ(f.cmdAbbandonaCatalogo->toolTip(),
              QStringLiteral("Abbandona consultazione catalogo"));
    EXPECT_TRUE(f.lblSuggerimento->text().startsWith(
        QStringLiteral("Un click sulla lista del risultato della ricerca")));
    EXPECT_EQ(f.txtCatalogoParola->accessibleName(),
              QStringLiteral("Parola/e del titolo del provvedimento"));
    EXPECT_FALSE(f.cmdCercaCatalogo->isDefault());

    // Choosing search by part selects "Tutte". Choosing search by whole title hides the part
    // combo.
    f.optParte->click();
    EXPECT_EQ(f.ComboParte->currentText(), QStringLiteral("Tutte"));
    f.optIntero->click();
    EXPECT_FALSE(mostrato(f.ComboParte));
}

// The catalogue path points at a file that does not exist. Opening reports it, keeps the panel
// hidden and the catalogue closed, and creates no file at that path.
TEST_F(TabInternaTest, AMissingOrForeignCatalogueIsToldAndThePanelHidden)
{
    const QString mancante = m_dir.filePath(QStringLiteral("mdb/catalogo norme.mdb"));
    m_form = std::make_unique<frmTabInterna>(m_doc, m_db, nullptr, mancante);
    m_dialogs.expectMessage(QStringLiteral("Manca il catalogo !"));
    m_form->cmdCatalogoFonti->click();
    EXPECT_FALSE(mostrato(m_form->frameInterrogazioneCatalogo));
    EXPECT_FALSE(m_form->catalogoAperto());
    EXPECT_FALSE(QFile::exists(mancante));
    EXPECT_FALSE(m_form->cmdCercaCatalogo->isDefault());

    // A file that is not an archive is reported with its path, and the panel stays hidden.
    const QString testo = test::makeNotAnArchive(m_dir.path(), QStringLiteral("testo.mdb"));
    m_form = std::make_unique<frmTabInterna>(m_doc, m_db, nullptr, testo);
    m_dialogs.expectMessage(QStringLiteral("Formato di database non riconosciuto: '%1' non è il "
                                           "catalogo delle norme.")
                                .arg(testo));
    m_form->cmdCatalogoFonti->click();
    EXPECT_FALSE(mostrato(m_form->frameInterrogazioneCatalogo));
    EXPECT_TRUE(m_dialogs.done());
}

// Opening the catalogue shows the panel, makes the search button the default and empties the year
// typed earlier.
TEST_F(TabInternaTest, SearchShowAndCloseTheCatalogue)
{
    frmTabInterna& f = *m_form;
    pagina(2);
    f.txtCatalogoAnno->setText(QStringLiteral("1999")); // reset by the opening
    f.cmdCatalogoFonti->click();
    ASSERT_TRUE(f.catalogoAperto());
    EXPECT_TRUE(mostrato(f.frameInterrogazioneCatalogo));
    EXPECT_TRUE(f.cmdCercaCatalogo->isDefault());
    EXPECT_TRUE(f.txtCatalogoAnno->text().isEmpty());

    // Nothing filled: no search, no box.
    f.cmdCercaCatalogo->click();
    EXPECT_EQ(f.lstRisultato->count(), 0);

    // Day 7 of August gives two hits. Each line is shown as "id) title --- description", and a
    // click on a line shows the title and description on two lines.
    f.txtCatalogoGiorno->setText(QStringLiteral("7"));
    scegli(f.ComboCatalogoMese, QStringLiteral("agosto"));
    f.cmdCercaCatalogo->click();
    ASSERT_EQ(f.lstRisultato->count(), 2);
    EXPECT_EQ(f.lstRisultato->item(0)->text(),
              QStringLiteral("12) Legge 7 agosto 1990, n. 241 --- Nuove norme in materia di "
                             "procedimento amministrativo e di diritto di accesso ai documenti "
                             "amministrativi"));
    emit f.lstRisultato->itemClicked(f.lstRisultato->item(0));
    EXPECT_EQ(f.txtRisultato->toPlainText().split(u'\n'),
              QStringList({QStringLiteral("Legge 7 agosto 1990, n. 241"),
                           QStringLiteral("Nuove norme in materia di procedimento "
                                          "amministrativo e di diritto di accesso ai documenti "
                                          "amministrativi")}));
    // The arrow keys show the next act as well.
    f.lstRisultato->setCurrentRow(0);
    QTest::keyClick(f.lstRisultato, Qt::Key_Down);
    EXPECT_TRUE(
        f.txtRisultato->toPlainText().startsWith(QStringLiteral("Legge 7 agosto 2015, n. 124\n")));

    // No hit: the box, and the list as it was.
    f.txtCatalogoAnno->setText(QStringLiteral("1800"));
    m_dialogs.expectMessage(QStringLiteral(
        "Non ci sono provvedimenti che soddisfano la ricerca - cambiare e riprovare"));
    f.cmdCercaCatalogo->click();
    EXPECT_EQ(f.lstRisultato->count(), 2);
    // Every field emptied: no search, no box, the lines stay.
    for (QLineEdit* box : {f.txtCatalogoGiorno, f.txtCatalogoAnno})
        box->clear();
    scegli(f.ComboCatalogoMese, QStringLiteral("Mese"));
    f.cmdCercaCatalogo->click();
    EXPECT_EQ(f.lstRisultato->count(), 2);

    // A line whose act has gone shows nothing.
    f.lstRisultato->addItem(QStringLiteral("999) Legge che non c'è --- x"));
    emit f.lstRisultato->itemClicked(f.lstRisultato->item(2));
    EXPECT_TRUE(f.txtRisultato->toPlainText().isEmpty());
    emit f.lstRisultato->itemDoubleClicked(f.lstRisultato->item(2));
    EXPECT_TRUE(mostrato(f.frameInterrogazioneCatalogo));

    // Abandoning hides the panel, closes the catalogue and gives the default button back.
    f.cmdAbbandonaCatalogo->click();
    EXPECT_FALSE(mostrato(f.frameInterrogazioneCatalogo));
    EXPECT_FALSE(f.catalogoAperto());
    EXPECT_FALSE(f.cmdCercaCatalogo->isDefault());
    EXPECT_TRUE(m_dialogs.done());
}

// Each case searches by act type, double-clicks the first hit and checks how the Normativa page is
// filled: kind, act, date and number. The panel closes after each fill.
TEST_F(TabInternaTest, ADoubleClickFillsTheNormativaPage)
{
    struct Caso {
        const char *cerca, *tipo, *atto, *giorno, *mese, *anno, *numero;
        // Whether the chosen kind shows the act list. "Legge costituzionale" hides it, so no act
        // is checked for that case.
        bool elencoAtti;
    };
    const Caso casi[] = {
        {"d.lg.", "Atti statali aventi forza di legge", "d.lg.", "5", "marzo", "1990", "", true},
        {"l. cost.", "Legge costituzionale", "", "9", "febbraio", "1948", "1", false},
        {"dir. p.c.m.", "Atti governativi e ministeriali", "dir. p.c.m.", "27", "gennaio", "1994",
         "", true},
        {"d.p.c.m.", "Atti governativi e ministeriali", "d.p.c.m.", "1", "marzo", "1991", "", true},
    };
    frmTabInterna& f = *m_form;
    PaginaInterna& g = pagina(2);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cerca);
        // A number typed beforehand is replaced by the act's number, or emptied when the act has
        // none, as in the d.lg. case.
        g.txtN->setText(QStringLiteral("99")); // replaced, even by no number
        f.cmdCatalogoFonti->click();
        scegli(f.ComboCatalogoFonte, QString::fromUtf8(c.cerca));
        f.cmdCercaCatalogo->click();
        ASSERT_GE(f.lstRisultato->count(), 1);
        emit f.lstRisultato->itemDoubleClicked(f.lstRisultato->item(0));
        EXPECT_EQ(g.ComboFonte->currentText(), QString::fromUtf8(c.tipo));
        EXPECT_EQ(mostrato(g.lstFonte), c.elencoAtti);
        if (c.elencoAtti) {
            EXPECT_EQ(selezionata(g.lstFonte), QString::fromUtf8(c.atto));
        }
        EXPECT_EQ(g.txtGG->text(), QString::fromUtf8(c.giorno));
        EXPECT_EQ(g.ComboMese->currentText(), QString::fromUtf8(c.mese));
        EXPECT_EQ(g.txtAA->text(), QString::fromUtf8(c.anno));
        EXPECT_EQ(g.txtN->text(), QString::fromUtf8(c.numero));
        EXPECT_FALSE(mostrato(f.frameInterrogazioneCatalogo));
        EXPECT_FALSE(f.catalogoAperto());
    }
    // The id above 32767 is shown and copied as any other.
    f.cmdCatalogoFonti->click();
    f.txtCatalogoParola->setText(QStringLiteral("danno ambientale"));
    f.cmdCercaCatalogo->click();
    ASSERT_EQ(f.lstRisultato->count(), 1);
    EXPECT_TRUE(f.lstRisultato->item(0)->text().startsWith(QStringLiteral("40000) ")));
    emit f.lstRisultato->itemDoubleClicked(f.lstRisultato->item(0));
    EXPECT_EQ(g.txtAA->text(), QStringLiteral("1990"));

    // After a fill-in the catalogue is closed: a search needs "Consulta catalogo" again.
    f.lstRisultato->clear();
    f.cmdCercaCatalogo->click();
    EXPECT_EQ(f.lstRisultato->count(), 0);

    // And the page stores what was filled in.
    g.cmdSalva->click();
    // The stored text is built from the page as the last double-click left it.
    EXPECT_EQ(m_doc.fonti[m_doc.nFonti() - 1].testo, QStringLiteral("d.lg. 5 marzo 1990"));
}

// A kind that hides the act list leaves the kind box under its label, where the user picked
// it, instead of dropping it to the foot of the page.
TEST_F(TabInternaTest, TheKindBoxStaysUnderItsLabel)
{
    // The window is given a size and shown, and the layout is activated, so that the geometries
    // checked are real ones.
    m_form->resize(1100, 700);
    m_form->show();
    for (const auto& [p, tipo] : {std::pair{4, "Cost."}, std::pair{1, "c.c."}}) {
        PaginaInterna& g = pagina(p);
        scegli(g.ComboFonte, QString::fromUtf8(tipo));
        ASSERT_FALSE(mostrato(g.lstFonte));
        m_form->layout()->activate();
        // Label and box at the top of the page's frame, the label no taller than its text.
        EXPECT_LT(g.ComboFonte->geometry().top(), 80) << tipo;
        EXPECT_LT(g.LabelFonte->height(), 40) << tipo;
    }
}

// The catalogue panel takes its room beside the page: the partition and date boxes keep room
// for what they hold (an article "2043-bis", a year).
TEST_F(TabInternaTest, TheCataloguePanelLeavesThePageBoxesTheirRoom)
{
    // The text width is measured with the article box's own font, so the check holds at any font
    // size. Every partition and date box must be wider than an eight-character article while the
    // panel is open beside the page.
    m_form->resize(1100, 700);
    m_form->show();
    PaginaInterna& g = pagina(2);
    m_form->cmdCatalogoFonti->click();
    ASSERT_TRUE(mostrato(m_form->frameInterrogazioneCatalogo));
    m_form->layout()->activate();
    const int otto = g.txtArt->fontMetrics().horizontalAdvance(QStringLiteral("2043-bis"));
    for (const QLineEdit* box : {g.txtArt, g.txtComma, g.txtLett, g.txtAll, g.txtGG, g.txtAA})
        EXPECT_GT(box->width(), otto) << box->objectName().toStdString();
}
