/*
 * Works out the program folder and builds the "mdb" and "dump" folder and file paths under it. A
 * folder given to setProgramFolder wins; without one, the running application's folder is used, or
 * the working directory when no QCoreApplication exists yet.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace velk {

namespace {
QString g_programFolder;
}

QString programFolder()
{
    // An empty override counts as unset, so setProgramFolder(QString()) brings back the default
    // lookup.
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

QString mdbFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("mdb"));
}
QString dumpFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("dump"));
}
QString mdbPath(const QString& fileName)
{
    return QDir(mdbFolder()).filePath(fileName);
}
QString dumpPath(const QString& fileName)
{
    return QDir(dumpFolder()).filePath(fileName);
}

bool ensureProgramFolders()
{
    QDir dir(programFolder());
    return dir.mkpath(QStringLiteral("mdb")) && dir.mkpath(QStringLiteral("dump"));
}

} // namespace velk
