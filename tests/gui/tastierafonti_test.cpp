// The source editors from the keyboard alone: every key is pressed on the focused control. A
// combo of regions, partitions or months takes only its own lines; a list starts from the line
// it shows; the focus, after a command, is in a box where the next thing is typed.

#include "gui/controlli.h"
#include "model/documento.h"
#include "sources/altrafonte.h"
#include "sources/fonteinterna.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/frmtabinterna.h"
#include "support/altrafontefixture.h"
#include "support/catalogofixture.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

QWidget* fuoco()
{
    return QApplication::focusWidget();
}

// The control the focus is in, a combo's box counting as its combo.
bool fuocoIn(const QWidget* w)
{
    const QWidget* f = fuoco();
    return f && (f == w || w->isAncestorOf(f));
}

void tasto(int k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(fuoco(), Qt::Key(k), mod);
}

void scrivi(const QString& testo)
{
    QTest::keyClicks(fuoco(), testo);
}

// A pause longer than the one within which typed letters add up to one search.
void nuovaRicerca()
{
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
}

// Tab from the focused control until `meta` has the focus; false when the chain never gets
// there.
bool tabFino(const QWidget* meta)
{
    for (int i = 0; i < 80 && !fuocoIn(meta); ++i)
        tasto(Qt::Key_Tab);
    return fuocoIn(meta);
}

