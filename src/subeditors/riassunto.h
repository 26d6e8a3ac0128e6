#pragma once

#include "model/documento.h"

#include <QString>

namespace velk {

// One mode of the long-text dialog: which text of the document it edits, its captions, the
// editor button that shows whether the text is filled, and the dictionary of its checks.
struct ModoRiassunto {
    QString tipoRiassunto;
    QString caption;
    QString etichetta;
    QString pulsante;
    QString lingua;
    QString DocumentoInMemoria::*testo;
};

// The mode of `tipoRiassunto` ("0" to "3"); nullptr for any other value.
const ModoRiassunto* modoRiassunto(const QString& tipoRiassunto);

// The text to store: every carriage-return-plus-line-feed pair removed, the lines joined directly.
QString testoDaSalvare(const QString& testo);
// The picture of a text button: "write.bmp" for an empty text, "write-r.bmp" for a filled one.
QString immagineTesto(const QString& testo);

} // namespace velk
