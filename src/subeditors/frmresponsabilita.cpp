/*
 * Builds the author/editor form: surname and name boxes, an Autore/Curatore choice and two command
 * buttons. The boxes and buttons are public so the document editor can fill them before showing
 * the dialog. "Esci e salva" passes both box texts, whether Autore is checked and the index given
 * at construction to SalvaResponsabilita, then accepts. "Abbandona" rejects without touching the
 * document.
 */
#include "subeditors/frmresponsabilita.h"

#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "model/documento.h"
#include "subeditors/responsabilita.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velk {

frmResponsabilita::frmResponsabilita(DocumentoInMemoria& doc, qint64 indiceResponsabilita,
                                     QWidget* parent)
    : QDialog(parent), m_doc(doc), m_indiceResponsabilita(indiceResponsabilita)
{
    setObjectName(QStringLiteral("frmResponsabilita"));
    setWindowTitle(QStringLiteral("Responsabilità"));

    txtElementoPr = new QLineEdit(this);
    txtElementoPr->setObjectName(QStringLiteral("txtElementoPr"));
    txtElementoSec = new QLineEdit(this);
    txtElementoSec->setObjectName(QStringLiteral("txtElementoSec"));
    auto* lblPr = new QLabel(QStringLiteral("Elemento principale (cognome)"), this);
    lblPr->setBuddy(txtElementoPr);
    auto* lblSec = new QLabel(QStringLiteral("Elemento secondario (nome)"), this);
    lblSec->setBuddy(txtElementoSec);

    // The two options share their parent, so they form one exclusive group.
    auto* fraTipo = new QGroupBox(this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    optAutore = new QRadioButton(QStringLiteral("Autore"), fraTipo);
    optAutore->setObjectName(QStringLiteral("optAutore"));
    optCuratore = new QRadioButton(QStringLiteral("Curatore"), fraTipo);
    optCuratore->setObjectName(QStringLiteral("optCuratore"));
    // Autore is checked from the start. Only optAutore->isChecked() is stored, so Curatore is
    // simply the false case.
    optAutore->setChecked(true);
    auto* tipo = new QHBoxLayout(fraTipo);
    tipo->addWidget(optAutore);
    tipo->addWidget(optCuratore);
    tipo->addStretch();

    cmdEsci = pulsanteComando(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci e salva"));
    cmdAbbandona =
        pulsanteComando(this, QStringLiteral("cmdAbbandona"), QStringLiteral("Abbandona"));

    auto* caselle = new QGridLayout;
    caselle->addWidget(lblPr, 0, 0);
    caselle->addWidget(txtElementoPr, 0, 1);
    caselle->addWidget(lblSec, 1, 0);
    caselle->addWidget(txtElementoSec, 1, 1);
    // Gives the name boxes a minimum width so that a long surname stays readable.
    caselle->setColumnMinimumWidth(1, 280);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(caselle);
    layout->addWidget(fraTipo);
    layout->addLayout(rigaComandi({cmdEsci, cmdAbbandona}));

    connect(cmdEsci, &QPushButton::clicked, this, &frmResponsabilita::cmdEsci_Click);
    connect(cmdAbbandona, &QPushButton::clicked, this, &frmResponsabilita::cmdAbbandona_Click);

    // Runs after every widget exists, because it chains the tab order among them.
    Form_Load();
    setUpAccessibility(this);
}

void frmResponsabilita::Form_Load()
{
    // Tab order: surname, name, the two options, then Esci e salva and Abbandona.
    setTabOrder(txtElementoPr, txtElementoSec);
    setTabOrder(txtElementoSec, optAutore);
    setTabOrder(optAutore, optCuratore);
    setTabOrder(optCuratore, cmdEsci);
    setTabOrder(cmdEsci, cmdAbbandona);
}

void frmResponsabilita::cmdAbbandona_Click()
{
    reject();
}

void frmResponsabilita::cmdEsci_Click()
{
    // The box texts go to SalvaResponsabilita exactly as typed. An index of -1 makes it a new
    // entry; any other index changes that entry.
    SalvaResponsabilita(m_doc, m_indiceResponsabilita, txtElementoPr->text(),
                        txtElementoSec->text(), optAutore->isChecked());
    accept();
}

} // namespace velk
