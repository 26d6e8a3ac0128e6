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

// Where the text a key of a source is found by is kept: the table, its column, the table's key.
struct TestoChiave {
    QString tabella;
    QString colonna;
    QString colonnaId;
};

// Where the name of a source of each family is kept, the name key pointing into it.
struct LuogoNome {
    Famiglia famiglia;
    const char* tp; // the one type the place is for; nullptr: every other type of the family
    TestoChiave testo;
};

// A treaty ("NIT") is named by its title, the other international sources by the body.
const LuogoNome kLuoghiNome[] = {
    {Famiglia::Italiana,
     nullptr,
     {QStringLiteral("TabFonteInterna"), QStringLiteral("FonteNorm"),
      QStringLiteral("IDFonteInterna")}},
    {Famiglia::Internazionale,
     "NIT",
     {QStringLiteral("TabFonteInt"), QStringLiteral("Fonte"), QStringLiteral("IDFonteInt")}},
    {Famiglia::Internazionale,
     nullptr,
     {QStringLiteral("TabFonteInt"), QStringLiteral("FonteInt"), QStringLiteral("IDFonteInt")}},
    {Famiglia::Comunitaria,
     nullptr,
     {QStringLiteral("TabFonteCom"), QStringLiteral("FonteCom"), QStringLiteral("IDFonteCom")}},
    {Famiglia::Canonica,
     nullptr,
     {QStringLiteral("TabFonteCan"), QStringLiteral("FonteCan"), QStringLiteral("IDFonteCan")}},
};

// The place in kLuoghiNome of the name of a source of this family and type; -1 for a family
// without a name key.
int luogoNome(Famiglia famiglia, const QString& tp)
{
    for (int k = 0; k < int(std::size(kLuoghiNome)); ++k) {
        const LuogoNome& l = kLuoghiNome[k];
        if (l.famiglia == famiglia && (!l.tp || tp == QLatin1String(l.tp)))
            return k;
    }
    return -1;
}

// The region is a key of the Italian and the canonical sources, the province of the Italian ones.
bool conRegione(Famiglia famiglia)
{
    return famiglia == Famiglia::Italiana || famiglia == Famiglia::Canonica;
}

bool conProvincia(Famiglia famiglia)
{
    return famiglia == Famiglia::Italiana;
}

struct TabellaLookup {
    QString colonnaFonte;     // the key's column of TabFonte
    QString FonteRec::*campo; // the source's text the key is found by
    QString tabella;
    QString colonnaValore; // sought through its index, and written for a new value
    QString colonnaEstesa; // empty: the kind has no extended form
    QString colonnaId;
    QString domanda;
    QString prefisso;
};

// The six lookup tables that grow during data entry, in the order of Lookup.
const TabellaLookup kTabelleLookup[] = {
    {QStringLiteral("IDCitta"),
     &FonteRec::citta,
     QStringLiteral("TabCitta"),
     QStringLiteral("citta"),
     {},
     QStringLiteral("IDCitta"),
     QStringLiteral("Città nuova: aggiungere?"),
     {}},
    {QStringLiteral("IDMinistero"), &FonteRec::ministero, QStringLiteral("TabMinistero"),
     QStringLiteral("MinisteroNorm"), QStringLiteral("ministero"), QStringLiteral("IDMinistero"),
     QStringLiteral("Ministero nuovo: aggiungere?"), QStringLiteral("Ministero: ")},
    {QStringLiteral("IDAmministrazione"), &FonteRec::amministrazione,
     QStringLiteral("TabAmministrazione"), QStringLiteral("AmministrazioneNorm"),
     QStringLiteral("amministrazione"), QStringLiteral("IDAmministrazione"),
     QStringLiteral("Amministrazione nuova: aggiungere?"), QStringLiteral("Amministrazione: ")},
    {QStringLiteral("IDAutorita"), &FonteRec::autorita, QStringLiteral("TabAutorita"),
     QStringLiteral("AutoritaNorm"), QStringLiteral("autorita"), QStringLiteral("IDAutorita"),
     QStringLiteral("Autorità nuova: aggiungere?"), QStringLiteral("Autorita: ")},
    {QStringLiteral("IDSezione"), &FonteRec::sezione, QStringLiteral("TabSezione"),
     QStringLiteral("sigla"), QStringLiteral("sezione"), QStringLiteral("IDSez"),
     QStringLiteral("Sezione nuova: aggiungere?"), QStringLiteral("Sezione: ")},
    {QStringLiteral("IDStato"),
     &FonteRec::stato,
     QStringLiteral("TabStato"),
     QStringLiteral("stato"),
     {},
     QStringLiteral("IDStato"),
     QStringLiteral("Stato nuovo: aggiungere?"),
     {}},
};

