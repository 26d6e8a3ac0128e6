// The Italian source editor without its window: the store step and the citations of its four
// pages, the layouts by kind and the lists it reads.

#include "model/archive.h"
#include "model/documento.h"
#include "sources/fonteinterna.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velk;
using namespace velk::interna;

namespace {

// One row of the table run by verifica: the page number and box values handed to SalvaFonte, then
// what must come back. A null testo means the save is refused, a non-empty messaggio means a box
// is shown, and the defaulted members cover the common case of a stored source with no question
// asked.
struct Caso {
    const char* nome;
    int pagina;
    ValoriPagina valori;
    const char* testo;     // the stored citation; nullptr when nothing is stored
    const char* messaggio; // the box shown; "" for none
    // Expected type code of the stored record; left empty, it requires the stored tp to be empty
    // too.
    const char* tp = "";
    // Optional extra checks on the stored record, run only when a source was stored and this is
    // set.
    std::function<void(const FonteRec&)> campi = {};
    // Expected box title, compared only when messaggio is non-empty; the default is the title most
    // refusals below expect.
    const char* titolo = "VelkEditor";
    // The answers to the questions, in order ("S" Yes, "N" No, "A" Cancel); each question is
    // checked against `domande`.
    const char* risposte = "";
    // Every question asked, in order, joined with '|'; empty means no question may be asked.
    const char* domande = "";
};

// Runs each case on a document that already holds one source and is adding sources: a stored
// source lands after it with the citation, type and fields expected; a refused one leaves the
// list exactly as it was.
void verifica(const std::vector<Caso>& casi)
{
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh document for every case, so a source stored by one case cannot shift the next
        // case's index or count.
        DocumentoInMemoria doc;
        // The preset source is why a stored source is read from index 1 and why a refused save
        // must leave the count at 1.
        doc.fonti.append().testo = QStringLiteral("l. 241/1990");
        // Add mode is needed: the first test shows that outside it SalvaFonte appends nothing and
        // shows nothing.
        doc.nuovaFonte = true;
        QStringList chieste;
        int risposta = 0;
        // Records the question and consumes the next answer character; only 'S' is a yes, so 'N'
        // and 'A' both return false and the cases expect the same refusal for both.
        const Domanda domanda = [&](const QString& d) {
            chieste << d;
            return c.risposte[risposta++] == 'S';
        };
        // SalvaFonte composes the citation and appends the record in one call; esito carries the
        // result code, the box text and its title.
        const EsitoFonte esito = SalvaFonte(c.pagina, c.valori, doc, domanda);
        EXPECT_EQ(esito.messaggio, QString::fromUtf8(c.messaggio));
        if (*c.messaggio) {
            EXPECT_EQ(esito.titolo, QString::fromUtf8(c.titolo));
        }
        // Joining with '|' checks both how many questions were asked and their order.
        EXPECT_EQ(chieste.join(u'|'), QString::fromUtf8(c.domande));
        // A refused save must report -1 and leave only the preset source; the checks after this
        // apply only to stored sources.
        if (!c.testo) {
            EXPECT_EQ(esito.risultato, -1);
            EXPECT_EQ(doc.nFonti(), 1);
            continue;
        }
        // A stored save reports 1 here, and exactly one record must have been appended after the
        // preset one.
        EXPECT_EQ(esito.risultato, 1);
        // ASSERT rather than EXPECT: with no second record the case stops before fonti[1] is read.
        ASSERT_EQ(doc.nFonti(), 2);
        const FonteRec& f = doc.fonti[1];
        EXPECT_EQ(f.testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(f.tp, QString::fromUtf8(c.tp));
        if (c.campi)
            c.campi(f);
    }
}

// Page values with only the kind combo filled; every other box keeps its ValoriPagina default.
ValoriPagina pagina(const char* tipo)
{
    ValoriPagina v;
    v.ComboFonte = QString::fromUtf8(tipo);
    return v;
}

// ---------------------------------------------------------------------------------------------
// The store step, Costituzione and Codificazioni

TEST(SalvaFonteInterna, APageShowingItsTitleIsNoSource)
{
    // Each of the four pages, with its combo still showing the page title, counts as no choice:
    // refused with -1, the warning box, and no record added.
    for (const int p : {kCostituzione, kCodificazioni, kNormativa, kGiurisprudenza}) {
        DocumentoInMemoria doc;
        doc.nuovaFonte = true;
        // titoloPagina(p) gives the text the combo shows for page p; qPrintable is needed because
        // pagina takes a char pointer.
        const EsitoFonte esito = SalvaFonte(p, pagina(qPrintable(titoloPagina(p))), doc, {});
        EXPECT_EQ(esito.risultato, -1);
        EXPECT_EQ(esito.messaggio, QStringLiteral("Nessuna fonte immessa!"));
        EXPECT_EQ(esito.titolo, QStringLiteral("Attenzione"));
        EXPECT_EQ(doc.nFonti(), 0);
        EXPECT_EQ(doc.fonti.posti(), 0);
    }
    // Outside the add mode nothing is appended and nothing said; no page 0.
    DocumentoInMemoria doc;
    // nuovaFonte is left false here, so the call returns an empty message and nothing is appended.
    EXPECT_EQ(SalvaFonte(kCostituzione, pagina("Cost."), doc, {}).messaggio, QString());
    EXPECT_EQ(doc.nFonti(), 0);
    doc.nuovaFonte = true;
    // Page 0 is not one of the four pages: -1 even in add mode, and still no record.
    EXPECT_EQ(SalvaFonte(0, pagina("Cost."), doc, {}).risultato, -1);
    EXPECT_EQ(doc.nFonti(), 0);
}

// On Costituzione and Codificazioni the citation is the partitions, each with its prefix (art.,
// comma, lett., n., all.), followed by the chosen code: article 2, comma 1, lett. b, annex A on
// c.c. give "art. 2 comma 1 lett. b all. A c.c.". With no article the text starts with a blank, as
// in " comma 3 c.c." and " Cost.".
TEST(SalvaFonteInterna, CodesAndTheConstitution)
{
    ValoriPagina tutte = pagina("c.c.");
    tutte.txtArt = QStringLiteral("2");
    tutte.txtComma = QStringLiteral("1");
    tutte.txtLett = QStringLiteral("b");
    tutte.txtAll = QStringLiteral("A");
    // Whatever else the page holds, hidden, is not read.
    tutte.txtGG = QStringLiteral("5");
    tutte.txtInfo1 = QStringLiteral("Roma");
    ValoriPagina comma = pagina("c.c.");
    comma.txtComma = QStringLiteral("3");
    ValoriPagina bis = pagina("c.c.");
    bis.ComboRipA = QStringLiteral("bis");
    // Only txtArt is set, so ComboRipA keeps its default; the case expects ripa to stay empty and
    // no partition word in the citation.
    ValoriPagina segnaposto = pagina("c.c.");
    segnaposto.txtArt = QStringLiteral("7");
    // Every partition set: ripa follows the article number and ripc the comma number, giving the
    // seven pieces in the order of the expected citation.
    ValoriPagina sette = pagina("c.p.");
    sette.txtArt = QStringLiteral("1");
    sette.ComboRipA = QStringLiteral("ter");
    sette.txtComma = QStringLiteral("2");
    sette.ComboRipC = QStringLiteral("quater");
    sette.txtLett = QStringLiteral("c");
    sette.txtNumP = QStringLiteral("4");
    sette.txtAll = QStringLiteral("B");
    // Three blanks inside the article here, four in blank4: both come out as two blanks in the
    // citation, while articolo keeps the value as typed.
    ValoriPagina blank3 = pagina("c.c.");
    blank3.txtArt = QStringLiteral("1   bis");
    ValoriPagina blank4 = pagina("c.c.");
    blank4.txtArt = QStringLiteral("1    bis");

    // Bank rules take type LIAB whatever their letter case, codes and the constitution take LIC;
    // the bank cases also carry the leading blank of a citation without article.
    verifica({
        {"Cost. with every box empty", kCostituzione, pagina("Cost."), " Cost.", "", "LIC",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QStringLiteral("Cost."));
             EXPECT_EQ(f.articolo, QString());
         }},
        {"four partitions", kCodificazioni, tutte, "art. 2 comma 1 lett. b all. A c.c.", "", "LIC",
         [](const FonteRec& f) {
             EXPECT_EQ(QStringList({f.articolo, f.comma, f.lettera, f.allegato}).join(u'|'),
                       QStringLiteral("2|1|b|A"));
             EXPECT_EQ(f.giorno, QString());
             EXPECT_EQ(f.citta, QString());
         }},
        {"comma alone", kCodificazioni, comma, " comma 3 c.c.", "", "LIC"},
        {"partition alone", kCodificazioni, bis, " bis c.c.", "", "LIC",
         [](const FonteRec& f) { EXPECT_EQ(f.ripa, QStringLiteral("bis")); }},
        {"placeholder partition", kCodificazioni, segnaposto, "art. 7 c.c.", "", "LIC",
         [](const FonteRec& f) { EXPECT_EQ(f.ripa, QString()); }},
        {"the seven pieces in order", kCodificazioni, sette,
         "art. 1 ter comma 2 quater lett. c n. 4 all. B c.p.", "", "LIC",
         [](const FonteRec& f) {
             EXPECT_EQ(QStringList({f.ripa, f.ripc, f.numeroP}).join(u'|'),
                       QStringLiteral("ter|quater|4"));
         }},
        {"bank rules in any letter case", kCodificazioni, pagina("norme bancarie uniformi"),
         " norme bancarie uniformi", "", "LIAB"},
        {"bank rules", kCodificazioni, pagina("Norme bancarie uniformi"),
         " Norme bancarie uniformi", "", "LIAB"},
        {"three blanks in a value", kCodificazioni, blank3, "art. 1  bis c.c.", "", "LIC",
         [](const FonteRec& f) { EXPECT_EQ(f.articolo, QStringLiteral("1   bis")); }},
        {"four blanks", kCodificazioni, blank4, "art. 1  bis c.c.", "", "LIC"},
    });
}

