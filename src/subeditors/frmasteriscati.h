#pragma once

#include "platform/database.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velk {

// Read-only list of the known starred descriptors with their systematic codes. Nothing is
// chosen or handed back.
class frmAsteriscati final : public QDialog {
    Q_OBJECT
  public:
    explicit frmAsteriscati(db::Database* db, QWidget* parent = nullptr);

  private:
    void Form_Load();
    void cmdEsci_Click();

    db::Database* m_db;
    QListWidget* m_lstAsteriscati;
    QPushButton* m_cmdEsci;
};

} // namespace velk
