/*
 * Builds and runs the internal-law source dialog, one tab per page of `pagine`, with a norms
 * catalogue panel that sits on the Normativa page. The constructor builds the catalogue first and
 * then each page in tab order; `InizializzaPagine` then fills the kind combos and lists and lays
 * each page out for its placeholder kind. Picking a kind in a page's `ComboFonte` shows only the
 * groups that kind uses: through `ImpostaNormativa` or `ImpostaGiurisprudenza`, and on the other
 * pages by showing the partitions alone. The save buttons pass `valoriPagina` to
 * `interna::SalvaFonte`, and a result of 1 counts as stored. The catalogue is opened into
 * `m_catalogo` on demand, and a double click on a result copies that act into the Normativa page.
 */
#include "sources/frmtabinterna.h"

#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "gui/typeahead.h"
#include "model/condizione.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "sources/controllifonti.h"
#include "sources/fuocopagine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace velk {

using namespace interna;

namespace {

// Shown by the catalogue search when it finds nothing; the previous results stay listed.
const QString kNessunProvvedimento =
    QStringLiteral("Non ci sono provvedimenti che soddisfano la ricerca - cambiare e riprovare");

// A combo whose first item is its placeholder and whose text the user may also type: what is
// typed stays as typed and never becomes an item.
QComboBox* comboConVoci(QWidget* parent, const char* nome, const QStringList& voci)
{
    auto* c = controllo<QComboBox>(parent, nome);
    // Editable so the user can type a value, with the insert policy stopping a typed text from
    // being added to the list.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typing is never auto-completed against the items, so the text stays
    // exactly as typed.
    c->setCompleter(nullptr);
    c->addItems(voci);
    c->setCurrentIndex(0);
    return c;
}

// The text of a combo that shows one of its items or a typed text.
void mostraTesto(QComboBox* c, const QString& testo)
{
    // The match is exact and case-sensitive, so "legge" does not select an item "Legge".
    const int i = c->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An item that matches is selected. A text with no match is shown as edit text only on an
    // editable combo; a non-editable combo keeps its current item.
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(testo);
}

// A caption that changes with the kind: the box it labels is read by it.
void didascalia(QLabel* etichetta, QLineEdit* box, const QString& testo,
                const QString& senzaTesto = {})
{
    etichetta->setText(testo);
    // An empty caption would give the box no spoken name, so `senzaTesto` stands in until a kind
    // sets the caption.
    box->setAccessibleName(testo.isEmpty() ? senzaTesto : testo);
}

// Creates a line edit with its label and places the label at (riga, colonna) and the box at (riga,
// colonna + 1).
QLineEdit* casella(QWidget* parent, const char* nome, const QString& etichetta, QGridLayout* g,
                   int riga, int colonna)
{
    auto* box = controllo<QLineEdit>(parent, nome);
    // Room for a date's or a number's digits, however narrow the page gets.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    // The label's name is "Label" followed by the box's name from its fourth character on:
    // "txtArt" gives "LabelArt" and "txtCatalogoGiorno" gives "LabelCatalogoGiorno".
    QLabel* l =
        etichettaDi(box, QStringLiteral("Label") + QLatin1String(nome).mid(3), etichetta, parent);
    g->addWidget(l, riga, colonna);
    g->addWidget(box, riga, colonna + 1);
    return box;
}

} // namespace

frmTabInterna::frmTabInterna(DocumentoInMemoria& doc, db::DatabasePtr db, QWidget* parent,
                             QString catalogo)
    : QDialog(parent), m_doc(doc), m_db(std::move(db)), m_percorsoCatalogo(std::move(catalogo))
{
    setObjectName(QStringLiteral("frmTabInterna"));
    setWindowTitle(QStringLiteral("Fonte di diritto interno"));

    // Created before the pages, because `costruisciPagina` adds each page to it as a tab.
    SSTabInterna = controllo<QTabWidget>(this, "SSTabInterna");
    // Must run before the pages are built: the Normativa page puts `frameInterrogazioneCatalogo`
    // into its layout, and `ordinaTab` lists the catalogue's controls.
    costruisciCatalogo();
    // Pages are built in tab order, so each call to `addTab` puts its page at the tab given by the
    // loop, whatever the page's index.
    for (int scheda = 0; scheda < kSchede; ++scheda)
        costruisciPagina(paginaDiScheda(scheda));

    // Wide enough for the catalogue panel beside the Normativa page, within a 1366x768 screen;
    // a smaller screen scrolls.
    finestraScorrevole(this, SSTabInterna, QSize(1200, 680));

    // The window's Enter searches the catalogue, while its panel is there to search in.
    azioneAllInvio(this, cmdCercaCatalogo);
    // Runs after every page exists, because `impostaLayoutIniziale` also uses `cmdCatalogoFonti`,
    // which only the Normativa page creates.
    InizializzaPagine();
    // Connected only after the pages are built and filled, so no page is cleared while the dialog
    // is being set up.
    connect(SSTabInterna, &QTabWidget::currentChanged, this, &frmTabInterna::SSTabInterna_Click);
    // The page helper gets a way from a tab index to that page's kind combo.
    m_fuoco = new FuocoPagine(
        SSTabInterna, [this](int scheda) { return pagine[paginaDiScheda(scheda)].ComboFonte; });
    setUpAccessibility(this);
}

