/*
 * Tests the form that enters sources outside domestic law: five tab pages, each a PaginaAltraFonte
 * with its own kind combo, name list, date, partition and free-text boxes, plus a treaty finder
 * frame that belongs to the form and serves page 0. The fixture builds a small archive with
 * archivioAltreFonti and a DocumentoInMemoria already holding one Italian source, so a stored
 * source shows up as nFonti() rising from 1. The helpers drive widgets as the user does:
 * scegliTipo emits activated after changing the index, and scegliNome emits only the click. Modal
 * list pickers are answered through FinestraModale and messages are scripted with ScriptedDialogs,
 * which check text, buttons, title and order.
 */
#include "gui/controlli.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "sources/altrafonte.h"
#include "sources/frmlista.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/pulsantifonti.h"
#include "support/altrafontefixture.h"
#include "support/finestramodale.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

// Picks a kind as the user does: from the combo's list.
void scegliTipo(PaginaAltraFonte& g, const QString& voceTipo)
{
    // findText gives -1 for a missing entry; ASSERT_GE then returns from this helper only, with
    // the failure recorded.
    const int i = g.ComboFonte->findText(voceTipo);
    ASSERT_GE(i, 0) << voceTipo.toStdString();
    g.ComboFonte->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction; the form
    // reacts to activated, so the helper emits it itself.
    emit g.ComboFonte->activated(i);
}

void scegliNome(PaginaAltraFonte& g, const QString& nome)
{
    // The name must appear exactly once, so the click cannot land on the wrong line.
    const auto trovati = g.lstFonte->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1) << nome.toStdString();
    {
        // The mouse's press selects the line; its release is the click.
        const QSignalBlocker pressione(g.lstFonte);
        // While the blocker lives, moving the current item emits no signal at all, so only the
        // itemClicked below reaches the form.
        g.lstFonte->setCurrentItem(trovati.front());
    }
    emit g.lstFonte->itemClicked(trovati.front());
}

// The form over a small archive and a document holding one Italian source and adding sources.
class AltraFonteTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = test::archivioAltreFonti(m_dir.path());
        // The document already holds one source and is flagged as adding sources, so every count
        // in these tests starts at 1.
        m_doc.nuovaFonte = true;
        FonteRec& f = m_doc.fonti.append();
        f.testo = QStringLiteral("l. 241/1990");
        f.tp = QStringLiteral("LIO");
        // The form is built only after the document and the archive it is given are ready.
        m_form = std::make_unique<frmTabAltraFonte>(m_doc, m_db);
    }

    PaginaAltraFonte& pagina(int p)
    {
        // The tab is made current first, as a user would click it, and then the page's widgets are
        // returned.
        m_form->SSTabAltra->setCurrentIndex(p);
        return m_form->pagine[std::size_t(p)];
    }

    // Shown on its page, whatever tab is current.
    static bool mostrato(const QWidget* w) { return !w->isHidden(); }

    // Members are destroyed in reverse order, so the form goes before the document and archive it
    // was given, and the temporary directory goes last.
    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    DocumentoInMemoria m_doc;
    std::unique_ptr<frmTabAltraFonte> m_form;
    // Lives for the whole test, so any message shown without being scripted is caught.
    ScriptedDialogs m_dialogs;
};

} // namespace

TEST_F(AltraFonteTest, FivePagesWithTheirListsAndCaptions)
{
    frmTabAltraFonte& f = *m_form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tipi di diritto diverso da quello interno"));
    QStringList schede;
    for (int i = 0; i < f.SSTabAltra->count(); ++i)
        schede << f.SSTabAltra->tabText(i);
    EXPECT_EQ(schede, (QStringList{"Diritto internazionale", "Diritto comunitario",
                                   "Diritto straniero", "Diritto canonico", "Fonti storiche"}));
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        PaginaAltraFonte& g = pagina(p);
        // Before a kind is picked, each page's combo shows its tab's caption as text.
        EXPECT_EQ(g.ComboFonte->currentText(), schede[p]);
        EXPECT_EQ(vociCombo(g.ComboFonte), altrafonte::vociTipo(p));
        EXPECT_EQ(g.ComboMese->count(), 13);
        EXPECT_EQ(g.ComboMese->currentText(), QStringLiteral("Mese"));
        EXPECT_FALSE(g.ComboMese->isEditable());
        for (QComboBox* c : {g.ComboRipA, g.ComboRipC}) {
            // Both partition combos hold 14 entries, the last being quinquiesdecies, and show the
            // placeholder Ripartizione.
            EXPECT_EQ(c->count(), 14);
            EXPECT_EQ(c->itemText(13), QStringLiteral("quinquiesdecies"));
            EXPECT_EQ(testoCombo(c), QStringLiteral("Ripartizione"));
        }
        // The page index gives each save button its own mnemonic digit, from &0 to &4.
        EXPECT_EQ(g.cmdSalva->text(), QStringLiteral("Salva &%1").arg(p));
        EXPECT_EQ(g.cmdClear->toolTip(), QStringLiteral("Pulisce tutti i campi: e SALVA!"));
        EXPECT_EQ(g.cmdEsciSalva->toolTip(), QStringLiteral("Esce e salva la fonte corrente"));
        EXPECT_EQ(g.cmdAbbandona->toolTip(), QStringLiteral("Esce senza salvare"));
        EXPECT_TRUE(g.cmdAid->text().isEmpty());
        EXPECT_FALSE(g.cmdAid->icon().isNull());
        EXPECT_EQ(g.cmdAid->accessibleName(), QStringLiteral("Formalismo"));
        EXPECT_EQ(g.txtLibero->accessibleName(), QStringLiteral("Testo libero"));
        EXPECT_EQ(g.txtArt->accessibleName(), QStringLiteral("Articolo"));
        EXPECT_FALSE(mostrato(g.FrameAltro));
        // Only the foreign-law page, index 2, shows the state box and its list button.
        EXPECT_EQ(mostrato(g.txtStato) && mostrato(g.cmdListaStati), p == 2);
        EXPECT_TRUE(g.lstFonte->count() == 0);
    }
    // Both section lists: every code, ascending.
    const QStringList sezioni{"I", "II", "III", "lav"};
    EXPECT_EQ(righeLista(f.pagine[0].lstElenco2), sezioni);
    EXPECT_EQ(righeLista(f.pagine[1].lstElenco2), sezioni);
    // The canon-law page lists the archive's cities in this order.
    EXPECT_EQ(righeLista(f.pagine[3].lstElenco1), (QStringList{"Ancona", "Bari", "Roma"}));
    EXPECT_EQ(testoCombo(f.pagine[3].ComboRegione), QStringLiteral("Regione"));
    // The region combo has 20 entries; index 18 is VA - Valle d'Aosta.
    EXPECT_EQ(f.pagine[3].ComboRegione->count(), 20);
    EXPECT_EQ(f.pagine[3].ComboRegione->itemText(18), QStringLiteral("VA - Valle d'Aosta"));
    // The treaty finder stays hidden until the NIT kind is picked.
    EXPECT_FALSE(mostrato(f.frameNIT));
}