TEST(SalvaFonteInterna, DateAndNumberPieces)
{
    // LeggeCostituzionale on the Normativa page with no act chosen: the act name "l. cost." comes
    // from the kind.
    ValoriPagina v = pagina(qPrintable(tipo::LeggeCostituzionale));
    v.txtGG = QStringLiteral("5");
    v.txtAA = QStringLiteral("1990");
    v.txtN = QStringLiteral("3");
    // The month box is not set, so the month is left out of the citation and stored empty: day 5
    // and year 1990 join directly, then ", n. 3".
    verifica({{"month left at Mese", kNormativa, v, "l. cost. 5 1990, n. 3", "", "LICO",
               [](const FonteRec& f) {
                   EXPECT_EQ(f.mese, QString());
                   EXPECT_EQ(QStringList({f.giorno, f.anno, f.numero}).join(u'|'),
                             QStringLiteral("5|1990|3"));
               }}});
    ValoriPagina n = pagina(qPrintable(tipo::LeggeCostituzionale));
    n.txtN = QStringLiteral("7");
    // With no date the number follows the act directly: "l. cost., n. 7".
    verifica({{"a number without a date", kNormativa, n, "l. cost., n. 7", "", "LICO"}});
}

// ---------------------------------------------------------------------------------------------
// Legislation

