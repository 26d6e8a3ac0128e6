/*
 * Builds an act's uniform name by appending the year, month, day and number to the kind's prefix
 * in that order, and then fills the prefix's ".xxx" placeholder. Before each append, estendibile
 * checks that the text is neither empty nor the complete DPR 1959 name, so a text cleared by the
 * year step stays empty through every later step.
 */
#include "export/urn.h"

#include "model/urn.h"

namespace velk {

namespace {

const QLatin1String kSegnaposto(".xxx");

void sostituisciSegnaposto(QString& urn, const QString& parte)
{
    const qsizetype i = urn.indexOf(kSegnaposto);
    if (i >= 0)
        urn.replace(i, kSegnaposto.size(), QLatin1Char('.') + parte);
}

// "-" and the part, a part of one digit with a "0" before it.
void accodaDueCifre(QString& urn, const QString& parte)
{
    // A month or day of "3" gives "-03"; "11" gives "-11".
    urn += parte.size() == 1 ? QLatin1String("-0") : QLatin1String("-");
    urn += parte;
}

} // namespace

QString ComponiURN(const QString& prefisso, const QString& anno, const QString& mese,
                   const QString& giorno, const QString& numero,
                   const std::optional<QString>& regione, const std::optional<QString>& provincia)
{
    QString urn;
    urn.reserve(prefisso.size() + 32);
    urn += prefisso;
    const auto estendibile = [&urn] { return !urn.isEmpty() && urn != kUrnCompletoDPR1959; };
    if (!anno.isEmpty() && estendibile()) {
        // The comparison is on text, which orders four-digit years as numbers: "1950" appends
        // ":1950", while "1947" clears the name.
        if (anno > QLatin1String("1947")) {
            urn += QLatin1Char(':');
            urn += anno;
        } else {
            urn.clear();
        }
    }
    if (!mese.isEmpty() && estendibile())
        accodaDueCifre(urn, mese);
    if (!giorno.isEmpty() && estendibile())
        accodaDueCifre(urn, giorno);
    if (!numero.isEmpty() && estendibile()) {
        urn += QLatin1String("%3b");
        urn += numero;
    }
    // Only the first ".xxx" is replaced. Once a region has filled it, the province finds no
    // placeholder and changes nothing.
    if (regione && !urn.isEmpty())
        sostituisciSegnaposto(urn, *regione);
    if (provincia && !urn.isEmpty())
        sostituisciSegnaposto(urn, provincia->toLower());
    return urn;
}

} // namespace velk
