/*
 * Gives the main window its callbacks for the chooser, the search and the document editor. It also
 * publishes the editor through editorHooks, so other windows can open it or ask which document it
 * shows.
 */
#include "shell/collegamenti.h"

#include "editor/frmdocumento.h"
#include "editor/frmimmissionetesto.h"
#include "shell/editorhooks.h"
#include "shell/frmricerca.h"
#include "shell/frmsceltadoc.h"
#include "shell/mdieditorvelk.h"

#include <QAction>

namespace velk {

void collegaFinestre(MDIEditorVelk& finestra)
{
    MDIEditorVelk* w = &finestra;
    w->mostraSceltaDoc = [w](bool cancella) { return frmSceltaDoc::mostra(cancella, w); };
    w->mostraRicerca = [w] { frmRicerca::mostra(w); };
    w->mostraDocumento = [w] {
        frmDocumento::apri(w->mdiArea(), [w](bool abilitati) {
            // The editor reports through this callback. The four menus are enabled or disabled
            // together, and a menu name the window does not have is skipped.
            for (const char* nome : {"mnuAggiornamento", "mnuStampa", "mnuEsporta", "mnuUtilita"})
                if (QAction* a = w->menu(QString::fromLatin1(nome)))
                    a->setEnabled(abilitati);
        });
    };
    editorHooks().apriDocumento = w->mostraDocumento;
    editorHooks().documentoAperto = [] { return frmDocumento::documentoAperto(); };
    frmDocumento::impostaRichiestaFormaEstesa(ChiediFormaEstesa);
}

} // namespace velk
