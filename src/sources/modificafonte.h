#pragma once

#include "model/documento.h"

#include <QString>

#include <array>

namespace velk {

// A text box of the all-fields source editor and the field of the source that it shows and
// takes back. The citation box ("txtTesto") and the two check boxes are handled apart: the
// citation is shown with its type mark, the flags are ticks.
struct CasellaFonte {
    const char* nome;
    QString FonteRec::*campo;
};
// In the order the editor fills them.
const std::array<CasellaFonte, 22>& caselleFonte();

// The citation as the source list shows it, without a deletion mark: the text, followed by
// "*" & tp & "*" for a source outside the Italian family.
QString testoConMarca(const FonteRec& f);

// The month box takes a month's name ("gennaio" to "dicembre", as the save turns it into its
// number) or nothing.
bool meseAccettato(const QString& mese);
inline const QString kMsgMeseNonValido = QStringLiteral(
    "Il mese va scritto per esteso, in lettere minuscole (da \"gennaio\" a \"dicembre\"), "
    "oppure lasciato vuoto.");

// "Esci e salva" of the all-fields editor: the boxes' values (`caselle`: every text field, the
// citation as typed, the two ticks) go into the source at `indice`, the citation without the
// type mark it is shown with at its end; the source's key and its deletion mark stay. False, and
// nothing written, when the position names no source.
bool ApplicaModificaFonte(DocumentoInMemoria& doc, qint64 indice, const FonteRec& caselle);

} // namespace velk
