/*
 * A picker dialog that lists the given lines and writes the double-clicked one into a string the
 * caller owns, then closes accepted. Cancelling empties that string instead. scegliDaLista binds
 * the dialog to the module's shared voceScelta, clears it first, runs the dialog modally and
 * returns whatever the dialog left there, so an earlier pick never shows up as the answer to a
 * cancelled one.
 */
#include "sources/frmlista.h"

#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmLista::frmLista(QString& voceScelta, const QStringList& righe, QWidget* parent)
    : QDialog(parent), m_voceScelta(voceScelta)
{
    setObjectName(QStringLiteral("frmLista"));
    setWindowTitle(QStringLiteral("Lista"));

    lstLista = new QListWidget(this);
    lstLista->setObjectName(QStringLiteral("lstLista"));
    lstLista->addItems(righe);
    Label1 = etichettaDi(
        lstLista, QStringLiteral("Label1"),
        QStringLiteral("Scegli dalla lista: doppio click per il recupero del dato"), this);
    cmdEsci = pulsanteComando(this, "cmdEsci", QStringLiteral("&Annulla"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstLista);
    layout->addLayout(rigaComandi({cmdEsci}));
    resize(520, 360);

    sceltaAlDoppioClick(lstLista, [this](QListWidgetItem* i) { lstLista_DblClick(i); });
    connect(cmdEsci, &QPushButton::clicked, this, &frmLista::reject);
    setUpAccessibility(this);
}

void frmLista::lstLista_DblClick(QListWidgetItem* item)
{
    // A second double click after the dialog has already been accepted is ignored, as is a click
    // that landed on no item.
    if (!item || result() == QDialog::Accepted)
        return;
    m_voceScelta = item->text();
    accept();
}

void frmLista::reject()
{
    // Emptying the pick here covers "&Annulla", the close box and Esc alike, since all three end
    // in reject().
    m_voceScelta.clear();
    QDialog::reject();
}

QString scegliDaLista(const QStringList& righe, QWidget* parent)
{
    QString& voceScelta = modulo().voceScelta;
    voceScelta.clear();
    frmLista lista(voceScelta, righe, parent);
    runModal(lista);
    return voceScelta;
}

} // namespace velk
