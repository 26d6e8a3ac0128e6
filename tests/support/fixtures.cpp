/*
 * Makes archive files for tests: private copies of the template archive, an archive whose TabInfo
 * has an older column set, and a plain text file under an archive's name.
 */
#include "support/fixtures.h"

#include "model/archive.h"
#include "model/schema.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velk::test {

QString templateArchivePath()
{
    return QStringLiteral(VELK_TEMPLATE_PATH);
}

db::DatabasePtr openTemplateCopy()
{
    static QTemporaryDir folder;
    // Both statics live for the whole test program, so each call makes a new file in the same
    // folder: master-1.mdb, then master-2.mdb, and so on.
    static int copies = 0;
    return openArchive(copyTemplate(folder.path(), QStringLiteral("master-%1.mdb").arg(++copies)));
}

QString copyTemplate(const QString& folder, const QString& fileName)
{
    const QString path = QDir(folder).filePath(fileName);
    // QFile::copy does not overwrite, so an older file of that name is removed first; a failed
    // copy throws with the template's path.
    QFile::remove(path);
    if (!QFile::copy(templateArchivePath(), path))
        throw Error(ErrDatabaseNotFound, templateArchivePath());
    // Owner read and write are set so the copy can be written even when the template file is
    // read-only.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

QString makePreUsageFlagArchive(const QString& folder, const QString& fileName)
{
    const QString path = copyTemplate(folder, fileName);
    auto db = openArchive(path);
    QStringList columns = {QStringLiteral("Consegna"), QStringLiteral("NumInizio"),
                           QStringLiteral("IDCentroSpoglio"), QStringLiteral("AnnoProduzione")};
    // TabInfo is created anew and empty, with the four base columns and only the first six usage
    // flag columns, each TEXT COLLATE NOCASE.
    columns << schema::usageFlagColumns().mid(0, 6);
    QStringList declared;
    for (const QString& c : columns)
        declared << c + QStringLiteral(" TEXT COLLATE NOCASE");
    db->executeScript(QStringLiteral("DROP TABLE TabInfo; CREATE TABLE TabInfo (%1);")
                          .arg(declared.join(QStringLiteral(", "))));
    db->close();
    return path;
}

QString makeNotAnArchive(const QString& folder, const QString& fileName)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile f(path);
    // If the file cannot be opened, the path is still returned with nothing written.
    if (f.open(QIODevice::WriteOnly))
        f.write("Elenco riviste da spogliare\r\nRDC\r\nFI\r\n");
    return path;
}

} // namespace velk::test