TEST_F(AltraFonteTest, EachPageKeepsItsValuesAcrossTabsUntilItsOwnClear)
{
    PaginaAltraFonte& storica = pagina(4);
    scegliTipo(storica, altrafonte::voce::FSC);
    storica.txtLibero->setText(QStringLiteral("Codice"));
    PaginaAltraFonte& straniera = pagina(2);
    straniera.txtAA->setText(QStringLiteral("1804"));
    straniera.ComboMese->setCurrentIndex(3);
    // Switching to page 0 leaves the values typed on pages 4 and 2 untouched.
    pagina(0);
    EXPECT_EQ(storica.ComboFonte->currentText(), altrafonte::voce::FSC);
    EXPECT_EQ(storica.txtLibero->text(), QStringLiteral("Codice"));
    EXPECT_EQ(straniera.txtAA->text(), QStringLiteral("1804"));

    scegliTipo(straniera, altrafonte::voce::NS);
    straniera.txtLibero->setText(QStringLiteral("Code civil"));
    straniera.txtStato->setText(QStringLiteral("Francia"));
    straniera.ComboRipA->setCurrentIndex(straniera.ComboRipA->findText(QStringLiteral("bis")));
    straniera.chkOrd->setChecked(true);
    // The values make a complete source, so Clear stores it without any message before clearing
    // the page.
    straniera.cmdClear->click(); // stored, then cleared
    EXPECT_TRUE(m_dialogs.messages().empty());
    EXPECT_EQ(straniera.ComboFonte->currentText(), QStringLiteral("Diritto straniero"));
    // Month and partition return to their placeholders, and the kind returns to the page caption.
    EXPECT_EQ(straniera.ComboMese->currentText(), QStringLiteral("Mese"));
    EXPECT_EQ(testoCombo(straniera.ComboRipA), QStringLiteral("Ripartizione"));
    EXPECT_TRUE(straniera.txtAA->text().isEmpty());
    EXPECT_FALSE(straniera.chkOrd->isChecked());
    // The state box is not the clear's business.
    EXPECT_EQ(straniera.txtStato->text(), QStringLiteral("Francia"));
    EXPECT_EQ(storica.txtLibero->text(), QStringLiteral("Codice"));
    // One source from the fixture plus the one Clear stored.
    EXPECT_EQ(m_doc.nFonti(), 2);
}

TEST_F(AltraFonteTest, OpeningOnTheCanonLawPage)
{
    PaginaAltraFonte& g = pagina(3);
    EXPECT_EQ(g.ComboFonte->currentText(), QStringLiteral("Diritto canonico"));
    // The caption is only the edit text: no kind item is selected.
    EXPECT_EQ(g.ComboFonte->currentIndex(), -1);
    EXPECT_EQ(g.lstFonte->count(), 0);
    EXPECT_FALSE(mostrato(g.FrameAltro));
    // Neither the decree box nor the frame that holds it shows before a kind is picked.
    EXPECT_FALSE(mostrato(g.chkDecr) && mostrato(g.FrameAltro));
}

