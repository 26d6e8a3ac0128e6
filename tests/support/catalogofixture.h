#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace velk::test {

// One act of a catalogue of norms, as its row holds it.
struct AttoCatalogo {
    qint64 id = 0;
    QString abbreviazione;         // "l.", "l.cost.", "d.lgs.", ...
    QString promulgazione;         // "yyyy-mm-dd"
    std::optional<QString> numero; // no value: an act without number
    QString titolo;
    QString estremi; // empty: made from the kind, date and number
    QString pd;      // empty: made from the kind, date and number
};

// The catalogue the build made in the program folder.
QString cataloguePath();

// The heading the official collections give an act: "Legge 7 agosto 1990, n. 241".
QString estremiAtto(const QString& abbreviazione, const QString& promulgazione,
                    const std::optional<QString>& numero);

// A new catalogue at `path` holding exactly `atti` (the file is replaced).
QString creaCatalogo(const QString& path, const QVector<AttoCatalogo>& atti);

// A small catalogue with chosen rows: every catalogued kind, an act without number, two acts
// of 7 August in different years beside acts of 17 August and 7 September, an `id` above
// 32767, titles with accents, apostrophes and "%".
QVector<AttoCatalogo> attiDiProva();
QString creaCatalogoDiProva(const QString& folder,
                            const QString& fileName = QStringLiteral("catalogo norme.mdb"));

// A catalogue of `atti` acts of every catalogued kind, dates from 1900 on and titles from a
// pool of words; the same seed always gives the same catalogue. Written in one transaction.
void generateSyntheticCatalogue(const QString& path, int atti, quint32 seed);

} // namespace velk::test
