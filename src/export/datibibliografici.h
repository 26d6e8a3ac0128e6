#pragma once

#include "export/recordesportazione.h"

#include <QHash>
#include <QString>

#include <optional>

namespace velk::db {
class Database;
}

namespace velk {

class TextWriter;
struct DocumentoEsportato;
struct TestiDocumento;

// The bibliography types (TabBib), loaded once for a run.
class TipiBibliografia final {
  public:
    explicit TipiBibliografia(db::Database& db);
    // TipoBibliografia of a code, letter case ignored as the archive's keys are; nullopt when the
    // table has no such row.
    std::optional<QString> tipo(const QString& bib) const;

  private:
    QHash<QString, QString> m_tipi;
};

// What the bibliographic builder found, for the driver's own line and the classification.
struct EsitoDatiBibliografici {
    bool numeroTrovato = false;  // the TabRifBibl row of the document's IDRifBibl
    bool rivistaTrovata = false; // its TabRivista row
    bool bibTrovato = false;     // the TabBib row of a Bib that is not empty
    // The issue date makes it 2000 or later: the 2000 classification scheme applies. An issue
    // without a date keeps the 1999 scheme, as the editor does for an empty year.
    bool anno2000 = false;
};

// Whether the driver writes its "Errori sui dati bibliografici" line for the document: a value
// of the row is missing, or a row it names is not there.
bool datiBibliograficiIncompleti(const DocumentoEsportato& doc,
                                 const EsitoDatiBibliografici& esito);

// Fields " 5", "14" and "21" of a document, appended whole in that order, with the findings of
// the issue date, issue number, pages and codes written to `errori` one line each. A missing
// issue, review or bibliography row leaves its pieces out and is told in the result.
EsitoDatiBibliografici EsportaDatiBibliografici(db::Database& db, const TipiBibliografia& tipiBib,
                                                const DocumentoEsportato& doc,
                                                const TestiDocumento& testi,
                                                CampiRecord& campiRecord, TextWriter& errori);

} // namespace velk
