#include "export/documentoesportato.h"

#include "platform/database.h"

namespace velk {

namespace {

const QString& sqlDocumenti(ScorriDocumenti::Selezione selezione)
{
    static const QString kTutti =
        QStringLiteral("SELECT IDDocumento, IDRifBibl, pagine, td, TAbs, Bib, LIN, lo, lr, la "
                       "FROM TabDocumento ORDER BY IDDocumento");
    static const QString kTraduzioni = QStringLiteral(
        "SELECT d.IDDocumento, d.IDRifBibl, d.pagine, d.td, d.TAbs, d.Bib, d.LIN, d.lo, d.lr, "
        "d.la FROM TabDocumento d JOIN LegameDocTesto l ON l.IDDoc = d.IDDocumento "
        "JOIN TabTesto t ON t.IDTesto = l.IDTesto "
        "WHERE l.Tipo = '3' AND instr(t.testo, ']') > 0 ORDER BY d.IDDocumento, l.rowid");
    return selezione == ScorriDocumenti::Selezione::Tutti ? kTutti : kTraduzioni;
}

} // namespace

ScorriDocumenti::ScorriDocumenti(db::Database& db, Selezione selezione)
    : m_st(std::make_unique<db::Statement>(db, sqlDocumenti(selezione)))
{
}

ScorriDocumenti::~ScorriDocumenti() = default;

bool ScorriDocumenti::avanti(DocumentoEsportato& riga)
{
    if (!m_st->step())
        return false;
    const auto testo = [this](int i) { return m_st->text(i); };
    riga.idDocumento = m_st->integer(0);
    riga.idRifBibl = m_st->integer(1);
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
        testi.legami.append(LegameTesto{st.text(0), st.text(2), st.integer(1) != 0});
    return testi;
}

} // namespace velk
