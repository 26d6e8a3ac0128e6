#pragma once

#include "editor/campidocumento.h"
#include "editor/frmdocumentoui.h"
#include "editor/navigazione.h"
#include "gui/uscita.h"
#include "platform/database.h"
#include "subeditors/dialogotesto.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <utility>

class QCloseEvent;
class QMdiArea;

namespace velk {

struct DocumentoCaricato;
enum class EsitoClassificazione;

// The document editor: one record of the open archive, new or stored, in a child window of the
// main window. Its boxes hold the bibliographic data; its three lists show the shared in-memory
// document (documentoCorrente()). The function keys act while one of the data-entry controls
// has the focus. It tells the main window what happened through its signals; it knows nothing
// of the main window's menus.
class frmDocumento final : public QWidget {
    Q_OBJECT
  public:
    // The editor in a new child window of `area`, not loaded yet: the caller connects its
    // signals, then opens it with apri(). The child window goes when the editor closes.
    static frmDocumento* crea(QMdiArea* area);

    explicit frmDocumento(QWidget* parent = nullptr);
    ~frmDocumento() override;

    // Loads the window (Form_Load) and shows it with the focus on the review code, the first
    // box the indexer fills: a new blank document with a proposed number (modalitaNuovo), or
    // the stored document `idDocumento`. The child window fills the main window's area, or has
    // the size `dimensione` where one is given.
    void apri(bool modalitaNuovo, qint64 idDocumento = 0, QSize dimensione = {});
    // Puts the focus on the review code, as after opening and after a step to another document.
    void fuocoIniziale();

    // Positions of the current author, classification entry and source, -1 for none.
    qint64 indiceResponsabilita = -1;
    qint64 indiceClassificazione = -1;
    qint64 indiceFonte = -1;

    // Whether the window was opened on a new document; stepping to a stored one ends it.
    bool modalitaNuovo() const { return m_modalitaNuovo; }
    // The number the window shows: its document's, or the one proposed for a new document.
    qint64 numeroDocumento() const;
    // False once the window has closed (it goes a moment later).
    bool aperto() const { return !m_chiuso; }

    // The picture of a text button ("cmdRiassunto" ...) from a file of the program folder.
    void impostaImmagine(const QString& pulsante, const QString& file);

    // Opening: code lists, then the blank new document or the stored one.
    void Form_Load(bool modalitaNuovo, qint64 idDocumento);

    // The size that shows every control without scrolling.
    QSize sizeHint() const override;

  signals:
    // The window closed (Abbandona, Esci after a save, the close box); nothing was saved by
    // the closing itself.
    void chiuso();
    // The number in txtID changed: another document is shown, or a new one got its number.
    void documentoCambiato(qint64 idDocumento);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void collegaComandi();
    void Form_Unload();
    void scarica();

    // Record commands.
    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void cmdSalva_Click();
    void cmdEsci_Click();
    void cmdAbbandona_Click();
    void cmdDuplica_Click();

    // The author and source lists shown again from the shared document, after a dialog that
    // changed it, whichever way the dialog was left.
    void ricostruisciListe();

    // List, text and source commands.
    void cmdResponsabilitaN_Click();
    void cmdResponsabilitaM_Click();
    void cmdResponsabilitaD_Click();
    void cmdClasseN_Click();
    void cmdClasseM_Click();
    void cmdClasseD_Click();
    // The classification list shown again when a dialog stored, and the focus placed.
    void mostraClassificazione(EsitoClassificazione esito);
    void cmdFonteN_Click();
    void cmdFonteM_Click();
    void cmdFonteD_Click();
    void cmdFonteT_Click();
    void cmdTraduzione_Click();
    void cmdNotaDoc_Click();
    void cmdRiassunto_Click();
    void cmdSommario_Click();
    void cmdInTemaDi_Click();
    void cmdEnglishAbstract_Click();
    // The picture a text dialog hands back for the button of the text it stored.
    void mostraImmagine(const std::optional<ImmagineTesto>& immagine);

    void SvuotaDocumento();
    void CaricaDocumento();
    void CaricaCombo();
    // Runs the save and shows its outcome. A refusal that names a box puts the focus there and
    // sets *focusSulCampo.
    bool salva(bool* focusSulCampo = nullptr);
    void passo(Verso verso);
    void mostraModalita();

    void InoltraTasto(int tasto);
    void selezionaTutto(QWidget* casella);
    void lstResponsabilita_GotFocus();
    void txtCPer_LostFocus();
    void verificaRivista();

    CampiDocumento raccogliCampi() const;
    void mostraCampi(const CampiDocumento& campi);
    void mostraCaricato(const DocumentoCaricato& caricato);
    void svuotaListe();
    // Where the focus goes once a dialog opened by a button, or a button's command, has ended
    // (see the definition). `accanto`: the list the command changes, or the box the button
    // belongs to.
    void fuocoDopoDialogo(QWidget* accanto = nullptr);

    Ui::frmDocumento m_ui;
    db::DatabasePtr m_db;
    bool m_modalitaNuovo = false;
    bool m_nuovoDocumento = false;
    // A document that could not be read whole must not overwrite the stored one.
    bool m_caricamentoIncompleto = false;
    bool m_chiuso = false;
    bool m_inMostra = false; // the window is being shown
    ControlloUscita m_uscitaCPer{[this] { verificaRivista(); }};

    // The boxes of campiDocumento(), found once by their names.
    QVector<std::pair<const CampoDocumento*, QWidget*>> m_caselle;
    // The controls that pass the function keys on, and the boxes that select their text.
    QList<QWidget*> m_controlliDati;
    QList<QWidget*> m_caselleSelezione;
    // The data-entry control that had the focus last.
    QPointer<QWidget> m_ultimaCasella;
};

} // namespace velk