TEST_F(AltraFonteTest, EachKindLaysOutItsPage)
{
    using namespace altrafonte;
    // NIT: the free text and the finder, no name list, no date.
    PaginaAltraFonte& p0 = pagina(0);
    // NIT shows the free text, the partitions and the form's treaty finder, but no name list,
    // dates or second info box.
    scegliTipo(p0, voce::NIT);
    EXPECT_TRUE(mostrato(p0.txtLibero) && mostrato(p0.LabelLibero) &&
                mostrato(p0.FrameRipartizioni) && mostrato(m_form->frameNIT));
    EXPECT_FALSE(mostrato(p0.lstFonte) || mostrato(p0.FrameEstremi) || mostrato(p0.txtInfo2));
    // Picking another kind hides the finder again and fills the name list for that kind.
    scegliTipo(p0, voce::NIA);
    EXPECT_FALSE(mostrato(m_form->frameNIT));
    EXPECT_EQ(righeLista(p0.lstFonte), (QStringList{"Cons. Eur.", "ONU Ass. Gen."}));
    EXPECT_TRUE(mostrato(p0.lstFonte) && mostrato(p0.FrameEstremi));
    EXPECT_FALSE(mostrato(p0.FrameRipartizioni) || mostrato(p0.lstElenco2));
    // The box is ticked so that the check below can show that picking GEI clears it.
    p0.chkDecr->setChecked(true);
    scegliTipo(p0, voce::GEI);
    EXPECT_EQ(righeLista(p0.lstFonte), QStringList{"C. int. giust."});
    EXPECT_TRUE(mostrato(p0.FrameAltro) && mostrato(p0.lstElenco2) && mostrato(p0.txtInfo2));
    EXPECT_FALSE(p0.chkDecr->isChecked());

    // EU conventions: the free text without its label.
    PaginaAltraFonte& p1 = pagina(1);
    // The EU conventions kind shows the free text without its label.
    scegliTipo(p1, voce::NICConvenzioni);
    EXPECT_EQ(righeLista(p1.lstFonte), (QStringList{"Conv. Roma", "Conv. UE"}));
    EXPECT_TRUE(mostrato(p1.txtLibero) && mostrato(p1.FrameEstremi));
    EXPECT_FALSE(mostrato(p1.LabelLibero));
    // The derived-law kind hides the free text.
    scegliTipo(p1, voce::NICDerivato);
    EXPECT_EQ(righeLista(p1.lstFonte), (QStringList{"Dir. CE", "Reg. CE"}));
    EXPECT_FALSE(mostrato(p1.txtLibero));

    // Both foreign kinds: the state box and its list button.
    PaginaAltraFonte& p2 = pagina(2);
    for (const QString& v : {voce::NS, voce::GS}) {
        scegliTipo(p2, v);
        EXPECT_TRUE(mostrato(p2.txtStato) && mostrato(p2.cmdListaStati) && mostrato(p2.LabelStato));
        EXPECT_FALSE(mostrato(p2.lstFonte));
        // The ampersand makes S the mnemonic of the state-list button.
        EXPECT_EQ(p2.cmdListaStati->text(), QStringLiteral("lista &Stati"));
    }

    // Canon law: FCC relabels and offers one name; FCG restores; FCC after FCG keeps the boxes.
    PaginaAltraFonte& p3 = pagina(3);
    // FCC relabels article and comma as Canone and Paragrafo, in the captions and in the
    // accessible names alike.
    scegliTipo(p3, voce::FCC);
    EXPECT_EQ(p3.LabelArt->text(), QStringLiteral("Canone"));
    EXPECT_EQ(p3.LabelComma->text(), QStringLiteral("Paragrafo"));
    EXPECT_EQ(p3.txtArt->accessibleName(), QStringLiteral("Canone"));
    EXPECT_EQ(p3.txtComma->accessibleName(), QStringLiteral("Paragrafo"));
    EXPECT_EQ(righeLista(p3.lstFonte), QStringList{"C. Iur. Can."});
    EXPECT_FALSE(mostrato(p3.txtLibero) || mostrato(p3.FrameRegione));
    // FCG restores the usual captions and shows the region frame and the city list.
    scegliTipo(p3, voce::FCG);
    EXPECT_EQ(p3.LabelArt->text(), QStringLiteral("Articolo"));
    EXPECT_EQ(p3.LabelComma->text(), QStringLiteral("Comma"));
    EXPECT_EQ(p3.txtComma->accessibleName(), QStringLiteral("Comma"));
    EXPECT_EQ(righeLista(p3.lstFonte),
              (QStringList{"Trib. Eccl. Reg.", "Rota Rom.", "Trib. Eccl. Dioc."}));
    EXPECT_TRUE(mostrato(p3.FrameAltro) && mostrato(p3.FrameRegione) && mostrato(p3.lstElenco1));
    // FCC picked after FCG keeps the frame FCG showed.
    scegliTipo(p3, voce::FCC);
    EXPECT_TRUE(mostrato(p3.FrameAltro));
    scegliTipo(p3, voce::FCA);
    // FCA shows the free text in place of the name list.
    EXPECT_FALSE(mostrato(p3.lstFonte));
    EXPECT_TRUE(mostrato(p3.txtLibero));

    // History: FSE has no names; FSB its four sub-kinds.
    PaginaAltraFonte& p4 = pagina(4);
    scegliTipo(p4, voce::FSE);
    EXPECT_FALSE(mostrato(p4.lstFonte) || mostrato(p4.FrameEstremi) ||
                 mostrato(p4.FrameRipartizioni));
    // FSB lists four sub-kinds, each ending in its code between asterisks.
    scegliTipo(p4, voce::FSB);
    EXPECT_EQ(righeLista(p4.lstFonte),
              (QStringList{"giuridiche (*FSBG*)", "papirologiche (*FSBP*)", "epigrafiche (*FSBE*)",
                           "letterarie (*FSBL*)"}));

    // Typing a kind runs nothing and adds no item.
    p4.ComboFonte->setEditText(QStringLiteral("Fonti ebraiche (*FSE*)"));
    // Typing emits no activated, so the page keeps the FSB layout and the combo keeps its 7 items.
    EXPECT_TRUE(mostrato(p4.lstFonte));
    EXPECT_EQ(p4.ComboFonte->count(), 7);
}

