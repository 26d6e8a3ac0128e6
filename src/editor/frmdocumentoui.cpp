/*
 * Builds the document editor's controls on a page that scrolls inside the window, in three columns
 * over a row of record commands, and then fixes the Tab order. Each control comes from a helper
 * (casella, casellaMultiriga, listaMultipla, pulsanteFigura, pulsanteComando, comboCodiciSoloVoci)
 * that gives it its object name; setupUi stores the pointer in the matching member of the struct
 * and places the control in a layout. Each label gets its control as buddy, so that the label's
 * mnemonic moves the focus there. Buttons whose picture never changes get an icon from the
 * resources here, while the text buttons are left without one. setupUi must run once on an empty
 * widget before any member pointer is used, since every member starts as nullptr.
 */
#include "editor/frmdocumentoui.h"

#include "editor/campidocumento.h"
#include "gui/controlli.h"
#include "gui/qtdialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velk::Ui {

namespace {

// The icons of the buttons whose picture never changes, from the program's resources.
enum class Figura { Nuovo, Modifica, Elimina, CopiaInNota, Duplica, Indietro, Avanti };

// The file name is chosen by the enumerator's position, so kFile must keep the order of Figura.
// For example, Figura::Duplica is 4, which gives ":/icone/duplica.png". Each new Figura needs its
// name at the same position.
QIcon icona(Figura figura)
{
    static const char* const kFile[] = {"nuovo",   "modifica", "elimina", "copiainnota",
                                        "duplica", "indietro", "avanti"};
    return QIcon(QStringLiteral(":/icone/%1.png").arg(QLatin1String(kFile[int(figura)])));
}

// A picture button from pulsanteFigura with its fixed icon set at once, used for the list, copy
// and record buttons.
QPushButton* pulsanteDisegnato(QWidget* parent, const QString& nome, const QString& suggerimento,
                               Figura figura)
{
    QPushButton* b = pulsanteFigura(parent, nome, suggerimento);
    b->setIcon(icona(figura));
    return b;
}

// Without a companion the label is plain text. With one, a mnemonic in the text moves the focus to
// that control.
QLabel* etichetta(QWidget* parent, const QString& testo, QWidget* compagno = nullptr)
{
    auto* l = new QLabel(testo, parent);
    if (compagno)
        l->setBuddy(compagno);
    return l;
}

} // namespace

