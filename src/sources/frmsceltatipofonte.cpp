#include "sources/frmsceltatipofonte.h"

#include "gui/controlli.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "sources/famigliafonte.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velk {

frmSceltaTipoFonte::frmSceltaTipoFonte(QString& tipoFonteScelto, QWidget* parent)
    : QDialog(parent), m_tipoFonteScelto(tipoFonteScelto)
{
    setObjectName(QStringLiteral("frmSceltaTipoFonte"));
    setWindowTitle(QStringLiteral("Scelta tipo fonte"));

    auto* layout = new QVBoxLayout(this);
    // One group, none selected until the user picks one.
    auto* gruppo = new QButtonGroup(this);
    const auto& famiglie = famiglieFonte();
    for (std::size_t i = 0; i < famiglie.size(); ++i) {
        auto* o = new QRadioButton(famiglie[i].caption, this);
        o->setObjectName(famiglie[i].opzione);
        gruppo->addButton(o);
        layout->addWidget(o);
        opzioni[i] = o;
    }

    cmdProcedi = pulsanteComando(this, QStringLiteral("cmdProcedi"), QStringLiteral("&Procedi"));
    cmdAbbandona =
        pulsanteComando(this, QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"));
    layout->addLayout(rigaComandi({cmdProcedi, cmdAbbandona}));

    connect(cmdProcedi, &QPushButton::clicked, this, &frmSceltaTipoFonte::cmdProcedi_Click);
    connect(cmdAbbandona, &QPushButton::clicked, this, &frmSceltaTipoFonte::cmdAbbandona_Click);

    for (std::size_t i = 1; i < opzioni.size(); ++i)
        setTabOrder(opzioni[i - 1], opzioni[i]);
    setTabOrder(opzioni.back(), cmdProcedi);
    setTabOrder(cmdProcedi, cmdAbbandona);
    // The option the arrow keys reach is the one ticked: "&Procedi" opens what the screen shows.
    opzioniConLeFrecce({opzioni.begin(), opzioni.end()});
    // Enter opens the family ticked; with none ticked it would open the one of the time before.
    azioneAllInvio(this, cmdProcedi, [this] {
        return std::any_of(opzioni.cbegin(), opzioni.cend(),
                           [](const QRadioButton* o) { return o->isChecked(); });
    });
    opzioni.front()->setFocus();
    setUpAccessibility(this);
}

void frmSceltaTipoFonte::cmdProcedi_Click()
{
    const auto& famiglie = famiglieFonte();
    for (std::size_t i = 0; i < opzioni.size(); ++i) {
        if (opzioni[i]->isChecked()) {
            m_tipoFonteScelto = famiglie[i].codice;
            break;
        }
    }
    accept();
}

void frmSceltaTipoFonte::cmdAbbandona_Click()
{
    reject();
}

void frmSceltaTipoFonte::reject()
{
    // Leaving in any way but "&Procedi" is a cancelled choice: an editor must not open on the
    // family chosen the time before.
    m_tipoFonteScelto.clear();
    QDialog::reject();
}

} // namespace velk
