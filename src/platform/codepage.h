#pragma once

#include <QByteArray>
#include <QString>

namespace velk {

// The two single-byte code pages of the program's files: text files are written in the ANSI
// code page (Windows-1252) and the dump's values in the OEM one (code page 850). Every
// character gives exactly one byte, so the line lengths the export counts in characters stay
// right: a character with no place in the code page gives its plain letter when it has one
// ("ā" → "a"), typographic quotes and dashes their plain form ("’" → "'"), and "?"
// otherwise.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);
QByteArray toOem(const QString& text);
QString fromOem(const QByteArray& bytes);

} // namespace velk
