// The reference content of the template archive: the names the source editors list and the
// citations store, the codes, the treaties and the uniform-name prefixes.

#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/urn.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Fixture for the reference-table checks: before each test it opens an archive through
// test::openTemplateCopy and keeps it in m_db, so every query in a test reads the shipped
// reference rows.
class RiferimentiTest : public ::testing::Test {
  protected:
    // SetUp runs before each TEST_F body, so each test starts from a newly opened archive rather
    // than from whatever an earlier test read or left open.
    void SetUp() override { m_db = test::openTemplateCopy(); }

    // Runs `sql` with `params` bound and collects the first column of every row as text, in the
    // order the recordset returns them; no rows gives an empty list, which several tests compare
    // with QStringList() to assert that no row breaks a rule.
    QStringList colonna(const QString& sql, const db::Params& params = {})
    {
        QStringList out;
        // The column is read by the name that fieldName(0) reports, so only the first selected
        // expression counts and any further columns are ignored.
        for (db::Recordset rs = m_db->openRecordset(sql, params); !rs.eof(); rs.moveNext())
            out << rs.text(rs.fieldName(0));
        return out;
    }
    // First row's first column, or an empty QString when the query yields no row, because
    // QStringList::value(0) returns a default-constructed value on an empty list; a missing row
    // therefore shows up as a mismatch against the expected text instead of an out-of-range
    // access.
    QString primo(const QString& sql, const db::Params& params = {})
    {
        return colonna(sql, params).value(0);
    }

    // Set in SetUp and shared by colonna and primo.
    db::DatabasePtr m_db;
};

