#pragma once

#include "model/archive.h"
#include "platform/database.h"
#include "support/fixtures.h"

namespace velk::test {

// Replaces the classification tables of an archive with a few known rows, so that lookups and
// checks have exact expectations.
//   TabClasse2000-S: 12345 CIV "Diritto civile", 12346 PEN "Diritto penale",
//                    A1000 AMM "Diritto amministrativo"
//   TabClasse2000-D: 00123 "Contratto", 00124 "Successioni", 00125 "Obbligazioni",
//                    B0001 "Proprietà"
//   TabLegameDS:     12345/00123, 12345/00125, A1000/B0001
//   TabLegameDSA:    12345 "*Bioetica", 12346 "*BIOETICA", 12346 "*Fine vita",
//                    12345 "*L'appalto"
//   TabClasse1999:   1 D9 "Diritto pubblico" (top), 2 D91 "Diritto amministrativo" under 1,
//                    3 D912 "Enti locali" under 2, 4 D9X1 "Orfano" under the missing 99,
//                    5 AB "Due lettere" (top), 6 D8X "Tre lettere" under 1
inline void tabelleClassificazioneDiProva(db::Database& db)
{
    for (const char* t :
         {"TabClasse2000-S", "TabClasse2000-D", "TabLegameDS", "TabLegameDSA", "TabClasse1999"})
        db.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(QLatin1String(t)));

    const auto s = [&](const char* codice, const char* sigla, const char* descrizione) {
        db.execute(
            QStringLiteral("INSERT INTO \"TabClasse2000-S\" (CodiceS, sigla, descrizione) "
                           "VALUES (?1, ?2, ?3)"),
            {QString::fromUtf8(codice), QString::fromUtf8(sigla), QString::fromUtf8(descrizione)});
    };
    s("12345", "CIV", "Diritto civile");
    s("12346", "PEN", "Diritto penale");
    s("A1000", "AMM", "Diritto amministrativo");

    const auto d = [&](const char* codice, const char* descrizione) {
        db.execute(QStringLiteral("INSERT INTO \"TabClasse2000-D\" (CodiceD, descrizione) "
                                  "VALUES (?1, ?2)"),
                   {QString::fromUtf8(codice), QString::fromUtf8(descrizione)});
    };
    d("00123", "Contratto");
    d("00124", "Successioni");
    d("00125", "Obbligazioni");
    d("B0001", "Proprietà");

    const auto legame = [&](const char* tabella, const char* ns, const char* nd) {
        db.execute(
            QStringLiteral("INSERT INTO %1 (NS, nD) VALUES (?1, ?2)").arg(QLatin1String(tabella)),
            {QString::fromUtf8(ns), QString::fromUtf8(nd)});
    };
    legame("TabLegameDS", "12345", "00123");
    legame("TabLegameDS", "12345", "00125");
    legame("TabLegameDS", "A1000", "B0001");
    legame("TabLegameDSA", "12345", "*Bioetica");
    legame("TabLegameDSA", "12346", "*BIOETICA");
    legame("TabLegameDSA", "12346", "*Fine vita");
    legame("TabLegameDSA", "12345", "*L'appalto");

    const auto c1999 = [&](int id, const char* codice, const char* descrizione, int padre) {
        db.execute(QStringLiteral("INSERT INTO TabClasse1999 (IDClasse1999, Codice, descrizione, "
                                  "ID_PADRE) VALUES (?1, ?2, ?3, ?4)"),
                   {id, QString::fromUtf8(codice), QString::fromUtf8(descrizione), padre});
    };
    c1999(1, "D9", "Diritto pubblico", 0);
    c1999(2, "D91", "Diritto amministrativo", 1);
    c1999(3, "D912", "Enti locali", 2);
    c1999(4, "D9X1", "Orfano", 99);
    c1999(5, "AB", "Due lettere", 0);
    c1999(6, "D8X", "Tre lettere", 1);
}

// A copy of the template in `folder` with the tables above, open.
inline db::DatabasePtr archivioClassificazioneDiProva(const QString& folder)
{
    auto db = openArchive(copyTemplate(folder));
    tabelleClassificazioneDiProva(*db);
    return db;
}

} // namespace velk::test
