/*
 * Builds the editor for sources of non-internal law. It is a tab widget with kPagine pages, each
 * made by costruisciPagina with its own kind combo, act list and citation fields held in
 * pagine[p]. A single treaty finder (frameNIT) sits in page 0's first column. Choosing a kind runs
 * ComboFonte_Click, which shows and hides groups by page and kind and fills the act list from the
 * archive. The save buttons gather a page into an altrafonte::ValoriPagina and pass it, with the
 * document and m_trattati, to altrafonte::SalvaFonte, whose outcome mostraEsitoFonte shows.
 * FuocoPagine places the focus after a save or a finder close. The finder must exist before the
 * pages are built, because page 0 puts it in its layout.
 */
#include "sources/frmtabaltrafonte.h"

#include "gui/comando.h"
#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "gui/tastiera.h"
#include "gui/typeahead.h"
#include "model/condizione.h"
#include "model/documento.h"
#include "platform/errors.h"
#include "sources/controllifonti.h"
#include "sources/frmlista.h"
#include "sources/fuocopagine.h"
#include "sources/listealtrafonte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>

namespace velk {

using namespace altrafonte;

namespace {

// The suffixes offered by both the article and paragraph partition combos. The placeholder
// kRipartizione is passed alongside to comboSoloVoci and is not part of this list.
const QStringList& ripartizioni()
{
    static const QStringList voci{
        QStringLiteral("bis"),          QStringLiteral("ter"),
        QStringLiteral("quater"),       QStringLiteral("quinquies"),
        QStringLiteral("sexies"),       QStringLiteral("septies"),
        QStringLiteral("octies"),       QStringLiteral("novies"),
        QStringLiteral("decies"),       QStringLiteral("undecies"),
        QStringLiteral("duodecies"),    QStringLiteral("terdecies"),
        QStringLiteral("quaterdecies"), QStringLiteral("quinquiesdecies")};
    return voci;
}

// Shown when a treaty search returns an empty list; the list on screen is then left as it was.
const QString kNessunAtto =
    QStringLiteral("Non ci sono atti che soddisfano la ricerca - cambiare e riprovare");

// The entry-conventions button's picture: a question mark on a round badge.
QIcon iconaFormalismo()
{
    // A 24x24 transparent pixmap holding a 20-pixel circle inset by 2 pixels, with a bold 15-pixel
    // "?" centred in the same rectangle.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 140), 1.5));
    p.setBrush(QColor(230, 236, 250));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

} // namespace

frmTabAltraFonte::frmTabAltraFonte(DocumentoInMemoria& doc, db::DatabasePtr db, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_db(std::move(db)), m_trattati(m_db)
{
    setObjectName(QStringLiteral("frmTabAltraFonte"));
    setWindowTitle(QStringLiteral("Tipi di diritto diverso da quello interno"));

    SSTabAltra = controllo<QTabWidget>(this, "SSTabAltra");
    // The finder is built first: costruisciPagina(0) adds frameNIT to page 0's column and would
    // otherwise add a null widget.
    costruisciFinder();
    for (int p = 0; p < kPagine; ++p)
        costruisciPagina(p);
    // The finder stands under the kind of page 0, in the place of its name list: Tab reaches
    // it right after the kind, before the sections and the page's other column.
    const PaginaAltraFonte& internazionale = pagine[0];
    // This chain crosses page 0 and the finder inside it. It overrides the part of page 0's own
    // order between the name list and the section box.
    ordineTab({internazionale.ComboFonte, internazionale.lstFonte, lstNIT, txtLiberoNIT, txtNIT,
               optIntero, optParte, ComboParte, cmdCercaNIT, cmdClearNIT, cmdSalvaNIT,
               cmdAbbandonaNIT, internazionale.txtInfo2});

    finestraScorrevole(this, SSTabAltra, QSize(1080, 660));

    // Runs only once every page and the finder exist: it fills the city and section lists, loads
    // the treaties and hides the finder.
    InizializzaPagine();
    // The tab index is used directly as the index into pagine. That holds because costruisciPagina
    // adds page p as tab p, in build order.
    m_fuoco = new FuocoPagine(
        SSTabAltra, [this](int scheda) { return pagine[std::size_t(scheda)].ComboFonte; });
    setUpAccessibility(this);
}

void frmTabAltraFonte::costruisciPagina(int p)
{
    PaginaAltraFonte& g = pagine[std::size_t(p)];
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("pagina%1").arg(p));
    g.scheda = s;
    SSTabAltra->addTab(s, titoloPagina(p));

    // The kind and its names.
    // The page title is the kind list's text, not one of its kinds; a typed kind stays as
    // typed and never becomes one.
    g.ComboFonte = comboCodici(s, QStringLiteral("ComboFonte"));
    // The title is set as the combo's text; the header comment above explains why it is not one of
    // the kinds.
    riempiCombo(g.ComboFonte, vociTipo(p), titoloPagina(p));
    // Wide enough for the longest kind: its code stands at the end of the text.
    g.ComboFonte->setMinimumContentsLength(0);
    // A minimum of zero with AdjustToContents lets the combo take the width of its longest entry.
    g.ComboFonte->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    g.LabelFonte =
        etichettaDi(g.ComboFonte, QStringLiteral("LabelFonte"), QStringLiteral("Fonte"), s);
    g.lstFonte = controllo<QListWidget>(s, "lstFonte");
    g.lstFonte->setAccessibleName(QStringLiteral("Elenco delle fonti"));
    auto* sinistra = new QVBoxLayout;
    sinistra->setContentsMargins(0, 0, 0, 0);
    sinistra->addWidget(g.LabelFonte);
    sinistra->addWidget(g.ComboFonte);
    sinistra->addWidget(g.lstFonte, 1);
    // The treaty finder is the name list of the NIT kind, which has no other: it takes the
    // list's place and the whole column, so the long treaty titles have the room.
    if (p == 0)
        sinistra->addWidget(frameNIT, 1);

    // Only pages 0 and 1 have section controls. On the other pages txtInfo2, LabelInfo2 and
    // lstElenco2 stay null, and valoriPagina and mostraSezioni check for that before use.
    if (p == 0 || p == 1) {
        g.txtInfo2 = casella(s, QStringLiteral("txtInfo2"));
        g.LabelInfo2 =
            etichettaDi(g.txtInfo2, QStringLiteral("LabelInfo2"), QStringLiteral("Sezione"), s);
        g.lstElenco2 = controllo<QListWidget>(s, "lstElenco2");
        g.lstElenco2->setAccessibleName(QStringLiteral("Elenco delle sezioni"));
        sinistra->addWidget(g.LabelInfo2);
        sinistra->addWidget(g.txtInfo2);
        sinistra->addWidget(g.lstElenco2);
        collegaTypeAhead(g.txtInfo2, g.lstElenco2);
    }
    // Only page 3 has city and region controls. Elsewhere they stay null, and valoriPagina leaves
    // their values at the defaults.
    if (p == 3) {
        g.txtInfo1 = casella(s, QStringLiteral("txtInfo1"));
        g.LabelInfo1 =
            etichettaDi(g.txtInfo1, QStringLiteral("LabelInfo1"), QStringLiteral("Città"), s);
        g.lstElenco1 = controllo<QListWidget>(s, "lstElenco1");
        g.lstElenco1->setAccessibleName(QStringLiteral("Elenco delle città"));
        g.FrameRegione = new QGroupBox(QStringLiteral("Regione"), s);
        g.FrameRegione->setObjectName(QStringLiteral("FrameRegione"));
        // The region list's first item is dropped and kRegione is given as the placeholder
        // instead.
        g.ComboRegione = comboSoloVoci(g.FrameRegione, QStringLiteral("ComboRegione"),
                                       vociRegione().mid(1), kRegione);
        g.ComboRegione->setAccessibleName(QStringLiteral("Regione"));
        (new QVBoxLayout(g.FrameRegione))->addWidget(g.ComboRegione);
        // A church court is cited by its region or its city: the region first, as on the
        // Italian editor's pages.
        sinistra->addWidget(g.FrameRegione);
        sinistra->addWidget(g.LabelInfo1);
        sinistra->addWidget(g.txtInfo1);
        sinistra->addWidget(g.lstElenco1);
        collegaTypeAhead(g.txtInfo1, g.lstElenco1);
    }
    // With the lists hidden, the kind stays at the top of its column.
    sinistra->addStretch();

    // Partitions of the act.
    g.FrameRipartizioni = new QGroupBox(QStringLiteral("Ripartizioni atto"), s);
    g.FrameRipartizioni->setObjectName(QStringLiteral("FrameRipartizioni"));
    {
        QWidget* f = g.FrameRipartizioni;
        g.txtArt = casella(f, QStringLiteral("txtArt"));
        g.LabelArt =
            etichettaDi(g.txtArt, QStringLiteral("LabelArt"), QStringLiteral("Articolo"), f);
        g.ComboRipA = comboSoloVoci(f, QStringLiteral("ComboRipA"), ripartizioni(), kRipartizione);
        g.LabelRipA = etichettaDi(g.ComboRipA, QStringLiteral("LabelRipA"),
                                  QStringLiteral("Ripartizione articolo"), f);
        g.txtComma = casella(f, QStringLiteral("txtComma"));
        g.LabelComma =
            etichettaDi(g.txtComma, QStringLiteral("LabelComma"), QStringLiteral("Comma"), f);
        g.ComboRipC = comboSoloVoci(f, QStringLiteral("ComboRipC"), ripartizioni(), kRipartizione);
        g.LabelRipC = etichettaDi(g.ComboRipC, QStringLiteral("LabelRipC"),
                                  QStringLiteral("Ripartizione Comma"), f);
        g.txtLett = casella(f, QStringLiteral("txtLett"));
        g.txtNumP = casella(f, QStringLiteral("txtNumP"));
        g.txtAll = casella(f, QStringLiteral("txtAll"));
        auto* griglia = new QGridLayout(f);
        // One row per partition piece: the label in column 0, its control in column 1.
        const std::pair<QLabel*, QWidget*> righe[] = {
            {g.LabelArt, g.txtArt},
            {g.LabelRipA, g.ComboRipA},
            {g.LabelComma, g.txtComma},
            {g.LabelRipC, g.ComboRipC},
            {etichettaDi(g.txtLett, QStringLiteral("LabelLett"), QStringLiteral("Lettera"), f),
             g.txtLett},
            {etichettaDi(g.txtNumP, QStringLiteral("LabelNumP"), QStringLiteral("Numero"), f),
             g.txtNumP},
            {etichettaDi(g.txtAll, QStringLiteral("LabelAll"), QStringLiteral("Allegato"), f),
             g.txtAll},
        };
        int r = 0;
        for (const auto& [etichetta, box] : righe) {
            griglia->addWidget(etichetta, r, 0);
            griglia->addWidget(box, r++, 1);
        }
    }

    // Date and number of the act.
    g.FrameEstremi = new QGroupBox(QStringLiteral("Estremi atto"), s);
    g.FrameEstremi->setObjectName(QStringLiteral("FrameEstremi"));
    {
        QWidget* f = g.FrameEstremi;
        g.txtGG = casella(f, QStringLiteral("txtGG"));
        g.ComboMese = comboSoloVoci(f, QStringLiteral("ComboMese"), vociMese(), kMese);
        g.txtAA = casella(f, QStringLiteral("txtAA"));
        g.txtN = casella(f, QStringLiteral("txtN"));
        auto* griglia = new QGridLayout(f);
        // Labels sit on row 0 and controls on row 1, one column each: Giorno 0, Mese 1, Anno 2,
        // Numero 3. Each label's object name is "Label" plus its control's name, for example
        // "LabeltxtGG".
        const std::pair<const char*, QWidget*> righe[] = {
            {"Giorno", g.txtGG}, {"Mese", g.ComboMese}, {"Anno", g.txtAA}, {"Numero", g.txtN}};
        int c = 0;
        for (const auto& [testo, box] : righe) {
            griglia->addWidget(etichettaDi(box, QStringLiteral("Label") + box->objectName(),
                                           QString::fromUtf8(testo), f),
                               0, c);
            griglia->addWidget(box, 1, c++);
        }
    }

    g.txtLibero = casella(s, QStringLiteral("txtLibero"));
    g.LabelLibero =
        etichettaDi(g.txtLibero, QStringLiteral("LabelLibero"), QStringLiteral("Testo libero"), s);
    // The box keeps its name when a kind hides its label.
    g.txtLibero->setAccessibleName(QStringLiteral("Testo libero"));

    g.txtStato = casella(s, QStringLiteral("txtStato"));
    g.LabelStato =
        etichettaDi(g.txtStato, QStringLiteral("LabelStato"), QStringLiteral("Stato"), s);
    g.cmdListaStati = pulsanteComando(s, "cmdListaStati", QStringLiteral("lista &Stati"));
    auto* stato = new QHBoxLayout;
    stato->addWidget(g.LabelStato);
    stato->addWidget(g.txtStato, 1);
    stato->addWidget(g.cmdListaStati);

    g.FrameAltro = new QGroupBox(s);
    g.FrameAltro->setObjectName(QStringLiteral("FrameAltro"));
    g.chkDecr = new QCheckBox(QStringLiteral("Decreto"), g.FrameAltro);
    g.chkDecr->setObjectName(QStringLiteral("chkDecr"));
    g.chkOrd = new QCheckBox(QStringLiteral("Ordinanza"), g.FrameAltro);
    g.chkOrd->setObjectName(QStringLiteral("chkOrd"));
    auto* altro = new QHBoxLayout(g.FrameAltro);
    altro->addWidget(g.chkDecr);
    altro->addWidget(g.chkOrd);

    auto* centro = new QVBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(g.FrameRipartizioni);
    centro->addWidget(g.FrameEstremi);
    centro->addWidget(g.LabelLibero);
    centro->addWidget(g.txtLibero);
    centro->addLayout(stato);
    centro->addWidget(g.FrameAltro);
    centro->addStretch();

    // The entry conventions come first in the row of buttons, and first to Tab.
    g.cmdAid = pulsanteFigura(s, QStringLiteral("cmdAid"), kTitoloFormalismo);
    g.cmdAid->setIcon(iconaFormalismo());
    g.cmdAid->setAccessibleName(QStringLiteral("Formalismo"));
    // The mnemonic is the page number, so page 2's button reads "Salva 2" and answers Alt+2.
    g.cmdSalva = pulsanteComando(s, "cmdSalva", QStringLiteral("Salva &%1").arg(p));
    g.cmdSalva->setToolTip(QStringLiteral("Salva la fonte corrente"));
    g.cmdClear = pulsanteComando(s, "cmdClear", QStringLiteral("Salva e &clear"));
    g.cmdClear->setToolTip(QStringLiteral("Pulisce tutti i campi: e SALVA!"));
    g.cmdEsciSalva = pulsanteComando(s, "cmdEsciSalva", QStringLiteral("&Esci e salva"));
    g.cmdEsciSalva->setToolTip(QStringLiteral("Esce e salva la fonte corrente"));
    g.cmdAbbandona = pulsanteComando(s, "cmdAbbandona", QStringLiteral("&Abbandona"));
    g.cmdAbbandona->setToolTip(QStringLiteral("Esce senza salvare"));

    auto* colonne = new QHBoxLayout;
    // The page's two columns, each one part of it: the kind with its names, then what the
    // citation holds.
    for (QVBoxLayout* colonna : {sinistra, centro}) {
        auto* parte = new QWidget(s);
        parte->setLayout(colonna);
        colonne->addWidget(parte, 1);
    }
    auto* pagina = new QVBoxLayout(s);
    pagina->addLayout(colonne, 1);
    pagina->addLayout(
        rigaComandi({g.cmdAid, g.cmdSalva, g.cmdClear, g.cmdEsciSalva, g.cmdAbbandona}));
    // Tab reads the page: down the first column, down the second, the buttons.
    ordineTab({g.ComboFonte, g.lstFonte, g.txtInfo2,      g.lstElenco2,  g.ComboRegione, g.txtInfo1,
               g.lstElenco1, g.txtArt,   g.ComboRipA,     g.txtComma,    g.ComboRipC,    g.txtLett,
               g.txtNumP,    g.txtAll,   g.txtGG,         g.ComboMese,   g.txtAA,        g.txtN,
               g.txtLibero,  g.txtStato, g.cmdListaStati, g.chkDecr,     g.chkOrd,       g.cmdAid,
               g.cmdSalva,   g.cmdClear, g.cmdEsciSalva,  g.cmdAbbandona});

    for (QLineEdit* box : {g.txtGG, g.txtAA, g.txtArt, g.txtComma})
        selezionaAlFuoco(box);

    // The handlers that read the archive run inside the guard: nothing they meet is left
    // untold.
    const auto guardia = [this, p](void (frmTabAltraFonte::*gestore)(int)) {
        // p is captured by value, so each page's buttons call the shared handler with their own
        // page index.
        return [this, p, gestore] { eseguiComando([&] { (this->*gestore)(p); }); };
    };
    connect(g.ComboFonte, &QComboBox::activated, this,
            guardia(&frmTabAltraFonte::ComboFonte_Click));
    // Same guard as the buttons, but the clicked item is passed on as well as the page.
    const auto lstFonteClick = [this, p](QListWidgetItem* i) {
        eseguiComando([&] { lstFonte_Click(p, i); });
    };
    sceltaAlClick(g.lstFonte, lstFonteClick);
    connect(g.cmdListaStati, &QPushButton::clicked, this,
            guardia(&frmTabAltraFonte::cmdListaStati_Click));
    connect(g.cmdSalva, &QPushButton::clicked, this, guardia(&frmTabAltraFonte::cmdSalva_Click));
    connect(g.cmdClear, &QPushButton::clicked, this, guardia(&frmTabAltraFonte::cmdClear_Click));
    connect(g.cmdEsciSalva, &QPushButton::clicked, this,
            guardia(&frmTabAltraFonte::cmdEsciSalva_Click));
    // Leaving without saving is the same on every page, so this slot takes no page index.
    connect(g.cmdAbbandona, &QPushButton::clicked, this, &frmTabAltraFonte::cmdAbbandona_Click);
    connect(g.cmdAid, &QPushButton::clicked, this, &frmTabAltraFonte::cmdAid_Click);
}

void frmTabAltraFonte::costruisciFinder()
{
    // Built with the dialog as parent; adding it to page 0's column makes it a child of that page.
    frameNIT = new QGroupBox(QStringLiteral("Trattati, accordi, convenzioni internazionali"), this);
    frameNIT->setObjectName(QStringLiteral("frameNIT"));
    lstNIT = controllo<QListWidget>(frameNIT, "lstNIT");
    lstNIT->setAccessibleName(QStringLiteral("Elenco dei trattati"));
    txtLiberoNIT = casella(frameNIT, QStringLiteral("txtLiberoNIT"));
    txtLiberoNIT->setAccessibleName(QStringLiteral("Trattato scelto"));

    Frame2 = new QGroupBox(QStringLiteral("Ricerca nel testo della fonte"), frameNIT);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtNIT = casella(Frame2, QStringLiteral("txtNIT"));
    Label10 = etichettaDi(txtNIT, QStringLiteral("Label10"),
                          QStringLiteral("Parola/e del titolo del provvedimento"), Frame2);
    optIntero = new QRadioButton(QStringLiteral("Campo intero"), Frame2);
    optIntero->setObjectName(QStringLiteral("optIntero"));
    optParte = new QRadioButton(QStringLiteral("Parte campo"), Frame2);
    optParte->setObjectName(QStringLiteral("optParte"));
    // The group makes the two search modes exclusive.
    auto* modo = new QButtonGroup(Frame2);
    modo->addButton(optIntero);
    modo->addButton(optParte);
    ComboParte = controllo<QComboBox>(Frame2, "ComboParte");
    ComboParte->addItems(vociComboParte());
    ComboParte->setAccessibleName(QStringLiteral("Combinazione delle parole"));
    cmdCercaNIT = pulsanteComando(Frame2, "cmdCercaNIT", QStringLiteral("&Ricerca"));
    auto* ricerca = new QGridLayout(Frame2);
    ricerca->addWidget(Label10, 0, 0, 1, 3);
    ricerca->addWidget(txtNIT, 1, 0, 1, 3);
    ricerca->addWidget(optIntero, 2, 0);
    ricerca->addWidget(optParte, 2, 1);
    ricerca->addWidget(ComboParte, 2, 2);
    ricerca->addWidget(cmdCercaNIT, 3, 2);

    cmdClearNIT = pulsanteComando(frameNIT, "cmdClearNIT", QStringLiteral("&Clear"));
    cmdSalvaNIT = pulsanteComando(frameNIT, "cmdSalvaNIT", QStringLiteral("Salva &NIT"));
    cmdAbbandonaNIT = pulsanteComando(frameNIT, "cmdAbbandonaNIT", QStringLiteral("&Abbandona"));
    cmdAbbandonaNIT->setToolTip(QStringLiteral("Esce senza salvare"));

    auto* layout = new QVBoxLayout(frameNIT);
    layout->addWidget(lstNIT, 1);
    layout->addWidget(txtLiberoNIT);
    layout->addWidget(Frame2);
    layout->addLayout(rigaComandi({cmdClearNIT, cmdSalvaNIT, cmdAbbandonaNIT}));

    connect(cmdCercaNIT, &QPushButton::clicked, this,
            [this] { eseguiComando([this] { cmdCercaNIT_Click(); }); });
    // "&Clear" reloads the full treaty list; ElencaNIT also resets the mode to whole field and
    // empties the search words.
    connect(cmdClearNIT, &QPushButton::clicked, this,
            [this] { eseguiComando([this] { ElencaNIT(); }); });
    connect(cmdSalvaNIT, &QPushButton::clicked, this, &frmTabAltraFonte::cmdSalvaNIT_Click);
    // Closing the finder leaves page 0's free text as it was; only "Salva &NIT" copies the chosen
    // treaty there.
    connect(cmdAbbandonaNIT, &QPushButton::clicked, this, [this] {
        frameNIT->hide();
        m_fuoco->sulPrimoDaRiempire();
    });
    connect(optIntero, &QRadioButton::clicked, this, &frmTabAltraFonte::optIntero_Click);
    connect(optParte, &QRadioButton::clicked, this, &frmTabAltraFonte::optParte_Click);
    sceltaAlClick(lstNIT, [this](QListWidgetItem* i) {
        // The completion selects the line it found: that is no pick.
        if (!m_completamento)
            lstNIT_Click(i);
    });
    // Enter on a treaty takes it into the page; Enter in the search words searches.
    sceltaAllInvio(lstNIT, [this](QListWidgetItem* i) {
        // Enter on a line both picks it and saves it: the line goes into txtLiberoNIT, and the
        // click copies it into page 0 and hides the finder.
        lstNIT_Click(i);
        cmdSalvaNIT->click();
    });
    // Enter anywhere inside the search frame presses "&Ricerca".
    azioneAllInvio(Frame2, cmdCercaNIT);
    // Every change of the chosen-treaty box, typed or set, runs the completion;
    // txtLiberoNIT_Change itself tells them apart.
    connect(txtLiberoNIT, &QLineEdit::textChanged, this, &frmTabAltraFonte::txtLiberoNIT_Change);
}

// Replaces the list's contents with the rows that came back; a non-empty error text is then shown
// in a message box.
void frmTabAltraFonte::riempi(QListWidget* lista, const Elenco& elenco)
{
    lista->clear();
    lista->addItems(elenco.righe);
    if (!elenco.errore.isEmpty())
        msgBox(elenco.errore);
}

void frmTabAltraFonte::InizializzaPagine()
{
    for (int p = 0; p < kPagine; ++p) {
        PaginaAltraFonte& g = pagine[std::size_t(p)];
        // Every page starts with the decree/order frame hidden; only page 2 shows the state row.
        g.FrameAltro->hide();
        mostra({g.LabelStato, g.txtStato, g.cmdListaStati}, p == 2);
    }
    // Without a database the city and section lists stay empty; the treaty list is still attempted
    // through m_trattati.
    if (m_db) {
        riempi(pagine[3].lstElenco1, elencoCitta(*m_db));
        riempi(pagine[0].lstElenco2, elencoSezioni(*m_db));
    }
    // Both pages list the same codes: read once, shown twice.
    pagine[1].lstElenco2->clear();
    // The copy takes place after the read, so page 1 gets exactly what page 0 received, or
    // nothing.
    for (int i = 0; i < pagine[0].lstElenco2->count(); ++i)
        pagine[1].lstElenco2->addItem(pagine[0].lstElenco2->item(i)->text());
    // The treaties are loaded now but stay hidden until page 0's NIT kind is chosen.
    ElencaNIT();
    frameNIT->hide();
}

// The common controls are read by leggiControlliComuni; a page-specific control is read only when
// the page has it. Otherwise its field keeps the altrafonte::ValoriPagina default.
altrafonte::ValoriPagina frmTabAltraFonte::valoriPagina(int p) const
{
    const PaginaAltraFonte& g = pagine[std::size_t(p)];
    ValoriPagina v;
    leggiControlliComuni(g, v);
    v.txtLibero = g.txtLibero->text();
    v.txtStato = g.txtStato->text();
    if (g.txtInfo1)
        v.txtInfo1 = g.txtInfo1->text();
    if (g.txtInfo2)
        v.txtInfo2 = g.txtInfo2->text();
    if (g.ComboRegione)
        v.ComboRegione = testoCombo(g.ComboRegione);
    return v;
}

void frmTabAltraFonte::PulisciPagina(int p)
{
    PaginaAltraFonte& g = pagine[std::size_t(p)];
    // The kind goes back to the page title, the non-kind text a fresh page shows.
    impostaTestoCombo(g.ComboFonte, titoloPagina(p));
    mostra({g.LabelStato, g.txtStato, g.cmdListaStati}, p == 2);

    for (QComboBox* c : {g.ComboRipA, g.ComboRipC, g.ComboMese})
        azzeraCombo(c);
    g.chkDecr->setChecked(false);
    g.chkOrd->setChecked(false);
    // The section, city, region and state boxes are not in this set, so they keep their text
    // across a clear.
    for (QLineEdit* box : {g.txtGG, g.txtAA, g.txtN, g.txtArt, g.txtComma, g.txtLett, g.txtAll,
                           g.txtNumP, g.txtLibero})
        box->clear();

    g.lstFonte->clear();
    mostra({g.FrameEstremi, g.FrameRipartizioni, g.txtLibero, g.LabelLibero}, true);
    // The finder is hidden whichever page is cleared, since only page 0's NIT kind shows it.
    frameNIT->hide();
}

void frmTabAltraFonte::ComboFonte_Click(int p)
{
    // The finder is hidden first, so that only the NIT branch shows it again. Picking the title
    // item returns right after, leaving every other group as it was.
    frameNIT->hide();
    PaginaAltraFonte& g = pagine[std::size_t(p)];
    const QString voceTipo = g.ComboFonte->currentText();
    if (voceTipo == titoloPagina(p))
        return;

    // Clears the act list and, with a database, fills it from nomiDelTipo. No answer means the
    // kind has no names, and the list stays empty.
    const auto elenca = [&] {
        g.lstFonte->clear();
        if (m_db)
            if (const std::optional<Elenco> nomi = nomiDelTipo(*m_db, p, voceTipo))
                riempi(g.lstFonte, *nomi);
    };
    // Used whenever a branch shows the decree/order frame, so it always opens with both boxes
    // cleared.
    const auto azzeraCaselle = [&g] {
        g.chkDecr->setChecked(false);
        g.chkOrd->setChecked(false);
    };
    // On pages without section controls these pointers are null, and mostraSezioni skips them.
    const std::initializer_list<QWidget*> sezioni = {g.LabelInfo2, g.txtInfo2, g.lstElenco2};
    const auto mostraSezioni = [&](bool si) {
        for (QWidget* w : sezioni)
            if (w)
                w->setVisible(si);
    };

    // A kind that no branch names leaves the groups as the unconditional steps of its case set
    // them. On page 0 that means nothing changes.
    switch (p) {
    case 0:
        // NIT: the finder takes the act list's place, keeping partitions and free text, and is
        // reloaded with an empty chosen-treaty box.
        if (voceTipo == voce::NIT) {
            g.lstFonte->hide();
            mostra({g.FrameRipartizioni, g.txtLibero, g.LabelLibero, frameNIT}, true);
            mostra({g.FrameEstremi, g.FrameAltro}, false);
            mostraSezioni(false);
            ElencaNIT();
            txtLiberoNIT->clear();
        } else if (voceTipo == voce::NIA) {
            g.lstFonte->show();
            elenca();
            mostra({g.FrameEstremi, g.txtLibero, g.LabelLibero}, true);
            mostra({frameNIT, g.FrameRipartizioni, g.FrameAltro}, false);
            mostraSezioni(false);
        } else if (voceTipo == voce::GEI) {
            g.lstFonte->show();
            elenca();
            mostra({g.FrameEstremi, g.txtLibero, g.LabelLibero, g.FrameAltro}, true);
            mostraSezioni(true);
            mostra({frameNIT, g.FrameRipartizioni}, false);
            azzeraCaselle();
        }
        break;
    // Page 1 always shows its act list. Then NICTrattati shows partitions only, NICDerivato dates
    // and partitions, NICConvenzioni adds the free-text box, and GEC adds free text, sections and
    // the cleared decree/order frame.
    case 1:
        g.lstFonte->show();
        if (voceTipo == voce::NICTrattati) {
            elenca();
            g.FrameRipartizioni->show();
            mostra({g.FrameEstremi, g.txtLibero, g.LabelLibero, g.FrameAltro}, false);
            mostraSezioni(false);
        } else if (voceTipo == voce::NICDerivato) {
            elenca();
            mostra({g.FrameEstremi, g.FrameRipartizioni}, true);
            mostra({g.txtLibero, g.LabelLibero, g.FrameAltro}, false);
            mostraSezioni(false);
        } else if (voceTipo == voce::NICConvenzioni) {
            elenca();
            mostra({g.FrameEstremi, g.FrameRipartizioni, g.txtLibero}, true);
            // The free-text box is shown without its label; it still carries the accessible name
            // "Testo libero" set when it was built.
            mostra({g.LabelLibero, g.FrameAltro}, false);
            mostraSezioni(false);
        } else if (voceTipo == voce::GEC) {
            elenca();
            mostra({g.FrameEstremi, g.txtLibero, g.LabelLibero, g.FrameAltro}, true);
            mostraSezioni(true);
            g.FrameRipartizioni->hide();
            azzeraCaselle();
        }
        break;
    // Page 2 never uses the act list and always shows dates, partitions, free text and the state
    // row. GS adds the cleared decree/order frame, NS hides it, and any other kind leaves the
    // frame as it was.
    case 2:
        g.lstFonte->hide();
        mostra({g.FrameEstremi, g.FrameRipartizioni, g.txtLibero, g.LabelLibero, g.txtStato,
                g.cmdListaStati, g.LabelStato},
               true);
        if (voceTipo == voce::GS) {
            g.FrameAltro->show();
            azzeraCaselle();
        } else if (voceTipo == voce::NS) {
            g.FrameAltro->hide();
        }
        break;
    case 3: {
        mostra({g.FrameEstremi, g.FrameRipartizioni, g.txtLibero, g.LabelLibero}, true);
        g.lstFonte->clear();
        const bool fcg = voceTipo == voce::FCG;
        // FCC captions the boxes "Canone" and "Paragrafo" and hides free text. FCA and FCG keep
        // "Articolo" and "Comma". Only FCG shows region, city and the decree/order frame, and
        // every kind but FCA lists acts.
        if (voceTipo == voce::FCC || voceTipo == voce::FCA || fcg) {
            const bool codice = voceTipo == voce::FCC;
            // Screen readers name the two boxes by their captions.
            for (const auto& [etichetta, box, testo] :
                 {std::tuple{g.LabelArt, g.txtArt,
                             codice ? QStringLiteral("Canone") : QStringLiteral("Articolo")},
                  std::tuple{g.LabelComma, g.txtComma,
                             codice ? QStringLiteral("Paragrafo") : QStringLiteral("Comma")}}) {
                etichetta->setText(testo);
                box->setAccessibleName(testo);
            }
            mostra({g.FrameRegione, g.LabelInfo1, g.txtInfo1, g.lstElenco1}, fcg);
            g.lstFonte->setVisible(voceTipo != voce::FCA);
            if (voceTipo != voce::FCA)
                elenca();
            if (codice)
                mostra({g.txtLibero, g.LabelLibero}, false);
            if (fcg) {
                g.FrameAltro->show();
                azzeraCaselle();
            }
        }
        break;
    }
    // Page 4 has no dates or partitions, only free text. Its act list holds sottoTipiStorici of
    // the kind and is shown only when there are any; no database read is involved.
    case 4: {
        mostra({g.FrameEstremi, g.FrameRipartizioni}, false);
        mostra({g.txtLibero, g.LabelLibero}, true);
        g.lstFonte->clear();
        const bool sottoTipi = !sottoTipiStorici(voceTipo).isEmpty();
        g.lstFonte->setVisible(sottoTipi);
        if (sottoTipi)
            g.lstFonte->addItems(sottoTipiStorici(voceTipo));
        break;
    }
    default:
        break;
    }
}

int frmTabAltraFonte::SalvaFonte(int p)
{
    // The page's own tab is handed over with the outcome. Callers read a result of 1 as stored.
    return mostraEsitoFonte(altrafonte::SalvaFonte(p, valoriPagina(p), m_doc, m_trattati),
                            pagine[std::size_t(p)].scheda);
}

void frmTabAltraFonte::cmdSalva_Click(int p)
{
    SalvaFonte(p);
    // The flag tells FuocoPagine whether the page was cleared; Salva never clears it.
    m_fuoco->dopoSalva(false);
}

void frmTabAltraFonte::cmdClear_Click(int p)
{
    // A refused page keeps what was typed, for the indexer to mend.
    const bool salvata = SalvaFonte(p) == 1;
    if (salvata)
        PulisciPagina(p);
    m_fuoco->dopoSalva(salvata);
}

void frmTabAltraFonte::cmdEsciSalva_Click(int p)
{
    // Only a stored source closes the dialog; otherwise it stays open with the page as typed.
    if (SalvaFonte(p) == 1)
        accept();
    else
        m_fuoco->dopoSalva(false);
}

void frmTabAltraFonte::cmdAbbandona_Click()
{
    reject();
}

void frmTabAltraFonte::cmdAid_Click()
{
    msgBox(testoFormalismo(), Buttons::Ok, Icon::None, kTitoloFormalismo);
}

void frmTabAltraFonte::cmdListaStati_Click(int p)
{
    // Only page 2 shows the state button; without a database nothing happens.
    if (p != 2 || !m_db)
        return;
    const Elenco stati = elencoStati(*m_db);
    if (!stati.errore.isEmpty()) {
        msgBox(stati.errore);
        return;
    }
    const QString scelto = scegliDaLista(stati.righe, this);
    // A cancelled picker answers the empty text, so the state box keeps what it had.
    if (!scelto.isEmpty())
        pagine[2].txtStato->setText(scelto);
}

void frmTabAltraFonte::lstFonte_Click(int p, QListWidgetItem* item)
{
    // Only page 1's kConvenzioneUE line opens the convention picker; any other click on an act
    // list does nothing.
    if (p != 1 || !item || item->text() != kConvenzioneUE || !m_db)
        return;
    ElencoConvenzioni elenco;
    {
        // The wait cursor covers the read only, and is gone before any message or picker appears.
        WaitCursor attesa;
        elenco = elencoConvenzioni(*m_db);
    }
    if (!elenco.errore.isEmpty()) {
        msgBox(elenco.errore);
        return;
    }
    const QVector<Convenzione>& convenzioni = elenco.convenzioni;
    QStringList righe;
    for (const Convenzione& c : convenzioni)
        righe << c.riga;
    // convenzioneScelta maps the picked line back to its position in the list. No position, as
    // after a cancel, fills nothing.
    const auto scelta = convenzioneScelta(convenzioni, scegliDaLista(righe, this));
    if (!scelta)
        return;
    const Convenzione& c = convenzioni[*scelta];
    PaginaAltraFonte& g = pagine[1];
    g.txtGG->setText(c.giorno);
    // A month without a name leaves the combo at its placeholder.
    const int mese = c.mese.isEmpty() ? 0 : g.ComboMese->findText(c.mese);
    // findText answers -1 for a month not in the combo; the max turns that into the placeholder
    // too.
    g.ComboMese->setCurrentIndex(std::max(0, mese));
    g.txtAA->setText(c.anno);
    g.txtN->setText(c.numero);
    g.txtLibero->setText(c.altro);
}

void frmTabAltraFonte::ElencaNIT()
{
    // The list is emptied before reading, so a failed read leaves it empty behind the message.
    lstNIT->clear();
    try {
        lstNIT->addItems(m_trattati.ElencaNIT());
    } catch (const Error& e) {
        msgBox(erroreLettura(QStringLiteral("TabNIT"), e));
    }
    // Whatever the read gave, the search is reset to the whole-field mode, which hides ComboParte,
    // with no words.
    optIntero->setChecked(true);
    optIntero_Click();
    txtNIT->clear();
}

void frmTabAltraFonte::cmdCercaNIT_Click()
{
    // Empty search words start no search and show no message.
    if (txtNIT->text().isEmpty())
        return;
    std::optional<QStringList> trovati;
    try {
        trovati =
            m_trattati.cercaNIT(txtNIT->text(), optIntero->isChecked(), ComboParte->currentText());
    } catch (const Error& e) {
        msgBox(erroreLettura(QStringLiteral("TabNIT"), e));
        return;
    }
    // No list at all leaves the screen unchanged, with no message.
    if (!trovati)
        return;
    if (trovati->isEmpty()) {
        msgBox(kNessunAtto);
        return;
    }
    lstNIT->clear();
    // Only a non-empty result replaces the list; the previous rows are gone until "&Clear" reloads
    // them.
    lstNIT->addItems(*trovati);
}

void frmTabAltraFonte::cmdSalvaNIT_Click()
{
    frameNIT->hide();
    // The chosen treaty is copied as it stands, empty included, into page 0's free text.
    pagine[0].txtLibero->setText(txtLiberoNIT->text());
    // Not on the button the hidden finder passes the focus to: on what the treaty leaves to
    // fill.
    m_fuoco->sulPrimoDaRiempire();
}

void frmTabAltraFonte::optIntero_Click()
{
    ComboParte->hide();
}

void frmTabAltraFonte::optParte_Click()
{
    ComboParte->show();
    // Each time the combination combo is shown, it is reset to its first choice.
    ComboParte->setCurrentIndex(0);
}

void frmTabAltraFonte::lstNIT_Click(QListWidgetItem* item)
{
    if (item)
        txtLiberoNIT->setText(item->text());
}

void frmTabAltraFonte::txtLiberoNIT_Change()
{
    // Completing the box changes it again: that change is ours, not the user's.
    if (m_completamento)
        return;
    // The flag stays set through the setText and setCurrentRow below. It keeps their own
    // textChanged out of this handler, and keeps lstNIT's click slot from taking the moved
    // selection as a pick.
    m_completamento = true;
    const QString scritto = txtLiberoNIT->text();
    const int i = rigaCheInizia(lstNIT, scritto);
    // Text that no row starts with empties the box and the selection, so a keystroke that matches
    // nothing wipes what was typed.
    if (i < 0) {
        lstNIT->setCurrentRow(-1);
        lstNIT->clearSelection();
        txtLiberoNIT->clear();
    } else {
        lstNIT->setCurrentRow(i);
        const QString riga = lstNIT->item(i)->text();
        // For example, typing "Conv" with a row "Convenzione di Vienna" fills the whole row and
        // selects from position 4 to its end.
        txtLiberoNIT->setText(riga);
        // What the completion added stays selected, so the next keystroke extends the text.
        txtLiberoNIT->setSelection(int(scritto.size()), int(riga.size() - scritto.size()));
    }
    m_completamento = false;
}

} // namespace velk
