/*
 * Tests how citations for sources outside national law are composed from the values on a page into
 * the stored FonteRec, and how the reference lists are read from an archive. SalvaFonte takes a
 * page from 0 to 4, the controls' values, the document and a treaty finder. It appends a source
 * only while the document is in add mode and returns 1 or -1 with a message and a title; verifica
 * drives it over tables of cases, each on a fresh document. Treaty citations go through
 * TrattatiNIT, which reads TabNIT when built on an archive. The ArchivioAltraFonte fixture fills
 * the reference tables row by row, so that lists, searches and a save-and-load round trip can be
 * checked.
 */
#include "editor/caricadocumento.h"
#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/condizione.h"
#include "model/documento.h"
#include "platform/errors.h"
#include "sources/altrafonte.h"
#include "sources/listealtrafonte.h"
#include "sources/trattatinit.h"
#include "support/altrafontefixture.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velk;
using namespace velk::altrafonte;

namespace {

// A document with one source already in it, adding sources.
DocumentoInMemoria documentoConUnaFonte()
{
    // The source already present has the citation "l. 241/1990", so a stored source must land at
    // index 1 and a refused one must leave this one untouched. nuovaFonte set to true is the add
    // mode in which SalvaFonte appends.
    DocumentoInMemoria doc;
    FonteRec& f = doc.fonti.append();
    f.testo = QStringLiteral("l. 241/1990");
    f.tp = QStringLiteral("LIO");
    doc.nuovaFonte = true;
    return doc;
}

// One case for verifica. pagina runs from 0 to 4, and campi runs extra checks on the stored
// record. titolo defaults to "VelkEditor", which is expected even when no message is shown.
struct Caso {
    const char* nome;
    int pagina;
    ValoriPagina valori;
    const char* testo;     // the stored citation; nullptr when nothing is stored
    const char* messaggio; // the box shown; "" for none
    std::function<void(const FonteRec&)> campi = {};
    const char* titolo = "VelkEditor";
};

// Runs each case on a fresh document: a stored source lands after the one already there with
// the citation and fields expected; a refused one leaves the list as it was.
void verifica(const std::vector<Caso>& casi, TrattatiNIT& trattati)
{
    // The message and the title are compared whether or not anything was stored. A refusal must
    // return -1 and leave one source with its original citation.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentoInMemoria doc = documentoConUnaFonte();
        const EsitoFonte esito = SalvaFonte(c.pagina, c.valori, doc, trattati);
        EXPECT_EQ(esito.messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(esito.titolo, QString::fromUtf8(c.titolo));
        if (!c.testo) {
            EXPECT_EQ(esito.risultato, -1);
            EXPECT_EQ(doc.nFonti(), 1);
            EXPECT_EQ(doc.fonti[0].testo, QStringLiteral("l. 241/1990"));
            continue;
        }
        // A stored case returns 1 and must leave exactly two sources, the new one second.
        EXPECT_EQ(esito.risultato, 1);
        ASSERT_EQ(doc.nFonti(), 2);
        EXPECT_EQ(doc.fonti[1].testo, QString::fromUtf8(c.testo));
        if (c.campi)
            c.campi(doc.fonti[1]);
    }
}

// Runs cases with a TrattatiNIT built without an archive, for the pages where no treaty table is
// read.
void verifica(const std::vector<Caso>& casi)
{
    TrattatiNIT senzaTabella;
    verifica(casi, senzaTabella);
}

} // namespace

// On every page, in add mode or not, a combo showing that page's own title counts as no source,
// even with a free text filled in. The answer is -1 with "Nessuna fonte immessa!" under
// "Attenzione", and nothing is appended.
TEST(SalvaFonteAltra, APageShowingItsTitleIsNoSourceEvenOutsideTheAddMode)
{
    TrattatiNIT trattati;
    for (int pagina = 0; pagina < 5; ++pagina) {
        for (const bool aggiunta : {true, false}) {
            DocumentoInMemoria doc = documentoConUnaFonte();
            doc.nuovaFonte = aggiunta;
            ValoriPagina v;
            v.ComboFonte = titoloPagina(pagina);
            v.txtLibero = QStringLiteral("x");
            const EsitoFonte esito = SalvaFonte(pagina, v, doc, trattati);
            EXPECT_EQ(esito.risultato, -1);
            EXPECT_EQ(esito.messaggio, QStringLiteral("Nessuna fonte immessa!"));
            EXPECT_EQ(esito.titolo, QStringLiteral("Attenzione"));
            EXPECT_EQ(doc.nFonti(), 1);
        }
    }
    // The five page titles, from page 0 to page 4.
    const QStringList titoli{titoloPagina(0), titoloPagina(1), titoloPagina(2), titoloPagina(3),
                             titoloPagina(4)};
    EXPECT_EQ(titoli, (QStringList{"Diritto internazionale", "Diritto comunitario",
                                   "Diritto straniero", "Diritto canonico", "Fonti storiche"}));
}

// Outside add mode, page 4 with FSC and a free text returns -1 with no message and appends
// nothing; the cuneiform case below shows that the same values are stored in add mode. A call with
// page 5 also returns -1 here.
TEST(SalvaFonteAltra, OutsideTheAddModeNothingIsAppendedAndNothingSaid)
{
    TrattatiNIT trattati;
    DocumentoInMemoria doc = documentoConUnaFonte();
    doc.nuovaFonte = false;
    const EsitoFonte esito =
        SalvaFonte(4, {.ComboFonte = voce::FSC, .txtLibero = QStringLiteral("Codice di Hammurabi")},
                   doc, trattati);
    EXPECT_EQ(esito.risultato, -1);
    EXPECT_TRUE(esito.messaggio.isEmpty());
    EXPECT_EQ(doc.nFonti(), 1);
    EXPECT_EQ(SalvaFonte(5, {.ComboFonte = voce::FSC}, doc, trattati).risultato, -1);
}

