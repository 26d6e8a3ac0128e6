/*
 * Runs one ControlloTesto interactively. mostraCorrente reads the check's current finding and
 * shows its reason, the surrounding text with the flagged part highlighted, and its proposals.
 * Each button hands the user's answer to the check and then calls mostraCorrente again. When no
 * finding is left, mostraCorrente accepts the dialog. Each list item keeps its raw proposal in
 * Qt::UserRole, so the display form (quotes, "(togli)") never reaches the replacement box.
 */
#include "subeditors/frmcontrollotesto.h"

#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "platform/html.h"
#include "platform/settings.h"
#include "subeditors/controllotesto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velk {

namespace {

constexpr qsizetype kContesto = 60; // characters shown on either side of a finding

// The text as the window's rich text shows it, its line breaks kept.
QString html(const QString& testo)
{
    QString h = testoHtml(testo);
    // CR LF is replaced before the single characters, so a Windows line break becomes one <br>
    // rather than two.
    h.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    h.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    h.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return h;
}

// The finding with the text around it on its own line, the flagged part marked (blanks too).
QString contesto(const QString& t, const Segnalazione& s)
{
    // Walks back from the finding's start for up to kContesto characters, stopping at the text's
    // start or just after a line break. Example: with the finding at 100 and no break before it,
    // da ends at 40; with a '\n' at 89, da ends at 90.
    qsizetype da = s.inizio;
    while (da > 0 && s.inizio - da < kContesto && t[da - 1] != QLatin1Char('\n') &&
           t[da - 1] != QLatin1Char('\r'))
        --da;
    // The same walk forward from the finding's end; a is exclusive, so t.mid(s.fine, a - s.fine)
    // stops before any line break.
    qsizetype a = s.fine;
    while (a < t.size() && a - s.fine < kContesto && t[a] != QLatin1Char('\n') &&
           t[a] != QLatin1Char('\r'))
        ++a;
    // pre-wrap: a doubled blank must show as it stands in the text.
    return QStringLiteral("<div style=\"white-space:pre-wrap;\">") +
           html(t.mid(da, s.inizio - da)) +
           QStringLiteral("<span style=\"color:#c00000; background-color:#ffc8c8; "
                          "font-weight:bold;\">") +
           html(t.mid(s.inizio, s.fine - s.inizio)) + QStringLiteral("</span>") +
           html(t.mid(s.fine, a - s.fine)) + QStringLiteral("</div>");
}

// How a proposal reads in the list: a grammar proposal in quotes, so that its blanks show.
QString voceProposta(const QString& proposta, bool ortografia)
{
    // An empty proposal means removing the flagged text. Only the label reads "(togli)"; the
    // item's UserRole still holds the empty string, so picking it empties the replacement box.
    if (proposta.isEmpty())
        return QStringLiteral("(togli)");
    // Spelling proposals are single words and show bare; grammar proposals are quoted so leading
    // or doubled blanks stay visible.
    return ortografia ? proposta : QLatin1Char('"') + proposta + QLatin1Char('"');
}

} // namespace

