/*
 * Checks a set of the program's GUI helpers on live Qt widgets, using Google Test. The tests cover
 * the main window's first state, the accessible names given to a dialog's controls, the hook that
 * lets a test drive a modal dialog, the conversion of pipe filters, the check run when a box loses
 * the focus, the width of a code combo's list, and how wide message and input boxes are against
 * their titles. Each test builds its own widgets, either on the stack or as children of a stack
 * widget, so Qt's parent ownership frees them when the test ends.
 */
#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "gui/uscita.h"
#include "shell/mdieditorvelk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velk;

TEST(MainWindow, StartsEmptyWithItsCaption)
{
    MDIEditorVelk window;
    // The window is shown first, so the caption and the empty subwindow list are checked on a
    // window that is really on screen.
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Editore Velk"));
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
}

TEST(Accessibility, LabelsNameTheirBuddiesAndNamelessControlsTheirObjectNames)
{
    QDialog dialog;
    // The layout and every control are children of the stack dialog, so they are freed with it.
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("&Consegna"), &dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtConsegna"));
    // The buddy link lets the label's text, without its & marker, name the edit: "&Consegna" gives
    // "Consegna".
    label->setBuddy(edit);
    // No label points at this edit, so its object name is the only name it can get.
    auto* bare = new QLineEdit(&dialog);
    bare->setObjectName(QStringLiteral("txtInizio"));
    // A button with no text and only a tooltip.
    auto* picture = new QPushButton(&dialog);
    picture->setObjectName(QStringLiteral("cmdSalva"));
    picture->setToolTip(QStringLiteral("Salva il documento"));
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(bare);
    layout->addWidget(picture);

    // Called after every control exists, because the expectations below are on controls already in
    // the dialog.
    setUpAccessibility(&dialog);
    EXPECT_EQ(edit->accessibleName(), QStringLiteral("Consegna"));
    EXPECT_EQ(bare->accessibleName(), QStringLiteral("txtInizio"));
    // A picture button is read by what its tooltip says; without one, by its name.
    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Salva il documento"));
    // The tooltip also becomes the description.
    EXPECT_EQ(picture->accessibleDescription(), QStringLiteral("Salva il documento"));
}

TEST(DialogRunner, ATestCanFillAndCloseAModalDialog)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtConsegna"));
    // setDialogRunner returns the runner it replaces, which is kept here so it can be put back at
    // the end.
    const DialogRunner previous = setDialogRunner([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtConsegna"))->setText(QStringLiteral("ABC"));
        d.accept();
        // The runner's return value is what runModal returns, so accept() followed by result()
        // yields QDialog::Accepted.
        return d.result();
    });
    EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
    // Putting back the previous runner keeps later tests from inheriting this script.
    setDialogRunner(previous);
}