void frmTabInterna::costruisciPagina(int p)
{
    // `p` is a page index, not a tab index; `pagine` is indexed by page.
    PaginaInterna& g = pagine[std::size_t(p)];
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("pagina%1").arg(p));
    g.scheda = s;
    SSTabInterna->addTab(s, titoloPagina(p));

    // The kind, its acts and the lookup groups.
    g.FrameFonte = controllo<QGroupBox>(s, "FrameFonte");
    // The first item is the page's title, used as its placeholder; `ComboFonte_Click` ignores it.
    g.ComboFonte = comboConVoci(g.FrameFonte, "ComboFonte", {titoloPagina(p)});
    g.LabelFonte = etichettaDi(g.ComboFonte, QStringLiteral("LabelFonte"), QStringLiteral("Fonte"),
                               g.FrameFonte);
    g.lstFonte = controllo<QListWidget>(g.FrameFonte, "lstFonte");
    g.lstFonte->setAccessibleName(QStringLiteral("Elenco degli atti"));
    // Each lookup box stands over its list, the two side by side: each pair is one part of the
    // page, read down before the one beside it.
    QWidget* gruppo1 = gruppoDiControlli(g.FrameFonte);
    QWidget* gruppo2 = gruppoDiControlli(g.FrameFonte);
    g.txtInfo1 = controllo<QLineEdit>(gruppo1, "txtInfo1");
    // Only the case-law page captions the lookup boxes at build time. On the other pages the
    // captions stay empty until a kind sets them.
    g.LabelInfo1 = etichettaDi(g.txtInfo1, QStringLiteral("LabelInfo1"),
                               p == kGiurisprudenza ? QStringLiteral("Città") : QString(), gruppo1);
    g.lstElenco1 = controllo<QListWidget>(gruppo1, "lstElenco1");
    g.lstElenco1->setAccessibleName(QStringLiteral("Elenco dei valori"));
    g.txtInfo2 = controllo<QLineEdit>(gruppo2, "txtInfo2");
    g.LabelInfo2 =
        etichettaDi(g.txtInfo2, QStringLiteral("LabelInfo2"),
                    p == kGiurisprudenza ? QStringLiteral("Sezione") : QString(), gruppo2);
    g.lstElenco2 = controllo<QListWidget>(gruppo2, "lstElenco2");
    g.lstElenco2->setAccessibleName(QStringLiteral("Elenco delle sezioni"));
    g.txtInfo3 = controllo<QLineEdit>(g.FrameFonte, "txtInfo3");
    g.LabelInfo3 = etichettaDi(g.txtInfo3, QStringLiteral("LabelInfo3"),
                               p == kGiurisprudenza ? QStringLiteral("Ente/Parte/...") : QString(),
                               g.FrameFonte);
    // Screen readers name these boxes by their label, which changes with the kind; while it
    // is empty, by what they hold.
    didascalia(g.LabelInfo1, g.txtInfo1, g.LabelInfo1->text(),
               QStringLiteral("Valore dell'elenco"));
    didascalia(g.LabelInfo3, g.txtInfo3, g.LabelInfo3->text(), QStringLiteral("Testo libero"));
    collegaTypeAhead(g.txtInfo1, g.lstElenco1);
    collegaTypeAhead(g.txtInfo2, g.lstElenco2);

    // The region stands under the acts, before the city: a judgement is cited court, region,
    // city, section, and a regional act by its act and region.
    g.FrameRegione = new QGroupBox(QStringLiteral("Regione"), g.FrameFonte);
    g.FrameRegione->setObjectName(QStringLiteral("FrameRegione"));
    g.ComboRegione =
        comboSoloVoci(g.FrameRegione, QStringLiteral("ComboRegione"), vociRegione(), kRegione);
    g.ComboRegione->setAccessibleName(QStringLiteral("Regione"));
    (new QVBoxLayout(g.FrameRegione))->addWidget(g.ComboRegione);
    {
        auto* v = new QVBoxLayout(g.FrameFonte);
        v->addWidget(g.LabelFonte);
        v->addWidget(g.ComboFonte);
        v->addWidget(g.lstFonte, 2);
        v->addWidget(g.FrameRegione);
        // Each lookup group is stacked the same way, with caption, box and list from top to bottom
        // and no margins, so the two columns line up.
        for (const auto& [gruppo, etichetta, box, lista] :
             {std::tuple{gruppo1, g.LabelInfo1, g.txtInfo1, g.lstElenco1},
              std::tuple{gruppo2, g.LabelInfo2, g.txtInfo2, g.lstElenco2}}) {
            auto* colonna = new QVBoxLayout(gruppo);
            colonna->setContentsMargins(0, 0, 0, 0);
            colonna->addWidget(etichetta);
            colonna->addWidget(box);
            colonna->addWidget(lista);
        }
        auto* info = new QHBoxLayout;
        info->addWidget(gruppo1);
        info->addWidget(gruppo2);
        // Stretch 2, the same as the acts list, so the two share the extra height equally.
        v->addLayout(info, 2);
        v->addWidget(g.LabelInfo3);
        v->addWidget(g.txtInfo3);
        // With the lists hidden the kind stays under its label, at the top.
        v->addStretch(0);
    }

    g.FrameAltro = controllo<QGroupBox>(s, "FrameAltro");
    g.chkDecr = new QCheckBox(QStringLiteral("Decreto"), g.FrameAltro);
    g.chkDecr->setObjectName(QStringLiteral("chkDecr"));
    g.chkOrd = new QCheckBox(QStringLiteral("Ordinanza"), g.FrameAltro);
    g.chkOrd->setObjectName(QStringLiteral("chkOrd"));
    {
        auto* h = new QHBoxLayout(g.FrameAltro);
        h->addWidget(g.chkDecr);
        h->addWidget(g.chkOrd);
    }
    // The partitions of the act.
    g.FrameRipartizioni = new QGroupBox(QStringLiteral("Ripartizioni atto"), s);
    g.FrameRipartizioni->setObjectName(QStringLiteral("FrameRipartizioni"));
    {
        QWidget* f = g.FrameRipartizioni;
        auto* grid = new QGridLayout(f);
        g.txtArt = casella(f, "txtArt", QStringLiteral("Articolo"), grid, 0, 0);
        g.ComboRipA = comboSoloVoci(f, QStringLiteral("ComboRipA"), vociRipA(), kRipartizione);
        grid->addWidget(etichettaDi(g.ComboRipA, QStringLiteral("LabelRipA"),
                                    QStringLiteral("Ripartizione articolo"), f),
                        0, 2);
        grid->addWidget(g.ComboRipA, 0, 3);
        g.txtComma = casella(f, "txtComma", QStringLiteral("Comma"), grid, 1, 0);
        g.ComboRipC = comboSoloVoci(f, QStringLiteral("ComboRipC"), vociRipC(), kRipartizione);
        grid->addWidget(etichettaDi(g.ComboRipC, QStringLiteral("LabelRipC"),
                                    QStringLiteral("Ripartizione Comma"), f),
                        1, 2);
        grid->addWidget(g.ComboRipC, 1, 3);
        g.txtLett = casella(f, "txtLett", QStringLiteral("Lettera"), grid, 2, 0);
        g.txtNumP = casella(f, "txtNumP", QStringLiteral("Numero"), grid, 2, 2);
        g.txtAll = casella(f, "txtAll", QStringLiteral("Allegato"), grid, 3, 0);
    }

    // The date and number of the act.
    g.FrameEstremi = new QGroupBox(QStringLiteral("Estremi atto"), s);
    g.FrameEstremi->setObjectName(QStringLiteral("FrameEstremi"));
    {
        QWidget* f = g.FrameEstremi;
        auto* grid = new QGridLayout(f);
        g.txtGG = casella(f, "txtGG", QStringLiteral("Giorno"), grid, 0, 0);
        g.ComboMese = comboSoloVoci(f, QStringLiteral("ComboMese"), vociMese(), kMese);
        grid->addWidget(
            etichettaDi(g.ComboMese, QStringLiteral("LabelMese"), QStringLiteral("Mese"), f), 0, 2);
        grid->addWidget(g.ComboMese, 0, 3);
        g.txtAA = casella(f, "txtAA", QStringLiteral("Anno"), grid, 1, 0);
        g.txtN = casella(f, "txtN", QStringLiteral("Numero"), grid, 1, 2);
    }
    // The date, article, paragraph and number boxes are set up alike.
    for (QLineEdit* box : {g.txtGG, g.txtAA, g.txtArt, g.txtComma, g.txtN})
        selezionaAlFuoco(box);

    // The four buttons.
    // The save buttons are numbered by tab: "Salva &0" on the Costituzione page (page 4).
    g.cmdSalva = pulsanteComando(s, QStringLiteral("cmdSalva"),
                                 QStringLiteral("Salva &%1").arg(schedaDiPagina(p)));
    g.cmdSalva->setToolTip(QStringLiteral("Salva la fonte corrente"));
    g.cmdClear = pulsanteComando(s, QStringLiteral("cmdClear"), QStringLiteral("Salva e &clear"));
    g.cmdClear->setToolTip(QStringLiteral("Pulisce tutti i campi e SALVA!"));
    g.cmdEsciSalva =
        pulsanteComando(s, QStringLiteral("cmdEsciSalva"), QStringLiteral("&Esci e salva"));
    g.cmdEsciSalva->setToolTip(QStringLiteral("Esce e salva la fonte corrente"));
    g.cmdAbbandona =
        pulsanteComando(s, QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"));
    g.cmdAbbandona->setToolTip(p == kCostituzione
                                   ? QStringLiteral("Esce senza salvare la fonte corrente")
                                   : QStringLiteral("Esce senza salvare"));

    // The decree, the partitions and the date: the page's second column.
    auto* colonnaDestra = new QWidget(s);
    auto* destra = new QVBoxLayout(colonnaDestra);
    destra->setContentsMargins(0, 0, 0, 0);
    destra->addWidget(g.FrameAltro);
    destra->addWidget(g.FrameRipartizioni);
    destra->addWidget(g.FrameEstremi);
    destra->addStretch();
    auto* colonne = new QHBoxLayout;
    // Equal stretch. On the Normativa page the catalogue becomes a third column of the same
    // weight.
    colonne->addWidget(g.FrameFonte, 1);
    colonne->addWidget(colonnaDestra, 1);
    QHBoxLayout* comandi = rigaComandi({g.cmdSalva, g.cmdClear, g.cmdEsciSalva, g.cmdAbbandona});
    // Only the Normativa page creates the catalogue button and puts it first in its button row.
    if (p == kNormativa) {
        // Adding the parentless catalogue frame here is what places it in this page.
        colonne->addWidget(frameInterrogazioneCatalogo, 1);
        cmdCatalogoFonti = pulsanteComando(s, QStringLiteral("cmdCatalogoFonti"),
                                           QStringLiteral("Consulta catalogo"));
        comandi->insertWidget(0, cmdCatalogoFonti);
        connect(cmdCatalogoFonti, &QPushButton::clicked, this,
                &frmTabInterna::cmdCatalogoFonti_Click);
    }
    auto* pagina = new QVBoxLayout(s);
    pagina->addLayout(colonne, 1);
    pagina->addLayout(comandi);

    // A kind runs its layout only when picked from the list, never while it is typed.
    connect(g.ComboFonte, &QComboBox::activated, this, [this, p] { ComboFonte_Click(p); });
    connect(g.cmdSalva, &QPushButton::clicked, this, [this, p] { cmdSalva_Click(p); });
    connect(g.cmdClear, &QPushButton::clicked, this, [this, p] { cmdClear_Click(p); });
    connect(g.cmdEsciSalva, &QPushButton::clicked, this, [this, p] { cmdEsciSalva_Click(p); });
    // Leaving needs no page number: it closes the catalogue and the dialog.
    connect(g.cmdAbbandona, &QPushButton::clicked, this, &frmTabInterna::cmdAbbandona_Click);
    ordinaTab(p);
}

