#pragma once

#include "gui/dialogs.h"

#include <functional>

class QDialog;
class QLabel;
class QWidget;

namespace velk {

// The dialog layer on Qt's own message boxes, input prompt and file dialog.
class QtDialogs final : public Dialogs {
  public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override;

  private:
    int m_waitDepth = 0;
};

// Turns "Database file (*.mdb)|*.mdb" into the Qt filter "Database file (*.mdb)".
QString qtFileFilter(const QString& pipeFilter);

// The program's own modal dialogs are shown through this runner; a test replaces it to fill
// the controls and press the buttons instead of waiting for a user. Returns QDialog's result.
using DialogRunner = std::function<int(QDialog&)>;
int runModal(QDialog& dialog);
DialogRunner setDialogRunner(DialogRunner runner); // returns the previous one; empty = exec()

// Makes every control of a window readable by assistive technology: a control that is a
// label's buddy takes the label's text as its name, one without a label its object name, and a
// picture button its tooltip as description as well. Its lists show the line the keys start
// from (rigaCorrenteSelezionata()); its lists and multi-line boxes show the focus by a frame in
// the highlight colour.
void setUpAccessibility(QWidget* window);

// A label named `nome` that names the control `compagno` for the keyboard and for screen readers.
QLabel* etichettaDi(QWidget* compagno, const QString& nome, const QString& testo, QWidget* parent);

} // namespace velk