// Each internal name must stand once in TabFonteInterna at the expected level and, where one is
// given, sublevel; then the listed sublevels, the local acts, the special courts and the fixed
// citation texts are checked.
TEST_F(RiferimentiTest, ItalianNamesStandAtTheirLevelAndSublevel)
{
    // A null liv2 means only the level is checked for that name, as for the top-level codes and
    // the constitution.
    struct Caso {
        const char *nome, *liv1, *liv2;
    };
    const Caso casi[] = {
        {"Cost.", "0", nullptr},
        {"c.c.", "1", nullptr},
        {"Norme bancarie uniformi", "1", nullptr},
        {"l.", "2", "1"},
        {"d.l.", "2", "1"},
        {"d.lg.", "2", "1"},
        {"d.p.r.", "2", "1"},
        {"r.d.", "2", "1"},
        {"l.p.", "2", "2"},
        {"l.r.", "2", "3"},
        {"d.m.", "2", "6"},
        {"d.p.c.m.", "2", "6"},
        {"dir. p.c.m.", "2", "6"},
        {"c.c.n.l.", "2", "a"},
        {"Trib.", "3", "3"},
        {"Commissione tributaria di I grado", "3", "4"},
        {"Commissione tributaria di II grado", "3", "4"},
        {"Commissione tributaria provinciale", "3", "4"},
        {"Commissione tributaria regionale", "3", "4"},
        {"Tribunale amministrativo regionale", "3", "6"},
        {"Trib. Acque", "3", "7"},
    };
    for (const Caso& c : casi) {
        // Level and sublevel come back in one text joined by '|', so "l." yields "2|1", which
        // splits into "2" and "1".
        const QStringList riga = colonna(
            QStringLiteral("SELECT liv1 || '|' || liv2 FROM TabFonteInterna WHERE FonteNorm = ?1"),
            {QString::fromUtf8(c.nome)});
        // ASSERT rather than EXPECT: a missing or duplicated name ends the test here, before
        // riga[0] is indexed; the streamed name says which one failed.
        ASSERT_EQ(riga.size(), 1) << c.nome;
        const QStringList livelli = riga[0].split(u'|');
        EXPECT_EQ(livelli[0], QLatin1String(c.liv1)) << c.nome;
        if (c.liv2) {
            EXPECT_EQ(livelli[1], QLatin1String(c.liv2)) << c.nome;
        }
    }
    // Pins the row with key 117 to its name, so both the key and the text of that row are fixed.
    EXPECT_EQ(primo(QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE "
                                   "IDFonteInterna = 117")),
              QStringLiteral("Tribunale amministrativo regionale"));

    // Every sublevel that a kind of the Normativa or Giurisprudenza page lists has rows.
    const std::pair<const char*, const char*> elencati[] = {
        {"2", "1"}, {"2", "2"}, {"2", "3"}, {"2", "6"}, {"2", "7"},
        {"2", "8"}, {"2", "9"}, {"2", "a"}, {"3", "3"}, {"3", "4"},
        {"3", "6"}, {"3", "7"}, {"3", "8"}, {"3", "9"}, {"3", "a"}};
    // At least one name per listed level/sublevel pair, so none of the kinds offered on those
    // pages comes up with an empty list; the failure message shows the pair as "liv1/liv2".
    for (const auto& [liv1, liv2] : elencati)
        EXPECT_FALSE(colonna(QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE liv1 = "
                                            "?1 AND liv2 = ?2"),
                             {QLatin1String(liv1), QLatin1String(liv2)})
                         .isEmpty())
            << liv1 << "/" << liv2;

    // Local acts: a regional one (ending in "r.") and a provincial one.
    const QStringList locali = colonna(
        QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE liv1 = '2' AND liv2 = '8'"));
    // At least one local act ends in "r." (a regional one).
    EXPECT_TRUE(std::any_of(locali.cbegin(), locali.cend(),
                            [](const QString& a) { return a.endsWith(u"r."); }));
    // And at least one does not end in "r." (a provincial one); together the two checks need both
    // kinds present.
    EXPECT_TRUE(std::any_of(locali.cbegin(), locali.cend(),
                            [](const QString& a) { return !a.endsWith(u"r."); }));

    // Special courts of water, of patents and of neither.
    const QStringList speciali = colonna(QStringLiteral(
        "SELECT FonteNorm FROM TabFonteInterna WHERE liv1 = '3' AND liv2 IN ('7', '8')"));
    // Counts, ignoring letter case, how many of the special courts contain `parola`.
    const auto tiene = [&](const char* parola) {
        return std::count_if(speciali.cbegin(), speciali.cend(), [&](const QString& s) {
            return s.contains(QLatin1String(parola), Qt::CaseInsensitive);
        });
    };
    EXPECT_GT(tiene("acque"), 0);
    EXPECT_GT(tiene("brevetti"), 0);
    // The total exceeds the water and patent counts added together, so some court is of neither
    // kind; a name holding both words would be counted twice, which only makes this check
    // stricter.
    EXPECT_GT(speciali.size(), tiene("acque") + tiene("brevetti"));

    // The fixed texts the citations store, in a sublevel that no list reads.
    const char* const fissi[] = {
        "l. cost.", "reg. cam.", "reg. sen.",  "C. Cost.", "Cons. giurisd. Camera",
        "Cass.",    "C. Conti",  "giur. sport"};
    // Each fixed text must exist exactly once, at a level/sublevel that none of the listed pages
    // reads, and at level 2 or 3.
    for (const char* f : fissi) {
        const QStringList riga =
            colonna(QStringLiteral("SELECT liv1 || liv2 FROM TabFonteInterna WHERE FonteNorm = ?1"),
                    {QString::fromUtf8(f)});
        ASSERT_EQ(riga.size(), 1) << f;
        for (const auto& [liv1, liv2] : elencati)
            EXPECT_NE(riga[0], QLatin1String(liv1) + QLatin1String(liv2)) << f;
        EXPECT_TRUE(riga[0].startsWith(u'2') || riga[0].startsWith(u'3')) << f;
    }
}

