/*
 * Provides the program state that window tests run in and the table of window cases they iterate.
 * Ambiente points the program at a temporary folder, resets the module and the edited document,
 * and opens an archive and a catalogue there; its destructor undoes this, so each case starts from
 * the same state. Each CasoFinestra builds its window in one or more states and passes each state
 * to a Visita; esaminaSchede and esaminaTipi do this for every tab page and every kind of a tabbed
 * window. finestreDelProgramma builds the table once and returns the same vector on every later
 * call.
 */
#include "support/finestreprogramma.h"

#include "admin/frmfilesigle.h"
#include "comandidocumento.h"
#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "editor/frmhelptastifunzione.h"
#include "editor/frmimmissionetesto.h"
#include "export/frmsceltafileout.h"
#include "export/frmwnderrori.h"
#include "model/documento.h"
#include "platform/dizionario.h"
#include "platform/paths.h"
#include "shell/frminformazione.h"
#include "shell/frmlogin.h"
#include "shell/frmricerca.h"
#include "shell/frmsceltadoc.h"
#include "shell/mdieditorvelk.h"
#include "sources/fonteinterna.h"
#include "sources/frmlista.h"
#include "sources/frmmodificafonte.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/frmtabinterna.h"
#include "subeditors/controllotesto.h"
#include "subeditors/frmasteriscati.h"
#include "subeditors/frmclassificazione.h"
#include "subeditors/frmclassificazione1999.h"
#include "subeditors/frmcontrollotesto.h"
#include "subeditors/frmnota.h"
#include "subeditors/frmresponsabilita.h"
#include "subeditors/frmriassunto.h"
#include "subeditors/frmtraduzione.h"
#include "support/catalogofixture.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace velk::test {

Ambiente::Ambiente()
{
    // The temporary folder becomes the program folder before its subfolders are ensured, so those
    // folders are made inside the temporary folder.
    setProgramFolder(m_cartella.path());
    ensureProgramFolders();
    // The module is reset to a default value before dbArchivio is filled in; the reverse order
    // would drop the archive just opened.
    modulo() = ModuleVelkEditor{};
    documentoCorrente().svuota();
    modulo().dbArchivio = archivioDiRicerca(m_cartella.path());
    m_catalogo = creaCatalogoDiProva(m_cartella.path(), QStringLiteral("catalogo.mdb"));
    // Message boxes that a case does not script get an answer instead of blocking the test.
    m_script.answerUnscripted();
}

Ambiente::~Ambiente()
{
    // Pending deleteLater calls from the case's windows run first, while the module still holds
    // the archive; then the edited document and the module are reset, which drops the archive
    // pointer, and the program folder is cleared before the temporary folder member is destroyed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    documentoCorrente().svuota();
    modulo() = ModuleVelkEditor{};
    setProgramFolder({});
}

ContestoClassificazione Ambiente::contesto()
{
    // Only the database field is set; the raw pointer stays valid while the module holds the
    // archive, that is until the destructor resets the module.
    ContestoClassificazione ctx;
    ctx.db = archivio().get();
    return ctx;
}

void esaminaSchede(Visita& v, QWidget& finestra, QTabWidget* schede)
{
    for (int p = 0; p < schede->count(); ++p) {
        // The page is made current before it is examined so the visitor sees its controls; the '&'
        // of an access key is dropped from the name, so a caption "&Xyz" is reported as "Xyz".
        schede->setCurrentIndex(p);
        v.esamina(finestra, schede->tabText(p).remove(QLatin1Char('&')));
    }
}

void esaminaTipi(Visita& v, QWidget& finestra, QTabWidget* schede,
                 const std::function<QComboBox*(int scheda)>& tipo,
                 const std::function<bool(int scheda, const QString& voce)>& daEsaminare)
{
    for (int p = 0; p < schede->count(); ++p) {
        schede->setCurrentIndex(p);
        QComboBox* c = tipo(p);
        const QString pagina = schede->tabText(p).remove(QLatin1Char('&'));
        for (int i = 0; i < c->count(); ++i) {
            const QString voce = c->itemText(i);
            // An item named exactly as the page itself is skipped, as is any item the caller's
            // filter rejects.
            if (voce == pagina || !daEsaminare(p, voce))
                continue;
            c->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt emits only on a user's choice;
            // emitting it by hand makes the window react as it would to a user's pick.
            emit c->activated(i);
            // The state is named page/kind: page "A" with item "B" is reported as "A/B".
            v.esamina(finestra, pagina + QLatin1Char('/') + voce);
        }
    }
}

