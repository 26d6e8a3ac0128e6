/*
 * Fills a list box with the rows ListaAsteriscatiConSistematici gives for the database passed in,
 * once, when the dialog is built. Esci closes the dialog, and no selection is read back.
 */
#include "subeditors/frmasteriscati.h"

#include "gui/qtdialogs.h"
#include "platform/errors.h"
#include "subeditors/classificazione.h"
#include "subeditors/contestoclassificazione.h"
#include "subeditors/controlliclassificazione.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmAsteriscati::frmAsteriscati(db::Database* db, QWidget* parent)
    : QDialog(parent), m_db(db), m_lstAsteriscati(new QListWidget(this)),
      m_cmdEsci(pulsanteComando(this, QStringLiteral("cmdEsci"), QStringLiteral("&Esci")))
{
    setObjectName(QStringLiteral("frmAsteriscati"));
    setWindowTitle(QStringLiteral("Lista asteriscati con i sistematici"));
    m_lstAsteriscati->setObjectName(QStringLiteral("lstAsteriscati"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdEsci);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstAsteriscati);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(m_cmdEsci, &QPushButton::clicked, this, &frmAsteriscati::cmdEsci_Click);
    Form_Load();
    setUpAccessibility(this);
}

void frmAsteriscati::Form_Load()
{
    // Cleared first so a second load does not append the rows twice.
    m_lstAsteriscati->clear();
    eseguiClassificazione([this] {
        // A null database becomes ErrObjectNotSet, raised inside the wrapped call, rather than a
        // null dereference.
        if (!m_db)
            throw Error(ErrObjectNotSet);
        m_lstAsteriscati->addItems(ListaAsteriscatiConSistematici(*m_db));
    });
}

void frmAsteriscati::cmdEsci_Click()
{
    accept();
}

} // namespace velk
