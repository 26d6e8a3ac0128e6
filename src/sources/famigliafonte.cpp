/*
 * Holds the fixed table of source families in the chooser's order. Maps a family code to the
 * other-sources editor's tab, and builds the note text that cites the current source.
 */
#include "sources/famigliafonte.h"

namespace velk {

const std::array<FamigliaFonte, 6>& famiglieFonte()
{
    // Built once on the first call. Its order is the chooser's order, and schedaAltraFonte counts
    // on it.
    static const std::array<FamigliaFonte, 6> famiglie = {{
        {kFamigliaInterna, QStringLiteral("optInterno"),
         QStringLiteral("Fonte di diritto interno")},
        {QStringLiteral("NIT/GEI"), QStringLiteral("optInternazionale"),
         QStringLiteral("Fonte di diritto internazionale")},
        {QStringLiteral("NIC/GEC"), QStringLiteral("optComunitario"),
         QStringLiteral("Fonte di diritto comunitario")},
        {QStringLiteral("NS/GS"), QStringLiteral("optStraniero"),
         QStringLiteral("Fonte di diritto straniero")},
        {QStringLiteral("FC"), QStringLiteral("optCanonico"),
         QStringLiteral("Fonte di diritto canonico")},
        {QStringLiteral("FS"), QStringLiteral("optStorico"), QStringLiteral("Fonte storica")},
    }};
    return famiglie;
}

int schedaAltraFonte(const QString& famiglia)
{
    // Index 0 is the internal family, which has no tab here, so family i opens tab i - 1: "NS/GS"
    // at index 3 opens tab 2.
    const auto& famiglie = famiglieFonte();
    // The other-sources editor's tabs follow the chooser's options after the first.
    for (std::size_t i = 1; i < famiglie.size(); ++i)
        if (famiglie[i].codice == famiglia)
            return int(i) - 1;
    // Reached for "IT", since index 0 is skipped, and for any code not in the table.
    return -1;
}

std::optional<QString> notaConFonte(const QString& nota, const QString& testoTD,
                                    const DocumentoInMemoria& doc, qint64 indiceFonte)
{
    if (!doc.fonti.isValidIndex(indiceFonte))
        return std::nullopt;
    const QString& citazione = doc.fonti[indiceFonte].testo;
    if (!nota.isEmpty())
        return nota + QStringLiteral("; ") + citazione;
    // left(2) of a type text shorter than two characters gives the whole text, which then matches
    // neither code.
    const QString tipo = testoTD.left(2);
    if (tipo == QLatin1String("03"))
        return QStringLiteral("Nota a ") + citazione;
    if (tipo == QLatin1String("07"))
        return QStringLiteral("Commento a ") + citazione;
    return std::nullopt;
}

} // namespace velk