TEST(SalvaFonteAltra, RoutesEachPageAndKindAndRefusesWhatIsMissing)
{
    // Builds a check that the stored record's tp equals the expected code.
    const auto tp = [](const char* atteso) {
        return [atteso](const FonteRec& f) { EXPECT_EQ(f.tp, QString::fromUtf8(atteso)); };
    };
    // A kind that needs a name or a treaty line and has none is refused with "Manca l'atto!". A
    // kind typed by hand gives "Nessuna fonte immessa!" under "Attenzione" on pages 0 to 2, but
    // "Manca l'atto!" under the default title on page 4.
    verifica({
        {"GEC without a court", 1, {.ComboFonte = voce::GEC}, nullptr, "Manca l'atto!"},
        {"EU treaty without a name",
         1,
         {.ComboFonte = voce::NICTrattati},
         nullptr,
         "Manca l'atto!"},
        {"NIA without a body", 0, {.ComboFonte = voce::NIA}, nullptr, "Manca l'atto!"},
        {"NIT without a treaty line", 0, {.ComboFonte = voce::NIT}, nullptr, "Manca l'atto!"},
        // A kind typed into the combo that is none of the page's kinds: no source entered.
        {"a kind typed on page 0",
         0,
         {.ComboFonte = "Trattati", .lstFonte = "x"},
         nullptr,
         "Nessuna fonte immessa!",
         {},
         "Attenzione"},
        {"a kind typed on page 1",
         1,
         {.ComboFonte = "fonti normative (*NIC*) - trattati", .lstFonte = "Trattato UE"},
         nullptr,
         "Nessuna fonte immessa!",
         {},
         "Attenzione"},
        {"a kind typed on page 2",
         2,
         {.ComboFonte = "NS", .txtLibero = "x", .txtStato = "y"},
         nullptr,
         "Nessuna fonte immessa!",
         {},
         "Attenzione"},
        {"FCC without its name", 3, {.ComboFonte = voce::FCC}, nullptr, "Manca l'atto!"},
        {"FCA needs no name",
         3,
         {.ComboFonte = voce::FCA, .txtLibero = "Conc. Trid."},
         "Conc. Trid.",
         "",
         [](const FonteRec& f) {
             // FCA is stored with no name, and its kind code becomes tp.
             EXPECT_TRUE(f.fonte.isEmpty());
             EXPECT_EQ(f.tp, QStringLiteral("FCA"));
         }},
        // Any kind text holding "FCA" goes to the canon-law composer without a name, which
        // knows only its own kinds.
        {"fca typed",
         3,
         {.ComboFonte = "altre (*fca*)", .txtLibero = "x"},
         nullptr,
         "Nessuna fonte immessa!",
         {},
         "Attenzione"},
        {"cuneiform, no sub-kind",
         4,
         {.ComboFonte = voce::FSC, .txtLibero = "Codice"},
         "Codice",
         "",
         tp("FSC")},
        {"Hebrew", 4, {.ComboFonte = voce::FSE, .txtLibero = "Mishnah"}, "Mishnah", "", tp("FSE")},
        {"other sources without sub-kind",
         4,
         {.ComboFonte = voce::FSA, .txtLibero = "x"},
         nullptr,
         "Manca l'atto!"},
        {"other sources, literary",
         4,
         {.ComboFonte = voce::FSA, .lstFonte = "letterarie (*FSAL*)", .txtLibero = "x"},
         "x",
         "",
         tp("FSAL")},
        {"a kind typed on page 4",
         4,
         {.ComboFonte = "Fonti", .txtLibero = "x"},
         nullptr,
         "Manca l'atto!"},
    });
}

// SalvaFonte does not compare with the sources already present: saving the same values twice
// appends two equal records, each carrying the state and the article.
TEST(SalvaFonteAltra, TwoSavesOfOnePageAppendTwoEqualElements)
{
    TrattatiNIT trattati;
    DocumentoInMemoria doc = documentoConUnaFonte();
    const ValoriPagina v{.ComboFonte = voce::NS,
                         .txtArt = "3",
                         .txtAA = "1804",
                         .txtLibero = "Code civil",
                         .txtStato = "Francia"};
    // salvata() is true for a stored source; the second save succeeds just as the first did.
    ASSERT_TRUE(SalvaFonte(2, v, doc, trattati).salvata());
    ASSERT_TRUE(SalvaFonte(2, v, doc, trattati).salvata());
    ASSERT_EQ(doc.nFonti(), 3);
    EXPECT_EQ(doc.fonti[1].testo, doc.fonti[2].testo);
    EXPECT_EQ(doc.fonti[2].stato, QStringLiteral("Francia"));
    EXPECT_EQ(doc.fonti[2].articolo, QStringLiteral("3"));
}

// Page 4: tp is the code between "(*" and "*)" of the chosen sub-kind, or the kind itself when it
// has none. Only the free text makes the citation, with each pair of blanks halved once and a
// leading blank kept. Article, day and year are not read.
TEST(ComponiFonteStorica, TheCodeOfTheLineAndTheFreeTextAsTyped)
{
    verifica({
        {"two blanks become one",
         4,
         {.ComboFonte = voce::FSB,
          .lstFonte = "letterarie (*FSBL*)",
          .txtLibero = "Digesto,  50, 17"},
         "Digesto, 50, 17",
         "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.tp, QStringLiteral("FSBL"));
             EXPECT_TRUE(f.fonte.isEmpty());
             EXPECT_TRUE(f.altro.isEmpty());
         }},
        {"intermediate law",
         4,
         {.ComboFonte = voce::FSI, .txtLibero = "Liber Extra"},
         "Liber Extra",
         "",
         [](const FonteRec& f) { EXPECT_EQ(f.tp, QStringLiteral("FSI")); }},
        {"a leading blank stays",
         4,
         {.ComboFonte = voce::FSR, .lstFonte = "giuridiche (*FSRG*)", .txtLibero = " Gai. 1, 2"},
         " Gai. 1, 2",
         ""},
        {"no free text",
         4,
         {.ComboFonte = voce::FSR, .lstFonte = "giuridiche (*FSRG*)"},
         nullptr,
         "Immettere testo libero per la fonte!"},
        {"nothing else is read",
         4,
         {.ComboFonte = voce::FSE, .txtArt = "1", .txtGG = "2", .txtAA = "3", .txtLibero = "x"},
         "x",
         "",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.articolo.isEmpty());
             EXPECT_TRUE(f.anno.isEmpty());
         }},
    });
    // The first code between the marks is returned with its letters as written; a text without
    // marks gives an empty string.
    EXPECT_EQ(codiceTraAsterischi(QStringLiteral("letterarie (*fsbl*) (*X*)")),
              QStringLiteral("fsbl"));
    EXPECT_TRUE(codiceTraAsterischi(QStringLiteral("senza codice")).isEmpty());
    // FSB offers four sub-kinds in this fixed order. FSE has none, which is why the Hebrew case is
    // stored with tp FSE.
    EXPECT_EQ(sottoTipiStorici(voce::FSB),
              (QStringList{"giuridiche (*FSBG*)", "papirologiche (*FSBP*)", "epigrafiche (*FSBE*)",
                           "letterarie (*FSBL*)"}));
    EXPECT_TRUE(sottoTipiStorici(voce::FSE).isEmpty());
}

