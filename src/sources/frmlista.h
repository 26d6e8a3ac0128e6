#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velk {

// "Lista": a list of lines from which the user picks one with a double click. The pick is
// handed back in `voceScelta`; "&Annulla", the close box and Esc hand back the empty text.
class frmLista final : public QDialog {
    Q_OBJECT
  public:
    frmLista(QString& voceScelta, const QStringList& righe, QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* lstLista;
    QPushButton* cmdEsci;

    void reject() override;

  private:
    void lstLista_DblClick(QListWidgetItem* item);

    QString& m_voceScelta;
};

// Empties `voceScelta`, shows the lines in the picker and answers the line picked; the empty
// text when the user cancelled.
QString scegliDaLista(const QStringList& righe, QWidget* parent);

} // namespace velk
