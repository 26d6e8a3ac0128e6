#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "platform/database.h"

#include <QStringList>

namespace velk::test {

// The editor's boxes as a blank document shows them: the combos at their placeholders, every
// box empty, the review code "RDC".
void campiVuoti(CampiDocumento& campi);

// A rich document of the 2000 scheme with values the template archive holds, so that saving it
// asks nothing: 5 authors, 6 texts, 8 classification pairs, 10 sources of several families.
// Another `variante` changes something in every part of it.
void riempiDocumentoRicco(CampiDocumento& campi, DocumentoInMemoria& doc, int variante = 0);

// Appends a source reset as the source editors start one, with its kind, name and citation.
FonteRec& aggiungiFonte(DocumentoInMemoria& doc, const QString& tp, const QString& nome,
                        const QString& testo);

// Appends a source whose city the template lacks: saving it asks "Città nuova: aggiungere?".
void aggiungiFonteCittaNuova(DocumentoInMemoria& doc);

// Everything the archive holds about one document, row by row, ids of shared rows left out:
// two saves of the same content give the same lines.
QStringList improntaDocumento(db::Database& db, qint64 idDocumento);

} // namespace velk::test
