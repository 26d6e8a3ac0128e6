/*
 * Builds a dialog of text boxes, one per source field, grouped into three frames from static name
 * and caption tables, plus the decree and order checkboxes and the citation text box. Each box is
 * recorded in m_caselle under its object name. That map is how casella() finds a box and how
 * cmdEsci_Click reads back every field caselleFonte() lists into a FonteRec. The save checks the
 * month, then hands the record to ApplicaModificaFonte for the chosen index. An index that is not
 * valid skips the write but still closes accepted.
 */
#include "sources/frmmodificafonte.h"

#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "gui/qtdialogs.h"
#include "model/documento.h"
#include "sources/modificafonte.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

namespace {

// A box's object name and its label caption. Every name caselleFonte() lists must be among the
// boxes built from these tables, because cmdEsci_Click reads each one through casella() and uses
// the pointer directly.
struct VoceCasella {
    const char* nome;
    const char* etichetta;
};

// The boxes of each frame, two to a row.
const VoceCasella kFonteDaModificare[] = {
    {"txtFonte", "Fonte"},
    {"txtTP", "TP"},
    {"txtMinistero", "Mnistero"},
    {"txtRegione", "Regione"},
    {"txtAmministrazione", "Amministrazione"},
    {"txtAutorita", "Autorità"},
    {"txtStato", "Stato"},
    {"txtProvincia", "Provincia"},
    {"txtAltro", "Altro"},
    {"txtSezione", "Sezione"},
    {"txtCitta", "Città"},
};
const VoceCasella kEstremiAtto[] = {
    {"txtGG", "Giorno"}, {"txtMM", "Mese"}, {"txtAA", "Anno"}, {"txtN", "Numero"}};
const VoceCasella kRipartizioniAtto[] = {
    {"txtArt", "Articolo"}, {"txtRipA", "Ripartizione articolo"},
    {"txtComma", "Comma"},  {"txtRipC", "Ripartizione Comma"},
    {"txtLett", "Lettera"}, {"txtNumP", "Numero"},
    {"txtAll", "Allegato"},
};

} // namespace

