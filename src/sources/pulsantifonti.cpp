#include "sources/pulsantifonti.h"

#include "gui/qtdialogs.h"
#include "gui/testocasella.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "sources/famigliafonte.h"
#include "sources/frmmodificafonte.h"
#include "sources/frmsceltatipofonte.h"
#include "sources/frmtabaltrafonte.h"
#include "sources/frmtabinterna.h"
#include "sources/modificafonte.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace velk {

void apriEditoreFonte(const QString& famiglia, const EditoreFonti& editore)
{
    if (famiglia == kFamigliaInterna) {
        // The window reads its lists from the open archive.
        if (!modulo().archivioAperto()) {
            msgBox(errorDescription(ErrObjectNotSet));
            return;
        }
        frmTabInterna finestra(documentoCorrente(), modulo().dbArchivio, editore.lstFonte,
                               editore.parent);
        finestra.SSTabInterna->setCurrentIndex(0);
        runModal(finestra);
        return;
    }
    const int scheda = schedaAltraFonte(famiglia);
    if (scheda >= 0) {
        frmTabAltraFonte form(documentoCorrente(), modulo().dbArchivio, editore.lstFonte,
                              editore.parent);
        form.SSTabAltra->setCurrentIndex(scheda);
        runModal(form);
    }
}

void NuovaFonte(QWidget* parent, QListWidget* lstFonte)
{
    documentoCorrente().nuovaFonte = true;
    QString& famiglia = modulo().tipoFonteScelto;
    {
        frmSceltaTipoFonte scelta(famiglia, parent);
        runModal(scelta);
    }
    apriEditoreFonte(famiglia, EditoreFonti{parent, lstFonte});
}

void PreparaModificaFonte(frmModificaFonte& dialogo, const DocumentoInMemoria& doc, qint64 indice)
{
    if (!doc.fonti.isValidIndex(indice))
        return;
    const FonteRec& f = doc.fonti[indice];
    for (const CasellaFonte& c : caselleFonte())
        dialogo.casella(QString::fromLatin1(c.nome))->setText(f.*c.campo);
    dialogo.txtTesto->setText(testoConMarca(f));
    // The dialog opens with both clear; only a set flag is ticked.
    if (f.decreto)
        dialogo.chkDecr->setChecked(true);
    if (f.ordinanza)
        dialogo.chkOrd->setChecked(true);
}

void ModificaFonte(QWidget* parent, QListWidget* lstFonte, const qint64& indiceFonte)
{
    DocumentoInMemoria& doc = documentoCorrente();
    doc.nuovaFonte = false;
    frmModificaFonte dialogo(doc, &indiceFonte, lstFonte, parent);
    PreparaModificaFonte(dialogo, doc, indiceFonte);
    runModal(dialogo);
}

void CopiaFonteInNota(QPlainTextEdit* txtNota, const QString& testoTD, qint64 indiceFonte)
{
    if (!txtNota)
        return;
    if (const auto nota =
            notaConFonte(testoCasella(txtNota), testoTD, documentoCorrente(), indiceFonte))
        mostraTestoCasella(txtNota, *nota);
}

} // namespace velk
