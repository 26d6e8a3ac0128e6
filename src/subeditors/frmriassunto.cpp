/*
 * Edits one of the document's long texts, chosen by tipoRiassunto through modoRiassunto. The mode
 * supplies the title, the label, a member pointer to the text, the dictionary language and the
 * button whose picture changes. Form_Load copies the text into the box and keeps it for Undo.
 * cmdEsci_Click writes the box back through the same member pointer and records the button picture
 * that mostra returns. The checks work on the box's text and put their result back in the box, so
 * nothing reaches the document until "Esci e salva".
 */
#include "subeditors/frmriassunto.h"

#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/testocasella.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/dizionario.h"
#include "subeditors/frmcontrollotesto.h"
#include "subeditors/riassunto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

namespace {

const QString kAttenzione = QStringLiteral("Attenzione!");

QString nomeLingua(const QString& lingua)
{
    // Any language other than kLinguaInglese is named Italian; the name is used only in the
    // missing-dictionary message.
    return lingua == kLinguaInglese ? QStringLiteral("inglese") : QStringLiteral("italiano");
}

} // namespace

frmRiassunto::frmRiassunto(DocumentoInMemoria& documento, QWidget* parent)
    : QDialog(parent), m_documento(documento)
{
    setObjectName(QStringLiteral("frmRiassunto"));

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_txtRiassunto = new QPlainTextEdit(this);
    m_txtRiassunto->setObjectName(QStringLiteral("txtRiassunto"));
    m_txtRiassunto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtRiassunto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtRiassunto->setTabChangesFocus(true);
    m_label1->setBuddy(m_txtRiassunto);

    auto* frmConteggio = new QGroupBox(QStringLiteral("Conteggio"), this);
    frmConteggio->setObjectName(QStringLiteral("frmConteggio"));
    auto* label2 = new QLabel(QStringLiteral("N. caratteri:"), frmConteggio);
    label2->setObjectName(QStringLiteral("Label2"));
    m_lblConteggio = new QLabel(frmConteggio);
    m_lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    auto* label3 = new QLabel(QStringLiteral(" Max = 2500"), frmConteggio);
    label3->setObjectName(QStringLiteral("Label3"));
    auto* conteggio = new QHBoxLayout(frmConteggio);
    conteggio->addWidget(label2);
    conteggio->addWidget(m_lblConteggio);
    conteggio->addWidget(label3);
    conteggio->addStretch();

    auto* frmControlli = new QGroupBox(QStringLiteral("Controlli"), this);
    frmControlli->setObjectName(QStringLiteral("frmControlli"));
    const auto pulsante = [](QWidget* padre, const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, padre);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    auto* cmdOrtografico =
        pulsante(frmControlli, "cmdControlloOrtografico", QStringLiteral("&Ortografico"));
    auto* cmdGrammaticale =
        pulsante(frmControlli, "cmdControlloGrammaticale", QStringLiteral("&Grammaticale"));
    auto* controlli = new QHBoxLayout(frmControlli);
    controlli->addWidget(cmdOrtografico);
    controlli->addWidget(cmdGrammaticale);

    auto* cmdUndo = pulsante(this, "cmdUndo", QStringLiteral("&Undo"));
    auto* cmdEsci = pulsante(this, "cmdEsci", QStringLiteral("&Esci e salva"));
    auto* cmdAbbandona = pulsante(this, "cmdAbbandona", QStringLiteral("&Abbandona"));

    auto* basso = new QHBoxLayout;
    basso->addWidget(frmConteggio);
    basso->addWidget(frmControlli);
    basso->addStretch();
    basso->addWidget(cmdUndo);
    basso->addWidget(cmdEsci);
    basso->addWidget(cmdAbbandona);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_txtRiassunto, 1);
    layout->addLayout(basso);
    resize(720, 480);

    connect(m_txtRiassunto, &QPlainTextEdit::textChanged, this, &frmRiassunto::txtRiassunto_Change);
    connect(cmdUndo, &QPushButton::clicked, this, &frmRiassunto::cmdUndo_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &frmRiassunto::cmdEsci_Click);
    connect(cmdAbbandona, &QPushButton::clicked, this, &frmRiassunto::cmdAbbandona_Click);
    connect(cmdOrtografico, &QPushButton::clicked, this,
            &frmRiassunto::cmdControlloOrtografico_Click);
    connect(cmdGrammaticale, &QPushButton::clicked, this,
            &frmRiassunto::cmdControlloGrammaticale_Click);

    Form_Load();
    setUpAccessibility(this);
}

std::optional<ImmagineTesto> frmRiassunto::mostra(const QString& tipoRiassunto, QWidget* parent)
{
    // tipoRiassunto is set before the dialog is built, because the constructor's Form_Load reads
    // it.
    DocumentoInMemoria& documento = documentoCorrente();
    documento.tipoRiassunto = tipoRiassunto;
    frmRiassunto dialogo(documento, parent);
    // The dialog lives on the stack, so its picture is read right after runModal returns, while
    // the dialog still exists.
    runModal(dialogo);
    return dialogo.immagine();
}