TEST_F(AltraFonteTest, EveryKindFitsA1366By768ScreenWithTheWholeKindShownAtTheTop)
{
    frmTabAltraFonte& f = *m_form;
    f.show();
    for (int p = 0; p < 5; ++p) {
        PaginaAltraFonte& g = pagina(p);
        f.layout()->activate();
        // The kind combo's top before any kind is picked is the reference for every kind of the
        // page.
        const int inAlto = g.ComboFonte->y();
        for (const QString& v : altrafonte::vociTipo(p)) {
            SCOPED_TRACE(v.toStdString());
            scegliTipo(g, v);
            // The layout is recomputed before measuring, so the sizes reflect the kind just
            // picked.
            f.layout()->activate();
            // Screen less the task bar and the title bar.
            EXPECT_LE(f.minimumSizeHint().width(), 1366);
            // A height of 700 is what the 768 screen leaves once the task bar and the title bar
            // are taken off.
            EXPECT_LE(f.minimumSizeHint().height(), 700);
            EXPECT_LE(f.height(), 700);
            // The code stands at the end of the kind: the whole text must show.
            EXPECT_GE(g.ComboFonte->width(), g.ComboFonte->fontMetrics().horizontalAdvance(v));
            // A hidden name list does not move the kind away from the top of its column.
            EXPECT_EQ(g.ComboFonte->y(), inAlto);
        }
    }
}

TEST_F(AltraFonteTest, ExitAndSaveClosesOnlyAfterAStoredSource)
{
    PaginaAltraFonte& g = pagina(1);
    m_dialogs.expectMessage(QStringLiteral("Nessuna fonte immessa!"), Buttons::Ok, Icon::None,
                            QStringLiteral("Attenzione"), Answer::Ok);
    // Nothing stored yet: the warning shows and the form stays open, not accepted.
    g.cmdEsciSalva->click();
    EXPECT_NE(m_form->result(), QDialog::Accepted);
    EXPECT_EQ(m_doc.nFonti(), 1);

    scegliTipo(g, altrafonte::voce::GEC);
    scegliNome(g, QStringLiteral("C. Giust."));
    g.txtGG->setText(QStringLiteral("15"));
    g.ComboMese->setCurrentText(QStringLiteral("marzo"));
    g.txtAA->setText(QStringLiteral("2005"));
    // A complete source is stored and the form accepted in a single click.
    g.cmdEsciSalva->click();
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
    ASSERT_EQ(m_doc.nFonti(), 2);
    // The text joins the name with day, month name and year: "C. Giust." plus 15 marzo 2005.
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("C. Giust. 15 marzo 2005"));
    EXPECT_EQ(m_doc.fonti[1].tp, QStringLiteral("GEC"));
    EXPECT_TRUE(m_dialogs.done());
}

TEST_F(AltraFonteTest, AbandonKeepsWhatWasStored)
{
    PaginaAltraFonte& g = pagina(4);
    scegliTipo(g, altrafonte::voce::FSC);
    g.txtLibero->setText(QStringLiteral("Codice di Hammurabi"));
    // The first save stores the source; the page keeps its values.
    g.cmdSalva->click();
    g.cmdSalva->click(); // the page keeps its values: a second equal source
    // One from the fixture plus two saves gives 3.
    ASSERT_EQ(m_doc.nFonti(), 3);
    EXPECT_EQ(m_doc.fonti[2].testo, m_doc.fonti[1].testo);
    g.cmdAbbandona->click();
    // Abandon rejects the dialog but does not remove the sources already stored.
    EXPECT_EQ(m_form->result(), QDialog::Rejected);
    EXPECT_EQ(m_doc.fonti[1].tp, QStringLiteral("FSC"));
    EXPECT_TRUE(m_dialogs.messages().empty());
}

TEST_F(AltraFonteTest, TheEntryConventionsBox)
{
    // The conventions box uses CR LF line breaks and the title Formalismo.
    m_dialogs.expectMessage(
        QStringLiteral("--> Non occorre mettere gli zeri a sinistra a nessun tipo di "
                       "informazione numerica.\r\n--> L'anno deve essere nella forma 'aaaa'\r\n"
                       "--> Le parentesi fisse nei testi liberi vengono messe automaticamente"),
        Buttons::Ok, Icon::None, QStringLiteral("Formalismo"), Answer::Ok);
    pagina(2).cmdAid->click();
    EXPECT_TRUE(m_dialogs.done());
}

TEST_F(AltraFonteTest, TypeAheadInTheSectionsAndCities)
{
    PaginaAltraFonte& g = pagina(3);
    // Typing selects the first city starting with the text, case-insensitively, and leaves the
    // typed text as it is.
    QTest::keyClicks(g.txtInfo1, QStringLiteral("b"));
    EXPECT_EQ(g.lstElenco1->currentItem()->text(), QStringLiteral("Bari"));
    EXPECT_EQ(g.txtInfo1->text(), QStringLiteral("b"));
    g.txtInfo1->setText(QStringLiteral("x"));
    // A text matching no city leaves the list without a selection.
    EXPECT_TRUE(g.lstElenco1->selectedItems().isEmpty());
    emit g.lstElenco1->itemDoubleClicked(g.lstElenco1->item(2));
    // A double click copies the city into the box.
    EXPECT_EQ(g.txtInfo1->text(), QStringLiteral("Roma"));

    PaginaAltraFonte& p1 = pagina(1);
    // From the second line on, then the first.
    QTest::keyClicks(p1.txtInfo2, QStringLiteral("I"));
    // The lines are I, II, III, lav; the search starts at row 1, so "I" lands on II and not on I.
    EXPECT_EQ(p1.lstElenco2->currentRow(), 1);
}

