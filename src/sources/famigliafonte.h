#pragma once

#include "model/documento.h"

#include <QString>

#include <array>
#include <optional>

namespace velk {

// The source families of the family chooser, in the order of its options: the code it hands
// back in tipoFonteScelto and the option's caption.
struct FamigliaFonte {
    QString codice;  // "IT", "NIT/GEI", "NIC/GEC", "NS/GS", "FC", "FS"
    QString opzione; // the option's object name
    QString caption;
};
const std::array<FamigliaFonte, 6>& famiglieFonte();

inline const QString kFamigliaInterna = QStringLiteral("IT");

// The tab of the other-sources editor that a family opens: 0 "NIT/GEI", 1 "NIC/GEC", 2 "NS/GS",
// 3 "FC", 4 "FS"; -1 for "IT" and for anything else (the empty text of an abandoned choice).
int schedaAltraFonte(const QString& famiglia);

// cmdFonteT: the note after the current source's citation is copied into it; std::nullopt when
// nothing changes. A note already written gets "; " and the citation at its end; an empty one
// becomes "Nota a " and the citation for a document of type "03" (the first two characters of
// the type's text), "Commento a " and the citation for type "07", and stays empty for any other
// type. Nothing without a current source. The citation goes without its type mark.
std::optional<QString> notaConFonte(const QString& nota, const QString& testoTD,
                                    const DocumentoInMemoria& doc, qint64 indiceFonte);

} // namespace velk
