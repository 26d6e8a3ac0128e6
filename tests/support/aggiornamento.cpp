/*
 * Builds test inputs for the archive update code: a copy of the template archive holding a
 * delivery row and a chosen number of empty documents, a list file written line by line, and a
 * sorted list of the file names in a folder.
 */
#include "support/aggiornamento.h"

#include "model/archive.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

namespace velk::test {

QString archivioDiLista(const QString& nome, const QString& consegna, qint64 documenti,
                        const QString& numInizio)
{
    const QString path = copyTemplate(mdbFolder(), nome + QStringLiteral(".mdb"));
    auto db = openArchive(path);
    ArchiveBuilder(*db).setInfo(consegna, numInizio, QStringLiteral("A"), QStringLiteral("2005"));
    // The recursive query counts i from 1 to documenti and inserts one row with td '01' for each,
    // so 3 gives three rows; the anchor row always exists, so the final WHERE is what makes 0
    // insert nothing.
    db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < ?1) INSERT INTO TabDocumento (td) SELECT '01' FROM n "
                               "WHERE ?1 > 0"),
                {documenti});
    db->close();
    return path;
}

QString listaDiProva(const QString& nome, const QStringList& righe)
{
    const QString path = mdbPath(nome);
    QFile f(path);
    // If the file cannot be opened nothing is written, but the path is still returned.
    if (f.open(QIODevice::WriteOnly))
        for (const QString& riga : righe)
            f.write(toAnsi(riga) + "\r\n");
    return path;
}

QStringList fileDellaCartella(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
}

} // namespace velk::test
