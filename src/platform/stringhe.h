#pragma once

#include <QString>

namespace velk {

// A text with the blanks at both ends cut off (blanks only: tabs and line breaks stay), those
// inside kept. The dialogs store typed names so, and the export trims its values so.
inline QString senzaSpaziEsterni(const QString& testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

// "0" put in front while the text is shorter than `lunghezza`; a longer text stays whole.
inline QString riempiZeri(const QString& testo, qsizetype lunghezza)
{
    return testo.size() >= lunghezza ? testo
                                     : QString(lunghezza - testo.size(), QLatin1Char('0')) + testo;
}

// A value as HTML text: "&", "<" and ">" written as "&amp;", "&lt;" and "&gt;", so that no
// archive value can open a tag or an entity of the page. A value without them stays as it is.
// Quotes are left alone: a value that goes inside an attribute needs them escaped as well.
inline QString html(const QString& testo)
{
    if (!testo.contains(QLatin1Char('&')) && !testo.contains(QLatin1Char('<')) &&
        !testo.contains(QLatin1Char('>')))
        return testo;
    QString scritto;
    scritto.reserve(testo.size() + 16);
    for (const QChar c : testo) {
        if (c == u'&')
            scritto += QStringLiteral("&amp;");
        else if (c == u'<')
            scritto += QStringLiteral("&lt;");
        else if (c == u'>')
            scritto += QStringLiteral("&gt;");
        else
            scritto += c;
    }
    return scritto;
}

} // namespace velk