void frmTabInterna::ordinaTab(int p)
{
    const PaginaInterna& g = pagine[std::size_t(p)];
    // The catalogue's controls belong to the Normativa page alone. On the other pages their slots
    // in the list are null, so the list has the same shape on every page.
    const bool normativa = p == kNormativa;
    // Tab reads the page as it stands: down the column of the kind, its acts, the region and the
    // lookup groups; down the column of the decree, the partitions and the date; the catalogue
    // beside them; the buttons.
    ordineTab({g.ComboFonte,
               g.lstFonte,
               g.ComboRegione,
               g.txtInfo1,
               g.lstElenco1,
               g.txtInfo2,
               g.lstElenco2,
               g.txtInfo3,
               g.chkDecr,
               g.chkOrd,
               g.txtArt,
               g.ComboRipA,
               g.txtComma,
               g.ComboRipC,
               g.txtLett,
               g.txtNumP,
               g.txtAll,
               g.txtGG,
               g.ComboMese,
               g.txtAA,
               g.txtN,
               normativa ? txtCatalogoGiorno : nullptr,
               normativa ? ComboCatalogoMese : nullptr,
               normativa ? txtCatalogoAnno : nullptr,
               normativa ? txtCatalogoNumero : nullptr,
               normativa ? ComboCatalogoFonte : nullptr,
               normativa ? txtCatalogoParola : nullptr,
               normativa ? optIntero : nullptr,
               normativa ? optParte : nullptr,
               normativa ? ComboParte : nullptr,
               normativa ? cmdCercaCatalogo : nullptr,
               normativa ? lstRisultato : nullptr,
               normativa ? txtRisultato : nullptr,
               normativa ? cmdAbbandonaCatalogo : nullptr,
               normativa ? cmdCatalogoFonti : nullptr,
               g.cmdSalva,
               g.cmdClear,
               g.cmdEsciSalva,
               g.cmdAbbandona});
}