namespace {

// The list picker as the user answers it: `scelta` double-clicks that line, -1 cancels.
struct RispostaLista {
    // aperture counts how often the picker was shown; righe keeps the lines of the last one shown.
    int aperture = 0;
    QStringList righe;
};

test::FinestraModale rispondiLista(RispostaLista& r, int scelta)
{
    // r is captured by reference, so it must outlive the returned handler, as it does inside the
    // tests' blocks.
    return test::FinestraModale([&r, scelta](QDialog& d) {
        // A dialog that is not a frmLista makes the reference cast throw std::bad_cast.
        auto& lista = dynamic_cast<frmLista&>(d);
        ++r.aperture;
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Lista"));
        EXPECT_EQ(lista.Label1->text(),
                  QStringLiteral("Scegli dalla lista: doppio click per il recupero del dato"));
        r.righe = righeLista(lista.lstLista);
        // -1 closes through the exit button; otherwise the chosen line is double-clicked, which is
        // how a value is taken.
        if (scelta < 0)
            lista.cmdEsci->click();
        else
            emit lista.lstLista->itemDoubleClicked(lista.lstLista->item(scelta));
        return lista.result();
    });
}

} // namespace

TEST_F(AltraFonteTest, TheStatesListReplacesTheStateBox)
{
    PaginaAltraFonte& g = pagina(2);
    g.txtStato->setText(QStringLiteral("Belgio"));
    RispostaLista r;
    {
        // Each answer lives in its own block, around the one click that opens the picker.
        auto finestra = rispondiLista(r, -1);
        g.cmdListaStati->click();
    }
    EXPECT_EQ(r.righe, (QStringList{"Austria", "Égitto", "Francia", "Svezia"}));
    // Cancelling keeps the typed state and sets no chosen entry in the module.
    EXPECT_EQ(g.txtStato->text(), QStringLiteral("Belgio"));
    EXPECT_TRUE(modulo().voceScelta.isEmpty());
    {
        auto finestra = rispondiLista(r, 2);
        g.cmdListaStati->click();
    }
    EXPECT_EQ(g.txtStato->text(), QStringLiteral("Francia"));
    // A pick replaces the box's text and is also left in the module's voceScelta.
    EXPECT_EQ(modulo().voceScelta, QStringLiteral("Francia"));
    EXPECT_EQ(r.aperture, 2);
}

TEST_F(AltraFonteTest, TheConventionsListFillsTheEuPage)
{
    const QStringList colonne{"fonte", "tp", "testo", "giorno", "mese", "anno", "numero", "altro"};
    // Rows for fonte 30: the second has a null numero, the third an empty month and a free text
    // holding a pipe.
    std::vector<QVariantList> convenzioni = {
        {30, "NIC", "Conv. UE 1 gennaio 1990", "1", "1", "1990", "", "prima"},
        {30, "NIC", "Conv. UE 27 settembre 1968 (Bruxelles)", "27", "9", "1968", QVariant(),
         "Bruxelles"},
        {30, "NIC", "Conv. UE 5 (a|b)", "5", "", "2001", "8", "a|b"},
    };
    test::inserisciRighe(*m_db, "TabFonte", colonne, convenzioni);

    PaginaAltraFonte& g = pagina(1);
    scegliTipo(g, altrafonte::voce::NICConvenzioni);
    // Article and number are filled before the pick, to show which boxes the pick overwrites.
    g.txtArt->setText(QStringLiteral("4"));
    g.txtN->setText(QStringLiteral("99"));
    RispostaLista r;
    {
        auto finestra = rispondiLista(r, 1);
        scegliNome(g, QStringLiteral("Conv. UE"));
    }
    // The picker numbers its lines from 1 as "k) text", in the order the rows were inserted.
    EXPECT_EQ(r.righe,
              (QStringList{"1) Conv. UE 1 gennaio 1990",
                           "2) Conv. UE 27 settembre 1968 (Bruxelles)", "3) Conv. UE 5 (a|b)"}));
    EXPECT_EQ(g.txtGG->text(), QStringLiteral("27"));
    EXPECT_EQ(g.ComboMese->currentText(), QStringLiteral("settembre"));
    // Day 27, month 9 shown as settembre, and year 1968 come from the row's columns.
    EXPECT_EQ(g.txtAA->text(), QStringLiteral("1968"));
    // The null numero empties the number box; the altro column becomes the free text.
    EXPECT_TRUE(g.txtN->text().isEmpty());
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("Bruxelles"));
    EXPECT_EQ(g.txtArt->text(), QStringLiteral("4")); // the rest of the page stays
    EXPECT_EQ(g.lstFonte->currentItem()->text(), QStringLiteral("Conv. UE"));

    {
        auto finestra = rispondiLista(r, 2);
        scegliNome(g, QStringLiteral("Conv. UE"));
    }
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("a|b"));
    EXPECT_EQ(g.ComboMese->currentText(), QStringLiteral("Mese")); // no month number
    // The third row's numero fills the number box.
    EXPECT_EQ(g.txtN->text(), QStringLiteral("8"));

    // Cancelling changes nothing; other names and other pages open nothing.
    {
        auto finestra = rispondiLista(r, -1);
        scegliNome(g, QStringLiteral("Conv. UE"));
    }
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("a|b"));
    EXPECT_EQ(r.aperture, 3);
    // Conv. Roma opens no picker, and neither does a name on another page: the count stays at 3.
    scegliNome(g, QStringLiteral("Conv. Roma"));
    PaginaAltraFonte& p0 = pagina(0);
    scegliTipo(p0, altrafonte::voce::NIA);
    scegliNome(p0, QStringLiteral("ONU Ass. Gen."));
    EXPECT_EQ(r.aperture, 3);

    // The arrow keys reach the name as the mouse does.
    m_form->show();
    // The form is shown and page 1 made current so that the key presses reach the list.
    pagina(1);
    {
        auto finestra = rispondiLista(r, 0);
        // Down moves from Conv. Roma to Conv. UE and opens the picker once; Up back to Conv. Roma
        // opens nothing.
        QTest::keyClick(g.lstFonte, Qt::Key_Down);
        QTest::keyClick(g.lstFonte, Qt::Key_Up);
    }
    EXPECT_EQ(r.aperture, 4);
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("prima"));

    // However many conventions there are, the last one is listed and brings its details.
    std::vector<QVariantList> altre;
    // Nine more rows, numbered 4 to 12, all with month 3, bring the list to twelve conventions.
    for (int k = 4; k <= 12; ++k)
        altre.push_back({30, "NIC", QStringLiteral("Conv. UE n. %1").arg(k), "", "3", "2010",
                         QString::number(k), ""});
    test::inserisciRighe(*m_db, "TabFonte", colonne, altre);
    pagina(1);
    {
        auto finestra = rispondiLista(r, 11);
        scegliNome(g, QStringLiteral("Conv. UE"));
    }
    EXPECT_EQ(r.righe.size(), 12);
    EXPECT_EQ(r.righe.back(), QStringLiteral("12) Conv. UE n. 12"));
    EXPECT_EQ(g.txtN->text(), QStringLiteral("12"));
    // Month 3 is shown as marzo.
    EXPECT_EQ(g.ComboMese->currentText(), QStringLiteral("marzo"));
}

