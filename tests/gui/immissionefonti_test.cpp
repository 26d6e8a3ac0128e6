// Entering sources by keyboard through both source editors: a refused page keeps everything
// typed and the focus goes where the message points; a kind typed into the list that composes
// no citation stores nothing; and the document editor shows every source the editors appended,
// with one line per element whichever dialog was the last to change the document.

#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "sources/altrafonte.h"
#include "sources/fonteinterna.h"
#include "sources/frmmodificafonte.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/frmtabinterna.h"
#include "support/altrafontefixture.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

// A value given to a page's control, by the control's name (both editors name them alike): an
// item of a combo is picked from its list, any other text is typed into it; a list's line is
// clicked; "1" ticks a box; a text box gets the text.
struct Valore {
    // Object name looked up with findChild anywhere under the page.
    const char* controllo;
    // UTF-8 text whose meaning depends on the control's type, as described above.
    const char* valore;
};

// Applies the values in order, so each entry meets the state that the earlier ones left. For
// example, a kind picked in ComboFonte comes before the lstFonte line chosen under it, and a later
// entry for the same control overrides an earlier one.
void immetti(QWidget* pagina, const std::vector<Valore>& valori)
{
    for (const auto& [nome, testo] : valori) {
        // findChild searches every descendant. A name that is not found fails the test and ends
        // the loop, so later values are not entered.
        auto* w = pagina->findChild<QWidget*>(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        const QString v = QString::fromUtf8(testo);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // An exact, case-sensitive match, so typing "T" never selects an item that only starts
            // with T.
            const int i = c->findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0) {
                c->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which Qt sends only for a user's
                // choice. Emitting it by hand runs the page's handling of a pick.
                emit c->activated(i);
            } else {
                // Text that is not among the items can only be typed into an editable combo; a
                // fixed combo fails the test.
                ASSERT_TRUE(c->isEditable()) << nome;
                // setEditText changes only the edit text and leaves the current index as it was,
                // which models a key typed into the kind list.
                c->setEditText(v);
            }
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            // Exactly one matching line is required, so the click is never ambiguous.
            const auto righe = l->findItems(v, Qt::MatchExactly);
            ASSERT_EQ(righe.size(), 1) << testo;
            l->setCurrentItem(righe.front());
            // As with the combo, setCurrentItem does not emit itemClicked, so the signal is sent
            // by hand.
            emit l->itemClicked(righe.front());
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            // Any text other than "1" clears the box.
            k->setChecked(v == QLatin1String("1"));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Controls of any other type are skipped without error.
            e->setText(v);
        }
    }
}

