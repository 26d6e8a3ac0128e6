#pragma once

#include "platform/database.h"
#include "platform/paths.h"
#include "sources/catalogonorme.h"
#include "sources/fonteinterna.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velk {

class FuocoPagine;

struct DocumentoInMemoria;

// The controls of one page of the Italian source editor: every page has the same set.
struct PaginaInterna {
    QWidget* scheda = nullptr;
    QGroupBox* FrameFonte = nullptr;
    QLabel* LabelFonte = nullptr;
    QComboBox* ComboFonte = nullptr;
    QListWidget* lstFonte = nullptr;

    QLabel* LabelInfo1 = nullptr;
    QLineEdit* txtInfo1 = nullptr;
    QListWidget* lstElenco1 = nullptr;
    QLabel* LabelInfo2 = nullptr;
    QLineEdit* txtInfo2 = nullptr;
    QListWidget* lstElenco2 = nullptr;
    QLabel* LabelInfo3 = nullptr;
    QLineEdit* txtInfo3 = nullptr;

    QGroupBox* FrameAltro = nullptr;
    QCheckBox* chkDecr = nullptr;
    QCheckBox* chkOrd = nullptr;
    QGroupBox* FrameRegione = nullptr;
    QComboBox* ComboRegione = nullptr;

    QGroupBox* FrameRipartizioni = nullptr;
    QLineEdit* txtArt = nullptr;
    QComboBox* ComboRipA = nullptr;
    QLineEdit* txtComma = nullptr;
    QComboBox* ComboRipC = nullptr;
    QLineEdit* txtLett = nullptr;
    QLineEdit* txtNumP = nullptr;
    QLineEdit* txtAll = nullptr;

    QGroupBox* FrameEstremi = nullptr;
    QLineEdit* txtGG = nullptr;
    QComboBox* ComboMese = nullptr;
    QLineEdit* txtAA = nullptr;
    QLineEdit* txtN = nullptr;

    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdEsciSalva = nullptr;
    QPushButton* cmdAbbandona = nullptr;
};

// "Fonte di diritto interno": composes citations of the Constitution, the codes, legislation
// and case law and appends them to the document's sources. The tabs Costituzione,
// Codificazioni, Normativa and Giurisprudenza hold the pages 4, 1, 2 and 3; leaving a tab clears
// the page left. "Salva e &clear" clears the page only after a stored source, and a refused
// page takes the focus to the box its message names. "&Esci e salva" closes after a stored
// source; "&Abbandona", Esc and the close box leave without storing the page (sources stored
// before stay). The window changes only the document; the document editor shows its sources
// again when the window has closed. From the Normativa page the catalogue of norms can be
// searched and a hit copied into the page.
class frmTabInterna final : public QDialog {
    Q_OBJECT
  public:
    // `db` is the open archive the lists come from; `catalogo` the catalogue of norms' file.
    frmTabInterna(DocumentoInMemoria& doc, db::DatabasePtr db, QWidget* parent = nullptr,
                  QString catalogo = mdbPath(kCatalogueArchive));

    QTabWidget* SSTabInterna;
    std::array<PaginaInterna, 5> pagine; // by page index; there is no page 0
    QPushButton* cmdCatalogoFonti;

    // The catalogue panel of the Normativa page.
    QGroupBox* frameInterrogazioneCatalogo;
    QGroupBox* frameRicercaEstremi;
    QLineEdit* txtCatalogoGiorno;
    QComboBox* ComboCatalogoMese;
    QLineEdit* txtCatalogoAnno;
    QLineEdit* txtCatalogoNumero;
    QComboBox* ComboCatalogoFonte;
    QLineEdit* txtCatalogoParola;
    QRadioButton* optIntero;
    QRadioButton* optParte;
    QComboBox* ComboParte;
    QPushButton* cmdCercaCatalogo;
    QListWidget* lstRisultato;
    QPlainTextEdit* txtRisultato;
    QPushButton* cmdAbbandonaCatalogo;
    QLabel* lblSuggerimento;

    // What the store step receives from a page.
    interna::ValoriPagina valoriPagina(int pagina) const;
    // The outcome of the last store: 1 stored, -1 not, 0 before the first.
    int esitoSalva() const { return m_esitoSalva; }
    // Whether the catalogue is open (between "Consulta catalogo" and "&Esci" or a fill-in).
    bool catalogoAperto() const { return m_catalogo.db != nullptr; }

    // "Consulta catalogo".
    void cmdCatalogoFonti_Click();

  protected:
    void reject() override; // Esc and the close box are "&Abbandona"

  private:
    void costruisciPagina(int pagina);
    void costruisciCatalogo();
    void ordinaTab(int pagina);
    void InizializzaPagine();
    void impostaLayoutIniziale(int pagina);
    void PulisciPagina(int pagina);
    void ComboFonte_Click(int pagina);
    void ImpostaNormativa(int pagina);
    void ImpostaGiurisprudenza(int pagina);
    int SalvaFonte(int pagina);
    void SSTabInterna_Click(int scheda);

    void cmdSalva_Click(int pagina);
    void cmdClear_Click(int pagina);
    void cmdEsciSalva_Click(int pagina);
    void cmdAbbandona_Click();

    void cmdCercaCatalogo_Click();
    void cmdAbbandonaCatalogo_Click();
    void lstRisultato_Click(QListWidgetItem* item);
    void lstRisultato_DblClick(QListWidgetItem* item);
    void optIntero_Click();
    void optParte_Click();
    void mostraCatalogo(bool visibile);
    void chiudiCatalogo();

    // Fills a list read from the archive; a table that cannot be read is told and leaves the
    // list empty.
    void riempi(QListWidget* lista, const Elenco& elenco);

    DocumentoInMemoria& m_doc;
    db::DatabasePtr m_db;
    QString m_percorsoCatalogo;
    AperturaCatalogo m_catalogo;
    int m_esitoSalva = 0;
    int m_schedaPrecedente = 0;
    FuocoPagine* m_fuoco = nullptr;
};

} // namespace velk
