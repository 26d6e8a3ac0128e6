#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velk {

// "Login per accesso alla parte riservata": the password prompt of the administrator
// functions. mostra() shows it modal and returns the shared flag amministratore.
class frmLogin final : public QDialog {
    Q_OBJECT
  public:
    explicit frmLogin(QWidget* parent = nullptr);

    // Every showing starts refused and with an empty password box; the user name typed last
    // time stays.
    bool mostra();

    QLabel* lblLabels0;
    QLineEdit* txtUserName;
    QLabel* lblLabels1;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* Label1;

    // The close box and Esc count as "Cancel".
    void reject() override;

  private:
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace velk