void frmTabInterna::costruisciCatalogo()
{
    // Built without a parent. It gets one only when the Normativa page adds it to its layout.
    frameInterrogazioneCatalogo = new QGroupBox(QStringLiteral("Interrogazione catalogo"));
    frameInterrogazioneCatalogo->setObjectName(QStringLiteral("frameInterrogazioneCatalogo"));
    QWidget* f = frameInterrogazioneCatalogo;

    frameRicercaEstremi = new QGroupBox(QStringLiteral("Ricerca per estremi"), f);
    frameRicercaEstremi->setObjectName(QStringLiteral("frameRicercaEstremi"));
    {
        QWidget* e = frameRicercaEstremi;
        auto* grid = new QGridLayout(e);
        txtCatalogoGiorno = casella(e, "txtCatalogoGiorno", QStringLiteral("Giorno"), grid, 0, 0);
        ComboCatalogoMese =
            comboSoloVoci(e, QStringLiteral("ComboCatalogoMese"), vociMese(), kMese);
        grid->addWidget(etichettaDi(ComboCatalogoMese, QStringLiteral("LabelCatalogoMese"),
                                    QStringLiteral("Mese"), e),
                        0, 2);
        grid->addWidget(ComboCatalogoMese, 0, 3);
        txtCatalogoAnno = casella(e, "txtCatalogoAnno", QStringLiteral("Anno"), grid, 1, 0);
        txtCatalogoNumero = casella(e, "txtCatalogoNumero", QStringLiteral("Numero"), grid, 1, 2);
        // Editable, so a kind that is not in the list can still be typed as a search term.
        ComboCatalogoFonte = comboConVoci(e, "ComboCatalogoFonte", vociCatalogoFonte());
        grid->addWidget(etichettaDi(ComboCatalogoFonte, QStringLiteral("LabelCatalogoFonte"),
                                    QStringLiteral("Tipo provvedimento"), e),
                        2, 0, 1, 2);
        grid->addWidget(ComboCatalogoFonte, 2, 2, 1, 2);
    }
    txtCatalogoParola = controllo<QLineEdit>(f, "txtCatalogoParola");
    QLabel* parola = etichettaDi(txtCatalogoParola, QStringLiteral("LabelCatalogoParola"),
                                 QStringLiteral("Parola/e del titolo del provvedimento"), f);
    optIntero = new QRadioButton(QStringLiteral("Campo intero"), f);
    optIntero->setObjectName(QStringLiteral("optIntero"));
    optParte = new QRadioButton(QStringLiteral("Parte campo"), f);
    optParte->setObjectName(QStringLiteral("optParte"));
    // Its items are added in `InizializzaPagine`. Being editable and never inserting, a typed mode
    // stays as text.
    ComboParte = controllo<QComboBox>(f, "ComboParte");
    ComboParte->setEditable(true);
    ComboParte->setInsertPolicy(QComboBox::NoInsert);
    ComboParte->setCompleter(nullptr);
    ComboParte->setAccessibleName(QStringLiteral("Modo di ricerca delle parole"));
    cmdCercaCatalogo =
        pulsanteComando(f, QStringLiteral("cmdCercaCatalogo"), QStringLiteral("&Ricerca"));
    cmdCercaCatalogo->setToolTip(QStringLiteral("Esegue ricerca per estremi"));
    lstRisultato = controllo<QListWidget>(f, "lstRisultato");
    QLabel* risultato = etichettaDi(lstRisultato, QStringLiteral("LabelRisultato"),
                                    QStringLiteral("Risultato della ricerca"), f);
    txtRisultato = controllo<QPlainTextEdit>(f, "txtRisultato");
    // Read-only: it only shows the details of the act chosen in the result list.
    txtRisultato->setReadOnly(true);
    QLabel* corrente = etichettaDi(txtRisultato, QStringLiteral("LabelCorrente"),
                                   QStringLiteral("Provvedimento corrente"), f);
    cmdAbbandonaCatalogo =
        pulsanteComando(f, QStringLiteral("cmdAbbandonaCatalogo"), QStringLiteral("&Esci"));
    cmdAbbandonaCatalogo->setToolTip(QStringLiteral("Abbandona consultazione catalogo"));
    lblSuggerimento = new QLabel(
        QStringLiteral("Un click sulla lista del risultato della ricerca per avere l'informazione "
                       "completa sul provvedimento selezionato; un doppio click per recuperare "
                       "gli estremi del provvedimento ed inserirli nella maschera di immissione."),
        f);
    lblSuggerimento->setObjectName(QStringLiteral("lblSuggerimento"));
    lblSuggerimento->setWordWrap(true);

    auto* v = new QVBoxLayout(f);
    v->addWidget(frameRicercaEstremi);
    v->addWidget(parola);
    v->addWidget(txtCatalogoParola);
    auto* modi = new QHBoxLayout;
    modi->addWidget(optIntero);
    modi->addWidget(optParte);
    modi->addWidget(ComboParte);
    v->addLayout(modi);
    v->addLayout(rigaComandi({cmdCercaCatalogo}));
    v->addWidget(risultato);
    v->addWidget(lstRisultato, 2);
    v->addWidget(corrente);
    v->addWidget(txtRisultato, 1);
    v->addWidget(lblSuggerimento);
    v->addLayout(rigaComandi({cmdAbbandonaCatalogo}));

    connect(cmdCercaCatalogo, &QPushButton::clicked, this, &frmTabInterna::cmdCercaCatalogo_Click);
    connect(cmdAbbandonaCatalogo, &QPushButton::clicked, this,
            &frmTabInterna::cmdAbbandonaCatalogo_Click);
    // One click shows an act's details; a double click copies the act into the Normativa page.
    sceltaAlClick(lstRisultato, [this](QListWidgetItem* i) { lstRisultato_Click(i); });
    sceltaAlDoppioClick(lstRisultato, [this](QListWidgetItem* i) { lstRisultato_DblClick(i); });
    connect(optIntero, &QRadioButton::clicked, this, &frmTabInterna::optIntero_Click);
    connect(optParte, &QRadioButton::clicked, this, &frmTabInterna::optParte_Click);
    // One stop of the chain: the arrows tick the word mode.
    opzioniConLeFrecce({optIntero, optParte});
}

