#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velk::altrafonte {

// One row of the archive's treaty table.
struct TrattatoNIT {
    qint64 idnit = 0;
    QString fonte; // the title
    QString nit;   // the short name
    QString numero;
    QString descrizione;
    QString data; // "dd/mm/yyyy"
};

// The treaty line of the finder and of page 0's free text: the key, ") " and the title. The
// international composer reads the key back from it.
QString rigaTrattato(qint64 idnit, const QString& fonte);
// The key at the head of a treaty line: the digits before its first ") ". None for a text that
// has no ") " or no number before it.
std::optional<qint64> chiaveRigaTrattato(const QString& riga);

// The treaty table of the open archive as one opening of the other-sources editor sees it.
// Treaties are listed in stored order until a treaty citation has been composed, and by key
// from then on. Without an archive the table has no rows.
class TrattatiNIT final {
  public:
    TrattatiNIT() = default;
    explicit TrattatiNIT(db::DatabasePtr db) : m_db(std::move(db)) {}

    // Every treaty line.
    QStringList ElencaNIT();
    // The lines of the treaties whose title holds the words, in stored order, by the finder's
    // mode (the whole title, or all, at least one or the exact sequence of the words, as the
    // document search reads them). No answer when the box holds no word: there is nothing to
    // look for.
    std::optional<QStringList> cercaNIT(const QString& parole, bool campoIntero,
                                        const QString& comboParte);
    // The row with this key; from now on the treaties are listed by key.
    std::optional<TrattatoNIT> trattato(qint64 idnit);

    bool ordineChiave() const { return m_ordineChiave; }

  private:
    db::DatabasePtr m_db;
    bool m_ordineChiave = false;
};

} // namespace velk::altrafonte
