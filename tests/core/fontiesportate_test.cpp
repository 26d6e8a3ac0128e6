/*
 * Checks how a document's sources become export fields. EsportaTestoFonti joins the citations into
 * one field, splitting it past 1000 characters, and with the check on writes missing-source and
 * per-source lines to two writers, asking a catalogue callback about LIO and LIOA sources.
 * ComponiCelex, CelexFonte and ComponiURN build identifiers from the pieces of a source,
 * descrittoreFonte turns one source into a subfield string and EsportaFontiIsis joins those, while
 * leggiFontiDocumento reads a document's sources from the archive. The helpers at the top run
 * EsportaTestoFonti against in-memory files and record which citations reach the catalogue.
 */
#include "export/celex.h"
#include "export/documentoesportato.h"
#include "export/fontiesportate.h"
#include "export/urn.h"
#include "platform/errors.h"
#include "support/esportazione.h"

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::DocumentRow;
using velk::test::FileInMemoria;

namespace {

// A source row with only type and citation set; every id and date piece keeps its RigaFonte
// default.
RigaFonte fonte(const char* tp, const char* testo)
{
    RigaFonte f;
    f.tp = QString::fromLatin1(tp);
    f.testo = QString::fromUtf8(testo);
    return f;
}

// docID is the code the error lines quote in parentheses, as in "(2005A0001)".
DocumentoEsportato documento()
{
    DocumentoEsportato d;
    d.idDocumento = 44;
    d.docID = QStringLiteral("2005A0001");
    return d;
}

// What one EsportaTestoFonti run produced: the fields, the lines of the two error files and the
// catalogue calls.
struct Fonti {
    CampiRecord campi;
    QStringList errori;
    QStringList errFonte;
    QVector<QString> verificate; // the citations handed to the catalogue check
};

// The catalogue callback records each citation it receives and answers esitoCatalogo for every
// one, so a case fixes one catalogue outcome for all its sources.
Fonti testoFonti(const QVector<RigaFonte>& fonti, bool controlloFonti = true, int esitoCatalogo = 0)
{
    Fonti r;
    FileInMemoria errori;
    FileInMemoria errFonte;
    EsportaTestoFonti(
        documento(), fonti, controlloFonti,
        [&](const RigaFonte& f) {
            r.verificate << f.testo;
            return esitoCatalogo;
        },
        r.campi, errori.writer(), errFonte.writer());
    r.errori = errori.righe();
    r.errFonte = errFonte.righe();
    return r;
}

} // namespace