void frmTabInterna::InizializzaPagine()
{
    // The catalogue panel: hidden, whole-field words; the word modes are listed but none is
    // chosen until an option is clicked.
    mostraCatalogo(false);
    optIntero->setChecked(true);
    ComboParte->addItems(vociComboParte());
    // The modes are in the list, but index -1 leaves none selected.
    ComboParte->setCurrentIndex(-1);
    txtCatalogoParola->clear();

    // Both kind lists come from one table: a table that cannot be read is told once.
    QString erroreTipi;
    // Costituzione and Codificazioni read their kinds from the archive, each at its own level,
    // with "*" as the sub-level.
    for (const int p : {kCostituzione, kCodificazioni}) {
        const Elenco tipi = CaricaListaFonte(*m_db, livelloPagina(p), QStringLiteral("*"));
        pagine[std::size_t(p)].ComboFonte->addItems(tipi.righe);
        // Only a message that differs from the last one is shown. If both reads fail with the same
        // text, one box appears; with different texts, two.
        if (!tipi.errore.isEmpty() && tipi.errore != erroreTipi) {
            erroreTipi = tipi.errore;
            msgBox(erroreTipi);
        }
    }
    // Normativa and Giurisprudenza take their kinds from fixed lists, not from the archive.
    pagine[kNormativa].ComboFonte->addItems(vociNormativa());
    pagine[kGiurisprudenza].ComboFonte->addItems(vociGiurisprudenza());
    for (int scheda = 0; scheda < kSchede; ++scheda) {
        const int p = paginaDiScheda(scheda);
        // Each page starts on its placeholder kind, laid out by `impostaLayoutIniziale` and not by
        // `ComboFonte_Click`.
        pagine[std::size_t(p)].ComboFonte->setCurrentIndex(0);
        impostaLayoutIniziale(p);
    }
    // The city and section lists are read only here; `PulisciPagina` leaves them alone on the
    // case-law page.
    riempi(pagine[kGiurisprudenza].lstElenco1, elencoCitta(*m_db));
    riempi(pagine[kGiurisprudenza].lstElenco2, elencoSezioni(*m_db));

    lstRisultato->clear();
    txtRisultato->clear();
    // Index -1 followed by an edit text shows `kProvvedimento` as a placeholder, with no kind
    // chosen. `cmdCatalogoFonti_Click` resets it the same way.
    ComboCatalogoFonte->setCurrentIndex(-1);
    ComboCatalogoFonte->setEditText(kProvvedimento);
    ComboCatalogoMese->setCurrentIndex(0);
    txtCatalogoGiorno->clear();
    txtCatalogoAnno->clear();
    txtCatalogoNumero->clear();
}

