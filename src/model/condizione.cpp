/*
 * Builds one column condition from typed words and its parameters in "?" order. The whole field
 * gives a collated equality, "Sequenza esatta" gives one containment test on the full text, and
 * any other choice gives one containment test per blank-separated word.
 */
#include "model/condizione.h"

namespace velk {

const QStringList& vociComboParte()
{
    static const QStringList voci{kTutte, kAlmenoUna, kSequenzaEsatta};
    return voci;
}

Condizione CostruisciCondizione(const QString& colonna, const QString& parole, bool campoIntero,
                                const QString& comboParte)
{
    const QString contiene =
        QLatin1String(db::kContainsFunction) + QLatin1Char('(') + colonna + QStringLiteral(", ?)");
    if (campoIntero)
        return {colonna + QStringLiteral(" = ? COLLATE ") + QLatin1String(db::kTextCollation),
                {parole}};
    if (comboParte == kSequenzaEsatta)
        return {contiene, {parole}};

    // A stray blank must not add an empty word: it would be contained in every value.
    const QStringList words = parole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Blank-only input yields the constant "0", which matches no row and takes no parameter.
    if (words.isEmpty())
        return {QStringLiteral("0"), {}};
    const QString connettore =
        comboParte == kAlmenoUna ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    Condizione c;
    QStringList termini;
    for (const QString& w : words) {
        termini << contiene;
        c.params << w;
    }
    c.sql = termini.join(connettore);
    return c;
}

} // namespace velk