// A kind picked in its list with the arrows.
void scegliTipo(QComboBox* tipo, const QString& voce)
{
    tipo->setFocus(Qt::TabFocusReason);
    const int i = tipo->findText(voce);
    ASSERT_GE(i, 0) << voce.toStdString();
    while (tipo->currentIndex() != i)
        tasto(tipo->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
}

// Tab on to the day, a day of March of `anno` typed into the date's boxes, Tab on to the save
// button and Space.
void dataESalva(const QWidget* giorno, const QString& gg, const QWidget* salva,
                const QString& anno = QStringLiteral("2004"))
{
    ASSERT_TRUE(tabFino(giorno));
    scrivi(gg);
    tasto(Qt::Key_Tab);
    scrivi(QStringLiteral("mar"));
    tasto(Qt::Key_Tab);
    scrivi(anno);
    ASSERT_TRUE(tabFino(salva));
    tasto(Qt::Key_Space);
}

QString scelta(const QListWidget* l)
{
    const QListWidgetItem* i = l->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

// Both editors over one archive (a few names of every family, the cities Roma, Bari and
// Ancona) and the fixture catalogue, shown and active as the indexer has them.
class TastieraFonti : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = test::archivioAltreFonti(m_dir.path());
        m_catalogo = test::creaCatalogoDiProva(m_dir.path());
        m_doc.nuovaFonte = true;
    }

    frmTabInterna& interna(int pagina)
    {
        m_finestra = std::make_unique<frmTabInterna>(m_doc, m_db, nullptr, m_catalogo);
        auto& f = static_cast<frmTabInterna&>(*m_finestra);
        f.SSTabInterna->setCurrentIndex(interna::schedaDiPagina(pagina));
        mostra();
        return f;
    }
    frmTabAltraFonte& altra(int pagina)
    {
        m_finestra = std::make_unique<frmTabAltraFonte>(m_doc, m_db);
        auto& f = static_cast<frmTabAltraFonte&>(*m_finestra);
        f.SSTabAltra->setCurrentIndex(pagina);
        mostra();
        return f;
    }

    void mostra()
    {
        m_finestra->show();
        QApplication::setActiveWindow(m_finestra.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_finestra.get()));
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    QString m_catalogo;
    DocumentoInMemoria m_doc;
    std::unique_ptr<QDialog> m_finestra;
    ScriptedDialogs m_dialogs;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Combos of their own lines

// Typed letters choose the region they begin; a text that begins none leaves the region not
// chosen, and the save refuses it instead of storing two letters of it as a region code.
TEST_F(TastieraFonti, TypedRegionLettersChooseTheRegionAndNothingElseIsStored)
{
    {
        frmTabInterna& f = interna(interna::kGiurisprudenza);
        PaginaInterna& g = f.pagine[interna::kGiurisprudenza];
        scegliTipo(g.ComboFonte, interna::tipo::Amministrativa);
        // The act list, then the region under it, then the city.
        tasto(Qt::Key_Tab);
        EXPECT_TRUE(fuocoIn(g.lstFonte));
        scrivi(QStringLiteral("T"));
        EXPECT_EQ(scelta(g.lstFonte), QStringLiteral("Tribunale amministrativo regionale"));
        tasto(Qt::Key_Tab);
        EXPECT_TRUE(fuocoIn(g.ComboRegione));
        EXPECT_FALSE(g.ComboRegione->isEditable());
        scrivi(QStringLiteral("LA"));
        EXPECT_EQ(testoCombo(g.ComboRegione), QStringLiteral("LA - Lazio"));
        tasto(Qt::Key_Tab);
        EXPECT_TRUE(fuocoIn(g.txtInfo1));
        scrivi(QStringLiteral("Roma"));
        dataESalva(g.txtGG, QStringLiteral("3"), g.cmdSalva);
        ASSERT_EQ(m_doc.nFonti(), 1);
        EXPECT_EQ(m_doc.fonti[0].regione, QStringLiteral("LA"));
        EXPECT_EQ(m_doc.fonti[0].citta, QStringLiteral("Roma"));
        EXPECT_EQ(m_doc.fonti[0].testo,
                  QStringLiteral("Tribunale amministrativo regionale LA - Roma 3 marzo 2004"));

        // "Rom" begins no region: the box goes back to "Regione", which a regional court
        // refuses.
        g.ComboRegione->setFocus(Qt::TabFocusReason);
        nuovaRicerca();
        scrivi(QStringLiteral("Rom"));
        EXPECT_EQ(testoCombo(g.ComboRegione), QStringLiteral("Regione"));
        m_dialogs.expectMessage(QStringLiteral("Manca la regione!"));
        ASSERT_TRUE(tabFino(g.cmdSalva));
        tasto(Qt::Key_Space);
        EXPECT_TRUE(m_dialogs.done());
        EXPECT_EQ(m_doc.nFonti(), 1);
        EXPECT_TRUE(fuocoIn(g.ComboRegione));
    }
    {
        frmTabAltraFonte& f = altra(3);
        PaginaAltraFonte& g = f.pagine[3];
        scegliTipo(g.ComboFonte, altrafonte::voce::FCG);
        tasto(Qt::Key_Tab);
        scrivi(QStringLiteral("T"));
        EXPECT_EQ(scelta(g.lstFonte), QStringLiteral("Trib. Eccl. Reg."));
        tasto(Qt::Key_Tab);
        EXPECT_TRUE(fuocoIn(g.ComboRegione));
        scrivi(QStringLiteral("lo"));
        EXPECT_EQ(testoCombo(g.ComboRegione), QStringLiteral("LO - Lombardia"));
        dataESalva(g.txtGG, QStringLiteral("12"), g.cmdSalva, QStringLiteral("2003"));
        ASSERT_EQ(m_doc.nFonti(), 2);
        EXPECT_EQ(m_doc.fonti[1].testo, QStringLiteral("Trib. Eccl. Reg. LO 12 marzo 2003"));
        EXPECT_EQ(m_doc.fonti[1].regione, QStringLiteral("LO"));
    }
}

// In both editors: the first letters choose the first line they begin, letter case ignored,
// and letters typed on extend the search; letters that begin no line change nothing; Delete
// goes back to no line chosen.
TEST_F(TastieraFonti, TypedLettersChooseTheLineTheyBeginAndNothingElse)
{
    struct Battute {
        const char* lettere;
        const char* voce;
    };
    struct Caso {
        const char* combo;
        std::vector<Battute> battute;
    };
    const Caso casi[] = {
        {"ComboMese", {{"ma", "marzo"}, {"g", "maggio"}, {"xyz", "maggio"}}},
        {"ComboRipA", {{"qui", "quinquies"}, {"xyz", "quinquies"}}},
        {"ComboRipC", {{"T", "ter"}}},
        {"ComboRegione", {{"ve", "VE - Veneto"}, {"x", "VE - Veneto"}}},
    };
    const auto prova = [&](QWidget* pagina, const char* editore) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(editore) + " " + c.combo);
            auto* combo = pagina->findChild<QComboBox*>(QLatin1String(c.combo));
            ASSERT_NE(combo, nullptr);
            EXPECT_FALSE(combo->isEditable());
            const QString nessuna = testoCombo(combo);
            combo->setFocus(Qt::TabFocusReason);
            for (const auto& [lettere, voce] : c.battute) {
                scrivi(QString::fromUtf8(lettere));
                EXPECT_EQ(testoCombo(combo), QString::fromUtf8(voce)) << lettere;
            }
            tasto(Qt::Key_Delete);
            EXPECT_EQ(testoCombo(combo), nessuna);
        }
    };
    {
        frmTabInterna& f = interna(interna::kNormativa);
        PaginaInterna& g = f.pagine[interna::kNormativa];
        scegliTipo(g.ComboFonte, QStringLiteral("Leggi e statuti regionali"));
        prova(g.scheda, "Italian editor");
    }
    {
        frmTabAltraFonte& f = altra(3);
        scegliTipo(f.pagine[3].ComboFonte, altrafonte::voce::FCG);
        prova(f.pagine[3].scheda, "other-sources editor");
    }
}

