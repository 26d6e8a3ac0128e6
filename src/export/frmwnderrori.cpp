/*
 * Shows a given text, usually a list of errors, in a modal window with a multi-line box and a
 * single "Chiudi" button. mostraTesto builds a fresh window for each call and returns only once it
 * is closed, so nothing carries over from one showing to the next.
 */
#include "export/frmwnderrori.h"

#include "gui/controlli.h"
#include "gui/qtdialogs.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmWndErrori::frmWndErrori(const QString& testoFinestra, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmWndErrori"));
    setWindowTitle(QStringLiteral("Visualizzazione errori"));
    setModal(true);

    txtErrori = casellaMultiriga(this, QStringLiteral("txtErrori"));
    // Wrapping at the box's width keeps long lines readable without scrolling sideways.
    txtErrori->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtErrori->setPlainText(testoFinestra);
    // The box about 5895 by 3135 twips, in a window of 7800 by 3390 (15 twips a pixel).
    txtErrori->setMinimumSize(400, 210);
    cmdChiudi = pulsanteComando(this, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"));

    auto* comandi = new QVBoxLayout;
    comandi->addWidget(cmdChiudi);
    comandi->addStretch();
    auto* layout = new QHBoxLayout(this);
    // Stretch 1 gives any extra width to the text box. The stretch below the button keeps "Chiudi"
    // at the top of its column.
    layout->addWidget(txtErrori, 1);
    layout->addLayout(comandi);
    resize(520, 226);
    setTabOrder(txtErrori, cmdChiudi);

    connect(cmdChiudi, &QPushButton::clicked, this, &frmWndErrori::cmdChiudi_Click);
    setUpAccessibility(this);
}

void frmWndErrori::cmdChiudi_Click()
{
    accept();
}

void mostraTesto(const QString& testo, QWidget* parent)
{
    frmWndErrori finestra(testo, parent);
    runModal(finestra);
}

} // namespace velk
