// The sources of the document save: the reference keys of each source, the questions about new
// lookup values, the identical-source query, and the new TabFonte rows.

#include "editor/salvafasi.h"

#include "model/mesi.h"
#include "platform/database.h"
#include "platform/textcompare.h"

#include <array>
#include <iterator>
#include <vector>

namespace velk {

QString ChiaveNIT(const QString& fonte, const QString& testo)
{
    const qsizetype dove = fonte.isEmpty() ? -1 : testo.indexOf(fonte, 0, Qt::CaseInsensitive);
    return dove >= 1 ? testo.mid(dove) : testo;
}

namespace salva {

namespace {

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");

struct TabellaNome {
    QString tabella;
    QString colonna;
    QString colonnaId;
};

// The table that holds the names of a family, and the column (with its index) a source's name
// is sought by.
std::optional<TabellaNome> tabellaNome(Famiglia famiglia, const QString& tp)
{
    switch (famiglia) {
    case Famiglia::Italiana:
        return TabellaNome{QStringLiteral("TabFonteInterna"), QStringLiteral("FonteNorm"),
                           QStringLiteral("IDFonteInterna")};
    case Famiglia::Internazionale:
        return TabellaNome{QStringLiteral("TabFonteInt"),
                           tp == QLatin1String("NIT") ? QStringLiteral("Fonte")
                                                      : QStringLiteral("FonteInt"),
                           QStringLiteral("IDFonteInt")};
    case Famiglia::Comunitaria:
        return TabellaNome{QStringLiteral("TabFonteCom"), QStringLiteral("FonteCom"),
                           QStringLiteral("IDFonteCom")};
    case Famiglia::Canonica:
        return TabellaNome{QStringLiteral("TabFonteCan"), QStringLiteral("FonteCan"),
                           QStringLiteral("IDFonteCan")};
    default:
        return std::nullopt;
    }
}

struct TabellaLookup {
    QString tabella;
    QString colonnaValore; // sought through its index, and written for a new value
    QString colonnaEstesa; // empty: the kind has no extended form
    QString colonnaId;
    QString domanda;
    QString prefisso;
};

// The six lookup tables that grow during data entry.
const TabellaLookup& tabellaLookup(Lookup tipo)
{
    static const TabellaLookup tabelle[] = {
        {QStringLiteral("TabCitta"),
         QStringLiteral("citta"),
         {},
         QStringLiteral("IDCitta"),
         QStringLiteral("Città nuova: aggiungere?"),
         {}},
        {QStringLiteral("TabMinistero"), QStringLiteral("MinisteroNorm"),
         QStringLiteral("ministero"), QStringLiteral("IDMinistero"),
         QStringLiteral("Ministero nuovo: aggiungere?"), QStringLiteral("Ministero: ")},
        {QStringLiteral("TabAmministrazione"), QStringLiteral("AmministrazioneNorm"),
         QStringLiteral("amministrazione"), QStringLiteral("IDAmministrazione"),
         QStringLiteral("Amministrazione nuova: aggiungere?"), QStringLiteral("Amministrazione: ")},
        {QStringLiteral("TabAutorita"), QStringLiteral("AutoritaNorm"), QStringLiteral("autorita"),
         QStringLiteral("IDAutorita"), QStringLiteral("Autorità nuova: aggiungere?"),
         QStringLiteral("Autorita: ")},
        {QStringLiteral("TabSezione"), QStringLiteral("sigla"), QStringLiteral("sezione"),
         QStringLiteral("IDSez"), QStringLiteral("Sezione nuova: aggiungere?"),
         QStringLiteral("Sezione: ")},
        {QStringLiteral("TabStato"),
         QStringLiteral("stato"),
         {},
         QStringLiteral("IDStato"),
         QStringLiteral("Stato nuovo: aggiungere?"),
         {}},
    };
    return tabelle[int(tipo)];
}

QString descriviFonte(qsizetype posizione, const FonteRec& f)
{
    return QStringLiteral("Fonte n. %1 \"%2\"").arg(posizione + 1).arg(f.testo);
}

// The family columns of one source: name, places and bodies as keys.
struct ChiaviFonte {
    std::optional<qint64> fonte;
    std::optional<qint64> regione;
    std::optional<qint64> citta;
    std::optional<qint64> provincia;
    std::optional<qint64> ministero;
    std::optional<qint64> amministrazione;
    std::optional<qint64> autorita;
    std::optional<qint64> sezione;
    std::optional<qint64> stato;

