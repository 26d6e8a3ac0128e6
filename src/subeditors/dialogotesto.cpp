/*
 * Shows one text of the document in an editable box and stores it back on request. The
 * TestoDocumento passed in gives the caption, the label, the box's object name, an optional
 * warning and, through a pointer to member, which field of DocumentoInMemoria holds the text.
 * Form_Load reads that field into the box once the controls exist, and cmdEsci_Click passes the
 * box's text to SalvaTestoDocumento and keeps the picture it returns.
 */
#include "subeditors/dialogotesto.h"

#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "gui/testocasella.h"
#include "subeditors/riassunto.h"
#include "subeditors/testidocumento.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

DialogoTesto::DialogoTesto(const TestoDocumento& testo, DocumentoInMemoria& doc,
                           bool& notaDocModificata, QWidget* parent)
    : QDialog(parent), m_testo(testo), m_doc(doc), m_notaDocModificata(notaDocModificata)
{
    setWindowTitle(testo.caption);

    auto* label11 = new QLabel(testo.etichetta, this);
    label11->setObjectName(QStringLiteral("Label11"));
    m_casella = new QPlainTextEdit(this);
    m_casella->setObjectName(testo.casella);
    m_casella->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box instead of typing a tab character, so the keyboard can reach the buttons.
    m_casella->setTabChangesFocus(true);
    label11->setBuddy(m_casella);

    auto* cmdEsci =
        pulsanteComando(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci e salva"));
    auto* cmdAbbandona =
        pulsanteComando(this, QStringLiteral("cmdAbbandona"), QStringLiteral("Abbandona"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label11);
    layout->addWidget(m_casella, 1);
    // The warning line appears only when the text description carries one.
    if (!testo.avvertenza.isEmpty()) {
        auto* label1 = new QLabel(testo.avvertenza, this);
        label1->setObjectName(QStringLiteral("Label1"));
        layout->addWidget(label1);
    }
    layout->addLayout(rigaComandi({cmdEsci, cmdAbbandona}));
    resize(560, 320);

    connect(cmdEsci, &QPushButton::clicked, this, &DialogoTesto::cmdEsci_Click);
    connect(cmdAbbandona, &QPushButton::clicked, this, &DialogoTesto::cmdAbbandona_Click);

    Form_Load();
    setUpAccessibility(this);
}

void DialogoTesto::Form_Load()
{
    mostraTestoCasella(m_casella, m_doc.*(m_testo.testo));
}

void DialogoTesto::cmdAbbandona_Click()
{
    reject();
}

void DialogoTesto::cmdEsci_Click()
{
    // The text exactly as the box holds it: what was loaded and what the user typed.
    const QString immagine =
        SalvaTestoDocumento(m_testo, m_doc, m_notaDocModificata, testoCasella(m_casella));
    // Set before accept() so the caller finds it after the dialog closes; a rejected dialog leaves
    // it empty.
    m_immagine = ImmagineTesto{m_testo.pulsante, immagine};
    accept();
}

} // namespace velk