const TabellaLookup& tabellaLookup(Lookup tipo)
{
    return kTabelleLookup[int(tipo)];
}

// A key of a source other than its name: its column of TabFonte, the source's text it is found
// by, and where that text is kept.
struct ChiaveFonte {
    QString colonna;
    QString FonteRec::*campo;
    TestoChiave testo;
};

// Region and province, which come with the archive, then the lookups.
constexpr int kChiaviFonte = 2 + int(std::size(kTabelleLookup));

const std::array<ChiaveFonte, kChiaviFonte>& chiaviFonte()
{
    static const std::array<ChiaveFonte, kChiaviFonte> chiavi = [] {
        std::array<ChiaveFonte, kChiaviFonte> c{
            ChiaveFonte{QStringLiteral("IDRegione"),
                        &FonteRec::regione,
                        {QStringLiteral("TabRegione"), QStringLiteral("CodRegione"),
                         QStringLiteral("IDRegione")}},
            ChiaveFonte{QStringLiteral("IDProvincia"),
                        &FonteRec::provincia,
                        {QStringLiteral("TabProvincia"), QStringLiteral("CodProvincia"),
                         QStringLiteral("IDProvincia")}}};
        int k = 2;
        for (const TabellaLookup& t : kTabelleLookup)
            c[k++] = {t.colonnaFonte, t.campo, {t.tabella, t.colonnaValore, t.colonnaId}};
        return c;
    }();
    return chiavi;
}

// The place in chiaviFonte() of the key found by the source's text `campo`.
int indiceChiave(QString FonteRec::*campo)
{
    const auto& chiavi = chiaviFonte();
    int k = 0;
    while (chiavi[k].campo != campo)
        ++k;
    return k;
}

QString descriviFonte(qsizetype posizione, const FonteRec& f)
{
    return QStringLiteral("Fonte n. %1 \"%2\"").arg(posizione + 1).arg(f.testo);
}

// The name and other keys of one source, as TabFonte holds them.
struct ChiaviFonte {
    std::optional<qint64> fonte;
    std::array<std::optional<qint64>, kChiaviFonte> chiavi; // as chiaviFonte() lists them

    std::optional<qint64>& chiave(QString FonteRec::*campo) { return chiavi[indiceChiave(campo)]; }

    // Column and key, in the order the identical-source query compares them.
    QVector<std::pair<QString, qint64>> colonne() const
    {
        QVector<std::pair<QString, qint64>> out;
        if (fonte)
            out.append({QStringLiteral("fonte"), *fonte});
        for (int k = 0; k < kChiaviFonte; ++k)
            if (chiavi[k])
                out.append({chiaviFonte()[k].colonna, *chiavi[k]});
        return out;
    }
};

// The texts of a source that TabFonte holds as they are, with their columns, in the order the
// identical-source query and the unchanged-source compare read them.
struct TestoFonte {
    QString colonna;
    QString FonteRec::*campo;
};

const TestoFonte kTestiFonte[] = {{QStringLiteral("testo"), &FonteRec::testo},
                                  {QStringLiteral("articolo"), &FonteRec::articolo},
                                  {QStringLiteral("comma"), &FonteRec::comma},
                                  {QStringLiteral("lettera"), &FonteRec::lettera},
                                  {QStringLiteral("allegato"), &FonteRec::allegato},
                                  {QStringLiteral("ripa"), &FonteRec::ripa},
                                  {QStringLiteral("ripc"), &FonteRec::ripc},
                                  {QStringLiteral("numero"), &FonteRec::numero},
                                  {QStringLiteral("numeroP"), &FonteRec::numeroP},
                                  {QStringLiteral("giorno"), &FonteRec::giorno},
                                  {QStringLiteral("anno"), &FonteRec::anno},
                                  {QStringLiteral("mese"), &FonteRec::mese},
                                  {QStringLiteral("altro"), &FonteRec::altro}};

// The compared texts of a source and the column each goes into; the month goes in as its number.
QVector<std::pair<QString, QString>> testiConfrontati(const FonteRec& f)
{
    QVector<std::pair<QString, QString>> out;
    out.reserve(qsizetype(std::size(kTestiFonte)));
    for (const TestoFonte& t : kTestiFonte)
        out.append({t.colonna, t.campo == &FonteRec::mese ? NumeroMese(f.mese) : f.*t.campo});
    return out;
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
    QString mese;       // as the row stores it
    QString nome;       // the text the name key is found by
    int luogoNome = -1; // where that text is kept (kLuoghiNome); -1: no name key
    // The text each key of chiaviFonte() is found by, or none.
    std::array<const QString*, kChiaviFonte> chiavi{};
};

