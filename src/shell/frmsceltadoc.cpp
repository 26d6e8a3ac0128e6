/*
 * Lists the open archive's documents so the user can choose one to edit or several to delete.
 * CaricaLista keeps m_idDocumenti row for row with the list, and lstDocumento_Click turns the
 * current row into m_idDocumentoScelto. Edita sends that one document, while Elimina collects
 * every selected line instead. archivio() fixes the archive at the first listing, so reloads after
 * a deletion read the same one.
 */
#include "shell/frmsceltadoc.h"

#include "gui/comando.h"
#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "shell/sceltadoc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmSceltaDoc::frmSceltaDoc(bool cancella, QWidget* parent)
    : QDialog(parent), m_lstDocumento(listaMultipla(this, QStringLiteral("lstDocumento"))),
      m_cmdEdita(pulsanteComando(this, QStringLiteral("cmdEdita"), QStringLiteral("&Edita"))),
      m_cmdCancella(
          pulsanteComando(this, QStringLiteral("cmdCancella"), QStringLiteral("Eli&mina"))),
      m_cmdAnnulla(pulsanteComando(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"))),
      m_label1(etichettaDi(
          m_lstDocumento, QStringLiteral("Label1"),
          QStringLiteral("Un click per selezionare e poi procedere con un pulsante"), this))
{
    setObjectName(QStringLiteral("frmSceltaDoc"));
    setWindowTitle(QStringLiteral("Scegli documento"));
    // Only one of the two action buttons works, according to the constructor's flag; Annulla works
    // in both modes.
    m_cmdCancella->setEnabled(cancella);
    m_cmdEdita->setEnabled(!cancella);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdEdita);
    buttons->addWidget(m_cmdCancella);
    buttons->addWidget(m_cmdAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstDocumento);
    layout->addLayout(buttons);
    layout->addWidget(m_label1);
    setTabOrder(m_lstDocumento, m_cmdEdita);
    setTabOrder(m_cmdEdita, m_cmdCancella);
    setTabOrder(m_cmdCancella, m_cmdAnnulla);
    // Opened for editing, Enter edits the document of the current line; opened for deleting,
    // Enter deletes nothing.
    azioneAllInvio(this, m_cmdEdita);
    resize(360, 420);

    // Uses currentRowChanged rather than a click, so keyboard moves and the setCurrentRow in
    // Form_Load also pick the document.
    connect(m_lstDocumento, &QListWidget::currentRowChanged, this,
            &frmSceltaDoc::lstDocumento_Click);
    connect(m_cmdEdita, &QPushButton::clicked, this, &frmSceltaDoc::cmdEdita_Click);
    connect(m_cmdCancella, &QPushButton::clicked, this, &frmSceltaDoc::cmdCancella_Click);
    connect(m_cmdAnnulla, &QPushButton::clicked, this, &frmSceltaDoc::cmdAnnulla_Click);
    setUpAccessibility(this);
}

bool frmSceltaDoc::Form_Load()
{
    CaricaLista();
    // CaricaLista has already told the user that the archive is empty.
    if (m_lstDocumento->count() == 0)
        return false;
    // Fires currentRowChanged, so the first document is chosen and Edita works without a click.
    m_lstDocumento->setCurrentRow(0);
    return true;
}

db::Database& frmSceltaDoc::archivio()
{
    // The archive whose documents the window lists, taken at its first listing: a deletion
    // must never reach another archive opened after this one was closed.
    if (!m_archivio)
        m_archivio = modulo().dbArchivio;
    if (!m_archivio)
        throw Error(ErrObjectNotSet);
    return *m_archivio;
}

void frmSceltaDoc::CaricaLista()
{
    // The read happens before anything is cleared, so a read that throws leaves the list and its
    // keys as they were.
    const QVector<RigaSceltaDoc> righe = CaricaListaDocumenti(archivio());
    m_lstDocumento->clear();
    m_idDocumenti.clear();
    // The clear() above reports row -1, which lstDocumento_Click ignores, so the choice is reset
    // here. Edita then refuses until a line becomes current.
    m_indiceDocumento = -1;
    if (righe.isEmpty()) {
        msgBox(QStringLiteral("Nessun documento presente!"));
        return;
    }
    // All the lines in one step; the documents' keys stay beside them, row for row.
    QStringList testi;
    testi.reserve(righe.size());
    m_idDocumenti.clear();
    m_idDocumenti.reserve(righe.size());
    for (const RigaSceltaDoc& r : righe) {
        testi << r.testo;
        m_idDocumenti << r.idDocumento;
    }
    m_lstDocumento->addItems(testi);
}

void frmSceltaDoc::lstDocumento_Click(int row)
{
    if (row < 0)
        return;
    m_indiceDocumento = row;
    // value() gives 0 for a row that has no key.
    m_idDocumentoScelto = m_idDocumenti.value(row);
}

void frmSceltaDoc::cmdEdita_Click()
{
    if (m_indiceDocumento < 0) {
        msgBox(QStringLiteral("Scegli un documento!"));
        return;
    }
    // The chooser closes before the signal, as documentoScelto promises. The object itself lives
    // on until the caller's modal run returns.
    close();
    emit documentoScelto(m_idDocumentoScelto);
}

void frmSceltaDoc::cmdCancella_Click()
{
    QVector<qint64> scelti;
    // Every selected line counts, whether or not it is the current one.
    for (int i = 0; i < m_lstDocumento->count(); ++i)
        if (m_lstDocumento->item(i)->isSelected())
            scelti << m_idDocumenti.value(i);
    if (scelti.isEmpty()) {
        msgBox(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok, Icon::None,
               QStringLiteral("Attenzione!"));
        return;
    }
    if (msgBox(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo, Icon::None,
               QStringLiteral("Attenzione!")) != Answer::Yes)
        return;
    // A failure leaves the window open for another try; what it lists may be out of date.
    eseguiComando([&] {
        // m_documentoAperto goes with the request. Each notice returned is shown, and the list
        // reloads only if the deletion did not throw.
        for (const Avviso& avviso : CancellaDocumenti(archivio(), scelti, m_documentoAperto).avvisi)
            mostraAvviso(avviso);
        WaitCursor wait;
        CaricaLista();
    });
}

void frmSceltaDoc::impostaDocumentoAperto(qint64 idDocumento)
{
    // The main window keeps this up to date through documentoCambiato for as long as the chooser
    // lives.
    m_documentoAperto = idDocumento;
}

void frmSceltaDoc::cmdAnnulla_Click()
{
    // The deleting chooser is created with WA_DeleteOnClose, so for it this also destroys the
    // window.
    close();
}

} // namespace velk
