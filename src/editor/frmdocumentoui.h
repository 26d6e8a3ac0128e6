#pragma once

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace velk::Ui {

// The controls of the document editor window and their layout: three columns (the bibliographic
// frame; the title, authors and classification; the sources, the note and the text buttons)
// over the record commands. Tab goes through them in that reading order.
struct frmDocumento {
    // The window's page of controls, which scrolls where the window is too small for it.
    QScrollArea* scrDocumento = nullptr;

    // Bibliographic frame "Riferimenti bibliografici".
    QLineEdit* txtCPer = nullptr;
    QLineEdit* txtRivista = nullptr;
    QLineEdit* txtFascicolo = nullptr;
    QLineEdit* txtAnnata = nullptr;
    QLineEdit* txtVolume = nullptr;
    QLineEdit* txtParte = nullptr;
    QLineEdit* txtSerie = nullptr;
    QLineEdit* txtSuppl = nullptr;
    QLineEdit* txtSez = nullptr;
    QLineEdit* txtPagine = nullptr;
    QLineEdit* txtGG = nullptr;
    QLineEdit* txtMM = nullptr;
    QLineEdit* txtAA = nullptr;
    QComboBox* ComboTD = nullptr;
    QComboBox* ComboTAbs = nullptr;
    QComboBox* ComboBib = nullptr;
    QComboBox* ComboLIN = nullptr;

    // Document area.
    QLineEdit* txtID = nullptr;
    QLineEdit* txtAnnoPr = nullptr;
    QPlainTextEdit* txtTitolo = nullptr;
    QListWidget* lstResponsabilita = nullptr;
    QPushButton* cmdResponsabilitaN = nullptr;
    QPushButton* cmdResponsabilitaM = nullptr;
    QPushButton* cmdResponsabilitaD = nullptr;
    QListWidget* lstClassificazione = nullptr;
    QPushButton* cmdClasseN = nullptr;
    QPushButton* cmdClasseM = nullptr;
    QPushButton* cmdClasseD = nullptr;
    QListWidget* lstFonte = nullptr;
    QPushButton* cmdFonteN = nullptr;
    QPushButton* cmdFonteM = nullptr;
    QPushButton* cmdFonteD = nullptr;
    QPushButton* cmdFonteT = nullptr;
    QPlainTextEdit* txtNota = nullptr;
    QPushButton* cmdTraduzione = nullptr;
    QPushButton* cmdRiassunto = nullptr;
    QPushButton* cmdSommario = nullptr;
    QPushButton* cmdInTemaDi = nullptr;
    QPushButton* cmdEnglishAbstract = nullptr;
    QPushButton* cmdNota = nullptr;
    QPushButton* cmdNotaDoc = nullptr;

    // Record commands.
    QPushButton* cmdDuplica = nullptr;
    QPushButton* cmdIndietro = nullptr;
    QPushButton* cmdAvanti = nullptr;
    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdAbbandona = nullptr;
    QPushButton* cmdEsci = nullptr;

    void setupUi(QWidget* finestra);
};

} // namespace velk::Ui
