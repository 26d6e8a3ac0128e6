/*
 * Fills the editor's list boxes from the in-memory document and marks chosen lines deleted. The
 * three rebuild functions hand the lines built from the document to riempiLista(), while both
 * EliminaSelezionati overloads share one template that confirms through msgBox() before marking
 * anything.
 */
#include "gui/liste.h"

#include "gui/controlli.h"
#include "gui/dialogs.h"

#include <QListWidget>

namespace velk {

namespace {

const QString kAttenzione = QStringLiteral("Attenzione!");

template <typename T> void elimina(QListWidget* lista, ListaRec<T>& elementi)
{
    // A null list returns silently, without telling the user anything.
    if (!lista)
        return;
    QList<int> selezionate;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            selezionate << i;
    if (selezionate.isEmpty()) {
        msgBox(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok, Icon::None,
               kAttenzione);
        return;
    }
    // Any answer but Yes leaves both the lines and the elements untouched.
    if (msgBox(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo, Icon::None,
               kAttenzione) != Answer::Yes)
        return;
    // List row i stands for element i. A row past the end of elementi only gets the prefix.
    for (int i : std::as_const(selezionate)) {
        QListWidgetItem* riga = lista->item(i);
        riga->setText(kPrefissoCancellato + riga->text());
        if (elementi.isValidIndex(i))
            elementi[i].cancellato = true;
    }
}

} // namespace

void RicostruisciListaResponsabilita(QListWidget* lstResponsabilita, const DocumentoInMemoria& doc)
{
    riempiLista(lstResponsabilita, righeResponsabilita(doc));
}

void RicostruisciListaFonti(QListWidget* lstFonte, const DocumentoInMemoria& doc)
{
    riempiLista(lstFonte, righeFonti(doc));
}

void RicostruisciListaClassificazione(QListWidget* lstClassificazione,
                                      const DocumentoInMemoria& doc)
{
    riempiLista(lstClassificazione, righeClassificazione(doc, true));
}

void EliminaSelezionati(QListWidget* lista, ListaRec<ElementoRec>& elementi)
{
    elimina(lista, elementi);
}

void EliminaSelezionati(QListWidget* lista, ListaRec<FonteRec>& elementi)
{
    elimina(lista, elementi);
}

} // namespace velk
