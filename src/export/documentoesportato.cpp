#include "export/documentoesportato.h"

#include "platform/database.h"

namespace velk {

ScorriDocumenti::ScorriDocumenti(db::Database& db)
    : m_st(std::make_unique<db::Statement>(
          db, QStringLiteral("SELECT IDDocumento, IDRifBibl, pagine, td, TAbs, Bib, LIN, lo, lr, "
                             "la FROM TabDocumento ORDER BY IDDocumento")))
{
}

ScorriDocumenti::~ScorriDocumenti() = default;

bool ScorriDocumenti::avanti(RigaDocumento& riga)
{
    if (!m_st->step())
        return false;
    const auto testo = [this](int i) { return m_st->column(i, db::ColumnKind::Text).toString(); };
    riga.idDocumento = m_st->column(0, db::ColumnKind::Integer).toLongLong();
    riga.idRifBibl = m_st->column(1, db::ColumnKind::Integer).toLongLong();
    riga.pagine = testo(2);
    riga.td = testo(3);
    riga.tabs = testo(4);
    riga.bib = testo(5);
    riga.lin = testo(6);
    riga.lo = testo(7);
    riga.lr = testo(8);
    riga.la = testo(9);
    return true;
}

const LegameTesto* TestiDocumento::primo(const QString& tipo) const
{
    for (const LegameTesto& l : legami)
        if (l.trovato && l.tipo == tipo)
            return &l;
    return nullptr;
}

bool TestiDocumento::haLegame(const QString& tipo) const
{
    for (const LegameTesto& l : legami)
        if (l.tipo == tipo)
            return true;
    return false;
}

TestiDocumento leggiTestiDocumento(db::Database& db, qint64 idDocumento)
{
    static const QString kSql =
        QStringLiteral("SELECT l.Tipo, t.IDTesto IS NOT NULL, t.testo FROM LegameDocTesto l "
                       "LEFT JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    TestiDocumento testi;
    db::Statement st(db, kSql, {idDocumento});
    while (st.step())
        testi.legami.append(LegameTesto{st.column(0, db::ColumnKind::Text).toString(),
                                        st.column(2, db::ColumnKind::Text).toString(),
                                        st.column(1, db::ColumnKind::Integer).toLongLong() != 0});
    return testi;
}

} // namespace velk