// The community, international and canon tables must hold each name once with the expected Tipo;
// then three rows are pinned by key and the CELEX parts are checked table-wide.
TEST_F(RiferimentiTest, OtherFamiliesNamesKeysAndCelexParts)
{
    struct Caso {
        const char *tabella, *colonna, *nome, *tipo;
    };
    const Caso casi[] = {
        {"TabFonteCom", "FonteCom", "Reg. P.E.", "2"},
        {"TabFonteCom", "FonteCom", "Ris. P.E.", "2"},
        {"TabFonteCom", "FonteCom", "Ris. CE", "2"},
        {"TabFonteCom", "FonteCom", "Ris. CEE", "2"},
        {"TabFonteCom", "FonteCom", "Ris. UE", "2"},
        {"TabFonteCom", "FonteCom", "Reg. CEE", "2"},
        {"TabFonteCom", "FonteCom", "Reg. CE", "2"},
        {"TabFonteCom", "FonteCom", "Reg. UE", "2"},
        {"TabFonteCom", "FonteCom", "Dir. CEE", "2"},
        {"TabFonteCom", "FonteCom", "Dir. CE", "2"},
        {"TabFonteCom", "FonteCom", "C. Giust.", "3"},
        {"TabFonteInt", "FonteInt", "ONU Ass. Gen.", "2"},
        {"TabFonteCan", "FonteCan", "Trib. Eccl. Reg.", "3"},
        {"TabFonteCan", "FonteCan", "Trib. Eccl. Dioc.", "3"},
    };
    // Table and column are put in with arg because identifiers cannot be bound parameters; the
    // whole result must equal a one-item list, so a missing name and a duplicated name both fail.
    for (const Caso& c : casi)
        EXPECT_EQ(colonna(QStringLiteral("SELECT Tipo FROM %1 WHERE %2 = ?1")
                              .arg(QLatin1String(c.tabella), QLatin1String(c.colonna)),
                          {QString::fromUtf8(c.nome)}),
                  QStringList{QLatin1String(c.tipo)})
            << c.nome;
    // The code of canon law is looked up by the save but never listed among the courts.
    EXPECT_EQ(colonna(QStringLiteral("SELECT Tipo <> 3 FROM TabFonteCan WHERE FonteCan = "
                                     "'C. Iur. Can.'")),
              QStringList{QStringLiteral("1")});

    // Each pinned row is read as one joined text, so its name and its kind are checked together
    // against its key.
    EXPECT_EQ(primo(QStringLiteral("SELECT FonteCom || '|' || Tipo FROM TabFonteCom WHERE "
                                   "IDFonteCom = 30")),
              QStringLiteral("Conv. UE|4"));
    // With Tipo 1 the CELEX rule below requires sector '1', so "11E" reads as Tipo 1, sector 1 and
    // code E.
    EXPECT_EQ(primo(QStringLiteral("SELECT FonteCom || '|' || Tipo || Settore || Codice FROM "
                                   "TabFonteCom WHERE IDFonteCom = 5")),
              QStringLiteral("Trattato CE|11E"));
    EXPECT_EQ(primo(QStringLiteral("SELECT FonteInt || '|' || Tipo FROM TabFonteInt WHERE "
                                   "IDFonteInt = 2")),
              QStringLiteral("C. eur. dir. uomo|3"));

    // CELEX parts: a sector only "1", "3" or "6", always with a code; courts "J", "A", "F".
    EXPECT_EQ(colonna(QStringLiteral("SELECT FonteCom FROM TabFonteCom WHERE "
                                     "IFNULL(Settore, '') NOT IN ('', '1', '3', '6') "
                                     "OR (IFNULL(Settore, '') <> '' AND IFNULL(Codice, '') = '') "
                                     "OR (Settore = '6' AND Codice NOT IN ('J', 'A', 'F')) "
                                     "OR (Tipo = 1 AND IFNULL(Settore, '') <> '1') "
                                     "OR (Tipo = 3 AND IFNULL(Settore, '') <> '6')")),
              QStringList());
}

// For each table/column pair, groups the non-null names under the archive's text collation and
// keeps any group with more than one row; an empty result means no two names in a table differ
// only in what that collation ignores.
TEST_F(RiferimentiTest, EveryNameIsUniqueInItsTableWhateverTheLetterCase)
{
    const std::pair<const char*, const char*> nomi[] = {
        {"TabFonteInterna", "FonteNorm"},
        {"TabFonteCom", "FonteCom"},
        {"TabFonteInt", "FonteInt"},
        {"TabFonteInt", "Fonte"},
        {"TabFonteCan", "FonteCan"},
        {"TabNIT", "nit"},
        {"TabRegione", "CodRegione"},
        {"TabProvincia", "CodProvincia"},
        {"TabCitta", "citta"},
        {"TabMinistero", "MinisteroNorm"},
        {"TabAmministrazione", "AmministrazioneNorm"},
        {"TabAutorita", "AutoritaNorm"},
        {"TabSezione", "sigla"},
        {"TabStato", "stato"},
    };
    // %1 is the table, %2 the column (used three times) and %3 the collation name; the column name
    // is streamed on failure.
    for (const auto& [tabella, col] : nomi)
        EXPECT_EQ(colonna(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 "
                                         "COLLATE %3 HAVING COUNT(*) > 1")
                              .arg(QLatin1String(tabella), QLatin1String(col),
                                   QLatin1String(db::kTextCollation))),
                  QStringList())
            << tabella;
}

