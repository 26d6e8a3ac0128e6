#pragma once

#include <QString>

namespace velk {

// Text comparison as the archive's users expect it: letter case never counts, for accented
// letters as much as for plain ones ("città" equals "CITTÀ"); accents themselves do count
// ("citta" is not "città"). Ordering follows the Italian alphabet.

QString foldText(const QString& text);
// The same, in place: `text` becomes foldText(text).
void foldTextInPlace(QString& text);

// <0, 0, >0. Zero exactly when the folded texts are equal.
int compareText(const QString& a, const QString& b);
// The same for texts folded already (foldText).
int compareFolded(QStringView foldedA, QStringView foldedB);

inline bool textEquals(const QString& a, const QString& b)
{
    return compareText(a, b) == 0;
}

// The user's words taken literally (no wildcard of any kind), letter case folded.
bool textContains(const QString& haystack, const QString& needle);

} // namespace velk
