#include "sources/catalogonorme.h"

#include "model/catalogo.h"
#include "platform/errors.h"
#include "platform/numbers.h"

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
        const bool manca = e.number() == ErrDatabaseNotFound;
        a.stato = manca ? AperturaCatalogo::Stato::Mancante : AperturaCatalogo::Stato::NonValido;
        a.messaggio = manca ? kMancaCatalogo : e.description();
    }
    return a;
}

const AperturaCatalogo& CatalogoNorme::apri()
{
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
    const QDate data = g && m && a ? QDate(*a, *m, *g) : QDate();
    if (!data.isValid())
        return EsitoCatalogo::NonConfermata;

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
    return cerca.step() ? EsitoCatalogo::Confermata : EsitoCatalogo::NonConfermata;
}

} // namespace velk