TEST_F(AltraFonteTest, TheTreatyFinderListsSearchesAndCompletes)
{
    PaginaAltraFonte& g = pagina(0);
    frmTabAltraFonte& f = *m_form;
    EXPECT_EQ(f.frameNIT->title(), QStringLiteral("Trattati, accordi, convenzioni internazionali"));
    EXPECT_EQ(f.cmdAbbandonaNIT->toolTip(), QStringLiteral("Esce senza salvare"));
    // Text typed in the finder before NIT is picked is cleared when NIT shows it.
    f.txtLiberoNIT->setText(QStringLiteral("1"));
    scegliTipo(g, altrafonte::voce::NIT);
    // Each line is the treaty id followed by ") " and the name, so id 10 reads "10)".
    const QStringList tutti{"1) Carta delle Nazioni Unite", "2) Trattato di Roma",
                            "10) Convenzione di Vienna sul diritto dei trattati"};
    EXPECT_TRUE(mostrato(f.frameNIT));
    EXPECT_EQ(righeLista(f.lstNIT), tutti);
    // Tab goes from the kind to the finder under it, then to the page's other column.
    QStringList ordine;
    // Walks the focus chain from the kind combo to the comma box, keeping named, visible widgets
    // that take Tab focus.
    for (QWidget* w = g.ComboFonte; w != g.txtComma; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && w->isVisibleTo(&f) && w->focusPolicy() & Qt::TabFocus)
            ordine << w->objectName();
    EXPECT_EQ(ordine, (QStringList{"ComboFonte", "lstNIT", "txtLiberoNIT", "txtNIT", "optIntero",
                                   "optParte", "cmdCercaNIT", "cmdClearNIT", "cmdSalvaNIT",
                                   "cmdAbbandonaNIT", "txtArt", "ComboRipA"}));
    EXPECT_TRUE(f.txtLiberoNIT->text().isEmpty());
    EXPECT_TRUE(f.optIntero->isChecked());
    EXPECT_FALSE(mostrato(f.ComboParte));
    // Picking the part option shows the part combo, set to Tutte.
    QTest::mouseClick(f.optParte, Qt::LeftButton);
    EXPECT_TRUE(mostrato(f.ComboParte));
    EXPECT_EQ(f.ComboParte->currentText(), QStringLiteral("Tutte"));

    // Searching: an empty box does nothing, a miss keeps the list, a hit lists the rows.
    f.cmdCercaNIT->click();
    EXPECT_EQ(righeLista(f.lstNIT), tutti);
    f.txtNIT->setText(QStringLiteral("ginevra"));
    // A search matching nothing shows this message and keeps the list unchanged.
    m_dialogs.expectMessage(
        QStringLiteral("Non ci sono atti che soddisfano la ricerca - cambiare e riprovare"));
    f.cmdCercaNIT->click();
    EXPECT_TRUE(m_dialogs.done());
    EXPECT_EQ(righeLista(f.lstNIT), tutti);
    f.txtNIT->setText(QStringLiteral("trattato carta"));
    // With "Almeno una", a line matching either word is kept: carta and trattato each find one
    // treaty.
    f.ComboParte->setCurrentText(QStringLiteral("Almeno una"));
    f.cmdCercaNIT->click();
    EXPECT_EQ(righeLista(f.lstNIT),
              (QStringList{"1) Carta delle Nazioni Unite", "2) Trattato di Roma"}));
    // Clear brings the full list back, empties the search box and resets the option to the whole
    // text.
    f.cmdClearNIT->click();
    EXPECT_EQ(righeLista(f.lstNIT), tutti);
    EXPECT_TRUE(f.txtNIT->text().isEmpty());
    EXPECT_TRUE(f.optIntero->isChecked());

    // Typing completes the line: "1" finds line "10) ..." first, counting from the second.
    QTest::keyClicks(f.txtLiberoNIT, QStringLiteral("1"));
    EXPECT_EQ(f.txtLiberoNIT->text(), tutti[2]);
    // The completed tail stays selected, so the next key typed replaces it.
    EXPECT_EQ(f.txtLiberoNIT->selectedText(), tutti[2].mid(1));
    QTest::keyClicks(f.txtLiberoNIT, QStringLiteral(")"));
    EXPECT_EQ(f.txtLiberoNIT->text(), tutti[0]);
    EXPECT_EQ(f.lstNIT->currentRow(), 0);
    f.txtLiberoNIT->clear();
    QTest::keyClicks(f.txtLiberoNIT, QStringLiteral("9"));
    // A "9" that matches no line is not kept in the box, and the list loses its selection.
    EXPECT_TRUE(f.txtLiberoNIT->text().isEmpty());
    EXPECT_TRUE(f.lstNIT->selectedItems().isEmpty());
    emit f.lstNIT->itemClicked(f.lstNIT->item(1));
    EXPECT_EQ(f.txtLiberoNIT->text(), tutti[1]);
    // The arrow keys pick as a click does.
    m_form->show();
    // With the form shown, Down and Up move the current line and copy it into the box, as a click
    // does.
    QTest::keyClick(f.lstNIT, Qt::Key_Down);
    EXPECT_EQ(f.txtLiberoNIT->text(), tutti[2]);
    QTest::keyClick(f.lstNIT, Qt::Key_Up);
    EXPECT_EQ(f.txtLiberoNIT->text(), tutti[1]);

    // "Salva &NIT" hands the line to the page.
    f.cmdSalvaNIT->click();
    // Saving from the finder hides it and puts the chosen line into the page's free text.
    EXPECT_FALSE(mostrato(f.frameNIT));
    EXPECT_EQ(g.txtLibero->text(), tutti[1]);
    g.cmdSalva->click();
    ASSERT_EQ(m_doc.nFonti(), 2);
    // The stored text drops the "2) " prefix; the stored fonte is Tratt. Roma.
    EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("Trattato di Roma"));
    EXPECT_EQ(m_doc.fonti[1].fonte, QStringLiteral("Tratt. Roma"));

    // An empty line box empties the page's free text, and the save finds no act.
    scegliTipo(g, altrafonte::voce::NIT);
    // With an empty line box, saving from the finder empties the page's free text.
    f.cmdSalvaNIT->click();
    EXPECT_TRUE(g.txtLibero->text().isEmpty());
    m_dialogs.expectMessage(QStringLiteral("Manca l'atto!"));
    // The page's save then finds no act: the warning shows and nothing is stored.
    g.cmdSalva->click();
    EXPECT_TRUE(m_dialogs.done());
    EXPECT_EQ(m_doc.nFonti(), 2);

    // Abandoning the finder leaves the page as it was; any kind picked hides it.
    scegliTipo(g, altrafonte::voce::NIT);
    g.txtLibero->setText(QStringLiteral("mio"));
    // Abandon hides the finder without touching the page's free text.
    f.cmdAbbandonaNIT->click();
    EXPECT_FALSE(mostrato(f.frameNIT));
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("mio"));
    scegliTipo(g, altrafonte::voce::NIT);
    // Picking a kind on another page also hides the finder.
    scegliTipo(pagina(4), altrafonte::voce::FSE);
    EXPECT_FALSE(mostrato(f.frameNIT));
}

