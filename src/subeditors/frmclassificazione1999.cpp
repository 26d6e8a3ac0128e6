#include "subeditors/frmclassificazione1999.h"

#include "gui/qtdialogs.h"
#include "platform/dialogs.h"
#include "subeditors/classificazione.h"
#include "subeditors/controlliclassificazione.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmClassificazione1999::frmClassificazione1999(ContestoClassificazione ctx, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(ctx)), m_txtCodice(new QLineEdit(this)),
      m_labelD(spazioDescrizione(QStringLiteral("labelD"), this)),
      m_labelP(spazioDescrizione(QStringLiteral("labelP"), this)),
      m_cmdEsci(pulsanteComando(QStringLiteral("cmdEsci"), QStringLiteral("&Esci e salva"), this)),
      m_cmdAbbandona(
          pulsanteComando(QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"), this))
{
    setObjectName(QStringLiteral("frmClassificazione1999"));
    setWindowTitle(QStringLiteral("Classifcazione ante 2000"));
    m_txtCodice->setObjectName(QStringLiteral("txtCodice"));

    auto* lblCodice =
        etichettaDi(m_txtCodice, QStringLiteral("Label1"), QStringLiteral("Codice"), this);
    auto* lblPadre =
        etichettaDi(m_labelP, QStringLiteral("Label2"), QStringLiteral("Figlio di:"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(lblCodice, 0, 0);
    grid->addWidget(m_txtCodice, 0, 1);
    grid->addWidget(m_labelD, 1, 1, 1, 2);
    grid->addWidget(lblPadre, 2, 0);
    grid->addWidget(m_labelP, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdEsci);
    buttons->addWidget(m_cmdAbbandona);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    m_txtCodice->installEventFilter(this);
    connect(m_cmdEsci, &QPushButton::clicked, this, &frmClassificazione1999::cmdEsci_Click);
    connect(m_cmdAbbandona, &QPushButton::clicked, this,
            &frmClassificazione1999::cmdAbbandona_Click);
    setUpAccessibility(this);
}

bool frmClassificazione1999::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtCodice && lasciaIlCampo(event))
        txtCodice_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void frmClassificazione1999::txtCodice_LostFocus()
{
    const QString codice = m_txtCodice->text();
    // The message box below takes the focus away from the box once more.
    if (codice.isEmpty() || m_inVerifica)
        return;
    m_inVerifica = true;
    std::optional<Voce1999> voce;
    if (eseguiClassificazione([&] { voce = CercaCodice1999(m_ctx.archivio(), codice); })) {
        if (voce) {
            m_labelD->setText(voce->descrizione);
            m_labelP->setText(voce->padre);
        } else {
            msgBox(kMsgCodiceErrato, Buttons::Ok, Icon::None, kTitoloAvvisoClassificazione);
            m_txtCodice->setFocus();
        }
    }
    m_inVerifica = false;
}

void frmClassificazione1999::cmdAbbandona_Click()
{
    reject();
}

void frmClassificazione1999::cmdEsci_Click()
{
    const QString codice = m_txtCodice->text();
    if (codice.isEmpty()) {
        // Whatever the answer, nothing is stored and the dialog closes.
        msgBox(kMsgImmettereSistematico, Buttons::OkCancel, Icon::None,
               kTitoloAvvisoClassificazione);
    } else {
        ScriviClassificazione1999(*m_ctx.doc, m_ctx.doc->nuovaClassificazione, m_ctx.indice(),
                                  codice);
    }
    RicostruisciListaClassificazione(m_ctx);
    accept();
}

} // namespace velk