// A Normativa or Giurisprudenza page of a kind with its act (or court), date and number.
ValoriPagina norma(const QString& tipo, const char* atto, const char* gg = "",
                   const char* mese = "Mese", const char* aa = "", const char* n = "")
{
    // A null atto leaves lstFonte at its default, which the cases use as no act chosen; mese
    // defaults to the "Mese" placeholder, so an unset month is dropped as in DateAndNumberPieces.
    ValoriPagina v;
    v.ComboFonte = tipo;
    if (atto)
        v.lstFonte = QString::fromUtf8(atto);
    v.txtGG = QString::fromUtf8(gg);
    v.ComboMese = QString::fromUtf8(mese);
    v.txtAA = QString::fromUtf8(aa);
    v.txtN = QString::fromUtf8(n);
    return v;
}

// Normativa citations: the act, the place code when the kind needs one, the date and ", n. N",
// then ", all. X". A missing act or place gives a box and no record, while a missing ministry or
// subject is asked about instead.
TEST(ComponiFonteNormativa, FormsChecksAndTypes)
{
    // Stored even with no act: the kind supplies "l. cost." and the type LICO.
    ValoriPagina cost = norma(tipo::LeggeCostituzionale, nullptr, "9", "febbraio", "1948", "1");
    cost.txtArt = QStringLiteral("1");
    // The annex follows the number after a comma; state acts take type LIO.
    ValoriPagina statale = norma(tipo::AttiStatali, "l.", "7", "agosto", "1990", "241");
    statale.txtAll = QStringLiteral("A");
    ValoriPagina provSenzaAtto = norma(tipo::LeggiProvinciali, nullptr);
    // Only the code before " - " goes into the citation and into provincia: "BZ - Bolzano" gives
    // "l.p. BZ".
    ValoriPagina prov = norma(tipo::LeggiProvinciali, "l.p.", "2", "marzo", "2001", "4");
    prov.txtInfo1 = QStringLiteral("BZ - Bolzano");
    // The same act with no province is refused with "Manca la provincia!"; regSenza is refused the
    // same way for its missing region.
    ValoriPagina provSenza = norma(tipo::LeggiProvinciali, "l.p.");
    ValoriPagina reg = norma(tipo::LeggiRegionali, "l.r.", "5", "marzo", "2001", "3");
    reg.ComboRegione = QStringLiteral("LO - Lombardia");
    ValoriPagina regSenza = norma(tipo::LeggiRegionali, "l.r.", "5", "marzo", "2001", "3");
    // An act ending in "r." takes the region from ComboRegione and leaves provincia empty though
    // txtInfo1 is filled, type LIR; other local acts, as localeP, take the province from txtInfo1
    // and ignore the region, type LIP.
    ValoriPagina localeR = norma(tipo::AttiEntiLocali, "delib. g.r.");
    localeR.ComboRegione = QStringLiteral("VE - Veneto");
    localeR.txtInfo1 = QStringLiteral("TN - Trento");
    ValoriPagina localeRSenza = norma(tipo::AttiEntiLocali, "delib. g.r.");
    localeRSenza.txtInfo1 = QStringLiteral("TN - Trento");
    ValoriPagina localeP = norma(tipo::AttiEntiLocali, "reg. com.");
    localeP.ComboRegione = QStringLiteral("VE - Veneto");
    localeP.txtInfo1 = QStringLiteral("TN - Trento");
    ValoriPagina localePSenza = norma(tipo::AttiEntiLocali, "reg. com.");
    localePSenza.ComboRegione = QStringLiteral("VE - Veneto");
    // The Chamber rules ignore the chosen act and the date: the record stores "reg. cam." with no
    // date or number, and the article still leads the citation.
    ValoriPagina camera = norma(tipo::RegolamentoCamera, "d.m.", "1", "gennaio", "2000", "9");
    camera.txtArt = QStringLiteral("12");
    ValoriPagina senato = norma(tipo::RegolamentoSenato, nullptr);
    // The ministry goes between act and date; with no number there is no ", n." part.
    ValoriPagina ministero = norma(tipo::AttiGovernativi, "d.m.", "12", "marzo", "2003");
    ministero.txtInfo1 = QStringLiteral("min. giustizia");
    // Without a ministry a question is asked: Yes stores with an empty ministero, No and Cancel
    // refuse with no box at all.
    const ValoriPagina senzaMinistero = norma(tipo::AttiGovernativi, "d.m.", "12", "marzo", "2003");
    // Administration and authority are required outright: when missing, the box is titled
    // "Attenzione!", not the default title used for a missing act or place.
    ValoriPagina amm = norma(tipo::AttiAmministrazioni, "circ.", "3", "aprile", "2010", "5");
    amm.txtInfo1 = QStringLiteral("INPS");
    ValoriPagina aut = norma(tipo::AttiAutorita, "delib.", "3", "aprile", "2010", "5");
    aut.txtInfo1 = QStringLiteral("AGCM");
    // Collective agreements put the subject in parentheses after the date and the annex last, type
    // AC; a missing subject is asked about like the ministry.
    ValoriPagina contratto = norma(tipo::ContrattiCollettivi, "c.c.n.l.", "1", "luglio", "2005");
    contratto.txtInfo3 = QStringLiteral("commercio");
    contratto.txtAll = QStringLiteral("2");
    const ValoriPagina senzaArgomento =
        norma(tipo::ContrattiCollettivi, "c.c.n.l.", "1", "luglio", "2005");
    // A kind not in the list: only article and annex make the citation, "art. 4, all. C"; fonte,
    // the date fields and the type stay empty, yet the source is stored.
    ValoriPagina digitato = norma("leggina", "l.", "1", "maggio", "1999", "8");
    digitato.txtArt = QStringLiteral("4");
    digitato.txtAll = QStringLiteral("C");
    // Annex alone after the act: the citation starts with the act, not with a blank.
    ValoriPagina soloAllegato = norma(tipo::AttiStatali, "l.");
    soloAllegato.txtAll = QStringLiteral("B");
    // The number "3 " keeps its blank in numero, but the citation ends at "n. 3".
    ValoriPagina finale = norma(tipo::AttiStatali, "d.l.", "", "Mese", "", "3 ");

    // Builds a campi check for one QString member of FonteRec through a pointer to member, so
    // single-field checks fit in a row.
    const auto campo = [](QString FonteRec::*c, const char* atteso) {
        return [=](const FonteRec& f) { EXPECT_EQ(f.*c, QString::fromUtf8(atteso)); };
    };
    verifica({
        {"constitutional law", kNormativa, cost, "art. 1 l. cost. 9 febbraio 1948, n. 1", "",
         "LICO",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QStringLiteral("l. cost."));
             EXPECT_EQ(QStringList({f.articolo, f.giorno, f.mese, f.anno, f.numero}).join(u'|'),
                       QStringLiteral("1|9|febbraio|1948|1"));
         }},
        {"state act with annex", kNormativa, statale, "l. 7 agosto 1990, n. 241, all. A", "", "LIO",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QStringLiteral("l."));
             EXPECT_EQ(f.allegato, QStringLiteral("A"));
         }},
        {"provincial without act", kNormativa, provSenzaAtto, nullptr, "Manca l'atto!"},
        {"provincial", kNormativa, prov, "l.p. BZ 2 marzo 2001, n. 4", "", "LIP",
         campo(&FonteRec::provincia, "BZ")},
        {"provincial without province", kNormativa, provSenza, nullptr, "Manca la provincia!"},
        {"regional", kNormativa, reg, "l.r. LO 5 marzo 2001, n. 3", "", "LIR",
         campo(&FonteRec::regione, "LO")},
        {"regional without region", kNormativa, regSenza, nullptr, "Manca la regione!"},
        {"local act ending in r.", kNormativa, localeR, "delib. g.r. VE", "", "LIR",
         [](const FonteRec& f) {
             EXPECT_EQ(f.regione, QStringLiteral("VE"));
             EXPECT_EQ(f.provincia, QString());
         }},
        {"local regional act without region", kNormativa, localeRSenza, nullptr,
         "Manca la regione!"},
        {"local act", kNormativa, localeP, "reg. com. TN", "", "LIP",
         campo(&FonteRec::provincia, "TN")},
        {"local act without province", kNormativa, localePSenza, nullptr, "Manca la provincia!"},
        {"rules of the Chamber: no date", kNormativa, camera, "art. 12 reg. cam.", "", "LIOA",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QStringLiteral("reg. cam."));
             EXPECT_EQ(f.giorno + f.mese + f.anno + f.numero, QString());
         }},
        {"rules of the Senate", kNormativa, senato, "reg. sen.", "", "LIOA"},
        {"ministry", kNormativa, ministero, "d.m. min. giustizia 12 marzo 2003", "", "LIOA",
         campo(&FonteRec::ministero, "min. giustizia")},
        {"no ministry, Yes", kNormativa, senzaMinistero, "d.m. 12 marzo 2003", "", "LIOA",
         campo(&FonteRec::ministero, ""), "", "S", "Manca il ministero: giusto?"},
        {"no ministry, No",
         kNormativa,
         senzaMinistero,
         nullptr,
         "",
         "",
         {},
         "",
         "N",
         "Manca il ministero: giusto?"},
        {"no ministry, Cancel",
         kNormativa,
         senzaMinistero,
         nullptr,
         "",
         "",
         {},
         "",
         "A",
         "Manca il ministero: giusto?"},
        {"administration", kNormativa, amm, "circ. INPS 3 aprile 2010, n. 5", "", "LIOA",
         campo(&FonteRec::amministrazione, "INPS")},
        {"no administration",
         kNormativa,
         norma(tipo::AttiAmministrazioni, "circ."),
         nullptr,
         "Manca l'amministrazione!",
         "",
         {},
         "Attenzione!"},
        {"authority", kNormativa, aut, "delib. AGCM 3 aprile 2010, n. 5", "", "LIOA",
         campo(&FonteRec::autorita, "AGCM")},
        {"no authority",
         kNormativa,
         norma(tipo::AttiAutorita, "delib."),
         nullptr,
         "Manca l'autorità!",
         "",
         {},
         "Attenzione!"},
        {"no act before the authority", kNormativa, norma(tipo::AttiAutorita, nullptr), nullptr,
         "Manca l'atto!"},
        {"collective agreement", kNormativa, contratto,
         "c.c.n.l. 1 luglio 2005 (commercio), all. 2", "", "AC",
         campo(&FonteRec::altro, "commercio")},
        {"no subject, Yes",
         kNormativa,
         senzaArgomento,
         "c.c.n.l. 1 luglio 2005",
         "",
         "AC",
         {},
         "",
         "S",
         "Manca l'argomento: giusto?"},
        {"no subject, No",
         kNormativa,
         senzaArgomento,
         nullptr,
         "",
         "",
         {},
         "",
         "N",
         "Manca l'argomento: giusto?"},
        {"a kind typed into the list", kNormativa, digitato, "art. 4, all. C", "", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QString());
             EXPECT_EQ(f.giorno, QString());
             EXPECT_EQ(f.allegato, QStringLiteral("C"));
         }},
        {"never a leading blank", kNormativa, soloAllegato, "l., all. B", "", "LIO"},
        {"never a trailing blank", kNormativa, finale, "d.l., n. 3", "", "LIO",
         campo(&FonteRec::numero, "3 ")},
    });
}