void frmRiassunto::Form_Load()
{
    m_modo = modoRiassunto(m_documento.tipoRiassunto);
    // With an unknown mode the dialog keeps no title and empty texts. "Esci e salva" then stores
    // nothing and leaves immagine empty, and the checks fall back to Italian.
    if (!m_modo)
        return;
    setWindowTitle(m_modo->caption);
    m_label1->setText(m_modo->etichetta);
    // m_modo->testo points to a QString member of DocumentoInMemoria. The copy taken here is what
    // Undo and the lost-text recovery restore.
    m_testoOriginale = m_documento.*(m_modo->testo);
    mostraTestoCasella(m_txtRiassunto, m_testoOriginale);
    txtRiassunto_Change(); // an empty text changes nothing, yet its count must show
}

void frmRiassunto::txtRiassunto_Change()
{
    // A line break typed in the box reads as CR LF: it counts two characters.
    m_lblConteggio->setText(QString::number(testoCasella(m_txtRiassunto).size()));
}

void frmRiassunto::cmdUndo_Click()
{
    // Restores the text as it was when the dialog opened, not the last check's result, and
    // discards any corrections made since.
    mostraTestoCasella(m_txtRiassunto, m_testoOriginale);
    msgBox(QStringLiteral("Ripristinato testo originale!"), Buttons::Ok, Icon::Information);
}

void frmRiassunto::cmdEsci_Click()
{
    if (m_modo) {
        // The box text passes through testoDaSalvare before it is stored, and the picture is
        // computed from the stored form.
        const QString testo = testoDaSalvare(testoCasella(m_txtRiassunto));
        m_documento.*(m_modo->testo) = testo;
        m_immagine = ImmagineTesto{m_modo->pulsante, immagineTesto(testo)};
    }
    // Accepts even without a mode, in which case immagine stays empty and mostra returns nothing.
    accept();
}

void frmRiassunto::cmdAbbandona_Click()
{
    reject();
}

void frmRiassunto::cmdControlloOrtografico_Click()
{
    controlla(ControlloTesto::Tipo::Ortografico);
}

void frmRiassunto::cmdControlloGrammaticale_Click()
{
    controlla(ControlloTesto::Tipo::Grammaticale);
}

void frmRiassunto::controlla(ControlloTesto::Tipo tipo)
{
    // Without a mode, the Italian dictionary is used.
    const QString lingua = m_modo ? m_modo->lingua : kLinguaItaliana;
    std::shared_ptr<Dizionario> dizionario;
    {
        WaitCursor attesa; // the first load of a dictionary takes a moment
        dizionario = Dizionario::apri(lingua);
    }
    // The wait cursor's scope has closed, so this message shows with the normal cursor.
    if (!dizionario) {
        // %2 appears twice, so the language code names both the .aff and the .dic file in the
        // message.
        msgBox(QStringLiteral("Dizionario %1 non trovato: servono i file \"%2.aff\" e \"%2.dic\" "
                              "nella cartella \"%3\". Il controllo non è stato eseguito.")
                   .arg(nomeLingua(lingua), lingua, Dizionario::cartella()),
               Buttons::Ok, Icon::None, kAttenzione);
        return;
    }

    // The names of the open archive's reference tables are known words too.
    const QStringList nomi =
        modulo().archivioAperto() ? nomiDiRiferimento(*modulo().dbArchivio) : QStringList();
    // The check runs on the box as it stands now, including unsaved edits, not on the document's
    // stored text.
    const QString testo = testoCasella(m_txtRiassunto);
    ControlloTesto controllo(testo, tipo, dizionario, nomi);
    // The interactive dialog opens only when there is a first finding. Otherwise the result equals
    // the input, and only the completion message follows.
    if (controllo.corrente()) {
        frmControlloTesto dialogo(controllo, this);
        runModal(dialogo);
    }

    // Only a text that came back empty has lost its corrections; an empty box stays empty.
    const QString risultato = controllo.testo();
    // When the result is unchanged, the box is left alone rather than rewritten.
    if (!risultato.isEmpty()) {
        if (risultato != testo)
            mostraTestoCasella(m_txtRiassunto, risultato);
    } else if (!testo.isEmpty()) {
        // Yes restores m_testoOriginale, the text loaded at opening rather than the box before the
        // check; No leaves the box empty.
        const Answer risposta = msgBox(
            QStringLiteral("Testo con correzioni perso: vuoi ripristinare il testo originale?"),
            Buttons::YesNo, Icon::None, kAttenzione);
        mostraTestoCasella(m_txtRiassunto, risposta == Answer::Yes ? m_testoOriginale : QString());
    }
    // This message shows on every path past the dictionary check, including after Annulla in the
    // interactive dialog.
    msgBox(tipo == ControlloTesto::Tipo::Ortografico
               ? QStringLiteral("Controllo ortografico effettuato!")
               : QStringLiteral("Controllo grammaticale effettuato!"),
           Buttons::Ok, Icon::Information);
}

} // namespace velk
