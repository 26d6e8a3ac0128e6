#pragma once

#include "platform/database.h"
#include "sources/altrafonte.h"
#include "sources/elenchi.h"
#include "sources/trattatinit.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velk {

class FuocoPagine;

struct DocumentoInMemoria;

// The controls of one page of the other-sources editor. Every page has the same set; a few
// groups exist only on some pages and are null elsewhere.
struct PaginaAltraFonte {
    QWidget* scheda = nullptr;
    QLabel* LabelFonte = nullptr;
    QComboBox* ComboFonte = nullptr;
    QListWidget* lstFonte = nullptr;

    QGroupBox* FrameRipartizioni = nullptr;
    QLabel* LabelArt = nullptr;
    QLineEdit* txtArt = nullptr;
    QLabel* LabelRipA = nullptr;
    QComboBox* ComboRipA = nullptr;
    QLabel* LabelComma = nullptr;
    QLineEdit* txtComma = nullptr;
    QLabel* LabelRipC = nullptr;
    QComboBox* ComboRipC = nullptr;
    QLineEdit* txtLett = nullptr;
    QLineEdit* txtNumP = nullptr;
    QLineEdit* txtAll = nullptr;

    QGroupBox* FrameEstremi = nullptr;
    QLineEdit* txtGG = nullptr;
    QComboBox* ComboMese = nullptr;
    QLineEdit* txtAA = nullptr;
    QLineEdit* txtN = nullptr;

    QLabel* LabelLibero = nullptr;
    QLineEdit* txtLibero = nullptr;

    QLabel* LabelStato = nullptr;
    QLineEdit* txtStato = nullptr;
    QPushButton* cmdListaStati = nullptr;

    QGroupBox* FrameAltro = nullptr;
    QCheckBox* chkDecr = nullptr;
    QCheckBox* chkOrd = nullptr;

    // Court sections: pages 0 and 1.
    QLabel* LabelInfo2 = nullptr;
    QLineEdit* txtInfo2 = nullptr;
    QListWidget* lstElenco2 = nullptr;

    // Cities and regions: page 3.
    QLabel* LabelInfo1 = nullptr;
    QLineEdit* txtInfo1 = nullptr;
    QListWidget* lstElenco1 = nullptr;
    QGroupBox* FrameRegione = nullptr;
    QComboBox* ComboRegione = nullptr;

    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdEsciSalva = nullptr;
    QPushButton* cmdAbbandona = nullptr;
    QPushButton* cmdAid = nullptr;
};

// "Tipi di diritto diverso da quello interno": composes citations of international, EU,
// foreign, canon-law and historical sources and appends them to the document's sources, one
// page per family, the page index being the tab. Each page keeps its values when the user
// switches tabs. "Salva e &clear" clears the page only after a stored source, and a refused
// page takes the focus to the box its message names. "&Esci e salva" closes after a stored
// source; "&Abbandona", the close box and Esc leave without storing the page (sources stored
// before stay). The form changes only the document; the document editor shows its sources
// again when the form has closed.
class frmTabAltraFonte final : public QDialog {
    Q_OBJECT
  public:
    // `db` is the open archive the lists come from.
    frmTabAltraFonte(DocumentoInMemoria& doc, db::DatabasePtr db, QWidget* parent = nullptr);

    QTabWidget* SSTabAltra;
    std::array<PaginaAltraFonte, altrafonte::kPagine> pagine;

    // The treaty finder of page 0.
    QGroupBox* frameNIT;
    QListWidget* lstNIT;
    QLineEdit* txtLiberoNIT;
    QGroupBox* Frame2;
    QLabel* Label10;
    QLineEdit* txtNIT;
    QRadioButton* optIntero;
    QRadioButton* optParte;
    QComboBox* ComboParte;
    QPushButton* cmdCercaNIT;
    QPushButton* cmdClearNIT;
    QPushButton* cmdSalvaNIT;
    QPushButton* cmdAbbandonaNIT;

    // What the store step receives from a page.
    altrafonte::ValoriPagina valoriPagina(int pagina) const;

  private:
    void costruisciPagina(int pagina);
    void costruisciFinder();
    void InizializzaPagine();
    void PulisciPagina(int pagina);
    void ComboFonte_Click(int pagina);
    int SalvaFonte(int pagina);

    void cmdSalva_Click(int pagina);
    void cmdClear_Click(int pagina);
    void cmdEsciSalva_Click(int pagina);
    void cmdAbbandona_Click();
    void cmdAid_Click();
    void cmdListaStati_Click(int pagina);
    void lstFonte_Click(int pagina, QListWidgetItem* item);

    void ElencaNIT();
    void cmdCercaNIT_Click();
    void cmdSalvaNIT_Click();
    void optIntero_Click();
    void optParte_Click();
    void lstNIT_Click(QListWidgetItem* item);
    void txtLiberoNIT_Change();

    // Fills a list read from the archive; a table that cannot be read is told and leaves the
    // list empty.
    void riempi(QListWidget* lista, const Elenco& elenco);

    DocumentoInMemoria& m_doc;
    db::DatabasePtr m_db;
    altrafonte::TrattatiNIT m_trattati;
    bool m_completamento = false; // the treaty line box is being completed
    FuocoPagine* m_fuoco = nullptr;
};

} // namespace velk
