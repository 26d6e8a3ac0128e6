/*
 * Turns one page of the internal-sources editor into a new source record of the document.
 * SalvaFonte checks the page, appends a FonteRec and hands a CitazioneInterna over it to the
 * composer for the page: codified sources, legislation or case law. The legislation and case-law
 * composers refuse through valoreMancante, naming the control to focus, when a required value is
 * missing. Otherwise each composer builds the text with the citation's calls, with the closing
 * pass last, then fills the record's name and type code. Static tables give each kind its layout,
 * and act lists come from the archive by level and sublevel.
 */
#include "sources/fonteinterna.h"

#include "model/documento.h"
#include "platform/errors.h"

#include <iterator>

namespace velk::interna {

namespace {

// Refusal messages shared by several kinds. Each goes out with the name of the control that holds
// the missing value.
const QString kMancaAtto = QStringLiteral("Manca l'atto!");
const QString kMancaProvincia = QStringLiteral("Manca la provincia!");
const QString kMancaRegione = QStringLiteral("Manca la regione!");
const QString kMancaCitta = QStringLiteral("Manca la città!");

// A combo's entries with the placeholder first, so the placeholder is entry 0 and the listed words
// follow in order.
QStringList conSegnaposto(const QString& segnaposto, std::initializer_list<const char*> voci)
{
    QStringList out{segnaposto};
    for (const char* v : voci)
        out << QString::fromUtf8(v);
    return out;
}

// Leading and trailing blanks only: a tab or line break typed into a box stays.
QString senzaBianchi(const QString& testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    // Walks both ends inward over spaces only: "  art. 3 " gives "art. 3", and an all-space text
    // meets in the middle and gives an empty string.
    while (inizio < fine && testo.at(inizio) == u' ')
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

// The two letters before " - " of a region or province line ("LO" of "LO - Lombardia").
QString codice(const QString& riga)
{
    // A line shorter than two characters comes back whole.
    return riga.left(2);
}

} // namespace

// Tabs and pages share numbers except tab 0, which is the constitution page. A negative tab, or
// one at or past kSchede, gives -1.
int paginaDiScheda(int scheda)
{
    if (scheda == 0)
        return kCostituzione;
    return scheda >= 1 && scheda < kSchede ? scheda : -1;
}

// Inverse of paginaDiScheda. Any page other than the constitution and kCodificazioni through
// kGiurisprudenza gives -1, which SalvaFonte answers with a refusal.
int schedaDiPagina(int pagina)
{
    if (pagina == kCostituzione)
        return 0;
    return pagina >= kCodificazioni && pagina <= kGiurisprudenza ? pagina : -1;
}

// SalvaFonte reads a kind combo that still shows this caption as no source entered. An unknown
// page gives an empty text.
QString titoloPagina(int pagina)
{
    switch (pagina) {
    case kCostituzione:
        return QStringLiteral("Costituzione");
    case kCodificazioni:
        return QStringLiteral("Codificazioni");
    case kNormativa:
        return QStringLiteral("Normativa");
    case kGiurisprudenza:
        return QStringLiteral("Giurisprudenza");
    default:
        return {};
    }
}

// "0" for the constitution, the page's own number as text for the other accepted pages, and empty
// for anything else.
QString livelloPagina(int pagina)
{
    return pagina == kCostituzione      ? QStringLiteral("0")
           : schedaDiPagina(pagina) > 0 ? QString::number(pagina)
                                        : QString();
}

const QStringList& vociRipA()
{
    // Built once: the placeholder, then 21 Latin ordinals from "bis" to "vicester", 22 entries in
    // all.
    static const QStringList voci = conSegnaposto(
        kRipartizione,
        {"bis",           "ter",          "quater",       "quinquies",       "sexies",
         "septies",       "octies",       "novies",       "decies",          "undecies",
         "duodecies",     "terdecies",    "quaterdecies", "quinquiesdecies", "sexiesdecies",
         "septiesdecies", "octiesdecies", "vices",        "vicessemel",      "vicesbis",
         "vicester"});
    return voci;
}

const QStringList& vociRipC()
{
    // The comma's partitions stop at "octiesdecies".
    static const QStringList voci = vociRipA().mid(0, 18);
    return voci;
}

const QStringList& vociNormativa()
{
    // The legislation kinds in combo order. ComponiFonteNormativa treats any kind outside this
    // list as typed in by hand.
    static const QStringList voci = {
        tipo::LeggeCostituzionale, tipo::AttiStatali,         tipo::LeggiProvinciali,
        tipo::LeggiRegionali,      tipo::RegolamentoCamera,   tipo::RegolamentoSenato,
        tipo::AttiGovernativi,     tipo::AttiAmministrazioni, tipo::AttiEntiLocali,
        tipo::AttiAutorita,        tipo::ContrattiCollettivi};
    return voci;
}

const QStringList& vociGiurisprudenza()
{
    // The case-law kinds in combo order; each one has a row in assettoGiurisprudenza.
    static const QStringList voci = {
        tipo::CorteCostituzionale, tipo::ConsiglioCamera, tipo::Cassazione,     tipo::Ordinaria,
        tipo::Tributaria,          tipo::CorteConti,      tipo::Amministrativa, tipo::Speciale,
        tipo::Alternative,         tipo::Sportiva};
    return voci;
}

// Linear search of a static table with one row per legislation kind. The pointer stays valid for
// the whole run and is null for a kind with no row.
const AssettoNormativa* assettoNormativa(const QString& tipo)
{
    using E = AssettoNormativa::Elenco;
    static const AssettoNormativa assetti[] = {
        {tipo::LeggeCostituzionale, {}, E::Nessuno, false, false, true, true},
        {tipo::AttiStatali, QStringLiteral("1"), E::Nessuno, false, false, true, true},
        {tipo::LeggiProvinciali, QStringLiteral("2"), E::Provincia, false, false, true, true},
        {tipo::LeggiRegionali, QStringLiteral("3"), E::Nessuno, false, true, true, true},
        {tipo::RegolamentoCamera, {}, E::Nessuno, false, false, false, true},
        {tipo::RegolamentoSenato, {}, E::Nessuno, false, false, false, true},
        {tipo::AttiGovernativi, QStringLiteral("6"), E::Ministero, false, false, true, true},
        {tipo::AttiAmministrazioni, QStringLiteral("7"), E::Amministrazione, false, false, true,
         true},
        {tipo::AttiEntiLocali, QStringLiteral("8"), E::Provincia, false, true, true, true},
        {tipo::AttiAutorita, QStringLiteral("9"), E::Autorita, false, false, true, true},
        {tipo::ContrattiCollettivi, QStringLiteral("a"), E::Nessuno, true, false, true, true},
    };
    for (const AssettoNormativa& a : assetti)
        if (a.tipo == tipo)
            return &a;
    return nullptr;
}

// The caption of the extra list a legislation kind reads; Nessuno, having no list, gives an empty
// text.
QString etichettaElenco(AssettoNormativa::Elenco elenco)
{
    switch (elenco) {
    case AssettoNormativa::Elenco::Ministero:
        return QStringLiteral("Ministero");
    case AssettoNormativa::Elenco::Amministrazione:
        return QStringLiteral("Amministrazione");
    case AssettoNormativa::Elenco::Autorita:
        return QStringLiteral("Autorità");
    case AssettoNormativa::Elenco::Provincia:
        return QStringLiteral("Provincia");
    case AssettoNormativa::Elenco::Nessuno:
        break;
    }
    return {};
}

const QStringList& vociProvincia()
{
    // The only provinces offered, fixed rather than read from the archive; codice() keeps their
    // first two letters.
    static const QStringList voci = {QStringLiteral("BZ - Bolzano"), QStringLiteral("TN - Trento")};
    return voci;
}

// Same lookup as assettoNormativa, over the case-law table. A null result sends
// ComponiFonteGiurisprudenziale down its path that composes nothing.
const AssettoGiurisprudenza* assettoGiurisprudenza(const QString& tipo)
{
    using C = AssettoGiurisprudenza::Casella;
    static const AssettoGiurisprudenza assetti[] = {
        {tipo::CorteCostituzionale, {}, C::Nascosta, C::Nascosta, {}, true, false},
        {tipo::ConsiglioCamera, {}, C::Nascosta, C::Nascosta, {}, true, false},
        {tipo::Cassazione, {}, C::Nascosta, C::Svuotata, {}, true, false},
        {tipo::Ordinaria, QStringLiteral("3"), C::Svuotata, C::Svuotata, QStringLiteral("Altro"),
         true, false},
        {tipo::Tributaria, QStringLiteral("4"), C::Svuotata, C::Svuotata, {}, true, true},
        {tipo::CorteConti, {}, C::Nascosta, C::Svuotata, {}, true, true},
        {tipo::Amministrativa, QStringLiteral("6"), C::Svuotata, C::Svuotata, {}, true, true},
        {tipo::Speciale, QStringLiteral("7-8"), C::Tenuta, C::Nascosta, {}, true, true},
        {tipo::Alternative, QStringLiteral("9-a"), C::Svuotata, C::Nascosta,
         QStringLiteral("Ente/parti/..."), true, false},
        {tipo::Sportiva, {}, C::Nascosta, C::Nascosta, QStringLiteral("Specifica"), false, false},
    };
    for (const AssettoGiurisprudenza& a : assetti)
        if (a.tipo == tipo)
            return &a;
    return nullptr;
}

// Act lines of TabFonteInterna for one level, filtered on the sublevel in one of three ways, each
// kept in rowid order.
Elenco CaricaListaFonte(db::Database& db, const QString& livello, const QString& sottolivello)
{
    const QString tabella = QStringLiteral("TabFonteInterna");
    // Rows in the order they were stored: the key's order.
    if (sottolivello == QLatin1String("*"))
        return leggiElenco(db, tabella,
                           QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE liv1 = ?1 "
                                          "ORDER BY rowid"),
                           {livello});
    // A three-character sublevel with a dash in the middle names two sublevels: "7-8" matches liv2
    // "7" or "8", and "9-a" matches "9" or "a".
    if (sottolivello.size() == 3 && sottolivello.at(1) == u'-')
        return leggiElenco(
            db, tabella,
            QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE liv1 = ?1 AND "
                           "(liv2 = ?2 OR liv2 = ?3) ORDER BY rowid"),
            {livello, sottolivello.left(1), sottolivello.right(1)});
    // Any other sublevel, an empty one included, must equal liv2 exactly.
    return leggiElenco(db, tabella,
                       QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE liv1 = ?1 AND "
                                      "liv2 = ?2 ORDER BY rowid"),
                       {livello, sottolivello});
}

