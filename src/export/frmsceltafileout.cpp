/*
 * Modal dialog that lists the files of one folder matching a wildcard pattern, and lets the user
 * pick one or type the name of a new one. fileDelModello builds the list once, in the constructor.
 * A click, Enter or "&Nuovo file" stores a full path in m_fileScelto. "&Conferma" closes the
 * dialog only when that path is set. Every way of cancelling ends in reject(), which empties the
 * choice, so scegli returns either a path inside `cartella` or the empty text.
 */
#include "export/frmsceltafileout.h"

#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velk {

QStringList fileDelModello(const QString& cartella, const QString& modello)
{
    // As the file list of the system the program came from reads a pattern: a final ".*" also
    // takes a name without any dot.
    QStringList modelli = {modello};
    // Example: "qombdump*.*" also yields "qombdump*", which takes a file named "qombdump" with no
    // extension.
    if (modello.endsWith(QLatin1String(".*")))
        modelli << modello.chopped(2);
    QList<QRegularExpression> espressioni;
    for (const QString& m : modelli)
        espressioni << QRegularExpression(QRegularExpression::wildcardToRegularExpression(m),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList nomi;
    // Only files, hidden ones included, are listed, never folders. They are sorted by name
    // regardless of case.
    for (const QString& nome :
         QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        for (const QRegularExpression& e : espressioni)
            if (e.match(nome).hasMatch()) {
                nomi << nome;
                // The break lists a name that both patterns take only once.
                break;
            }
    return nomi;
}

frmSceltaFileOut::frmSceltaFileOut(const QString& cartella, const QString& modello,
                                   bool nuovoVisibile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_cartella(cartella)
{
    setObjectName(QStringLiteral("frmSceltaFileOut"));
    setWindowTitle(QStringLiteral("Scelta file di uscita"));
    setModal(true);

    fileListOut = new QListWidget(this);
    fileListOut->setObjectName(QStringLiteral("fileListOut"));
    // The list is filled once. A new name typed later is not added to it, only stored as the
    // choice.
    fileListOut->addItems(fileDelModello(cartella, modello));
    Label1 =
        etichettaDi(fileListOut, QStringLiteral("Label1"), QStringLiteral("Scegli un file:"), this);
    cmdNuovo = pulsanteComando(this, QStringLiteral("cmdNuovo"), QStringLiteral("&Nuovo file"));
    // Hiding the button limits the user to existing files.
    cmdNuovo->setVisible(nuovoVisibile);
    cmdConferma = pulsanteComando(this, QStringLiteral("cmdConferma"), QStringLiteral("&Conferma"));
    cmdAnnulla = pulsanteComando(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(fileListOut);
    layout->addLayout(rigaComandi({cmdNuovo, cmdConferma, cmdAnnulla}));

    // A click only records the file; the dialog stays open until it is confirmed.
    sceltaAlClick(fileListOut, [this](QListWidgetItem*) { fileListOut_Click(); });
    // Enter on a file takes that file and confirms it; anywhere else it confirms the choice made.
    sceltaAllInvio(fileListOut, [this](QListWidgetItem*) {
        fileListOut_Click();
        cmdConferma->click();
    });
    azioneAllInvio(this, cmdConferma);
    connect(cmdNuovo, &QPushButton::clicked, this, &frmSceltaFileOut::cmdNuovo_Click);
    connect(cmdConferma, &QPushButton::clicked, this, &frmSceltaFileOut::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmSceltaFileOut::cmdAnnulla_Click);
    setUpAccessibility(this);
}

QString frmSceltaFileOut::scegli(const QString& cartella, const QString& modello,
                                 bool nuovoVisibile, QWidget* parent)
{
    // The dialog lives on the stack, so the choice is copied out once runModal returns and before
    // the dialog is destroyed.
    frmSceltaFileOut finestra(cartella, modello, nuovoVisibile, parent);
    runModal(finestra);
    return finestra.fileScelto();
}

void frmSceltaFileOut::fileListOut_Click()
{
    // With no current item the earlier choice, if any, stays.
    if (QListWidgetItem* voce = fileListOut->currentItem())
        m_fileScelto = QDir(m_cartella).filePath(voce->text());
}

void frmSceltaFileOut::cmdNuovo_Click()
{
    const std::optional<QString> nome = dialogs().input(
        QStringLiteral("Inserisci nuovo nome file:"), QStringLiteral("Nome file nuovo"), {});
    // Cancel or no name: the choice stays as it was.
    if (!nome || nome->isEmpty())
        return;
    // The new file stays a plain name inside the folder shown.
    if (nome->contains(QLatin1Char('/')) || nome->contains(QLatin1Char('\\')) ||
        nome->contains(QLatin1Char(':')) || nome->contains(QLatin1String(".."))) {
        msgBox(QStringLiteral("Il nome del file non può contenere i caratteri / \\ : né due punti "
                              "di seguito (..)."));
        return;
    }
    // The typed name replaces any file picked from the list. Whether the file exists is not
    // checked here.
    m_fileScelto = QDir(m_cartella).filePath(*nome);
}

void frmSceltaFileOut::cmdConferma_Click()
{
    // Empty means neither a list pick nor a new name has been stored yet. The dialog stays open so
    // the user can still choose.
    if (m_fileScelto.isEmpty()) {
        msgBox(QStringLiteral("Non è stato selezionato alcun file fra gli esistenti né il nome di "
                              "uno nuovo!"));
        return;
    }
    accept();
}

void frmSceltaFileOut::cmdAnnulla_Click()
{
    reject();
}

void frmSceltaFileOut::reject()
{
    // Clearing here makes "&Annulla", Esc and the close box all return the empty text from scegli,
    // even after a file was picked.
    m_fileScelto.clear();
    QDialog::reject();
}

} // namespace velk
