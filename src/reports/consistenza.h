#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

struct DatiConsegna;
struct EsitoUscita;

// The number of documents of one review issue: the documents whose issue belongs to review
// `idRivista` and has exactly that date and that issue number (letter case ignored, as every
// text comparison of the archive). A `fascicolo` or `data` without value matches only the
// issues that have none, never an issue whose number is typed "<Null>".
qint64 ContaDocFascicolo(db::Database& db, const QVariant& fascicolo, const QVariant& data,
                         qint64 idRivista);

// Every count of the listing from one grouped query, with the same answers as
// ContaDocFascicolo.
class ConteggiConsistenza final {
  public:
    explicit ConteggiConsistenza(db::Database& db);
    qint64 conteggio(const QVariant& fascicolo, const QVariant& data, qint64 idRivista) const;

  private:
    QHash<QString, qint64> m_conteggi;
};

// "consistenza." and the delivery code.
QString nomeConsistenza(const QString& consegna);

// The listing onto `device`: one line per review issue the documents refer to, its count
// right-aligned, then the sum of the counts and the delivery's range of DocIDs. Returns the
// message that sets the sum beside the number of documents.
QString scriviConsistenza(db::Database& db, const DatiConsegna& dati, QIODevice* device);

// The run the menu starts: delivery data, usage flag "5", the listing into the "dump" folder.
// "Fine stampa consistenza", or what stopped the run; once the file is whole, the sum beside
// the number of documents comes first among the outcome's avvisi.
EsitoUscita StampaConsistenza(db::Database& db);

} // namespace velk