// The list a legislation kind offers beside its act list. Read failures come back as the Elenco's
// message, as with any leggiElenco call.
Elenco elencoNormativa(db::Database& db, AssettoNormativa::Elenco elenco)
{
    switch (elenco) {
    case AssettoNormativa::Elenco::Ministero:
        return leggiElenco(db, QStringLiteral("TabMinistero"),
                           QStringLiteral("SELECT MinisteroNorm FROM TabMinistero ORDER BY rowid"));
    case AssettoNormativa::Elenco::Amministrazione:
        return leggiElenco(
            db, QStringLiteral("TabAmministrazione"),
            QStringLiteral("SELECT AmministrazioneNorm FROM TabAmministrazione ORDER "
                           "BY rowid"));
    case AssettoNormativa::Elenco::Autorita:
        return leggiElenco(db, QStringLiteral("TabAutorita"),
                           QStringLiteral("SELECT AutoritaNorm FROM TabAutorita ORDER BY rowid"));
    case AssettoNormativa::Elenco::Provincia:
        // The provinces need no archive read, so this list never carries an error.
        return {vociProvincia(), {}};
    case AssettoNormativa::Elenco::Nessuno:
        break;
    }
    // Nessuno: an empty list with no message.
    return {};
}

EsitoFonte SalvaFonte(int pagina, const ValoriPagina& valori, DocumentoInMemoria& doc,
                      const Domanda& domanda)
{
    // Checks run in order: a page that is no tab, then a combo still on the page's caption, then
    // whether the document takes a new source. Only after all three is a record appended.
    if (schedaDiPagina(pagina) < 0)
        return fonteRifiutata();
    if (valori.ComboFonte == titoloPagina(pagina))
        return nessunaFonteImmessa();
    if (!doc.nuovaFonte)
        return fonteRifiutata();

    // Appended before composing, so every composer writes through c straight into the document's
    // new last source.
    FonteRec& f = doc.fonti.append();
    CitazioneInterna c(f, valori);
    EsitoFonte esito;
    switch (pagina) {
    case kCostituzione:
        // The constitution always gets type LIC.
        esito = ComponiFonteCodificata(c, valori.ComboFonte, QStringLiteral("LIC"));
        break;
    case kCodificazioni:
        // The comparison ignores letter case, so "Norme bancarie uniformi" also gives LIAB; every
        // other codification gets LIC.
        esito = ComponiFonteCodificata(c, valori.ComboFonte,
                                       valori.ComboFonte.toUpper() ==
                                               QLatin1String("NORME BANCARIE UNIFORMI")
                                           ? QStringLiteral("LIAB")
                                           : QStringLiteral("LIC"));
        break;
    case kNormativa:
        esito = ComponiFonteNormativa(c, valori.ComboFonte, domanda);
        break;
    default:
        esito = ComponiFonteGiurisprudenziale(c, valori.ComboFonte);
        break;
    }
    // Every composer's outcome, saved or refused, passes through concludiSalvataggio together with
    // the document.
    return concludiSalvataggio(esito, doc);
}