// Citations are joined with a backslash; in these cases a NIC or FSRG source gets "*tp*" after its
// text, while LIC, GEC, AC, "0" and an empty type get no mark. Two empty texts still give one
// field holding a single backslash.
TEST(EsportaTestoFonti, CitationsJoinedWithTheirTypeMarks)
{
    struct Caso {
        const char* nome;
        QVector<RigaFonte> fonti;
        const char* valore;
    };
    const Caso casi[] = {
        {"one LIC", {fonte("LIC", "l. 7 agosto 1990, n. 241")}, "l. 7 agosto 1990, n. 241"},
        {"then a NIC",
         {fonte("LIC", "l. 7 agosto 1990, n. 241"), fonte("NIC", "reg. CE n. 44/2001")},
         "l. 7 agosto 1990, n. 241\\reg. CE n. 44/2001*NIC*"},
        {"a starred GEC stays unmarked",
         {fonte("GEC", "Corte giust. *causa C-1/99")},
         "Corte giust. *causa C-1/99"},
        {"historical", {fonte("FSRG", "Dig. 1.1.1")}, "Dig. 1.1.1*FSRG*"},
        {"AC, 0 and no type",
         {fonte("AC", "accordo"), fonte("0", "vuota"), fonte("", "senza tipo")},
         "accordo\\vuota\\senza tipo"},
        {"empty texts still give the field", {fonte("LIC", ""), fonte("LIC", "")}, "\\"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Fonti r = testoFonti(c.fonti);
        ASSERT_EQ(r.campi.size(), 1);
        EXPECT_EQ(r.campi[0].tag, tag::kFonti);
        EXPECT_EQ(r.campi[0].contenuto, QString::fromUtf8(c.valore));
        EXPECT_TRUE(r.verificate.isEmpty()) << "no source of these kinds goes to the catalogue";
        EXPECT_TRUE(r.errori.isEmpty());
    }

    // 1000 characters are one field, 1001 two.
    const QString mille = QStringLiteral("testo ").repeated(200).left(999) + QLatin1Char('x');
    const Fonti unica = testoFonti({fonte("LIC", mille.toUtf8().constData())});
    ASSERT_EQ(unica.campi.size(), 1);
    EXPECT_EQ(unica.campi[0].contenuto, mille);
    EXPECT_EQ(
        testoFonti({fonte("LIC", (mille + QLatin1Char('y')).toUtf8().constData())}).campi.size(),
        2);
}

TEST(EsportaTestoFonti, DocumentWithoutSources)
{
    // With the check off, a document without sources yields no field and no line.
    const Fonti senzaControllo = testoFonti({}, false);
    EXPECT_TRUE(senzaControllo.campi.isEmpty());
    EXPECT_TRUE(senzaControllo.errori.isEmpty());
    EXPECT_TRUE(senzaControllo.errFonte.isEmpty());

    // With the check on it yields no field but one line in the general error file, "Manca fonte: "
    // followed by docID.
    const Fonti conControllo = testoFonti({}, true);
    EXPECT_TRUE(conControllo.campi.isEmpty());
    EXPECT_EQ(conControllo.errori, QStringList{QStringLiteral("Manca fonte: 2005A0001")});
    EXPECT_TRUE(conControllo.errFonte.isEmpty());
}

TEST(EsportaTestoFonti, SourceChecks)
{
    struct Caso {
        const char* nome;
        RigaFonte fonte;
        int esitoCatalogo;
        QStringList righe;
    };
    // A GIA row with a chosen fonte and region: in these cases only fonte 117 with region 0 writes
    // the missing-region line; a region or another fonte writes none.
    const auto tar = [](qint64 f, qint64 regione) {
        RigaFonte r = fonte("GIA", "T.A.R. 5 marzo 2001, n. 3");
        r.fonte = f;
        r.idRegione = regione;
        return r;
    };
    const auto numero = [](const char* tp, const char* n) {
        RigaFonte r = fonte(tp, "Cass. 1 aprile 2000");
        r.numero = QString::fromLatin1(n);
        return r;
    };
    // The line for a GICO number above 1000: "1001" and "1001/bis" give it, "1000" and "n. 1500",
    // which starts with letters, do not.
    const QString maggiore =
        QStringLiteral("Fonte GICO con numero > 1000: Cass. 1 aprile 2000 (2005A0001)");
    // Both GICO and GICA need a number, but only GICO is limited to 1000: GICA 5000 passes.
    const QString senzaNumero =
        QStringLiteral("Fonte GICO/GICA senza numero: Cass. 1 aprile 2000 (2005A0001)");
    // Catalogue answers: 2 writes "Fonte errata", 0 and 1 write nothing; LIC never reaches the
    // callback, so even 2 writes nothing for it.
    const Caso casi[] = {
        {"TAR without region",
         tar(117, 0),
         0,
         {QStringLiteral("Fonte TAR senza regione: T.A.R. 5 marzo 2001, n. 3 (2005A0001)")}},
        {"TAR with region", tar(117, 5), 0, {}},
        {"another court", tar(118, 0), 0, {}},
        {"GICO 1001", numero("GICO", "1001"), 0, {maggiore}},
        {"GICO 1001/bis", numero("GICO", "1001/bis"), 0, {maggiore}},
        {"GICO 1000", numero("GICO", "1000"), 0, {}},
        {"GICO n. 1500", numero("GICO", "n. 1500"), 0, {}},
        {"GICO without number", numero("GICO", ""), 0, {senzaNumero}},
        {"GICA 5000", numero("GICA", "5000"), 0, {}},
        {"GICA without number", numero("GICA", ""), 0, {senzaNumero}},
        {"LIOA not confirmed",
         fonte("LIOA", "reg. 3 maggio 1990"),
         2,
         {QStringLiteral("Fonte errata: reg. 3 maggio 1990 (2005A0001)")}},
        {"LIO confirmed", fonte("LIO", "l. 7 agosto 1990, n. 241"), 0, {}},
        {"LICO of a kind not catalogued", fonte("LICO", "d.m. 1 gennaio 2000"), 1, {}},
        {"LIC never checked", fonte("LIC", "Cost."), 2, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Whatever the check writes, the citation field is still produced unchanged and nothing
        // goes to the general error file.
        const Fonti r = testoFonti({c.fonte}, true, c.esitoCatalogo);
        EXPECT_EQ(r.errFonte, c.righe);
        EXPECT_TRUE(r.errori.isEmpty());
        ASSERT_EQ(r.campi.size(), 1);
        EXPECT_EQ(r.campi[0].contenuto, c.fonte.testo);
    }
    // Only the LIO and LIOA citations reach the catalogue, in source order.
    EXPECT_EQ(testoFonti({fonte("LIC", "a"), fonte("LIO", "b"), fonte("LIOA", "c")}).verificate,
              (QVector<QString>{QStringLiteral("b"), QStringLiteral("c")}));
}

// An Error thrown from the catalogue callback must leave EsportaTestoFonti, not turn into an error
// line.
TEST(EsportaTestoFonti, ACatalogueThatCannotBeOpenedStopsTheDocument)
{
    CampiRecord campi;
    FileInMemoria errori;
    FileInMemoria errFonte;
    try {
        EsportaTestoFonti(
            documento(), {fonte("LIO", "l. 7 agosto 1990, n. 241")}, true,
            [](const RigaFonte&) -> int {
                throw Error(ErrDatabaseNotFound, QString(), QStringLiteral("Manca il catalogo !"));
            },
            campi, errori.writer(), errFonte.writer());
        FAIL() << "the failure must reach the run";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Manca il catalogo !"));
    }
}

// CELEX by sector. Sector 1: sector, year from annoF, code, then the article with its digits
// padded to three ("85" to "085", "8a" to "008a") or, after a letter, to two ("K3" to "K03"); a
// letter alone stays, an empty article gives "". Sector 3: year, code and the number padded to
// four, "0000" when empty. Sector 2 or none gives "".
TEST(Celex, ComponiCelex)
{
    struct Caso {
        const char *settore, *codice, *articolo, *annoF, *altro, *numero, *anno;
        bool ordinanza;
        const char* atteso;
    };
    // Sector 6 reads the case from altro: the court letter from the text (lower case raised) or
    // the code when the text has none, then J, or O for an order; a two-digit year of 50 or more
    // becomes 19xx, below 50 20xx; the number is padded to four. An unknown code or no "n/yy"
    // shape gives a single blank.
    const Caso casi[] = {
        {"1", "E", "85", "1957", "", "", "", false, "11957E085"},
        {"1", "E", "8a", "1957", "", "", "", false, "11957E008a"},
        {"1", "E", "130a", "1957", "", "", "", false, "11957E130a"},
        {"1", "E", "K3", "1957", "", "", "", false, "11957EK03"},
        {"1", "E", "k3", "1957", "", "", "", false, "11957Ek03"},
        {"1", "E", "K12", "1957", "", "", "", false, "11957EK12"},
        {"1", "E", "B", "1957", "", "", "", false, "11957EB"},
        {"1", "E", "", "1957", "", "", "", false, ""},
        {"3", "L", "", "", "", "374", "1985", false, "31985L0374"},
        {"3", "L", "", "", "", "", "1985", false, "31985L0000"},
        {"6", "J", "", "", "causa C-213/89", "", "", false, "61989CJ0213"},
        {"6", "J", "", "", "causa C-213/89", "", "", true, "61989CO0213"},
        {"6", "A", "", "", "T-12/03", "", "", false, "62003TJ0012"},
        {"6", "F", "", "", "causa 5/07", "", "", false, "62007FJ0005"},
        {"6", "J", "", "", "c-5/99", "", "", false, "61999CJ0005"},
        {"6", "J", "", "", "C- 12/95", "", "", false, "61995CJ0 12"},
        {"6", "J", "", "", "C-5/49", "", "", false, "62049CJ0005"},
        {"6", "J", "", "", "C-5/50", "", "", false, "61950CJ0005"},
        {"6", "J", "", "", "C-5/", "", "", false, "620CJ0005"},
        {"6", "J", "", "", "", "", "", false, " "},
        {"6", "X", "", "", "C-5/99", "", "", false, " "},
        {"6", "J", "", "", "sentenza 5/99", "", "", false, " "},
        {"6", "J", "", "", "C-5", "", "", false, " "},
        {"6", "J", "", "", "causa 5", "", "", false, " "},
        {"2", "E", "85", "1957", "", "", "", false, ""},
        {"", "E", "85", "1957", "", "", "", false, ""},
    };
    for (const Caso& c : casi) {
        const auto t = [](const char* s) { return QString::fromLatin1(s); };
        EXPECT_EQ(ComponiCelex(t(c.settore), t(c.codice), t(c.articolo), t(c.annoF), t(c.altro),
                               t(c.numero), t(c.anno), c.ordinanza),
                  t(c.atteso))
            << c.settore << " " << c.articolo << c.altro;
    }
}

TEST(Celex, CelexFonteFromTheNameRow)
{
    ArchivioEsportazione a;
    // The rows are replaced, so the three fonte ids have known sector, code and AnnoF.
    a.db().executeScript(QStringLiteral(
        "DELETE FROM TabFonteCom WHERE IDFonteCom IN (5, 9001, 9002);"
        "INSERT INTO TabFonteCom (IDFonteCom, FonteCom, Settore, Codice, AnnoF) VALUES "
        "(5, 'Trattato CEE', '1', 'E', '1957'), (9001, 'Senza settore', '', 'E', '1957'), "
        "(9002, 'Corte giust.', '6', 'J', NULL);"));
    const TabelleFonti tabelle(a.db());
    RigaFonte f = fonte("NIC", "art. 85");
    f.articolo = QStringLiteral("85");
    f.fonte = 987654;
    // An id missing from TabFonteCom gives a single blank, an empty sector an empty string.
    EXPECT_EQ(CelexFonte(f, tabelle, QStringLiteral("2005A")), QStringLiteral(" "));
    f.fonte = 9001;
    EXPECT_EQ(CelexFonte(f, tabelle, QStringLiteral("2005A")), QString());
    f.fonte = 5;
    // The treaty year follows the document prefix, not AnnoF: prefix "2003A" gives 2002 and
    // "2002A" gives 1997, with article 85 padded to "085".
    EXPECT_EQ(CelexFonte(f, tabelle, QStringLiteral("2003A")), QStringLiteral("12002E085"));
    EXPECT_EQ(CelexFonte(f, tabelle, QStringLiteral("2002A")), QStringLiteral("11997E085"));
    RigaFonte causa = fonte("GEC", "Corte giust.");
    causa.fonte = 9002;
    causa.altro = QStringLiteral("causa C-213/89");
    causa.ordinanza = true;
    // A court case reads altro and the order flag, so the NULL AnnoF does not matter.
    EXPECT_EQ(CelexFonte(causa, tabelle, QStringLiteral("2005A")), QStringLiteral("61989CO0213"));
}

// URN: the prefix, then ":year-month-day" with the month padded to two digits, then "%3b" and the
// number; missing date parts drop out, and with no year the month still follows as "-03". A year
// before 1948 or an empty prefix gives "", and a prefix already holding a date is returned as is.
TEST(Urn, ComponiURN)
{
    struct Caso {
        const char *prefisso, *anno, *mese, *giorno, *numero;
        std::optional<QString> regione, provincia;
        const char* atteso;
    };
    const std::nullopt_t no = std::nullopt;
    // The xxx in a regione or provincia prefix is replaced by the given name in lower case: an
    // empty QString leaves "regione.:", nullopt keeps xxx, and a region given for a provincia
    // prefix wins over the province. A stato prefix ignores the region.
    const Caso casi[] = {
        {"urn:nir:stato:legge", "1990", "8", "7", "241", no, no,
         "urn:nir:stato:legge:1990-08-07%3b241"},
        {"urn:nir:stato:legge", "1947", "8", "7", "241", no, no, ""},
        {"urn:nir:stato:legge", "1948", "8", "7", "241", no, no,
         "urn:nir:stato:legge:1948-08-07%3b241"},
        {"urn:nir:stato:legge", "1990", "12", "31", "", no, no, "urn:nir:stato:legge:1990-12-31"},
        {"urn:nir:stato:legge", "1990", "0", "", "", no, no, "urn:nir:stato:legge:1990-00"},
        {"urn:nir:stato:legge", "", "3", "", "10", no, no, "urn:nir:stato:legge-03%3b10"},
        {"urn:nir:stato:legge", "", "", "", "", no, no, "urn:nir:stato:legge"},
        {"urn:nir:stato:legge", "1990", "", "", "123/bis", no, no,
         "urn:nir:stato:legge:1990%3b123/bis"},
        {"urn:nir:regione.xxx:legge", "2001", "3", "5", "3", QStringLiteral("lombardia"), no,
         "urn:nir:regione.lombardia:legge:2001-03-05%3b3"},
        {"urn:nir:regione.xxx:legge", "2001", "", "", "", QString(), no,
         "urn:nir:regione.:legge:2001"},
        {"urn:nir:regione.xxx:legge", "2001", "", "", "", no, no, "urn:nir:regione.xxx:legge:2001"},
        {"urn:nir:provincia.xxx:legge", "2001", "", "", "", no, QStringLiteral("Bolzano"),
         "urn:nir:provincia.bolzano:legge:2001"},
        {"urn:nir:provincia.xxx:legge", "2001", "", "", "", QStringLiteral("lombardia"),
         QStringLiteral("Bolzano"), "urn:nir:provincia.lombardia:legge:2001"},
        {"urn:nir:stato:legge", "2001", "", "", "", QStringLiteral("lombardia"), no,
         "urn:nir:stato:legge:2001"},
        {"", "1990", "8", "7", "241", no, no, ""},
        {"urn:nir:presidente.repubblica:decreto:1959-06-15%3b393", "1959", "6", "15", "393", no, no,
         "urn:nir:presidente.repubblica:decreto:1959-06-15%3b393"},
    };
    for (const Caso& c : casi) {
        const auto t = [](const char* s) { return QString::fromLatin1(s); };
        EXPECT_EQ(ComponiURN(t(c.prefisso), t(c.anno), t(c.mese), t(c.giorno), t(c.numero),
                             c.regione, c.provincia),
                  t(c.atteso))
            << c.prefisso << " " << c.anno;
    }
}

TEST(EsportaFontiIsis, Descriptors)
{
    ArchivioEsportazione a;
    a.db().executeScript(QStringLiteral(
        "INSERT INTO TabFonteInterna (IDFonteInterna, FonteNorm, URN) VALUES "
        "(9001, 'legge', 'urn:nir:stato:legge'), (9002, NULL, 'urn:nir:regione.xxx:legge');"
        "INSERT INTO TabFonteCom (IDFonteCom, FonteCom, Settore, Codice, AnnoF) VALUES "
        "(9001, 'Senza settore', '', 'E', ''), (9002, 'Corte giust.', '6', 'J', '');"
        "INSERT INTO TabStato (IDStato, stato) VALUES (9001, 'Francia');"
        "INSERT INTO TabAmministrazione (IDAmministrazione, AmministrazioneNorm) "
        "VALUES (9001, 'amm. prova');"
        "INSERT INTO TabAutorita (IDAutorita, AutoritaNorm) VALUES (9001, 'aut. prova');"
        "INSERT INTO TabRegione (IDRegione, CodRegione, regione, codRegioneURN) "
        "VALUES (9001, 'XX', 'Lombardia', 'lombardia');"));
    const TabelleFonti tabelle(a.db());
    const QString prefisso = QStringLiteral("2005A");

    // The URN is built from the TabFonteInterna URN prefix of fonte 9001 plus the date and number
    // of this row.
    RigaFonte lic = fonte("LIC", "l. 7 agosto 1990, n. 241");
    lic.fonte = 9001;
    lic.anno = QStringLiteral("1990");
    lic.mese = QStringLiteral("8");
    lic.giorno = QStringLiteral("7");
    lic.numero = QStringLiteral("241");
    lic.articolo = QStringLiteral("3");

    RigaFonte ns = fonte("NS", "Cour de cassation");
    ns.idStato = 9001;

    RigaFonte senzaCelex = fonte("NIC", "trattato");
    senzaCelex.fonte = 9001;
    RigaFonte celexBlank = fonte("GEC", "causa");
    celexBlank.fonte = 9002;
    RigaFonte regionale = fonte("LIR", "l. reg. 5 marzo 2001, n. 3");
    regionale.fonte = 9002;
    regionale.anno = QStringLiteral("2001");
    regionale.mese = QStringLiteral("3");
    regionale.giorno = QStringLiteral("5");
    regionale.numero = QStringLiteral("3");
    regionale.idRegione = 9001;
    RigaFonte enti = fonte("GIA", "T.A.R.");
    enti.idAmministrazione = 9001;
    enti.idAutorita = 9001;
    enti.mese = QStringLiteral("0");
    RigaFonte orfana = fonte("LIO", "legge");
    orfana.fonte = 987654;
    orfana.anno = QStringLiteral("1990");
    orfana.idStato = 987654;
    orfana.idRegione = 987654;

    // In every case here the subfields come in the same order, ^t to ^u, and an empty one holds a
    // blank. ^f and ^x are empty without a blank when the name is NULL or CelexFonte returns an
    // empty string, and ^e appears twice when both an administration and an authority are set.
    // Unknown ids give blanks, while plain values such as the year are kept.
    const std::pair<RigaFonte, const char*> casi[] = {
        {lic, "^tLIC^flegge^x ^y1990^m8^d7^n241^a3^j ^c ^k ^l ^g ^s ^o ^e ^r ^p ^i ^z "
              "^uurn:nir:stato:legge:1990-08-07%3b241"},
        {ns, "^tNS^f ^x ^y ^m ^d ^n ^a ^j ^c ^k ^l ^g ^sFrancia^o ^e ^r ^p ^i ^z ^u "},
        {senzaCelex,
         "^tNIC^fSenza settore^x^y ^m ^d ^n ^a ^j ^c ^k ^l ^g ^s ^o ^e ^r ^p ^i ^z ^u "},
        {celexBlank,
         "^tGEC^fCorte giust.^x ^y ^m ^d ^n ^a ^j ^c ^k ^l ^g ^s ^o ^e ^r ^p ^i ^z ^u "},
        {regionale, "^tLIR^f^x ^y2001^m3^d5^n3^a ^j ^c ^k ^l ^g ^s ^o ^e ^rLombardia^p ^i ^z "
                    "^uurn:nir:regione.lombardia:legge:2001-03-05%3b3"},
        {enti,
         "^tGIA^f ^x ^y ^m0^d ^n ^a ^j ^c ^k ^l ^g ^s ^o ^eamm. prova^eaut. prova^r ^p ^i ^z ^u "},
        {orfana, "^tLIO^f ^x ^y1990^m ^d ^n ^a ^j ^c ^k ^l ^g ^s ^o ^e ^r ^p ^i ^z ^u "},
        {fonte("", "?"), "^t^f ^x ^y ^m ^d ^n ^a ^j ^c ^k ^l ^g ^s ^o ^e ^r ^p ^i ^z ^u "},
    };
    for (const auto& [f, atteso] : casi)
        EXPECT_EQ(descrittoreFonte(f, tabelle, prefisso), QString::fromUtf8(atteso))
            << f.testo.toStdString();

    CampiRecord campi;
    // The same campi is reused: the empty call must append nothing, so the next call's field is
    // campi[0].
    EsportaFontiIsis({}, tabelle, prefisso, campi);
    EXPECT_TRUE(campi.isEmpty()) << "no source, no field";
    EsportaFontiIsis({lic, ns, enti}, tabelle, prefisso, campi);
    ASSERT_EQ(campi.size(), 1);
    EXPECT_EQ(campi[0].tag, tag::kFontiIsis);
    // Three descriptors in one field, so two backslashes.
    EXPECT_EQ(campi[0].contenuto.count(QLatin1Char('\\')), 2);
    EXPECT_EQ(campi[0].contenuto, descrittoreFonte(lic, tabelle, prefisso) + QLatin1Char('\\') +
                                      descrittoreFonte(ns, tabelle, prefisso) + QLatin1Char('\\') +
                                      descrittoreFonte(enti, tabelle, prefisso));
}

TEST(EsportaFontiIsis, SourcesReadOnceInLinkOrder)
{
    ArchivioEsportazione a;
    // One stored source linked twice, at positions 1 and 3.
    const qint64 condivisa = a.builder().addSource({{QStringLiteral("tp"), QStringLiteral("NIC")},
                                                    {QStringLiteral("testo"), QStringLiteral("b")},
                                                    {QStringLiteral("IDStato"), QVariant()}});
    DocumentRow d;
    d.sources = {{{QStringLiteral("tp"), QStringLiteral("LIC")},
                  {QStringLiteral("testo"), QStringLiteral("a")},
                  {QStringLiteral("numero"), QVariant()}},
                 {{QStringLiteral("IDFonte"), condivisa}},
                 {{QStringLiteral("tp"), QVariant()}, {QStringLiteral("testo"), QVariant()}},
                 {{QStringLiteral("IDFonte"), condivisa}}};
    // Rows come back in link order, with the shared source read for both links; the link with a
    // NULL tp gives an empty tp, and a NULL IDStato reads as 0.
    const QVector<RigaFonte> fonti = leggiFontiDocumento(a.db(), a.documento(d));
    ASSERT_EQ(fonti.size(), 4);
    EXPECT_EQ(fonti[0].tp, QStringLiteral("LIC"));
    EXPECT_EQ(fonti[1].idFonte, condivisa);
    EXPECT_EQ(fonti[3].idFonte, condivisa);
    EXPECT_EQ(fonti[2].tp, QString());
    EXPECT_EQ(fonti[1].idStato, 0);
    const Fonti r = testoFonti(fonti);
    ASSERT_EQ(r.campi.size(), 1);
    // The joined text: "a", then "b*NIC*", the empty third citation between two backslashes, then
    // "b*NIC*" again.
    EXPECT_EQ(r.campi[0].contenuto, QStringLiteral("a\\b*NIC*\\\\b*NIC*"));
}