// Everything a page holds, by control name: texts, combo texts, ticks, each list's chosen line.
QMap<QString, QString> contenuto(const QWidget* pagina)
{
    QMap<QString, QString> c;
    // A line edit whose parent is a combo is that combo's own editor. It is skipped, so an
    // editable combo is recorded once, by its current text.
    for (const auto* e : pagina->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            c.insert(e->objectName(), e->text());
    // For an editable combo, currentText is the edit text, so typed kinds are captured as well.
    for (const auto* combo : pagina->findChildren<QComboBox*>())
        c.insert(combo->objectName(), combo->currentText());
    for (const auto* k : pagina->findChildren<QCheckBox*>())
        c.insert(k->objectName(), k->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto* l : pagina->findChildren<QListWidget*>()) {
        const QListWidgetItem* i = l->currentItem();
        // A current item that is not selected counts as no choice and is recorded as an empty
        // string.
        c.insert(l->objectName(), i && i->isSelected() ? i->text() : QString());
    }
    // Keys are object names, so two controls sharing a name would leave only the last one read.
    return c;
}

// One page of either editor, its tab made current.
struct Pagina {
    // The page widget that immetti and contenuto search for controls.
    QWidget* scheda = nullptr;
    QComboBox* ComboFonte = nullptr;
    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdAbbandona = nullptr;
    // The page title, which the kind combo shows again once a source has been stored.
    QString titolo;
};

// Works for any page type that has these five members, which is how both editors' pages are read.
template <typename P> Pagina vistaDi(const P& g, const QString& titolo)
{
    return {g.scheda, g.ComboFonte, g.cmdSalva, g.cmdClear, g.cmdAbbandona, titolo};
}

// Chooses by dynamic type. frmTabInterna maps the page number to its tab through
// interna::schedaDiPagina, while frmTabAltraFonte uses the page number as the tab index. Any other
// dialog makes the reference dynamic_cast throw std::bad_cast.
Pagina paginaDi(QDialog& d, int p)
{
    if (auto* f = dynamic_cast<frmTabInterna*>(&d)) {
        f->SSTabInterna->setCurrentIndex(interna::schedaDiPagina(p));
        // p indexes pagine without a check, so it must be a page number the editor has.
        return vistaDi(f->pagine[std::size_t(p)], interna::titoloPagina(p));
    }
    auto& f = dynamic_cast<frmTabAltraFonte&>(d);
    f.SSTabAltra->setCurrentIndex(p);
    return vistaDi(f.pagine[std::size_t(p)], altrafonte::titoloPagina(p));
}

enum class Editore { Interno, Altro };

// The window tests run both editors over one archive: the template, with a few names of every
// other family and the cities Roma, Bari and Ancona.
class EditoriFonti : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // An invalid temporary directory stops the test before any archive or form is made.
        ASSERT_TRUE(m_dir.isValid());
        // One archive serves every form that the test's cases open.
        m_db = test::archivioAltreFonti(m_dir.path());
    }

    // Either editor afresh, on a document without sources that is adding sources, showing
    // page `p` filled with `valori`.
    Pagina apri(Editore e, int p, const std::vector<Valore>& valori)
    {
        // The previous form is destroyed before the document is reset. Each case therefore starts
        // from a new form and a document without sources.
        m_form.reset();
        m_doc = DocumentoInMemoria{};
        m_doc.nuovaFonte = true;
        if (e == Editore::Interno)
            m_form = std::make_unique<frmTabInterna>(m_doc, m_db);
        else
            m_form = std::make_unique<frmTabAltraFonte>(m_doc, m_db);
        const Pagina g = paginaDi(*m_form, p);
        // Values are entered before the form is shown.
        immetti(g.scheda, valori);
        m_form->show();
        // The form is made active and waited for, because the keyboard road in tabEPremi only
        // works while the form holds the focus.
        QApplication::setActiveWindow(m_form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return g;
    }

    // The indexer's way to a button: Tab from the kind list until the button has the focus,
    // then Space, each key on the focused control.
    static void tabEPremi(const Pagina& g, QPushButton* pulsante)
    {
        // The kind combo gets the focus as if by Tab, which is where the road begins.
        g.ComboFonte->setFocus(Qt::TabFocusReason);
        // At most 80 Tab presses. If the button is never reached, the assertion below fails rather
        // than the loop running on.
        for (int i = 0; i < 80 && QApplication::focusWidget() != pulsante; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), pulsante);
        // Space on a focused QPushButton clicks it.
        QTest::keyClick(pulsante, Qt::Key_Space);
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    DocumentoInMemoria m_doc;
    // Owned by the fixture and replaced on each apri call.
    std::unique_ptr<QDialog> m_form;
    // Lives for the whole test. Messages are queued on it with expectMessage, and done() is
    // checked after the step that should show them.
    ScriptedDialogs m_dialogs;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// A refused page stays as typed

TEST_F(EditoriFonti, ARefusedPageKeepsEveryValueAndOnlyAStoredSourceClearsIt)
{
    using namespace altrafonte;
    struct Caso {
        const char* nome;
        Editore editore;
        int pagina;
        std::vector<Valore> valori;
        const char* messaggio;
        const char* titolo;
        const char* campo; // where the focus goes after the message
        // The value that completes the page, after which storing must succeed.
        std::vector<Valore> rimedio;
    };
    // The title expected on every message except "Nessuna fonte immessa!".
    const char* kApp = "VelkEditor";
    const std::vector<Caso> casi = {
        {"Costituzione without a kind",
         Editore::Interno,
         interna::kCostituzione,
         {{"txtArt", "2"}, {"ComboRipA", "bis"}, {"txtComma", "1"}},
         "Nessuna fonte immessa!",
         "Attenzione",
         "ComboFonte",
         {{"ComboFonte", "Cost."}}},
        {"Codificazioni without a kind",
         Editore::Interno,
         interna::kCodificazioni,
         {{"txtArt", "2043"}, {"txtLett", "b"}},
         "Nessuna fonte immessa!",
         "Attenzione",
         "ComboFonte",
         {{"ComboFonte", "c.c."}}},
        {"regional law without its region",
         Editore::Interno,
         interna::kNormativa,
         {{"ComboFonte", "Leggi e statuti regionali"},
          {"lstFonte", "l.r."},
          {"txtArt", "4"},
          {"txtGG", "5"},
          {"ComboMese", "marzo"},
          {"txtAA", "2001"},
          {"txtN", "3"}},
         "Manca la regione!",
         kApp,
         "ComboRegione",
         {{"ComboRegione", "LO - Lombardia"}}},
        {"ordinary court without its city",
         Editore::Interno,
         interna::kGiurisprudenza,
         {{"ComboFonte", "Giurisprudenza ordinaria"},
          {"lstFonte", "Trib."},
          {"chkOrd", "1"},
          {"txtInfo2", "II"},
          {"txtGG", "7"},
          {"ComboMese", "luglio"},
          {"txtAA", "2004"},
          {"txtN", "12"}},
         "Manca la città!",
         kApp,
         "txtInfo1",
         {{"txtInfo1", "Bari"}}},
        {"international court without the day",
         Editore::Altro,
         0,
         {{"ComboFonte", "Giurisprudenza internazionale (*GEI*)"},
          {"lstFonte", "C. int. giust."},
          {"txtInfo2", "I"},
          {"ComboMese", "marzo"},
          {"txtAA", "2001"},
          {"txtLibero", "Causa"}},
         "Manca il giorno!",
         kApp,
         "txtGG",
         {{"txtGG", "3"}}},
        {"EU court without the year",
         Editore::Altro,
         1,
         {{"ComboFonte", "Fonti giurisprudenziali (*GEC*)"},
          {"lstFonte", "C. Giust."},
          {"txtGG", "15"},
          {"ComboMese", "marzo"}},
         "Manca il anno!",
         kApp,
         "txtAA",
         {{"txtAA", "2005"}}},
        {"foreign law without its state",
         Editore::Altro,
         2,
         {{"ComboFonte", "Fonti normative (*NS*)"},
          {"txtArt", "1"},
          {"txtLibero", "Code civil"},
          {"txtAA", "1804"}},
         "Manca la fonte e/o lo stato!",
         kApp,
         "txtStato",
         {{"txtStato", "Francia"}}},
        {"church court without its region",
         Editore::Altro,
         3,
         {{"ComboFonte", "Fonti giurisprudenziali (*FCG*)"},
          {"lstFonte", "Trib. Eccl. Reg."},
          {"txtGG", "1"},
          {"ComboMese", "aprile"},
          {"txtAA", "2010"}},
         "Manca la regione!",
         kApp,
         "ComboRegione",
         {{"ComboRegione", "LA - Lazio"}}},
        {"Roman sources without a sub-kind",
         Editore::Altro,
         4,
         {{"ComboFonte", "Fonti romane (*FSR*)"}, {"txtLibero", "Dig. 1.1.1"}},
         "Manca l'atto!",
         kApp,
         "lstFonte",
         {{"lstFonte", "giuridiche (*FSRG*)"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Opened afresh for each case, so no value or source carries over from the previous case.
        const Pagina g = apri(c.editore, c.pagina, c.valori);
        // A snapshot of every control taken before the refused store, compared with the page
        // afterwards.
        const QMap<QString, QString> prima = contenuto(g.scheda);

        // The message is queued before the key presses that will raise it.
        m_dialogs.expectMessage(QString::fromUtf8(c.messaggio), Buttons::Ok, Icon::None,
                                QString::fromUtf8(c.titolo), Answer::Ok);
        // The clear button is reached by Tab and Space, the keyboard road, not by a direct click.
        tabEPremi(g, g.cmdClear);
        EXPECT_TRUE(m_dialogs.done());
        EXPECT_EQ(m_doc.nFonti(), 0);
        EXPECT_EQ(contenuto(g.scheda), prima);
        auto* campo = g.scheda->findChild<QWidget*>(QLatin1String(c.campo));
        ASSERT_NE(campo, nullptr);
        // The focus may sit on a child of the named control, such as an editable combo's line
        // edit, so an ancestor counts as a match too.
        const QWidget* fuoco = m_form->focusWidget();
        EXPECT_TRUE(fuoco && (fuoco == campo || campo->isAncestorOf(fuoco)))
            << (fuoco ? fuoco->objectName().toStdString() : "none");

        // Only the missing value is added; everything else typed before the refusal is reused as
        // it stands.
        immetti(g.scheda, c.rimedio);
        tabEPremi(g, g.cmdClear);
        // An ASSERT, because the next line reads fonti[0].
        ASSERT_EQ(m_doc.nFonti(), 1);
        EXPECT_FALSE(m_doc.fonti[0].testo.isEmpty());
        // After storing, the page is cleared and its kind combo shows the page title again.
        EXPECT_EQ(g.ComboFonte->currentText(), g.titolo);
        // The next source starts from the kind list of the cleared page.
        EXPECT_EQ(m_form->focusWidget(), g.ComboFonte);
    }
}

// ---------------------------------------------------------------------------------------------
// A typed kind that composes no citation

TEST_F(EditoriFonti, AKindTypedIntoTheListThatComposesNoCitationStoresNothing)
{
    struct Caso {
        const char* nome;
        Editore editore;
        int pagina;
        std::vector<Valore> valori; // the last one types the kind
    };
    const std::vector<Caso> casi = {
        {"Normativa, nothing but the kind",
         Editore::Interno,
         interna::kNormativa,
         {{"ComboFonte", "T"}}},
        {"Giurisprudenza, a court and its date under a typed kind",
         Editore::Interno,
         interna::kGiurisprudenza,
         {{"ComboFonte", "Giurisprudenza ordinaria"},
          {"lstFonte", "Trib."},
          {"txtInfo1", "Bari"},
          {"txtAA", "2004"},
          {"ComboFonte", "T"}}},
        {"international", Editore::Altro, 0, {{"ComboFonte", "T"}}},
        {"EU, a court chosen before",
         Editore::Altro,
         1,
         {{"ComboFonte", "Fonti giurisprudenziali (*GEC*)"},
          {"lstFonte", "C. Giust."},
          {"ComboFonte", "T"}}},
        {"foreign, with text and state",
         Editore::Altro,
         2,
         {{"txtLibero", "Code civil"}, {"txtStato", "Francia"}, {"ComboFonte", "T"}}},
        {"canon law, a name chosen before",
         Editore::Altro,
         3,
         {{"ComboFonte", "Fonti giurisprudenziali (*FCG*)"},
          {"lstFonte", "Rota Rom."},
          {"ComboFonte", "T"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Pagina g = apri(c.editore, c.pagina, c.valori);
        // The save button and the clear button are tried in turn on the same page, and each must
        // refuse with the same message.
        for (QPushButton* b : {g.cmdSalva, g.cmdClear}) {
            m_dialogs.expectMessage(QStringLiteral("Nessuna fonte immessa!"), Buttons::Ok,
                                    Icon::None, QStringLiteral("Attenzione"), Answer::Ok);
            // A direct click, unlike the keyboard road of the previous test.
            b->click();
            EXPECT_TRUE(m_dialogs.done());
            EXPECT_EQ(m_doc.nFonti(), 0);
            // The typed "T" is still there after a refusal, so the second button meets the same
            // page as the first.
            EXPECT_EQ(g.ComboFonte->currentText(), QStringLiteral("T"));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The document editor shows what the source editors appended

namespace {

// The editor on stored document 3 of an archive made from the template, in a main window's
// area; the program's dialogs run by the test's script.
class EditorConFonti : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The module and the current document are shared across tests. They are reset here and
        // again in TearDown, so no test sees another's archive or sources.
        modulo() = ModuleVelkEditor{};
        documentoCorrente().svuota();
        // Builds an archive holding stored document 3, which apri then opens.
        modulo().dbArchivio = test::archivioConDocumenti(m_dir.path(), QStringLiteral("1"), {3});
        m_area.resize(1100, 800);
        m_area.show();
        apri();
    }
    void TearDown() override
    {
        // The editor is closed before the shared state is reset, and the runner is cleared in case
        // a failing step left one installed.
        chiudi();
        setDialogRunner({});
        modulo() = ModuleVelkEditor{};
        documentoCorrente().svuota();
    }

    void apri()
    {
        // crea puts the editor in the area. processEvents then runs pending events before any
        // control is read.
        m_editor = frmDocumento::crea(&m_area);
        m_editor->apri(false, 3);
        QApplication::processEvents();
    }
    void chiudi()
    {
        // Closing the editor's parent widget and then flushing DeferredDelete events destroys the
        // editor straight away, so the next apri finds no old editor left.
        if (m_editor)
            m_editor->parentWidget()->close();
        m_editor = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename T = QWidget> T* c(const char* nome) const
    {
        // Returns null when no child has that name.
        return m_editor->findChild<T*>(QString::fromLatin1(nome));
    }
    QStringList righeFonti() const { return righeLista(c<QListWidget>("lstFonte")); }

    // F9's road: the family chooser answers the option `famiglia` (0 Italian, 1 to 5 the other
    // families), then `usa` works the source editor.
    void nuovaFonte(int famiglia, const std::function<void(QDialog&)>& usa)
    {
        // The runner captures famiglia and usa by reference. That holds only because it is removed
        // before nuovaFonte returns.
        setDialogRunner([&](QDialog& d) {
            // The family chooser comes first; every other dialog run through the runner is handed
            // to usa.
            if (auto* scelta = dynamic_cast<frmSceltaTipoFonte*>(&d)) {
                // opzioni is indexed without a check, so famiglia must be a valid option index.
                scelta->opzioni[std::size_t(famiglia)]->setChecked(true);
                scelta->cmdProcedi->click();
            } else {
                usa(d);
            }
            // Returning the dialog's result makes runModal report accept or reject just as a
            // user's close would.
            return d.result();
        });
        c<QPushButton>("cmdFonteN")->click();
        // Cleared so that no later dialog reaches this callback.
        setDialogRunner({});
    }

    QTemporaryDir m_dir;
    QMdiArea m_area;
    frmDocumento* m_editor = nullptr;
};

} // namespace

TEST_F(EditorConFonti, SourcesStoredBeforeAbbandonaAreListedSavedAndReloadedOnceEach)
{
    struct Caso {
        const char* nome;
        int famiglia;
        int pagina;
        std::vector<Valore> prima;
        std::vector<Valore> seconda;
        int senzaTesto; // a page where a kind typed into the list composes no citation
        QStringList righe;
    };
    const std::vector<Caso> casi = {
        {"Italian editor",
         0,
         interna::kCodificazioni,
         {{"ComboFonte", "c.c."}, {"txtArt", "2043"}},
         {{"ComboFonte", "c.p."}, {"txtArt", "575"}},
         interna::kGiurisprudenza,
         {"art. 2043 c.c.", "art. 575 c.p."}},
        {"other-sources editor",
         5,
         4,
         {{"ComboFonte", "Fonti cuneiformi (*FSC*)"}, {"txtLibero", "Codice di Hammurabi"}},
         {{"ComboFonte", "Fonti ebraiche (*FSE*)"}, {"txtLibero", "Mishnah"}},
         2,
         {"Codice di Hammurabi*FSC*", "Mishnah*FSE*"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A fresh script for each case, so an expectation left unmet cannot spill into the next
        // case.
        ScriptedDialogs script;
        ASSERT_TRUE(righeFonti().isEmpty());
        nuovaFonte(caso.famiglia, [&](QDialog& d) {
            const Pagina g = paginaDi(d, caso.pagina);
            immetti(g.scheda, caso.prima);
            // Each clear stores the page's source and empties the page for the next one, so
            // "prima" and then "seconda" become the two stored sources.
            g.cmdClear->click();
            immetti(g.scheda, caso.seconda);
            g.cmdClear->click();
            // A stray key in a kind list: told, nothing stored.
            const Pagina altra = paginaDi(d, caso.senzaTesto);
            immetti(altra.scheda, {{"ComboFonte", "T"}});
            script.expectMessage(QStringLiteral("Nessuna fonte immessa!"), Buttons::Ok, Icon::None,
                                 QStringLiteral("Attenzione"), Answer::Ok);
            altra.cmdClear->click();
            // Abbandona leaves the editor with the two sources stored before it, and the document
            // editor must list each of them once.
            altra.cmdAbbandona->click();
        });
        EXPECT_TRUE(script.done());
        EXPECT_EQ(righeFonti(), caso.righe);

        c<QLineEdit>("txtCPer")->setText(QStringLiteral("RDC"));
        script.expectMessage(QStringLiteral("Documento salvato!"));
        c<QPushButton>("cmdSalva")->click();
        EXPECT_TRUE(script.done());
        chiudi();
        documentoCorrente().svuota();
        // Reopening reads the document back from the archive. Matching lines show the sources were
        // saved, and a count of 2 shows that none was loaded twice.
        apri();
        EXPECT_EQ(righeFonti(), caso.righe);
        EXPECT_EQ(documentoCorrente().nFonti(), 2);

        // The next row starts from a document without sources.
        modulo().dbArchivio->execute(QStringLiteral("DELETE FROM LegameDocFonte"));
        chiudi();
        documentoCorrente().svuota();
        apri();
    }
}

TEST_F(EditorConFonti, AnElementReadsTheSameWhicheverDialogChangedTheDocumentLast)
{
    // Sources the document holds: a text whose type names no family, one without text, one
    // whose type is a stray letter, and a deleted foreign law.
    DocumentoInMemoria& doc = documentoCorrente();
    // Appends a source record straight into the current document, without going through any
    // dialog.
    const auto fonte = [&doc](const char* testo, const char* tp, bool cancellato) {
        FonteRec& f = doc.fonti.append();
        f.testo = QString::fromUtf8(testo);
        f.tp = QString::fromUtf8(tp);
        f.cancellato = cancellato;
    };
    fonte("l. 241/1990", "LIO", false);
    fonte("x", "0", false);
    fonte("", "LIC", false);
    fonte("T", "", false);
    fonte("Code civil", "NS", true);
    // Each line is the source's text as it stands, except the deleted record: "Code civil" with
    // type "NS" reads "DEL--Code civil*NS*".
    const QStringList righe{"l. 241/1990", "x", "", "T", "DEL--Code civil*NS*"};

    struct Caso {
        const char* nome;
        std::function<void()> dialogo;
        const char* nuova; // the line of the source the dialog appended, if any
    };
    const std::vector<Caso> casi = {
        {"Italian editor, Esci e salva",
         [&] {
             nuovaFonte(0, [](QDialog& d) {
                 const Pagina g = paginaDi(d, interna::kCostituzione);
                 immetti(g.scheda, {{"ComboFonte", "Cost."}, {"txtArt", "3"}});
                 g.scheda->findChild<QPushButton*>(QStringLiteral("cmdEsciSalva"))->click();
             });
         },
         "art. 3 Cost."},
        {"other-sources editor, Abbandona after Salva",
         [&] {
             nuovaFonte(3, [](QDialog& d) {
                 const Pagina g = paginaDi(d, 2);
                 immetti(g.scheda, {{"ComboFonte", "Fonti normative (*NS*)"},
                                    {"txtLibero", "BGB"},
                                    {"txtStato", "Germania"}});
                 g.cmdSalva->click();
                 g.cmdAbbandona->click();
             });
         },
         "BGB (Germania)*NS*"},
        {"Modifica fonte, Esci e salva on an element left as it was",
         [&] {
             // Row 3 is the source "T", whose type is empty.
             c<QListWidget>("lstFonte")->setCurrentRow(3);
             setDialogRunner([](QDialog& d) {
                 // cmdEsci is clicked with nothing changed, so every line must read as before.
                 dynamic_cast<frmModificaFonte&>(d).cmdEsci->click();
                 return d.result();
             });
             c<QPushButton>("cmdFonteM")->click();
             setDialogRunner({});
         },
         nullptr},
    };
    // Expected lines add up across cases, because the document is never reset between them: the
    // line a case appends is still expected in every later case.
    QStringList attese = righe;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ScriptedDialogs script;
        caso.dialogo();
        if (caso.nuova)
            attese << QString::fromUtf8(caso.nuova);
        EXPECT_EQ(righeFonti(), attese);
        // Every source has one line, including the deleted one, so the counts must match.
        EXPECT_EQ(doc.nFonti(), attese.size());
        // None of these paths may show any message.
        EXPECT_TRUE(script.messages().empty());
    }
}