// std::nullopt for a source the checks must see (a name missing where one is required).
std::optional<FonteConfrontata> confrontata(const FonteRec& f, qsizetype posizione)
{
    FonteConfrontata c;
    c.f = &f;
    c.posizione = posizione;
    c.mese = NumeroMese(f.mese);
    const Famiglia famiglia = famigliaDi(f.tp);
    c.luogoNome = luogoNome(famiglia, f.tp);
    if (f.tp == QLatin1String("NIT"))
        c.nome = ChiaveNIT(f.fonte, f.testo);
    else if (c.luogoNome >= 0 && f.fonte.isEmpty())
        return std::nullopt;
    else
        c.nome = f.fonte;
    const auto chiave = [&c, &f](QString FonteRec::*campo) {
        if (!(f.*campo).isEmpty())
            c.chiavi[indiceChiave(campo)] = &(f.*campo);
    };
    if (conRegione(famiglia))
        chiave(&FonteRec::regione);
    if (conProvincia(famiglia))
        chiave(&FonteRec::provincia);
    for (const auto& valore : lookupDi(f))
        chiave(tabellaLookup(valore.first).campo);
    return c;
}

// The query of the sources the document is linked to, and where each of its columns stands:
// both are made here, column by column from the tables above, so that the reader finds every
// column by what it holds. The link's key comes first (leggiLegami), then the stored texts, then
// each key as "no key" (a column without value or 0) and the text its row is found by, read
// only for a key that is there. The name is read from every place a name is kept, each table of
// names joined once by the name key: which place is the source's own, famigliaDi() alone says,
// as the reader compares it.
struct LetturaLinkate {
    QString sql;
    int tipo = 0;
    std::array<int, std::size(kTestiFonte)> testi{};
    int senzaNome = 0;
    std::array<int, std::size(kLuoghiNome)> nomi{};
    std::array<int, kChiaviFonte> senzaChiave{};
    std::array<int, kChiaviFonte> testiChiavi{};
};

const LetturaLinkate& letturaLinkate()
{
    static const LetturaLinkate l = [] {
        LetturaLinkate l;
        QStringList colonne{QStringLiteral("l.IDFnt")};
        const auto colonna = [&colonne](const QString& espressione) {
            colonne << espressione;
            return int(colonne.size() - 1);
        };
        const auto senza = [](const QString& chiave) {
            return QStringLiteral("IFNULL(f.%1, 0) = 0").arg(chiave);
        };
        l.tipo = colonna(QStringLiteral("f.tp"));
        for (size_t k = 0; k < std::size(kTestiFonte); ++k)
            l.testi[k] = colonna(QStringLiteral("f.") + kTestiFonte[k].colonna);
        l.senzaNome = colonna(senza(QStringLiteral("fonte")));
        QStringList tabelleNomi;
        QString join;
        for (size_t k = 0; k < std::size(kLuoghiNome); ++k) {
            const TestoChiave& t = kLuoghiNome[k].testo;
            qsizetype n = tabelleNomi.indexOf(t.tabella);
            if (n < 0) {
                n = tabelleNomi.size();
                tabelleNomi << t.tabella;
                join += QStringLiteral(" LEFT JOIN %1 n%2 ON n%2.%3 = f.fonte")
                            .arg(t.tabella)
                            .arg(n)
                            .arg(t.colonnaId);
            }
            l.nomi[k] = colonna(QStringLiteral("n%1.%2").arg(n).arg(t.colonna));
        }
        for (int k = 0; k < kChiaviFonte; ++k) {
            const ChiaveFonte& c = chiaviFonte()[k];
            l.senzaChiave[k] = colonna(senza(c.colonna));
            l.testiChiavi[k] = colonna(
                QStringLiteral("CASE WHEN IFNULL(f.%1, 0) <> 0 THEN (SELECT %2 FROM %3 WHERE %4 "
                               "= f.%1) END")
                    .arg(c.colonna, c.testo.colonna, c.testo.tabella, c.testo.colonnaId));
        }
        l.sql =
            QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM LegameDocFonte l LEFT JOIN TabFonte f ON f.IDFonte = l.IDFnt") +
            join + QStringLiteral(" WHERE l.IDDoc = ?1 ORDER BY l.rowid");
        return l;
    }();
    return l;
}