TEST(CitazioneAltraFonte, TheClosingPassHalvesPairsOfBlanksOnceAndTrimsNothing)
{
    // Each pair of blanks becomes one and any odd blank stays: 3 blanks give 2, and 4 blanks give
    // 2. The blanks at both ends stay.
    EXPECT_EQ(chiudiCitazione(QStringLiteral(" a   b    c ")), QStringLiteral(" a  b  c "));
    // The field copied from the control keeps what was typed.
    verifica({{"three blanks in a value",
               2,
               {.ComboFonte = voce::NS, .txtArt = "3   bis", .txtLibero = "C", .txtStato = "S"},
               "art. 3  bis C (S)",
               "",
               [](const FonteRec& f) { EXPECT_EQ(f.articolo, QStringLiteral("3   bis")); }}});
}

TEST(Formalismo, ThreeLinesJoinedByCrLf)
{
    // Three lines joined by CRLF, with no CRLF after the last one.
    EXPECT_EQ(testoFormalismo(),
              QStringLiteral("--> Non occorre mettere gli zeri a sinistra a nessun tipo di "
                             "informazione numerica.\r\n--> L'anno deve essere nella forma "
                             "'aaaa'\r\n--> Le parentesi fisse nei testi liberi vengono messe "
                             "automaticamente"));
    EXPECT_EQ(kTitoloFormalismo, QStringLiteral("Formalismo"));
}

// An archive whose reference tables hold only the rows a test gives them.
class ArchivioAltraFonte : public ::testing::Test {
  protected:
    // Builds the archive in the temporary folder with its reference tables empty. A failed ASSERT
    // here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        db = test::archivioSenzaNomi(m_dir.path());
    }

    // Inserts one row per QVariantList into the named columns of tabella.
    void righe(const char* tabella, const QStringList& colonne,
               const std::vector<QVariantList>& valori)
    {
        test::inserisciRighe(*db, tabella, colonne, valori);
    }

    QTemporaryDir m_dir;
    db::DatabasePtr db;
};

TEST_F(ArchivioAltraFonte, NameListsByKindInTheirOrder)
{
    // Tipo picks the kind within a table. In TabFonteInt, 2 is NIA and 3 is GEI. In TabFonteCom, 1
    // is treaties, 2 derived law, 3 the court and 4 conventions.
    righe("TabFonteInt", {"IDFonteInt", "FonteInt", "Tipo"},
          {{1, "ONU Cons. Sic.", 2},
           {2, "C. int. giust.", 3},
           {3, "ONU Ass. Gen.", 2},
           {4, "Cons. Eur.", 2}});
    righe("TabFonteCom", {"IDFonteCom", "FonteCom", "Tipo"},
          {{1, "TFUE", 1},
           {2, "Reg. CE", 2},
           {3, "Dir. CE", 2},
           {4, "C. Giust.", 3},
           {30, "Conv. UE", 4}});
    righe("TabFonteCan", {"IDFonteCan", "FonteCan", "Tipo"},
          {{1, "Trib. Eccl. Reg.", 3},
           {2, "Codex", 1},
           {3, "Rota Rom.", 3},
           {4, "Trib. Eccl. Dioc.", 3}});
    // Wraps nomiDelTipo: gives nullopt for a kind that offers no list, otherwise the rows, and
    // expects that no error came with them.
    const auto nomi = [this](int pagina, const QString& v) -> std::optional<QStringList> {
        const std::optional<Elenco> e = nomiDelTipo(*db, pagina, v);
        if (!e)
            return std::nullopt;
        EXPECT_TRUE(e->errore.isEmpty());
        return e->righe;
    };
    // NIA names come out sorted by name, not in the order of their ids 1, 3 and 4.
    EXPECT_EQ(nomi(0, voce::NIA), (QStringList{"Cons. Eur.", "ONU Ass. Gen.", "ONU Cons. Sic."}));
    EXPECT_EQ(nomi(0, voce::GEI), QStringList{"C. int. giust."});
    EXPECT_EQ(nomi(0, voce::NIT), std::nullopt);
    EXPECT_EQ(nomi(1, voce::NICTrattati), QStringList{"TFUE"});
    EXPECT_EQ(nomi(1, voce::NICDerivato), (QStringList{"Dir. CE", "Reg. CE"}));
    EXPECT_EQ(nomi(1, voce::NICConvenzioni), QStringList{"Conv. UE"});
    EXPECT_EQ(nomi(1, voce::GEC), QStringList{"C. Giust."});
    EXPECT_EQ(nomi(2, voce::NS), std::nullopt);
    // The code's name comes from a fixed text, not from TabFonteCan's "Codex" row.
    EXPECT_EQ(nomi(3, voce::FCC), QStringList{"C. Iur. Can."});
    EXPECT_EQ(nomi(3, voce::FCA), std::nullopt);
    // Church courts as the table keeps them.
    EXPECT_EQ(nomi(3, voce::FCG),
              (QStringList{"Trib. Eccl. Reg.", "Rota Rom.", "Trib. Eccl. Dioc."}));
    // FSG offers four names, although no table was filled for it.
    EXPECT_EQ(nomi(4, voce::FSG)->size(), 4);
    EXPECT_EQ(nomi(4, voce::FSI), std::nullopt);
    // The page's own title is not a kind and offers no list.
    EXPECT_EQ(nomi(1, titoloPagina(1)), std::nullopt);

    // A kind with no row gives an empty list, not a failure.
    db->execute(QStringLiteral("DELETE FROM TabFonteCom"));
    // A kind whose table has no rows gives an empty list, not nullopt.
    EXPECT_EQ(nomi(1, voce::GEC), QStringList{});
}

TEST_F(ArchivioAltraFonte, CitiesSectionsAndStatesInTheUsersOrder)
{
    // With empty tables, each of the three lists is empty and has no error.
    for (const Elenco& e : {elencoCitta(*db), elencoSezioni(*db), elencoStati(*db)}) {
        EXPECT_TRUE(e.righe.isEmpty());
        EXPECT_TRUE(e.errore.isEmpty());
    }
    righe("TabStato", {"stato"}, {{"Svezia"}, {"austria"}, {"Égitto"}, {"Francia"}, {"Estonia"}});
    righe("TabSezione", {"sigla"}, {{"III"}, {"I"}, {"lav"}, {"II"}});
    righe("TabCitta", {"citta"}, {{"Roma"}, {"bari"}, {"Ancona"}});
    // Sorted ignoring case, with "Égitto" placed among the E's before "Estonia"; sections and
    // cities follow the same rule.
    EXPECT_EQ(elencoStati(*db).righe,
              (QStringList{"austria", "Égitto", "Estonia", "Francia", "Svezia"}));
    EXPECT_EQ(elencoSezioni(*db).righe, (QStringList{"I", "II", "III", "lav"}));
    EXPECT_EQ(elencoCitta(*db).righe, (QStringList{"Ancona", "bari", "Roma"}));
}

