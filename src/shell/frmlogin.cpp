/*
 * Shows the modal password dialog that grants administrator rights for one function. mostra clears
 * the flag, runs the dialog, wipes the password and returns the flag. cmdOK_Click sets the flag
 * only on a matching password and accepts. reject, reached by Cancel, the close box or Escape,
 * clears the flag again.
 */
#include "shell/frmlogin.h"

#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "model/modulevelkeditor.h"
#include "platform/settings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velk {

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login per accesso alla parte riservata"));
    setModal(true);

    lblLabels0 = new QLabel(QStringLiteral("&User Name:"), this);
    lblLabels0->setObjectName(QStringLiteral("lblLabels0"));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    lblLabels0->setBuddy(txtUserName);
    lblLabels1 = new QLabel(QStringLiteral("&Password:"), this);
    lblLabels1->setObjectName(QStringLiteral("lblLabels1"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // No input method composes the hidden text.
    txtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    lblLabels1->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without auto-default, Enter is never sent to Cancel when it has focus; azioneAllInvio ties
    // Enter to OK.
    cmdCancel->setAutoDefault(false);
    Label1 = new QLabel(
        QStringLiteral("Cancellare contenuto tabelle prima di importare i nuovi dati."), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLabels0, 0, 0);
    grid->addWidget(txtUserName, 0, 1, 1, 2);
    grid->addWidget(lblLabels1, 1, 0);
    grid->addWidget(txtPassword, 1, 1, 1, 2);
    grid->addWidget(cmdOK, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    grid->addWidget(Label1, 3, 0, 1, 3);
    // The dialog takes exactly the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    azioneAllInvio(this, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    setUpAccessibility(this);
}

bool frmLogin::mostra()
{
    // A login counts for the function that asked for it only.
    modulo().amministratore = false;
    txtPassword->clear();
    txtPassword->setFocus();
    // runModal returns after accept or reject, and the flag is read only then.
    runModal(*this);
    // The typed password is not kept in memory between showings.
    txtPassword->clear();
    return modulo().amministratore;
}

// A wrong password keeps the dialog open with its text selected for retyping. The flag stays
// false, as mostra left it.
void frmLogin::cmdOK_Click()
{
    // Only the stored salted hash is compared: letter case counts and nothing is trimmed.
    if (checkAdminPassword(txtPassword->text())) {
        modulo().amministratore = true;
        accept();
        return;
    }
    msgBox(QStringLiteral("Invalid Password, try again!"), Buttons::Ok, Icon::None,
           QStringLiteral("Login"));
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmLogin::cmdCancel_Click()
{
    reject();
}

// Every way out except a correct password ends here, so the flag never stays set after a cancelled
// login.
void frmLogin::reject()
{
    modulo().amministratore = false;
    QDialog::reject();
}

} // namespace velk
