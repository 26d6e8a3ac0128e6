#pragma once

// The baselines of the benchmarks: the program's statements on a bare SQLite connection, with
// the bytes built by hand, so that a figure shows what the program's own layers cost.

#include "platform/database.h"
#include "platform/textcompare.h"

#include <QString>

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace velk::bench {

class Grezzo {
  public:
    explicit Grezzo(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("open");
        // The queries compare text as the archive's users do, so the baseline registers the
        // same comparison the program's connections have.
        sqlite3_create_collation(m_db, db::kTextCollation, SQLITE_UTF8, nullptr,
                                 [](void*, int lenA, const void* a, int lenB, const void* b) {
                                     return compareText(
                                         QString::fromUtf8(static_cast<const char*>(a), lenA),
                                         QString::fromUtf8(static_cast<const char*>(b), lenB));
                                 });
    }
    ~Grezzo()
    {
        for (sqlite3_stmt* s : m_stmts)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    Grezzo(const Grezzo&) = delete;
    Grezzo& operator=(const Grezzo&) = delete;

    sqlite3_stmt* prepara(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_stmts.push_back(s);
        return s;
    }

  private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_stmts;
};

// The statements the program prepares, as the baselines prepare them too.
inline constexpr const char* kSqlDocumenti =
    "SELECT IDDocumento, IDRifBibl, pagine, td, TAbs, Bib, LIN, lo, lr, la FROM "
    "TabDocumento ORDER BY IDDocumento";
inline constexpr const char* kSqlNumero =
    "SELECT r.Cper, r.IDPeriodicita, r.TitoloRivista, n.serie, n.annata, n.data, "
    "n.fascicolo, n.supplemento, n.parte, n.sezione, n.volume, r.IDRivista IS NOT NULL "
    "FROM TabRifBibl n LEFT JOIN TabRivista r ON r.IDRivista = n.IDRivista "
    "WHERE n.IDRifBibl = ?1";
inline constexpr const char* kSqlAutori =
    "SELECT l.flagAutore, r.PrimoElemento, r.SecondoElemento, r.flagCollettivo "
    "FROM LegameDocResp l JOIN TabResponsabilita r ON r.IDResponsabilita = "
    "l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid";
inline constexpr const char* kSqlTesti =
    "SELECT l.Tipo, t.IDTesto IS NOT NULL, t.testo FROM LegameDocTesto l "
    "LEFT JOIN TabTesto t ON t.IDTesto = l.IDTesto "
    "WHERE l.IDDoc = ?1 ORDER BY l.rowid";
inline constexpr const char* kSqlClassi2000 =
    "SELECT s.CodiceS, c.\"IDClasse2000-D\", d.CodiceD, d.IDClasseD IS NOT NULL, "
    "c.\"classe2000-D\", c.\"Check\" FROM LegameDocClass l JOIN TabClasse2000 c "
    "ON c.IDClasse2000 = l.IDClass JOIN \"TabClasse2000-S\" s ON s.IDClasseS = "
    "c.\"IDClasse2000-S\" LEFT JOIN \"TabClasse2000-D\" d ON d.IDClasseD = "
    "c.\"IDClasse2000-D\" WHERE l.IDDoc = ?1 ORDER BY l.rowid";
inline constexpr const char* kSqlClassi1999 =
    "SELECT c.Codice FROM LegameDocClass1999 l JOIN TabClasse1999 c "
    "ON c.IDClasse1999 = l.IDClass WHERE l.IDDoc = ?1 ORDER BY l.rowid";

// A text column; no value reads as the empty text.
inline QString testo(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}

} // namespace velk::bench