TEST_F(AltraFonteTest, TheTreatyFinderTakesTheNameListsColumn)
{
    const QString lunga = QStringLiteral("Convenzione per la salvaguardia dei diritti dell'uomo "
                                         "e delle libertà fondamentali");
    // A treaty with a long name, id 40, is added before the form reads the treaty list.
    m_db->execute(QStringLiteral("INSERT INTO TabNIT (idnit, fonte) VALUES (40, ?1)"), {lunga});
    frmTabAltraFonte& f = *m_form;
    PaginaAltraFonte& g = pagina(0);
    f.show();
    scegliTipo(g, altrafonte::voce::NIT);
    // A screen-wide window, so the finder gets its full column width.
    f.resize(1366, 700);
    QCoreApplication::processEvents();

    // Below the kind, where the names of the other kinds are listed, and as wide as that column.
    EXPECT_EQ(f.frameNIT->x(), g.ComboFonte->x());
    EXPECT_GE(f.frameNIT->width(), g.ComboFonte->width());
    EXPECT_GT(f.frameNIT->y(), g.ComboFonte->y());
    EXPECT_LT(f.frameNIT->mapTo(g.scheda, QPoint(f.frameNIT->width(), 0)).x(),
              g.FrameRipartizioni->mapTo(g.scheda, QPoint()).x());
    // On a screen-wide window the longest treaty is shown whole.
    const auto riga = f.lstNIT->findItems(QStringLiteral("40) ") + lunga, Qt::MatchExactly);
    ASSERT_EQ(riga.size(), 1);
    // The view must be wide enough for the line's left offset plus the full pixel width of its
    // text.
    EXPECT_GE(f.lstNIT->viewport()->width(),
              f.lstNIT->visualItemRect(riga.front()).left() +
                  f.lstNIT->fontMetrics().horizontalAdvance(riga.front()->text()));
}

