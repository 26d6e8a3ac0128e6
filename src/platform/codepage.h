#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace velk {

// The two single-byte code pages of the program's files: text files are written in the ANSI
// code page (Windows-1252) and the dump's values in the OEM one (code page 850). Every
// character gives exactly one byte, so the line lengths the export counts in characters stay
// right: a character with no place in the code page gives its plain letter when it has one
// ("ā" → "a"), typographic quotes and dashes their plain form ("’" → "'"), and "?"
// otherwise.
QByteArray toAnsi(QStringView text);
QString fromAnsi(const QByteArray& bytes);
QByteArray toOem(QStringView text);
QString fromOem(const QByteArray& bytes);

// The same bytes added at the end of `out`, without a buffer of their own.
void appendAnsi(QByteArray& out, QStringView text);
void appendOem(QByteArray& out, QStringView text);

// The byte of one UTF-16 unit alone, worked out by the rules above one character at a time
// (a surrogate alone gives "?"); the whole-text conversions give the same bytes.
char ansiChar(QChar c);
char oemChar(QChar c);

} // namespace velk