// Codified sources never refuse: all partitions, a space and the kind's text. The name and type
// are set after the closing pass.
EsitoFonte ComponiFonteCodificata(CitazioneInterna& c, const QString& tipo, const QString& tp)
{
    c.partizioni(CitazioneInterna::kTuttePartizioni);
    c.aggiungi(QLatin1Char(' ') + tipo);
    c.chiudi();
    c.fonte().fonte = tipo;
    c.fonte().tp = tp;
    return fonteSalvata();
}

namespace {

// The forms of a legislation citation after its partitions P: the act A, then nothing (1 and
// 4), the place's two-letter code (2) or the body (3). Form 4 has no date.
enum class Forma { Atto, Codice, Ente, SenzaData };

// What the legislation branches settle before the text is built. A branch that assigns a whole
// Normativa must carry n.atto over, or the act read from the list is lost.
struct Normativa {
    QString tp;
    QString atto;                 // empty: the selected line of the act list
    std::optional<QString> luogo; // the place or body X, when the form has one
    Forma forma = Forma::Atto;
    // Null in forms without a place. It is dereferenced only when luogo is set, and every branch
    // that sets luogo sets it too.
    QString FonteRec::*campo = nullptr; // where X (or its code) goes
};

} // namespace

EsitoFonte ComponiFonteNormativa(CitazioneInterna& c, const QString& tipo, const Domanda& domanda)
{
    const ValoriPagina& v = c.pagina();
    FonteRec& f = c.fonte();
    // Six partitions go in first, so p is the partitions' text alone, trimmed of spaces.
    c.partizioni(CitazioneInterna::kSeiPartizioni);
    const QString p = senzaBianchi(c.testo());

    // The act from the list, checked first wherever the kind has one.
    const auto atto = [&]() -> std::optional<QString> { return v.lstFonte; };
    // Shared by provincial laws and local-body acts: refuses without a province, otherwise keeps
    // the act and marks the province for the provincia field in Codice form.
    const auto provinciale = [&](Normativa& n) -> std::optional<EsitoFonte> {
        if (v.txtInfo1.isEmpty())
            return valoreMancante(kMancaProvincia, "txtInfo1");
        n = {QStringLiteral("LIP"), n.atto, v.txtInfo1, Forma::Codice, &FonteRec::provincia};
        return std::nullopt;
    };
    // Same shape for regions; the combo still on kRegione counts as no region.
    const auto regionale = [&](Normativa& n) -> std::optional<EsitoFonte> {
        if (v.ComboRegione == kRegione)
            return valoreMancante(kMancaRegione, "ComboRegione");
        n = {QStringLiteral("LIR"), n.atto, v.ComboRegione, Forma::Codice, &FonteRec::regione};
        return std::nullopt;
    };

    Normativa n;
    // Kinds that must take their act from the list: every listed kind except the constitutional
    // law and the two chamber rules, which set a fixed act text below.
    const bool conElenco = tipo != tipo::LeggeCostituzionale && tipo != tipo::RegolamentoCamera &&
                           tipo != tipo::RegolamentoSenato && vociNormativa().contains(tipo);
    if (conElenco) {
        if (!atto())
            return valoreMancante(kMancaAtto, "lstFonte");
        n.atto = *atto();
    }

    if (tipo == tipo::LeggeCostituzionale) {
        n = {QStringLiteral("LICO"), QStringLiteral("l. cost."), {}, Forma::Atto, nullptr};
    } else if (tipo == tipo::AttiStatali) {
        n.tp = QStringLiteral("LIO");
    } else if (tipo == tipo::LeggiProvinciali) {
        if (auto rifiuto = provinciale(n))
            return *rifiuto;
    } else if (tipo == tipo::LeggiRegionali) {
        if (auto rifiuto = regionale(n))
            return *rifiuto;
    } else if (tipo == tipo::RegolamentoCamera || tipo == tipo::RegolamentoSenato) {
        // Chamber rules have a fixed act and no dates: SenzaData skips estremi below.
        n = {QStringLiteral("LIOA"),
             tipo == tipo::RegolamentoCamera ? QStringLiteral("reg. cam.")
                                             : QStringLiteral("reg. sen."),
             {},
             Forma::SenzaData,
             nullptr};
    } else if (tipo == tipo::AttiGovernativi) {
        n.tp = QStringLiteral("LIOA");
        // The ministry needs confirmation only when it is missing. Given, it becomes the body,
        // stored whole. Missing, the indexer is asked, and no callback or a no refuses with an
        // empty message, focusing txtInfo1.
        if (!v.txtInfo1.isEmpty()) {
            n.luogo = v.txtInfo1;
            n.forma = Forma::Ente;
            n.campo = &FonteRec::ministero;
        } else if (!domanda || !domanda(QStringLiteral("Manca il ministero: giusto?"))) {
            return valoreMancante({}, "txtInfo1");
        }
    } else if (tipo == tipo::AttiAmministrazioni || tipo == tipo::AttiAutorita) {
        const bool amministrazione = tipo == tipo::AttiAmministrazioni;
        // Unlike the ministry, an administration or authority is required outright, and its
        // refusal also carries kTitoloDomanda.
        if (v.txtInfo1.isEmpty())
            return valoreMancante(amministrazione ? QStringLiteral("Manca l'amministrazione!")
                                                  : QStringLiteral("Manca l'autorità!"),
                                  "txtInfo1", kTitoloDomanda);
        n = {QStringLiteral("LIOA"), n.atto, v.txtInfo1, Forma::Ente,
             amministrazione ? &FonteRec::amministrazione : &FonteRec::autorita};
    } else if (tipo == tipo::AttiEntiLocali) {
        // A local-body act ending in "r." is placed by region, any other by province; both helpers
        // keep the act already read.
        if (auto rifiuto = n.atto.endsWith(QLatin1String("r.")) ? regionale(n) : provinciale(n))
            return *rifiuto;
    } else if (tipo == tipo::ContrattiCollettivi) {
        n.tp = QStringLiteral("AC");
    }

    if (vociNormativa().contains(tipo)) {
        // Worked case: partitions "art. 3", act "l." and province "BZ - Bolzano" in Codice form
        // give "art. 3 l. BZ", and "BZ" is also stored in provincia.
        QString testo = p + QLatin1Char(' ') + n.atto;
        if (n.luogo) {
            // Codice keeps the line's first two letters; Ente keeps the body's whole text.
            const QString luogo = n.forma == Forma::Codice ? codice(*n.luogo) : *n.luogo;
            testo += QLatin1Char(' ') + luogo;
            f.*n.campo = luogo;
        }
        // Trimming covers an empty p, where the text would otherwise start with a space.
        c.sostituisci(senzaBianchi(testo));
        // Dates follow the act and place in every form except the chamber rules'.
        if (n.forma != Forma::SenzaData)
            c.estremi();
        if (tipo == tipo::ContrattiCollettivi) {
            // The argument goes in parentheses after the dates and into altro. Without it a
            // confirmation is asked, and no callback or a no refuses, focusing txtInfo3.
            if (!v.txtInfo3.isEmpty()) {
                c.aggiungi(QStringLiteral(" (") + v.txtInfo3 + QLatin1Char(')'));
                f.altro = v.txtInfo3;
            } else if (!domanda || !domanda(QStringLiteral("Manca l'argomento: giusto?"))) {
                return valoreMancante({}, "txtInfo3");
            }
        }
    } else {
        // A kind typed into the list: the partitions and the annex alone, no name, no type.
        c.sostituisci(p);
    }

    // Stays empty for a typed kind, which never reads the list.
    f.fonte = n.atto;
    // The annex comes after the dates and the argument, for listed and typed kinds alike.
    if (!v.txtAll.isEmpty()) {
        c.aggiungi(QStringLiteral(", all. ") + v.txtAll);
        f.allegato = v.txtAll;
    }
    c.chiudi();
    // Trimmed again once the closing pass has written the record's text.
    f.testo = senzaBianchi(f.testo);
    // Empty for a typed kind, so its record gets no type code.
    f.tp = n.tp;
    return fonteSalvata();
}

