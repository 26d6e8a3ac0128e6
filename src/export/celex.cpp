/*
 * Builds CELEX numbers from a source's sector, code, article, years and free-text reference.
 * ComponiCelex picks the form by sector: treaty articles go through articoloTrattato, acts are
 * assembled directly, and judgments go through causa, which reads the case number and year out of
 * the reference text. annoTrattatoVariabile gives the treaty year by the year at the head of a
 * delivery's document prefix.
 */
#include "export/celex.h"

#include "platform/numbers.h"
#include "platform/stringhe.h"

namespace velk {

namespace {

// Needs a non-empty article, as at(0) reads the first character; ComponiCelex only calls it with
// one. A two-character "K" or "J" article gains a zero, so "K3" becomes "K03". Other letter-led
// articles stay as they are. Numeric articles go through riempiZeri with width 3 when they end in
// a digit and 4 otherwise.
QString articoloTrattato(const QString& articolo)
{
    const QChar primo = articolo.at(0).toUpper();
    if (primo >= QLatin1Char('A') && primo <= QLatin1Char('Z')) {
        if ((primo == QLatin1Char('K') || primo == QLatin1Char('J')) && articolo.size() == 2)
            return articolo.left(1) + QLatin1Char('0') + articolo.mid(1);
        return articolo;
    }
    const QChar ultimo = articolo.back();
    return riempiZeri(articolo, ultimo >= QLatin1Char('0') && ultimo <= QLatin1Char('9') ? 3 : 4);
}

// Example: codice "J", altro "causa C-123/98", not an order. "C-" is found at 6 with m = 2 and the
// "/" at 11. The number is mid(8, 3) = "123" and the year is "1998". The result is "6" + "1998" +
// "CJ" + riempiZeri("123", 4).
QString causa(const QString& codice, const QString& altro, bool ordinanza)
{
    const QString kNonFormato = QStringLiteral(" ");
    if (altro.isEmpty())
        return kNonFormato;
    // The court's letter: the first letter of the type, and the marker of its case numbers.
    QString tipo;
    QString marcatore;
    if (codice == QLatin1String("J")) {
        tipo = QStringLiteral("C");
        marcatore = QStringLiteral("C-");
    } else if (codice == QLatin1String("A")) {
        tipo = QStringLiteral("T");
        marcatore = QStringLiteral("T-");
    } else if (codice == QLatin1String("F")) {
        tipo = QStringLiteral("F");
        marcatore = QStringLiteral("F-");
    } else {
        return kNonFormato;
    }
    tipo += ordinanza ? QLatin1Char('O') : QLatin1Char('J');

    qsizetype p = altro.indexOf(marcatore, 0, Qt::CaseInsensitive);
    qsizetype m = marcatore.size();
    // Without the court's marker, the number is read from right after "causa ".
    if (p < 0) {
        p = altro.indexOf(QLatin1String("causa "), 0, Qt::CaseInsensitive);
        m = 6;
    }
    if (p < 0)
        return kNonFormato;
    // Without a "/" the reference has neither year nor number.
    const qsizetype barra = altro.indexOf(QLatin1Char('/'), p);
    if (barra < 0)
        return kNonFormato;
    const QString yy = altro.mid(barra + 1, 2);
    // The two year digits compare as text: "50" to "99" give 19xx, everything else gives 20xx.
    const QString anno =
        (yy >= QLatin1String("50") ? QStringLiteral("19") : QStringLiteral("20")) + yy;
    return QLatin1Char('6') + anno + tipo + riempiZeri(altro.mid(p + m, barra - p - m), 4);
}

} // namespace

QString ComponiCelex(const QString& settore, const QString& codice, const QString& articolo,
                     const QString& annoF, const QString& altro, const QString& numero,
                     const QString& anno, bool ordinanza)
{
    if (settore == QLatin1String("1"))
        return articolo.isEmpty() ? QString()
                                  : QLatin1Char('1') + annoF + codice + articoloTrattato(articolo);
    if (settore == QLatin1String("3"))
        return QLatin1Char('3') + anno + codice + riempiZeri(numero, 4);
    if (settore == QLatin1String("6"))
        return causa(codice, altro, ordinanza);
    return {};
}

QString annoTrattatoVariabile(const QString& prefissoDocID)
{
    // val reads only the first four characters of the prefix, taken as the delivery's year.
    return val(prefissoDocID.left(4)) >= 2003 ? QStringLiteral("2002") : QStringLiteral("1997");
}

} // namespace velk
