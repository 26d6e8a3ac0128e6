#pragma once

#include "platform/database.h"

#include <QString>

namespace velk::test {

// The template archive the build made in the program folder.
QString templateArchivePath();

// The template opened for tests that only read it: a private copy, since an open archive is held
// by the program that opened it and the test programs run side by side. The copy lives until
// the test program ends.
db::DatabasePtr openTemplateCopy();

// A fresh archive in `folder`: a copy of the template (reference tables filled, no documents,
// no delivery row).
QString copyTemplate(const QString& folder, const QString& fileName = QStringLiteral("prova.mdb"));

// An archive from before the error-display usage flags existed: its delivery row lacks
// "VisualizzaErroriGenerici", "VisualizzaErroriClasse" and "VisualizzaErroriFonti".
QString makePreUsageFlagArchive(const QString& folder,
                                const QString& fileName = QStringLiteral("vecchio.mdb"));

// A text file under an archive's name.
QString makeNotAnArchive(const QString& folder, const QString& fileName = QStringLiteral("x.mdb"));

} // namespace velk::test
