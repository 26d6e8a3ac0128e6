/*
 * Builds the report of delivery functions used on an archive. Every row of TabInfo is read, and
 * for each row the flags are checked in kFunzioni's order; each flag that holds exactly "1"
 * appends CR LF and its label to the heading. A flag column that is absent or null is skipped.
 */
#include "admin/funzioniusate.h"

#include "platform/database.h"

namespace velk::admin {

namespace {

struct FunzioneUsata {
    const char* colonna;
    const char* etichetta;
};

// In the order of the report, which lists the summary table before the holdings count.
constexpr FunzioneUsata kFunzioni[] = {
    {"Storico", "'Storico'"},
    {"CELEX", "'Stampa HTML per controllo Celex'"},
    {"StampaCompleta", "'Stampa completa'"},
    {"StampaSoloTesto", "'Stampa campi testi'"},
    {"StampaProspetto", "'Stampa prospetto'"},
    {"StampaConsistenze", "'Stampa consistenze'"},
    {"VisualizzaErroriGenerici", "'Visualizza errori generici'"},
    {"VisualizzaErroriClasse", "'Visualizza errori classificazione'"},
    {"VisualizzaErroriFonti", "'Visualizza errori fonti'"},
};

} // namespace

QString testoFunzioniUsate(db::Database& archivio)
{
    QString testo = kIntestazioneFunzioniUsate;
    db::Recordset rs = archivio.openRecordset(QStringLiteral("SELECT * FROM TabInfo"));
    for (; !rs.eof(); rs.moveNext()) {
        for (const FunzioneUsata& f : kFunzioni) {
            const QString colonna = QString::fromLatin1(f.colonna);
            if (!rs.hasField(colonna) || rs.isNull(colonna))
                continue;
            // Only the text "1" counts: a value whose text is "true", "2" or "01" adds nothing.
            if (rs.value(colonna).toString() == QLatin1String("1"))
                testo += QStringLiteral("\r\n") + QString::fromUtf8(f.etichetta);
        }
    }
    return testo;
}

} // namespace velk::admin
