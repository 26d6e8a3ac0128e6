#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

namespace velk {

namespace db {
class Database;
}

// What a check knows beyond its dictionary: the program's word lists of legal writing for one
// language, and the names of the open archive's reference tables.
struct ParoleNote {
    QSet<QString> abbreviazioni; // lower case, with the final full stop: "art.", "it."
    // Phrases by their first word, all lower case: "erga" gives {"erga", "omnes"}.
    QHash<QString, QVector<QStringList>> locuzioni;
    QSet<QString> nomi;                          // words of the archive's names, lower case
    QVector<std::pair<QString, QString>> errori; // classic misspellings: wrong form, correction
    QSet<QString> romani; // real words spelt like a lower-case Roman numeral ("di", "mix")

    bool abbreviazione(const QString& parolaSenzaPunto) const;
};

// The lists of the language of `lingua` ("it_IT", "en_US"); Latin phrases, abbreviations and
// leading cases belong to every language.
ParoleNote paroleNote(const QString& lingua);

// Makes known the words and the abbreviations of some names ("Cass. civ. sez. un.", "Rivista di
// diritto civile").
void aggiungiNomi(ParoleNote& note, const QStringList& nomi);

// The names in the archive's reference tables: the reviews with their codes, the names of the
// legal sources and courts of every family, the authorities and the places. A table or column
// that the archive lacks, or that cannot be read, is passed over.
QStringList nomiDiRiferimento(db::Database& db);

} // namespace velk