// The layout of a page before any kind is picked.
void frmTabInterna::impostaLayoutIniziale(int p)
{
    PaginaInterna& g = pagine[std::size_t(p)];
    const bool normativa = p == kNormativa;
    const bool giurisprudenza = p == kGiurisprudenza;
    const bool altre = normativa || giurisprudenza;
    // Normativa and Giurisprudenza show the acts list, the first lookup box and list, the free
    // box, the region and the date. The other pages hide them all.
    mostra({g.lstFonte, g.txtInfo1, g.lstElenco1, g.LabelInfo3, g.txtInfo3, g.FrameRegione,
            g.FrameEstremi},
           altre);
    // Only case-law shows the lookup captions, the section group and the decree/order ticks. On
    // Normativa, `txtInfo1` is shown without its caption.
    mostra({g.LabelInfo1, g.LabelInfo2, g.txtInfo2, g.lstElenco2, g.FrameAltro}, giurisprudenza);
    // The partitions are shown on every page at the start.
    g.FrameRipartizioni->setVisible(true);
    // This is the single button made by the Normativa page; it is shown whichever page is being
    // laid out.
    cmdCatalogoFonti->setVisible(true);
}

void frmTabInterna::riempi(QListWidget* lista, const Elenco& elenco)
{
    // The list is cleared first, so a repeated fill never adds rows twice.
    lista->clear();
    lista->addItems(elenco.righe);
    // The rows that were read stay listed even when a message is shown.
    if (!elenco.errore.isEmpty())
        msgBox(elenco.errore);
}

void frmTabInterna::SSTabInterna_Click(int scheda)
{
    // The page left is cleared; what is shown stays laid out for its last kind.
    const int lasciata = paginaDiScheda(m_schedaPrecedente);
    m_schedaPrecedente = scheda;
    // Only a page whose index is above 0 is cleared; any other page keeps its values.
    if (lasciata > 0)
        PulisciPagina(lasciata);
}

void frmTabInterna::PulisciPagina(int p)
{
    PaginaInterna& g = pagine[std::size_t(p)];
    // This resets the kind to the placeholder without emitting `activated`, so the page's groups
    // stay as the last kind left them.
    g.ComboFonte->setCurrentIndex(0);
    for (QComboBox* c : {g.ComboRipA, g.ComboRipC, g.ComboRegione, g.ComboMese})
        azzeraCombo(c);
    // The city and section lists of the case-law page are read once, at load.
    if (p != kGiurisprudenza) {
        g.lstElenco1->clear();
        g.lstElenco2->clear();
    }
    g.chkDecr->setChecked(false);
    g.chkOrd->setChecked(false);
    for (QLineEdit* box : {g.txtInfo1, g.txtInfo2, g.txtInfo3, g.txtGG, g.txtAA, g.txtN, g.txtArt,
                           g.txtComma, g.txtLett, g.txtAll, g.txtNumP})
        box->clear();
    // The acts list is emptied on every page, so its acts return only when a kind is picked again.
    g.lstFonte->clear();
}

void frmTabInterna::ComboFonte_Click(int p)
{
    PaginaInterna& g = pagine[std::size_t(p)];
    const QString tipo = g.ComboFonte->currentText();
    // Choosing the placeholder changes nothing: the page keeps its current layout and values.
    if (tipo == titoloPagina(p))
        return;
    if (p == kNormativa) {
        ImpostaNormativa(p);
    } else if (p == kGiurisprudenza) {
        ImpostaGiurisprudenza(p);
    } else {
        // On the pages other than Normativa and Giurisprudenza, a kind shows only the partitions.
        g.FrameRipartizioni->setVisible(true);
        mostra({g.FrameEstremi, g.FrameAltro, g.lstFonte, g.LabelInfo1, g.txtInfo1, g.lstElenco1,
                g.LabelInfo2, g.txtInfo2, g.lstElenco2, g.LabelInfo3, g.txtInfo3, g.FrameRegione},
               false);
    }
}

void frmTabInterna::ImpostaNormativa(int p)
{
    PaginaInterna& g = pagine[std::size_t(p)];
    // Everything is hidden first, so each kind shows only what its entry asks for.
    mostra({g.FrameRipartizioni, g.FrameEstremi, g.lstFonte, g.LabelInfo1, g.txtInfo1, g.lstElenco1,
            g.LabelInfo2, g.txtInfo2, g.lstElenco2, g.LabelInfo3, g.txtInfo3, g.FrameRegione},
           false);
    const AssettoNormativa* a = assettoNormativa(g.ComboFonte->currentText());
    // A kind with no entry, such as a typed text, leaves the page with every group hidden.
    if (!a)
        return;
    if (a->elenco != AssettoNormativa::Elenco::Nessuno) {
        mostra({g.LabelInfo1, g.txtInfo1, g.lstElenco1}, true);
        // The caption names the list the kind needs, and `didascalia` also makes it the box's
        // spoken name.
        didascalia(g.LabelInfo1, g.txtInfo1, etichettaElenco(a->elenco));
        // The provinces keep what was typed; the tables' lists start afresh.
        if (a->elenco != AssettoNormativa::Elenco::Provincia)
            g.txtInfo1->clear();
        // The lookup list is read again each time a kind that uses it is picked.
        riempi(g.lstElenco1, elencoNormativa(*m_db, a->elenco));
    }
    if (a->specifica) {
        mostra({g.LabelInfo3, g.txtInfo3}, true);
        didascalia(g.LabelInfo3, g.txtInfo3, QStringLiteral("Specifica"));
        g.txtInfo3->clear();
    }
    // Region, date and partitions each follow their own flag in the entry.
    g.FrameRegione->setVisible(a->regione);
    g.FrameEstremi->setVisible(a->estremi);
    g.FrameRipartizioni->setVisible(a->ripartizioni);
    if (a->sottolivello) {
        g.lstFonte->setVisible(true);
        // The acts list is loaded from this page's level for the kind's sub-level.
        riempi(g.lstFonte, CaricaListaFonte(*m_db, livelloPagina(p), *a->sottolivello));
    }
}

