#pragma once

#include <QString>

namespace velk {

// The CELEX number of an EU treaty article ("1"), act ("3") or judgment ("6"): the empty text
// when the source has none, one blank when it should have one but none can be formed (a case
// reference without the court's marker or "causa ", or without a "/" after it).
QString ComponiCelex(const QString& settore, const QString& codice, const QString& articolo,
                     const QString& annoF, const QString& altro, const QString& numero,
                     const QString& anno, bool ordinanza);

// The year part of a treaty article of the EU name of key 5: "2002" for a delivery produced in
// 2003 or later, "1997" before.
inline constexpr qint64 kFonteComAnnoVariabile = 5;
QString annoTrattatoVariabile(const QString& prefissoDocID);

} // namespace velk