TEST_F(ArchivioAltraFonte, ATableThatCannotBeReadGivesNoLinesAndSaysWhich)
{
    // Drops the tables behind states, the TabFonteCom names, the conventions (TabFonte) and the
    // treaties (TabNIT).
    for (const char* t : {"TabStato", "TabFonteCom", "TabFonte", "TabNIT"})
        db->execute(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    // A failed read gives no rows and an error whose first line names the table.
    const Elenco stati = elencoStati(*db);
    EXPECT_TRUE(stati.righe.isEmpty());
    EXPECT_TRUE(stati.errore.startsWith(
        QStringLiteral("Impossibile leggere l'elenco della tabella TabStato.\n")))
        << stati.errore.toStdString();
    EXPECT_TRUE(nomiDelTipo(*db, 1, voce::GEC)->errore.contains(QStringLiteral("TabFonteCom")));
    const ElencoConvenzioni convenzioni = elencoConvenzioni(*db);
    EXPECT_TRUE(convenzioni.convenzioni.isEmpty());
    EXPECT_TRUE(convenzioni.errore.contains(QStringLiteral("TabFonte.")));

    // A treaty citation without its table is refused with the reason, and nothing is kept.
    TrattatiNIT trattati(db);
    DocumentoInMemoria doc = documentoConUnaFonte();
    const EsitoFonte esito =
        SalvaFonte(0, {.ComboFonte = voce::NIT, .txtLibero = "1) x"}, doc, trattati);
    EXPECT_EQ(esito.risultato, -1);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("TabNIT")))
        << esito.messaggio.toStdString();
    EXPECT_EQ(doc.nFonti(), 1);
}

TEST(ComponiFonteComunitaria, DerivedLawNumbersAndYears)
{
    // Builds a check of the stored number and year. Derived law is stored with tp "NIC", as
    // treaties are.
    const auto numeroAnno = [](const char* numero, const char* anno) {
        return [numero, anno](const FonteRec& f) {
            EXPECT_EQ(f.numero, QString::fromUtf8(numero));
            EXPECT_EQ(f.anno, QString::fromUtf8(anno));
            EXPECT_EQ(f.tp, QStringLiteral("NIC"));
        };
    };
    // Starts the values for derived law with the act chosen in the list.
    const auto derivato = [](const char* nome) {
        return ValoriPagina{.ComboFonte = voce::NICDerivato, .lstFonte = QString::fromUtf8(nome)};
    };
    std::vector<Caso> casi;
    // Adds a page-1 case; a stored case gets the number-and-year check, and a refused case gets
    // none.
    const auto caso = [&](const char* nome, const char* atto, const char* art, const char* numero,
                          const char* anno, const char* testo, const char* messaggio) {
        ValoriPagina v = derivato(atto);
        v.txtArt = QString::fromUtf8(art);
        v.txtN = QString::fromUtf8(numero);
        v.txtAA = QString::fromUtf8(anno);
        casi.push_back(
            {nome, 1, v, testo, messaggio,
             testo ? std::function<void(const FonteRec&)>(numeroAnno(numero, anno)) : nullptr});
    };
    // A regulation before 2000 writes the year in short form after the number (1408/71), and
    // before 2015 in full after it (1234/2007). Reg. UE from 2015 on puts the year first
    // (2016/679). Other acts put the year first: short before 2000 (93/13), full from 2000
    // (2004/38).
    caso("regulation with article", "Reg. CE", "5", "1234", "2007", "art. 5 Reg. CE 1234/2007", "");
    caso("short year before 2000", "Reg. CEE", "", "1408", "1971", "Reg. CEE 1408/71", "");
    caso("year first from 2015", "Reg. UE", "", "679", "2016", "Reg. UE 2016/679", "");
    caso("before 2015", "Reg. UE", "", "679", "2014", "Reg. UE 679/2014", "");
    // Compared as text, a two-digit year stands above "2015".
    caso("two-digit year", "Reg. CEE", "", "1408", "71", "Reg. CEE 71/1408", "");
    caso("other act before 2000", "Dir. CEE", "", "13", "1993", "Dir. CEE 93/13", "");
    caso("other act from 2000", "Dir. CEE", "", "38", "2004", "Dir. CEE 2004/38", "");
    // A regulation needs both the number and the year; whichever is missing is the one named.
    caso("regulation, only a year", "Reg. CE", "", "", "2003", nullptr, "Manca il numero!");
    caso("regulation, only a number", "Reg. CE", "", "1", "", nullptr, "Manca l'anno!");
    caso("other act, only a number", "Dir. CE", "", "13", "", nullptr, "Manca l'anno!");
    caso("other act, only a year", "Dir. CE", "", "", "1993", nullptr, "Manca il numero!");
    verifica(casi);

    // Reg. P.E. reads only the article. Its day, month, year and number are filled in but left out
    // of the citation and of the record.
    ValoriPagina pe = derivato("Reg. P.E.");
    pe.txtArt = QStringLiteral("120");
    pe.txtGG = QStringLiteral("1");
    pe.ComboMese = QStringLiteral("marzo");
    pe.txtAA = QStringLiteral("2000");
    pe.txtN = QStringLiteral("7");
    // A resolution is cited by its date and ", n." with the number; its free text is not read, so
    // altro stays empty.
    ValoriPagina ris = derivato("Ris. CE");
    ris.txtGG = QStringLiteral("15");
    ris.ComboMese = QStringLiteral("marzo");
    ris.txtAA = QStringLiteral("1995");
    ris.txtN = QStringLiteral("3");
    ris.txtLibero = QStringLiteral("non letto");
    ValoriPagina risSenzaNumero = ris;
    risSenzaNumero.txtN.clear();
    ValoriPagina risSenzaMese = ris;
    // The month combo set to kMese counts as no month.
    risSenzaMese.ComboMese = kMese;
    // A regulation with every partition filled: article, its repetition, paragraph, its repetition
    // and letter appear in the citation, while the point number and the annex are dropped.
    ValoriPagina regolamentoCompleto = derivato("Reg. CE");
    regolamentoCompleto.txtArt = QStringLiteral("2");
    regolamentoCompleto.ComboRipA = QStringLiteral("bis");
    regolamentoCompleto.txtComma = QStringLiteral("1");
    regolamentoCompleto.ComboRipC = QStringLiteral("ter");
    regolamentoCompleto.txtLett = QStringLiteral("a");
    regolamentoCompleto.txtNumP = QStringLiteral("9");
    regolamentoCompleto.txtAll = QStringLiteral("I");
    regolamentoCompleto.txtN = QStringLiteral("44");
    regolamentoCompleto.txtAA = QStringLiteral("2001");
    verifica({
        {"Reg. P.E. reads only the article", 1, pe, "art. 120 Reg. P.E.", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.articolo, QStringLiteral("120"));
             EXPECT_TRUE(f.anno.isEmpty());
             EXPECT_TRUE(f.numero.isEmpty());
             EXPECT_EQ(f.fonte, QStringLiteral("Reg. P.E."));
         }},
        {"resolution", 1, ris, "Ris. CE 15 marzo 1995, n. 3", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.mese, QStringLiteral("marzo"));
             EXPECT_TRUE(f.altro.isEmpty());
         }},
        {"resolution without number", 1, risSenzaNumero, "Ris. CE 15 marzo 1995", ""},
        {"resolution without month", 1, risSenzaMese, nullptr, "Manca il mese!"},
        {"regulation takes five partitions, not the number or annex", 1, regolamentoCompleto,
         "art. 2 bis comma 1 ter lett. a Reg. CE 44/2001", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.lettera, QStringLiteral("a"));
             EXPECT_TRUE(f.numeroP.isEmpty());
             EXPECT_TRUE(f.allegato.isEmpty());
         }},
    });
}

