/*
 * Reads the rows the export needs: the documents, and each document's text links. ScorriDocumenti
 * holds one prepared statement and steps it forward, copying the columns into the caller's row.
 * leggiTestiDocumento fills a TestiDocumento with the document's links in link order, reusing the
 * entries through prossimaRiga. primo and haLegame answer lookups over those links.
 */
#include "export/documentoesportato.h"

#include "platform/database.h"

namespace velk {

namespace {

// Both statements are built once. The translation selection joins kind '3' texts that contain "]",
// so a document can come once per such text, ordered by document and then by link order.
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
    // Once the statement is exhausted the row is left as it was last filled.
    if (!m_st->step())
        return false;
    riga.idDocumento = m_st->integer(0);
    riga.idRifBibl = m_st->integer(1);
    // The caller's row from one document to the next: its texts keep their memory.
    QString* testi[] = {&riga.pagine, &riga.td, &riga.tabs, &riga.bib,
                        &riga.lin,    &riga.lo, &riga.lr,   &riga.la};
    // Columns 2 to 9 map in array order: pagine, td, tabs, bib, lin, lo, lr and la.
    for (int i = 0; i < int(std::size(testi)); ++i)
        m_st->textInto(2 + i, *testi[i]);
    return true;
}

const LegameTesto* TestiDocumento::primo(QStringView tipo) const
{
    // Unlike haLegame, this skips links whose text row is gone.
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
    TestiDocumento testi;
    leggiTestiDocumento(db, idDocumento, testi);
    return testi;
}

void leggiTestiDocumento(db::Database& db, qint64 idDocumento, TestiDocumento& testi)
{
    static const QString kSql =
        QStringLiteral("SELECT l.Tipo, t.IDTesto IS NOT NULL, t.testo FROM LegameDocTesto l "
                       "LEFT JOIN TabTesto t ON t.IDTesto = l.IDTesto "
                       "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    db::Statement st(db, kSql, {idDocumento});
    qsizetype n = 0;
    while (st.step()) {
        LegameTesto& l = prossimaRiga(testi.legami, n);
        st.textInto(0, l.tipo);
        st.textInto(2, l.testo);
        // Column 1 tells whether the LEFT JOIN found the text row, so a lost row still gives a
        // link.
        l.trovato = st.integer(1) != 0;
    }
    // Cuts the entries left from a previous document that had more links.
    testi.legami.resize(n);
}

} // namespace velk
