/*
 * The dialog for one code of the 1999 classification scheme. The constructor builds the code box,
 * the description and parent labels and the two command buttons, and gives the code box to
 * m_uscitaCodice, whose action is verificaCodice. verificaCodice looks the typed code up in the
 * context's archive and, on a match, fills both labels. "Esci e salva" hands the typed code to
 * esciESalva along with a writer that stores it through ScriviClassificazione1999. "Abbandona"
 * rejects and writes nothing.
 */
#include "subeditors/frmclassificazione1999.h"

#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "subeditors/classificazione.h"
#include "subeditors/controlliclassificazione.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmClassificazione1999::frmClassificazione1999(ContestoClassificazione ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_txtCodice(new QLineEdit(this)),
      m_labelD(spazioDescrizione(QStringLiteral("labelD"), this)),
      m_labelP(spazioDescrizione(QStringLiteral("labelP"), this)),
      m_cmdEsci(pulsanteComando(this, QStringLiteral("cmdEsci"), QStringLiteral("&Esci e salva"))),
      m_cmdAbbandona(
          pulsanteComando(this, QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona")))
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
    // The description and parent labels span columns 1 and 2, and column 2 takes all the spare
    // width (line below), so long descriptions are not clipped to the code box's width.
    grid->addWidget(m_labelD, 1, 1, 1, 2);
    grid->addWidget(lblPadre, 2, 0);
    grid->addWidget(m_labelP, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(rigaComandi({m_cmdEsci, m_cmdAbbandona}));

    // From here on, leaving the code box goes through m_uscitaCodice, whose action (set in the
    // header) is verificaCodice.
    m_uscitaCodice.sorveglia(m_txtCodice);
    connect(m_cmdEsci, &QPushButton::clicked, this, &frmClassificazione1999::cmdEsci_Click);
    connect(m_cmdAbbandona, &QPushButton::clicked, this,
            &frmClassificazione1999::cmdAbbandona_Click);
    setUpAccessibility(this);
}

void frmClassificazione1999::txtCodice_LostFocus()
{
    // Runs the same check as leaving the box, so the editor can validate a code it wrote into
    // txtCodice before the dialog is shown.
    m_uscitaCodice.esegui();
}

void frmClassificazione1999::verificaCodice()
{
    // The lambda reports whether the code exists. On a miss both labels keep whatever text they
    // had, and cercaCodiceConAvviso gets kMsgCodiceErrato for its warning.
    cercaCodiceConAvviso(m_txtCodice, kMsgCodiceErrato, [this](const QString& codice) {
        const std::optional<Voce1999> voce = CercaCodice1999(m_ctx.archivio(), codice);
        if (voce) {
            m_labelD->setText(voce->descrizione);
            m_labelP->setText(voce->padre);
        }
        return voce.has_value();
    });
}

void frmClassificazione1999::cmdAbbandona_Click()
{
    reject();
}

void frmClassificazione1999::cmdEsci_Click()
{
    const QString codice = m_txtCodice->text();
    // The writer captures codice by reference, so esciESalva must run it before cmdEsci_Click
    // returns. nuovaClassificazione selects appending a new entry or rewriting the one at
    // indiceClassificazione.
    esciESalva(*this, codice, [this, &codice] {
        ScriviClassificazione1999(*m_ctx.doc, m_ctx.doc->nuovaClassificazione,
                                  m_ctx.indiceClassificazione, codice);
    });
}

} // namespace velk
