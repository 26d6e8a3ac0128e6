/*
 * Describes the three error files and reads one back for the viewer. fileErrori picks a fixed
 * record by the kind. leggiFileErrori looks in the dump folder for the prefix followed by the
 * delivery code, and sorts what it finds into missing, unreadable, no findings, or the window's
 * text.
 */
#include "export/vistaerrori.h"

#include "export/nomifile.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <array>

namespace velk {

const FileErrori& fileErrori(TipoErrori tipo)
{
    static const std::array<FileErrori, 3> kFile = {{
        {kFileErrori, QStringLiteral("7"), QStringLiteral("Errori generici"),
         QStringLiteral("Non ci sono errori!")},
        {kFileErrClasse, QStringLiteral("8"), QStringLiteral("Errori di classificazione"),
         QStringLiteral("Non ci sono errori di classificazione!")},
        {kFileErrFonte, QStringLiteral("9"), QStringLiteral("Errori nelle fonti"),
         QStringLiteral("Non ci sono errori nelle fonti!")},
    }};
    // The enum's position is the index (Generici 0, Classificazione 1, Fonti 2), so this table
    // must keep the enum's order.
    return kFile[size_t(tipo)];
}

LetturaErrori leggiFileErrori(TipoErrori tipo, const QString& consegna)
{
    const FileErrori& f = fileErrori(tipo);
    const QString path = dumpPath(f.prefisso + consegna);
    if (!QFileInfo(path).isFile())
        return {LetturaErrori::Esito::Mancante, {}};
    bool letto = false;
    const QStringList righe = readAnsiLines(path, &letto);
    if (!letto)
        return {LetturaErrori::Esito::Illeggibile, {}};
    QString testo;
    // Every line gets "\r\n", the last one too: lines "a" and "b" give "a\r\nb\r\n". A file
    // holding only one empty line therefore gives exactly "\r\n".
    for (const QString& riga : righe)
        testo += riga + QStringLiteral("\r\n");
    // One empty line and nothing else: the export found nothing.
    if (testo == QLatin1String("\r\n"))
        return {LetturaErrori::Esito::NessunErrore, {}};
    return {LetturaErrori::Esito::Testo, f.titolo + QStringLiteral("\r\n\r\n") + testo};
}

} // namespace velk