TEST(AltraFonteSenzaTabelle, ATableThatCannotBeReadIsToldAndTheFormStillOpens)
{
    QTemporaryDir dir;
    db::DatabasePtr db = test::archivioAltreFonti(dir.path());
    // One table removed and one emptied: only the missing table gives an error, while the empty
    // one just gives empty lists.
    db->execute(QStringLiteral("DROP TABLE TabCitta"));
    db->execute(QStringLiteral("DELETE FROM TabSezione"));
    // elencoCitta reports the failure in its errore field instead of throwing, and that same text
    // is expected from the form.
    const QString errore = elencoCitta(*db).errore;
    ASSERT_TRUE(errore.startsWith(QStringLiteral("Impossibile leggere l'elenco della tabella "
                                                 "TabCitta.")));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(errore);
    DocumentoInMemoria doc;
    // The constructor shows the error once and still builds every page.
    frmTabAltraFonte form(doc, db, nullptr);
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(form.pagine[3].lstElenco1->count(), 0);
    EXPECT_EQ(form.pagine[0].lstElenco2->count(), 0);
    // The treaty list comes from another table and is still filled with its three rows.
    EXPECT_EQ(form.lstNIT->count(), 3);
}

TEST_F(AltraFonteTest, NewSourceWithTheCanonLawFamilyOpensTheFormOnItsPage)
{
    modulo().dbArchivio = m_db;
    // NuovaFonte works on the global current document and archive, so both are prepared here and
    // cleared at the end.
    DocumentoInMemoria& doc = documentoCorrente();
    doc.svuota();
    doc.nuovaFonte = false;
    int aperture = 0;
    test::FinestraModale finestra([&](QDialog& d) {
        // The first dialog is the kind chooser: picking the canon-law option and proceeding opens
        // the form.
        if (auto* scelta = dynamic_cast<frmSceltaTipoFonte*>(&d)) {
            scelta->findChild<QRadioButton*>(QStringLiteral("optCanonico"))->setChecked(true);
            scelta->cmdProcedi->click();
            return scelta->result();
        }
        auto& f = dynamic_cast<frmTabAltraFonte&>(d);
        ++aperture;
        // The form opens on page 3, with its caption shown and no kind picked.
        EXPECT_EQ(f.SSTabAltra->currentIndex(), 3);
        PaginaAltraFonte& g = f.pagine[3];
        EXPECT_EQ(g.ComboFonte->currentText(), QStringLiteral("Diritto canonico"));
        EXPECT_EQ(g.lstFonte->count(), 0);
        EXPECT_TRUE(g.FrameAltro->isHidden());
        // The form adds to the edited document.
        scegliTipo(g, altrafonte::voce::FCA);
        g.txtLibero->setText(QStringLiteral("Conc. Trid."));
        g.cmdEsciSalva->click();
        return f.result();
    });
    EXPECT_TRUE(NuovaFonte(nullptr)); // a source appended
    // The global archive is released so that no later test sees it.
    modulo().dbArchivio.reset();
    EXPECT_EQ(aperture, 1);
    EXPECT_TRUE(doc.nuovaFonte);
    ASSERT_EQ(doc.nFonti(), 1);
    EXPECT_EQ(doc.fonti[0].testo, QStringLiteral("Conc. Trid."));
    // The current document is global and is emptied for the next test.
    doc.svuota();
}

TEST_F(AltraFonteTest, DayYearArticleAndCommaSelectWhatTheyHoldOnFocus)
// (Tab into any box selects its text, as everywhere in Qt; a click selects only in these four.)
{
    PaginaAltraFonte& g = pagina(1);
    m_form->show();
    m_form->activateWindow();
    // Focus events reach the boxes only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    for (QLineEdit* box : {g.txtGG, g.txtAA, g.txtArt, g.txtComma, g.txtN}) {
        box->setText(QStringLiteral("12"));
        // The text is deselected first, so any selection seen below comes from the focus alone.
        box->deselect();
    }
    const std::pair<QLineEdit*, bool> casi[] = {
        {g.txtGG, true}, {g.txtN, false}, {g.txtAA, true}, {g.txtArt, true}, {g.txtComma, true}};
    for (const auto& [box, seleziona] : casi) {
        SCOPED_TRACE(box->objectName().toStdString());
        // MouseFocusReason makes the focus look like a click, not a Tab.
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), seleziona ? QStringLiteral("12") : QString());
    }
}

// A kind that hides the list of names leaves the kind box under its label, where the user
// picked it, instead of dropping it to the foot of the page.
TEST_F(AltraFonteTest, TheKindBoxStaysUnderItsLabel)
{
    // A smaller window than the screen, so a wrong layout would push the combo down.
    m_form->resize(1000, 650);
    m_form->show();
    for (const auto& [p, tipo] :
         {std::pair{2, altrafonte::voce::NS}, std::pair{3, altrafonte::voce::FCA}}) {
        PaginaAltraFonte& g = pagina(p);
        scegliTipo(g, tipo);
        ASSERT_FALSE(mostrato(g.lstFonte)) << tipo.toStdString();
        // The page layout is recomputed before the positions are read.
        g.scheda->layout()->activate();
        // Label and box at the top of the page, the label no taller than its text.
        EXPECT_LT(g.ComboFonte->geometry().top(), 80) << tipo.toStdString();
        // A label taller than this would mean it had been stretched to fill the room the hidden
        // list leaves.
        EXPECT_LT(g.LabelFonte->height(), 40) << tipo.toStdString();
    }
}
