/*
 * Counts documents per review issue and writes the holdings listing. ConteggiConsistenza runs one
 * grouped query and sums its counts under keys made of review, date and issue, the texts folded
 * with foldText. scriviConsistenza walks an ordered DISTINCT query of the issues and looks each
 * one up there, so it needs no count query per line; ContaDocFascicolo gives the same count one
 * issue at a time. StampaConsistenza wraps the listing in esitoUscita and scriviInDump, then adds
 * the returned totals to the outcome's avvisi only when the run succeeded.
 */
#include "reports/consistenza.h"

#include "export/uscitaconsegna.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/database.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

namespace velk {

namespace {

// The collation name as a Latin-1 string, so that arg() can put it into the SQL texts.
const QLatin1String kVfold(db::kTextCollation);

// A value of the map key: a text folded as the archive compares it, apart from no value.
QString parteChiave(const QVariant& valore)
{
    // The tag keeps a missing value apart from every text: null gives "N", a text gives "T" and
    // its folded form, so an empty text and a missing one never share a key.
    return valore.isNull() ? QStringLiteral("N") : QLatin1Char('T') + foldText(valore.toString());
}

QString chiave(const QVariant& fascicolo, const QVariant& data, qint64 idRivista)
{
    // Fields joined by the unit separator 0x1f. For example, review 12 with a date and no issue
    // gives "12", 0x1f, "T" and the folded date, 0x1f, "N".
    return QString::number(idRivista) + QChar(0x1f) + parteChiave(data) + QChar(0x1f) +
           parteChiave(fascicolo);
}

} // namespace

qint64 ContaDocFascicolo(db::Database& db, const QVariant& fascicolo, const QVariant& data,
                         qint64 idRivista)
{
    // ?1 and ?2 each appear twice: an equality under the archive collation for a value, and IS
    // NULL on both sides for none, since = never matches NULL in SQL.
    static const QString kSql =
        QStringLiteral("SELECT COUNT(d.IDDocumento) AS n FROM TabRifBibl r "
                       "JOIN TabDocumento d ON d.IDRifBibl = r.IDRifBibl "
                       "WHERE r.IDRivista = ?3 "
                       "AND (r.fascicolo = ?1 COLLATE %1 OR (?1 IS NULL AND r.fascicolo IS NULL)) "
                       "AND (r.data = ?2 COLLATE %1 OR (?2 IS NULL AND r.data IS NULL))")
            .arg(kVfold);
    db::Statement st(db, kSql, {fascicolo, data, idRivista});
    st.step();
    // An aggregate without GROUP BY yields one row, so the single step needs no check.
    return st.column(0, db::ColumnKind::Integer).toLongLong();
}

ConteggiConsistenza::ConteggiConsistenza(db::Database& db)
{
    db::Statement st(db, QStringLiteral("SELECT r.IDRivista, r.data, r.fascicolo, "
                                        "COUNT(d.IDDocumento) FROM TabRifBibl r "
                                        "JOIN TabDocumento d ON d.IDRifBibl = r.IDRifBibl "
                                        "WHERE r.IDRivista IS NOT NULL GROUP BY 1, 2, 3"));
    // The counts are added with += rather than assigned, so groups that SQL keeps apart but that
    // fold to the same key sum into one count.
    while (st.step())
        m_conteggi[chiave(st.column(2, db::ColumnKind::Text), st.column(1, db::ColumnKind::Text),
                          st.column(0, db::ColumnKind::Integer).toLongLong())] +=
            st.column(3, db::ColumnKind::Integer).toLongLong();
}

qint64 ConteggiConsistenza::conteggio(const QVariant& fascicolo, const QVariant& data,
                                      qint64 idRivista) const
{
    // value() gives 0 for a key with no documents.
    return m_conteggi.value(chiave(fascicolo, data, idRivista));
}

QString nomeConsistenza(const QString& consegna)
{
    return QStringLiteral("consistenza.") + consegna;
}

QString scriviConsistenza(db::Database& db, const DatiConsegna& dati, QIODevice* device)
{
    // Counts every document, with or without a review: the DocID range below uses this count,
    // while the sum counts only what the issue lines show.
    qint64 documenti = 0;
    {
        db::Statement st(db, QStringLiteral("SELECT COUNT(*) FROM TabDocumento"));
        st.step();
        documenti = st.column(0, db::ColumnKind::Integer).toLongLong();
    }
    const ConteggiConsistenza conteggi(db);

    // Every text column carries the archive collation, so the order of the lines follows the
    // archive's text comparison.
    static const QString kSql =
        QStringLiteral("SELECT DISTINCT n.fascicolo COLLATE %1, n.data COLLATE %1, n.IDRivista, "
                       "r.Cper COLLATE %1, r.IDPeriodicita "
                       "FROM TabRivista r JOIN TabRifBibl n ON n.IDRivista = r.IDRivista "
                       "JOIN TabDocumento d ON d.IDRifBibl = n.IDRifBibl "
                       "ORDER BY r.Cper COLLATE %1, n.data COLLATE %1, n.fascicolo COLLATE %1")
            .arg(kVfold);
    TextWriter out(device);
    qint64 somma = 0;
    {
        db::Statement st(db, kSql);
        while (st.step()) {
            const QVariant fascicolo = st.column(0, db::ColumnKind::Text);
            const QVariant data = st.column(1, db::ColumnKind::Text);
            // Looked up under this row's review, date and issue. The %1 of width 7 right-aligns
            // the count: 42 becomes five blanks and "42" before "###". The year is the last four
            // characters of the date, and the empty text for an issue without a date.
            const qint64 n = conteggi.conteggio(fascicolo, data,
                                                st.column(2, db::ColumnKind::Integer).toLongLong());
            somma += n;
            // Every line has its blank after the periodicity, with or without an issue number.
            out.writeLine(QStringLiteral("%1###").arg(n, 7) +
                          st.column(3, db::ColumnKind::Text).toString() + QLatin1Char(' ') +
                          data.toString().right(4) + QLatin1Char(' ') +
                          st.column(4, db::ColumnKind::Text).toString() + QLatin1Char(' ') +
                          fascicolo.toString());
        }
    }
    out.writeLine();
    out.writeLine(QStringLiteral("Documenti: ") + QString::number(somma));
    out.writeLine();
    // The range runs from numeroRecord over documenti numbers: a first record of 100 and 25
    // documents give the DocIDs of 100 through 124.
    out.writeLine(QStringLiteral("Num. iniziale: ") + docID(dati.prefissoDocID, dati.numeroRecord) +
                  QStringLiteral("   Num. finale: ") +
                  docID(dati.prefissoDocID, dati.numeroRecord + documenti - 1) +
                  QStringLiteral("   Num. docc.: ") + QString::number(documenti));
    // This text reaches the user through StampaConsistenza, as the first of the outcome's avvisi.
    return QStringLiteral("TotTAbs: ") + QString::number(somma) +
           QStringLiteral(" --- Num. docc.: ") + QString::number(documenti);
}

EsitoUscita StampaConsistenza(db::Database& db)
{
    QString conteggi;
    // conteggi is set by reference inside the nested lambda and read only after esitoUscita has
    // returned.
    EsitoUscita esito = esitoUscita([&] {
        const DatiConsegna dati = datiConsegnaUscita(db);
        SegnaFunzioneUsata(db, QStringLiteral("5"));
        scriviInDump(nomeConsistenza(dati.consegna),
                     [&](QIODevice* device) { conteggi = scriviConsistenza(db, dati, device); });
        return QStringLiteral("Fine stampa consistenza");
    });
    // A failed run may stop before conteggi is set, so only a successful one adds it.
    if (esito.riuscita)
        esito.avvisi << conteggi;
    return esito;
}

} // namespace velk