// Composes a court decision: the court, every refusal check, a decree or order mark, the court
// name, the place and section pieces, the dates, then the type.
EsitoFonte ComponiFonteGiurisprudenziale(CitazioneInterna& c, const QString& tipo)
{
    const ValoriPagina& v = c.pagina();
    FonteRec& f = c.fonte();
    const AssettoGiurisprudenza* assetto = assettoGiurisprudenza(tipo);
    if (!assetto) {
        // A kind typed into the list composes nothing: no text, no name, no type.
        c.chiudi();
        f.tp.clear();
        return fonteSalvata();
    }

    QString corte;
    // Kinds whose layout has a sublevel take the court from the list's chosen line and refuse
    // without one. The remaining kinds get a fixed court name.
    if (assetto->sottolivello) {
        if (!v.lstFonte)
            return valoreMancante(kMancaAtto, "lstFonte");
        corte = *v.lstFonte;
    } else if (tipo == tipo::CorteCostituzionale) {
        corte = QStringLiteral("C. Cost.");
    } else if (tipo == tipo::ConsiglioCamera) {
        corte = QStringLiteral("Cons. giurisd. Camera");
    } else if (tipo == tipo::Cassazione) {
        corte = QStringLiteral("Cass.");
    } else if (tipo == tipo::CorteConti) {
        corte = QStringLiteral("C. Conti");
    } else {
        corte = QStringLiteral("giur. sport");
    }

    // Every check before anything is composed.
    const bool senzaRegione = v.ComboRegione == kRegione;
    if (tipo == tipo::Ordinaria && v.txtInfo1.isEmpty())
        return valoreMancante(kMancaCitta, "txtInfo1");
    if (tipo == tipo::Tributaria) {
        // Only these three tax courts need a city; the regional commission needs a region instead.
        const bool conCitta = corte == QLatin1String("Commissione tributaria di I grado") ||
                              corte == QLatin1String("Commissione tributaria di II grado") ||
                              corte == QLatin1String("Commissione tributaria provinciale");
        if (conCitta && v.txtInfo1.isEmpty())
            return valoreMancante(kMancaCitta, "txtInfo1");
        if (senzaRegione && corte == QLatin1String("Commissione tributaria regionale"))
            return valoreMancante(kMancaRegione, "ComboRegione");
    }
    if (tipo == tipo::Amministrativa && senzaRegione &&
        corte == QLatin1String("Tribunale amministrativo regionale"))
        return valoreMancante(kMancaRegione, "ComboRegione");
    if (tipo == tipo::Speciale && senzaRegione && corte == QLatin1String("Trib. Acque"))
        return valoreMancante(kMancaRegione, "ComboRegione");

    // The decree wins over the order; sports decisions read neither box.
    if (tipo != tipo::Sportiva) {
        // When both boxes are ticked only the decree mark is added, and it goes in before the
        // court name.
        if (v.chkDecr) {
            c.aggiungi(QStringLiteral("decr."));
            f.decreto = true;
        } else if (v.chkOrd) {
            c.aggiungi(QStringLiteral("ord."));
            f.ordinanza = true;
        }
    }
    c.nome(corte);

    // Adds prefix and value and stores the value in the given field. An empty value adds nothing,
    // so a missing piece leaves neither text nor a stray separator.
    const auto pezzo = [&](const QString& prefisso, const QString& valore,
                           QString FonteRec::*campo) {
        if (valore.isEmpty())
            return;
        c.aggiungi(prefisso + valore);
        f.*campo = valore;
    };
    // Only the region's two-letter code goes into the text and the record: "LO - Lombardia" gives
    // "LO".
    const QString regione = senzaRegione ? QString() : codice(v.ComboRegione);
    const QString blank = QStringLiteral(" ");
    const QString trattino = QStringLiteral(" - ");
    if (tipo == tipo::Cassazione) {
        pezzo(blank, v.txtInfo2, &FonteRec::sezione);
    } else if (tipo == tipo::Ordinaria) {
        pezzo(blank, v.txtInfo3, &FonteRec::altro);
        pezzo(blank, v.txtInfo1, &FonteRec::citta);
        pezzo(blank, v.txtInfo2, &FonteRec::sezione);
    } else if (tipo == tipo::Tributaria || tipo == tipo::Amministrativa) {
        pezzo(blank, regione, &FonteRec::regione);
        pezzo(trattino, v.txtInfo1, &FonteRec::citta);
        pezzo(blank, v.txtInfo2, &FonteRec::sezione);
    } else if (tipo == tipo::CorteConti) {
        pezzo(blank, regione, &FonteRec::regione);
        pezzo(blank, v.txtInfo2, &FonteRec::sezione);
    } else if (tipo == tipo::Speciale) {
        pezzo(blank, regione, &FonteRec::regione);
        pezzo(trattino, v.txtInfo1, &FonteRec::citta);
    } else if (tipo == tipo::Alternative) {
        pezzo(blank, v.txtInfo1, &FonteRec::citta);
        pezzo(blank, v.txtInfo3, &FonteRec::altro);
    }
    // Dates come after every piece; for sports decisions they come before the specification in
    // parentheses.
    c.estremi();
    if (tipo == tipo::Sportiva && !v.txtInfo3.isEmpty()) {
        c.aggiungi(QStringLiteral(" (") + v.txtInfo3 + QLatin1Char(')'));
        f.altro = v.txtInfo3;
    }

    c.chiudi();
    // The court as chosen or fixed, whatever marks or pieces the text carries.
    f.fonte = corte;
    // Special courts are typed by name: "acque" anywhere, in any letter case, gives GIQ before
    // "brevetti" is tested, so "Trib. Acque" is GIQ, and other names get GIM. In the other chain
    // GIS is reached only by the sports kind, the one table row it does not name.
    if (tipo == tipo::Speciale)
        f.tp = corte.contains(QLatin1String("acque"), Qt::CaseInsensitive) ? QStringLiteral("GIQ")
               : corte.contains(QLatin1String("brevetti"), Qt::CaseInsensitive)
                   ? QStringLiteral("GIB")
                   : QStringLiteral("GIM");
    else
        f.tp = tipo == tipo::CorteCostituzionale ? QStringLiteral("GICO")
               : tipo == tipo::ConsiglioCamera   ? QStringLiteral("GICD")
               : tipo == tipo::Cassazione        ? QStringLiteral("GICA")
               : tipo == tipo::Ordinaria         ? QStringLiteral("GIO")
               : tipo == tipo::Tributaria        ? QStringLiteral("GIT")
               : tipo == tipo::CorteConti        ? QStringLiteral("GICC")
               : tipo == tipo::Amministrativa    ? QStringLiteral("GIA")
               : tipo == tipo::Alternative       ? QStringLiteral("GIAL")
                                                 : QStringLiteral("GIS");
    return fonteSalvata();
}

} // namespace velk::interna
