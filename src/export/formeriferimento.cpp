/*
 * Reads the issue and review behind a document's bibliographic reference, and writes the coded and
 * readable pieces of that reference. leggiNumeroRivista runs one LEFT JOIN query and fills a
 * NumeroRivista whose texts can be reused from one document to the next. The accoda functions add
 * zero-padded issue numbers to a text. The padding is written directly, and the value's own
 * characters go through a caller-chosen appender. dataCompatta turns the stored date into the
 * DDMMYYYY-style text that schemaDuemila and giornoMese then read by position.
 */
#include "export/formeriferimento.h"

#include "model/mesi.h"
#include "platform/database.h"
#include "platform/numbers.h"

namespace velk {

NumeroRivista leggiNumeroRivista(db::Database& db, qint64 idRifBibl)
{
    NumeroRivista n;
    // The by-value form calls the in-place form, so both read exactly the same columns with the
    // same rules.
    leggiNumeroRivista(db, idRifBibl, n);
    return n;
}

void leggiNumeroRivista(db::Database& db, qint64 idRifBibl, NumeroRivista& n)
{
    // Columns 0 to 10 are copied into `testi` by index. Column 11 tells whether the LEFT JOIN
    // found a review row, because a missing review otherwise looks the same as one whose columns
    // are all NULL. The query text is built once for all calls.
    static const QString kSql = QStringLiteral(
        "SELECT r.Cper, r.IDPeriodicita, r.TitoloRivista, n.serie, n.annata, n.data, "
        "n.fascicolo, n.supplemento, n.parte, n.sezione, n.volume, r.IDRivista IS NOT NULL "
        "FROM TabRifBibl n LEFT JOIN TabRivista r ON r.IDRivista = n.IDRivista "
        "WHERE n.IDRifBibl = ?1");
    // This order must match the SELECT's columns 0 to 10 one for one; moving a pointer or a column
    // gives the wrong field to each text that follows it.
    QString* testi[] = {&n.cper,   &n.idPeriodicita, &n.titoloRivista, &n.serie,
                        &n.annata, &n.data,          &n.fascicolo,     &n.supplemento,
                        &n.parte,  &n.sezione,       &n.volume};
    db::Statement st(db, kSql, {idRifBibl});
    n.trovato = st.step();
    if (!n.trovato) {
        n.rivistaTrovata = false;
        // resize(0) rather than clear(), so that a struct reused for the next document keeps its
        // buffers.
        for (QString* t : testi)
            t->resize(0);
        n.periodicita.clear();
        return;
    }
    // Read before the texts. When the issue row exists but its review does not, the review columns
    // come back as NULL and this flag is false.
    n.rivistaTrovata = st.column(11, db::ColumnKind::Integer).toBool();
    for (int i = 0; i < int(std::size(testi)); ++i)
        st.textInto(i, *testi[i]);
    // Column 1 is read a second time, as a number, so callers can use the periodicity without
    // parsing the text copy in idPeriodicita.
    n.periodicita = st.column(1, db::ColumnKind::Integer);
}

void accodaTalQuale(QString& testo, QStringView valore)
{
    testo += valore;
}

void accodaRiempito(QString& testo, QStringView valore, qsizetype lunghezza, AccodaValore accoda)
{
    // Worked example: value "7" with length 4 gets three '0' added straight to `testo`, then
    // `accoda` appends "7", giving "0007". Only the value's own characters pass through `accoda`.
    if (valore.size() < lunghezza)
        testo.resize(testo.size() + lunghezza - valore.size(), u'0');
    accoda(testo, valore);
}

void accodaIntervallo(QString& testo, QStringView valore, qsizetype trattino, AccodaValore accoda)
{
    // Example "12-13" with the dash at 2: "12" becomes "0012", then "-", then "13" becomes "0013".
    // Only the first dash splits; any later dash stays in the right side.
    accodaRiempito(testo, valore.left(trattino), 4, accoda);
    testo += QLatin1Char('-');
    accodaRiempito(testo, valore.sliced(trattino + 1), 4, accoda);
}

void accodaFormaFascicolo(QString& testo, QStringView fascicolo, AccodaValore accoda)
{
    // The first '-' decides between range and single number. A number without a dash is padded to
    // nine.
    if (const qsizetype trattino = fascicolo.indexOf(QLatin1Char('-')); trattino >= 0)
        accodaIntervallo(testo, fascicolo, trattino, accoda);
    else
        accodaRiempito(testo, fascicolo, 9, accoda);
}

QString dataCompatta(const QString& data)
{
    QString compatta = data;
    compatta.remove(QLatin1Char('/'));
    return compatta;
}

bool schemaDuemila(const QString& dataCompatta)
{
    // The last four characters are compared as text, not as a number. "15062001" gives "2001" >=
    // "2000", so true, while an empty date gives false.
    return !dataCompatta.isEmpty() && dataCompatta.right(4) >= QLatin1String("2000");
}

bool annoPlausibile(const QString& anno, const QString& docID)
{
    // Both bounds are compared as text. For example, "1985" with a DocID starting "2003" passes,
    // and "1965" fails.
    return anno >= QLatin1String("1970") && anno <= docID.left(4);
}

GiornoMese giornoMese(const QString& dataCompatta)
{
    GiornoMese gm;
    // The compact date holds the day in characters 0 to 1 and the month in 2 to 3. Month "00"
    // leaves the result at SenzaMese with no text.
    QString mese = dataCompatta.mid(2, 2);
    if (mese == QLatin1String("00"))
        return gm;
    // An empty month name marks a month that cannot be read. The day is then not looked at.
    const QString nomeMese = NomeMese(mese);
    if (nomeMese.isEmpty()) {
        gm.esito = GiornoMese::Esito::MeseErrato;
        return gm;
    }
    const QString giorno = dataCompatta.left(2);
    const double g = val(giorno);
    // Day "00" is tested before the 1 to 31 range, since 0 would fail that range and be reported
    // as an error.
    if (giorno == QLatin1String("00")) {
        gm.testo = QStringLiteral(" (") + nomeMese + QLatin1Char(')');
    } else if (g >= 1 && g <= 31) {
        // A leading zero is dropped, so "09" shows as "9", while "23" stays whole.
        gm.testo = QStringLiteral(" (") +
                   (giorno.startsWith(QLatin1Char('0')) ? giorno.mid(1, 1) : giorno) +
                   QLatin1Char(' ') + nomeMese + QLatin1Char(')');
    } else {
        gm.esito = GiornoMese::Esito::GiornoErrato;
        return gm;
    }
    gm.esito = GiornoMese::Esito::Scritto;
    return gm;
}

} // namespace velk
