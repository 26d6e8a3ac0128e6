/*
 * Reads the archive's code tables into the editor's four combo lists, then reads its production
 * year. Each ListaCodici row names a list's table and columns, whether it is sorted, and which
 * CampiDocumento members receive the items and the placeholder text. One loop in CaricaCombo
 * passes every row through leggiVoci.
 */
#include "editor/codici.h"

#include <algorithm>

namespace velk {

namespace {

struct ListaCodici {
    const char* tabella;
    const char* codice;
    const char* descrizione;
    bool ordinata; // the combo keeps its items sorted by text
    // Members of CampiDocumento, so the same loop writes whichever list and combo text this row
    // names.
    QStringList CampiDocumento::*voci;
    QString CampiDocumento::*testo;
    const QString& segnaposto;
};

QStringList leggiVoci(db::Database& db, const ListaCodici& lista)
{
    QStringList voci;
    db::Recordset rs = db.openTable(QString::fromLatin1(lista.tabella));
    for (; !rs.eof(); rs.moveNext())
        voci << VoceCodificata(rs.text(QString::fromLatin1(lista.codice)),
                               rs.text(QString::fromLatin1(lista.descrizione)));
    rs.close();
    // Sorted on the whole item, so the code leads: "02|Tesi" comes before "10|Articolo". Being
    // stable, items equal but for case keep their table order.
    if (lista.ordinata)
        std::stable_sort(voci.begin(), voci.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return voci;
}

} // namespace

QString VoceCodificata(const QString& codice, const QString& descrizione)
{
    return codice + QLatin1Char('|') + descrizione;
}

void CaricaCombo(db::Database& db, CampiDocumento& campi)
{
    const ListaCodici liste[] = {
        {"TabLingua", "idLingua", "Lingua", false, &CampiDocumento::vociLIN,
         &CampiDocumento::comboLIN, kSegnapostoLIN},
        {"TabTipoDoc", "IDTD", "TipoDoc", true, &CampiDocumento::vociTD, &CampiDocumento::comboTD,
         kSegnapostoTD},
        {"TabTAbs", "IDTAbs", "TipoAbstract", true, &CampiDocumento::vociTAbs,
         &CampiDocumento::comboTAbs, kSegnapostoTAbs},
        {"TabBib", "IDBib", "TipoBibliografia", false, &CampiDocumento::vociBib,
         &CampiDocumento::comboBib, kSegnapostoBib},
    };
    for (const ListaCodici& lista : liste) {
        // The old items go first, so that a list whose table fails to read is left empty
        // rather than holding the previous archive's codes.
        (campi.*lista.voci).clear();
        (campi.*lista.voci) = leggiVoci(db, lista);
        campi.*lista.testo = lista.segnaposto;
    }

    db::Recordset info = db.openTable(QStringLiteral("TabInfo"));
    // Only the first TabInfo row is read.
    if (!info.eof() && !info.isNull(QStringLiteral("AnnoProduzione")))
        campi.txtAnnoPr = info.text(QStringLiteral("AnnoProduzione"));
    info.close();
}

} // namespace velk