TEST(ComponiFonteComunitaria, TreatiesConventionsAndCourts)
{
    // The annex of a treaty is ignored in the citation and in the record.
    const ValoriPagina trattato{.ComboFonte = voce::NICTrattati,
                                .lstFonte = "TFUE",
                                .txtArt = "81",
                                .txtComma = "3",
                                .txtAll = "II"};
    // Both boxes set give "ord.", and the record keeps both flags. The section in txtInfo2 follows
    // the court's name, the free text goes in brackets, and the number is not read.
    const ValoriPagina corte{.ComboFonte = voce::GEC,
                             .lstFonte = "C. Giust.",
                             .txtGG = "15",
                             .ComboMese = "marzo",
                             .txtAA = "2005",
                             .txtN = "non letto",
                             .txtLibero = "causa C-213/89",
                             .chkDecr = true,
                             .chkOrd = true,
                             .txtInfo2 = "I"};
    const ValoriPagina convenzione{.ComboFonte = voce::NICConvenzioni,
                                   .lstFonte = "Conv. UE",
                                   .txtGG = "27",
                                   .ComboMese = "settembre",
                                   .txtAA = "1968",
                                   .txtLibero = "Bruxelles"};
    ValoriPagina decreto = corte;
    decreto.chkOrd = false;
    decreto.txtInfo2.clear();
    decreto.txtLibero.clear();
    // Day and year are both missing here and the day is named. In the next case month and year are
    // missing and the month is named, so the checks run day, month, year.
    ValoriPagina senzaGiorno = corte;
    senzaGiorno.txtGG.clear();
    senzaGiorno.txtAA.clear();
    ValoriPagina senzaMese = corte;
    senzaMese.ComboMese = kMese;
    senzaMese.txtAA.clear();
    ValoriPagina senzaAnno = corte;
    senzaAnno.txtAA.clear();
    ValoriPagina convenzioneSenzaGiorno = convenzione;
    convenzioneSenzaGiorno.txtGG.clear();
    // A convention with a number and no free text ends with ", n. 4" instead of the bracketed
    // place.
    ValoriPagina convenzioneNumero = convenzione;
    convenzioneNumero.txtN = QStringLiteral("4");
    convenzioneNumero.txtLibero.clear();
    verifica({
        {"treaty, annex ignored", 1, trattato, "art. 81 comma 3 TFUE", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QStringLiteral("TFUE"));
             EXPECT_EQ(f.tp, QStringLiteral("NIC"));
             EXPECT_TRUE(f.allegato.isEmpty());
         }},
        {"court with both boxes", 1, corte, "ord. C. Giust. I 15 marzo 2005 (causa C-213/89)", "",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.decreto);
             EXPECT_TRUE(f.ordinanza);
             EXPECT_EQ(f.tp, QStringLiteral("GEC"));
             EXPECT_EQ(f.sezione, QStringLiteral("I"));
             EXPECT_EQ(f.altro, QStringLiteral("causa C-213/89"));
             EXPECT_TRUE(f.numero.isEmpty());
         }},
        {"decree", 1, decreto, "decr. C. Giust. 15 marzo 2005", "",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.decreto);
             EXPECT_FALSE(f.ordinanza);
         }},
        {"court without day", 1, senzaGiorno, nullptr, "Manca il giorno!"},
        {"court without month", 1, senzaMese, nullptr, "Manca il mese!"},
        {"court without year", 1, senzaAnno, nullptr, "Manca il anno!"},
        {"convention", 1, convenzione, "Conv. UE 27 settembre 1968 (Bruxelles)", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.altro, QStringLiteral("Bruxelles"));
             EXPECT_EQ(f.giorno, QStringLiteral("27"));
             EXPECT_EQ(f.fonte, QStringLiteral("Conv. UE"));
         }},
        {"convention with number", 1, convenzioneNumero, "Conv. UE 27 settembre 1968, n. 4", ""},
        {"convention without day", 1, convenzioneSenzaGiorno, nullptr, "Manca il giorno!"},
    });
}

TEST(ComponiFonteStraniera, StateInBracketsAndBothRequired)
{
    // NS: article, free text, year, then the state in brackets; the annex is ignored. Without an
    // article the number follows the year as ", n. 12".
    const ValoriPagina ns{.ComboFonte = voce::NS,
                          .txtArt = "3",
                          .txtAll = "non letto",
                          .txtAA = "1804",
                          .txtLibero = "Code civil",
                          .txtStato = "Francia"};
    ValoriPagina nsSenzaArticolo = ns;
    nsSenzaArticolo.txtArt.clear();
    nsSenzaArticolo.txtN = QStringLiteral("12");
    ValoriPagina nsSenzaStato = ns;
    nsSenzaStato.txtStato.clear();
    // GS: name, date and state in brackets. Both boxes are checked, yet neither is kept, and the
    // article is ignored.
    const ValoriPagina gs{.ComboFonte = voce::GS,
                          .txtArt = "non letto",
                          .txtGG = "2",
                          .ComboMese = "maggio",
                          .txtAA = "2010",
                          .txtLibero = "Cour de cassation",
                          .txtStato = "Francia",
                          .chkDecr = true,
                          .chkOrd = true};
    ValoriPagina gsSenzaFonte = gs;
    gsSenzaFonte.txtLibero.clear();
    // Either the free text or the state missing gives the same message, for NS and for GS alike.
    verifica({
        {"NS", 2, ns, "art. 3 Code civil 1804 (Francia)", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.stato, QStringLiteral("Francia"));
             EXPECT_TRUE(f.fonte.isEmpty());
             EXPECT_TRUE(f.allegato.isEmpty());
             EXPECT_EQ(f.tp, QStringLiteral("NS"));
         }},
        {"NS without partitions", 2, nsSenzaArticolo, "Code civil 1804, n. 12 (Francia)", ""},
        {"NS without state", 2, nsSenzaStato, nullptr, "Manca la fonte e/o lo stato!"},
        {"GS", 2, gs, "Cour de cassation 2 maggio 2010 (Francia)", "",
         [](const FonteRec& f) {
             EXPECT_FALSE(f.decreto);
             EXPECT_FALSE(f.ordinanza);
             EXPECT_TRUE(f.articolo.isEmpty());
             EXPECT_EQ(f.tp, QStringLiteral("GS"));
         }},
        {"GS without name", 2, gsSenzaFonte, nullptr, "Manca la fonte e/o lo stato!"},
    });
}

