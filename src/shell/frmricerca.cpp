/*
 * Builds the search window and runs its searches. The chosen field, the typed words and the
 * whole-field or part-of-field choice go through controllaParoleRicerca and costruisciRicerca into
 * an IstruzioneRicerca, which velk::EseguiRicerca runs on the module's archive. Each search first
 * empties the result list, m_trovati and the Interroga button, then fills all three from one
 * EsitoRicerca, so they only ever hold hits of the same search. The signals are connected before
 * Form_Load, because Form_Load needs the toggled handler to hide the part combo.
 */
#include "shell/frmricerca.h"

#include "gui/comando.h"
#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "shell/ricerca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace velk {

frmRicerca::frmRicerca(QWidget* parent)
    : QDialog(parent), m_label2(new QLabel(QStringLiteral("Campo"), this)),
      m_comboCampo(new QComboBox(this)), m_label1(new QLabel(QStringLiteral("Parola/e"), this)),
      m_txtParola(new QLineEdit(this)), m_cmdEsci(new QPushButton(QStringLiteral("&Esci"), this)),
      m_cmdRicerca(new QPushButton(QStringLiteral("&Trova"), this)),
      m_frame1(new QGroupBox(QStringLiteral("Risultato"), this)),
      m_lstRisultato(new QListWidget(m_frame1)),
      m_cmdInterroga(new QPushButton(QStringLiteral("&Interroga"), this)),
      m_optIntero(new QRadioButton(QStringLiteral("Campo intero"), this)),
      m_optParte(new QRadioButton(QStringLiteral("Parte campo"), this)),
      m_comboParte(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmRicerca"));
    setWindowTitle(QStringLiteral("Ricerca documento"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_comboCampo->setObjectName(QStringLiteral("ComboCampo"));
    // The field can be typed as well as picked, but typed text is never added to the list; text
    // matching no entry still reaches cmdRicerca_Click as it stands.
    m_comboCampo->setEditable(true);
    m_comboCampo->setInsertPolicy(QComboBox::NoInsert);
    m_label2->setBuddy(m_comboCampo);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_txtParola->setObjectName(QStringLiteral("txtParola"));
    m_label1->setBuddy(m_txtParola);
    m_cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    m_cmdRicerca->setObjectName(QStringLiteral("cmdRicerca"));
    m_cmdRicerca->setToolTip(QStringLiteral("Esegue la ricerca impostata"));
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_lstRisultato->setObjectName(QStringLiteral("lstRisultato"));
    m_cmdInterroga->setObjectName(QStringLiteral("cmdInterroga"));
    m_cmdInterroga->setToolTip(QStringLiteral("Interroga i documenti reperiti"));
    m_optIntero->setObjectName(QStringLiteral("optIntero"));
    m_optParte->setObjectName(QStringLiteral("optParte"));
    m_comboParte->setObjectName(QStringLiteral("ComboParte"));
    m_comboParte->setEditable(true);
    m_comboParte->setInsertPolicy(QComboBox::NoInsert);
    // Without this, a QDialog makes the focused button its default, so Enter would press whichever
    // button last had the focus instead of the action set below.
    for (QPushButton* b : {m_cmdEsci, m_cmdRicerca, m_cmdInterroga})
        b->setAutoDefault(false);

    auto* campi = new QGridLayout;
    campi->addWidget(m_label2, 0, 0);
    campi->addWidget(m_comboCampo, 0, 1, 1, 2);
    campi->addWidget(m_label1, 1, 0);
    campi->addWidget(m_txtParola, 1, 1, 1, 2);
    campi->addWidget(m_optIntero, 2, 1);
    campi->addWidget(m_optParte, 3, 1);
    campi->addWidget(m_comboParte, 3, 2);
    auto* frameLayout = new QVBoxLayout(m_frame1);
    frameLayout->addWidget(m_lstRisultato);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(m_cmdEsci);
    pulsanti->addWidget(m_cmdRicerca);
    pulsanti->addWidget(m_cmdInterroga);
    pulsanti->addStretch();
    auto* basso = new QHBoxLayout;
    basso->addWidget(m_frame1, 1);
    basso->addLayout(pulsanti);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campi);
    layout->addLayout(basso, 1);
    // As the window reads: the field, the words and how they match, then the result and the
    // buttons beside it, top to bottom.
    ordineTab({m_comboCampo, m_txtParola, m_optIntero, m_optParte, m_comboParte, m_lstRisultato,
               m_cmdEsci, m_cmdRicerca, m_cmdInterroga});
    // The words typed, Enter searches; on the result list Enter keeps its own meaning.
    azioneAllInvio(m_txtParola, m_cmdRicerca);
    resize(520, 420);

    // toggled fires for both buttons of the pair, one going off and one going on; only the one
    // switched on runs its handler, so each change runs one handler.
    connect(m_optIntero, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optIntero_Click();
    });
    connect(m_optParte, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optParte_Click();
    });
    // activated comes only from the user's choice, not from setCurrentIndex in Form_Load, so
    // filling the field list leaves the part combo alone.
    connect(m_comboCampo, &QComboBox::activated, this, &frmRicerca::ComboCampo_Click);
    connect(m_cmdRicerca, &QPushButton::clicked, this, &frmRicerca::cmdRicerca_Click);
    connect(m_cmdInterroga, &QPushButton::clicked, this, &frmRicerca::cmdInterroga_Click);
    connect(m_cmdEsci, &QPushButton::clicked, this, &frmRicerca::cmdEsci_Click);
    // Runs after the connections: its setChecked on the whole-field option goes through the
    // toggled handler, which hides the part combo.
    Form_Load();
    setUpAccessibility(this);
}

