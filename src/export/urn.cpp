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

QString dueCifre(const QString& parte)
{
    return (parte.size() == 1 ? QStringLiteral("-0") : QStringLiteral("-")) + parte;
}

} // namespace

QString ComponiURN(const QString& prefisso, const QString& anno, const QString& mese,
                   const QString& giorno, const QString& numero,
                   const std::optional<QString>& regione, const std::optional<QString>& provincia)
{
    QString urn = prefisso;
    const auto estendibile = [&urn] { return !urn.isEmpty() && urn != kUrnCompletoDPR1959; };
    if (!anno.isEmpty() && estendibile()) {
        if (anno > QLatin1String("1947"))
            urn += QLatin1Char(':') + anno;
        else
            urn.clear();
    }
    if (!mese.isEmpty() && estendibile())
        urn += dueCifre(mese);
    if (!giorno.isEmpty() && estendibile())
        urn += dueCifre(giorno);
    if (!numero.isEmpty() && estendibile())
        urn += QStringLiteral("%3b") + numero;
    if (regione && !urn.isEmpty())
        sostituisciSegnaposto(urn, *regione);
    if (provincia && !urn.isEmpty())
        sostituisciSegnaposto(urn, provincia->toLower());
    return urn;
}

} // namespace velk
