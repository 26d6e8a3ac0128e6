#pragma once

#include "gui/uscita.h"
#include "subeditors/contestoclassificazione.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velk {

// Classification entries of the 2000 scheme: a systematic code with descriptor codes, a starred
// descriptor or nothing. In new mode (doc->nuovaClassificazione) "Esci e salva" appends one
// entry per descriptor of the list; in modify mode it rewrites the entry at
// indiceClassificazione. Either way it closes accepted, and the document editor then shows its
// list again; "Abbandona" and the close box change nothing. Create one per opening: the
// controls shown depend on the mode at creation.
class frmClassificazione final : public QDialog {
    Q_OBJECT
  public:
    explicit frmClassificazione(ContestoClassificazione ctx, QWidget* parent = nullptr);

    // The public operations the document editor runs while it prepares the dialog.
    void cmdDescrittoreN_Click();
    void txtSistematico_LostFocus();

    // The boxes the document editor fills before it shows the dialog.
    QLineEdit* txtSistematico() const { return m_txtSistematico; }
    QLineEdit* txtDescrittore() const { return m_txtDescrittore; }
    QLineEdit* txtAsteriscato() const { return m_txtAsteriscato; }
    QListWidget* lstDescrittore() const { return m_lstDescrittore; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void cmdAbbandona_Click();
    void cmdAsteriscati_Click();
    void cmdDescrittoreD_Click();
    void cmdEsci_Click();
    void txtDescrittore_Invio();
    void Form_Load();
    void PreparaForm();
    void labelD_Click();
    void LabelS_Click();
    void lstAsteriscato_Click(QListWidgetItem* item);

    bool nuovaClassificazione() const { return m_ctx.doc->nuovaClassificazione; }
    // Seeks txtDescrittore; a wrong code is told and the box emptied. Nullopt when not found.
    std::optional<QString> cercaDescrittoreConAvviso();

    void verificaSistematico();

    ContestoClassificazione m_ctx;
    ControlloUscita m_uscitaSistematico{[this] { verificaSistematico(); }};

    QLineEdit* m_txtSistematico;
    QLabel* m_LabelS;
    QLineEdit* m_txtDescrittore;
    QLabel* m_labelD;
    QListWidget* m_lstDescrittore;
    QPushButton* m_cmdDescrittoreN;
    QPushButton* m_cmdDescrittoreD;
    QLineEdit* m_txtAsteriscato;
    QListWidget* m_lstAsteriscato;
    QPushButton* m_cmdAsteriscati;
    QPushButton* m_cmdEsci;
    QPushButton* m_cmdAbbandona;
    QLabel* m_Label4;
    QLabel* m_Label5;
    QLabel* m_Label7;
};

} // namespace velk