void frmRicerca::Form_Load()
{
    m_comboCampo->addItems(vociCampoRicerca());
    m_comboCampo->setCurrentIndex(0);
    m_optIntero->setChecked(true);
    m_comboParte->addItems(vociComboParte());
    m_txtParola->clear();
    m_lstRisultato->clear();
    m_trovati.clear();
    m_cmdInterroga->setEnabled(false);
}

void frmRicerca::optIntero_Click()
{
    m_comboParte->setVisible(false);
}

void frmRicerca::optParte_Click()
{
    m_comboParte->setVisible(true);
    m_comboParte->setEnabled(true);
    // Each switch to part matching starts again from the first entry, enabled, whatever a field
    // chosen earlier had set.
    m_comboParte->setCurrentIndex(0);
}

void frmRicerca::ComboCampo_Click()
{
    // With whole-field matching the part combo is hidden, so it is left as it is.
    if (!m_optParte->isChecked())
        return;
    // A field that campoSoloAlmenoUna accepts allows only kAlmenoUna, so the combo is set to it
    // and locked. Any other field gets kTutte, and the user may change it.
    const bool soloAlmenoUna = campoSoloAlmenoUna(m_comboCampo->currentText());
    m_comboParte->setCurrentText(soloAlmenoUna ? kAlmenoUna : kTutte);
    m_comboParte->setEnabled(!soloAlmenoUna);
}

void frmRicerca::cmdRicerca_Click()
{
    const QString campo = m_comboCampo->currentText();
    const QString parole = m_txtParola->text();
    // Words of blanks only would match everything or nothing: they count as none.
    if (parole.trimmed().isEmpty() || campo == kSceltaCampo) {
        msgBox(QStringLiteral("Informazioni mancanti!"));
        return;
    }
    // The message that controllaParoleRicerca returns is shown as it is; an empty one lets the
    // search go on.
    if (const QString troppe = controllaParoleRicerca(parole, m_optIntero->isChecked());
        !troppe.isEmpty()) {
        msgBox(troppe);
        return;
    }
    // An empty optional runs no search and leaves the hits of the previous search in place.
    const std::optional<IstruzioneRicerca> istruzione =
        costruisciRicerca(campo, parole, m_optIntero->isChecked(), m_comboParte->currentText());
    if (istruzione)
        EseguiRicerca(*istruzione);
}

void frmRicerca::EseguiRicerca(const IstruzioneRicerca& istruzione)
{
    m_lstRisultato->clear();
    // No hits of a failed search may be confirmed; the window stays usable.
    m_trovati.clear();
    m_cmdInterroga->setEnabled(false);
    EsitoRicerca esito;
    // When the search throws, eseguita is false and the method stops with the list, m_trovati and
    // Interroga already cleared. The wait cursor lasts only while the search runs.
    const bool eseguita = eseguiComando([&] {
        WaitCursor wait;
        if (!modulo().dbArchivio)
            throw Error(ErrObjectNotSet);
        // Qualified because, inside the class, the member of the same name hides the namespace
        // function.
        esito = velk::EseguiRicerca(*modulo().dbArchivio, istruzione);
    });
    if (!eseguita)
        return;
    // With no hit, Interroga stays disabled, so ricercaConclusa is never emitted with an empty
    // list.
    if (esito.idTrovati.isEmpty()) {
        msgBox(QStringLiteral("Non esistono record che soddisfano la ricerca impostata"));
        return;
    }
    // The ids and the list lines are taken together from one result.
    m_trovati = esito.idTrovati;
    m_lstRisultato->addItems(esito.righe);
    m_cmdInterroga->setEnabled(true);
}

void frmRicerca::cmdInterroga_Click()
{
    // accept() hides the window and ends its modal run, but the object, and so the m_trovati
    // passed by reference, is still alive while the receiver handles the signal.
    accept();
    emit ricercaConclusa(m_trovati);
}

void frmRicerca::cmdEsci_Click()
{
    // m_trovati keeps whatever the last search left; only the signal, not trovati(), tells the
    // caller that the hits were confirmed.
    reject();
}

} // namespace velk