void frmTabInterna::ImpostaGiurisprudenza(int p)
{
    PaginaInterna& g = pagine[std::size_t(p)];
    mostra({g.FrameRipartizioni, g.FrameEstremi, g.lstFonte, g.LabelInfo1, g.txtInfo1, g.lstElenco1,
            g.LabelInfo2, g.txtInfo2, g.lstElenco2, g.LabelInfo3, g.txtInfo3, g.FrameRegione},
           false);
    const AssettoGiurisprudenza* a = assettoGiurisprudenza(g.ComboFonte->currentText());
    if (!a)
        return;
    // Every known case-law kind shows the date.
    g.FrameEstremi->setVisible(true);
    const auto gruppo = [](AssettoGiurisprudenza::Casella c, QLabel* l, QLineEdit* box,
                           QListWidget* lista) {
        // `Nascosta` keeps the group hidden. `Svuotata` shows it and empties the box. Any other
        // value shows it with the text kept.
        if (c == AssettoGiurisprudenza::Casella::Nascosta)
            return;
        mostra({l, box, lista}, true);
        if (c == AssettoGiurisprudenza::Casella::Svuotata)
            box->clear();
    };
    gruppo(a->citta, g.LabelInfo1, g.txtInfo1, g.lstElenco1);
    gruppo(a->sezione, g.LabelInfo2, g.txtInfo2, g.lstElenco2);
    // The free box appears only for kinds that give it a caption, and it always starts empty.
    if (!a->etichettaInfo3.isEmpty()) {
        mostra({g.LabelInfo3, g.txtInfo3}, true);
        didascalia(g.LabelInfo3, g.txtInfo3, a->etichettaInfo3);
        g.txtInfo3->clear();
    }
    // Sports decisions hide the decree and order boxes and leave their ticks alone.
    g.FrameAltro->setVisible(a->altro);
    if (a->altro) {
        g.chkDecr->setChecked(false);
        g.chkOrd->setChecked(false);
    }
    g.FrameRegione->setVisible(a->regione);
    if (a->sottolivello) {
        g.lstFonte->setVisible(true);
        riempi(g.lstFonte, CaricaListaFonte(*m_db, livelloPagina(p), *a->sottolivello));
    }
}

// Gathers the page's values for the store step. The lookup boxes are read as text, while the lists
// beside them are not read here.
ValoriPagina frmTabInterna::valoriPagina(int p) const
{
    const PaginaInterna& g = pagine[std::size_t(p)];
    ValoriPagina v;
    leggiControlliComuni(g, v);
    v.txtInfo1 = g.txtInfo1->text();
    v.txtInfo2 = g.txtInfo2->text();
    v.txtInfo3 = g.txtInfo3->text();
    v.ComboRegione = testoCombo(g.ComboRegione);
    return v;
}

int frmTabInterna::SalvaFonte(int p)
{
    // The store step's yes/no questions go to a message box. Only Yes gives true; No and Cancel
    // both give false.
    const Domanda domanda = [](const QString& d) {
        return msgBox(d, Buttons::YesNoCancel, Icon::None, kTitoloDomanda) == Answer::Yes;
    };
    // Callers treat a result of 1 as a stored source and any other result as refused or left.
    return mostraEsitoFonte(interna::SalvaFonte(p, valoriPagina(p), m_doc, domanda),
                            pagine[std::size_t(p)].scheda);
}

void frmTabInterna::cmdSalva_Click(int p)
{
    m_esitoSalva = SalvaFonte(p);
    // The page keeps its values, and the focus helper is told nothing was cleared.
    m_fuoco->dopoSalva(false);
}

void frmTabInterna::cmdClear_Click(int p)
{
    m_esitoSalva = SalvaFonte(p);
    // A refused page keeps what was typed, for the indexer to mend.
    if (m_esitoSalva == 1)
        PulisciPagina(p);
    // Tells the focus helper whether the page was cleared, which happens only after a stored
    // source.
    m_fuoco->dopoSalva(m_esitoSalva == 1);
}

void frmTabInterna::cmdEsciSalva_Click(int p)
{
    m_esitoSalva = SalvaFonte(p);
    // Closes only after a stored source; otherwise the dialog stays open for the page to be
    // mended.
    if (m_esitoSalva == 1)
        accept();
    else
        m_fuoco->dopoSalva(false);
}

void frmTabInterna::cmdAbbandona_Click()
{
    // Whatever is held in `m_catalogo` is dropped before the dialog goes.
    chiudiCatalogo();
    // Calls the base class directly; a plain `reject()` would come back into the override below
    // and never end.
    QDialog::reject();
}

// Esc and the close box come here, so they drop the catalogue the same way "&Abbandona" does.
void frmTabInterna::reject()
{
    cmdAbbandona_Click();
}

// ---------------------------------------------------------------------------------------------
// The catalogue of norms

void frmTabInterna::mostraCatalogo(bool visibile)
{
    frameInterrogazioneCatalogo->setVisible(visibile);
    // Enter searches only while the panel is there to search in: the button shows as the
    // window's default then only.
    cmdCercaCatalogo->setDefault(visibile);
}

void frmTabInterna::chiudiCatalogo()
{
    // Puts back a default-built `AperturaCatalogo`, replacing whatever opening was held.
    m_catalogo = AperturaCatalogo();
}

