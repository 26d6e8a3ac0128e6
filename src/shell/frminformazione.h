#pragma once

#include "shell/nuovoarchivio.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velk {

// "Informazione consegna": the delivery data of a new archive. Shown modal; afterwards
// infoNuovoArchivio() holds the four values, or nothing when the user gave up.
class frmInformazione final : public QDialog {
    Q_OBJECT
  public:
    explicit frmInformazione(QWidget* parent = nullptr);

    const std::optional<InfoNuovoArchivio>& infoNuovoArchivio() const { return m_info; }

    QLineEdit* txtConsegna;
    QComboBox* ComboCentro;
    QComboBox* ComboAProd;
    QLineEdit* txtInizio;
    QPushButton* cmdOK;
    QPushButton* cmdAnnulla;

  private:
    void Form_Load();
    void cmdOK_Click();
    void cmdAnnulla_Click();

    std::optional<InfoNuovoArchivio> m_info;
};

} // namespace velk
