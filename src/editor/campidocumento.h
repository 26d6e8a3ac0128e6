#pragma once

#include <QString>
#include <QStringList>

namespace velk {

// The values of the document editor's own boxes, as texts, so that the loaders and the save can
// live in the core library: the window copies its controls into this before a save and shows
// what a loader wrote into it. Names are the controls' names.
struct CampiDocumento {
    // Bibliographic frame.
    QString txtCPer;
    QString txtRivista;
    QString txtFascicolo;
    QString txtAnnata;
    QString txtVolume;
    QString txtParte;
    QString txtSerie;
    QString txtSuppl;
    QString txtSez;
    QString txtPagine;
    QString txtGG;
    QString txtMM;
    QString txtAA;

    // The four code combos: the text each shows (an item "code|description", a placeholder, or
    // what the user typed) and the items each lists (filled by CaricaCombo).
    QString comboLIN;
    QString comboTD;
    QString comboTAbs;
    QString comboBib;
    QStringList vociLIN;
    QStringList vociTD;
    QStringList vociTAbs;
    QStringList vociBib;

    // Document area.
    QString txtID;
    QString txtAnnoPr;
    QString txtTitolo;
    QString txtNota;
};

// The placeholders the four combos show when no code is chosen.
inline const QString kSegnapostoLIN = QStringLiteral("Lingua");
inline const QString kSegnapostoTD = QStringLiteral("Tipo documento");
inline const QString kSegnapostoTAbs = QStringLiteral("Tipo abstract");
inline const QString kSegnapostoBib = QStringLiteral("Tipo bibliografia");

} // namespace velk