TEST(FileFilter, PipeFiltersBecomeQtFilters)
{
    // Each label|pattern pair becomes "label (pattern)", and pairs are joined by ";;". A label
    // that already ends with its pattern in parentheses does not get it a second time, as in
    // "Database file (*.mdb)".
    EXPECT_EQ(qtFileFilter(QStringLiteral("Database file (*.mdb)|*.mdb")),
              QStringLiteral("Database file (*.mdb)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral("Liste|sigle.*|Tutti|*.*")),
              QStringLiteral("Liste (sigle.*);;Tutti (*.*)"));
}

// A box's check runs when the user leaves it for another control, and only then.
class UscitaDallaCasella : public ::testing::TestWithParam<std::pair<Qt::FocusReason, bool>> {};

TEST_P(UscitaDallaCasella, RunsTheCheckOnlyForAMoveToAnotherControl)
{
    // Each parameter pairs a focus reason with whether the check must run for it.
    const auto [motivo, controlla] = GetParam();
    QLineEdit casella;
    int controlli = 0;
    // The callback only counts, so the counter is the number of times the check ran.
    ControlloUscita uscita([&] { ++controlli; });
    uscita.sorveglia(&casella);
    QFocusEvent uscitaDalFuoco(QEvent::FocusOut, motivo);
    // sendEvent delivers the event at once without moving the real focus, so the count is final
    // when the next line reads it.
    QApplication::sendEvent(&casella, &uscitaDalFuoco);
    EXPECT_EQ(controlli, controlla ? 1 : 0);
}

// The first five reasons each expect one run; the last three expect none.
INSTANTIATE_TEST_SUITE_P(
    Motivi, UscitaDallaCasella,
    ::testing::Values(std::pair{Qt::TabFocusReason, true}, std::pair{Qt::BacktabFocusReason, true},
                      std::pair{Qt::MouseFocusReason, true},
                      std::pair{Qt::ShortcutFocusReason, true},
                      std::pair{Qt::OtherFocusReason, true},
                      // Another application, the menu bar or a popup: the user has not left.
                      std::pair{Qt::ActiveWindowFocusReason, false},
                      std::pair{Qt::MenuBarFocusReason, false},
                      std::pair{Qt::PopupFocusReason, false}));

TEST(UscitaDallaCasella, TheChecksOwnMessageDoesNotStartItAgain)
{
    QLineEdit casella;
    int controlli = 0;
    // A pointer filled in after construction, because the callback has to name the object it is
    // being handed to.
    ControlloUscita* uscita = nullptr;
    ControlloUscita controllo([&] {
        ++controlli;
        // The check's message box takes the focus from the box once more.
        QFocusEvent via(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(&casella, &via);
        // A direct second start from inside the running check.
        uscita->esegui();
    });
    uscita = &controllo;
    controllo.sorveglia(&casella);
    // Started directly rather than through a focus event. Both nested attempts come from inside
    // this run, and the count must still stay at one.
    controllo.esegui();
    EXPECT_EQ(controlli, 1);
}

// A code combo's list opens wide enough for its longest item, however narrow the box.
TEST(ComboCodici, TheListIsAsWideAsItsLongestItem)
{
    QWidget finestra;
    QComboBox* combo = comboCodici(&finestra, QStringLiteral("ComboTD"));
    // A fixed 120-pixel box is narrower than the long item, so the test can only pass if the list
    // opens wider than the box.
    combo->setFixedWidth(120);
    riempiCombo(combo,
                {QStringLiteral("01|Articolo"), QStringLiteral("02|Rassegna di giurisprudenza")},
                QStringLiteral("Tipo documento"));
    finestra.show();
    // The window is shown first, so the list is laid out at its real width when it opens.
    combo->showPopup();
    const int voce =
        combo->fontMetrics().horizontalAdvance(QStringLiteral("02|Rassegna di giurisprudenza"));
    EXPECT_GT(combo->view()->width(), voce);
    combo->hidePopup();
}

// A short text under a long title: the window manager cut the title ("Espor... r ISIS",
// "Nome ...nuovo") when the box was only as wide as its text and buttons.
TEST(Messaggi, MessagesAndPromptsAreWideEnoughForTheirWholeTitle)
{
    struct Caso {
        QString titolo;
        std::function<void(QtDialogs&, const QString&)> mostra;
    };
    const std::vector<Caso> casi = {
        {QStringLiteral("Esportazione per ISIS"),
         [](QtDialogs& d, const QString& t) {
             // Rejecting a Yes/No message must read as No.
             EXPECT_EQ(d.message(QStringLiteral("Controllo presenza fonti?"), Buttons::YesNo,
                                 Icon::None, t),
                       Answer::No);
         }},
        {QStringLiteral("Nome nuovo file di uscita dell'esportazione"),
         [](QtDialogs& d, const QString& t) {
             // A rejected prompt gives no value.
             EXPECT_FALSE(d.input(QStringLiteral("Nome:"), t, QString()).has_value());
         }},
    };
    for (const Caso& caso : casi) {
        int larghezza = 0;
        int titoloLargo = 0;
        // The zero-delay timer fires inside the box's modal loop. It measures the box while it is
        // shown, then rejects it so that the call below returns.
        QTimer::singleShot(0, [&] {
            auto* finestra = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(finestra, nullptr);
            QFont grassetto = finestra->font();
            // The title is measured in bold, and the box must be at least 80 pixels wider than
            // that measure.
            grassetto.setBold(true);
            titoloLargo = QFontMetrics(grassetto).horizontalAdvance(caso.titolo);
            larghezza = finestra->width();
            finestra->reject();
        });
        QtDialogs dialogs;
        caso.mostra(dialogs, caso.titolo);
        // The title goes into the failure text to tell which case failed.
        EXPECT_GE(larghezza, titoloLargo + 80) << qPrintable(caso.titolo);
    }
}
