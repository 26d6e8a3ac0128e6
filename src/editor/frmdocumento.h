#pragma once

#include "editor/campidocumento.h"
#include "editor/navigazione.h"
#include "editor/salvadocumento.h"
#include "platform/database.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QCloseEvent;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;

namespace velk {

struct DocumentoCaricato;

// Switches the main window's menus "Aggiornamento", "Stampa", "Esporta" and "Utilità" off
// (false) while the editor is open and on (true) again when it closes.
using AbilitaMenuDocumento = std::function<void(bool abilitati)>;

// The document editor: one record of the open archive, new (modulo().modalitaNuovo) or the one
// numbered modulo().idDocumentoScelto, in a child window of the main window. Its boxes hold the
// bibliographic data; its three lists show the shared in-memory document (documentoCorrente()).
// The function keys act while one of the data-entry controls has the focus.
class frmDocumento final : public QWidget {
    Q_OBJECT
  public:
    // Opens the editor as a modeless child of `area` on the open archive and returns it. There
    // is one editor at a time: while one is open it is brought forward instead.
    static frmDocumento* apri(QMdiArea* area, AbilitaMenuDocumento abilitaMenu);
    // The open editor, or nullptr.
    static frmDocumento* istanza();
    // The number of the document the open editor shows; 0 when none is open.
    static qint64 documentoAperto();

    // How the save asks for the extended form of a new lookup value; until a dialog for it is
    // installed the save gets no answer (an empty extended form).
    using RichiestaFormaEstesa = decltype(ContestoSalvataggio::formaEstesa);
    static void impostaRichiestaFormaEstesa(RichiestaFormaEstesa richiesta);

    explicit frmDocumento(AbilitaMenuDocumento abilitaMenu, QWidget* parent = nullptr);
    ~frmDocumento() override;

    // Positions of the current author, classification entry and source, -1 for none.
    qint64 indiceResponsabilita = -1;
    qint64 indiceClassificazione = -1;
    qint64 indiceFonte = -1;

    // The picture of a text button ("cmdRiassunto" ...) from a file of the program folder.
    void impostaImmagine(const QString& pulsante, const QString& file);

    // Opening: menus off, code lists, then the blank new document or the chosen one.
    void Form_Load();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void creaControlli();
    void Form_Unload();
    void scarica();

    // Record commands.
    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void cmdSalva_Click();
    void cmdEsci_Click();
    void cmdAbbandona_Click();
    void cmdDuplica_Click();

    void SvuotaDocumento();
    void CaricaDocumento();
    void CaricaCombo();
    bool salva();
    void passo(Verso verso);
    void mostraModalita();

    void InoltraTasto(int tasto);
    void selezionaTutto(QWidget* casella);
    void lstResponsabilita_GotFocus();
    void txtCPer_LostFocus();

    CampiDocumento raccogliCampi() const;
    void mostraCampi(const CampiDocumento& campi);
    void mostraCaricato(const DocumentoCaricato& caricato);
    void svuotaListe();

    AbilitaMenuDocumento m_abilitaMenu;
    db::DatabasePtr m_db;
    bool m_nuovoDocumento = false;
    // A document that could not be read whole must not overwrite the stored one.
    bool m_caricamentoIncompleto = false;
    bool m_chiuso = false;
    bool m_controlloRivista = false;

    // Bibliographic frame.
    QLineEdit* m_txtCPer;
    QLineEdit* m_txtRivista;
    QLineEdit* m_txtFascicolo;
    QLineEdit* m_txtAnnata;
    QLineEdit* m_txtVolume;
    QLineEdit* m_txtParte;
    QLineEdit* m_txtSerie;
    QLineEdit* m_txtSuppl;
    QLineEdit* m_txtSez;
    QLineEdit* m_txtPagine;
    QLineEdit* m_txtGG;
    QLineEdit* m_txtMM;
    QLineEdit* m_txtAA;
    QComboBox* m_ComboTD;
    QComboBox* m_ComboTAbs;
    QComboBox* m_ComboBib;
    QComboBox* m_ComboLIN;

    // Document area.
    QLineEdit* m_txtID;
    QLineEdit* m_txtAnnoPr;
    QPlainTextEdit* m_txtTitolo;
    QListWidget* m_lstResponsabilita;
    QListWidget* m_lstClassificazione;
    QListWidget* m_lstFonte;
    QPlainTextEdit* m_txtNota;

    // Record commands.
    QPushButton* m_cmdDuplica;
    QPushButton* m_cmdIndietro;
    QPushButton* m_cmdAvanti;
    QPushButton* m_cmdSalva;
    QPushButton* m_cmdAbbandona;
    QPushButton* m_cmdEsci;

    // Every picture button by name, and the buttons the function keys press.
    QHash<QString, QPushButton*> m_pulsanti;
    QHash<int, QPushButton*> m_tasti;
    QList<QWidget*> m_controlliDati;
    QList<QWidget*> m_caselleSelezione;

    static QPointer<frmDocumento> s_istanza;
};

} // namespace velk
