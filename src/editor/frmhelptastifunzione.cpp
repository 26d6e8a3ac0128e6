/*
 * Shows the F1 help dialog: a sentence on when the function keys act, then one line for each key
 * from F1 to F12, stacked in a single column of labels.
 */
#include "editor/frmhelptastifunzione.h"

#include "gui/qtdialogs.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velk {

frmHelpTastiFunzione::frmHelpTastiFunzione(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelpTastiFunzione"));
    setWindowTitle(QStringLiteral("Help su tasti funzione"));
    const QString righe[] = {
        QStringLiteral("Quando il controllo della finestra \"documento\" è su uno qualunque degli "
                       "oggetti in cui si inseriscono dati, si possono attivare i tasti funzione, "
                       "con il seguente significato:"),
        QStringLiteral("F1 = Help sui tasti funzione"),
        QStringLiteral("F2 = Duplica documento"),
        QStringLiteral("F3 = Abbandona"),
        QStringLiteral("F4 = Salva"),
        QStringLiteral("F5 = Documento precedente (non salva)"),
        QStringLiteral("F6 = Documento seguente (non salva)"),
        QStringLiteral("F7 = Inserisci nuova responsabilita"),
        QStringLiteral("F8 = Inserisci nuova classificazione"),
        QStringLiteral("F9 = Inserisci nuova fonte"),
        QStringLiteral("F10 = Edita riassunto"),
        QStringLiteral("F11 = Edita sommario"),
        QStringLiteral("F12 = Esci"),
    };
    auto* layout = new QVBoxLayout(this);
    // The counter is raised before use, so the names run from Label1 to Label13, and only the
    // first, long sentence wraps.
    int n = 0;
    for (const QString& riga : righe) {
        auto* label = new QLabel(riga, this);
        label->setObjectName(QStringLiteral("Label%1").arg(++n));
        label->setWordWrap(n == 1);
        layout->addWidget(label);
    }
    // The minimum width keeps the wrapped opening sentence on a few lines.
    setMinimumWidth(420);
    setUpAccessibility(this);
}

} // namespace velk