// ---------------------------------------------------------------------------------------------
// Lists start from the line they show

// The first Down reaches the first line and a typed letter the first line it begins, also in a
// list of one line.
TEST_F(TastieraFonti, TheFirstDownReachesTheFirstLineOfEachList)
{
    {
        frmTabInterna& f = interna(interna::kGiurisprudenza);
        PaginaInterna& g = f.pagine[interna::kGiurisprudenza];
        scegliTipo(g.ComboFonte, interna::tipo::Ordinaria);
        tasto(Qt::Key_Tab);
        ASSERT_TRUE(fuocoIn(g.lstFonte));
        tasto(Qt::Key_Down);
        EXPECT_EQ(scelta(g.lstFonte), QStringLiteral("Trib."));
        // The city list, reached under its box.
        ASSERT_TRUE(tabFino(g.lstElenco1));
        tasto(Qt::Key_Down);
        EXPECT_EQ(scelta(g.lstElenco1), g.lstElenco1->item(0)->text());
    }
    {
        // A search of the catalogue with one act found.
        frmTabInterna& f = interna(interna::kNormativa);
        f.cmdCatalogoFonti->setFocus(Qt::TabFocusReason);
        tasto(Qt::Key_Space);
        ASSERT_TRUE(f.catalogoAperto());
        ASSERT_TRUE(tabFino(f.txtCatalogoParola));
        scrivi(QStringLiteral("danno ambientale"));
        tasto(Qt::Key_R, Qt::AltModifier);
        QTest::qWait(300);
        ASSERT_EQ(f.lstRisultato->count(), 1);
        ASSERT_TRUE(tabFino(f.lstRisultato));
        for (const int k : {Qt::Key_Down, Qt::Key_Home}) {
            SCOPED_TRACE(k);
            f.lstRisultato->clearSelection();
            f.lstRisultato->clearFocus();
            f.lstRisultato->setFocus(Qt::TabFocusReason);
            f.txtRisultato->clear();
            tasto(k);
            EXPECT_EQ(scelta(f.lstRisultato), f.lstRisultato->item(0)->text());
            EXPECT_FALSE(f.txtRisultato->toPlainText().isEmpty());
        }
    }
    {
        // A search of the treaties with one found.
        frmTabAltraFonte& f = altra(0);
        scegliTipo(f.pagine[0].ComboFonte, altrafonte::voce::NIT);
        ASSERT_TRUE(tabFino(f.txtNIT));
        scrivi(QStringLiteral("Trattato di Roma"));
        f.cmdCercaNIT->setFocus(Qt::TabFocusReason);
        tasto(Qt::Key_Space);
        ASSERT_EQ(f.lstNIT->count(), 1);
        f.lstNIT->setFocus(Qt::BacktabFocusReason);
        tasto(Qt::Key_Down);
        EXPECT_EQ(scelta(f.lstNIT), QStringLiteral("2) Trattato di Roma"));
        EXPECT_EQ(f.txtLiberoNIT->text(), QStringLiteral("2) Trattato di Roma"));
    }
}

// ---------------------------------------------------------------------------------------------
// The catalogue

