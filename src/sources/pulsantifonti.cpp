/*
 * Runs the document editor's source buttons on the shared document: picking a family and opening
 * its editor, filling and running the all-fields editor, and copying a citation into the note box.
 * A new-source editor is judged by the source count before and after it runs; the all-fields
 * editor is judged by how its dialog closed.
 */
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

bool apriEditoreFonte(const QString& famiglia, QWidget* parent)
{
    DocumentoInMemoria& doc = documentoCorrente();
    const qsizetype prima = doc.nFonti();
    if (famiglia == kFamigliaInterna) {
        // The window reads its lists from the open archive.
        if (!modulo().archivioAperto()) {
            // With no archive open, the message is shown and no editor opens, so the count cannot
            // change and the result is false.
            msgBox(errorDescription(ErrObjectNotSet));
            return false;
        }
        frmTabInterna finestra(doc, modulo().dbArchivio, parent);
        finestra.SSTabInterna->setCurrentIndex(0);
        runModal(finestra);
    } else if (const int scheda = schedaAltraFonte(famiglia); scheda >= 0) {
        frmTabAltraFonte form(doc, modulo().dbArchivio, parent);
        form.SSTabAltra->setCurrentIndex(scheda);
        runModal(form);
    }
    // A store only appends, and a refused one takes its element back: a longer list is what
    // the window added.
    return doc.nFonti() != prima;
}

bool NuovaFonte(QWidget* parent)
{
    documentoCorrente().nuovaFonte = true;
    // This is a reference, so the family that the chooser leaves in the module is the one the
    // editor then opens.
    QString& famiglia = modulo().tipoFonteScelto;
    {
        // The chooser lives in its own block, so it is closed and destroyed before the editor
        // opens.
        frmSceltaTipoFonte scelta(famiglia, parent);
        runModal(scelta);
    }
    return apriEditoreFonte(famiglia, parent);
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

bool ModificaFonte(QWidget* parent, qint64 indiceFonte)
{
    DocumentoInMemoria& doc = documentoCorrente();
    doc.nuovaFonte = false;
    frmModificaFonte dialogo(doc, indiceFonte, parent);
    // The dialog is filled before it is shown, so it opens with the source's values.
    PreparaModificaFonte(dialogo, doc, indiceFonte);
    return runModal(dialogo) == QDialog::Accepted;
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
