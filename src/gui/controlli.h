#pragma once

// The widget kit: the controls every window of the program builds alike.
//
// How a window is built
// ---------------------
// - The class bears the program's name for it (frmDocumento, frmSceltaDoc): a QDialog for a
//   modal dialog, a QWidget for a child window of the main window. Its controls sit in a `Ui`
//   struct whose setupUi(window) builds and lays them out (kept as m_ui; see
//   editor/frmdocumentoui.h). Every control has its object name (txtCPer, cmdEsci) and its
//   label through etichettaDi(): tests find it by name, screen readers by its label.
// - Each button connects to a member function named after control and event:
//   connect(m_ui.cmdEsci, &QPushButton::clicked, this, &frmXxx::cmdEsci_Click). No button is
//   looked up by its name.
// - Handlers stay thin: they gather what the controls hold, call the core (velkcore) and show
//   what it returns. A handler that reaches the archive runs inside eseguiComando()
//   (gui/comando.h), which shows whatever stops it.
// - Messages, questions and file dialogs go through the dialog layer (msgBox(), dialogs()), the
//   window's own modal dialogs through runModal(): tests answer both from a script.
// - What a window hands on to another it emits as a signal (frmSceltaDoc::documentoScelto,
//   frmRicerca::ricercaConclusa, frmDocumento::chiuso); MDIEditorVelk connects them all in its
//   collega() functions. A menu command is wired with MDIEditorVelk::collegaComando(name,
//   handler, when it is enabled); aggiornaMenu() keeps every item in step with the state.
// - A box that checks its code when the user leaves it uses ControlloUscita (gui/uscita.h).
// - A multi-line box is filled with mostraTestoCasella() and read with testoCasella()
//   (gui/testocasella.h): every character the user sees and typed comes back as it was.
// - The keyboard reaches what the mouse does. The Tab chain follows the window as it is read
//   (ordineTab()); a list whose line is chosen by a click takes the line reached with the keys
//   (sceltaAlClick()), a list taken by a double click takes Enter too (sceltaAlDoppioClick());
//   an option reached with the arrow keys is ticked (opzioniConLeFrecce()); a window with pages
//   turns them with Ctrl+Tab and Ctrl+PgDn from any control (pagineDaTastiera()). A list shows
//   the line the keys start from (rigaCorrenteSelezionata()); a combo whose value must be one of
//   its lines takes nothing else (comboSoloVoci()). Enter on a focused button presses it and a
//   shared access key presses the control nearest the focus, in every window (gui/tastiera.h);
//   a window that is a choice takes its main action on Enter (azioneAllInvio()).
// - A window that may be larger than the screen shows its content through finestraScorrevole().
// - The constructor ends with setUpAccessibility(this).

#include <QList>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSize;
class QTabWidget;
class QWidget;

