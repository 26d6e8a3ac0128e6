#pragma once

#include <QString>

#include <optional>

namespace velk {

// The first character of `testo` that no text of the archive may hold: an ASCII control
// character other than tab, line feed and carriage return (NUL among them, which would cut the
// text short where the engine reads it as a C string). std::nullopt when there is none.
inline std::optional<char16_t> carattereDiControllo(QStringView testo)
{
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F)
            return u;
    }
    return std::nullopt;
}

// `testo` as a message quotes it: each control character (C0, DEL and C1) written as "\x" and
// its two hexadecimal digits, which a message box would otherwise show as nothing or cut at.
inline QString controlliVisibili(const QString& testo)
{
    QString visibile;
    visibile.reserve(testo.size());
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            constexpr char kCifre[] = "0123456789ABCDEF";
            visibile += QLatin1String("\\x");
            visibile += QLatin1Char(kCifre[u >> 4]);
            visibile += QLatin1Char(kCifre[u & 0xF]);
        } else {
            visibile += c;
        }
    }
    return visibile;
}

// A text with the blanks at both ends cut off (blanks only: tabs and line breaks stay), those
// inside kept. The dialogs store typed names so, and the export trims its values so. A view
// into `testo`, for a caller that only appends it.
inline QStringView senzaSpaziEsterni(QStringView testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return testo.sliced(inizio, fine - inizio);
}

// The same as a text of its own; `testo` itself when there is nothing to cut.
inline QString senzaSpaziEsterni(const QString& testo)
{
    const QStringView tagliato = senzaSpaziEsterni(QStringView(testo));
    return tagliato.size() == testo.size() ? testo : tagliato.toString();
}

// "0" put in front while the text is shorter than `lunghezza`; a longer text stays whole.
inline QString riempiZeri(const QString& testo, qsizetype lunghezza)
{
    return testo.size() >= lunghezza ? testo
                                     : QString(lunghezza - testo.size(), QLatin1Char('0')) + testo;
}

} // namespace velk
