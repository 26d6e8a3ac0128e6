/*
 * Runs the document editor's author and text dialogs on the current document. The author functions
 * prepare a frmResponsabilita, either blank or from one entry, and report whether it was accepted.
 * The two text buttons share apriTesto. It first works out the box's starting text with
 * PreparaTesto inside eseguiComando, so a failure there ends the call before any dialog is built.
 * Then it runs the dialog and returns the picture the dialog reports.
 */
#include "subeditors/pulsantidocumento.h"

#include "gui/comando.h"
#include "gui/qtdialogs.h"
#include "gui/testocasella.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "subeditors/frmnota.h"
#include "subeditors/frmresponsabilita.h"
#include "subeditors/frmtraduzione.h"
#include "subeditors/testidocumento.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace velk {

namespace {

template <typename Dialogo>
std::optional<ImmagineTesto> apriTesto(const TestoDocumento& testo, QWidget* parent,
                                       const StatoEditore& editore)
{
    ModuleVelkEditor& m = modulo();
    DocumentoInMemoria& doc = documentoCorrente();
    std::optional<QString> valore;
    // The archive is reached only through this callback, and PreparaTesto calls it only when it
    // must read. A closed archive throws here, which makes eseguiComando return false.
    const bool preparato = eseguiComando([&] {
        valore = PreparaTesto(testo.tipo, doc,
                              {editore.modalitaNuovo, m.notaDocModificata, editore.txtID},
                              [&m]() -> db::Database& {
                                  if (!m.archivioAperto())
                                      throw Error(ErrObjectNotSet);
                                  return *m.dbArchivio;
                              });
    });
    if (!preparato)
        return std::nullopt;
    Dialogo dialogo(doc, m.notaDocModificata, parent);
    // An empty optional, which PreparaTesto returns for a kind it does not know, leaves the box as
    // the dialog's own load filled it.
    if (valore)
        mostraTestoCasella(dialogo.casella(), *valore);
    runModal(dialogo);
    return dialogo.immagine();
}

} // namespace

void PreparaNuovaResponsabilita(frmResponsabilita& dialogo)
{
    dialogo.txtElementoPr->clear();
    dialogo.txtElementoSec->clear();
    dialogo.optAutore->setChecked(true);
    dialogo.optCuratore->setChecked(false);
}

void PreparaModificaResponsabilita(frmResponsabilita& dialogo, const DocumentoInMemoria& doc,
                                   qint64 indice)
{
    if (!doc.responsabilita.isValidIndex(indice))
        return;
    const ElementoRec& e = doc.responsabilita[indice];
    dialogo.txtElementoPr->setText(e.primo);
    dialogo.txtElementoSec->setText(e.secondo);
    (e.autore() ? dialogo.optAutore : dialogo.optCuratore)->setChecked(true);
}

bool NuovaResponsabilita(QWidget* parent)
{
    // Index -1: the dialog works on no existing author.
    frmResponsabilita dialogo(documentoCorrente(), -1, parent);
    PreparaNuovaResponsabilita(dialogo);
    return runModal(dialogo) == QDialog::Accepted;
}

bool ModificaResponsabilita(QWidget* parent, qint64 indiceResponsabilita)
{
    DocumentoInMemoria& doc = documentoCorrente();
    frmResponsabilita dialogo(doc, indiceResponsabilita, parent);
    PreparaModificaResponsabilita(dialogo, doc, indiceResponsabilita);
    return runModal(dialogo) == QDialog::Accepted;
}

std::optional<ImmagineTesto> ApriTraduzione(QWidget* parent, const StatoEditore& editore)
{
    return apriTesto<frmTraduzione>(testoTraduzione(), parent, editore);
}

std::optional<ImmagineTesto> ApriNotaDoc(QWidget* parent, const StatoEditore& editore)
{
    return apriTesto<frmNota>(testoNotaDoc(), parent, editore);
}

} // namespace velk