// ---------------------------------------------------------------------------------------------
// Case law

TEST(ComponiFonteGiurisprudenziale, CourtsPiecesAndTypes)
{
    // With ord. ticked the citation starts with "ord." and the court comes from the kind as "C.
    // Cost.", type GICO.
    ValoriPagina ord = norma(tipo::CorteCostituzionale, nullptr, "5", "luglio", "2002", "320");
    ord.chkOrd = true;
    // With both boxes ticked the decree wins: "decr." leads and ordinanza is stored false.
    ValoriPagina entrambe = ord;
    entrambe.chkDecr = true;
    // Cassation with no act: "Cass." comes from the kind; the section from txtInfo2 goes between
    // court and date, type GICA.
    ValoriPagina cass = norma(tipo::Cassazione, nullptr, "3", "maggio", "2001");
    ValoriPagina cassSez = cass;
    cassSez.txtInfo2 = QStringLiteral("III");
    ValoriPagina ordinaria = norma(tipo::Ordinaria, "Trib.", "3", "marzo", "2004");
    ordinaria.txtInfo1 = QStringLiteral("Milano");
    // Every piece on an ordinary court, in order: court, parties from txtInfo3, city, section,
    // date. Without a city the case below is refused with "Manca la città!", without a court with
    // "Manca l'atto!".
    ValoriPagina ordinariaTutto = ordinaria;
    ordinariaTutto.txtInfo3 = QStringLiteral("X c. Y");
    ordinariaTutto.txtInfo2 = QStringLiteral("II");
    // The regional administrative court joins region code and city as "LA - Roma" before the
    // section; the region is required here.
    ValoriPagina tar = norma(tipo::Amministrativa, "Tribunale amministrativo regionale", "10",
                             "gennaio", "2005", "15");
    tar.ComboRegione = QStringLiteral("LA - Lazio");
    tar.txtInfo1 = QStringLiteral("Roma");
    tar.txtInfo2 = QStringLiteral("II");
    ValoriPagina tarSenza = tar;
    // A combo set to kRegione counts as no region, so the save is refused.
    tarSenza.ComboRegione = kRegione;
    // Cons. Stato, also Amministrativa, is stored without a region.
    ValoriPagina consStato = norma(tipo::Amministrativa, "Cons. Stato", "2", "maggio", "2006");
    // Tax courts: the regional one needs a region but no city ("... regionale PU"), the provincial
    // one needs a city even with a region set.
    ValoriPagina ctr = norma(tipo::Tributaria, "Commissione tributaria regionale");
    ValoriPagina ctrRegione = ctr;
    ctrRegione.ComboRegione = QStringLiteral("PU - Puglia");
    ValoriPagina ctp = norma(tipo::Tributaria, "Commissione tributaria provinciale");
    ctp.ComboRegione = QStringLiteral("PU - Puglia");
    // Special courts: the water court needs the region and joins it with the city, type GIQ; the
    // patents and military courts need neither, types GIB and GIM. The act written in lower case
    // with "acque" also gets GIQ.
    ValoriPagina acque = norma(tipo::Speciale, "Trib. Acque", "4", "giugno", "2007");
    acque.ComboRegione = QStringLiteral("SI - Sicilia");
    acque.txtInfo1 = QStringLiteral("Palermo");
    ValoriPagina brevetti = norma(tipo::Speciale, "Commissione ricorsi brevetti");
    ValoriPagina militare = norma(tipo::Speciale, "Trib. mil.");
    ValoriPagina acqueMinuscole = norma(tipo::Speciale, "Trib. sup. acque pubbl.");
    // Sports decisions ignore the decree box: fonte "giur. sport", decreto false, and the subject
    // in parentheses after the date.
    ValoriPagina sport = norma(tipo::Sportiva, nullptr, "12", "maggio", "2006");
    sport.chkDecr = true;
    sport.txtInfo3 = QStringLiteral("calcio");
    // Alternative forms put the city, then the subject without parentheses, before the date:
    // "Coll. arb. Roma x 1 marzo 2010".
    ValoriPagina alternativa = norma(tipo::Alternative, "Coll. arb.", "1", "marzo", "2010");
    alternativa.txtInfo1 = QStringLiteral("Roma");
    alternativa.txtInfo3 = QStringLiteral("x");
    // The Court of Auditors keeps only the region code, then the section: "C. Conti LA II".
    ValoriPagina conti = norma(tipo::CorteConti, nullptr, "9", "ottobre", "2011");
    conti.ComboRegione = QStringLiteral("LA - Lazio");
    conti.txtInfo2 = QStringLiteral("II");
    // Unlike a typed kind on the Normativa page, which is stored with its article and annex, this
    // typed kind ends refused.
    ValoriPagina digitato = norma("Pretura", "Trib.", "1", "marzo", "1990");
    digitato.chkDecr = true;
    // On this page a trailing blank in the number survives into the citation, unlike the Normativa
    // case "d.l., n. 3".
    ValoriPagina spazio = norma(tipo::ConsiglioCamera, nullptr, "1", "marzo", "1999", "4 ");

    verifica({
        {"order of the Constitutional Court", kGiurisprudenza, ord,
         "ord. C. Cost. 5 luglio 2002, n. 320", "", "GICO",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.ordinanza);
             EXPECT_FALSE(f.decreto);
             EXPECT_EQ(f.fonte, QStringLiteral("C. Cost."));
         }},
        {"both ticked: the decree", kGiurisprudenza, entrambe,
         "decr. C. Cost. 5 luglio 2002, n. 320", "", "GICO",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.decreto);
             EXPECT_FALSE(f.ordinanza);
         }},
        {"Cassation", kGiurisprudenza, cass, "Cass. 3 maggio 2001", "", "GICA"},
        {"Cassation with section", kGiurisprudenza, cassSez, "Cass. III 3 maggio 2001", "", "GICA"},
        {"ordinary court", kGiurisprudenza, ordinaria, "Trib. Milano 3 marzo 2004", "", "GIO",
         [](const FonteRec& f) { EXPECT_EQ(f.citta, QStringLiteral("Milano")); }},
        {"ordinary court, every piece", kGiurisprudenza, ordinariaTutto,
         "Trib. X c. Y Milano II 3 marzo 2004", "", "GIO",
         [](const FonteRec& f) { EXPECT_EQ(f.altro + f.sezione, QStringLiteral("X c. YII")); }},
        {"ordinary court without city", kGiurisprudenza, norma(tipo::Ordinaria, "Trib."), nullptr,
         "Manca la città!"},
        {"ordinary court without court", kGiurisprudenza, norma(tipo::Ordinaria, nullptr), nullptr,
         "Manca l'atto!"},
        {"regional administrative court", kGiurisprudenza, tar,
         "Tribunale amministrativo regionale LA - Roma II 10 gennaio 2005, n. 15", "", "GIA",
         [](const FonteRec& f) {
             EXPECT_EQ(f.regione + f.citta + f.sezione, QStringLiteral("LARomaII"));
         }},
        {"regional administrative court without region", kGiurisprudenza, tarSenza, nullptr,
         "Manca la regione!"},
        {"Council of State without region", kGiurisprudenza, consStato, "Cons. Stato 2 maggio 2006",
         "", "GIA"},
        {"regional tax court without region", kGiurisprudenza, ctr, nullptr, "Manca la regione!"},
        {"regional tax court without city", kGiurisprudenza, ctrRegione,
         "Commissione tributaria regionale PU", "", "GIT"},
        {"provincial tax court without city", kGiurisprudenza, ctp, nullptr, "Manca la città!"},
        {"water court", kGiurisprudenza, acque, "Trib. Acque SI - Palermo 4 giugno 2007", "",
         "GIQ"},
        {"water court without region", kGiurisprudenza, norma(tipo::Speciale, "Trib. Acque"),
         nullptr, "Manca la regione!"},
        {"patents", kGiurisprudenza, brevetti, "Commissione ricorsi brevetti", "", "GIB"},
        {"military court", kGiurisprudenza, militare, "Trib. mil.", "", "GIM"},
        {"water in small letters", kGiurisprudenza, acqueMinuscole, "Trib. sup. acque pubbl.", "",
         "GIQ"},
        {"sports: no decree, subject after the date", kGiurisprudenza, sport,
         "giur. sport 12 maggio 2006 (calcio)", "", "GIS",
         [](const FonteRec& f) {
             EXPECT_FALSE(f.decreto);
             EXPECT_EQ(f.altro, QStringLiteral("calcio"));
         }},
        {"alternative forms", kGiurisprudenza, alternativa, "Coll. arb. Roma x 1 marzo 2010", "",
         "GIAL"},
        {"Court of Auditors", kGiurisprudenza, conti, "C. Conti LA II 9 ottobre 2011", "", "GICC"},
        // It composes no citation: nothing to store, as on a page without a kind.
        {"a kind typed into the list",
         kGiurisprudenza,
         digitato,
         nullptr,
         "Nessuna fonte immessa!",
         "",
         {},
         "Attenzione"},
        {"a blank after the number stays", kGiurisprudenza, spazio,
         "Cons. giurisd. Camera 1 marzo 1999, n. 4 ", "", "GICD"},
    });
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST(ListeFonteInterna, FixedListsAndPages)
{
    // Fixed list contents: vociRipA starts with its "Ripartizione" placeholder and vociMese with
    // "Mese", both counted in the sizes checked.
    EXPECT_EQ(vociRipA().size(), 22);
    EXPECT_EQ(vociRipA().first(), QStringLiteral("Ripartizione"));
    EXPECT_EQ(vociRipA().last(), QStringLiteral("vicester"));
    EXPECT_EQ(vociRipC().size(), 18);
    EXPECT_EQ(vociRipC().last(), QStringLiteral("octiesdecies"));
    EXPECT_EQ(vociMese().size(), 13);
    EXPECT_EQ(vociMese().first(), QStringLiteral("Mese"));
    EXPECT_EQ(vociRegione().size(), 21);
    EXPECT_EQ(vociRegione().at(5), QStringLiteral("ER - Emilia Romagna"));
    EXPECT_EQ(vociRegione().last(), QStringLiteral("VE - Veneto"));
    EXPECT_EQ(vociNormativa().size(), 11);
    EXPECT_EQ(vociGiurisprudenza().size(), 10);
    // Tabs and pages map both ways: tab 0 shows page 4 and tabs 1 to 3 show pages 1 to 3; a tab or
    // page outside the map gives -1.
    const int pagine[] = {4, 1, 2, 3};
    for (int scheda = 0; scheda < kSchede; ++scheda) {
        EXPECT_EQ(paginaDiScheda(scheda), pagine[scheda]);
        EXPECT_EQ(schedaDiPagina(pagine[scheda]), scheda);
    }
    EXPECT_EQ(paginaDiScheda(4), -1);
    EXPECT_EQ(schedaDiPagina(0), -1);
}

