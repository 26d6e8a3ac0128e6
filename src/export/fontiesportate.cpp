/*
 * Reads a document's cited sources and turns them into two record fields: the citation texts with
 * their type marks, checked into the error outputs, and the structured descriptors. TabelleFonti
 * loads each name and lookup table into a hash once per run, so building a descriptor runs no
 * query. leggiFontiDocumento can refill the caller's vector from one document to the next. A
 * descriptor is assembled by Sottocampi, which stores each marker with a pointer to its value and
 * copies them all in one sized pass. The looked-up strings and local texts such as the CELEX and
 * the URN must therefore outlive scriviIn. The source's tp picks which name table supplies "^f"
 * and whether "^x" carries a CELEX number.
 */
#include "export/fontiesportate.h"

#include "export/celex.h"
#include "export/documentoesportato.h"
#include "export/urn.h"
#include "model/documento.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace velk {

namespace {

QString testoColonna(const db::Statement& st, int i)
{
    return st.text(i);
}

qint64 intero(const db::Statement& st, int i)
{
    return st.integer(i);
}

// A whole small table by key, loaded once: `riga` turns the current row into the value.
template <typename T, typename F>
void caricaTabella(db::Database& db, const QString& sql, QHash<qint64, T>& mappa, F riga)
{
    db::Statement st(db, sql);
    while (st.step()) {
        const qint64 chiave = intero(st, 0);
        // Rows come in rowid order, so when a key repeats, the first row wins and later rows of
        // that key are ignored.
        if (!mappa.contains(chiave))
            mappa.insert(chiave, riga(st));
    }
}

void caricaNomi(db::Database& db, const char* tabella, const char* chiave, const char* colonna,
                QHash<qint64, QString>& mappa)
{
    // The query text is built from the fixed table and column names the constructor passes; the
    // value kept is the second column's text.
    caricaTabella(db,
                  QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                      .arg(QLatin1String(chiave), QLatin1String(colonna), QLatin1String(tabella)),
                  mappa, [](const db::Statement& st) { return testoColonna(st, 1); });
}

template <typename T> const T* cerca(const QHash<qint64, T>& mappa, qint64 id)
{
    const auto it = mappa.constFind(id);
    // The pointer is into the hash itself, so it stays valid as long as the hash is not modified.
    return it == mappa.constEnd() ? nullptr : &*it;
}

enum class Gruppo { Italiano, Comunitario, Internazionale, Canonico, Altro };

Gruppo gruppoDi(const QString& tp)
{
    // Built once, on the first call; a tp missing from these lists, the empty one included, falls
    // to Altro.
    static const QHash<QString, Gruppo> kGruppi = [] {
        QHash<QString, Gruppo> g;
        for (const char* t :
             {"LIO", "LIC",  "LICO", "LIOA", "LIR", "LIP", "LIAB", "AC",   "GICO", "GICA",
              "GIO", "GICD", "GIT",  "GICC", "GIA", "GIQ", "GIM",  "GIAL", "GIS",  "GIB"})
            g.insert(QString::fromLatin1(t), Gruppo::Italiano);
        for (const char* t : {"NIC", "GEC"})
            g.insert(QString::fromLatin1(t), Gruppo::Comunitario);
        for (const char* t : {"NIT", "NIA", "GEI"})
            g.insert(QString::fromLatin1(t), Gruppo::Internazionale);
        for (const char* t : {"FCC", "FCG"})
            g.insert(QString::fromLatin1(t), Gruppo::Canonico);
        return g;
    }();
    return kGruppi.value(tp, Gruppo::Altro);
}

// The subfields of a descriptor, gathered and then written in one piece. A subfield is its
// marker and the value, or the marker and one blank when the value is absent (nullptr); the
// values must live until the descriptor is written.
class Sottocampi final {
  public:
    void operator()(char lettera, const QString* valore)
    {
        // Only the marker and the pointer are stored. accodaDescrittore makes at most 22 calls
        // (21, plus a second "^e"), within the 24 slots; the bound is checked only by Q_ASSERT.
        Q_ASSERT(m_n < m_campi.size());
        m_campi[m_n++] = {lettera, valore};
    }