TEST(ComponiFonteCanonica, CodeOtherSourcesAndChurchCourts)
{
    // FCC cites the article as "can." and the paragraph as "par."; the repetition, the day and the
    // free text are dropped. The year is 1983 unless 1917 is typed.
    const ValoriPagina fcc{.ComboFonte = voce::FCC,
                           .lstFonte = "C. Iur. Can.",
                           .txtArt = "1055",
                           .ComboRipA = "bis",
                           .txtComma = "1",
                           .txtGG = "3",
                           .txtLibero = "non letto"};
    ValoriPagina fcc1917 = fcc;
    fcc1917.txtAA = QStringLiteral("1917");
    // With no article, the citation starts with the blank before "par.".
    ValoriPagina fccParagrafo = fcc;
    fccParagrafo.txtArt.clear();
    // FCA: article, free text and year. The repetition and the annex are dropped, and a missing
    // free text is refused with "Manca la fonte!".
    const ValoriPagina fca{.ComboFonte = voce::FCA,
                           .txtArt = "2",
                           .ComboRipA = "bis",
                           .txtAll = "non letto",
                           .txtAA = "1965",
                           .txtLibero = "Conc. Vat. II"};
    ValoriPagina fcaSenzaTesto = fca;
    fcaSenzaTesto.txtLibero.clear();
    // A regional court is cited with only "LO" taken from "LO - Lombardia", then the date. Neither
    // the order box nor the city is kept.
    const ValoriPagina regionale{.ComboFonte = voce::FCG,
                                 .lstFonte = "Trib. Eccl. Reg.",
                                 .txtGG = "12",
                                 .ComboMese = "marzo",
                                 .txtAA = "2003",
                                 .chkOrd = true,
                                 .txtInfo1 = "Milano",
                                 .ComboRegione = "LO - Lombardia"};
    ValoriPagina senzaRegione = regionale;
    // The region combo set to kRegione counts as no region.
    senzaRegione.ComboRegione = kRegione;
    // A diocesan court needs no region. The city, when given, follows the name, then ", n." with
    // the number and the free text in brackets; the region is then not stored.
    const ValoriPagina diocesano{.ComboFonte = voce::FCG,
                                 .lstFonte = "Trib. Eccl. Dioc.",
                                 .txtN = "5",
                                 .txtLibero = "nullità"};
    ValoriPagina diocesanoCitta = diocesano;
    diocesanoCitta.txtInfo1 = QStringLiteral("Torino");
    diocesanoCitta.ComboRegione = QStringLiteral("PI - Piemonte");
    verifica({
        {"FCC", 3, fcc, "can. 1055 par. 1 C. Iur. Can. 1983", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.anno, QStringLiteral("1983"));
             EXPECT_EQ(f.articolo, QStringLiteral("1055"));
             EXPECT_EQ(f.comma, QStringLiteral("1"));
             EXPECT_TRUE(f.ripa.isEmpty());
             EXPECT_EQ(f.fonte, QStringLiteral("C. Iur. Can."));
             EXPECT_EQ(f.tp, QStringLiteral("FCC"));
         }},
        {"FCC of 1917", 3, fcc1917, "can. 1055 par. 1 C. Iur. Can. 1917", "",
         [](const FonteRec& f) { EXPECT_EQ(f.anno, QStringLiteral("1917")); }},
        {"FCC, paragraph only", 3, fccParagrafo, " par. 1 C. Iur. Can. 1983", ""},
        {"FCA", 3, fca, "art. 2 Conc. Vat. II 1965", "",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.fonte.isEmpty());
             EXPECT_TRUE(f.ripa.isEmpty());
             EXPECT_EQ(f.anno, QStringLiteral("1965"));
         }},
        {"FCA without free text", 3, fcaSenzaTesto, nullptr, "Manca la fonte!"},
        {"regional court", 3, regionale, "Trib. Eccl. Reg. LO 12 marzo 2003", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.regione, QStringLiteral("LO"));
             EXPECT_TRUE(f.citta.isEmpty());
             EXPECT_FALSE(f.ordinanza);
             EXPECT_EQ(f.fonte, QStringLiteral("Trib. Eccl. Reg."));
             EXPECT_EQ(f.tp, QStringLiteral("FCG"));
         }},
        {"regional court without region", 3, senzaRegione, nullptr, "Manca la regione!"},
        {"diocesan court without city", 3, diocesano, "Trib. Eccl. Dioc., n. 5 (nullità)", "",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.citta.isEmpty());
             EXPECT_EQ(f.altro, QStringLiteral("nullità"));
         }},
        {"diocesan court with city", 3, diocesanoCitta, "Trib. Eccl. Dioc. Torino, n. 5 (nullità)",
         "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.citta, QStringLiteral("Torino"));
             EXPECT_TRUE(f.regione.isEmpty());
         }},
    });
}

TEST(ComponiFonteInternazionale, BodiesAndCourts)
{
    // NIA: name, date and ", n." with the number; the article is ignored. Without a year the
    // number follows the month with no comma, as in "3 maggio n. 45".
    const ValoriPagina nia{.ComboFonte = voce::NIA,
                           .lstFonte = "ONU Ass. Gen.",
                           .txtArt = "non letto",
                           .txtGG = "3",
                           .ComboMese = "maggio",
                           .txtAA = "2001",
                           .txtN = "45"};
    ValoriPagina niaSenzaAnno = nia;
    niaSenzaAnno.txtAA.clear();
    // With only a free text, the name is followed by that text in brackets.
    const ValoriPagina niaLibero{
        .ComboFonte = voce::NIA, .lstFonte = "ONU Ass. Gen.", .txtLibero = "x"};
    // GEI: "ord.", the name, the section in txtInfo2, then the date; the number is not read.
    const ValoriPagina gei{.ComboFonte = voce::GEI,
                           .lstFonte = "C. int. giust.",
                           .txtGG = "10",
                           .ComboMese = "gennaio",
                           .txtAA = "2002",
                           .txtN = "non letto",
                           .chkOrd = true,
                           .txtInfo2 = "II"};
    ValoriPagina geiSenzaMese = gei;
    geiSenzaMese.ComboMese = kMese;
    verifica({
        {"NIA", 0, nia, "ONU Ass. Gen. 3 maggio 2001, n. 45", "",
         [](const FonteRec& f) {
             EXPECT_EQ(f.fonte, QStringLiteral("ONU Ass. Gen."));
             EXPECT_EQ(f.numero, QStringLiteral("45"));
             EXPECT_TRUE(f.articolo.isEmpty());
             EXPECT_EQ(f.tp, QStringLiteral("NIA"));
         }},
        {"NIA without year", 0, niaSenzaAnno, "ONU Ass. Gen. 3 maggio n. 45", ""},
        {"NIA with only a free text", 0, niaLibero, "ONU Ass. Gen. (x)", "",
         [](const FonteRec& f) { EXPECT_EQ(f.altro, QStringLiteral("x")); }},
        {"GEI", 0, gei, "ord. C. int. giust. II 10 gennaio 2002", "",
         [](const FonteRec& f) {
             EXPECT_TRUE(f.ordinanza);
             EXPECT_FALSE(f.decreto);
             EXPECT_TRUE(f.numero.isEmpty());
             EXPECT_EQ(f.sezione, QStringLiteral("II"));
             EXPECT_EQ(f.tp, QStringLiteral("GEI"));
         }},
        {"GEI without month", 0, geiSenzaMese, nullptr, "Manca il mese!"},
    });
}

