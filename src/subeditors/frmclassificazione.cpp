/*
 * Edits one classification entry: a systematic code, descriptor codes and a starred descriptor,
 * each checked against the archive reached through the ContestoClassificazione. The mode read from
 * the document when Form_Load runs picks the controls. New mode collects descriptor rows with "+"
 * and "-", and modify mode shows one descriptor's meaning in a clickable label. Lookups run inside
 * eseguiClassificazione; where its result is tested, false ends the step. "Esci e salva" hands the
 * content of every box to ScriviClassificazione2000 through esciESalva.
 */
#include "subeditors/frmclassificazione.h"

#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "subeditors/classificazione.h"
#include "subeditors/controlliclassificazione.h"
#include "subeditors/frmasteriscati.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

namespace {

// Word-wrapped help label, so the long instructions fit the width the grid gives them.
QLabel* suggerimento(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmClassificazione::frmClassificazione(ContestoClassificazione ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_txtSistematico(new QLineEdit(this)),
      m_LabelS(spazioDescrizione(QStringLiteral("LabelS"), this)),
      m_txtDescrittore(new QLineEdit(this)),
      m_labelD(spazioDescrizione(QStringLiteral("labelD"), this)),
      m_lstDescrittore(new QListWidget(this)),
      m_cmdDescrittoreN(
          pulsanteComando(this, QStringLiteral("cmdDescrittoreN"), QStringLiteral("+"))),
      m_cmdDescrittoreD(
          pulsanteComando(this, QStringLiteral("cmdDescrittoreD"), QStringLiteral("-"))),
      m_txtAsteriscato(new QLineEdit(this)), m_lstAsteriscato(new QListWidget(this)),
      m_cmdAsteriscati(pulsanteComando(this, QStringLiteral("cmdAsteriscati"),
                                       QStringLiteral("&Lista asteriscati"))),
      m_cmdEsci(pulsanteComando(this, QStringLiteral("cmdEsci"), QStringLiteral("&Esci e salva"))),
      m_cmdAbbandona(
          pulsanteComando(this, QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"))),
      m_Label4(suggerimento(
          QStringLiteral("Label4"),
          QStringLiteral("Se occorre, scrivere nella casella sottostante un descrittore nuovo "
                         "preceduto dall'\"*\", oppure sceglierlo fra quelli ammessi con un "
                         "click dalla lista sottostante"),
          this)),
      m_Label5(suggerimento(
          QStringLiteral("Label5"),
          QStringLiteral("Un click nello spazio grigio di fianco alla sigla del descrittore per "
                         "vedere la sua descrizione, qualora venga modificato."),
          this)),
      m_Label7(suggerimento(
          QStringLiteral("Label7"),
          QStringLiteral("Scrivere nella casella il codice di un descrittore ed utilizzare il "
                         "bottone con il \"+\" per inserirlo nella lista. Per cancellare un "
                         "descrittore, selezionarlo con un click e poi utilizzare il bottone con "
                         "il \"-\"."),
          this))
{
    setObjectName(QStringLiteral("frmClassificazione"));
    setWindowTitle(QStringLiteral("Classificazione"));

    m_txtSistematico->setObjectName(QStringLiteral("txtSistematico"));
    m_txtDescrittore->setObjectName(QStringLiteral("txtDescrittore"));
    m_txtAsteriscato->setObjectName(QStringLiteral("txtAsteriscato"));
    m_lstDescrittore->setObjectName(QStringLiteral("lstDescrittore"));
    m_lstAsteriscato->setObjectName(QStringLiteral("lstAsteriscato"));
    m_cmdDescrittoreN->setToolTip(QStringLiteral("Aggiungi alla lista"));
    m_cmdDescrittoreD->setToolTip(QStringLiteral("Togli dalla lista"));
    m_cmdAsteriscati->setToolTip(QStringLiteral("Lista asteriscati con i sistematici"));

    auto* lblSistematico = etichettaDi(m_txtSistematico, QStringLiteral("Label1"),
                                       QStringLiteral("Sistematico"), this);
    auto* lblDescrittore = etichettaDi(m_txtDescrittore, QStringLiteral("Label2"),
                                       QStringLiteral("Descrittore"), this);
    auto* lblAsteriscato = etichettaDi(m_txtAsteriscato, QStringLiteral("Label3"),
                                       QStringLiteral("Descrittore nuovo"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(lblSistematico, 0, 0);
    grid->addWidget(m_txtSistematico, 0, 1);
    // LabelS spans columns 2 to 4, so the systematic's description has the rest of the row after
    // the code.
    grid->addWidget(m_LabelS, 0, 2, 1, 3);
    grid->addWidget(lblDescrittore, 1, 0);
    grid->addWidget(m_txtDescrittore, 1, 1);
    grid->addWidget(m_cmdDescrittoreN, 1, 2);
    grid->addWidget(m_cmdDescrittoreD, 1, 3);
    grid->addWidget(m_labelD, 1, 4);
    grid->addWidget(m_lstDescrittore, 2, 1, 1, 3);
    grid->addWidget(m_Label7, 2, 4);
    grid->addWidget(m_Label5, 3, 1, 1, 4);
    grid->addWidget(m_Label4, 4, 0, 1, 5);
    grid->addWidget(lblAsteriscato, 5, 0);
    grid->addWidget(m_txtAsteriscato, 5, 1, 1, 3);
    grid->addWidget(m_lstAsteriscato, 6, 1, 1, 4);
    // Only column 4, which holds the description labels and the help texts, grows when the dialog
    // widens.
    grid->setColumnStretch(4, 1);

    QHBoxLayout* buttons = rigaComandi({m_cmdEsci, m_cmdAbbandona});
    // Index 0 puts "Lista asteriscati" ahead of the two buttons rigaComandi placed.
    buttons->insertWidget(0, m_cmdAsteriscati);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The exit watcher on the systematic box runs verificaSistematico, the action it was built
    // with; txtSistematico_LostFocus and a click on LabelS run the same action through esegui().
    m_uscitaSistematico.sorveglia(m_txtSistematico);
    // The filters let eventFilter treat a mouse release on either description label as a click.
    m_LabelS->installEventFilter(this);
    m_labelD->installEventFilter(this);
    connect(m_cmdDescrittoreN, &QPushButton::clicked, this,
            &frmClassificazione::cmdDescrittoreN_Click);
    connect(m_cmdDescrittoreD, &QPushButton::clicked, this,
            &frmClassificazione::cmdDescrittoreD_Click);
    connect(m_cmdAsteriscati, &QPushButton::clicked, this,
            &frmClassificazione::cmdAsteriscati_Click);
    connect(m_cmdEsci, &QPushButton::clicked, this, &frmClassificazione::cmdEsci_Click);
    connect(m_cmdAbbandona, &QPushButton::clicked, this, &frmClassificazione::cmdAbbandona_Click);
    connect(m_txtDescrittore, &QLineEdit::returnPressed, this,
            &frmClassificazione::txtDescrittore_Invio);
    // Entering the list only marks a line without choosing it, and copies nothing.
    sceltaAlClick(m_lstAsteriscato, [this](QListWidgetItem* i) { lstAsteriscato_Click(i); });

    // As the dialog reads: "+" and "-" stand beside the descriptor box, the list below them.
    ordineTab({m_txtSistematico, m_txtDescrittore, m_cmdDescrittoreN, m_cmdDescrittoreD,
               m_lstDescrittore, m_txtAsteriscato, m_lstAsteriscato, m_cmdAsteriscati, m_cmdEsci,
               m_cmdAbbandona});

    Form_Load();
    setUpAccessibility(this);
}

bool frmClassificazione::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release counts, so one press and release runs the action once; every event still
    // goes on, unchanged, to the base filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_LabelS)
            LabelS_Click();
        else if (watched == m_labelD)
            labelD_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void frmClassificazione::Form_Load()
{
    PreparaForm();
}

void frmClassificazione::PreparaForm()
{
    // The mode is read here, and Form_Load runs only from the constructor, so the controls shown
    // stay fixed for the dialog's life.
    const bool nuova = nuovaClassificazione();
    m_lstDescrittore->setVisible(nuova);
    // In modify mode the list stays hidden and is not cleared.
    if (nuova)
        m_lstDescrittore->clear();
    m_cmdDescrittoreN->setVisible(nuova);
    m_cmdDescrittoreD->setVisible(nuova);
    m_Label7->setVisible(nuova);
    m_labelD->setVisible(!nuova);
    m_Label5->setVisible(!nuova);

    m_lstAsteriscato->clear();
    // The starred descriptors of the archive fill the list the user picks a new descriptor from.
    eseguiClassificazione(
        [this] { m_lstAsteriscato->addItems(DescrittoriAsteriscati(m_ctx.archivio())); });
}

void frmClassificazione::txtSistematico_LostFocus()
{
    m_uscitaSistematico.esegui();
}

void frmClassificazione::verificaSistematico()
{
    // The lambda returns whether the archive knows the code and, when it does, shows its
    // description in LabelS; cercaCodiceConAvviso handles the not-found case with
    // kMsgSistematicoErrato.
    cercaCodiceConAvviso(m_txtSistematico, kMsgSistematicoErrato, [this](const QString& codice) {
        const std::optional<QString> sistematico = CercaSistematico(m_ctx.archivio(), codice);
        if (sistematico)
            m_LabelS->setText(*sistematico);
        return sistematico.has_value();
    });
}

std::optional<QString> frmClassificazione::cercaDescrittoreConAvviso()
{
    const QString codice = m_txtDescrittore->text();
    std::optional<QString> descrizione;
    // A failed lookup returns nullopt with no warning of its own. Only a lookup that ran and found
    // nothing gets the message, the focus and an emptied box, so the user types the code again.
    if (!eseguiClassificazione([&] { descrizione = CercaDescrittore(m_ctx.archivio(), codice); }))
        return std::nullopt;
    if (!descrizione) {
        msgBox(kMsgDescrittoreErrato, Buttons::Ok, Icon::None, kTitoloAvvisoClassificazione);
        m_txtDescrittore->setFocus();
        m_txtDescrittore->clear();
    }
    return descrizione;
}

void frmClassificazione::cmdDescrittoreN_Click()
{
    const QString codice = m_txtDescrittore->text();
    // New mode: a found code becomes a row of rigaDescrittore(code, description), and the box
    // empties for the next code. A wrong code has already been reported and emptied by
    // cercaDescrittoreConAvviso, and nothing is added.
    if (nuovaClassificazione()) {
        if (codice.isEmpty())
            return;
        if (const auto descrizione = cercaDescrittoreConAvviso()) {
            m_lstDescrittore->addItem(rigaDescrittore(codice, *descrizione));
            m_txtDescrittore->clear();
        }
        return;
    }
    // Modify mode only shows what the code means; a wrong code is stored as typed all the same.
    if (codice.isEmpty())
        return;
    std::optional<QString> descrizione;
    // The label changes only when the lookup both ran and found the code; otherwise it keeps its
    // earlier text.
    if (eseguiClassificazione([&] { descrizione = CercaDescrittore(m_ctx.archivio(), codice); }) &&
        descrizione)
        m_labelD->setText(*descrizione);
}

void frmClassificazione::txtDescrittore_Invio()
{
    // Enter adds the code as "+" does, and the box waits for the next descriptor of the same
    // systematic code. Modify mode has no list to add to.
    if (!nuovaClassificazione())
        return;
    cmdDescrittoreN_Click();
    // Focus goes back to the descriptor box whether or not the code was added.
    m_txtDescrittore->setFocus();
}

void frmClassificazione::cmdDescrittoreD_Click()
{
    const int riga = m_lstDescrittore->currentRow();
    // currentRow can be -1 on an empty list or point at a row the user has deselected; only a
    // selected current row is removed.
    if (riga >= 0 && m_lstDescrittore->item(riga)->isSelected())
        togliRiga(m_lstDescrittore, riga);
}

void frmClassificazione::labelD_Click()
{
    // An empty box looks nothing up and shows no warning.
    if (m_txtDescrittore->text().isEmpty())
        return;
    if (const auto descrizione = cercaDescrittoreConAvviso())
        m_labelD->setText(*descrizione);
}

void frmClassificazione::LabelS_Click()
{
    // A click on the systematic's description label repeats the check run on leaving its box,
    // refreshing LabelS.
    txtSistematico_LostFocus();
}

void frmClassificazione::lstAsteriscato_Click(QListWidgetItem* item)
{
    // A null item is ignored; otherwise the chosen starred descriptor is copied into the
    // new-descriptor box, where it can still be edited before saving.
    if (item)
        m_txtAsteriscato->setText(item->text());
}

void frmClassificazione::cmdAsteriscati_Click()
{
    // The list dialog gets the database from the context and runs modally; nothing is read back
    // from it.
    frmAsteriscati lista(m_ctx.db, this);
    runModal(lista);
}

void frmClassificazione::cmdAbbandona_Click()
{
    reject();
}

void frmClassificazione::cmdEsci_Click()
{
    // esciESalva receives the systematic code and the writing step. The step reads every box when
    // it runs, including the descriptor box, which in new mode may still hold a code not yet added
    // with "+".
    esciESalva(*this, m_txtSistematico->text(), [this] {
        ImmissioneClassificazione2000 valori;
        valori.sistematico = m_txtSistematico->text();
        valori.righeDescrittori = righeLista(m_lstDescrittore);
        valori.descrittore = m_txtDescrittore->text();
        valori.asteriscato = m_txtAsteriscato->text();
        // The mode is read again from the document when saving, and passed with
        // indiceClassificazione to ScriviClassificazione2000.
        ScriviClassificazione2000(m_ctx.archivio(), *m_ctx.doc, nuovaClassificazione(),
                                  m_ctx.indiceClassificazione, valori);
    });
}

} // namespace velk
