#pragma once

#include <QString>

namespace velk::test {

// The template archive the build made in the program folder.
QString templateArchivePath();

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