// Pins the region codes, two province names, some cities, the court sections, one ministry and one
// state.
TEST_F(RiferimentiTest, RegionProvinceAndLookupValues)
{
    // The exact ordered set of region codes, joined by spaces: adding, removing or renaming any
    // code fails the test.
    EXPECT_EQ(
        colonna(QStringLiteral("SELECT CodRegione FROM TabRegione ORDER BY CodRegione")).join(u' '),
        QStringLiteral("AB BA CL CM ER FV LA LI LO MA MO PI PU SA SI TA TO UM VA VE"));
    EXPECT_EQ(primo(QStringLiteral("SELECT regione || '|' || codRegioneURN FROM TabRegione "
                                   "WHERE CodRegione = 'LO'")),
              QStringLiteral("Lombardia|lombardia"));
    EXPECT_EQ(primo(QStringLiteral("SELECT provincia FROM TabProvincia WHERE CodProvincia = "
                                   "'BZ'")),
              QStringLiteral("Bolzano"));
    EXPECT_EQ(primo(QStringLiteral("SELECT provincia FROM TabProvincia WHERE CodProvincia = "
                                   "'TN'")),
              QStringLiteral("Trento"));
    // Every provincial capital among the cities.
    for (const char* c : {"Aosta", "Bergamo", "Vibo Valentia", "Reggio Emilia", "Verbania"})
        EXPECT_EQ(colonna(QStringLiteral("SELECT citta FROM TabCitta WHERE citta = ?1"),
                          {QString::fromUtf8(c)})
                      .size(),
                  1)
            << c;
    // Only a lower bound on the number of cities, so added cities still pass.
    EXPECT_GE(colonna(QStringLiteral("SELECT citta FROM TabCitta")).size(), 107);
    for (const char* s : {"I", "II", "III", "IV", "V", "VI"})
        EXPECT_EQ(colonna(QStringLiteral("SELECT sigla FROM TabSezione WHERE sigla = ?1"),
                          {QString::fromUtf8(s)})
                      .size(),
                  1)
            << s;
    EXPECT_EQ(colonna(QStringLiteral("SELECT IDMinistero FROM TabMinistero WHERE MinisteroNorm "
                                     "= 'min. giustizia'"))
                  .size(),
              1);
    EXPECT_EQ(
        colonna(QStringLiteral("SELECT IDStato FROM TabStato WHERE stato = 'Francia'")).size(), 1);
}

// The URN column of each common internal name must equal its expected prefix exactly; ".xxx" is
// stored as shown in the table.
TEST_F(RiferimentiTest, UniformNamePrefixes)
{
    const std::pair<const char*, const char*> casi[] = {
        {"l.", "urn:nir:stato:legge"},
        {"d.lg.", "urn:nir:stato:decreto.legislativo"},
        {"d.l.", "urn:nir:stato:decreto.legge"},
        {"d.p.r.", "urn:nir:presidente.repubblica:decreto"},
        {"l. cost.", "urn:nir:stato:legge.costituzionale"},
        {"l.r.", "urn:nir:regione.xxx:legge"},
        {"l.p.", "urn:nir:provincia.xxx:legge"},
        {"c.c.", "urn:nir:stato:regio.decreto:1942-03-16%3b262"},
    };
    for (const auto& [nome, urn] : casi)
        EXPECT_EQ(primo(QStringLiteral("SELECT URN FROM TabFonteInterna WHERE FonteNorm = ?1"),
                        {QString::fromUtf8(nome)}),
                  QLatin1String(urn))
            << nome;
    // Exactly one URN contains that date text, and it must equal kUrnCompletoDPR1959 in full.
    EXPECT_EQ(colonna(QStringLiteral("SELECT URN FROM TabFonteInterna WHERE URN LIKE "
                                     "'%1959-06-15%'")),
              QStringList{kUrnCompletoDPR1959});
    // A complete name writes its number after "%3b", never after ";".
    EXPECT_EQ(colonna(QStringLiteral("SELECT FonteNorm FROM TabFonteInterna WHERE URN LIKE "
                                     "'%;%'")),
              QStringList());
}

