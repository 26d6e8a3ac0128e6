#pragma once

#include <QDialog>

#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velk {

// "Immissione testo": asks the extended form of a lookup value that the save is adding. The
// caller sets Label1 to the kind's prefix and the short form, shows the window modal and reads
// testoEsteso(); only Conferma hands a text back.
class frmImmissioneTesto final : public QDialog {
    Q_OBJECT
  public:
    explicit frmImmissioneTesto(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label1;
    QPlainTextEdit* Text1;
    QPushButton* cmdOK;

    // What Conferma stored, with CR LF line breaks; empty until then.
    const QString& testoEsteso() const { return m_testoEsteso; }

  private:
    void Form_Load();
    void cmdOK_Click();

    QString m_testoEsteso;
};

// The extended form of a new lookup value, asked in frmImmissioneTesto: what the editor hands
// the save as ContestoSalvataggio::formaEstesa. `etichetta` is the kind's prefix
// ("Ministero: "), `breve` the value as the source holds it. The empty text when the window was
// closed without Conferma.
std::optional<QString> ChiediFormaEstesa(const QString& etichetta, const QString& breve);

// Whether to add a new lookup value ("Città nuova: aggiungere?"), asked in a Yes/No box titled
// "Attenzione": what the editor hands the save as ContestoSalvataggio::confermaNuovoValore.
bool ConfermaNuovoValore(const QString& domanda);

} // namespace velk