frmModificaFonte::frmModificaFonte(DocumentoInMemoria& doc, qint64 indiceFonte, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_indiceFonte(indiceFonte)
{
    setObjectName(QStringLiteral("frmModificaFonte"));
    setWindowTitle(QStringLiteral("Modifica fonte"));

    // Builds one group box with a two-column grid of label and box pairs. Entry n goes to row n/2,
    // its label in column (n%2)*2 and its box right after. For example, entry 3 (txtRegione) lands
    // on row 1, label in column 2, box in column 3. The grid is returned too, so the caller can
    // add more rows.
    const auto riquadro = [this](const QString& titolo, const QString& nome, const auto& voci) {
        auto* frame = new QGroupBox(titolo, this);
        frame->setObjectName(nome);
        auto* griglia = new QGridLayout(frame);
        int n = 0;
        for (const VoceCasella& v : voci) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(QString::fromLatin1(v.nome));
            auto* label = new QLabel(QString::fromUtf8(v.etichetta), frame);
            label->setBuddy(box);
            griglia->addWidget(label, n / 2, (n % 2) * 2);
            griglia->addWidget(box, n / 2, (n % 2) * 2 + 1);
            // Registering the box under its object name is what lets casella() and the save find
            // it later.
            m_caselle.insert(box->objectName(), box);
            ++n;
        }
        return std::pair{frame, griglia};
    };

    auto [fraFonte, grigliaFonte] = riquadro(QStringLiteral("Fonte da modificare"),
                                             QStringLiteral("fraFonte"), kFonteDaModificare);
    auto* frameAltroG = new QGroupBox(fraFonte);
    frameAltroG->setObjectName(QStringLiteral("frameAltroG"));
    chkDecr = new QCheckBox(QStringLiteral("Decreto"), frameAltroG);
    chkDecr->setObjectName(QStringLiteral("chkDecr"));
    chkOrd = new QCheckBox(QStringLiteral("Ordinanza"), frameAltroG);
    chkOrd->setObjectName(QStringLiteral("chkOrd"));
    auto* altroG = new QHBoxLayout(frameAltroG);
    altroG->addWidget(chkDecr);
    altroG->addWidget(chkOrd);
    // The decree/order frame goes on the row after the last pair, across all four columns. The 11
    // entries fill rows 0 to 5, the last row holding only txtCitta, so rowCount() is 6 here.
    grigliaFonte->addWidget(frameAltroG, grigliaFonte->rowCount(), 0, 1, 4);

    QGroupBox* fraEstremi =
        riquadro(QStringLiteral("Estremi atto"), QStringLiteral("fraEstremi"), kEstremiAtto).first;
    QGroupBox* fraRipartizioni = riquadro(QStringLiteral("Ripartizioni atto"),
                                          QStringLiteral("fraRipartizioni"), kRipartizioniAtto)
                                     .first;

    txtTesto = new QLineEdit(this);
    txtTesto->setObjectName(QStringLiteral("txtTesto"));
    // The citation box is registered too, so casella("txtTesto") answers it like the others.
    m_caselle.insert(txtTesto->objectName(), txtTesto);
    auto* lblTesto = new QLabel(QStringLiteral("Testo fonte"), this);
    lblTesto->setBuddy(txtTesto);
    auto* lblAttenzione = new QLabel(QStringLiteral("ATTENZIONE"), this);
    lblAttenzione->setObjectName(QStringLiteral("lblAttenzione"));
    QFont grassetto = lblAttenzione->font();
    grassetto.setBold(true);
    lblAttenzione->setFont(grassetto);
    auto* lblAvviso = new QLabel(
        QStringLiteral("Modificare SEMPRE anche  il testo sottostante in base alle modifiche che "
                       "si sono apportate"),
        this);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setWordWrap(true);

    cmdEsci = pulsanteComando(this, QStringLiteral("cmdEsci"), QStringLiteral("&Esci e salva"));
    cmdAbbandona =
        pulsanteComando(this, QStringLiteral("cmdAbbandona"), QStringLiteral("&Abbandona"));

    auto* destra = new QVBoxLayout;
    destra->addWidget(fraEstremi);
    destra->addWidget(fraRipartizioni);
    destra->addStretch();
    auto* riquadri = new QHBoxLayout;
    riquadri->addWidget(fraFonte);
    riquadri->addLayout(destra);
    auto* avviso = new QHBoxLayout;
    avviso->addWidget(lblAttenzione);
    avviso->addWidget(lblAvviso, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(riquadri);
    layout->addLayout(avviso);
    layout->addWidget(lblTesto);
    layout->addWidget(txtTesto);
    layout->addLayout(rigaComandi({cmdEsci, cmdAbbandona}));
    resize(820, 480);

    connect(cmdEsci, &QPushButton::clicked, this, &frmModificaFonte::cmdEsci_Click);
    connect(cmdAbbandona, &QPushButton::clicked, this, &frmModificaFonte::cmdAbbandona_Click);

    setUpAccessibility(this);
}

void frmModificaFonte::cmdEsci_Click()
{
    // For an index that is not valid (for example -1, no source selected), nothing is read or
    // written, but the dialog still closes accepted.
    if (m_doc.fonti.isValidIndex(m_indiceFonte)) {
        FonteRec valori;
        // Each entry names a FonteRec field by member pointer, and the box with the same name
        // fills it.
        for (const CasellaFonte& c : caselleFonte())
            valori.*c.campo = casella(QString::fromLatin1(c.nome))->text();
        valori.testo = txtTesto->text();
        // Anything but unchecked counts as ticked, so a partially checked box also stores true.
        valori.decreto = chkDecr->checkState() != Qt::Unchecked;
        valori.ordinanza = chkOrd->checkState() != Qt::Unchecked;
        // The save turns the month's name into its number; anything else would be stored as
        // no month at all without a word.
        if (!meseAccettato(valori.mese)) {
            // On a refused month the dialog stays open and nothing is written; the focus goes to
            // the month box to be corrected.
            msgBox(kMsgMeseNonValido, Buttons::Ok, Icon::None, QStringLiteral("Attenzione!"));
            casella(QStringLiteral("txtMM"))->setFocus();
            return;
        }
        // Only after the month check passes is the edited record handed to the document.
        ApplicaModificaFonte(m_doc, m_indiceFonte, valori);
    }
    accept();
}

void frmModificaFonte::cmdAbbandona_Click()
{
    // Same as the close box: rejected, with nothing written.
    reject();
}

} // namespace velk