namespace velk {

// A one-line text box.
QLineEdit* casella(QWidget* parent, const QString& nome);

// A multi-line text box with its vertical scroll bar always shown; Tab moves on to the next
// control, as in every other box.
QPlainTextEdit* casellaMultiriga(QWidget* parent, const QString& nome);

// A combo of codes ("01|Articolo") whose text the user may also type: what is typed stays as
// typed (no completion, no new item), and the text shows from its start.
QComboBox* comboCodici(QWidget* parent, const QString& nome);

// A combo whose value is one of its lines (a region, a partition, a month): the user picks a line
// from the list or types its first letters, letter case ignored ("LA" gives "LA - Lazio"), and
// nothing else can stand in the box. `nessuna` is what it shows while no line is chosen: its
// first line when the lines hold it, else a text shown with no line chosen. Delete and Backspace
// go back to it.
QComboBox* comboSoloVoci(QWidget* parent, const QString& nome, const QStringList& voci,
                         const QString& nessuna);

// A combo of codes ("01|Articolo") whose value is one of its lines, as comboSoloVoci() makes it
// (typed letters choose the line they begin: a code, "400", or its first characters), sized as
// comboCodici(). `segnaposto` shows while no line is chosen. A value its lines lack (a code
// stored before its table lost it) shows through impostaTestoCombo() and reads back through
// testoCombo() until the user chooses a line.
QComboBox* comboCodiciSoloVoci(QWidget* parent, const QString& nome, const QString& segnaposto);

// What a combo shows: its line, or the text it shows while no line is chosen.
QString testoCombo(const QComboBox* combo);

// A combo of comboSoloVoci() back to no line chosen.
void azzeraCombo(QComboBox* combo);

// A list box in which the user selects several lines with click, Shift and Ctrl.
QListWidget* listaMultipla(QWidget* parent, const QString& nome);

// A command button with a caption. Enter in a box presses it only where the window makes it
// its main action (azioneAllInvio()); Enter on the button itself presses it.
QPushButton* pulsanteComando(QWidget* parent, const QString& nome, const QString& testo);

// A small button that shows a picture instead of a caption; its tooltip says what it does.
QPushButton* pulsanteFigura(QWidget* parent, const QString& nome, const QString& suggerimento);

// A dialog's command buttons, on the right of one row.
QHBoxLayout* rigaComandi(std::initializer_list<QPushButton*> pulsanti);

// A combo's items in their order.
QStringList vociCombo(const QComboBox* combo);

// Shows `testo` in the combo: the item with that text selected, or, for any other text (a
// placeholder, a code the user typed), the text alone with no item selected. The text shows
// from its start. A combo of its own lines shows such a text in place of what it shows while
// no line is chosen, until a line is chosen or azzeraCombo() goes back to it.
void impostaTestoCombo(QComboBox* combo, const QString& testo);

// Replaces the combo's items and shows `testo` as impostaTestoCombo does, without signals.
void riempiCombo(QComboBox* combo, const QStringList& voci, const QString& testo);

// Replaces a list box's lines, without signals: a rebuild is no choice of the user's, so
// whatever follows the user's clicks (the editor's current positions) stays as it was.
void riempiLista(QListWidget* lista, const QStringList& righe);

// A list box's lines in their order.
QStringList righeLista(const QListWidget* lista);

// Takes the line at `riga` out of the list box and leaves no line chosen: the list would
// choose the next one in its place, and a second press of a delete button would then remove a
// line the user never chose.
void togliRiga(QListWidget* lista, int riga);

// A list either shows its current line selected or has none: the keys start from the line the
// user sees, so that the first Down (or Space) reaches the first line and a typed letter the
// first line it begins. Only Ctrl and Shift, in a list of several choices, move the current
// line without choosing it.
// Every window's lists have it (setUpAccessibility()), and so has every list given the rules
// below.
void rigaCorrenteSelezionata(QListWidget* lista);

// A list whose line is chosen by a click: `click` runs for the line the user clicks, and as well
// for the line the user reaches with the keyboard (arrows, Home, End, page keys, the first
// letters of a line, Space), so that the line the list shows chosen is the one the program
// takes. A line the program selects itself (a search, a rebuild) runs nothing.
void sceltaAlClick(QListWidget* lista, std::function<void(QListWidgetItem*)> click);

// A list whose current line is taken by Enter: `invio` runs for Enter on the current line, and
// Enter then presses no button of the window.
void sceltaAllInvio(QListWidget* lista, std::function<void(QListWidgetItem*)> invio);

// A list whose line is taken by a double click: `doppioClick` runs for a double click on a line
// and for Enter on the current line. Enter then presses no button of the window.
void sceltaAlDoppioClick(QListWidget* lista, std::function<void(QListWidgetItem*)> doppioClick);

// One group of options: the arrow keys move among them and tick the option reached, as option
// groups do on every desktop. Entering the group with Tab ticks nothing; while none is ticked,
// the first arrow ticks the option the focus is on.
void opzioniConLeFrecce(const QList<QAbstractButton*>& opzioni);

// The Tab chain through `catena`, in that order; hidden and disabled controls are passed by.
void ordineTab(std::initializer_list<QWidget*> catena);

// The content of a window that may be larger than the screen it opens on, in a scroll area that
// fills the window: the window takes the size it asks for (`dimensione`) as far as the screen
// has room for it and its frame, and scrolls for the rest; the control that receives the focus
// is scrolled into sight, so that every control can be reached from the keyboard.
QScrollArea* finestraScorrevole(QWidget* finestra, QWidget* contenuto, const QSize& dimensione);

// Ctrl+Tab and Ctrl+PgDn show the next page of `schede`, Ctrl+Shift+Tab and Ctrl+PgUp the one
// before (round from the last to the first), from any control of its window.
void pagineDaTastiera(QTabWidget* schede);

} // namespace velk
