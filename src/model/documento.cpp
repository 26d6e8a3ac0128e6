/*
 * Holds the single shared in-memory document and its reset, classifies legal-source type codes,
 * and turns authors, classification entries and sources into list-box lines, each with "DEL--"
 * once when marked. The whole-list builders visit only the elements below each list's count, so
 * slots left from an earlier document never show. The type mark that marcaTP appends is the one
 * senzaMarcaTP strips back off.
 */
#include "model/documento.h"

#include <algorithm>

#include <QStringList>

namespace velk {

DocumentoInMemoria& documentoCorrente()
{
    // A function-local static, built on the first call and then the same object for every caller.
    static DocumentoInMemoria doc;
    return doc;
}

void DocumentoInMemoria::svuota()
{
    // Only the counts go back to 0; the slots keep their old contents, and append wipes each slot
    // it reuses.
    responsabilita.restart();
    classificazioni.restart();
    fonti.restart();
    testoRiassunto.clear();
    testoSommario.clear();
    testoTraduzione.clear();
    testoNotaDoc.clear();
    testoNotaAmb.clear();
    testoInTemaDi.clear();
    testoEnglishAbstract.clear();
}

void AzzeraFonte(FonteRec& fonte)
{
    fonte = FonteRec();
}

void AzzeraFonte(DocumentoInMemoria& doc, qsizetype posizione)
{
    AzzeraFonte(doc.fonti[posizione]);
}

bool isFonteItaliana(const QString& tp)
{
    return tp.startsWith(QLatin1String("LI")) || tp.startsWith(QLatin1String("GI")) ||
           tp.startsWith(QLatin1String("AC"));
}

bool hasMarcaTP(const QString& tp)
{
    return tp.startsWith(QLatin1String("NI")) || tp.startsWith(QLatin1String("GE")) ||
           tp == QLatin1String("NS") || tp == QLatin1String("GS") ||
           tp.startsWith(QLatin1Char('F'));
}

QString marcaTP(const QString& tp)
{
    return hasMarcaTP(tp) ? QLatin1Char('*') + tp + QLatin1Char('*') : QString();
}

bool isCodiceTP(const QString& codice)
{
    static const QStringList codici = {
        QStringLiteral("LIC"),  QStringLiteral("LIAB"), QStringLiteral("LICO"),
        QStringLiteral("LIO"),  QStringLiteral("LIP"),  QStringLiteral("LIR"),
        QStringLiteral("LIOA"), QStringLiteral("AC"),   QStringLiteral("GICO"),
        QStringLiteral("GICD"), QStringLiteral("GICA"), QStringLiteral("GIO"),
        QStringLiteral("GIT"),  QStringLiteral("GICC"), QStringLiteral("GIA"),
        QStringLiteral("GIQ"),  QStringLiteral("GIB"),  QStringLiteral("GIM"),
        QStringLiteral("GIAL"), QStringLiteral("GIS"),  QStringLiteral("NIT"),
        QStringLiteral("NIA"),  QStringLiteral("GEI"),  QStringLiteral("NIC"),
        QStringLiteral("GEC"),  QStringLiteral("NS"),   QStringLiteral("GS"),
        QStringLiteral("FCC"),  QStringLiteral("FCA"),  QStringLiteral("FCG"),
    };
    if (codici.contains(codice))
        return true;
    if (!codice.startsWith(QLatin1String("FS")))
        return false;
    // Only codes starting with "FS" get here. They pass when every character is a capital letter,
    // so "FS" itself passes and "FSx" does not.
    return std::all_of(codice.begin(), codice.end(),
                       [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); });
}

QString senzaMarcaTP(const QString& testo)
{
    if (testo.size() < 3 || !testo.endsWith(QLatin1Char('*')))
        return testo;
    // The search starts before the final "*", so it finds the opening one. For "art. 5*LIC*" the
    // opening "*" is at 6, the code read is "LIC", and the result is "art. 5".
    const qsizetype apertura = testo.lastIndexOf(QLatin1Char('*'), testo.size() - 2);
    if (apertura < 0 || !isCodiceTP(testo.mid(apertura + 1, testo.size() - apertura - 2)))
        return testo;
    return testo.left(apertura);
}

namespace {
QString conPrefisso(bool cancellato, const QString& linea)
{
    return cancellato ? kPrefissoCancellato + linea : linea;
}
} // namespace

QString lineaResponsabilita(const ElementoRec& e, bool conNome)
{
    // Any nonzero valore counts as author, so kVero (-1) gives "A - " and 0 gives "C - ".
    QString s = e.autore() ? QStringLiteral("A - ") : QStringLiteral("C - ");
    s += e.primo;
    if (conNome)
        s += QStringLiteral(", ") + e.secondo;
    return conPrefisso(e.cancellato, s);
}

QString lineaClassificazione(const ElementoRec& e, bool sempreSeparatore)
{
    QString s = QString::number(e.valore) + QStringLiteral(" - ") + e.primo;
    // Without a descriptor the line ends at the code ("12 - X"), unless the caller asks for the
    // separator ("12 - X; ").
    if (sempreSeparatore || !e.secondo.isEmpty())
        s += QStringLiteral("; ") + e.secondo;
    return conPrefisso(e.cancellato, s);
}

QString lineaFonte(const FonteRec& f)
{
    return conPrefisso(f.cancellato, f.testo + marcaTP(f.tp));
}

QStringList righeResponsabilita(const DocumentoInMemoria& doc)
{
    QStringList out;
    doc.responsabilita.forEach([&](const ElementoRec& e) { out << lineaResponsabilita(e); });
    return out;
}

QStringList righeClassificazione(const DocumentoInMemoria& doc, bool sempreSeparatore)
{
    QStringList out;
    doc.classificazioni.forEach(
        [&](const ElementoRec& e) { out << lineaClassificazione(e, sempreSeparatore); });
    return out;
}

QStringList righeFonti(const DocumentoInMemoria& doc)
{
    QStringList out;
    doc.fonti.forEach([&](const FonteRec& f) { out << lineaFonte(f); });
    return out;
}

} // namespace velk
