#include "gui/controlli.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace velk {

namespace {

// A long code text ("07|Commento a sentenza") that does not fit shows its start, where the
// code is, rather than its end.
void mostraDallInizio(QComboBox* combo)
{
    if (QLineEdit* testo = combo->lineEdit())
        testo->setCursorPosition(0);
}

// The list of a combo opens wide enough for its longest item ("02|Rassegna di
// giurisprudenza"), whatever the width of the box, so that no choice reads cut.
void listaLargaQuantoLeVoci(QComboBox* combo)
{
    const auto adatta = [combo] {
        QAbstractItemView* vista = combo->view();
        const int voci = vista->sizeHintForColumn(0);
        vista->setMinimumWidth(voci < 0 ? 0
                                        : voci + 2 * vista->frameWidth() +
                                              vista->verticalScrollBar()->sizeHint().width());
    };
    QAbstractItemModel* modello = combo->model();
    QObject::connect(modello, &QAbstractItemModel::rowsInserted, combo, adatta);
    QObject::connect(modello, &QAbstractItemModel::rowsRemoved, combo, adatta);
    QObject::connect(modello, &QAbstractItemModel::modelReset, combo, adatta);
    QObject::connect(modello, &QAbstractItemModel::dataChanged, combo, adatta);
}

} // namespace

QLineEdit* casella(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    return e;
}

QPlainTextEdit* casellaMultiriga(QWidget* parent, const QString& nome)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(nome);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setTabChangesFocus(true);
    return e;
}

QComboBox* comboCodici(QWidget* parent, const QString& nome)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // What the user types stays as typed: the save reads the code from the text's start.
    c->setCompleter(nullptr);
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [c] { mostraDallInizio(c); });
    listaLargaQuantoLeVoci(c);
    return c;
}

QListWidget* listaMultipla(QWidget* parent, const QString& nome)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(nome);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

QPushButton* pulsanteComando(QWidget* parent, const QString& nome, const QString& testo)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QPushButton* pulsanteFigura(QWidget* parent, const QString& nome, const QString& suggerimento)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(34, 32);
    return b;
}

QHBoxLayout* rigaComandi(std::initializer_list<QPushButton*> pulsanti)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* b : pulsanti)
        riga->addWidget(b);
    return riga;
}

QStringList vociCombo(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList righeLista(const QListWidget* lista)
{
    QStringList out;
    for (int i = 0; i < lista->count(); ++i)
        out << lista->item(i)->text();
    return out;
}

void togliRiga(QListWidget* lista, int riga)
{
    delete lista->takeItem(riga);
    lista->setCurrentRow(-1);
}

void impostaTestoCombo(QComboBox* combo, const QString& testo)
{
    const int i = combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(i);
    if (i < 0)
        combo->setEditText(testo);
    mostraDallInizio(combo);
}

void riempiCombo(QComboBox* combo, const QStringList& voci, const QString& testo)
{
    const QSignalBlocker blocco(combo);
    combo->clear();
    combo->addItems(voci);
    impostaTestoCombo(combo, testo);
}

void riempiLista(QListWidget* lista, const QStringList& righe)
{
    if (!lista)
        return;
    const QSignalBlocker blocco(lista);
    lista->clear();
    lista->addItems(righe);
}

} // namespace velk
