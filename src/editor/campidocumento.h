#pragma once

#include <QString>
#include <QStringList>

#include <array>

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
    // a stored code its list lacks, as the loader shows it) and the items each lists (filled by
    // CaricaCombo).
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

// Every box of the editor window that holds one of the values above, in the window's order: the
// control's object name, its value and, for the four combos, their items. The window gathers
// its boxes into CampiDocumento and shows them again through this one table.
struct CampoDocumento {
    const char* nome;
    QString CampiDocumento::*valore;
    QStringList CampiDocumento::*voci = nullptr; // a combo's items; nullptr for a text box
};
inline const std::array<CampoDocumento, 21>& campiDocumento()
{
    using C = CampiDocumento;
    static const std::array<CampoDocumento, 21> campi = {{
        {"txtCPer", &C::txtCPer},
        {"txtRivista", &C::txtRivista},
        {"txtFascicolo", &C::txtFascicolo},
        {"txtAnnata", &C::txtAnnata},
        {"txtVolume", &C::txtVolume},
        {"txtParte", &C::txtParte},
        {"txtSerie", &C::txtSerie},
        {"txtSuppl", &C::txtSuppl},
        {"txtSez", &C::txtSez},
        {"txtPagine", &C::txtPagine},
        {"txtGG", &C::txtGG},
        {"txtMM", &C::txtMM},
        {"txtAA", &C::txtAA},
        {"ComboTD", &C::comboTD, &C::vociTD},
        {"ComboTAbs", &C::comboTAbs, &C::vociTAbs},
        {"ComboBib", &C::comboBib, &C::vociBib},
        {"ComboLIN", &C::comboLIN, &C::vociLIN},
        {"txtID", &C::txtID},
        {"txtAnnoPr", &C::txtAnnoPr},
        {"txtTitolo", &C::txtTitolo},
        {"txtNota", &C::txtNota},
    }};
    return campi;
}

// The placeholders the four combos show when no code is chosen.
inline const QString kSegnapostoLIN = QStringLiteral("Lingua");
inline const QString kSegnapostoTD = QStringLiteral("Tipo documento");
inline const QString kSegnapostoTAbs = QStringLiteral("Tipo abstract");
inline const QString kSegnapostoBib = QStringLiteral("Tipo bibliografia");

} // namespace velk
