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

} // namespace velk
