#pragma once

#include "platform/database.h"

namespace velk {

// Opens an existing archive (or the template, or any file the program made with the archive
// layout), brings an older layout up to date and refuses one written by a later version.
db::DatabasePtr openArchive(const QString& path);

// A new, empty archive with every table; the file must not exist yet.
db::DatabasePtr createArchive(const QString& path);

} // namespace velk
