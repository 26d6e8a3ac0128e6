#include "model/documento.h"

#include <QStringList>

namespace velk {

DocumentoInMemoria& documentoCorrente()
{
    static DocumentoInMemoria doc;
    return doc;
}

void DocumentoInMemoria::svuota()
{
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

namespace {
QString conPrefisso(bool cancellato, const QString& linea)
{
    return cancellato ? kPrefissoCancellato + linea : linea;
}
} // namespace

QString lineaResponsabilita(const ElementoRec& e, bool conNome)
{
    QString s = e.autore() ? QStringLiteral("A - ") : QStringLiteral("C - ");
    s += e.primo;
    if (conNome)
        s += QStringLiteral(", ") + e.secondo;
    return conPrefisso(e.cancellato, s);
}

QString lineaClassificazione(const ElementoRec& e, bool sempreSeparatore)
{
    QString s = QString::number(e.valore) + QStringLiteral(" - ") + e.primo;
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
