/*
 * Opens the classification dialog for the current document, to add entries or to change one, using
 * the 1999 scheme or the current one according to the year. Both public entry points go through
 * apriClassificazione. It refuses an empty year, fills in the archive, sets the document's mode
 * flag and only then builds the dialog. In modify mode the dialog is filled from the chosen entry
 * before it runs. The PreparaModificaClassificazione overloads write the entry's codes into the
 * dialog's boxes and then call the same handlers a user's edit triggers, so the dialog looks up
 * and shows what the codes mean.
 */
#include "subeditors/pulsanticlassificazione.h"

#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"
#include "model/pulsantitesto.h"
#include "subeditors/classificazione.h"
#include "subeditors/frmclassificazione.h"
#include "subeditors/frmclassificazione1999.h"

#include <QLineEdit>
#include <QListWidget>

namespace velk {

namespace {

EsitoClassificazione apriClassificazione(QWidget* parent, const QString& anno,
                                         ContestoClassificazione ctx, bool nuova)
{
    if (anno.isEmpty()) {
        msgBox(kMsgAnnoMancante);
        return EsitoClassificazione::AnnoMancante;
    }

    // `ctx` arrives by value, so filling in the archive here changes only this call's copy, not
    // the caller's context.
    if (!ctx.db)
        ctx.db = modulo().dbArchivio.get();
    // Set before the dialog is made: it lays itself out by the mode.
    ctx.doc->nuovaClassificazione = nuova;

    int esito = QDialog::Rejected;
    if (usaSchema1999(anno)) {
        frmClassificazione1999 dialogo(ctx, parent);
        if (!nuova)
            PreparaModificaClassificazione(dialogo, *ctx.doc, ctx.indiceClassificazione);
        esito = runModal(dialogo);
    } else {
        frmClassificazione dialogo(ctx, parent);
        if (!nuova)
            PreparaModificaClassificazione(dialogo, *ctx.doc, ctx.indiceClassificazione);
        esito = runModal(dialogo);
    }
    // Any result other than Accepted, including a dialog closed from its window frame, counts as
    // abandoned.
    return esito == QDialog::Accepted ? EsitoClassificazione::Salvata
                                      : EsitoClassificazione::Abbandonata;
}

} // namespace

EsitoClassificazione InserisciClassificazione(QWidget* parent, const QString& anno,
                                              ContestoClassificazione ctx)
{
    return apriClassificazione(parent, anno, ctx, true);
}

EsitoClassificazione ModificaClassificazione(QWidget* parent, const QString& anno,
                                             ContestoClassificazione ctx)
{
    return apriClassificazione(parent, anno, ctx, false);
}

void PreparaModificaClassificazione(frmClassificazione& dialogo, const DocumentoInMemoria& doc,
                                    qsizetype indice)
{
    if (!doc.classificazioni.isValidIndex(indice))
        return;
    const ElementoRec& e = doc.classificazioni[indice];
    dialogo.txtSistematico()->setText(e.primo);
    dialogo.txtSistematico_LostFocus();
    dialogo.lstDescrittore()->clear();
    if (e.secondo.isEmpty())
        return;
    // A second code that starts with an asterisk goes into its own box, and the descriptor list
    // stays empty with no lookup.
    if (e.secondo.startsWith(QLatin1Char('*'))) {
        dialogo.txtAsteriscato()->setText(e.secondo);
        return;
    }
    dialogo.txtDescrittore()->setText(e.secondo);
    dialogo.cmdDescrittoreN_Click();
}

void PreparaModificaClassificazione(frmClassificazione1999& dialogo, const DocumentoInMemoria& doc,
                                    qsizetype indice)
{
    if (!doc.classificazioni.isValidIndex(indice))
        return;
    dialogo.txtCodice()->setText(doc.classificazioni[indice].primo);
    dialogo.txtCodice_LostFocus();
}

} // namespace velk
