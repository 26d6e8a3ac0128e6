/*
 * Moves the editor between documents of TabDocumento and blanks it for a new one. NumeroDocumento
 * turns the txtID text into a key, and PassoDocumento steps from that key either over the whole
 * table or over the hits TrovatiAttivi hands it. SvuotaDocumento clears the boxes and the
 * in-memory document and uses NumeroProposto to fill an empty txtID.
 */
#include "editor/navigazione.h"

#include "model/modulevelkeditor.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

bool esisteDocumento(db::Database& db, qint64 id)
{
    // A lookup by key: any row at all means the document exists.
    return !db.openRecordset(
                  QStringLiteral("SELECT IDDocumento FROM TabDocumento WHERE IDDocumento = ?1"),
                  {id})
                .eof();
}

std::optional<qint64> passoSuTabella(db::Database& db, qint64 numero, Verso verso)
{
    const bool avanti = verso == Verso::Avanti;
    // One query per direction: the nearest key strictly beyond `numero`, so a number without a row
    // still has a neighbour.
    const std::optional<qint64> vicino =
        db::firstInteger(db,
                         avanti ? QStringLiteral("SELECT MIN(IDDocumento) AS id FROM TabDocumento "
                                                 "WHERE IDDocumento > ?1")
                                : QStringLiteral("SELECT MAX(IDDocumento) AS id FROM TabDocumento "
                                                 "WHERE IDDocumento < ?1"),
                         {numero});
    if (vicino)
        return vicino;
    // Past the end: round to the other end.
    return db::firstInteger(db,
                            avanti
                                ? QStringLiteral("SELECT MIN(IDDocumento) AS id FROM TabDocumento")
                                : QStringLiteral("SELECT MAX(IDDocumento) AS id FROM TabDocumento"),
                            {});
}

// Walking the table row by row and stopping at the first hit comes to the same as taking the
// hits in key order after `numero`, then from the start round to `numero` itself, and showing
// the first one that still has a row; a hit without a row is stepped over like any non-hit.
std::optional<qint64> passoSuTrovati(db::Database& db, qint64 numero, Verso verso,
                                     QVector<qint64> trovati)
{
    std::sort(trovati.begin(), trovati.end());
    // Duplicates are dropped so that no hit is checked twice during the single pass.
    trovati.erase(std::unique(trovati.begin(), trovati.end()), trovati.end());
    if (verso == Verso::Indietro)
        std::reverse(trovati.begin(), trovati.end());
    const auto oltre = [&](qint64 id) {
        return verso == Verso::Avanti ? id > numero : id < numero;
    };
    const auto primoOltre = std::find_if(trovati.begin(), trovati.end(), oltre);
    // The walk starts just past `numero` and ends on it. Example: hits {3,7,9}, numero 7: forward
    // gives {9,3,7}; back, reversed to {9,7,3}, gives {3,9,7}.
    std::rotate(trovati.begin(), primoOltre, trovati.end());
    for (qint64 id : trovati)
        if (esisteDocumento(db, id))
            return id;
    return std::nullopt;
}

} // namespace

qint64 NumeroDocumento(const QString& txtID)
{
    const double n = val(txtID);
    // Kept below the qint64 maximum (about 9.22e18), so the conversion cannot overflow; NaN and
    // infinities also give 0.
    constexpr double kLimite = 9.0e18;
    if (!std::isfinite(n) || std::abs(n) >= kLimite)
        return 0;
    return roundHalfEven(n);
}

qint64 NumeroProposto(db::Database& db)
{
    const std::optional<qint64> ultimo =
        db::firstInteger(db, QStringLiteral("SELECT MAX(IDDocumento) AS id FROM TabDocumento"), {});
    // Example: highest key 41 proposes 42.
    return ultimo ? *ultimo + 1 : 1;
}

std::optional<qint64> PassoDocumento(db::Database& db, qint64 numero, Verso verso,
                                     const QVector<qint64>* trovati)
{
    if (trovati)
        return passoSuTrovati(db, numero, verso, *trovati);
    return passoSuTabella(db, numero, verso);
}

std::optional<QVector<qint64>> TrovatiAttivi(const ModuleVelkEditor& modulo)
{
    if (!modulo.ricercaAttiva)
        return std::nullopt;
    // nTrovati is clamped to 0..size, so a negative or too large count never makes first() read
    // past the list.
    const qsizetype n = qsizetype(std::clamp<qint64>(modulo.nTrovati, 0, modulo.idTrovati.size()));
    return modulo.idTrovati.first(n);
}

void SvuotaDocumento(db::Database& db, CampiDocumento& campi, DocumentoInMemoria& doc)
{
    if (campi.txtID.isEmpty())
        campi.txtID = QString::number(NumeroProposto(db));
    if (!campi.vociLIN.isEmpty())
        campi.comboLIN = campi.vociLIN.first();
    for (QString* box :
         {&campi.txtCPer, &campi.txtRivista, &campi.txtParte, &campi.txtSerie, &campi.txtVolume,
          &campi.txtAnnata, &campi.txtPagine, &campi.txtTitolo, &campi.txtNota, &campi.txtSuppl,
          &campi.txtAA, &campi.txtGG, &campi.txtMM, &campi.txtFascicolo, &campi.txtSez})
        box->clear();
    // The boxes are cleared before the document, so txtID keeps its proposed number.
    doc.svuota();
}

} // namespace velk