// GoogleTest calls this to print a parameter value; only the case name is printed, since the
// callable has no printable form.
void PrintTo(const CasoFinestra& c, std::ostream* os)
{
    *os << c.nome;
}

namespace {

// Built on first use: the tests' tables are made while the program's globals are.
std::vector<CasoFinestra> tutteLeFinestre()
{
    // Each entry pairs a name with a callable; an ASSERT_ inside a callable returns from that
    // callable only, so a failed precondition skips the rest of that case's examination.
    return {
        {"MDIEditorVelk",
         [](Ambiente& a, Visita& e) {
             FinestraConComandi f;
             f.apri(a.archivio());
             e.esamina(f.window());
             e.esaminaMenu(f.window());
         }},
        {"frmDocumento",
         [](Ambiente& a, Visita& e) {
             FinestraConComandi f;
             f.apri(a.archivio());
             {
                 // While the menu command runs, any modal dialog it opens is run by
                 // scegliDocumento(0); the previous runner is restored at the end of the block,
                 // before the editor is examined.
                 FinestraModale modale(scegliDocumento(0));
                 f.trigger("mnuAggiornamentoEdita");
             }
             // Without an open editor the dereference below would be invalid, so the case stops
             // here.
             ASSERT_NE(f.window().editorDocumento(), nullptr);
             e.esamina(*f.window().editorDocumento());
             // The editor's access keys share the main window with the menu bar's.
             e.esamina(f.window(), QStringLiteral("con la finestra principale"));
         }},
        {"frmSceltaDoc",
         [](Ambiente&, Visita& e) {
             frmSceltaDoc d(false);
             // Form_Load must succeed before the dialog is examined; otherwise the case ends.
             ASSERT_TRUE(d.Form_Load());
             e.esamina(d);
         }},
        {"frmRicerca",
         [](Ambiente&, Visita& e) {
             frmRicerca d;
             e.esamina(d);
         }},
        {"frmResponsabilita",
         [](Ambiente&, Visita& e) {
             frmResponsabilita d(documentoCorrente(), -1);
             e.esamina(d);
         }},
        {"frmRiassunto",
         [](Ambiente&, Visita& e) {
             documentoCorrente().tipoRiassunto = QStringLiteral("0");
             frmRiassunto d(documentoCorrente());
             e.esamina(d);
         }},
        {"frmNota",
         [](Ambiente& a, Visita& e) {
             // notaModificata returns a reference to a member of Ambiente, so the flag handed to
             // the window outlives the window.
             frmNota d(documentoCorrente(), a.notaModificata());
             e.esamina(d);
         }},
        {"frmTraduzione",
         [](Ambiente& a, Visita& e) {
             frmTraduzione d(documentoCorrente(), a.notaModificata());
             e.esamina(d);
         }},
        {"frmClassificazione",
         [](Ambiente& a, Visita& e) {
             // The new and the modify mode show different controls.
             for (const bool nuova : {true, false}) {
                 // The flag is set before each construction, so two windows are built, one per
                 // mode, and reported as "nuova" and "modifica".
                 documentoCorrente().nuovaClassificazione = nuova;
                 frmClassificazione d(a.contesto());
                 e.esamina(d, nuova ? QStringLiteral("nuova") : QStringLiteral("modifica"));
             }
         }},
        {"frmAsteriscati",
         [](Ambiente& a, Visita& e) {
             frmAsteriscati d(a.archivio().get());
             e.esamina(d);
         }},
        {"frmClassificazione1999",
         [](Ambiente& a, Visita& e) {
             frmClassificazione1999 d(a.contesto());
             e.esamina(d);
         }},
        {"frmImmissioneTesto",
         [](Ambiente&, Visita& e) {
             frmImmissioneTesto d;
             e.esamina(d);
         }},
        {"frmControlloTesto",
         [](Ambiente&, Visita& e) {
             ControlloTesto controllo(QStringLiteral("Il contrato  di lavoro."),
                                      ControlloTesto::Tipo::Grammaticale,
                                      Dizionario::apri(kLinguaItaliana));
             frmControlloTesto d(controllo);
             e.esamina(d);
         }},
        {"frmSceltaTipoFonte",
         [](Ambiente&, Visita& e) {
             QString tipo;
             frmSceltaTipoFonte d(tipo);
             e.esamina(d);
         }},
        {"frmModificaFonte",
         [](Ambiente&, Visita& e) {
             frmModificaFonte d(documentoCorrente(), -1);
             e.esamina(d);
         }},
        {"frmTabInterna",
         [](Ambiente& a, Visita& e) {
             frmTabInterna d(documentoCorrente(), a.archivio(), nullptr, a.catalogo());
             esaminaSchede(e, d, d.SSTabInterna);
             // Each kind lays its page out anew; the kinds of the Constitution and of the codes all
             // alike.
             esaminaTipi(
                 e, d, d.SSTabInterna,
                 [&d](int scheda) { return d.pagine[interna::paginaDiScheda(scheda)].ComboFonte; },
                 [&d](int scheda, const QString& voce) {
                     // From page 2 on every kind is examined; on pages 0 and 1 only item 1 of the
                     // page's combo is examined, standing for all kinds of those pages.
                     return scheda >= 2 ||
                            voce ==
                                d.pagine[interna::paginaDiScheda(scheda)].ComboFonte->itemText(1);
                 });
             // The catalogue panel of the Normativa page.
             d.SSTabInterna->setCurrentIndex(2);
             // The catalogue button is clicked with page 2 current; the case stops if the panel
             // did not open.
             d.cmdCatalogoFonti->click();
             ASSERT_TRUE(d.catalogoAperto());
             e.esamina(d, QStringLiteral("catalogo"));
         }},
        {"frmTabAltraFonte",
         [](Ambiente& a, Visita& e) {
             frmTabAltraFonte d(documentoCorrente(), a.archivio());
             esaminaSchede(e, d, d.SSTabAltra);
             // Each kind lays its page out anew; the treaties' kind is the finder's state below.
             esaminaTipi(
                 e, d, d.SSTabAltra, [&d](int scheda) { return d.pagine[scheda].ComboFonte; },
                 [](int, const QString& voce) {
                     // The treaty kind is left out here because it is examined below under the
                     // state "trattati".
                     return voce !=
                            QStringLiteral("Trattati, accordi, convenzioni internazionali (*NIT*)");
                 });
             // The treaty finder of the first page.
             d.SSTabAltra->setCurrentIndex(0);
             QComboBox* tipo = d.pagine[0].ComboFonte;
             const int i = tipo->findText(
                 QStringLiteral("Trattati, accordi, convenzioni internazionali (*NIT*)"));
             // findText gives -1 when the item is missing, which would leave the steps below
             // acting on no item.
             ASSERT_GE(i, 0);
             tipo->setCurrentIndex(i);
             // As in esaminaTipi, activated is emitted by hand because setCurrentIndex does not
             // emit it.
             emit tipo->activated(i);
             // isVisibleTo checks visibility relative to the dialog, so the result does not depend
             // on whether the dialog itself is shown.
             ASSERT_TRUE(d.frameNIT->isVisibleTo(&d));
             e.esamina(d, QStringLiteral("trattati"));
         }},
        {"frmLista",
         [](Ambiente&, Visita& e) {
             QString scelta;
             frmLista d(scelta, {QStringLiteral("Francia"), QStringLiteral("Svezia")});
             e.esamina(d);
         }},
        {"frmSceltaFileOut",
         [](Ambiente& a, Visita& e) {
             frmSceltaFileOut d(a.cartella(), QStringLiteral("*.*"), true);
             e.esamina(d);
         }},
        {"frmWndErrori",
         [](Ambiente&, Visita& e) {
             frmWndErrori d(QStringLiteral("Errori generici"));
             e.esamina(d);
         }},
        {"frmFileSigle",
         [](Ambiente& a, Visita& e) {
             frmFileSigle d;
             e.esamina(d);
             // A new list named: its entry buttons show.
             a.dialoghi().expectFile(mdbPath(QStringLiteral("sigle.abc")));
             // New-file mode is checked before the open button is pressed; the case then requires
             // the frame of entry buttons to be visible.
             d.chkNuovoFile->setChecked(true);
             d.cmdApriFileSigle->click();
             ASSERT_TRUE(d.frmOperazioniSigle->isVisibleTo(&d));
             e.esamina(d, QStringLiteral("lista"));
         }},
        {"frmLogin",
         [](Ambiente&, Visita& e) {
             frmLogin d;
             e.esamina(d);
         }},
        {"frmInformazione",
         [](Ambiente&, Visita& e) {
             frmInformazione d;
             e.esamina(d);
         }},
        {"frmHelpTastiFunzione",
         [](Ambiente&, Visita& e) {
             frmHelpTastiFunzione d;
             e.esamina(d);
         }},
    };
}

} // namespace

const std::vector<CasoFinestra>& finestreDelProgramma()
{
    // A function-local static is built on the first call, after the program's globals exist, and
    // C++ runs that initialisation once even if calls race.
    static const std::vector<CasoFinestra> finestre = tutteLeFinestre();
    return finestre;
}

} // namespace velk::test