    void scriviIn(QString& d) const
    {
        // First pass: 2 characters for "^" and the marker, plus the value's length or 1 for the
        // blank. Example: "^t" with "LIO" and an absent "^f" give 5 + 3 = 8 characters, "^tLIO^f
        // ".
        qsizetype lunghezza = 0;
        for (size_t i = 0; i < m_n; ++i)
            lunghezza += 2 + (m_campi[i].valore ? m_campi[i].valore->size() : 1);
        const qsizetype inizio = d.size();
        // One resize, then a write through the raw pointer; the second pass fills exactly the
        // characters counted by the first.
        d.resize(inizio + lunghezza);
        QChar* p = d.data() + inizio;
        for (size_t i = 0; i < m_n; ++i) {
            *p++ = QLatin1Char('^');
            *p++ = QLatin1Char(m_campi[i].lettera);
            if (const QString* v = m_campi[i].valore) {
                std::copy_n(v->constData(), v->size(), p);
                p += v->size();
            } else {
                *p++ = QLatin1Char(' ');
            }
        }
    }

  private:
    struct Campo {
        char lettera;
        const QString* valore;
    };
    std::array<Campo, 24> m_campi{};
    size_t m_n = 0;
};

const QString* presente(const QString& testo)
{
    // An empty text counts as absent, so its subfield gets the blank.
    return testo.isEmpty() ? nullptr : &testo;
}

// A lookup made only for an id that is given; a row that is not there counts as absent.
template <typename F> const QString* perId(qint64 id, F cerca)
{
    // Id 0 means "not given" and skips the lookup; a nonzero id without a row is also absent,
    // because the lookup answers nullptr.
    return id != 0 ? cerca(id) : nullptr;
}

} // namespace

void leggiFontiDocumento(db::Database& db, qint64 idDocumento, QVector<RigaFonte>& fonti)
{
    static const QString kSql = QStringLiteral(
        "SELECT f.IDFonte, f.fonte, f.tp, f.testo, f.numero, f.anno, f.mese, f.giorno, "
        "f.articolo, f.ripa, f.comma, f.ripc, f.lettera, f.allegato, f.altro, f.ordinanza, "
        "f.IDStato, f.IDMinistero, f.IDAmministrazione, f.IDAutorita, f.IDRegione, "
        "f.IDProvincia, f.IDCitta, f.IDSezione "
        "FROM LegameDocFonte l JOIN TabFonte f ON f.IDFonte = l.IDFnt "
        "WHERE l.IDDoc = ?1 ORDER BY l.rowid");
    // Columns: 0 IDFonte, 1 fonte, 2 to 14 the thirteen texts, 15 ordinanza, 16 to 23 the eight
    // lookup ids.
    db::Statement st(db, kSql, {idDocumento});
    qsizetype n = 0;
    while (st.step()) {
        // n counts the rows read so far.
        RigaFonte& f = prossimaRiga(fonti, n);
        f.idFonte = intero(st, 0);
        f.fonte = intero(st, 1);
        QString* testi[] = {&f.tp,      &f.testo,    &f.numero, &f.anno,  &f.mese,
                            &f.giorno,  &f.articolo, &f.ripa,   &f.comma, &f.ripc,
                            &f.lettera, &f.allegato, &f.altro};
        // textInto fills the existing string in place; the order of `testi` must match the
        // SELECT's columns 2 to 14.
        for (int i = 0; i < int(std::size(testi)); ++i)
            st.textInto(2 + i, *testi[i]);
        f.ordinanza = st.column(15, db::ColumnKind::Boolean).toBool();
        qint64* id[] = {&f.idStato,   &f.idMinistero, &f.idAmministrazione, &f.idAutorita,
                        &f.idRegione, &f.idProvincia, &f.idCitta,           &f.idSezione};
        for (int i = 0; i < int(std::size(id)); ++i)
            *id[i] = intero(st, 16 + i);
    }
    // Cuts the vector to the rows read, dropping any left over from a previous document that had
    // more sources.
    fonti.resize(n);
}

