#include "shell/frmsceltadoc.h"

#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "shell/editorhooks.h"
#include "shell/sceltadoc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace velk {

namespace {

db::Database& archivio()
{
    if (!modulo().dbArchivio)
        throw Error(ErrObjectNotSet);
    return *modulo().dbArchivio;
}

QPointer<frmSceltaDoc>& sceltaPerCancellazione()
{
    static QPointer<frmSceltaDoc> window;
    return window;
}

} // namespace

bool frmSceltaDoc::mostra(bool cancella, QWidget* parent)
{
    if (!cancella) {
        frmSceltaDoc window(parent);
        window.m_cmdCancella->setEnabled(false);
        window.m_cmdEdita->setEnabled(true);
        if (!window.caricaConAttesa())
            return false;
        runModal(window);
        return true;
    }
    // A chooser closed a moment ago may still wait for its deletion: that one does not count.
    QPointer<frmSceltaDoc>& open = sceltaPerCancellazione();
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return true;
    }
    auto window = std::make_unique<frmSceltaDoc>(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->m_cmdCancella->setEnabled(true);
    window->m_cmdEdita->setEnabled(false);
    if (!window->caricaConAttesa())
        return false;
    window->setModal(false);
    window->show();
    open = window.release();
    return true;
}

frmSceltaDoc::frmSceltaDoc(QWidget* parent)
    : QDialog(parent), m_lstDocumento(new QListWidget(this)),
      m_cmdEdita(new QPushButton(QStringLiteral("&Edita"), this)),
      m_cmdCancella(new QPushButton(QStringLiteral("Eli&mina"), this)),
      m_cmdAnnulla(new QPushButton(QStringLiteral("&Annulla"), this)),
      m_label1(new QLabel(
          QStringLiteral("Un click per selezionare e poi procedere con un pulsante"), this))
{
    setObjectName(QStringLiteral("frmSceltaDoc"));
    setWindowTitle(QStringLiteral("Scegli documento"));
    m_lstDocumento->setObjectName(QStringLiteral("lstDocumento"));
    m_lstDocumento->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_cmdEdita->setObjectName(QStringLiteral("cmdEdita"));
    m_cmdCancella->setObjectName(QStringLiteral("cmdCancella"));
    m_cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setBuddy(m_lstDocumento);
    for (QPushButton* b : {m_cmdEdita, m_cmdCancella, m_cmdAnnulla})
        b->setAutoDefault(false);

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
    resize(360, 420);

    connect(m_lstDocumento, &QListWidget::currentRowChanged, this,
            &frmSceltaDoc::lstDocumento_Click);
    connect(m_cmdEdita, &QPushButton::clicked, this, &frmSceltaDoc::cmdEdita_Click);
    connect(m_cmdCancella, &QPushButton::clicked, this, &frmSceltaDoc::cmdCancella_Click);
    connect(m_cmdAnnulla, &QPushButton::clicked, this, &frmSceltaDoc::cmdAnnulla_Click);
    setUpAccessibility(this);
}

bool frmSceltaDoc::caricaConAttesa()
{
    WaitCursor wait;
    return Form_Load();
}

bool frmSceltaDoc::Form_Load()
{
    CaricaLista();
    if (m_lstDocumento->count() == 0)
        return false;
    m_lstDocumento->setCurrentRow(0);
    return true;
}

void frmSceltaDoc::CaricaLista()
{
    const QVector<RigaDocumento> righe = CaricaListaDocumenti(archivio());
    m_lstDocumento->clear();
    m_indiceDocumento = -1;
    if (righe.isEmpty()) {
        msgBox(QStringLiteral("Nessun documento presente!"));
        return;
    }
    m_lstDocumento->setUpdatesEnabled(false);
    for (const RigaDocumento& r : righe) {
        auto* item = new QListWidgetItem(r.testo);
        item->setData(Qt::UserRole, r.idDocumento);
        m_lstDocumento->addItem(item);
    }
    m_lstDocumento->setUpdatesEnabled(true);
}

void frmSceltaDoc::lstDocumento_Click(int row)
{
    if (row < 0)
        return;
    m_indiceDocumento = row;
    modulo().idDocumentoScelto = m_lstDocumento->item(row)->data(Qt::UserRole).toLongLong();
}

void frmSceltaDoc::cmdEdita_Click()
{
    if (m_indiceDocumento < 0) {
        msgBox(QStringLiteral("Scegli un documento!"));
        return;
    }
    modulo().modalitaNuovo = false;
    close();
    apriEditorDocumento();
}

void frmSceltaDoc::cmdCancella_Click()
{
    QVector<qint64> scelti;
    for (int i = 0; i < m_lstDocumento->count(); ++i)
        if (m_lstDocumento->item(i)->isSelected())
            scelti << m_lstDocumento->item(i)->data(Qt::UserRole).toLongLong();
    if (scelti.isEmpty()) {
        msgBox(QStringLiteral("Nessuna selezione effettuata"), Buttons::Ok, Icon::None,
               QStringLiteral("Attenzione!"));
        return;
    }
    if (msgBox(QStringLiteral("Confermi cancellazione?"), Buttons::YesNo, Icon::None,
               QStringLiteral("Attenzione!")) != Answer::Yes)
        return;
    try {
        CancellaDocumenti(archivio(), scelti, documentoApertoNellEditor());
        WaitCursor wait;
        CaricaLista();
    } catch (const Error& e) {
        // The window stays open for another try; what it lists may be out of date.
        msgBox(e.description());
    }
}

void frmSceltaDoc::cmdAnnulla_Click()
{
    close();
}

} // namespace velk
