#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "model/pulsantitesto.h"
#include "platform/avviso.h"
#include "platform/database.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace velk {

// What a load hands the editor window besides the boxes and the in-memory document: the lines
// of its three list boxes, as the loaders write them, and the pictures of the text buttons.
struct DocumentoCaricato {
    QStringList lstResponsabilita;
    QStringList lstClassificazione;
    QStringList lstFonte;
    QHash<QString, QString> immagini; // button name ("cmdRiassunto") → picture file ("write-r.bmp")
    QVector<Avviso> avvisi;           // what the editor tells the user once the load is shown
};

// Loads document `id` of the archive: the five loaders in their order (authors, bibliographic
// data, classification, texts, sources). The boxes in `campi` must hold the cleared form with
// the combo items (CaricaCombo); campi.txtID is set to `id`. Database errors reach the caller
// as velk::Error: the editor then refuses to save the partly loaded document.
void CaricaDocumento(db::Database& db, qint64 id, CampiDocumento& campi, DocumentoInMemoria& doc,
                     DocumentoCaricato& caricato);

// The five steps of a load, for the document whose number stands in campi.txtID (its leading
// number, 0 when it has none). Each reads by key with bound values and returns links in the
// order they were written; each throws velk::Error when the archive fails it.

// Authors and editors: doc.responsabilita and caricato.lstResponsabilita.
void CaricaResponsabilita(db::Database& db, const CampiDocumento& campi, DocumentoInMemoria& doc,
                          DocumentoCaricato& caricato);
// The frame "Riferimenti bibliografici": the four combos (their voci must be filled), pages,
// review code and title, issue fields and the date split into txtGG, txtMM and txtAA. A stored
// review code the review table does not know is told through caricato.avvisi.
void CaricaRiferimentiBibliografici(db::Database& db, CampiDocumento& campi,
                                    DocumentoCaricato& caricato);
// Classification entries of the scheme that campi.txtAA chooses.
void CaricaClassificazioni(db::Database& db, const CampiDocumento& campi, DocumentoInMemoria& doc,
                           DocumentoCaricato& caricato);
// Title, note, the seven long texts and the pictures of the seven text buttons.
void CaricaTesti(db::Database& db, CampiDocumento& campi, DocumentoInMemoria& doc,
                 DocumentoCaricato& caricato);
// Cited sources, their names and lookup texts back from keys, the month back to its name.
void CaricaFonti(db::Database& db, const CampiDocumento& campi, DocumentoInMemoria& doc,
                 DocumentoCaricato& caricato);

} // namespace velk