TEST_F(RiferimentiTest, EveryTreatyHasItsNameRowAndADate)
{
    // The citation's partition pieces, every partition word among them: no short name of a
    // treaty may stand inside them, or the save would seek the treaty from there.
    const QString partizioni = QStringLiteral(
        "art. 5 bis ter quater quinquies sexies septies octies novies decies undecies duodecies "
        "terdecies quaterdecies quinquiesdecies sexiesdecies septiesdecies octiesdecies vices "
        "vicessemel vicesbis vicester comma 2 lett. b n. 3 all. II");
    int trattati = 0;
    // Walks every row of TabNIT, counting the treaties as it goes for the totals below.
    for (db::Recordset rs = m_db->openTable(QStringLiteral("TabNIT")); !rs.eof(); rs.moveNext()) {
        ++trattati;
        const QString nit = rs.text(QStringLiteral("nit"));
        const QString titolo = rs.text(QStringLiteral("fonte"));
        // Adds the treaty's short name to the message of any failure inside this iteration.
        SCOPED_TRACE(nit.toStdString());
        EXPECT_TRUE(titolo.startsWith(nit));
        EXPECT_FALSE(partizioni.contains(nit, Qt::CaseInsensitive));
        // One matching Tipo 1 row in TabFonteInt, found by both the short name and the full title.
        EXPECT_EQ(colonna(QStringLiteral("SELECT IDFonteInt FROM TabFonteInt WHERE Tipo = 1 AND "
                                         "FonteInt = ?1 AND Fonte = ?2"),
                          {nit, titolo})
                      .size(),
                  1);
        // The stored date must parse as two-digit day, two-digit month and four-digit year
        // separated by slashes; an empty or malformed text gives an invalid QDate.
        EXPECT_TRUE(QDate::fromString(rs.text(QStringLiteral("data")), QStringLiteral("dd/MM/yyyy"))
                        .isValid());
    }
    EXPECT_GT(trattati, 10);
    // The number of Tipo 1 rows must equal the number of treaties.
    EXPECT_EQ(colonna(QStringLiteral("SELECT FonteInt FROM TabFonteInt WHERE Tipo = 1")).size(),
              trattati);
}

