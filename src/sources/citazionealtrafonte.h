#pragma once

#include "sources/citazione.h"

#include <QString>

#include <optional>

namespace velk::altrafonte {

using velk::chiudiCitazione;
using velk::EsitoFonte;
using velk::fonteRifiutata;
using velk::kMese;
using velk::kRegione;
using velk::kRipartizione;

// One page of the other-sources editor as the window hands it to the store step: the text of
// every control of the page, shown or hidden. Members carry the controls' names. A default page
// is a cleared one; every member has its default, so a page can be written with designated
// initializers naming only the controls that hold something.
struct ValoriPagina {
    QString ComboFonte{};              // the kind combo's text
    std::optional<QString> lstFonte{}; // the line selected in the name list, if any
    QString txtArt{};
    QString ComboRipA = kRipartizione;
    QString txtComma{};
    QString ComboRipC = kRipartizione;
    QString txtLett{};
    QString txtNumP{};
    QString txtAll{};
    QString txtGG{};
    QString ComboMese = kMese;
    QString txtAA{};
    QString txtN{};
    QString txtLibero{};
    QString txtStato{}; // page 2
    bool chkDecr = false;
    bool chkOrd = false;
    QString txtInfo1{};              // city, page 3
    QString txtInfo2{};              // court section, pages 0 and 1
    QString ComboRegione = kRegione; // page 3
};

// The other-sources editor's citation: the common pieces, its free text and its outcome.
class CitazioneAltraFonte final : public Citazione<ValoriPagina> {
  public:
    using Citazione::Citazione;

    // The free text as " (" & value & ")" into `altro`, when given.
    void libero();

    // The closing pass and the text into `testo`; the element is stored.
    EsitoFonte chiudi()
    {
        Citazione::chiudi();
        return fonteSalvata();
    }
};

} // namespace velk::altrafonte
