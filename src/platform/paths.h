#pragma once

#include <QString>

namespace velk {

// The program folder is the executable's; the archives live in its "mdb" folder and every
// output goes to its "dump" folder.
QString programFolder();
void setProgramFolder(const QString& folder); // tests run the commands in a folder of their own
QString mdbFolder();
QString dumpFolder();
QString mdbPath(const QString& fileName);
QString dumpPath(const QString& fileName);
// Creates "mdb" and "dump" when they are missing; false when that fails.
bool ensureProgramFolders();

inline const QString kTemplateArchive = QStringLiteral("master.mdb");
inline const QString kCatalogueArchive = QStringLiteral("catalogo norme.mdb");

} // namespace velk