QVector<RigaFonte> leggiFontiDocumento(db::Database& db, qint64 idDocumento)
{
    QVector<RigaFonte> fonti;
    leggiFontiDocumento(db, idDocumento, fonti);
    return fonti;
}

TabelleFonti::TabelleFonti(db::Database& db)
{
    // Every table is loaded here; the lookups below only read the hashes, so the pointers they
    // return stay valid for this object's lifetime.
    caricaTabella(db,
                  QStringLiteral("SELECT IDFonteInterna, FonteNorm, URN FROM TabFonteInterna "
                                 "ORDER BY rowid"),
                  m_interne, [](const db::Statement& st) {
                      return Interna{testoColonna(st, 1), testoColonna(st, 2)};
                  });
    caricaTabella(db,
                  QStringLiteral("SELECT IDFonteCom, FonteCom, Settore, Codice, AnnoF FROM "
                                 "TabFonteCom ORDER BY rowid"),
                  m_comunitarie, [](const db::Statement& st) {
                      return Comunitaria{testoColonna(st, 1), testoColonna(st, 2),
                                         testoColonna(st, 3), testoColonna(st, 4)};
                  });
    caricaTabella(db,
                  QStringLiteral("SELECT IDRegione, regione, codRegioneURN FROM TabRegione "
                                 "ORDER BY rowid"),
                  m_regioni, [](const db::Statement& st) {
                      return Regione{testoColonna(st, 1), testoColonna(st, 2)};
                  });
    caricaNomi(db, "TabFonteInt", "IDFonteInt", "FonteInt", m_internazionali);
    caricaNomi(db, "TabFonteCan", "IDFonteCan", "FonteCan", m_canoniche);
    caricaNomi(db, "TabStato", "IDStato", "stato", m_stati);
    caricaNomi(db, "TabMinistero", "IDMinistero", "MinisteroNorm", m_ministeri);
    caricaNomi(db, "TabAmministrazione", "IDAmministrazione", "AmministrazioneNorm",
               m_amministrazioni);
    caricaNomi(db, "TabAutorita", "IDAutorita", "AutoritaNorm", m_autorita);
    caricaNomi(db, "TabProvincia", "IDProvincia", "provincia", m_province);
    caricaNomi(db, "TabCitta", "IDCitta", "citta", m_citta);
    caricaNomi(db, "TabSezione", "IDSez", "sigla", m_sezioni);
}

const TabelleFonti::Interna* TabelleFonti::interna(qint64 id) const
{
    return cerca(m_interne, id);
}
const TabelleFonti::Comunitaria* TabelleFonti::comunitaria(qint64 id) const
{
    return cerca(m_comunitarie, id);
}
const QString* TabelleFonti::internazionale(qint64 id) const
{
    return cerca(m_internazionali, id);
}
const QString* TabelleFonti::canonica(qint64 id) const
{
    return cerca(m_canoniche, id);
}
const QString* TabelleFonti::stato(qint64 id) const
{
    return cerca(m_stati, id);
}
const QString* TabelleFonti::ministero(qint64 id) const
{
    return cerca(m_ministeri, id);
}
const QString* TabelleFonti::amministrazione(qint64 id) const
{
    return cerca(m_amministrazioni, id);
}
const QString* TabelleFonti::autorita(qint64 id) const
{
    return cerca(m_autorita, id);
}
const TabelleFonti::Regione* TabelleFonti::regione(qint64 id) const
{
    return cerca(m_regioni, id);
}
const QString* TabelleFonti::provincia(qint64 id) const
{
    return cerca(m_province, id);
}
const QString* TabelleFonti::citta(qint64 id) const
{
    return cerca(m_citta, id);
}
const QString* TabelleFonti::sezione(qint64 id) const
{
    return cerca(m_sezioni, id);
}

