#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

namespace velk {

// "Scelta tipo fonte": the family of the source the user is about to add. "&Procedi" hands back
// the family of the selected option in `tipoFonteScelto` (left as it was when none is
// selected); "&Abbandona", the close box and Esc hand back the empty text, so that no editor
// opens.
class frmSceltaTipoFonte final : public QDialog {
    Q_OBJECT
  public:
    explicit frmSceltaTipoFonte(QString& tipoFonteScelto, QWidget* parent = nullptr);

    // optInterno, optInternazionale, optComunitario, optStraniero, optCanonico, optStorico.
    std::array<QRadioButton*, 6> opzioni{};
    QPushButton* cmdProcedi;
    QPushButton* cmdAbbandona;

    void reject() override;

  private:
    void cmdProcedi_Click();
    void cmdAbbandona_Click();

    QString& m_tipoFonteScelto;
};

} // namespace velk
