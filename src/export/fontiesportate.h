#pragma once

#include "export/recordesportazione.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace velk::db {
class Database;
}

namespace velk {

class TextWriter;
struct DocumentoEsportato;

// One cited source of a document as the export reads it: a text without value is the empty
// text, an id without value 0.
struct RigaFonte {
    qint64 idFonte = 0;
    qint64 fonte = 0; // key of the source's name row
    QString tp, testo, numero, anno, mese, giorno, articolo, ripa, comma, ripc, lettera, allegato,
        altro;
    bool ordinanza = false;
    qint64 idStato = 0, idMinistero = 0, idAmministrazione = 0, idAutorita = 0, idRegione = 0,
           idProvincia = 0, idCitta = 0, idSezione = 0;
};

// The document's sources in link order, read once for both source fields; a source linked twice
// comes twice.
QVector<RigaFonte> leggiFontiDocumento(db::Database& db, qint64 idDocumento);
// The same into `fonti`, whose rows and texts keep their memory for the next document.
void leggiFontiDocumento(db::Database& db, qint64 idDocumento, QVector<RigaFonte>& fonti);

// The source names and lookup tables, loaded once for a run. A lookup answers the row in the
// tables, nullptr when the table has no row of that key; a column without value reads as the
// empty text.
class TabelleFonti final {
  public:
    explicit TabelleFonti(db::Database& db);

    struct Interna {
        QString nome; // FonteNorm
        QString urn;  // the URN prefix of the kind of act
    };
    struct Comunitaria {
        QString nome; // FonteCom
        QString settore, codice, annoF;
    };
    struct Regione {
        QString nome;
        QString urn; // codRegioneURN
    };

    const Interna* interna(qint64 id) const;
    const Comunitaria* comunitaria(qint64 id) const;
    const QString* internazionale(qint64 id) const; // FonteInt
    const QString* canonica(qint64 id) const;       // FonteCan
    const QString* stato(qint64 id) const;
    const QString* ministero(qint64 id) const;       // MinisteroNorm
    const QString* amministrazione(qint64 id) const; // AmministrazioneNorm
    const QString* autorita(qint64 id) const;        // AutoritaNorm
    const Regione* regione(qint64 id) const;
    const QString* provincia(qint64 id) const;
    const QString* citta(qint64 id) const;
    const QString* sezione(qint64 id) const; // sigla

  private:
    QHash<qint64, Interna> m_interne;
    QHash<qint64, Comunitaria> m_comunitarie;
    QHash<qint64, Regione> m_regioni;
    QHash<qint64, QString> m_internazionali, m_canoniche, m_stati, m_ministeri, m_amministrazioni,
        m_autorita, m_province, m_citta, m_sezioni;
};

// The CELEX number of an EU source from its row and its name row: one blank when the name row
// is missing, the empty text when the name has no sector; the year part of the name of key 5
// follows the production year in the delivery prefix.
QString CelexFonte(const RigaFonte& fonte, const TabelleFonti& tabelle,
                   const QString& prefissoDocID);

// The catalogue check of a legislation source: 0 the catalogue holds the act, 1 it is not of a
// kind the catalogue lists, 2 the catalogue does not confirm it. It may throw when the catalogue
// cannot be opened; the run then stops.
using VerificaCatalogoFonte = std::function<int(const RigaFonte&)>;

// Field "10": every citation text with its type mark (a source outside family "IT" whose text
// holds no "*"), joined by "\", even when empty; the four source checks into `errFonte`; without
// sources "Manca fonte: " into `errori` when `controlloFonti` is set, and no field.
void EsportaTestoFonti(const DocumentoEsportato& doc, const QVector<RigaFonte>& fonti,
                       bool controlloFonti, const VerificaCatalogoFonte& verificaCatalogo,
                       CampiRecord& campiRecord, TextWriter& errori, TextWriter& errFonte);

// The structured descriptor of one source: the 21 subfields "^t" … "^u" (two "^e" when both
// the administration and the authority are given).
QString descrittoreFonte(const RigaFonte& fonte, const TabelleFonti& tabelle,
                         const QString& prefissoDocID);

// Field "22": the descriptors of the document's sources joined by "\"; nothing without sources.
void EsportaFontiIsis(const QVector<RigaFonte>& fonti, const TabelleFonti& tabelle,
                      const QString& prefissoDocID, CampiRecord& campiRecord);

} // namespace velk