// Whether the source the row of letturaLinkate() stands on holds what `c` holds, letter case
// counting.
bool fonteMemorizzata(const db::Statement& st, const FonteConfrontata& c)
{
    const LetturaLinkate& l = letturaLinkate();
    const FonteRec& f = *c.f;
    if (!testoMemorizzato(st, l.tipo, f.tp))
        return false;
    for (size_t k = 0; k < std::size(kTestiFonte); ++k) {
        // A column without value holds the empty text the program shows for it.
        const QString FonteRec::*campo = kTestiFonte[k].campo;
        const QString& atteso = campo == &FonteRec::mese ? c.mese : f.*campo;
        const int colonna = l.testi[k];
        if (st.isNull(colonna) ? !atteso.isEmpty() : !testoMemorizzato(st, colonna, atteso))
            return false;
    }
    // A key: 1 for none, then the text its row is found by.
    const auto chiave = [&st](int senza, int testo, const QString* atteso) {
        const bool nessuna = st.integer(senza) != 0;
        return atteso ? !nessuna && testoMemorizzato(st, testo, *atteso) : nessuna;
    };
    const bool conNome = c.luogoNome >= 0;
    if (!chiave(l.senzaNome, conNome ? l.nomi[c.luogoNome] : -1, conNome ? &c.nome : nullptr))
        return false;
    for (int k = 0; k < kChiaviFonte; ++k)
        if (!chiave(l.senzaChiave[k], l.testiChiavi[k], c.chiavi[k]))
            return false;
    return true;
}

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
        leggiLegami(letturaLinkate().sql, 1, m_legamiFonti,
                    [&](const db::Statement& st, qint64 chiave) {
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
        if (const int luogo = luogoNome(famiglia, f.tp); luogo >= 0) {
            const TestoChiave& nome = kLuoghiNome[luogo].testo;
            // A treaty ("NIT") is named from TabNIT and sought by its citation, which the
            // table of international bodies seldom holds: without a match it is kept without a
            // name key rather than refused.
            if (f.tp == QLatin1String("NIT")) {
                r.fonte = cercaChiave(m_db, nome.tabella, nome.colonna, ChiaveNIT(f.fonte, f.testo),
                                      nome.colonnaId);
            } else {
                if (f.fonte.isEmpty())
                    throw manca(QStringLiteral("manca il nome della fonte."));
                r.fonte = cercaChiave(m_db, nome.tabella, nome.colonna, f.fonte, nome.colonnaId);
                if (!r.fonte)
                    throw manca(QStringLiteral("nome \"%1\" inesistente.").arg(f.fonte));
            }
        }
        const auto codice = [&](QString FonteRec::*campo, const QString& inesistente) {
            const QString& valore = f.*campo;
            std::optional<qint64> id;
            if (!valore.isEmpty()) {
                const TestoChiave& t = chiaviFonte()[indiceChiave(campo)].testo;
                id = cercaChiave(m_db, t.tabella, t.colonna, valore, t.colonnaId);
                if (!id)
                    throw manca(inesistente.arg(valore));
            }
            return id;
        };
        if (conRegione(famiglia))
            r.regione =
                codice(&FonteRec::regione, QStringLiteral("codice regione \"%1\" inesistente."));
        if (conProvincia(famiglia))
            r.provincia = codice(&FonteRec::provincia,
                                 QStringLiteral("codice provincia \"%1\" inesistente."));
    }
}

QVector<std::pair<Lookup, QString>> lookupDi(const FonteRec& f)
{
    QVector<std::pair<Lookup, QString>> out;
    const auto se = [&out, &f](Lookup tipo) {
        const QString& valore = f.*tabellaLookup(tipo).campo;
        if (!valore.isEmpty())
            out.append({tipo, valore});
    };
    switch (famigliaDi(f.tp)) {
    case Famiglia::Italiana:
        se(Lookup::Citta);
        se(Lookup::Ministero);
        se(Lookup::Amministrazione);
        se(Lookup::Autorita);
        se(Lookup::Sezione);
        break;
    case Famiglia::Internazionale:
        if (f.tp == QLatin1String("GEI"))
            se(Lookup::Sezione);
        break;
    case Famiglia::Comunitaria:
        if (f.tp == QLatin1String("GEC"))
            se(Lookup::Sezione);
        break;
    case Famiglia::Canonica:
        se(Lookup::Citta);
        break;
    case Famiglia::Straniera:
        se(Lookup::Stato);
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
        chiavi.chiave(&FonteRec::regione) = r.regione;
        chiavi.chiave(&FonteRec::provincia) = r.provincia;
        for (const auto& [tipo, valore] : lookupDi(f))
            chiavi.chiave(tabellaLookup(tipo).campo) = scriviLookup(tipo, valore);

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
