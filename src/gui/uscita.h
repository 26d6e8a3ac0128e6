#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace velk {

// Whether `event` is the focus leaving a box for another control of the program: by Tab or
// Shift+Tab, a click, an access key or the program itself. Switching to another application,
// going to the menu bar or opening a popup does not count, so that a box's check does not
// chase the user there.
bool lasciaLaCasella(const QEvent* event);

// The check a box runs when the user leaves it (a review code, a classification code): it runs
// on every exit that lasciaLaCasella() counts, and esegui() runs it on demand. It never runs a
// second time inside itself: its own message box takes the focus from the box again.
//
// Keep it as a member of the window, built with the check, and hand it the box once the box
// exists (sorveglia()); as a member it goes before the window's controls, so the last focus
// changes of a closing window run no check.
class ControlloUscita final : public QObject {
  public:
    explicit ControlloUscita(std::function<void()> controllo);

    void sorveglia(QWidget* casella);
    void esegui();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> m_controllo;
    QWidget* m_casella = nullptr;
    bool m_inCorso = false;
};

} // namespace velk
