/*
 * Opens the catalogue of norms, checks stored legislation sources against it, and builds and runs
 * the catalogue panel's searches. ApriCatalogo turns an Error into a state and a message.
 * CatalogoNorme::apri calls it once and keeps the outcome, and VerificaCatalogo asks for it only
 * after the archive lookup and the date check call for a query. The panel's path runs from
 * CostruisciRicercaCatalogo, which builds the statement, to EseguiRicercaCatalogo, which renders
 * each row as "id) heading --- title". idRigaCatalogo then reads the id back from a chosen line,
 * and LeggiAttoCatalogo turns that row into the editor's fields. abbreviazioneCatalogo maps the
 * editor's act names to the catalogue's, and LeggiAttoCatalogo maps them back.
 */
#include "sources/catalogonorme.h"

#include "model/catalogo.h"
#include "model/condizione.h"
#include "model/mesi.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "sources/fonteinterna.h"

#include <QDate>

#include <cmath>
#include <optional>

namespace velk {

AperturaCatalogo ApriCatalogo(const QString& percorso)
{
    AperturaCatalogo a;
    try {
        a.db = catalogo::apriCatalogo(percorso);
        a.stato = AperturaCatalogo::Stato::Aperto;
    } catch (const Error& e) {
        // Only ErrDatabaseNotFound counts as missing and shows kMancaCatalogo; any other Error
        // becomes NonValido and keeps its own description as the message.
        const bool manca = e.number() == ErrDatabaseNotFound;
        a.stato = manca ? AperturaCatalogo::Stato::Mancante : AperturaCatalogo::Stato::NonValido;
        a.messaggio = manca ? kMancaCatalogo : e.description();
    }
    return a;
}

const AperturaCatalogo& CatalogoNorme::apri()
{
    // The flag is set whatever the outcome, so a failed opening is kept too and returned by every
    // later call without another attempt.
    if (!m_tentato) {
        m_tentato = true;
        m_apertura = ApriCatalogo(m_percorso);
    }
    return m_apertura;
}

QString abbreviazioneCatalogo(const QString& atto)
{
    if (atto == QLatin1String("l. cost."))
        return QStringLiteral("l.cost.");
    if (atto == QLatin1String("dir. p.c.m."))
        return QStringLiteral("dir.p.c.m.");
    if (atto == QLatin1String("d.lg."))
        return QStringLiteral("d.lgs.");
    return atto;
}

bool attoCatalogato(const QString& atto)
{
    for (const char* a :
         {"l. cost.", "d.l.", "l.", "d.p.r.", "d.lg.", "d.p.c.m.", "dir. p.c.m.", "r.d."})
        if (atto == QLatin1String(a))
            return true;
    return false;
}

namespace {

// A day, month or year as the whole number it holds; none for anything else.
std::optional<int> intero(const QString& testo)
{
    // Fractions and values outside 1 to 9999 give none: "3.5" and a stored month "0" both fail
    // here, so neither reaches QDate.
    const double v = val(testo);
    if (v != std::floor(v) || v < 1 || v > 9999)
        return std::nullopt;
    return int(v);
}

} // namespace

EsitoCatalogo VerificaCatalogo(db::Database& archivio, CatalogoNorme& catalogo,
                               const FonteDaVerificare& fonte)
{
    QString atto;
    {
        db::Statement nome(archivio,
                           QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE "
                                          "IDFonteInterna = ?1"),
                           {fonte.fonte});
        // No TabFonteInterna row for the key means the source has no act name, so it is treated as
        // a kind the catalogue does not list.
        if (!nome.step())
            return EsitoCatalogo::NonCatalogata;
        atto = nome.column(0).toString();
    }
    if (!attoCatalogato(atto))
        return EsitoCatalogo::NonCatalogata;