// "Consulta catalogo" starts in the first search box; the word mode is one stop whose arrows
// tick; Enter on a found act fills the page and the focus goes to what the act leaves to fill.
TEST_F(TastieraFonti, TheCatalogueFromTheKeyboard)
{
    frmTabInterna& f = interna(interna::kNormativa);
    PaginaInterna& g = f.pagine[interna::kNormativa];
    f.cmdCatalogoFonti->setFocus(Qt::TabFocusReason);
    tasto(Qt::Key_Space);
    ASSERT_TRUE(f.catalogoAperto());
    EXPECT_TRUE(fuocoIn(f.txtCatalogoGiorno));

    // The word mode: one Tab stop, the arrows tick.
    ASSERT_TRUE(tabFino(f.txtCatalogoParola));
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(fuocoIn(f.optIntero));
    EXPECT_TRUE(f.optIntero->isChecked());
    tasto(Qt::Key_Down);
    EXPECT_TRUE(fuocoIn(f.optParte));
    EXPECT_TRUE(f.optParte->isChecked());
    EXPECT_FALSE(f.ComboParte->isHidden());
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(fuocoIn(f.ComboParte));
    tasto(Qt::Key_Tab, Qt::ShiftModifier);
    tasto(Qt::Key_Up);
    EXPECT_TRUE(f.optIntero->isChecked());
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(fuocoIn(f.cmdCercaCatalogo));

    // Day and month, the search, the second act found, Enter.
    f.txtCatalogoGiorno->setFocus(Qt::TabFocusReason);
    scrivi(QStringLiteral("7"));
    tasto(Qt::Key_Tab);
    scrivi(QStringLiteral("ago"));
    EXPECT_EQ(f.ComboCatalogoMese->currentText(), QStringLiteral("agosto"));
    tasto(Qt::Key_R, Qt::AltModifier);
    QTest::qWait(300);
    ASSERT_EQ(f.lstRisultato->count(), 2);
    ASSERT_TRUE(tabFino(f.lstRisultato));
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Return);
    EXPECT_FALSE(f.catalogoAperto());
    EXPECT_EQ(g.txtAA->text(), QStringLiteral("2015"));
    EXPECT_TRUE(fuocoIn(g.txtArt));
}

// ---------------------------------------------------------------------------------------------
// The focus after a command

// Tab to a save button and Space: the source is stored and the focus is back in the last box
// the indexer was in, where the next key is typed; never left on the button.
TEST_F(TastieraFonti, TabToSaveAndSpaceLeaveTheFocusInTheBox)
{
    {
        frmTabInterna& f = interna(interna::kCostituzione);
        PaginaInterna& g = f.pagine[interna::kCostituzione];
        scegliTipo(g.ComboFonte, g.ComboFonte->itemText(1));
        ASSERT_TRUE(tabFino(g.txtArt));
        scrivi(QStringLiteral("3"));
        ASSERT_TRUE(tabFino(g.cmdSalva));
        tasto(Qt::Key_Space);
        EXPECT_EQ(m_doc.nFonti(), 1);
        // The last box Tab went through on its way to the button.
        EXPECT_TRUE(fuocoIn(g.txtAll)) << fuoco()->objectName().toStdString();
    }
    {
        frmTabAltraFonte& f = altra(4);
        PaginaAltraFonte& g = f.pagine[4];
        scegliTipo(g.ComboFonte, altrafonte::voce::FSC);
        ASSERT_TRUE(tabFino(g.txtLibero));
        scrivi(QStringLiteral("Codice di Hammurabi"));
        // On the way: the "?" of the entry conventions, a button too.
        ASSERT_TRUE(tabFino(g.cmdSalva));
        tasto(Qt::Key_Space);
        EXPECT_EQ(m_doc.nFonti(), 2);
        EXPECT_TRUE(fuocoIn(g.txtLibero)) << fuoco()->objectName().toStdString();
    }
}

// "Salva NIT" and the finder's "&Abbandona" hide the finder: the focus goes to what the treaty
// leaves to fill, not to the button that follows in the chain.
TEST_F(TastieraFonti, AfterTheTreatyFinderTheFocusIsInTheFirstBoxToFill)
{
    frmTabAltraFonte& f = altra(0);
    PaginaAltraFonte& g = f.pagine[0];
    for (QPushButton* chiude : {f.cmdSalvaNIT, f.cmdAbbandonaNIT}) {
        SCOPED_TRACE(chiude->objectName().toStdString());
        // The treaties' kind picked afresh shows the finder.
        scegliTipo(g.ComboFonte, altrafonte::voce::NIA);
        scegliTipo(g.ComboFonte, altrafonte::voce::NIT);
        tasto(Qt::Key_Tab);
        EXPECT_TRUE(fuocoIn(f.lstNIT));
        tasto(Qt::Key_Down);
        ASSERT_TRUE(tabFino(chiude));
        tasto(Qt::Key_Space);
        EXPECT_TRUE(f.frameNIT->isHidden());
        EXPECT_TRUE(fuocoIn(g.txtArt)) << fuoco()->objectName().toStdString();
    }
    EXPECT_EQ(g.txtLibero->text(), QStringLiteral("1) Carta delle Nazioni Unite"));
}
