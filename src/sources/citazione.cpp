/*
 * Holds the pieces both source editors share: the closing pass of a citation, the month and region
 * lists, the "Nessuna fonte immessa!" refusal and the end of a store step. concludiSalvataggio
 * works on the last element of doc.fonti, so the store step must have appended it before
 * composing. It may turn an accepted result into a refusal, and on any refusal it takes that
 * element back.
 */
#include "sources/citazione.h"

namespace velk {

QString chiudiCitazione(QString testo)
{
    // QString::replace scans once and never looks again at what it put in.
    return testo.replace(QStringLiteral("  "), QStringLiteral(" "));
}

const QStringList& vociMese()
{
    // The placeholder sits at index 0, so each month's index is its number: "gennaio" at 1,
    // "dicembre" at 12.
    static const QStringList voci = {kMese,
                                     QStringLiteral("gennaio"),
                                     QStringLiteral("febbraio"),
                                     QStringLiteral("marzo"),
                                     QStringLiteral("aprile"),
                                     QStringLiteral("maggio"),
                                     QStringLiteral("giugno"),
                                     QStringLiteral("luglio"),
                                     QStringLiteral("agosto"),
                                     QStringLiteral("settembre"),
                                     QStringLiteral("ottobre"),
                                     QStringLiteral("novembre"),
                                     QStringLiteral("dicembre")};
    return voci;
}

const QStringList& vociRegione()
{
    // The placeholder sits at index 0, and each region line starts with its two-letter code.
    static const QStringList voci = {kRegione,
                                     QStringLiteral("AB - Abruzzo"),
                                     QStringLiteral("BA - Basilicata"),
                                     QStringLiteral("CL - Calabria"),
                                     QStringLiteral("CM - Campania"),
                                     QStringLiteral("ER - Emilia Romagna"),
                                     QStringLiteral("FV - Friuli Venezia Giulia"),
                                     QStringLiteral("LA - Lazio"),
                                     QStringLiteral("LI - Liguria"),
                                     QStringLiteral("LO - Lombardia"),
                                     QStringLiteral("MA - Marche"),
                                     QStringLiteral("MO - Molise"),
                                     QStringLiteral("PI - Piemonte"),
                                     QStringLiteral("PU - Puglia"),
                                     QStringLiteral("SA - Sardegna"),
                                     QStringLiteral("SI - Sicilia"),
                                     QStringLiteral("TO - Toscana"),
                                     QStringLiteral("TA - Trentino Alto Adige"),
                                     QStringLiteral("UM - Umbria"),
                                     QStringLiteral("VA - Valle d'Aosta"),
                                     QStringLiteral("VE - Veneto")};
    return voci;
}

EsitoFonte nessunaFonteImmessa()
{
    // "ComboFonte" names the kind list, where the focus goes after this refusal.
    return valoreMancante(QStringLiteral("Nessuna fonte immessa!"), "ComboFonte",
                          QStringLiteral("Attenzione"));
}

EsitoFonte concludiSalvataggio(EsitoFonte esito, DocumentoInMemoria& doc)
{
    // The element checked is the one the store step appended, so doc.fonti must not be empty here.
    // Text of blanks only counts as empty after trimming. A refusal from the composer keeps its
    // own message.
    if (esito.salvata() && doc.fonti[doc.nFonti() - 1].testo.trimmed().isEmpty())
        esito = nessunaFonteImmessa();
    // Any refusal, the composer's or the one above, removes the appended element, leaving the
    // sources as they were before the store.
    if (!esito.salvata())
        doc.fonti.takeBackLast();
    return esito;
}

} // namespace velk