    // A stored month "0" or a date the calendar does not have can match no act: no query, and
    // never a date rolled over into the next month.
    if (fonte.giorno.isEmpty() || fonte.mese.isEmpty() || fonte.anno.isEmpty())
        return EsitoCatalogo::NonConfermata;
    const auto g = intero(fonte.giorno);
    const auto m = intero(fonte.mese);
    const auto a = intero(fonte.anno);
    // Any part that is none leaves a default QDate, which is invalid, so it ends as NonConfermata
    // like a calendar-impossible date.
    const QDate data = g && m && a ? QDate(*a, *m, *g) : QDate();
    if (!data.isValid())
        return EsitoCatalogo::NonConfermata;

    // The catalogue is touched only here, after the name and the date have passed, so an export
    // whose sources are never catalogued acts never opens it.
    const AperturaCatalogo& aperto = catalogo.apri();
    if (!aperto.aperto())
        return EsitoCatalogo::SenzaCatalogo;
    // The date narrows best: the "+" keeps the kind-and-year index out of the plan.
    db::Statement cerca(
        *aperto.db,
        QStringLiteral("SELECT 1 FROM tabCatalogo WHERE promulgazione = ?1 AND "
                       "+anno = ?2 AND +abbreviazione = ?3 AND "
                       "(?4 = '' OR numero = ?4) LIMIT 1"),
        {data.toString(Qt::ISODate), *a, abbreviazioneCatalogo(atto), fonte.numero});
    // The date is bound as ISO text "yyyy-MM-dd", e.g. 7 March 1990 as "1990-03-07". With an empty
    // number, "?4 = ''" holds and any number matches. One row is enough to confirm.
    return cerca.step() ? EsitoCatalogo::Confermata : EsitoCatalogo::NonConfermata;
}

const QStringList& vociCatalogoFonte()
{
    static const QStringList voci = {QStringLiteral("l."),         QStringLiteral("l. cost."),
                                     QStringLiteral("d.p.r."),     QStringLiteral("d.l."),
                                     QStringLiteral("d.lg."),      QStringLiteral("d.p.c.m."),
                                     QStringLiteral("dir. p.c.m.")};
    return voci;
}

std::optional<IstruzioneCatalogo> CostruisciRicercaCatalogo(const RicercaCatalogo& r)
{
    QStringList condizioni;
    IstruzioneCatalogo i;
    // Each condition and its value are appended together, so the n-th "?" in the joined text binds
    // the n-th parameter.
    const auto condizione = [&](const QString& sql, const QVariant& valore) {
        condizioni << sql;
        i.params << valore;
    };
    if (!r.anno.isEmpty()) {
        // The year as the number the text begins with: "1990", " 1990" and "1990a" alike.
        const double anno = val(r.anno);
        // A whole year binds as an integer: "1990a" gives 1990. A fractional one binds as the
        // double it reads.
        condizione(QStringLiteral("anno = ?"),
                   anno == std::floor(anno) ? QVariant(qint64(anno)) : QVariant(anno));
    }
    if (!r.numero.isEmpty())
        condizione(QStringLiteral("numero = ?"), r.numero);
    // A one-character day is padded, so "7" becomes "07" and is compared with characters 9 and 10
    // of the ISO date; longer entries pass as typed.
    if (!r.giorno.isEmpty())
        condizione(QStringLiteral("substr(promulgazione, 9, 2) = ?"),
                   r.giorno.size() == 1 ? QLatin1Char('0') + r.giorno : r.giorno);
    // The month name goes to its number, padded to two digits like the day ("3" becomes "03"), and
    // is compared with characters 6 and 7 of the date.
    if (r.mese != kMese) {
        const QString mese = NumeroMese(r.mese);
        condizione(QStringLiteral("substr(promulgazione, 6, 2) = ?"),
                   mese.size() == 1 ? QLatin1Char('0') + mese : mese);
    }
    // The kind is skipped while the combo shows "Provvedimento" or nothing; "d.lg." is sought as
    // "d.lgs.".
    if (!r.tipo.isEmpty() && r.tipo != kProvvedimento)
        condizione(QStringLiteral("abbreviazione = ?"), abbreviazioneCatalogo(r.tipo));
    if (!r.parole.isEmpty()) {
        const Condizione titolo =
            CostruisciCondizione(QStringLiteral("titolo"), r.parole, r.campoIntero, r.comboParte);
        condizioni << QLatin1Char('(') + titolo.sql + QLatin1Char(')');
        // The title condition's own parameters follow its text, keeping the positional order of
        // the "?" marks.
        i.params += titolo.params;
    }
    // With no field filled there is no statement, rather than one without any WHERE condition.
    if (condizioni.isEmpty())
        return std::nullopt;
    i.sql = QStringLiteral("SELECT id, estremi, titolo FROM tabCatalogo WHERE %1 ORDER BY "
                           "promulgazione, numero")
                .arg(condizioni.join(QStringLiteral(" AND ")));
    return i;
}

