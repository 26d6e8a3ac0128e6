/*
 * Shared pieces of the classification dialogs: the grey description label, the code lookup run on
 * leaving a box, and the step that stores and closes. Lookups and stores both go through
 * eseguiClassificazione. When the archive fails, the window guard shows the error and these
 * helpers only see a false result. So a failed lookup warns no further, and a failed store leaves
 * the dialog open.
 */
#include "subeditors/controlliclassificazione.h"

#include "gui/dialogs.h"
#include "subeditors/classificazione.h"
#include "subeditors/contestoclassificazione.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace velk {

QLabel* spazioDescrizione(const QString& nome, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(nome);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(300);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Mid);
    label->setWordWrap(true);
    return label;
}

void cercaCodiceConAvviso(QLineEdit* casella, const QString& errato,
                          const std::function<bool(const QString& codice)>& trova)
{
    const QString codice = casella->text();
    if (codice.isEmpty())
        return;
    bool trovato = false;
    // A false result here means the guard has already shown the archive's failure. Only a lookup
    // that answered and found nothing earns the extra warning about a wrong code.
    if (!eseguiClassificazione([&] { trovato = trova(codice); }) || trovato)
        return;
    msgBox(errato, Buttons::Ok, Icon::None, kTitoloAvvisoClassificazione);
    casella->setFocus();
}

void esciESalva(QDialog& dialogo, const QString& codice, const std::function<void()>& salva)
{
    if (codice.isEmpty()) {
        // Whatever the answer, nothing is stored and the dialog closes.
        msgBox(kMsgImmettereSistematico, Buttons::OkCancel, Icon::None,
               kTitoloAvvisoClassificazione);
    } else if (!eseguiClassificazione(salva)) {
        return;
    }
    dialogo.accept();
}

} // namespace velk