TEST_F(ArchivioAltraFonte, TreatiesFromTheirTableByTheKeyOfTheLine)
{
    // A treaty line is "<idnit>) <fonte>". The stored record takes nit as its name, numero,
    // descrizione as altro, and a dd/mm/yyyy data split into day, month name and year.
    righe("TabNIT", {"idnit", "fonte", "nit", "numero", "descrizione", "data"},
          {{12, "Convenzione di Vienna sul diritto dei trattati", "Convenzione di Vienna", "112",
            "Vienna", "23/05/1969"},
           {3, "Trattato di Roma", "Tratt. Roma", "", "", ""},
           {7, "Accordo di Parigi", "Acc. Parigi", "", "", "non è una data"}});
    TrattatiNIT trattati(db);
    // The archive keeps this table in the order of its key, so stored order and key order
    // are one here.
    const QStringList tutti{"3) Trattato di Roma", "7) Accordo di Parigi",
                            "12) Convenzione di Vienna sul diritto dei trattati"};
    // Before any treaty citation is composed the lines come in stored order and ordineChiave() is
    // false.
    EXPECT_EQ(trattati.ElencaNIT(), tutti);
    EXPECT_FALSE(trattati.ordineChiave());

    // From the page, only the article and the annex are read; day, year and number come from the
    // row.
    const ValoriPagina vienna{.ComboFonte = voce::NIT,
                              .txtArt = "5",
                              .txtAll = "II",
                              .txtGG = "1",
                              .txtAA = "non letto",
                              .txtN = "non letto",
                              .txtLibero = "12) Convenzione di Vienna sul diritto dei trattati"};
    const ValoriPagina roma{.ComboFonte = voce::NIT, .txtLibero = "3) Trattato di Roma"};
    // The row is found by the key before ")". The title after it is not compared, so "7) qualunque
    // testo" gives the Paris agreement.
    const ValoriPagina parigi{.ComboFonte = voce::NIT, .txtLibero = "7) qualunque testo"};
    verifica(
        {
            {"row 12", 0, vienna, "art. 5 all. II Convenzione di Vienna sul diritto dei trattati",
             "",
             [](const FonteRec& f) {
                 EXPECT_EQ(f.fonte, QStringLiteral("Convenzione di Vienna"));
                 EXPECT_EQ(f.numero, QStringLiteral("112"));
                 EXPECT_EQ(f.altro, QStringLiteral("Vienna"));
                 EXPECT_EQ(f.anno, QStringLiteral("1969"));
                 EXPECT_EQ(f.giorno, QStringLiteral("23"));
                 EXPECT_EQ(f.mese, QStringLiteral("maggio"));
                 EXPECT_EQ(f.allegato, QStringLiteral("II"));
                 EXPECT_EQ(f.tp, QStringLiteral("NIT"));
             }},
            {"a row without details", 0, roma, "Trattato di Roma", "",
             [](const FonteRec& f) {
                 // A row with empty details leaves every detail field of the record empty.
                 FonteRec atteso;
                 atteso.fonte = QStringLiteral("Tratt. Roma");
                 atteso.testo = QStringLiteral("Trattato di Roma");
                 atteso.tp = QStringLiteral("NIT");
                 EXPECT_EQ(
                     std::tie(f.fonte, f.testo, f.tp, f.numero, f.altro, f.anno, f.giorno, f.mese),
                     std::tie(atteso.fonte, atteso.testo, atteso.tp, atteso.numero, atteso.altro,
                              atteso.anno, atteso.giorno, atteso.mese));
             }},
            {"a date that is no date", 0, parigi, "Accordo di Parigi", "",
             [](const FonteRec& f) {
                 // A data that is not a date leaves day, month and year empty without refusing the
                 // citation.
                 EXPECT_TRUE(f.anno.isEmpty());
                 EXPECT_TRUE(f.giorno.isEmpty());
                 EXPECT_TRUE(f.mese.isEmpty());
             }},
            {"no row 99",
             0,
             {.ComboFonte = voce::NIT, .txtLibero = "99) x"},
             nullptr,
             "Manca l'atto!"},
            {"no key",
             0,
             {.ComboFonte = voce::NIT, .txtLibero = "Trattato di Roma"},
             nullptr,
             "Manca l'atto!"},
        },
        trattati);
    // Once a treaty citation has been composed the finder lists by key.
    EXPECT_TRUE(trattati.ordineChiave());
    EXPECT_EQ(trattati.ElencaNIT(), tutti);

    db->execute(QStringLiteral("DELETE FROM TabNIT"));
    // A finder newly built on the emptied table lists nothing.
    EXPECT_TRUE(TrattatiNIT(db).ElencaNIT().isEmpty());
}

