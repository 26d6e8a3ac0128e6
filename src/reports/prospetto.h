#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

struct DatiConsegna;
struct EsitoUscita;

// The abstract types the summary table counts, in the order of its columns.
inline constexpr std::array<const char*, 6> kTipiAbstract = {"400", "500", "600",
                                                             "700", "800", "900"};
using ConteggiTAbs = std::array<qint64, kTipiAbstract.size()>;

// The number of documents of one review issue by abstract type: the documents whose issue
// belongs to review `idRivista`, has a date ending with `anno` and, when `fascicolo` is not
// empty, that issue number (letter case ignored, as every text comparison of the archive).
// The statement counts for one row; the run takes all its counts from ConteggiProspetto.
qint64 ContaDocTAbs(db::Database& db, qint64 idRivista, const QString& fascicolo,
                    const QString& anno, const QString& tipoAbstract);

// Every count of the summary table from one grouped query, with the same answers as
// ContaDocTAbs: an empty issue number takes in the whole year of its review.
class ConteggiProspetto final {
  public:
    explicit ConteggiProspetto(db::Database& db);
    // `anno` without value stands for an issue without a date, which no year matches.
    ConteggiTAbs conteggi(qint64 idRivista, const QString& fascicolo, const QVariant& anno) const;

  private:
    QHash<QString, ConteggiTAbs> m_perFascicolo;
    QHash<QString, ConteggiTAbs> m_perAnno;
};

// "prospetto " and the delivery code, ".rtf" or ".html".
QString nomeProspetto(bool rtf, const QString& consegna);

// The summary table onto `device`: one row per review issue the documents refer to, with its
// six counts and their total. The RTF form starts from the header template `testata`.
void scriviProspettoRTF(db::Database& db, const DatiConsegna& dati, const QString& testata,
                        QIODevice* device);
void scriviProspettoHTML(db::Database& db, const DatiConsegna& dati, QIODevice* device);

// The runs the menu starts: delivery data, usage flag "6", the file of the "dump" folder
// replaced once it is whole; "Fine stampa prospetto", or what stopped the run.
EsitoUscita StampaProspettoRTF(db::Database& db);
EsitoUscita StampaProspettoHTML(db::Database& db);

} // namespace velk
