#include "subeditors/pulsantidocumento.h"

#include "gui/qtdialogs.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/dialogs.h"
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
void apriTesto(const TestoDocumento& testo, QWidget* parent, const QString& txtID,
               ImmaginePulsante immagine)
{
    ModuleVelkEditor& m = modulo();
    DocumentoInMemoria& doc = documentoCorrente();
    std::optional<QString> valore;
    try {
        valore = PreparaTesto(testo.tipo, doc, {m.modalitaNuovo, m.notaDocModificata, txtID},
                              [&m]() -> db::Database& {
                                  if (!m.archivioAperto())
                                      throw Error(ErrObjectNotSet);
                                  return *m.dbArchivio;
                              });
    } catch (const Error& e) {
        msgBox(e.description());
        return;
    }
    Dialogo dialogo(doc, m.notaDocModificata, std::move(immagine), parent);
    if (valore)
        dialogo.casella()->setPlainText(*valore);
    runModal(dialogo);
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

void NuovaResponsabilita(QWidget* parent, QListWidget* lstResponsabilita,
                         qint64& indiceResponsabilita)
{
    frmResponsabilita dialogo(documentoCorrente(), &indiceResponsabilita, lstResponsabilita,
                              parent);
    PreparaNuovaResponsabilita(dialogo);
    indiceResponsabilita = -1;
    runModal(dialogo);
}

void ModificaResponsabilita(QWidget* parent, QListWidget* lstResponsabilita,
                            const qint64& indiceResponsabilita)
{
    DocumentoInMemoria& doc = documentoCorrente();
    frmResponsabilita dialogo(doc, &indiceResponsabilita, lstResponsabilita, parent);
    PreparaModificaResponsabilita(dialogo, doc, indiceResponsabilita);
    runModal(dialogo);
}

void ApriTraduzione(QWidget* parent, const QString& txtID, ImmaginePulsante immagine)
{
    apriTesto<frmTraduzione>(testoTraduzione(), parent, txtID, std::move(immagine));
}

void ApriNotaDoc(QWidget* parent, const QString& txtID, ImmaginePulsante immagine)
{
    apriTesto<frmNota>(testoNotaDoc(), parent, txtID, std::move(immagine));
}

} // namespace velk