void frmDocumento::setupUi(QWidget* finestra)
{
    // Where the window is smaller than its controls (a screen below a laptop's), its page
    // scrolls, so that every control can still be reached.
    auto* esterno = new QVBoxLayout(finestra);
    // No margins, so that the scroll area reaches the window's edges.
    esterno->setContentsMargins(0, 0, 0, 0);
    scrDocumento = new QScrollArea(finestra);
    scrDocumento->setObjectName(QStringLiteral("scrDocumento"));
    scrDocumento->setFrameShape(QFrame::NoFrame);
    // The page grows with a larger window. In a smaller one it keeps the minimum size its layouts
    // ask for, and scroll bars appear.
    scrDocumento->setWidgetResizable(true);
    // The scroll area itself takes no focus, so Tab goes from control to control without stopping
    // on it.
    scrDocumento->setFocusPolicy(Qt::NoFocus);
    esterno->addWidget(scrDocumento);
    // The page has no parent until setWidget, at the end, hands it to the scroll area, which then
    // owns it.
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pagina"));
    auto* principale = new QVBoxLayout(pagina);
    principale->setContentsMargins(6, 6, 6, 6);

    // Three columns side by side, so that a laptop's wide and low screen holds the whole form:
    // the bibliographic data; the title, the authors and the classification; the sources, the
    // note and the text buttons.
    auto* colonne = new QHBoxLayout;
    // Stretch 1 gives the columns all the extra height, so the command row stays at the bottom of
    // the page.
    principale->addLayout(colonne, 1);
    auto* primaColonna = new QVBoxLayout;
    auto* secondaColonna = new QGridLayout;
    auto* terzaColonna = new QGridLayout;
    // The first column keeps the width its boxes need, and the other two share whatever width is
    // left in equal parts.
    colonne->addLayout(primaColonna, 0);
    colonne->addLayout(secondaColonna, 1);
    colonne->addLayout(terzaColonna, 1);

    // Bibliographic frame: the boxes two by two, in the order the indexer reads them off the
    // review's issue.
    auto* fraRiferimenti = new QGroupBox(QStringLiteral("Riferimenti bibliografici"), pagina);
    fraRiferimenti->setObjectName(QStringLiteral("fraRiferimenti"));
    auto* gr = new QGridLayout(fraRiferimenti);
    txtCPer = casella(fraRiferimenti, QStringLiteral("txtCPer"));
    txtRivista = casella(fraRiferimenti, QStringLiteral("txtRivista"));
    // Filled by the check of the review code and never saved: Tab passes it by on the way to
    // the issue, and nothing typed there can be lost.
    txtRivista->setReadOnly(true);
    txtRivista->setFocusPolicy(Qt::ClickFocus);
    txtFascicolo = casella(fraRiferimenti, QStringLiteral("txtFascicolo"));
    txtAnnata = casella(fraRiferimenti, QStringLiteral("txtAnnata"));
    txtVolume = casella(fraRiferimenti, QStringLiteral("txtVolume"));
    txtParte = casella(fraRiferimenti, QStringLiteral("txtParte"));
    txtSerie = casella(fraRiferimenti, QStringLiteral("txtSerie"));
    txtSuppl = casella(fraRiferimenti, QStringLiteral("txtSuppl"));
    txtSez = casella(fraRiferimenti, QStringLiteral("txtSez"));
    txtPagine = casella(fraRiferimenti, QStringLiteral("txtPagine"));
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("CPer"), txtCPer), 0, 0);
    gr->addWidget(txtCPer, 0, 1);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("Titolo Rivista"), txtRivista), 1, 0);
    gr->addWidget(txtRivista, 1, 1, 1, 3);
    const std::pair<const char*, QLineEdit*> caselle[] = {
        {"Fascicolo", txtFascicolo}, {"Annata", txtAnnata}, {"Volume", txtVolume},
        {"Parte", txtParte},         {"Serie", txtSerie},   {"Suppl.", txtSuppl},
        {"Sezione", txtSez},         {"Pagine", txtPagine},
    };
    // Eight boxes, two to a row from row 2, each with its label to the left. For example, i = 5
    // (Suppl.) gives riga 2 + 5/2 = 4 and colonna (5 % 2) * 2 = 2, so its box goes in column 3.
    // Rows 2 to 5 are used, which leaves row 6 for the date frame.
    for (int i = 0; i < 8; ++i) {
        const int riga = 2 + i / 2;
        const int colonna = (i % 2) * 2;
        gr->addWidget(
            etichetta(fraRiferimenti, QString::fromUtf8(caselle[i].first), caselle[i].second), riga,
            colonna);
        gr->addWidget(caselle[i].second, riga, colonna + 1);
    }

    auto* fraData = new QGroupBox(QStringLiteral("Data di pubblicazione"), fraRiferimenti);
    fraData->setObjectName(QStringLiteral("fraData"));
    auto* gd = new QHBoxLayout(fraData);
    txtGG = casella(fraData, QStringLiteral("txtGG"));
    txtMM = casella(fraData, QStringLiteral("txtMM"));
    txtAA = casella(fraData, QStringLiteral("txtAA"));
    // The date boxes stay narrow, and the trailing stretch keeps them to the left of the frame.
    txtGG->setMaximumWidth(40);
    txtMM->setMaximumWidth(40);
    txtAA->setMaximumWidth(60);
    gd->addWidget(etichetta(fraData, QStringLiteral("Giorno"), txtGG));
    gd->addWidget(txtGG);
    gd->addWidget(etichetta(fraData, QStringLiteral("Mese"), txtMM));
    gd->addWidget(txtMM);
    gd->addWidget(etichetta(fraData, QStringLiteral("Anno"), txtAA));
    gd->addWidget(txtAA);
    gd->addStretch();
    gr->addWidget(fraData, 6, 0, 1, 4);

    // Code lists that only take one of their entries, each with its own placeholder, spanning
    // columns 1 to 3 in rows 7 to 9.
    ComboTD = comboCodiciSoloVoci(fraRiferimenti, QStringLiteral("ComboTD"), kSegnapostoTD);
    ComboTAbs = comboCodiciSoloVoci(fraRiferimenti, QStringLiteral("ComboTAbs"), kSegnapostoTAbs);
    ComboBib = comboCodiciSoloVoci(fraRiferimenti, QStringLiteral("ComboBib"), kSegnapostoBib);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("TD"), ComboTD), 7, 0);
    gr->addWidget(ComboTD, 7, 1, 1, 3);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("TAbs"), ComboTAbs), 8, 0);
    gr->addWidget(ComboTAbs, 8, 1, 1, 3);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("Tipo bibliografia"), ComboBib), 9, 0);
    gr->addWidget(ComboBib, 9, 1, 1, 3);

    auto* fraLingua = new QGroupBox(QStringLiteral("Lingua documento"), fraRiferimenti);
    fraLingua->setObjectName(QStringLiteral("fraLingua"));
    auto* gl = new QHBoxLayout(fraLingua);
    ComboLIN = comboCodiciSoloVoci(fraLingua, QStringLiteral("ComboLIN"), kSegnapostoLIN);
    ComboLIN->setAccessibleName(QStringLiteral("Lingua documento"));
    gl->addWidget(ComboLIN, 1);
    // The label has no buddy, because the combo box already has its accessible name.
    gl->addWidget(etichetta(fraLingua, QStringLiteral("(default 00 = italiano)")));
    gr->addWidget(fraLingua, 10, 0, 1, 4);
    primaColonna->addWidget(fraRiferimenti);

    // The document's number and the archive's year, which nobody types, under the frame.
    txtID = casella(pagina, QStringLiteral("txtID"));
    txtID->setReadOnly(true);
    // Out of the Tab chain: the program puts the focus there itself after a save, so that the
    // function keys keep working.
    txtID->setFocusPolicy(Qt::ClickFocus);
    txtAnnoPr = casella(pagina, QStringLiteral("txtAnnoPr"));
    txtAnnoPr->setReadOnly(true);
    // Disabled as well as read-only, so that, unlike txtID, neither a click nor Tab can reach it.
    txtAnnoPr->setEnabled(false);
    auto* righeId = new QHBoxLayout;
    righeId->addWidget(etichetta(pagina, QStringLiteral("ID Documento"), txtID));
    righeId->addWidget(txtID);
    righeId->addWidget(etichetta(pagina, QStringLiteral("Anno produzione"), txtAnnoPr));
    righeId->addWidget(txtAnnoPr);
    primaColonna->addLayout(righeId);
    primaColonna->addWidget(etichetta(pagina, QStringLiteral("Tasti funzione: vedi F1")));
    primaColonna->addStretch();

    // A list box of a few lines: it scrolls itself, and the form stays within a laptop's screen.
    const auto altezzaRighe = [](QListWidget* lista, int righe) {
        const int riga = lista->fontMetrics().height() + 2;
        lista->setMinimumHeight(righe * riga + 2 * lista->frameWidth());
        lista->setMaximumHeight(righe * riga + 2 * lista->frameWidth());
    };
    // A fixed height of righe lines at the font's line spacing, plus the frame and 8 pixels. For
    // example, 4 lines of 16 with a frame of 1 give 64 + 2 + 8 = 74 pixels.
    const auto altezzaTesto = [](QPlainTextEdit* testo, int righe) {
        const int riga = testo->fontMetrics().lineSpacing();
        testo->setFixedHeight(righe * riga + 2 * testo->frameWidth() + 8);
    };

    // The add, change and delete buttons beside a list.
    const auto pulsantiLista = [&](const QString& radice, QPushButton*& nuovo,
                                   QPushButton*& modifica, QPushButton*& elimina) {
        nuovo = pulsanteDisegnato(pagina, radice + QLatin1Char('N'),
                                  QStringLiteral("Inserisci nuovo"), Figura::Nuovo);
        modifica = pulsanteDisegnato(pagina, radice + QLatin1Char('M'),
                                     QStringLiteral("Edita corrente"), Figura::Modifica);
        elimina = pulsanteDisegnato(pagina, radice + QLatin1Char('D'),
                                    QStringLiteral("Elimina corrente"), Figura::Elimina);
        auto* colonna = new QVBoxLayout;
        colonna->setSpacing(2);
        colonna->addWidget(nuovo);
        colonna->addWidget(modifica);
        colonna->addWidget(elimina);
        colonna->addStretch();
        return colonna;
    };

    // Second column: the title with its translation beside it, the authors, the classification.
    txtTitolo = casellaMultiriga(pagina, QStringLiteral("txtTitolo"));
    altezzaTesto(txtTitolo, 4);
    // A picture button with no fixed icon: its picture is set later, like those of the text
    // buttons.
    cmdTraduzione =
        pulsanteFigura(pagina, QStringLiteral("cmdTraduzione"), QStringLiteral("Edita traduzione"));
    // The label spans both grid columns above the title, and the translation button stays at the
    // top of the box's right side.
    secondaColonna->addWidget(etichetta(pagina, QStringLiteral("Titolo"), txtTitolo), 0, 0, 1, 2);
    secondaColonna->addWidget(txtTitolo, 1, 0);
    secondaColonna->addWidget(cmdTraduzione, 1, 1, Qt::AlignTop);

    lstResponsabilita = listaMultipla(pagina, QStringLiteral("lstResponsabilita"));
    altezzaRighe(lstResponsabilita, 6);
    secondaColonna->addWidget(
        etichetta(pagina, QStringLiteral("Responsabilità"), lstResponsabilita), 2, 0, 1, 2);
    secondaColonna->addWidget(lstResponsabilita, 3, 0);
    secondaColonna->addLayout(pulsantiLista(QStringLiteral("cmdResponsabilita"), cmdResponsabilitaN,
                                            cmdResponsabilitaM, cmdResponsabilitaD),
                              3, 1);

    lstClassificazione = listaMultipla(pagina, QStringLiteral("lstClassificazione"));
    altezzaRighe(lstClassificazione, 6);
    // The classification list has no label of its own and sits in row 4, straight under the
    // authors' list.
    secondaColonna->addWidget(lstClassificazione, 4, 0);
    secondaColonna->addLayout(
        pulsantiLista(QStringLiteral("cmdClasse"), cmdClasseN, cmdClasseM, cmdClasseD), 4, 1);

    auto* fraLegenda = new QGroupBox(pagina);
    fraLegenda->setObjectName(QStringLiteral("fraLegenda"));
    auto* gleg = new QGridLayout(fraLegenda);
    gleg->setContentsMargins(6, 4, 6, 4);
    gleg->setVerticalSpacing(2);
    const char* legenda[] = {"0 = coppia valida", "1 = coppia non valida",
                             "2 = coppia asterisco valida", "3 = coppia asterisco non valida"};
    // The four legend lines, two to a row: i = 3 gives row 1, column 1.
    for (int i = 0; i < 4; ++i)
        gleg->addWidget(etichetta(fraLegenda, QString::fromUtf8(legenda[i])), i / 2, i % 2);
    secondaColonna->addWidget(fraLegenda, 5, 0, 1, 2);
    // Row 6, empty and stretching, takes the extra height, so the lists keep their fixed heights
    // at the top of the column.
    secondaColonna->setRowStretch(6, 1);

    // Third column: the sources, the note, the text buttons.
    lstFonte = listaMultipla(pagina, QStringLiteral("lstFonte"));
    altezzaRighe(lstFonte, 7);
    terzaColonna->addWidget(etichetta(pagina, QStringLiteral("Fonte"), lstFonte), 0, 0, 1, 2);
    terzaColonna->addWidget(lstFonte, 1, 0);
    QVBoxLayout* pulsantiFonte =
        pulsantiLista(QStringLiteral("cmdFonte"), cmdFonteN, cmdFonteM, cmdFonteD);
    // The copy button has no tooltip. Index 3 puts it after N, M and D and before the column's
    // closing stretch.
    cmdFonteT =
        pulsanteDisegnato(pagina, QStringLiteral("cmdFonteT"), QString(), Figura::CopiaInNota);
    pulsantiFonte->insertWidget(3, cmdFonteT);
    terzaColonna->addLayout(pulsantiFonte, 1, 1);

    txtNota = casellaMultiriga(pagina, QStringLiteral("txtNota"));
    altezzaTesto(txtNota, 4);
    terzaColonna->addWidget(etichetta(pagina, QStringLiteral("Nota"), txtNota), 2, 0, 1, 2);
    terzaColonna->addWidget(txtNota, 3, 0, 1, 2);

    auto* fraTesti = new QGroupBox(pagina);
    fraTesti->setObjectName(QStringLiteral("fraTesti"));
    auto* gt = new QGridLayout(fraTesti);
    gt->setContentsMargins(6, 4, 6, 4);
    gt->setVerticalSpacing(0);
    // A table of pointers to members lets one loop create the five text buttons and store each one
    // in its own field of the struct.
    const struct {
        QPushButton* frmDocumento::*pulsante;
        const char* nome;
        const char* testo;
        const char* suggerimento;
    } testi[] = {
        {&frmDocumento::cmdRiassunto, "cmdRiassunto", "Riassunto", "Edita Riassunto"},
        {&frmDocumento::cmdSommario, "cmdSommario", "Sommario", "Edita Sommario"},
        {&frmDocumento::cmdInTemaDi, "cmdInTemaDi", "In tema di", "Edita In tema di"},
        {&frmDocumento::cmdEnglishAbstract, "cmdEnglishAbstract", "English abstract",
         "Edita Riassunto"},
        {&frmDocumento::cmdNota, "cmdNota", "Campo nota (desueto)", "Campo nota"},
    };
    // Three buttons a row, each over its label: the five fit the column's width.
    int posizione = 0;
    for (const auto& t : testi) {
        QPushButton* b = pulsanteFigura(fraTesti, QString::fromLatin1(t.nome),
                                        QString::fromUtf8(t.suggerimento));
        this->*t.pulsante = b;
        // Each button takes an even row, with its label in the row below. For example, cmdNota at
        // posizione 4 goes to row 2, column 1, and its label to row 3.
        const int riga = 2 * (posizione / 3);
        const int colonna = posizione % 3;
        gt->addWidget(b, riga, colonna, Qt::AlignHCenter);
        // The label is the button's buddy, so its text names the button for the mnemonic and for
        // accessibility.
        auto* l = etichetta(fraTesti, QString::fromUtf8(t.testo), b);
        l->setAlignment(Qt::AlignHCenter);
        gt->addWidget(l, riga + 1, colonna);
        ++posizione;
    }
    terzaColonna->addWidget(fraTesti, 4, 0, 1, 2);

    auto* fraNotaDoc = new QGroupBox(QStringLiteral("Nota al documento Access"), pagina);
    fraNotaDoc->setObjectName(QStringLiteral("fraNotaDoc"));
    auto* gn = new QHBoxLayout(fraNotaDoc);
    gn->setContentsMargins(6, 4, 6, 4);
    cmdNotaDoc = pulsanteFigura(fraNotaDoc, QStringLiteral("cmdNotaDoc"),
                                QStringLiteral("Nota al documento"));
    gn->addWidget(cmdNotaDoc);
    auto* spiegazione = etichetta(
        fraNotaDoc,
        QStringLiteral("E' possibile inserire una nota al documento in quanto record  di Access"),
        cmdNotaDoc);
    // The explanation wraps and takes the frame's spare width, so a long sentence does not widen
    // the column.
    spiegazione->setWordWrap(true);
    gn->addWidget(spiegazione, 1);
    terzaColonna->addWidget(fraNotaDoc, 5, 0, 1, 2);
    terzaColonna->setRowStretch(6, 1);

    // Record commands.
    cmdDuplica = pulsanteDisegnato(pagina, QStringLiteral("cmdDuplica"),
                                   QStringLiteral("Duplica documento corrente"), Figura::Duplica);
    cmdIndietro = pulsanteDisegnato(pagina, QStringLiteral("cmdIndietro"),
                                    QStringLiteral("Indietro senza salvare"), Figura::Indietro);
    cmdAvanti = pulsanteDisegnato(pagina, QStringLiteral("cmdAvanti"),
                                  QStringLiteral("Avanti senza salvare"), Figura::Avanti);
    // Text command buttons: the & in each text makes Alt+S, Alt+A and Alt+E their shortcuts.
    const auto pulsante = [&](const QString& nome, const QString& testo,
                              const QString& suggerimento) {
        QPushButton* b = pulsanteComando(pagina, nome, testo);
        b->setToolTip(suggerimento);
        return b;
    };
    cmdSalva = pulsante(QStringLiteral("cmdSalva"), QStringLiteral("&Salva"),
                        QStringLiteral("Salva senza uscire"));
    cmdAbbandona = pulsante(QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"),
                            QStringLiteral("Esce senza salvare"));
    cmdEsci = pulsante(QStringLiteral("cmdEsci"), QStringLiteral("&Esci"),
                       QStringLiteral("Esce e chiede se si vuole salvare"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cmdDuplica);
    comandi->addWidget(cmdIndietro);
    comandi->addWidget(cmdAvanti);
    // The stretch pushes the navigation buttons to the left and the save and exit buttons to the
    // right.
    comandi->addStretch();
    comandi->addWidget(cmdSalva);
    comandi->addWidget(cmdAbbandona);
    comandi->addWidget(cmdEsci);
    principale->addLayout(comandi);
    // The page goes into the scroll area only once it is complete, and the Tab order is set right
    // after, when every control exists.
    scrDocumento->setWidget(pagina);

    // Tab follows the form as it is read: the bibliographic frame, the title, each list with its
    // buttons, the note, the text buttons, the record commands.
    ordineTab({txtCPer,
               txtFascicolo,
               txtAnnata,
               txtVolume,
               txtParte,
               txtSerie,
               txtSuppl,
               txtSez,
               txtPagine,
               txtGG,
               txtMM,
               txtAA,
               ComboTD,
               ComboTAbs,
               ComboBib,
               ComboLIN,
               txtTitolo,
               cmdTraduzione,
               lstResponsabilita,
               cmdResponsabilitaN,
               cmdResponsabilitaM,
               cmdResponsabilitaD,
               lstClassificazione,
               cmdClasseN,
               cmdClasseM,
               cmdClasseD,
               lstFonte,
               cmdFonteN,
               cmdFonteM,
               cmdFonteD,
               cmdFonteT,
               txtNota,
               cmdRiassunto,
               cmdSommario,
               cmdInTemaDi,
               cmdEnglishAbstract,
               cmdNota,
               cmdNotaDoc,
               cmdDuplica,
               cmdIndietro,
               cmdAvanti,
               cmdSalva,
               cmdAbbandona,
               cmdEsci});
}

} // namespace velk::Ui