    std::optional<qint64>& chiave(Lookup tipo)
    {
        switch (tipo) {
        case Lookup::Citta:
            return citta;
        case Lookup::Ministero:
            return ministero;
        case Lookup::Amministrazione:
            return amministrazione;
        case Lookup::Autorita:
            return autorita;
        case Lookup::Sezione:
            return sezione;
        case Lookup::Stato:
            break;
        }
        return stato;
    }

    // Column and key, in the order the identical-source query compares them.
    QVector<std::pair<QString, qint64>> colonne() const
    {
        QVector<std::pair<QString, qint64>> out;
        const std::pair<const char*, const std::optional<qint64>*> tutte[] = {
            {"fonte", &fonte},           {"IDRegione", &regione},
            {"IDCitta", &citta},         {"IDProvincia", &provincia},
            {"IDMinistero", &ministero}, {"IDAmministrazione", &amministrazione},
            {"IDAutorita", &autorita},   {"IDSezione", &sezione},
            {"IDStato", &stato}};
        for (const auto& [nome, chiave] : tutte)
            if (*chiave)
                out.append({QLatin1String(nome), **chiave});
        return out;
    }
};

// The fourteen compared texts of a source and the column each goes into.
QVector<std::pair<QString, QString>> testiConfrontati(const FonteRec& f)
{
    return {{QStringLiteral("testo"), f.testo},       {QStringLiteral("articolo"), f.articolo},
            {QStringLiteral("comma"), f.comma},       {QStringLiteral("lettera"), f.lettera},
            {QStringLiteral("allegato"), f.allegato}, {QStringLiteral("ripa"), f.ripa},
            {QStringLiteral("ripc"), f.ripc},         {QStringLiteral("numero"), f.numero},
            {QStringLiteral("numeroP"), f.numeroP},   {QStringLiteral("giorno"), f.giorno},
            {QStringLiteral("anno"), f.anno},         {QStringLiteral("mese"), NumeroMese(f.mese)},
            {QStringLiteral("altro"), f.altro}};
}

// The stored source identical to this one: same texts (letter case not counting; a column
// without value counts as the empty text the program shows for it) and same keys.
std::optional<qint64> fonteUguale(db::Database& db, const FonteRec& f, const ChiaviFonte& chiavi)
{
    db::Params params;
    QStringList condizioni;
    // A citation is sought through its own index, which holds few rows of one text where the
    // type and the keys may hold thousands; that takes a condition the index can narrow by.
    QString indice;
    if (!f.testo.isEmpty()) {
        const QString citazione = db::textKeyCondition(QStringLiteral("testo"), f.testo, params);
        if (citazione.contains(QLatin1String("NOCASE")))
            indice = QStringLiteral(" INDEXED BY \"TabFonte.Citazione\"");
        condizioni << citazione;
    }
    condizioni << db::textKeyCondition(QStringLiteral("tp"), f.tp, params);
    // The keys first and the long citation last: the cheap tests turn most rows away before
    // the folded text comparisons run.
    for (const auto& [colonna, chiave] : chiavi.colonne()) {
        params << chiave;
        condizioni << QStringLiteral("%1 = ?%2").arg(colonna).arg(params.size());
    }
    const auto testi = testiConfrontati(f);
    for (auto it = testi.crbegin(); it != testi.crend(); ++it) {
        params << it->second;
        condizioni << QStringLiteral("IFNULL(%1, '') = ?%2 COLLATE %3")
                          .arg(it->first)
                          .arg(params.size())
                          .arg(QLatin1String(db::kTextCollation));
    }
    return db::firstInteger(db,
                            QStringLiteral("SELECT MIN(+IDFonte) FROM TabFonte%1 WHERE %2")
                                .arg(indice, condizioni.join(QStringLiteral(" AND "))),
                            params);
}

// What the identical-source query compares of a source, with the name, places and bodies as the
// texts their keys are found by, to hold against the row its link points to in place.
struct FonteConfrontata {
    const FonteRec* f = nullptr;
    qsizetype posizione = 0;
    QString mese;         // as the row stores it
    QString nome;         // the text the name key is found by
    int colonnaNome = -1; // the kLinkate column of the stored name; -1: no name key
    // Region, province, city, ministry, administration, authority, section, state: the text
    // each key is found by, or none.
    std::array<const QString*, 8> chiavi{};
};

// std::nullopt for a source the checks must see (a name missing where one is required).
std::optional<FonteConfrontata> confrontata(const FonteRec& f, qsizetype posizione)
{
    FonteConfrontata c;
    c.f = &f;
    c.posizione = posizione;
    c.mese = NumeroMese(f.mese);
    const Famiglia famiglia = famigliaDi(f.tp);
    switch (famiglia) {
    case Famiglia::Italiana:
        c.colonnaNome = 16;
        break;
    case Famiglia::Internazionale:
        c.colonnaNome = f.tp == QLatin1String("NIT") ? 18 : 17;
        break;
    case Famiglia::Comunitaria:
        c.colonnaNome = 19;
        break;
    case Famiglia::Canonica:
        c.colonnaNome = 20;
        break;
    default:
        break;
    }
    if (f.tp == QLatin1String("NIT"))
        c.nome = ChiaveNIT(f.fonte, f.testo);
    else if (c.colonnaNome >= 0 && f.fonte.isEmpty())
        return std::nullopt;
    else
        c.nome = f.fonte;
    const auto se = [](bool presente, const QString& testo) {
        return presente && !testo.isEmpty() ? &testo : nullptr;
    };
    c.chiavi[0] = se(famiglia == Famiglia::Italiana || famiglia == Famiglia::Canonica, f.regione);
    c.chiavi[1] = se(famiglia == Famiglia::Italiana, f.provincia);
    static constexpr QString FonteRec::*campi[] = {&FonteRec::citta,           &FonteRec::ministero,
                                                   &FonteRec::amministrazione, &FonteRec::autorita,
                                                   &FonteRec::sezione,         &FonteRec::stato};
    for (const auto& valore : lookupDi(f))
        c.chiavi[2 + int(valore.first)] = &(f.*campi[int(valore.first)]);
    return c;
}

// The texts of a source in the order kLinkate reads them, from its third column on.
constexpr const QString FonteRec::*kTestiLetti[] = {
    &FonteRec::testo,    &FonteRec::articolo, &FonteRec::comma, &FonteRec::lettera,
    &FonteRec::allegato, &FonteRec::ripa,     &FonteRec::ripc,  &FonteRec::numero,
    &FonteRec::numeroP,  &FonteRec::giorno,   &FonteRec::anno,  &FonteRec::mese,
    &FonteRec::altro};

// Whether the source the row of kLinkate stands on holds what `c` holds, letter case counting.
bool fonteMemorizzata(const db::Statement& st, const FonteConfrontata& c)
{
    const FonteRec& f = *c.f;
    if (!testoMemorizzato(st, 1, f.tp))
        return false;
    for (int k = 0; k < int(std::size(kTestiLetti)); ++k) {
        // A column without value holds the empty text the program shows for it.
        const QString& atteso = kTestiLetti[k] == &FonteRec::mese ? c.mese : f.*kTestiLetti[k];
        if (st.isNull(2 + k) ? !atteso.isEmpty() : !testoMemorizzato(st, 2 + k, atteso))
            return false;
    }
    // A key column: 1 for none, then the text its row is found by.
    const auto chiave = [&st](int colonna, int testo, const QString* atteso) {
        const bool nessuna = st.integer(colonna) != 0;
        return atteso ? !nessuna && testoMemorizzato(st, testo, *atteso) : nessuna;
    };
    if (!chiave(15, c.colonnaNome, c.colonnaNome >= 0 ? &c.nome : nullptr))
        return false;
    for (int k = 0; k < int(c.chiavi.size()); ++k)
        if (!chiave(21 + 2 * k, 22 + 2 * k, c.chiavi[k]))
            return false;
    return true;
}

// The sources the document is linked to, with the texts of their keys: the columns in the
// order fonteMemorizzata compares them, each key as "no key" (a column without value or 0) and
// its row's text, read only for a key that is there and, for the name, from the table of the
// source's own family.
const QString kLinkate = QStringLiteral(
    "SELECT l.IDFnt, f.tp, f.testo, f.articolo, f.comma, f.lettera, f.allegato, f.ripa, f.ripc, "
    "f.numero, f.numeroP, f.giorno, f.anno, f.mese, f.altro, IFNULL(f.fonte, 0) = 0, "
    "CASE WHEN substr(f.tp, 1, 2) COLLATE BINARY IN ('LI', 'GI', 'AC') AND IFNULL(f.fonte, 0) <> 0 "
    "THEN (SELECT FonteNorm FROM TabFonteInterna WHERE IDFonteInterna = f.fonte) END, "
    "CASE WHEN f.tp COLLATE BINARY IN ('NIA', 'GEI') AND IFNULL(f.fonte, 0) <> 0 THEN (SELECT "
    "FonteInt FROM TabFonteInt WHERE IDFonteInt = f.fonte) END, "
    "CASE WHEN f.tp = 'NIT' COLLATE BINARY AND IFNULL(f.fonte, 0) <> 0 THEN (SELECT Fonte FROM "
    "TabFonteInt WHERE IDFonteInt = f.fonte) END, "
    "CASE WHEN f.tp COLLATE BINARY IN ('NIC', 'GEC') AND IFNULL(f.fonte, 0) <> 0 THEN (SELECT "
    "FonteCom FROM TabFonteCom WHERE IDFonteCom = f.fonte) END, "
    "CASE WHEN f.tp COLLATE BINARY IN ('FCC', 'FCG') AND IFNULL(f.fonte, 0) <> 0 THEN (SELECT "
    "FonteCan FROM TabFonteCan WHERE IDFonteCan = f.fonte) END, "
    "IFNULL(f.IDRegione, 0) = 0, CASE WHEN IFNULL(f.IDRegione, 0) <> 0 THEN (SELECT CodRegione "
    "FROM TabRegione WHERE IDRegione = f.IDRegione) END, "
    "IFNULL(f.IDProvincia, 0) = 0, CASE WHEN IFNULL(f.IDProvincia, 0) <> 0 THEN (SELECT "
    "CodProvincia FROM TabProvincia WHERE IDProvincia = f.IDProvincia) END, "
    "IFNULL(f.IDCitta, 0) = 0, CASE WHEN IFNULL(f.IDCitta, 0) <> 0 THEN (SELECT citta FROM "
    "TabCitta WHERE IDCitta = f.IDCitta) END, "
    "IFNULL(f.IDMinistero, 0) = 0, CASE WHEN IFNULL(f.IDMinistero, 0) <> 0 THEN (SELECT "
    "MinisteroNorm FROM TabMinistero WHERE IDMinistero = f.IDMinistero) END, "
    "IFNULL(f.IDAmministrazione, 0) = 0, CASE WHEN IFNULL(f.IDAmministrazione, 0) <> 0 THEN "
    "(SELECT AmministrazioneNorm FROM TabAmministrazione WHERE IDAmministrazione = "
    "f.IDAmministrazione) END, "
    "IFNULL(f.IDAutorita, 0) = 0, CASE WHEN IFNULL(f.IDAutorita, 0) <> 0 THEN (SELECT AutoritaNorm "
    "FROM TabAutorita WHERE IDAutorita = f.IDAutorita) END, "
    "IFNULL(f.IDSezione, 0) = 0, CASE WHEN IFNULL(f.IDSezione, 0) <> 0 THEN (SELECT sigla FROM "
    "TabSezione WHERE IDSez = f.IDSezione) END, "
    "IFNULL(f.IDStato, 0) = 0, CASE WHEN IFNULL(f.IDStato, 0) <> 0 THEN (SELECT stato FROM "
    "TabStato WHERE IDStato = f.IDStato) END "
    "FROM LegameDocFonte l LEFT JOIN TabFonte f ON f.IDFonte = l.IDFnt "
    "WHERE l.IDDoc = ?1 ORDER BY l.rowid");

qint64 inserisciFonte(db::Database& db, const FonteRec& f, const ChiaviFonte& chiavi)
{
    Colonne colonne{{QStringLiteral("tp"), f.tp}};
    for (const auto& [colonna, valore] : testiConfrontati(f))
        colonne.append({colonna, valore});
    colonne.append(
        {{QStringLiteral("ordinanza"), f.ordinanza}, {QStringLiteral("decreto"), f.decreto}});
    for (const auto& [colonna, chiave] : chiavi.colonne())
        colonne.append({colonna, chiave});
    return inserisci(db, QStringLiteral("TabFonte"), colonne);
}

} // namespace

Famiglia famigliaDi(const QString& tp)
{
    if (isFonteItaliana(tp))
        return Famiglia::Italiana;
    const auto tra = [&tp](std::initializer_list<const char*> codici) {
        for (const char* c : codici)
            if (tp == QLatin1String(c))
                return true;
        return false;
    };
    if (tra({"NIT", "NIA", "GEI"}))
        return Famiglia::Internazionale;
    if (tra({"NIC", "GEC"}))
        return Famiglia::Comunitaria;
    if (tra({"FCC", "FCG"}))
        return Famiglia::Canonica;
    if (tra({"NS", "GS"}))
        return Famiglia::Straniera;
    return Famiglia::Nessuna;
}

void Salvataggio::controllaFonti()
{
    const auto& lista = m_ctx.doc.fonti;
    const qsizetype n = lista.count();
    m_riferimenti = QVector<ChiaviRiferimento>(n);
    // A source that holds what the source its link points to holds, name, places and bodies
    // included, passed every check when it was saved, and its lookup values are all stored: it
    // keeps its link and is neither looked up nor asked about. Of two names or values equal
    // but for letter case the linked one stays, where a lookup would take the oldest.
    if (n > 0 && !m_ctx.nuovoDocumento) {
        std::vector<FonteConfrontata> confrontate;
        for (qsizetype i = 0; i < n; ++i)
            if (!lista[i].cancellato)
                if (auto c = confrontata(lista[i], i))
                    confrontate.push_back(std::move(*c));
        // Each source takes the first stored row that holds it.
        leggiLegami(kLinkate, 1, m_legamiFonti, [&](const db::Statement& st, qint64 chiave) {
            for (const FonteConfrontata& c : confrontate) {
                auto& memorizzata = m_riferimenti[c.posizione].memorizzata;
                if (!memorizzata && fonteMemorizzata(st, c))
                    memorizzata = chiave;
            }
        });
    }
    for (qsizetype i = 0; i < n; ++i) {
        const FonteRec& f = lista[i];
        if (f.cancellato || m_riferimenti[i].memorizzata)
            continue;
        const Famiglia famiglia = famigliaDi(f.tp);
        ChiaviRiferimento& r = m_riferimenti[i];
        // Names, regions and provinces come with the archive and are never added: a value
        // that is not there refuses the save before anything is written.
        const auto manca = [&](const QString& cosa) {
            return Rifiuto{descriviFonte(i, f) + QStringLiteral(": ") + cosa +
                               QStringLiteral("\nDocumento non salvato."),
                           kTitoloAttenzione, QStringLiteral("lstFonte")};
        };
        if (const auto nome = tabellaNome(famiglia, f.tp)) {
            // A treaty ("NIT") is named from TabNIT and sought by its citation, which the
            // table of international bodies seldom holds: without a match it is kept without a
            // name key rather than refused.
            if (f.tp == QLatin1String("NIT")) {
                r.fonte = cercaChiave(m_db, nome->tabella, nome->colonna,
                                      ChiaveNIT(f.fonte, f.testo), nome->colonnaId);
            } else {
                if (f.fonte.isEmpty())
                    throw manca(QStringLiteral("manca il nome della fonte."));
                r.fonte = cercaChiave(m_db, nome->tabella, nome->colonna, f.fonte, nome->colonnaId);
                if (!r.fonte)
                    throw manca(QStringLiteral("nome \"%1\" inesistente.").arg(f.fonte));
            }
        }
        const bool conRegione = famiglia == Famiglia::Italiana || famiglia == Famiglia::Canonica;
        if (conRegione && !f.regione.isEmpty()) {
            r.regione =
                cercaChiave(m_db, QStringLiteral("TabRegione"), QStringLiteral("CodRegione"),
                            f.regione, QStringLiteral("IDRegione"));
            if (!r.regione)
                throw manca(QStringLiteral("codice regione \"%1\" inesistente.").arg(f.regione));
        }
        if (famiglia == Famiglia::Italiana && !f.provincia.isEmpty()) {
            r.provincia =
                cercaChiave(m_db, QStringLiteral("TabProvincia"), QStringLiteral("CodProvincia"),
                            f.provincia, QStringLiteral("IDProvincia"));
            if (!r.provincia)
                throw manca(
                    QStringLiteral("codice provincia \"%1\" inesistente.").arg(f.provincia));
        }
    }
}

QVector<std::pair<Lookup, QString>> lookupDi(const FonteRec& f)
{
    QVector<std::pair<Lookup, QString>> out;
    const auto se = [&out](Lookup tipo, const QString& valore) {
        if (!valore.isEmpty())
            out.append({tipo, valore});
    };
    switch (famigliaDi(f.tp)) {
    case Famiglia::Italiana:
        se(Lookup::Citta, f.citta);
        se(Lookup::Ministero, f.ministero);
        se(Lookup::Amministrazione, f.amministrazione);
        se(Lookup::Autorita, f.autorita);
        se(Lookup::Sezione, f.sezione);
        break;
    case Famiglia::Internazionale:
        if (f.tp == QLatin1String("GEI"))
            se(Lookup::Sezione, f.sezione);
        break;
    case Famiglia::Comunitaria:
        if (f.tp == QLatin1String("GEC"))
            se(Lookup::Sezione, f.sezione);
        break;
    case Famiglia::Canonica:
        se(Lookup::Citta, f.citta);
        break;
    case Famiglia::Straniera:
        se(Lookup::Stato, f.stato);
        break;
    case Famiglia::Nessuna:
        break;
    }
    return out;
}

QString Salvataggio::chiaveLookup(Lookup tipo, const QString& valore)
{
    return tabellaLookup(tipo).tabella + QLatin1Char('\n') + foldText(valore);
}

void Salvataggio::chiediFonti()
{
    const auto& lista = m_ctx.doc.fonti;
    for (qsizetype i = 0; i < lista.count(); ++i) {
        const FonteRec& f = lista[i];
        if (f.cancellato || m_riferimenti[i].memorizzata)
            continue;
        for (const auto& [tipo, valore] : lookupDi(f)) {
            const QString chiave = chiaveLookup(tipo, valore);
            if (m_lookup.contains(chiave))
                continue;
            const TabellaLookup& t = tabellaLookup(tipo);
            ValoreLookup v;
            v.id = cercaChiave(m_db, t.tabella, t.colonnaValore, valore, t.colonnaId);
            if (!v.id && m_ctx.confermaNuovoValore(t.domanda)) {
                v.daAggiungere = true;
                // Whatever the window hands back is the extended form, an empty text included.
                if (!t.colonnaEstesa.isEmpty() && m_ctx.formaEstesa)
                    v.estesa = m_ctx.formaEstesa(t.prefisso, valore).value_or(QString());
            }
            m_lookup.insert(chiave, v);
        }
    }
}

std::optional<qint64> Salvataggio::scriviLookup(Lookup tipo, const QString& valore)
{
    ValoreLookup& v = m_lookup[chiaveLookup(tipo, valore)];
    if (v.daAggiungere) {
        const TabellaLookup& t = tabellaLookup(tipo);
        Colonne colonne{{t.colonnaValore, valore}};
        if (!t.colonnaEstesa.isEmpty())
            colonne.append({t.colonnaEstesa, v.estesa});
        colonne.append({QStringLiteral("nuovo"), 1});
        v.id = inserisci(m_db, t.tabella, colonne);
        v.daAggiungere = false;
    }
    return v.id;
}

void Salvataggio::salvaFonti()
{
    const auto& lista = m_ctx.doc.fonti;
    const qsizetype n = lista.count();
    if (n < 1)
        return;

    QVector<QVector<qint64>> legami;
    for (qsizetype i = 0; i < n; ++i) {
        const FonteRec& f = lista[i];
        if (f.cancellato)
            continue;
        const ChiaviRiferimento& r = m_riferimenti[i];
        if (r.memorizzata) {
            legami.append(QVector<qint64>{*r.memorizzata});
            continue;
        }
        ChiaviFonte chiavi;
        chiavi.fonte = r.fonte;
        chiavi.regione = r.regione;
        chiavi.provincia = r.provincia;
        for (const auto& [tipo, valore] : lookupDi(f))
            chiavi.chiave(tipo) = scriviLookup(tipo, valore);

        std::optional<qint64> idFonte = fonteUguale(m_db, f, chiavi);
        if (!idFonte)
            idFonte = inserisciFonte(m_db, f, chiavi);
        legami.append(QVector<qint64>{*idFonte});
    }
    if (!m_ctx.nuovoDocumento) {
        if (m_legamiFonti == legami)
            return;
        m_db.execute(QStringLiteral("DELETE FROM LegameDocFonte WHERE IDDoc = ?1"), {m_idDoc});
    }
    for (const QVector<qint64>& legame : legami)
        m_db.execute(QStringLiteral("INSERT INTO LegameDocFonte (IDDoc, IDFnt) VALUES (?1, ?2)"),
                     {m_idDoc, legame[0]});
}

} // namespace salva
} // namespace velk