// Every name and fixed text goes through the save into a fresh archive and comes back by its
// key: nothing the editors offer or store can meet a name the save does not find.
TEST(RiferimentiSalvataggio, EveryNameSavesAndLoadsBackWithoutAQuestion)
{
    // The directory and the archive copied into it are removed when `dir` goes out of scope.
    QTemporaryDir dir;
    auto db = openArchive(test::copyTemplate(dir.path()));
    // One citation to save: tp is the editor's kind code, nome the reference name, testo the
    // citation text (empty means a generated one), regione and provincia the codes the editor
    // would hold.
    struct Fonte {
        QString tp, nome, testo, regione, provincia;
    };
    QVector<Fonte> fonti;
    // Adds one Fonte of kind `tp` for every name the query returns in its column aliased "n".
    const auto nomi = [&](const QString& sql, const QString& tp) {
        for (db::Recordset rs = db->openRecordset(sql); !rs.eof(); rs.moveNext())
            fonti << Fonte{tp, rs.text(QStringLiteral("n")), {}, {}, {}};
    };
    // Each query maps a slice of the reference tables to the kind under which the editor offers
    // those names: levels 0 and 1, level 2, level 3, community acts, community courts,
    // international acts and courts, canon courts.
    nomi(QStringLiteral("SELECT FonteNorm AS n FROM TabFonteInterna WHERE liv1 IN ('0', '1')"),
         QStringLiteral("LIC"));
    nomi(QStringLiteral("SELECT FonteNorm AS n FROM TabFonteInterna WHERE liv1 = '2'"),
         QStringLiteral("LIO"));
    nomi(QStringLiteral("SELECT FonteNorm AS n FROM TabFonteInterna WHERE liv1 = '3'"),
         QStringLiteral("GIO"));
    nomi(QStringLiteral("SELECT FonteCom AS n FROM TabFonteCom WHERE Tipo <> 3"),
         QStringLiteral("NIC"));
    nomi(QStringLiteral("SELECT FonteCom AS n FROM TabFonteCom WHERE Tipo = 3"),
         QStringLiteral("GEC"));
    nomi(QStringLiteral("SELECT FonteInt AS n FROM TabFonteInt WHERE Tipo = 2"),
         QStringLiteral("NIA"));
    nomi(QStringLiteral("SELECT FonteInt AS n FROM TabFonteInt WHERE Tipo = 3"),
         QStringLiteral("GEI"));
    nomi(QStringLiteral("SELECT FonteCan AS n FROM TabFonteCan WHERE Tipo = 3"),
         QStringLiteral("FCG"));
    // The code of canon law is added by hand because the canon query above takes only Tipo 3 rows.
    fonti << Fonte{QStringLiteral("FCC"), QStringLiteral("C. Iur. Can."), {}, {}, {}};
    // The regional and provincial codes the editors offer.
    for (const char* r : {"AB", "BA", "CL", "CM", "ER", "FV", "LA", "LI", "LO", "MA",
                          "MO", "PI", "PU", "SA", "SI", "TO", "TA", "UM", "VA", "VE"})
        fonti << Fonte{QStringLiteral("LIR"), QStringLiteral("l.r."), {}, QLatin1String(r), {}};
    for (const char* p : {"BZ", "TN"})
        fonti << Fonte{QStringLiteral("LIP"), QStringLiteral("l.p."), {}, {}, QLatin1String(p)};
    // Treaties, named by their citation: the title alone, or after an article.
    for (db::Recordset rs = db->openTable(QStringLiteral("TabNIT")); !rs.eof(); rs.moveNext()) {
        const QString nit = rs.text(QStringLiteral("nit"));
        const QString titolo = rs.text(QStringLiteral("fonte"));
        fonti << Fonte{QStringLiteral("NIT"), nit, titolo, {}, {}}
              << Fonte{QStringLiteral("NIT"), nit, QStringLiteral("art. 1 ") + titolo, {}, {}};
    }

    CampiDocumento campi;
    DocumentoInMemoria doc;
    test::campiVuoti(campi);
    doc.svuota();
    for (int i = 0; i < fonti.size(); ++i) {
        const Fonte& f = fonti[i];
        // A missing text becomes "fonte <i>", so every generated citation is distinct.
        FonteRec& r = test::aggiungiFonte(
            doc, f.tp, f.nome, f.testo.isEmpty() ? QStringLiteral("fonte %1").arg(i) : f.testo);
        r.regione = f.regione;
        r.provincia = f.provincia;
    }
    test::DomandeScritte domande; // no question expected: one fails the test
    // Saved as a new document; answers come from `domande`, so any question asked by the save is
    // recorded.
    ContestoSalvataggio ctx{*db, campi, doc, true, domande.risposta(), {}};
    ASSERT_TRUE(SalvaDocumento(ctx).salvato());
    EXPECT_TRUE(domande.poste().isEmpty());

    CampiDocumento letti;
    CaricaCombo(*db, letti);
    DocumentoInMemoria caricato;
    DocumentoCaricato righe;
    // Reloads by the number the save wrote back into txtID, with the combo lists filled by
    // CaricaCombo first.
    CaricaDocumento(*db, campi.txtID.toLongLong(), letti, caricato, righe);
    // As many sources come back as were saved, and each holds the same name, region and province
    // at the same position, so the order is kept too.
    ASSERT_EQ(caricato.nFonti(), fonti.size());
    for (int i = 0; i < fonti.size(); ++i) {
        const FonteRec& r = caricato.fonti[i];
        EXPECT_EQ(r.fonte, fonti[i].nome) << fonti[i].tp.toStdString() << " " << i;
        EXPECT_EQ(r.regione, fonti[i].regione);
        EXPECT_EQ(r.provincia, fonti[i].provincia);
    }
}

} // namespace
