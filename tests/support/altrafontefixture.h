#pragma once

// Small archives for the other-sources editor: a copy of the template whose reference tables
// hold only the rows a test gives them.

#include "model/archive.h"
#include "platform/database.h"
#include "support/fixtures.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velk::test {

// Rows into a table, one value per column.
inline void inserisciRighe(db::Database& db, const char* tabella, const QStringList& colonne,
                           const std::vector<QVariantList>& valori)
{
    QStringList segni;
    for (int i = 1; i <= colonne.size(); ++i)
        segni << QStringLiteral("?%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(tabella), colonne.join(QLatin1Char(',')),
                                 segni.join(QLatin1Char(',')));
    for (const QVariantList& v : valori)
        db.execute(sql, v);
}

// The template with empty name, treaty, state, city and section tables.
inline db::DatabasePtr archivioSenzaNomi(const QString& folder)
{
    db::DatabasePtr db = openArchive(copyTemplate(folder));
    for (const char* t : {"TabFonteInt", "TabFonteCom", "TabFonteCan", "TabNIT", "TabStato",
                          "TabCitta", "TabSezione"})
        db->execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    return db;
}

// A few names of every kind, three treaties, states, cities and sections:
//   TabFonteInt: "ONU Ass. Gen." and "Cons. Eur." (bodies), "C. int. giust." (court);
//   TabFonteCom: "TFUE" (treaty), "Reg. CE" and "Dir. CE" (derived law), "C. Giust." (court),
//   "Conv. UE" with key 30 and "Conv. Roma" (conventions);
//   TabFonteCan: "Trib. Eccl. Reg.", "Rota Rom.", "Trib. Eccl. Dioc." (courts);
//   TabNIT: 1 "Carta delle Nazioni Unite", 10 "Convenzione di Vienna sul diritto dei trattati",
//   2 "Trattato di Roma";
//   TabStato: "Svezia", "Austria", "Égitto", "Francia"; TabCitta: "Roma", "Bari", "Ancona";
//   TabSezione: "III", "I", "lav", "II".
inline db::DatabasePtr archivioAltreFonti(const QString& folder)
{
    db::DatabasePtr db = archivioSenzaNomi(folder);
    inserisciRighe(*db, "TabFonteInt", {"IDFonteInt", "FonteInt", "Tipo"},
                   {{1, "ONU Ass. Gen.", 2}, {2, "C. int. giust.", 3}, {3, "Cons. Eur.", 2}});
    inserisciRighe(*db, "TabFonteCom", {"IDFonteCom", "FonteCom", "Tipo"},
                   {{1, "TFUE", 1},
                    {2, "Reg. CE", 2},
                    {3, "Dir. CE", 2},
                    {4, "C. Giust.", 3},
                    {30, "Conv. UE", 4},
                    {31, "Conv. Roma", 4}});
    inserisciRighe(*db, "TabFonteCan", {"IDFonteCan", "FonteCan", "Tipo"},
                   {{1, "Trib. Eccl. Reg.", 3},
                    {2, "Codex", 1},
                    {3, "Rota Rom.", 3},
                    {4, "Trib. Eccl. Dioc.", 3}});
    inserisciRighe(*db, "TabNIT", {"idnit", "fonte", "nit", "numero", "descrizione", "data"},
                   {{1, "Carta delle Nazioni Unite", "Carta ONU", "", "", "26/06/1945"},
                    {10, "Convenzione di Vienna sul diritto dei trattati", "Convenzione di Vienna",
                     "112", "Vienna", "23/05/1969"},
                    {2, "Trattato di Roma", "Tratt. Roma", "", "", ""}});
    inserisciRighe(*db, "TabStato", {"stato"}, {{"Svezia"}, {"Austria"}, {"Égitto"}, {"Francia"}});
    inserisciRighe(*db, "TabCitta", {"citta"}, {{"Roma"}, {"Bari"}, {"Ancona"}});
    inserisciRighe(*db, "TabSezione", {"sigla"}, {{"III"}, {"I"}, {"lav"}, {"II"}});
    return db;
}

} // namespace velk::test
