#include "editor/frmimmissionetesto.h"

#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "gui/testocasella.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

frmImmissioneTesto::frmImmissioneTesto(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmImmissioneTesto"));
    setWindowTitle(QStringLiteral("Immissione testo"));
    setModal(true);

    const auto etichetta = [this](const QString& testo, const char* nome) {
        auto* label = new QLabel(testo, this);
        label->setObjectName(QLatin1String(nome));
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        label->setPalette(p);
        return label;
    };
    Label2 = etichetta(QStringLiteral("Inserire la forma estesa del dato seguente: "), "Label2");
    Label1 = etichetta(QString(), "Label1");
    Label1->setTextFormat(Qt::PlainText); // the value as typed, never markup
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    Label2->setBuddy(Text1);
    cmdOK = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addSpacing(4);
    layout->addWidget(Text1, 1);
    layout->addSpacing(8);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    layout->addLayout(pulsanti);
    // A small window: room for one or two lines of extended text.
    resize(350, 140);

    connect(cmdOK, &QPushButton::clicked, this, &frmImmissioneTesto::cmdOK_Click);
    // Enter is Conferma's key, in the box too: the extended form is one value. Ctrl+Enter still
    // starts a new line in the box.
    azioneAllInvio(this, cmdOK);
    azioneAllInvio(Text1, cmdOK);
    Form_Load();
    setUpAccessibility(this);
}

void frmImmissioneTesto::Form_Load()
{
    mostraTestoCasella(Text1, QString());
}

void frmImmissioneTesto::cmdOK_Click()
{
    // The text as typed, a line break as the archive keeps it in every text (CR LF).
    m_testoEsteso = testoCasella(Text1);
    accept();
}

std::optional<QString> ChiediFormaEstesa(const QString& etichetta, const QString& breve)
{
    frmImmissioneTesto finestra;
    finestra.Label1->setText(etichetta + breve);
    runModal(finestra);
    return finestra.testoEsteso();
}

bool ConfermaNuovoValore(const QString& domanda)
{
    return msgBox(domanda, Buttons::YesNo, Icon::None, QStringLiteral("Attenzione")) == Answer::Yes;
}

} // namespace velk
