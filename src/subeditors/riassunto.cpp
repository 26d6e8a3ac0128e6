/*
 * Finds the long-text dialog's modes by their type code, and prepares a text for storage and for
 * the editor's button picture.
 */
#include "subeditors/riassunto.h"

#include "subeditors/controllotesto.h"

namespace velk {

const ModoRiassunto* modoRiassunto(const QString& tipoRiassunto)
{
    // A function-local static table, so the pointers returned stay valid for the whole run; each
    // mode's member pointer picks which text of DocumentoInMemoria it edits.
    static const ModoRiassunto modi[] = {
        {QStringLiteral("0"), QStringLiteral("Testo riassunto"), QStringLiteral("Riassunto"),
         QStringLiteral("cmdRiassunto"), kLinguaItaliana, &DocumentoInMemoria::testoRiassunto},
        {QStringLiteral("1"), QStringLiteral("Testo sommario"), QStringLiteral("Sommario"),
         QStringLiteral("cmdSommario"), kLinguaItaliana, &DocumentoInMemoria::testoSommario},
        {QStringLiteral("2"), QStringLiteral("Testo 'In tema di'"), QStringLiteral("In tema di"),
         QStringLiteral("cmdInTemaDi"), kLinguaItaliana, &DocumentoInMemoria::testoInTemaDi},
        {QStringLiteral("3"), QStringLiteral("Testo 'English abstract'"),
         QStringLiteral("English abstract"), QStringLiteral("cmdEnglishAbstract"), kLinguaInglese,
         &DocumentoInMemoria::testoEnglishAbstract},
    };
    for (const ModoRiassunto& m : modi)
        if (m.tipoRiassunto == tipoRiassunto)
            return &m;
    return nullptr;
}

QString testoDaSalvare(const QString& testo)
{
    QString t = testo;
    // Only the pair is removed: a lone carriage return or line feed stays, so "a\r\nb" becomes
    // "ab".
    t.remove(QLatin1String("\r\n"));
    return t;
}

QString immagineTesto(const QString& testo)
{
    return testo.isEmpty() ? QStringLiteral("write.bmp") : QStringLiteral("write-r.bmp");
}

} // namespace velk
