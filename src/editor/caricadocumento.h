#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "platform/database.h"

#include <QHash>
#include <QStringList>

namespace velk {

// What a load hands the editor window besides the boxes and the in-memory document: the lines
// of its three list boxes, as the loaders write them, and the pictures of the text buttons.
struct DocumentoCaricato {
    QStringList lstResponsabilita;
    QStringList lstClassificazione;
    QStringList lstFonte;
    QHash<QString, QString> immagini; // button name ("cmdRiassunto") → picture file ("write-r.bmp")
};

// Loads document `id` of the archive: the five loaders in their order (authors, bibliographic
// data, classification, texts, sources). The boxes in `campi` must hold the cleared form with
// the combo items (CaricaCombo); campi.txtID is set to `id`. Database errors reach the caller
// as velk::Error: the editor then refuses to save the partly loaded document.
void CaricaDocumento(db::Database& db, qint64 id, CampiDocumento& campi, DocumentoInMemoria& doc,
                     DocumentoCaricato& caricato);

} // namespace velk
