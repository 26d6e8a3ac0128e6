/*
 * Reads the archive's treaty table for the other-sources editor and turns rows into "key) title"
 * lines and back again. A TrattatiNIT object holds the archive and an order flag: listings go by
 * rowid until trattato() is called, and by key after that. Without an archive, listings are empty
 * and lookups find nothing.
 */
#include "sources/trattatinit.h"

#include "model/condizione.h"

namespace velk::altrafonte {

namespace {

const QString kSeparatore = QStringLiteral(") ");

// Every query passed here must return the key as its first column and the title as its second.
QStringList righe(db::Database& db, const QString& sql, const db::Params& params = {})
{
    QStringList out;
    db::Statement st(db, sql, params);
    while (st.step())
        out << rigaTrattato(st.column(0).toLongLong(), st.column(1).toString());
    return out;
}

} // namespace

QString rigaTrattato(qint64 idnit, const QString& fonte)
{
    return QString::number(idnit) + kSeparatore + fonte;
}

std::optional<qint64> chiaveRigaTrattato(const QString& riga)
{
    const qsizetype fine = riga.indexOf(kSeparatore);
    if (fine < 0)
        return std::nullopt;
    bool ok = false;
    // Spaces around the number are allowed: " 12 ) Trattato" gives 12, while "abc) x" gives none.
    // Only the first ") " counts, so a title that itself holds ") " makes no difference.
    const qint64 chiave = riga.left(fine).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(chiave) : std::nullopt;
}

QStringList TrattatiNIT::ElencaNIT()
{
    if (!m_db)
        return {};
    return righe(*m_db, m_ordineChiave
                            ? QStringLiteral("SELECT idnit, fonte FROM TabNIT ORDER BY idnit")
                            : QStringLiteral("SELECT idnit, fonte FROM TabNIT ORDER BY rowid"));
}

std::optional<QStringList> TrattatiNIT::cercaNIT(const QString& parole, bool campoIntero,
                                                 const QString& comboParte)
{
    // Blank words give no answer, unlike a missing archive, which gives an empty list.
    if (parole.trimmed().isEmpty())
        return std::nullopt;
    if (!m_db)
        return QStringList();
    const Condizione c =
        CostruisciCondizione(QStringLiteral("TabNIT.fonte"), parole, campoIntero, comboParte);
    return righe(*m_db,
                 QStringLiteral("SELECT idnit, fonte FROM TabNIT WHERE ") + c.sql +
                     QStringLiteral(" ORDER BY rowid"),
                 c.params);
}

std::optional<TrattatoNIT> TrattatiNIT::trattato(qint64 idnit)
{
    // The flag is set before the archive check, so even a call that finds nothing switches later
    // listings to key order.
    m_ordineChiave = true;
    if (!m_db)
        return std::nullopt;
    db::Statement st(*m_db,
                     QStringLiteral("SELECT idnit, fonte, nit, numero, descrizione, data "
                                    "FROM TabNIT WHERE idnit = ?1"),
                     {idnit});
    if (!st.step())
        return std::nullopt;
    TrattatoNIT t;
    t.idnit = st.column(0).toLongLong();
    t.fonte = st.column(1).toString();
    t.nit = st.column(2).toString();
    t.numero = st.column(3).toString();
    t.descrizione = st.column(4).toString();
    t.data = st.column(5).toString();
    return t;
}

} // namespace velk::altrafonte