TEST(ListeFonteInterna, ActsCitiesAndSectionsFromTheArchive)
{
    // A copy of the template archive in a temporary directory, so the inserts and the drop below
    // touch no shared file.
    QTemporaryDir dir;
    auto db = openArchive(test::copyTemplate(dir.path()));
    // A code and a filter: "*" returns every entry for code "0".
    EXPECT_EQ(CaricaListaFonte(*db, QStringLiteral("0"), QStringLiteral("*")).righe,
              QStringList({QStringLiteral("Cost."), QStringLiteral("disp. trans. fin. Cost.")}));
    const QStringList sette = CaricaListaFonte(*db, QStringLiteral("3"), QStringLiteral("7")).righe;
    const QStringList otto = CaricaListaFonte(*db, QStringLiteral("3"), QStringLiteral("8")).righe;
    ASSERT_FALSE(sette.isEmpty());
    ASSERT_FALSE(otto.isEmpty());
    // A range "7-8" returns the list for 7 followed by the list for 8, in that order.
    EXPECT_EQ(CaricaListaFonte(*db, QStringLiteral("3"), QStringLiteral("7-8")).righe,
              sette + otto);
    // Codes are bound, never spliced.
    EXPECT_EQ(CaricaListaFonte(*db, QStringLiteral("2' OR '1'='1"), QStringLiteral("*")).righe,
              QStringList());

    // A lower-case duplicate of a city: the list must place it right after "Avellino" and after
    // "Aosta", so the ordering ignores case and keeps both entries.
    db->execute(QStringLiteral("INSERT INTO TabCitta (citta, nuovo) VALUES ('avellino', 1)"));
    const QStringList citta = elencoCitta(*db).righe;
    EXPECT_EQ(citta.indexOf(QStringLiteral("avellino")),
              citta.indexOf(QStringLiteral("Avellino")) + 1);
    EXPECT_LT(citta.indexOf(QStringLiteral("Aosta")), citta.indexOf(QStringLiteral("avellino")));
    EXPECT_EQ(elencoSezioni(*db).righe.mid(0, 3),
              QStringList({QStringLiteral("A"), QStringLiteral("AP"), QStringLiteral("C")}));
    // Each AssettoNormativa list reads its own table; the provinces list holds exactly the two
    // entries shown.
    EXPECT_EQ(elencoNormativa(*db, AssettoNormativa::Elenco::Ministero).righe.first(),
              QStringLiteral("min. giustizia"));
    EXPECT_EQ(elencoNormativa(*db, AssettoNormativa::Elenco::Provincia).righe,
              QStringList({QStringLiteral("BZ - Bolzano"), QStringLiteral("TN - Trento")}));

    // An empty table is an empty list; one that cannot be read says so.
    db->execute(QStringLiteral("DELETE FROM TabAutorita"));
    const Elenco vuoto = elencoNormativa(*db, AssettoNormativa::Elenco::Autorita);
    EXPECT_EQ(vuoto.righe, QStringList());
    EXPECT_EQ(vuoto.errore, QString());
    // Dropping the table makes the read fail: no rows, and an error text naming the table.
    db->execute(QStringLiteral("DROP TABLE TabSezione"));
    const Elenco rotto = elencoSezioni(*db);
    EXPECT_EQ(rotto.righe, QStringList());
    EXPECT_TRUE(rotto.errore.startsWith(
        QStringLiteral("Impossibile leggere l'elenco della tabella TabSezione.\n")))
        << rotto.errore.toStdString();
}

} // namespace