void frmTabInterna::cmdCatalogoFonti_Click()
{
    // The panel is shown and its search boxes reset to their start values before the catalogue is
    // opened.
    mostraCatalogo(true);
    lstRisultato->clear();
    txtRisultato->clear();
    ComboCatalogoFonte->setCurrentIndex(-1);
    ComboCatalogoFonte->setEditText(kProvvedimento);
    txtCatalogoGiorno->clear();
    txtCatalogoAnno->clear();
    txtCatalogoNumero->clear();

    // Any earlier opening is dropped before a new one is made.
    chiudiCatalogo();
    AperturaCatalogo apertura = ApriCatalogo(m_percorsoCatalogo);
    // If opening fails, the user is told, the panel is hidden again and the focus goes back to the
    // page.
    if (!apertura.aperto()) {
        msgBox(apertura.messaggio);
        mostraCatalogo(false);
        m_fuoco->sulPrimoDaRiempire();
        return;
    }
    m_catalogo = std::move(apertura);
    // The search starts from its first box.
    txtCatalogoGiorno->setFocus(Qt::OtherFocusReason);
}

void frmTabInterna::cmdCercaCatalogo_Click()
{
    // With no catalogue open, the search does nothing.
    if (!catalogoAperto())
        return;
    RicercaCatalogo r;
    r.giorno = txtCatalogoGiorno->text();
    r.mese = ComboCatalogoMese->currentText();
    r.anno = txtCatalogoAnno->text();
    r.numero = txtCatalogoNumero->text();
    r.tipo = ComboCatalogoFonte->currentText();
    r.parole = txtCatalogoParola->text();
    r.campoIntero = optIntero->isChecked();
    r.comboParte = ComboParte->currentText();
    const auto istruzione = CostruisciRicercaCatalogo(r);
    // A search that cannot be built ends here without touching the results.
    if (!istruzione)
        return;
    QVector<AttoTrovato> trovati;
    try {
        // The wait cursor lasts only for the query and is gone before any message box.
        WaitCursor attesa;
        trovati = EseguiRicercaCatalogo(*m_catalogo.db, *istruzione);
    } catch (const Error& e) {
        msgBox(e.description());
        return;
    }
    // An empty result is reported and the previous list stays, because the list is cleared only
    // after rows are found.
    if (trovati.isEmpty()) {
        msgBox(kNessunProvvedimento);
        return;
    }
    lstRisultato->clear();
    for (const AttoTrovato& a : trovati)
        lstRisultato->addItem(a.riga);
}

void frmTabInterna::lstRisultato_Click(QListWidgetItem* item)
{
    // Cleared first, so a line with no id or a failed read leaves the details empty.
    txtRisultato->clear();
    // A null item or a closed catalogue gives no id, and nothing is read.
    const auto id = item && catalogoAperto() ? idRigaCatalogo(item->text()) : std::nullopt;
    if (!id)
        return;
    try {
        if (const auto atto = LeggiAttoCatalogo(*m_catalogo.db, *id))
            txtRisultato->setPlainText(atto->dettaglio);
    } catch (const Error& e) {
        msgBox(e.description());
    }
}

void frmTabInterna::lstRisultato_DblClick(QListWidgetItem* item)
{
    const auto id = item && catalogoAperto() ? idRigaCatalogo(item->text()) : std::nullopt;
    if (!id)
        return;
    std::optional<AttoCatalogo> atto;
    try {
        atto = LeggiAttoCatalogo(*m_catalogo.db, *id);
    } catch (const Error& e) {
        msgBox(e.description());
        return;
    }
    // A line whose act is no longer there copies nothing.
    if (!atto)
        return;
    PaginaInterna& g = pagine[kNormativa];
    // The date boxes are filled before the layout runs; the kind layouts clear only the lookup and
    // free boxes.
    g.txtAA->setText(atto->anno);
    g.txtN->setText(atto->numero);
    g.txtGG->setText(atto->giorno);
    // An act with no month shows the `kMese` placeholder.
    mostraTesto(g.ComboMese, atto->mese.isEmpty() ? kMese : atto->mese);
    mostraTesto(g.ComboFonte, atto->tipo);
    // `mostraTesto` does not emit `activated`, so the layout for the copied kind is run here. It
    // must come first, because it fills the acts list that the loop below searches.
    ComboFonte_Click(kNormativa);
    if (atto->atto) {
        // Selects the first act whose text matches exactly; with no match, no row is selected.
        for (int i = 0; i < g.lstFonte->count(); ++i) {
            if (g.lstFonte->item(i)->text() == *atto->atto) {
                g.lstFonte->setCurrentRow(i);
                break;
            }
        }
    }
    // The panel is hidden and the catalogue dropped once the act has been copied.
    mostraCatalogo(false);
    chiudiCatalogo();
    // What the act leaves to fill, the article first.
    m_fuoco->sulPrimoDaRiempire();
}

void frmTabInterna::cmdAbbandonaCatalogo_Click()
{
    // Leaving the catalogue drops it, hides the panel and sends the focus back to the page.
    chiudiCatalogo();
    mostraCatalogo(false);
    m_fuoco->sulPrimoDaRiempire();
}

void frmTabInterna::optIntero_Click()
{
    // Whole-field search needs no mode, so the mode combo is hidden.
    ComboParte->setVisible(false);
}

void frmTabInterna::optParte_Click()
{
    ComboParte->setVisible(true);
    // Choosing part-field search shows the modes with `kTutte` selected; as a typed text if it is
    // not an item.
    mostraTesto(ComboParte, kTutte);
}

} // namespace velk
