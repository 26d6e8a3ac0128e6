#pragma once

#include "platform/database.h"

#include <QString>

#include <optional>

namespace velk {

// The review-code check: the review's title and periodicity, "TitoloRivista (Periodicita)",
// for a code of TabRivista (letter case not counting), or std::nullopt for an unknown code.
std::optional<QString> TitoloRivista(db::Database& db, const QString& cper);

} // namespace velk