QVector<AttoTrovato> EseguiRicercaCatalogo(db::Database& catalogo,
                                           const IstruzioneCatalogo& istruzione)
{
    QVector<AttoTrovato> trovati;
    db::Statement st(catalogo, istruzione.sql, istruzione.params);
    while (st.step()) {
        const qint64 id = st.column(0).toLongLong();
        // For example, id 42 gives "42) heading --- title", the form idRigaCatalogo parses back.
        trovati.append({id, QStringLiteral("%1) %2 --- %3")
                                .arg(id)
                                .arg(st.column(1).toString(), st.column(2).toString())});
    }
    return trovati;
}

std::optional<qint64> idRigaCatalogo(const QString& riga)
{
    const qsizetype fine = riga.indexOf(QLatin1String(") "));
    bool ok = false;
    // "fine > 0" needs at least one character before ") ". A line without ") ", one starting with
    // it, or one whose head is not a number (as in "a) ...") gives none.
    const qint64 id = fine > 0 ? riga.left(fine).toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<AttoCatalogo> LeggiAttoCatalogo(db::Database& catalogo, qint64 id)
{
    db::Statement st(catalogo,
                     QStringLiteral("SELECT estremi, titolo, anno, numero, abbreviazione, "
                                    "promulgazione FROM tabCatalogo WHERE id = ?1"),
                     {id});
    if (!st.step())
        return std::nullopt;
    AttoCatalogo a;
    a.dettaglio = st.column(0).toString() + QStringLiteral("\r\n") + st.column(1).toString();
    a.anno = st.column(2).toString();
    a.numero = st.column(3).toString();
    // Day and month from the date's text form "dd/mm/yyyy".
    const QString data = catalogo::testoPromulgazione(st.column(5));
    // "07" becomes "7"; "10" stays as it is.
    QString giorno = data.mid(0, 2);
    if (giorno.startsWith(QLatin1Char('0')))
        giorno = giorno.mid(1);
    a.giorno = giorno;
    QString mese = data.mid(3, 2);
    a.mese = NomeMese(mese);

    const QString abbreviazione = st.column(4).toString();
    // Catalogue forms are turned back into the editor's: "dir.p.c.m." becomes "dir. p.c.m." and
    // "d.lgs." becomes "d.lg.". A constitutional law gets no act to select. Any other abbreviation
    // is filed under AttiStatali as stored.
    if (abbreviazione == QLatin1String("l.cost.")) {
        a.tipo = interna::tipo::LeggeCostituzionale;
    } else if (abbreviazione == QLatin1String("dir.p.c.m.") ||
               abbreviazione == QLatin1String("d.p.c.m.")) {
        a.tipo = interna::tipo::AttiGovernativi;
        a.atto = abbreviazione == QLatin1String("dir.p.c.m.") ? QStringLiteral("dir. p.c.m.")
                                                              : abbreviazione;
    } else {
        a.tipo = interna::tipo::AttiStatali;
        a.atto = abbreviazione == QLatin1String("d.lgs.") ? QStringLiteral("d.lg.") : abbreviazione;
    }
    return a;
}

} // namespace velk
