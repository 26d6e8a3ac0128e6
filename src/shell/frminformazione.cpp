/*
 * Builds the modal "Informazione consegna" dialog for a new archive. Form_Load clears the result
 * and fills the two combos, showing a prompt. OK first checks the four values are complete, then
 * checks each one in box order. Only when every check passes does it store them and accept.
 * Cancel, the close box, or giving up after the incomplete warning leave the result empty.
 */
#include "shell/frminformazione.h"

#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace velk {

namespace {

// The combo is editable, and its currentText is whatever the line edit holds: a list item, a typed
// value or the prompt.
QComboBox* comboScrivibile(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // A typed value is taken as it stands; it must not join the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for the prompt it shows at first.
    combo->setMinimumContentsLength(16);
    return combo;
}

} // namespace

// The window hints keep the title bar and the close box and drop the other standard buttons.
frmInformazione::frmInformazione(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmInformazione"));
    setWindowTitle(QStringLiteral("Informazione consegna"));
    setModal(true);

    txtConsegna = new QLineEdit(this);
    txtConsegna->setObjectName(QStringLiteral("txtConsegna"));
    ComboCentro = comboScrivibile(QStringLiteral("ComboCentro"), this);
    ComboAProd = comboScrivibile(QStringLiteral("ComboAProd"), this);
    txtInizio = new QLineEdit(this);
    txtInizio->setObjectName(QStringLiteral("txtInizio"));
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Salva le informazioni immesse ed esce"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Without auto-default, Enter never goes to Annulla while it has focus; azioneAllInvio below
    // ties Enter to OK.
    cmdAnnulla->setAutoDefault(false);

    // Labels sit on even rows and their boxes on the row below. OK and Annulla take the third
    // column beside the two box rows.
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        etichettaDi(txtConsegna, QStringLiteral("lblConsegna"), QStringLiteral("Consegna"), this),
        0, 0);
    grid->addWidget(txtConsegna, 1, 0);
    grid->addWidget(etichettaDi(ComboCentro, QStringLiteral("lblCentro"),
                                QStringLiteral("Centro di spoglio"), this),
                    0, 1);
    grid->addWidget(ComboCentro, 1, 1);
    grid->addWidget(etichettaDi(ComboAProd, QStringLiteral("lblAProd"),
                                QStringLiteral("Anno di produzione"), this),
                    2, 0);
    grid->addWidget(ComboAProd, 3, 0);
    grid->addWidget(etichettaDi(txtInizio, QStringLiteral("lblInizio"),
                                QStringLiteral("Numero iniziale"), this),
                    2, 1);
    grid->addWidget(txtInizio, 3, 1);
    grid->addWidget(cmdOK, 1, 2);
    grid->addWidget(cmdAnnulla, 3, 2);

    setTabOrder(txtConsegna, ComboCentro);
    setTabOrder(ComboCentro, ComboAProd);
    setTabOrder(ComboAProd, txtInizio);
    setTabOrder(txtInizio, cmdOK);
    setTabOrder(cmdOK, cmdAnnulla);
    azioneAllInvio(this, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &frmInformazione::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmInformazione::cmdAnnulla_Click);

    // Form_Load runs once, from the constructor, so the combo lists are filled a single time.
    Form_Load();
    setUpAccessibility(this);
}

void frmInformazione::Form_Load()
{
    // The close box leaves it so: no data, no archive.
    m_info.reset();

    ComboCentro->addItems(centriSpoglio());
    // With no item selected, the prompt shows as edit text. If the user leaves it, currentText
    // returns the prompt.
    ComboCentro->setCurrentIndex(-1);
    ComboCentro->setEditText(kSegnapostoCentro);

    ComboAProd->addItems(anniProduzione(QDate::currentDate().year()));
    ComboAProd->setCurrentIndex(-1);
    ComboAProd->setEditText(kSegnapostoAnno);

    txtConsegna->clear();
    txtInizio->clear();
    txtConsegna->setFocus();
}

void frmInformazione::cmdOK_Click()
{
    const InfoNuovoArchivio info{txtConsegna->text(), txtInizio->text(), ComboCentro->currentText(),
                                 ComboAProd->currentText()};
    // Incomplete data gets two boxes. Yes (or any answer but No) keeps the dialog open for more
    // input; No gives up with no result.
    if (!informazioniComplete(info)) {
        msgBox(QStringLiteral("Informazioni incomplete!"), Buttons::Ok, Icon::Information);
        const Answer answer =
            msgBox(QStringLiteral("Vuoi completare le informazioni (oppure uscire abbandonando "
                                  "l'operazione di 'Nuovo archivio')?"),
                   Buttons::YesNo, Icon::None, QStringLiteral("Attenzione"));
        if (answer == Answer::No) {
            m_info.reset();
            reject();
        }
        return;
    }
    // A value refused leaves the dialog open on its box, its text selected for the new one.
    const std::pair<QString, QLineEdit*> controlli[] = {
        {controllaConsegna(info.consegna), txtConsegna},
        {controllaCentroSpoglio(info.idCentroSpoglio), ComboCentro->lineEdit()},
        {controllaAnnoProduzione(info.annoProduzione), ComboAProd->lineEdit()},
    };
    for (const auto& [why, casella] : controlli) {
        if (why.isEmpty())
            continue;
        msgBox(why);
        casella->setFocus();
        casella->selectAll();
        return;
    }
    // The values are stored only once every check is empty.
    m_info = info;
    accept();
}

void frmInformazione::cmdAnnulla_Click()
{
    m_info.reset();
    reject();
}

} // namespace velk