TEST_F(ArchivioAltraFonte, EveryConventionCitedSoFarWithItsDetails)
{
    // The first value of each row is the fonte column, holding a name id.
    const QStringList colonne{"fonte", "tp", "testo", "giorno", "mese", "anno", "numero", "altro"};
    std::vector<QVariantList> convenzioni = {
        {30, "NIC", "Conv. UE 1", "1", "1", "1990", "", ""},
        {30, "NIC", "Conv. UE 27 settembre 1968 (Bruxelles)", "27", "9", "1968", QVariant(),
         "Bruxelles"},
        {31, "NIC", "altra fonte", "", "", "", "", ""},
        {30, "GEC", "altro tipo", "", "", "", "", ""},
        {30, "NIC", "Conv. UE a|b", "5", "13", "2000", "7", "a|b"},
    };
    // Nine more conventions, so the list reaches two-digit line numbers.
    for (int k = 4; k <= 12; ++k)
        convenzioni.push_back(
            {30, "NIC", QStringLiteral("Conv. UE n. %1").arg(k), "", "", "", "", ""});
    righe("TabFonte", colonne, convenzioni);

    // Of the 14 rows, those of another fonte (31) or another tp (GEC) are left out, which leaves
    // 12, numbered "n) citation" from 1 in stored order.
    const ElencoConvenzioni letto = elencoConvenzioni(*db);
    EXPECT_TRUE(letto.errore.isEmpty());
    const QVector<Convenzione>& elenco = letto.convenzioni;
    ASSERT_EQ(elenco.size(), 12);
    EXPECT_EQ(elenco[0].riga, QStringLiteral("1) Conv. UE 1"));
    EXPECT_EQ(elenco[1].riga, QStringLiteral("2) Conv. UE 27 settembre 1968 (Bruxelles)"));
    EXPECT_EQ(elenco[11].riga, QStringLiteral("12) Conv. UE n. 12"));

    // convenzioneScelta turns a listed line back into its index in the list.
    const auto scelta = convenzioneScelta(elenco, elenco[1].riga);
    ASSERT_EQ(scelta, 1);
    const Convenzione& c = elenco[*scelta];
    // The stored month 9 comes back as its name, and a null number as an empty text.
    EXPECT_EQ(std::tie(c.giorno, c.mese, c.anno, c.numero, c.altro),
              std::tuple("27", "settembre", "1968", "", "Bruxelles"));
    EXPECT_EQ(elenco[2].altro, QStringLiteral("a|b"));
    EXPECT_TRUE(elenco[2].mese.isEmpty()); // month 13 has no name
    EXPECT_EQ(convenzioneScelta(elenco, elenco[11].riga), 11);
    EXPECT_EQ(convenzioneScelta(elenco, QStringLiteral("13) x")), std::nullopt);
    EXPECT_EQ(convenzioneScelta(elenco, QStringLiteral("x")), std::nullopt);
}

TEST_F(ArchivioAltraFonte, TreatiesFoundByTheWordsOfTheirTitle)
{
    righe("TabNIT", {"idnit", "fonte"},
          {{1, "Carta delle Nazioni Unite"},
           {2, "Trattato di Roma"},
           {3, "Convenzione di Vienna sul diritto dei trattati"},
           {4, "Convenzione dell'Aja sui diritti del fanciullo"},
           {5, "Trattato sul diritto del mare"}});
    TrattatiNIT trattati(db);
    // One search: the words, whether the whole title must match, the matching mode and the
    // expected keys in order.
    struct Caso {
        const char* parole;
        bool intero;
        const QString& parte;
        QStringList chiavi;
    };
    // Case is ignored. kAlmenoUna wants any word, kTutte every word, and kSequenzaEsatta the words
    // next to each other in order. With the whole title required, "roma" finds nothing although
    // the title contains it.
    const Caso casi[] = {
        {"trattato convenzione", false, kAlmenoUna, {"2", "3", "4", "5"}},
        {"trattato diritto", false, kTutte, {"5"}},
        {"diritto dei", false, kSequenzaEsatta, {"3"}},
        {"dell'aja", false, kTutte, {"4"}},
        {"  roma   trattato ", false, kTutte, {"2"}}, // no empty word
        {"trattato di roma", true, kTutte, {"2"}},
        {"roma", true, kTutte, {}},
        {"ginevra", false, kTutte, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.parole);
        // The results are treaty lines; chiaveRigaTrattato reads each one's key back so that
        // results can be compared by key.
        const auto trovati = trattati.cercaNIT(QString::fromUtf8(c.parole), c.intero, c.parte);
        ASSERT_TRUE(trovati);
        QStringList chiavi;
        for (const QString& riga : *trovati)
            chiavi << QString::number(*chiaveRigaTrattato(riga));
        EXPECT_EQ(chiavi, c.chiavi);
    }
    // An empty or blank search gives nullopt, not an empty list.
    EXPECT_EQ(trattati.cercaNIT(QString(), false, kTutte), std::nullopt);
    EXPECT_EQ(trattati.cercaNIT(QStringLiteral("   "), true, kTutte), std::nullopt);
}

TEST_F(ArchivioAltraFonte, ATreatyCitationIsSavedAndLoadedBackWithItsShortName)
{
    // The treaty row carries the short name "Convenzione di Vienna", which is also the FonteInt of
    // row 2 in TabFonteInt.
    righe("TabNIT", {"idnit", "fonte", "nit", "numero", "descrizione", "data"},
          {{12, "Convenzione di Vienna sul diritto dei trattati", "Convenzione di Vienna", "112",
            "Vienna", "23/05/1969"}});
    righe("TabFonteInt", {"IDFonteInt", "FonteInt", "Tipo", "Fonte"},
          {{1, "Convenzione di Parigi", 1, "Convenzione di Parigi sulla proprietà industriale"},
           {2, "Convenzione di Vienna", 1, "Convenzione di Vienna sul diritto dei trattati"}});
    CampiDocumento campi;
    test::campiVuoti(campi);
    DocumentoInMemoria doc;
    doc.nuovaFonte = true;
    TrattatiNIT trattati(db);
    ASSERT_TRUE(SalvaFonte(0,
                           {.ComboFonte = voce::NIT,
                            .txtArt = "5",
                            .txtAll = "II",
                            .txtLibero = "12) Convenzione di Vienna sul diritto dei trattati"},
                           doc, trattati)
                    .salvata());
    // Saves the document with empty fields and with no question answered.
    ContestoSalvataggio ctx{*db, campi, doc, true, test::nessunaDomanda, {}};
    const EsitoSalvataggio esito = SalvaDocumento(ctx);
    ASSERT_TRUE(esito.salvato()) << esito.messaggio.toStdString();
    // The stored fonte is 2, the id of the TabFonteInt row for this treaty and not of the first
    // row.
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT fonte FROM TabFonte WHERE tp = 'NIT'"))
                  .value(QStringLiteral("fonte")),
              2);

    DocumentoInMemoria caricato;
    DocumentoCaricato liste;
    // Loading maps id 2 back to the short name and restores the treaty's details alongside the
    // citation.
    CaricaFonti(*db, campi, caricato, liste);
    ASSERT_EQ(caricato.nFonti(), 1);
    const FonteRec& f = caricato.fonti[0];
    EXPECT_EQ(f.fonte, QStringLiteral("Convenzione di Vienna"));
    EXPECT_EQ(f.testo,
              QStringLiteral("art. 5 all. II Convenzione di Vienna sul diritto dei trattati"));
    EXPECT_EQ(std::tie(f.numero, f.altro, f.anno, f.giorno, f.mese),
              std::tuple("112", "Vienna", "1969", "23", "maggio"));
}
