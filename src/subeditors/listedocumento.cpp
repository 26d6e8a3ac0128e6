/*
 * Helpers for the document editor's lists. Two of them rebuild the responsibilities and sources
 * lists from the document, and the other two mark the selected rows as deleted after confirmation.
 * Deleting is only a mark: the row's text gains kPrefissoCancellato and the matching record's
 * cancellato flag is set. No row or record is removed, so row indexes keep matching record
 * indexes.
 */
#include "subeditors/listedocumento.h"

#include "platform/dialogs.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace velk {

namespace {

const QString kAttenzione = QStringLiteral("Attenzione!");

void riscrivi(QListWidget* lista, const QStringList& righe)
{
    // A null list makes every helper here a no-op.
    if (!lista)
        return;
    // The editor takes its current position from the list's signals; a rebuild is no choice of
    // the user's.
    const QSignalBlocker blocco(lista);
    lista->clear();
    lista->addItems(righe);
}

template <typename T> void elimina(QListWidget* lista, ListaRec<T>& elementi)
{
    if (!lista)
        return;
    // Row i is taken to be record i. isValidIndex below skips rows that have no matching record.
    QList<int> selezionate;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            selezionate << i;
    if (selezionate.isEmpty()) {
        msgBox(kMsgNessunaSelezione, Buttons::Ok, Icon::None, kAttenzione);
        return;
    }
    // Any answer other than Yes leaves both the list and the records as they were.
    if (msgBox(kMsgConfermiCancellazione, Buttons::YesNo, Icon::None, kAttenzione) != Answer::Yes)
        return;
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
    riscrivi(lstResponsabilita, righeResponsabilita(doc));
}

void RicostruisciListaFonti(QListWidget* lstFonte, const DocumentoInMemoria& doc)
{
    riscrivi(lstFonte, righeFonti(doc));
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
