#include "gui/qtdialogs.h"

#include "gui/controlli.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velk {

namespace {

DialogRunner& currentRunner()
{
    static DialogRunner runner;
    return runner;
}

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QString stripAccessKey(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Room the window manager takes on the title bar beside the title: the window icon, the three
// buttons and the margins.
constexpr int kSpazioBarraTitolo = 100;

// The width a dialog needs for the window manager to show its whole title.
int larghezzaTitolo(const QWidget& dialog)
{
    // A dialog without a title of its own shows the program's name.
    const QString titolo = dialog.windowTitle().isEmpty() ? QApplication::applicationDisplayName()
                                                          : dialog.windowTitle();
    QFont grassetto = dialog.font();
    grassetto.setBold(true);
    return QFontMetrics(grassetto).horizontalAdvance(titolo) + kSpazioBarraTitolo;
}

// A message box is only as wide as its text and buttons, and a short text under a long title
// ("Esportazione per ISIS" over "Controllo presenza fonti?") left the window manager to cut
// the title to "Espor... r ISIS". The box is made wide enough for its whole title.
void allargaPerIlTitolo(QMessageBox& box)
{
    auto* griglia = qobject_cast<QGridLayout*>(box.layout());
    if (griglia == nullptr)
        return;
    griglia->addItem(
        new QSpacerItem(larghezzaTitolo(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        griglia->rowCount(), 0, 1, griglia->columnCount());
}

} // namespace

Answer QtDialogs::message(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    allargaPerIlTitolo(box);
    // The cursor of a long run must not stay an hourglass over a question.
    const bool waiting = m_waitDepth > 0;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::Ok ? Answer::Ok
               : buttons == Buttons::YesNo
                   ? Answer::No
                   : (result == QMessageBox::Ok ? Answer::Ok : Answer::Cancel);
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // The prompt's layout fixes its own size, so the width goes to its text box.
    for (auto* casella : dialog.findChildren<QLineEdit*>())
        casella->setMinimumWidth(larghezzaTitolo(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString qtFileFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        if (!label.contains(QLatin1Char('(')))
            label += QStringLiteral(" (") +
                     QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                     QLatin1Char(')');
        filters << label;
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::chooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent(), request.title, request.initialFolder,
                       qtFileFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (request.kind == FileDialogRequest::Kind::Save || request.promptCreate) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty())
            return std::nullopt;
        const QString file = chosen.front();
        if (request.promptCreate && !QFileInfo::exists(file)) {
            const auto answer = QMessageBox::question(
                &dialog, request.title,
                QStringLiteral("Il file %1 non esiste.\nCrearlo?").arg(QFileInfo(file).fileName()),
                QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes)
                continue;
        }
        return file;
    }
    return std::nullopt;
}

void QtDialogs::setWaitCursor(bool on)
{
    if (on) {
        ++m_waitDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_waitDepth > 0) {
        --m_waitDepth;
        QApplication::restoreOverrideCursor();
    }
}

int runModal(QDialog& dialog)
{
    if (const DialogRunner& runner = currentRunner())
        return runner(dialog);
    return dialog.exec();
}

DialogRunner setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(currentRunner());
    currentRunner() = std::move(runner);
    return previous;
}

void setUpAccessibility(QWidget* window)
{
    // The keys start from the line a list shows chosen.
    for (QListWidget* lista : window->findChildren<QListWidget*>())
        rigaCorrenteSelezionata(lista);
    // The style draws no focus on a list or a multi-line box, so a keyboard user could not see
    // where the focus is: their frame takes the highlight colour while they have it. One pixel,
    // as wide as the frame it stands in for, so that nothing inside moves.
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>())
        if (qobject_cast<QListWidget*>(area) || qobject_cast<QPlainTextEdit*>(area) ||
            qobject_cast<QTextEdit*>(area))
            area->setStyleSheet(QStringLiteral(
                "QAbstractScrollArea:focus { border: 1px solid palette(highlight); }"));
    const auto labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(stripAccessKey(label->text()));
    }
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (qobject_cast<QLabel*>(w) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A picture button is read by what its tooltip says it does; only a button with
            // neither caption nor tooltip falls back on its name.
            if (button->accessibleName().isEmpty() && button->text().isEmpty())
                button->setAccessibleName(button->toolTip().isEmpty() ? button->objectName()
                                                                      : button->toolTip());
            if (button->accessibleDescription().isEmpty() && !button->toolTip().isEmpty())
                button->setAccessibleDescription(button->toolTip());
            continue;
        }
        if (w->accessibleName().isEmpty() && w->focusPolicy() != Qt::NoFocus)
            w->setAccessibleName(w->objectName());
    }
}

QLabel* etichettaDi(QWidget* compagno, const QString& nome, const QString& testo, QWidget* parent)
{
    auto* label = new QLabel(testo, parent);
    label->setObjectName(nome);
    label->setBuddy(compagno);
    return label;
}

} // namespace velk