QString CelexFonte(const RigaFonte& fonte, const TabelleFonti& tabelle,
                   const QString& prefissoDocID)
{
    const auto nome = tabelle.comunitaria(fonte.fonte);
    if (!nome)
        return QStringLiteral(" ");
    // The name row exists but has no sector: an empty CELEX, not the blank of a missing row.
    if (nome->settore.isEmpty())
        return {};
    // Only the source of key kFonteComAnnoVariabile takes its year from the delivery prefix; every
    // other source uses the year part stored in its name row.
    const QString annoF =
        fonte.fonte == kFonteComAnnoVariabile ? annoTrattatoVariabile(prefissoDocID) : nome->annoF;
    return ComponiCelex(nome->settore, nome->codice, fonte.articolo, annoF, fonte.altro,
                        fonte.numero, fonte.anno, fonte.ordinanza);
}

void EsportaTestoFonti(const DocumentoEsportato& doc, const QVector<RigaFonte>& fonti,
                       bool controlloFonti, const VerificaCatalogoFonte& verificaCatalogo,
                       CampiRecord& campiRecord, TextWriter& errori, TextWriter& errFonte)
{
    // Without sources no field is added; the missing source is reported only when the check was
    // asked for.
    if (fonti.isEmpty()) {
        if (controlloFonti)
            errori.writeLine(QStringLiteral("Manca fonte: ") + doc.docID);
        return;
    }
    QString valore;
    valore.reserve(48 * fonti.size());
    bool primo = true;
    for (const RigaFonte& f : fonti) {
        // The texts are joined in link order; a separator goes before every source but the first.
        if (!primo)
            valore += QLatin1Char('\\');
        primo = false;
        valore += f.testo;
        // The mark is added only to a text without "*": if hasMarcaTP holds for tp "X", the text
        // "abc" becomes "abc*X*", while "a*b" stays as it is.
        if (!f.testo.contains(QLatin1Char('*')) && hasMarcaTP(f.tp)) { // marcaTP()
            valore += QLatin1Char('*');
            valore += f.tp;
            valore += QLatin1Char('*');
        }

        const auto errore = [&](const char* messaggio) {
            errFonte.writeLine(QLatin1String(messaggio) + f.testo + QStringLiteral(" (") +
                               doc.docID + QLatin1Char(')'));
        };
        // The checks are independent and run for every source, so one source can write more than
        // one line.
        if (f.tp == QLatin1String("GIA") && f.fonte == 117 && f.idRegione == 0)
            errore("Fonte TAR senza regione: ");
        if (f.tp == QLatin1String("GICO") && val(f.numero) > 1000)
            errore("Fonte GICO con numero > 1000: ");
        if ((f.tp == QLatin1String("GICO") || f.tp == QLatin1String("GICA")) && f.numero.isEmpty())
            errore("Fonte GICO/GICA senza numero: ");
        // The catalogue is consulted only for these three types and only when a check was given,
        // so sources of other types never open it.
        if ((f.tp == QLatin1String("LICO") || f.tp == QLatin1String("LIO") ||
             f.tp == QLatin1String("LIOA")) &&
            verificaCatalogo && verificaCatalogo(f) == 2)
            errore("Fonte errata: ");
    }
    AggiungiCampo(campiRecord, valore, tag::kFonti);
}