frmControlloTesto::frmControlloTesto(ControlloTesto& controllo, QWidget* parent)
    : QDialog(parent), m_controllo(controllo)
{
    setObjectName(QStringLiteral("frmControlloTesto"));
    setWindowTitle(controllo.tipo() == ControlloTesto::Tipo::Ortografico
                       ? QStringLiteral("Controllo ortografico")
                       : QStringLiteral("Controllo grammaticale"));

    m_lblMotivo = new QLabel(this);
    m_lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    m_txtContesto = new QTextEdit(this);
    m_txtContesto->setObjectName(QStringLiteral("txtContesto"));
    m_txtContesto->setReadOnly(true);
    m_txtContesto->setMinimumHeight(80);
    m_lblMotivo->setBuddy(m_txtContesto);

    auto* lblCambiaIn = new QLabel(QStringLiteral("Cambia &in:"), this);
    m_txtCambiaIn = new QLineEdit(this);
    m_txtCambiaIn->setObjectName(QStringLiteral("txtCambiaIn"));
    lblCambiaIn->setBuddy(m_txtCambiaIn);

    auto* lblSuggerimenti = new QLabel(QStringLiteral("&Suggerimenti:"), this);
    m_lstSuggerimenti = new QListWidget(this);
    m_lstSuggerimenti->setObjectName(QStringLiteral("lstSuggerimenti"));
    lblSuggerimenti->setBuddy(m_lstSuggerimenti);

    // With autoDefault off, no button presses itself on Enter as the dialog's default. Enter in
    // the replacement box is bound to Cambia explicitly by azioneAllInvio below.
    const auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    m_cmdIgnora = pulsante("cmdIgnora", QStringLiteral("I&gnora"));
    m_cmdIgnoraTutto = pulsante("cmdIgnoraTutto", QStringLiteral("Ignora &tutto"));
    m_cmdAggiungi = pulsante("cmdAggiungi", QStringLiteral("&Aggiungi"));
    m_cmdCambia = pulsante("cmdCambia", QStringLiteral("&Cambia"));
    m_cmdCambiaTutto = pulsante("cmdCambiaTutto", QStringLiteral("Cambia t&utto"));
    m_cmdAnnulla = pulsante("cmdAnnulla", QStringLiteral("Annulla"));
    m_cmdAggiungi->setToolTip(QStringLiteral("Aggiunge la parola alla lista personale"));

    auto* griglia = new QGridLayout;
    griglia->addWidget(m_lblMotivo, 0, 0);
    griglia->addWidget(m_txtContesto, 1, 0);
    griglia->addWidget(lblCambiaIn, 2, 0);
    griglia->addWidget(m_txtCambiaIn, 3, 0);
    griglia->addWidget(lblSuggerimenti, 4, 0);
    griglia->addWidget(m_lstSuggerimenti, 5, 0);
    auto* colonna = new QVBoxLayout;
    for (QPushButton* b :
         {m_cmdIgnora, m_cmdIgnoraTutto, m_cmdAggiungi, m_cmdCambia, m_cmdCambiaTutto})
        colonna->addWidget(b);
    colonna->addStretch();
    colonna->addWidget(m_cmdAnnulla);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(griglia, 1);
    layout->addLayout(colonna);
    resize(560, 380);

    // Moving through the list, by click or keyboard, copies the chosen proposal into the
    // replacement box.
    connect(m_lstSuggerimenti, &QListWidget::currentRowChanged, this,
            &frmControlloTesto::lstSuggerimenti_Click);
    // A double click applies Cambia with the proposal that the first click already copied into the
    // box.
    sceltaAlDoppioClick(m_lstSuggerimenti, [this](QListWidgetItem*) { cmdCambia_Click(); });
    azioneAllInvio(m_txtCambiaIn, m_cmdCambia);
    connect(m_cmdCambia, &QPushButton::clicked, this, &frmControlloTesto::cmdCambia_Click);
    connect(m_cmdCambiaTutto, &QPushButton::clicked, this,
            &frmControlloTesto::cmdCambiaTutto_Click);
    connect(m_cmdIgnora, &QPushButton::clicked, this, &frmControlloTesto::cmdIgnora_Click);
    connect(m_cmdIgnoraTutto, &QPushButton::clicked, this,
            &frmControlloTesto::cmdIgnoraTutto_Click);
    connect(m_cmdAggiungi, &QPushButton::clicked, this, &frmControlloTesto::cmdAggiungi_Click);
    // Annulla only rejects. Answers already given have been applied to the check's text and stay
    // there.
    connect(m_cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    // Shows the first finding. With no finding, this accepts before the dialog is ever shown,
    // which is why frmRiassunto::controlla builds the dialog only when corrente() has a value.
    mostraCorrente();
    setUpAccessibility(this);
}

void frmControlloTesto::mostraCorrente()
{
    // The finding is read by reference from the check, so it is used only before the next call
    // that advances the check.
    const std::optional<Segnalazione>& s = m_controllo.corrente();
    if (!s) {
        accept();
        return;
    }
    const bool ortografia = s->regola == RegolaControllo::Ortografia;
    m_lblMotivo->setText(s->descrizione + QLatin1Char(':'));
    m_txtContesto->setHtml(contesto(m_controllo.testo(), *s));
    m_lstSuggerimenti->clear();
    for (const QString& p : s->proposte) {
        auto* voce = new QListWidgetItem(voceProposta(p, ortografia), m_lstSuggerimenti);
        voce->setData(Qt::UserRole, p);
    }
    // With no proposals, a flagless placeholder fills the list so that it cannot be selected. The
    // box starts with s->testo, so Cambia without editing passes that text unchanged.
    if (s->proposte.isEmpty()) {
        m_lstSuggerimenti->addItem(QStringLiteral("(nessun suggerimento)"));
        m_lstSuggerimenti->item(0)->setFlags(Qt::NoItemFlags);
        m_txtCambiaIn->setText(s->testo);
    } else {
        m_lstSuggerimenti->setCurrentRow(0);
        m_txtCambiaIn->setText(s->proposte.front());
    }
    // Adding to the personal list and changing every occurrence are offered only for spelling
    // findings.
    m_cmdAggiungi->setEnabled(ortografia);
    m_cmdCambiaTutto->setEnabled(ortografia);
    m_txtCambiaIn->setFocus();
}

void frmControlloTesto::lstSuggerimenti_Click()
{
    const QListWidgetItem* voce = m_lstSuggerimenti->currentItem();
    // The enabled test skips the placeholder row. The raw proposal comes from UserRole, so quotes
    // added for display are not copied.
    if (voce && (voce->flags() & Qt::ItemIsEnabled))
        m_txtCambiaIn->setText(voce->data(Qt::UserRole).toString());
}

void frmControlloTesto::cmdCambia_Click()
{
    // The check takes the box's text as the replacement; mostraCorrente then shows the next
    // finding or closes the dialog.
    m_controllo.cambia(m_txtCambiaIn->text());
    mostraCorrente();
}

void frmControlloTesto::cmdCambiaTutto_Click()
{
    m_controllo.cambiaTutto(m_txtCambiaIn->text());
    mostraCorrente();
}

void frmControlloTesto::cmdIgnora_Click()
{
    m_controllo.ignora();
    mostraCorrente();
}

void frmControlloTesto::cmdIgnoraTutto_Click()
{
    m_controllo.ignoraTutto();
    mostraCorrente();
}

void frmControlloTesto::cmdAggiungi_Click()
{
    // When aggiungi fails, the message names the ListaPersonale setting as the list it could not
    // write. The check moves on either way.
    if (!m_controllo.aggiungi())
        msgBox(QStringLiteral("Impossibile scrivere la lista personale \"%1\": la parola è "
                              "accettata solo in questo controllo.")
                   .arg(setting(Setting::ListaPersonale).toString()),
               Buttons::Ok, Icon::None, QStringLiteral("Attenzione!"));
    mostraCorrente();
}

} // namespace velk
