/*
 * A modal dialog for composing a file of codes, one per line, that batch runs read as their list
 * of archives. The chosen path lives in the module's fileScelto, which other code shares:
 * Form_Load clears it, the open button sets it to an existing file, whose lines are loaded, or to
 * a new name that must not exist yet, and the save button writes the entries there before closing.
 * New entries go where posizioneSigla places them among the current ones, and the operation
 * buttons and the count are hidden until a file has been chosen.
 */
#include "admin/frmfilesigle.h"

#include "admin/listasigle.h"
#include "gui/comando.h"
#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace velk {

// The flags keep only the title bar and its close button on the window.
frmFileSigle::frmFileSigle(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFileSigle"));
    setWindowTitle(QStringLiteral("Composizione file sigle"));
    setModal(true);

    chkNuovoFile = new QCheckBox(QStringLiteral("File nuovo?"), this);
    chkNuovoFile->setObjectName(QStringLiteral("chkNuovoFile"));
    cmdApriFileSigle = pulsanteComando(this, QStringLiteral("cmdApriFileSigle"),
                                       QStringLiteral("&Apri file sigle"));
    lstSigle = new QListWidget(this);
    lstSigle->setObjectName(QStringLiteral("lstSigle"));
    Label1 = new QLabel(QStringLiteral("Numero sigle:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont grassetto = Label2->font();
    grassetto.setBold(true);
    Label2->setFont(grassetto);
    // The bold count label has no text of its own to announce, so it takes the caption beside it
    // as its accessible name.
    Label2->setAccessibleName(Label1->text());
    frmOperazioniSigle = new QGroupBox(this);
    frmOperazioniSigle->setObjectName(QStringLiteral("frmOperazioniSigle"));
    cmdNuovaSigla = pulsanteComando(frmOperazioniSigle, QStringLiteral("cmdNuovaSigla"),
                                    QStringLiteral("&Nuova sigla"));
    cmdEliminaSigla = pulsanteComando(frmOperazioniSigle, QStringLiteral("cmdEliminaSigla"),
                                      QStringLiteral("&Elimina sigla"));
    cmdEsciSalva =
        pulsanteComando(this, QStringLiteral("cmdEsciSalva"), QStringLiteral("Esci e &salva"));
    cmdAnnulla = pulsanteComando(this, QStringLiteral("cmdAnnulla"), QStringLiteral("A&nnulla"));

    auto* operazioni = new QVBoxLayout(frmOperazioniSigle);
    operazioni->addWidget(cmdNuovaSigla);
    operazioni->addWidget(cmdEliminaSigla);
    auto* conteggio = new QHBoxLayout;
    conteggio->addWidget(Label1);
    conteggio->addWidget(Label2);
    conteggio->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addWidget(chkNuovoFile);
    destra->addWidget(cmdApriFileSigle);
    destra->addWidget(frmOperazioniSigle);
    destra->addStretch();
    // The list and what acts on it are one panel: Alt+N there means "&Nuova sigla", never
    // "A&nnulla", which would close the window and drop the entries without a word.
    auto* pannelloSigle = new QWidget(this);
    pannelloSigle->setObjectName(QStringLiteral("pannelloSigle"));
    auto* centro = new QHBoxLayout(pannelloSigle);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(lstSigle, 1);
    centro->addLayout(destra);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannelloSigle);
    layout->addLayout(conteggio);
    layout->addLayout(rigaComandi({cmdEsciSalva, cmdAnnulla}));
    // Tab reads the window: the list, the column beside it, the buttons below.
    ordineTab({lstSigle, chkNuovoFile, cmdApriFileSigle, cmdNuovaSigla, cmdEliminaSigla,
               cmdEsciSalva, cmdAnnulla});

    connect(cmdApriFileSigle, &QPushButton::clicked, this, &frmFileSigle::cmdApriFileSigle_Click);
    connect(cmdNuovaSigla, &QPushButton::clicked, this, &frmFileSigle::cmdNuovaSigla_Click);
    connect(cmdEliminaSigla, &QPushButton::clicked, this, &frmFileSigle::cmdEliminaSigla_Click);
    connect(cmdEsciSalva, &QPushButton::clicked, this, &frmFileSigle::cmdEsciSalva_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmFileSigle::cmdAnnulla_Click);
    setUpAccessibility(this);
    // Called last, once every widget exists; each dialog therefore starts empty and with
    // fileScelto cleared.
    Form_Load();
}

void frmFileSigle::mostra(QWidget* parent)
{
    // The dialog lives on the stack and runModal returns once it closes.
    frmFileSigle finestra(parent);
    runModal(finestra);
}

QStringList frmFileSigle::sigle() const
{
    // The entries are read from the list widget as they stand, in their displayed order.
    return righeLista(lstSigle);
}

void frmFileSigle::Form_Load()
{
    frmOperazioniSigle->hide();
    Label1->hide();
    Label2->hide();
    chkNuovoFile->setChecked(false);
    lstSigle->clear();
    // With fileScelto empty, saving closes the dialog without writing anything.
    modulo().fileScelto.clear();
}

void frmFileSigle::cmdAnnulla_Click()
{
    reject();
}

void frmFileSigle::cmdApriFileSigle_Click()
{
    QString& fileScelto = modulo().fileScelto;
    // The list is emptied before the choice, so a cancelled choice leaves it empty.
    lstSigle->clear();
    FileDialogRequest richiesta;
    richiesta.kind = FileDialogRequest::Kind::Open;
    richiesta.title = QStringLiteral("Apri file sigle");
    richiesta.filter = QStringLiteral("File sigle (sigle.*)|sigle.*");
    richiesta.initialFolder = QDir::toNativeSeparators(mdbFolder() + QLatin1Char('/'));

    if (!chkNuovoFile->isChecked()) {
        richiesta.mustExist = true;
        fileScelto = dialogs().chooseFile(richiesta).value_or(QString());
        if (fileScelto.isEmpty())
            return;
        Label1->show();
        Label2->show();
        // The count shows "0" until CaricaSigle has read the file and replaced it.
        Label2->setText(QStringLiteral("0"));
        CaricaSigle(fileScelto);
        return;
    }

    richiesta.promptCreate = true;
    fileScelto = dialogs().chooseFile(richiesta).value_or(QString());
    // The dialog is shown again until the user gives a name that does not exist yet or cancels.
    while (!fileScelto.isEmpty() && QFileInfo::exists(fileScelto)) {
        msgBox(QStringLiteral("Nome archivio già presente: inserire un nuovo nome!"));
        fileScelto = dialogs().chooseFile(richiesta).value_or(QString());
    }
    // A cancel leaves fileScelto empty, so a later save writes nothing.
    if (fileScelto.isEmpty()) {
        msgBox(QStringLiteral("Inserire nome file (sigle.sigla aggiornamento)"));
        return;
    }
    // The file is made by the save.
    mostraOperazioni();
    Label2->setText(QStringLiteral("0"));
}

void frmFileSigle::CaricaSigle(const QString& percorso)
{
    QStringList righe;
    try {
        // On failure the count labels stay visible with "0", but the operation buttons stay
        // hidden, because mostraOperazioni is not reached.
        righe = admin::leggiRighe(percorso);
    } catch (const Error& e) {
        // A list that cannot be read is no list to save over.
        modulo().fileScelto.clear();
        msgBox(e.description());
        return;
    }
    for (const QString& riga : righe)
        aggiungiSigla(riga);
    // The count is the number of lines read.
    Label2->setText(QString::number(righe.size()));
    mostraOperazioni();
}

void frmFileSigle::cmdNuovaSigla_Click()
{
    // The optional is empty when the input dialog is cancelled.
    const std::optional<QString> sigla =
        dialogs().input(QStringLiteral("Inserisci sigla:"), QStringLiteral("Nuova sigla"), {});
    // An empty entry would stop every batch run over the list at its line.
    if (!sigla || sigla->isEmpty())
        return;
    aggiungiSigla(*sigla);
}

void frmFileSigle::cmdEliminaSigla_Click()
{
    const QList<QListWidgetItem*> scelte = lstSigle->selectedItems();
    if (scelte.isEmpty())
        return;
    // Only the first selected entry is removed.
    togliRiga(lstSigle, lstSigle->row(scelte.first()));
}

void frmFileSigle::cmdEsciSalva_Click()
{
    const QString fileScelto = modulo().fileScelto;
    if (!fileScelto.isEmpty()) {
        // A list that could not be written keeps the window open with its entries.
        const bool scritta = eseguiComando([&] { admin::scriviLista(fileScelto, sigle()); });
        if (!scritta)
            return;
    }
    accept();
}

void frmFileSigle::aggiungiSigla(const QString& sigla)
{
    // The position is worked out against the entries already in the list, before the new one is
    // inserted.
    lstSigle->insertItem(int(admin::posizioneSigla(sigle(), sigla)), sigla);
}

void frmFileSigle::mostraOperazioni()
{
    frmOperazioniSigle->show();
    Label1->show();
    Label2->show();
}

} // namespace velk