namespace {

// The descriptor of one source at the end of `d`.
void accodaDescrittore(QString& d, const RigaFonte& f, const TabelleFonti& tabelle,
                       const QString& prefissoDocID)
{
    Sottocampi sottocampo;
    // Subfields are written in the order of these calls.
    sottocampo('t', &f.tp);

    const TabelleFonti::Interna* interna = nullptr;
    QString celex;
    switch (gruppoDi(f.tp)) {
    case Gruppo::Italiano:
        // Kept for the URN at the end.
        interna = tabelle.interna(f.fonte);
        sottocampo('f', interna ? &interna->nome : nullptr);
        sottocampo('x', nullptr);
        break;
    case Gruppo::Comunitario: {
        const TabelleFonti::Comunitaria* c = tabelle.comunitaria(f.fonte);
        sottocampo('f', c ? &c->nome : nullptr);
        // celex lives until scriviIn at the end of this function, as Sottocampi requires. A
        // missing name row gives " ", so "^x " comes out the same as an absent value.
        celex = CelexFonte(f, tabelle, prefissoDocID);
        // Passed without presente: an empty CELEX, whose name has no sector, writes "^x" with
        // nothing after it.
        sottocampo('x', &celex);
        break;
    }
    case Gruppo::Internazionale:
        sottocampo('f', tabelle.internazionale(f.fonte));
        sottocampo('x', nullptr);
        break;
    case Gruppo::Canonico:
        sottocampo('f', tabelle.canonica(f.fonte));
        sottocampo('x', nullptr);
        break;
    case Gruppo::Altro:
        sottocampo('f', nullptr);
        sottocampo('x', nullptr);
        break;
    }

    sottocampo('y', presente(f.anno));
    sottocampo('m', presente(f.mese));
    sottocampo('d', presente(f.giorno));
    sottocampo('n', presente(f.numero));
    sottocampo('a', presente(f.articolo));
    sottocampo('j', presente(f.ripa));
    sottocampo('c', presente(f.comma));
    sottocampo('k', presente(f.ripc));
    sottocampo('l', presente(f.lettera));
    sottocampo('g', presente(f.allegato));

    sottocampo('s', perId(f.idStato, [&](qint64 id) { return tabelle.stato(id); }));
    sottocampo('o', perId(f.idMinistero, [&](qint64 id) { return tabelle.ministero(id); }));
    // Neither id given: one blank "^e". Otherwise one "^e" for each id given, the administration
    // first; a given id without a row writes a blank.
    if (f.idAmministrazione == 0 && f.idAutorita == 0) {
        sottocampo('e', nullptr);
    } else {
        if (f.idAmministrazione != 0)
            sottocampo('e', tabelle.amministrazione(f.idAmministrazione));
        if (f.idAutorita != 0)
            sottocampo('e', tabelle.autorita(f.idAutorita));
    }
    // The region and the province are kept because the URN also uses them.
    const TabelleFonti::Regione* regione =
        f.idRegione != 0 ? tabelle.regione(f.idRegione) : nullptr;
    sottocampo('r', regione ? &regione->nome : nullptr);
    const QString* provincia =
        perId(f.idProvincia, [&](qint64 id) { return tabelle.provincia(id); });
    sottocampo('p', provincia);
    sottocampo('i', perId(f.idCitta, [&](qint64 id) { return tabelle.citta(id); }));
    sottocampo('z', perId(f.idSezione, [&](qint64 id) { return tabelle.sezione(id); }));

    // Only an Italian act whose name row is there can have a uniform name.
    QString urn;
    // Only an Italian source whose name row exists gets a URN; a missing region or province is
    // passed as nullopt.
    if (interna)
        urn = ComponiURN(interna->urn, f.anno, f.mese, f.giorno, f.numero,
                         regione ? std::optional(regione->urn) : std::nullopt,
                         provincia ? std::optional(*provincia) : std::nullopt);
    // An empty URN, including the one of a non-Italian source, gives the blank.
    sottocampo('u', presente(urn));
    // Must run before celex and urn go out of scope, since only their addresses were stored.
    sottocampo.scriviIn(d);
}

} // namespace

QString descrittoreFonte(const RigaFonte& f, const TabelleFonti& tabelle,
                         const QString& prefissoDocID)
{
    QString d;
    // Capacity is an estimate; a longer descriptor just grows the string.
    d.reserve(160);
    accodaDescrittore(d, f, tabelle, prefissoDocID);
    return d;
}

void EsportaFontiIsis(const QVector<RigaFonte>& fonti, const TabelleFonti& tabelle,
                      const QString& prefissoDocID, CampiRecord& campiRecord)
{
    // Without sources no field is added.
    if (fonti.isEmpty())
        return;
    // The descriptors joined by "\", each written where it goes.
    QString descrittori;
    descrittori.reserve(160 * fonti.size());
    bool primo = true;
    for (const RigaFonte& f : fonti) {
        if (!primo)
            descrittori += QLatin1Char('\\');
        primo = false;
        // Each descriptor is appended straight into the shared string, without a temporary per
        // source.
        accodaDescrittore(descrittori, f, tabelle, prefissoDocID);
    }
    AggiungiCampo(campiRecord, descrittori, tag::kFontiIsis);
}

} // namespace velk
