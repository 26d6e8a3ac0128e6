#include "editor/frmdocumentoui.h"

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

QIcon icona(Figura figura)
{
    static const char* const kFile[] = {"nuovo",   "modifica", "elimina", "copiainnota",
                                        "duplica", "indietro", "avanti"};
    return QIcon(QStringLiteral(":/icone/%1.png").arg(QLatin1String(kFile[int(figura)])));
}

QPushButton* pulsanteDisegnato(QWidget* parent, const QString& nome, const QString& suggerimento,
                               Figura figura)
{
    QPushButton* b = pulsanteFigura(parent, nome, suggerimento);
    b->setIcon(icona(figura));
    return b;
}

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
    // Where the window is smaller than its controls (a laptop's screen), its page scrolls, so that
    // every control can still be reached.
    auto* esterno = new QVBoxLayout(finestra);
    esterno->setContentsMargins(0, 0, 0, 0);
    scrDocumento = new QScrollArea(finestra);
    scrDocumento->setObjectName(QStringLiteral("scrDocumento"));
    scrDocumento->setFrameShape(QFrame::NoFrame);
    scrDocumento->setWidgetResizable(true);
    scrDocumento->setFocusPolicy(Qt::NoFocus);
    esterno->addWidget(scrDocumento);
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pagina"));
    auto* principale = new QVBoxLayout(pagina);

    // Bibliographic frame.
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
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("Titolo Rivista"), txtRivista), 0, 2);
    gr->addWidget(txtRivista, 0, 3, 1, 5);
    const std::pair<const char*, QLineEdit*> caselle[] = {
        {"Fascicolo", txtFascicolo}, {"Annata", txtAnnata}, {"Volume", txtVolume},
        {"Parte", txtParte},         {"Serie", txtSerie},   {"Suppl.", txtSuppl},
        {"Sezione", txtSez},         {"Pagine", txtPagine},
    };
    for (int i = 0; i < 8; ++i) {
        const int riga = 1 + i / 4;
        const int colonna = (i % 4) * 2;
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
    gr->addWidget(fraData, 3, 0, 1, 4);

    ComboTD = comboCodici(fraRiferimenti, QStringLiteral("ComboTD"));
    ComboTAbs = comboCodici(fraRiferimenti, QStringLiteral("ComboTAbs"));
    ComboBib = comboCodici(fraRiferimenti, QStringLiteral("ComboBib"));
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("TD"), ComboTD), 3, 4);
    gr->addWidget(ComboTD, 3, 5);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("TAbs"), ComboTAbs), 3, 6);
    gr->addWidget(ComboTAbs, 3, 7);
    gr->addWidget(etichetta(fraRiferimenti, QStringLiteral("Tipo bibliografia"), ComboBib), 4, 0);
    gr->addWidget(ComboBib, 4, 1, 1, 3);

    auto* fraLingua = new QGroupBox(QStringLiteral("Lingua documento"), fraRiferimenti);
    fraLingua->setObjectName(QStringLiteral("fraLingua"));
    auto* gl = new QHBoxLayout(fraLingua);
    ComboLIN = comboCodici(fraLingua, QStringLiteral("ComboLIN"));
    ComboLIN->setAccessibleName(QStringLiteral("Lingua documento"));
    gl->addWidget(ComboLIN);
    gl->addWidget(etichetta(fraLingua, QStringLiteral("(default 00 = italiano)")));
    gr->addWidget(fraLingua, 4, 4, 1, 4);
    principale->addWidget(fraRiferimenti);

    // Document area.
    auto* area = new QGridLayout;
    principale->addLayout(area, 1);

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
        colonna->addWidget(nuovo);
        colonna->addWidget(modifica);
        colonna->addWidget(elimina);
        return colonna;
    };

    auto* sinistra = new QGridLayout;
    area->addLayout(sinistra, 0, 0);
    txtID = casella(pagina, QStringLiteral("txtID"));
    txtID->setReadOnly(true);
    txtAnnoPr = casella(pagina, QStringLiteral("txtAnnoPr"));
    txtAnnoPr->setReadOnly(true);
    txtAnnoPr->setEnabled(false);
    auto* righeId = new QHBoxLayout;
    righeId->addWidget(etichetta(pagina, QStringLiteral("ID Documento"), txtID));
    righeId->addWidget(txtID);
    righeId->addWidget(etichetta(pagina, QStringLiteral("Anno produzione"), txtAnnoPr));
    righeId->addWidget(txtAnnoPr);
    sinistra->addLayout(righeId, 0, 0, 1, 2);

    txtTitolo = casellaMultiriga(pagina, QStringLiteral("txtTitolo"));
    sinistra->addWidget(etichetta(pagina, QStringLiteral("Titolo"), txtTitolo), 1, 0, 1, 2);
    sinistra->addWidget(txtTitolo, 2, 0, 1, 2);

    lstResponsabilita = listaMultipla(pagina, QStringLiteral("lstResponsabilita"));
    sinistra->addWidget(etichetta(pagina, QStringLiteral("Responsabilità"), lstResponsabilita), 3,
                        0, 1, 2);
    sinistra->addWidget(lstResponsabilita, 4, 0);
    sinistra->addLayout(pulsantiLista(QStringLiteral("cmdResponsabilita"), cmdResponsabilitaN,
                                      cmdResponsabilitaM, cmdResponsabilitaD),
                        4, 1);

    lstClassificazione = listaMultipla(pagina, QStringLiteral("lstClassificazione"));
    sinistra->addWidget(lstClassificazione, 5, 0);
    sinistra->addLayout(
        pulsantiLista(QStringLiteral("cmdClasse"), cmdClasseN, cmdClasseM, cmdClasseD), 5, 1);

    auto* fraLegenda = new QGroupBox(pagina);
    fraLegenda->setObjectName(QStringLiteral("fraLegenda"));
    auto* gleg = new QGridLayout(fraLegenda);
    const char* legenda[] = {"0 = coppia valida", "1 = coppia non valida",
                             "2 = coppia asterisco valida", "3 = coppia asterisco non valida"};
    for (int i = 0; i < 4; ++i)
        gleg->addWidget(etichetta(fraLegenda, QString::fromUtf8(legenda[i])), i / 2, i % 2);
    sinistra->addWidget(fraLegenda, 6, 0, 1, 2);

    auto* destra = new QGridLayout;
    area->addLayout(destra, 0, 1);
    lstFonte = listaMultipla(pagina, QStringLiteral("lstFonte"));
    destra->addWidget(etichetta(pagina, QStringLiteral("Fonte"), lstFonte), 0, 0, 1, 2);
    destra->addWidget(lstFonte, 1, 0);
    QVBoxLayout* pulsantiFonte =
        pulsantiLista(QStringLiteral("cmdFonte"), cmdFonteN, cmdFonteM, cmdFonteD);
    cmdFonteT =
        pulsanteDisegnato(pagina, QStringLiteral("cmdFonteT"), QString(), Figura::CopiaInNota);
    pulsantiFonte->addWidget(cmdFonteT);
    pulsantiFonte->addStretch();
    destra->addLayout(pulsantiFonte, 1, 1);

    txtNota = casellaMultiriga(pagina, QStringLiteral("txtNota"));
    cmdTraduzione =
        pulsanteFigura(pagina, QStringLiteral("cmdTraduzione"), QStringLiteral("Edita traduzione"));
    auto* rigaNota = new QHBoxLayout;
    rigaNota->addWidget(etichetta(pagina, QStringLiteral("Nota"), txtNota));
    rigaNota->addStretch();
    rigaNota->addWidget(cmdTraduzione);
    destra->addLayout(rigaNota, 2, 0, 1, 2);
    destra->addWidget(txtNota, 3, 0, 1, 2);

    auto* fraTesti = new QGroupBox(pagina);
    fraTesti->setObjectName(QStringLiteral("fraTesti"));
    auto* gt = new QGridLayout(fraTesti);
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
    int colonna = 0;
    for (const auto& t : testi) {
        QPushButton* b = pulsanteFigura(fraTesti, QString::fromLatin1(t.nome),
                                        QString::fromUtf8(t.suggerimento));
        this->*t.pulsante = b;
        gt->addWidget(b, 0, colonna, Qt::AlignHCenter);
        auto* l = etichetta(fraTesti, QString::fromUtf8(t.testo), b);
        l->setAlignment(Qt::AlignHCenter);
        gt->addWidget(l, 1, colonna++);
    }
    destra->addWidget(fraTesti, 4, 0, 1, 2);

    auto* fraNotaDoc = new QGroupBox(QStringLiteral("Nota al documento Access"), pagina);
    fraNotaDoc->setObjectName(QStringLiteral("fraNotaDoc"));
    auto* gn = new QHBoxLayout(fraNotaDoc);
    cmdNotaDoc = pulsanteFigura(fraNotaDoc, QStringLiteral("cmdNotaDoc"),
                                QStringLiteral("Nota al documento"));
    gn->addWidget(cmdNotaDoc);
    auto* spiegazione = etichetta(
        fraNotaDoc,
        QStringLiteral("E' possibile inserire una nota al documento in quanto record  di Access"),
        cmdNotaDoc);
    spiegazione->setWordWrap(true);
    gn->addWidget(spiegazione, 1);
    destra->addWidget(fraNotaDoc, 5, 0, 1, 2);
    destra->addWidget(etichetta(pagina, QStringLiteral("Tasti funzione: vedi F1")), 6, 0, 1, 2);

    // Record commands.
    cmdDuplica = pulsanteDisegnato(pagina, QStringLiteral("cmdDuplica"),
                                   QStringLiteral("Duplica documento corrente"), Figura::Duplica);
    cmdIndietro = pulsanteDisegnato(pagina, QStringLiteral("cmdIndietro"),
                                    QStringLiteral("Indietro senza salvare"), Figura::Indietro);
    cmdAvanti = pulsanteDisegnato(pagina, QStringLiteral("cmdAvanti"),
                                  QStringLiteral("Avanti senza salvare"), Figura::Avanti);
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
    comandi->addStretch();
    comandi->addWidget(cmdSalva);
    comandi->addWidget(cmdAbbandona);
    comandi->addWidget(cmdEsci);
    principale->addLayout(comandi);
    scrDocumento->setWidget(pagina);
}

} // namespace velk::Ui
