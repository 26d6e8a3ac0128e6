#pragma once

// The keys every window answers alike: Enter and the access keys.

#include <functional>

class QAbstractButton;
class QWidget;

namespace velk {

// The rules that hold in every window of the program, installed once on the application (the
// program's main() and the window tests' own do it; a second call changes nothing):
// - Enter on a focused button presses it, as Space does, as on every desktop. Esc keeps what
//   each window gives it.
// - An access key that several visible controls of one window share presses the one nearest
//   the focus: the control of the panel that holds the focus, or, with the focus elsewhere, the
//   page's or the window's own (the one least nested), instead of only moving the focus
//   between them. Where two controls stand alike, the key moves the focus as before.
void installaRegoleTastiera();

// Enter in `zona` (a window, a panel of it or one box) presses `azione`, the main action of a
// window that is a choice: Enter in a box, on an option or on a list line takes it. What takes
// Enter for itself keeps it: a focused button presses itself, a list that takes its line on a
// double click takes it on Enter too (sceltaAlDoppioClick()), a multi-line box starts a new
// line unless it is the zona itself. `azione` is pressed only while it is visible and enabled
// and, when `quando` is given, while `quando` says so; otherwise Enter does nothing there.
// Where `zona` is the window, `azione` shows as its default button.
void azioneAllInvio(QWidget* zona, QAbstractButton* azione, std::function<bool()> quando = {});

} // namespace velk
