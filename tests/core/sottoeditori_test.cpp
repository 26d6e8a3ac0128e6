/*
 * Tests the document sub-editor helpers: saving authors, building a note from a source, mapping
 * source families to tabs, editing sources, reading the translation and note text, and saving a
 * text with the picture it returns. Most tests build a DocumentoInMemoria in place and check its
 * rows through the listing helpers. The PreparaTesto tests instead copy a template archive holding
 * one document with stored texts and one without, and count archive reads through a callback. Case
 * tables drive most checks, with PrintTo or the streamed values naming each failing case.
 */
#include "model/archive.h"
#include "model/documento.h"
#include "sources/famigliafonte.h"
#include "sources/modificafonte.h"
#include "subeditors/responsabilita.h"
#include "subeditors/testidocumento.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Builds an author row with the fixed key 41, so tests can tell whether an edit keeps the stored
// key. The flag becomes kVero or 0, which righeResponsabilita lists as "A" or "C": "C - Bianchi"
// with false, "A - Rossi" with true.
ElementoRec autore(const QString& primo, const QString& secondo, bool autore, bool cancellato)
{
    ElementoRec e;
    e.id = 41;
    e.primo = primo;
    e.secondo = secondo;
    e.valore = autore ? kVero : 0;
    e.cancellato = cancellato;
    return e;
}

// Position -1 selects nothing, so each save appends after the stored row, giving three rows from
// one author and two saves. Names lose outer spaces but keep inner ones ("Mario  Luigi"). Empty
// names still append a row, listed as "C - " with no comma. A new row has key 0 and the new mark
// set.
TEST(SalvaResponsabilita, AppendsAtTheEndWithTrimmedNamesWhateverWasSelected)
{
    DocumentoInMemoria doc;
    doc.responsabilita.append() = autore(QStringLiteral("Bianchi"), {}, false, false);
    SalvaResponsabilita(doc, -1, QStringLiteral("  Rossi "), QStringLiteral(" Mario  Luigi "),
                        true);
    SalvaResponsabilita(doc, -1, QString(), QString(), false);
    ASSERT_EQ(doc.nResponsabilita(), 3);
    // Index 1 is the first appended row, behind the stored "Bianchi".
    const ElementoRec& nuovo = doc.responsabilita[1];
    EXPECT_EQ(nuovo.id, 0);
    EXPECT_TRUE(nuovo.nuovo);
    EXPECT_FALSE(nuovo.cancellato);
    EXPECT_EQ(righeResponsabilita(doc),
              (QStringList{QStringLiteral("C - Bianchi"), QStringLiteral("A - Rossi, Mario  Luigi"),
                           QStringLiteral("C - ")}));
}

// Editing position 0 rewrites names and flag in place. The key 41, the cleared new mark and the
// deletion mark stay. A deleted row lists with the "DEL--" prefix, and the empty second name drops
// the ", " part.
TEST(SalvaResponsabilita, AChangeKeepsKeyAndDeletionMark)
{
    DocumentoInMemoria doc;
    doc.responsabilita.append() =
        autore(QStringLiteral("Verdi"), QStringLiteral("Anna"), true, true);
    SalvaResponsabilita(doc, 0, QStringLiteral("Neri "), QString(), false);
    const ElementoRec& e = doc.responsabilita[0];
    EXPECT_EQ(e.id, 41);
    EXPECT_FALSE(e.nuovo);
    EXPECT_TRUE(e.cancellato);
    EXPECT_EQ(righeResponsabilita(doc), QStringList{QStringLiteral("DEL--C - Neri")});

    // A position past the end names no author: nothing is written anywhere.
    SalvaResponsabilita(doc, 5, QStringLiteral("Fantasma"), QString(), true);
    EXPECT_EQ(doc.nResponsabilita(), 1);
    EXPECT_EQ(doc.responsabilita[0].primo, QStringLiteral("Neri"));
}

// With an empty note the document type decides: "03 - Nota a sentenza" gives "Nota a" and "07 -
// Commento" gives "Commento a" before the source text; other types give nullopt. A nonempty note
// gets "; " and the source text for any type. Index -1, or 1 past the single source, gives nullopt
// even with a note.
TEST(notaConFonte, FollowsTheNoteAndTheDocumentType)
{
    DocumentoInMemoria doc;
    FonteRec& f = doc.fonti.append();
    f.testo = QStringLiteral("Reg. CE 1/2003");
    f.tp = QStringLiteral("NIC");
    const struct {
        const char* nota;
        const char* td;
        qint64 indice;
        std::optional<QString> atteso;
    } casi[] = {
        {"", "03 - Nota a sentenza", 0, QStringLiteral("Nota a Reg. CE 1/2003")},
        {"", "07 - Commento", 0, QStringLiteral("Commento a Reg. CE 1/2003")},
        {"", "01 - Articolo", 0, std::nullopt},
        {"", "", 0, std::nullopt},
        {"x", "03 - Nota a sentenza", 0, QStringLiteral("x; Reg. CE 1/2003")},
        {"x", "01 - Articolo", 0, QStringLiteral("x; Reg. CE 1/2003")},
        {"x", "03", -1, std::nullopt},
        {"", "03", 1, std::nullopt}, // past the end
    };
    for (const auto& c : casi)
        EXPECT_EQ(notaConFonte(QString::fromUtf8(c.nota), QString::fromUtf8(c.td), doc, c.indice),
                  c.atteso)
            << c.nota << " / " << c.td << " / " << c.indice;
}

// Each family string maps to a tab index. "IT", the empty string and the lowercase "nic/gec" give
// -1, so the match is case-sensitive.
TEST(FamigliaFonte, EachFamilyOpensItsTab)
{
    const std::pair<const char*, int> casi[] = {{"IT", -1},   {"NIT/GEI", 0}, {"NIC/GEC", 1},
                                                {"NS/GS", 2}, {"FC", 3},      {"FS", 4},
                                                {"", -1},     {"nic/gec", -1}};
    for (const auto& [famiglia, scheda] : casi)
        EXPECT_EQ(schedaAltraFonte(QString::fromLatin1(famiglia)), scheda) << famiglia;
}

// senzaMarcaTP cuts a final "*CODE*" only when CODE is a type code such as NIC, FSCC or NS. So
// "art. 33*bis*" and "a*b*c" stay, "*NS*" becomes empty, and "**" and "*" stay. meseAccettato
// takes the empty string or an exact lowercase month name, with no spaces, digits or capitals.
TEST(ModificaFonte, OnlyATrailingTypeMarkIsCutAndMonthNamesOnly)
{
    const std::pair<const char*, const char*> testi[] = {
        {"Reg. CE 1/2003*NIC*", "Reg. CE 1/2003"},
        {"l. 5 febbraio 1992, n. 104, art. 33*bis, comma 3",
         "l. 5 febbraio 1992, n. 104, art. 33*bis, comma 3"},
        {"art. 33*bis*", "art. 33*bis*"}, // "bis" is no type code
        {"c.c. 1865*FSCC*", "c.c. 1865"},
        {"a*b*c", "a*b*c"},
        {"*NS*", ""},
        {"**", "**"},
        {"*", "*"},
        {"senza marca", "senza marca"},
    };
    for (const auto& [dato, atteso] : testi)
        EXPECT_EQ(senzaMarcaTP(QString::fromUtf8(dato)), QString::fromUtf8(atteso)) << dato;

    for (const char* buono : {"", "gennaio", "marzo", "dicembre"})
        EXPECT_TRUE(meseAccettato(QString::fromUtf8(buono))) << buono;
    for (const char* cattivo : {"Marzo", "3", "03", " marzo", "marzo ", "agosti"})
        EXPECT_FALSE(meseAccettato(QString::fromUtf8(cattivo))) << cattivo;
}

// Positions -1 and 1 fall outside the single source: they return false and write nothing. On
// success the type mark is cut from testo and the two flags come from the input. idFonte 77 and
// the deletion mark stay. lineaFonte shows the row with "DEL--" and "*NS*" after the text again.
TEST(ModificaFonte, WritesEveryFieldAndKeepsKeyAndMark)
{
    DocumentoInMemoria doc;
    FonteRec& f = doc.fonti.append();
    f.idFonte = 77;
    f.cancellato = true;
    f.decreto = true;

    FonteRec caselle;
    int n = 0;
    // caselleFonte gives pointers to FonteRec fields with their names. Writing a distinct "v1",
    // "v2", ... through each pointer lets the loop at 147 prove every field was copied and none
    // swapped.
    for (const CasellaFonte& c : caselleFonte())
        caselle.*c.campo = QStringLiteral("v%1").arg(++n);
    caselle.tp = QStringLiteral("NS");
    caselle.testo = QStringLiteral("Legge straniera*NS*");
    caselle.decreto = false;
    caselle.ordinanza = true;

    EXPECT_FALSE(ApplicaModificaFonte(doc, -1, caselle));
    EXPECT_FALSE(ApplicaModificaFonte(doc, 1, caselle));
    EXPECT_TRUE(doc.fonti[0].testo.isEmpty());

    ASSERT_TRUE(ApplicaModificaFonte(doc, 0, caselle));
    const FonteRec& g = doc.fonti[0];
    for (const CasellaFonte& c : caselleFonte())
        EXPECT_EQ(g.*c.campo, caselle.*c.campo) << c.nome;
    EXPECT_EQ(g.testo, QStringLiteral("Legge straniera"));
    EXPECT_FALSE(g.decreto);
    EXPECT_TRUE(g.ordinanza);
    EXPECT_EQ(g.idFonte, 77);
    EXPECT_TRUE(g.cancellato);
    EXPECT_EQ(lineaFonte(g), QStringLiteral("DEL--Legge straniera*NS*"));
}

// The stored translation and note of one document, to see when PreparaTesto reads them.
class PreparaTestoArchivio : public ::testing::Test {
  protected:
    // The first document stores two texts in box "3" and one in box "5". The tests expect "Title
    // translated", so the first box-3 text is the one read. The second document has no texts.
    void SetUp() override
    {
        m_db = openArchive(velk::test::copyTemplate(m_dir.path()));
        velk::test::ArchiveBuilder b(*m_db);
        velk::test::DocumentRow d;
        d.texts = {{QStringLiteral("3"), QStringLiteral("Title translated")},
                   {QStringLiteral("5"), QStringLiteral("Nota archiviata")},
                   {QStringLiteral("3"), QStringLiteral("Seconda traduzione")}};
        m_id = QString::number(b.addDocument(d));
        m_vuoto = QString::number(b.addDocument({}));
    }

    // Counts the archive's reads.
    std::function<db::Database&()> archivio()
    {
        // Each call to the returned callback counts as one read, so a case can assert that
        // PreparaTesto used memory alone.
        return [this]() -> db::Database& {
            ++m_letture;
            return *m_db;
        };
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    QString m_id;
    QString m_vuoto;
    int m_letture = 0;
};

struct CasoPrepara {
    const char* tipo;
    const char* inMemoria;
    bool nuovo;
    bool notaModificata;
    bool documentoVuoto;
    std::optional<QString> atteso;
    int letture;
};
// Lets gtest name a failing case by its type, memory text and set flags.
void PrintTo(const CasoPrepara& c, std::ostream* os)
{
    *os << c.tipo << " \"" << c.inMemoria << "\"" << (c.nuovo ? " nuovo" : "")
        << (c.notaModificata ? " nota modificata" : "") << (c.documentoVuoto ? " vuoto" : "");
}
class PreparaTestoCaso : public PreparaTestoArchivio,
                         public ::testing::WithParamInterface<CasoPrepara> {};

TEST_P(PreparaTestoCaso, ShowsMemoryThenNothingForNewThenTheStoredText)
{
    const CasoPrepara& c = GetParam();
    DocumentoInMemoria doc;
    // The same memory text goes in both translation and note, so one case table serves both types.
    doc.testoTraduzione = doc.testoNotaDoc = QString::fromUtf8(c.inMemoria);
    const StatoTesti stato{c.nuovo, c.notaModificata, c.documentoVuoto ? m_vuoto : m_id};
    EXPECT_EQ(PreparaTesto(QString::fromLatin1(c.tipo), doc, stato, archivio()), c.atteso);
    EXPECT_EQ(m_letture, c.letture);
}

// A nonempty memory text wins with no read, and a new document gives an empty text with no read.
// Otherwise the archive is read once, even when the translation is marked modified, and an empty
// stored document gives an empty text. The type name is exact: "notadoc" and "Riassunto" give
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Testi, PreparaTestoCaso,
    ::testing::Values(
        CasoPrepara{"Traduzione", "in memoria", false, false, false, QStringLiteral("in memoria"),
                    0},
        CasoPrepara{"Traduzione", "", true, false, false, QString(), 0},
        CasoPrepara{"Traduzione", "", false, false, false, QStringLiteral("Title translated"), 1},
        CasoPrepara{"Traduzione", "", false, true, false, QStringLiteral("Title translated"), 1},
        CasoPrepara{"Traduzione", "", false, false, true, QString(), 1},
        CasoPrepara{"NotaDoc", "nota viva", false, true, false, QStringLiteral("nota viva"), 0},
        CasoPrepara{"NotaDoc", "", true, false, false, QString(), 0},
        CasoPrepara{"NotaDoc", "", false, false, false, QStringLiteral("Nota archiviata"), 1},
        // A note stored in this run: an empty one is not read back.
        CasoPrepara{"NotaDoc", "", false, true, false, QString(), 0},
        CasoPrepara{"notadoc", "x", false, false, false, std::nullopt, 0},
        CasoPrepara{"Riassunto", "", false, false, false, std::nullopt, 0}));

// Only the leading number of the document text is used, so "N (modificato)" reads document N's
// box-5 note. An empty document text gives an empty result.
TEST_F(PreparaTestoArchivio, ReadsByTheLeadingNumberOfTheBox)
{
    EXPECT_EQ(testoArchiviato(*m_db, m_id + QStringLiteral(" (modificato)"), QStringLiteral("5")),
              QStringLiteral("Nota archiviata"));
    EXPECT_EQ(testoArchiviato(*m_db, QString(), QStringLiteral("5")), QString());
    // A text value that tries to be SQL is only a number that matches nothing.
    EXPECT_EQ(testoArchiviato(*m_db, QStringLiteral("0 OR 1=1"), QStringLiteral("5")), QString());
}

struct CasoImmagine {
    // t returns the descriptor of one text; its testo member points to the matching
    // DocumentoInMemoria field, read at 260.
    const TestoDocumento& (*t)();
    const char* testo;
    const char* immagine;
    bool flag;
};
void PrintTo(const CasoImmagine& c, std::ostream* os)
{
    *os << c.immagine << " " << ::testing::PrintToString(std::string(c.testo));
}
class ImmagineCaso : public ::testing::TestWithParam<CasoImmagine> {};

// Saving stores the text unchanged, leading spaces and CR LF included. It returns the plain
// picture for an empty text and the "-r" picture otherwise. Only a nonempty note sets the note
// flag.
TEST_P(ImmagineCaso, PicturesAndTheNoteFlag)
{
    const CasoImmagine& c = GetParam();
    DocumentoInMemoria doc;
    bool notaDocModificata = false;
    EXPECT_EQ(SalvaTestoDocumento(c.t(), doc, notaDocModificata, QString::fromUtf8(c.testo)),
              QString::fromLatin1(c.immagine));
    EXPECT_EQ(doc.*(c.t().testo), QString::fromUtf8(c.testo));
    EXPECT_EQ(notaDocModificata, c.flag);
}

INSTANTIATE_TEST_SUITE_P(SalvaTestoDocumento, ImmagineCaso,
                         ::testing::Values(CasoImmagine{testoTraduzione, "", "export.bmp", false},
                                           CasoImmagine{testoTraduzione, "Title", "export-r.bmp",
                                                        false},
                                           CasoImmagine{testoNotaDoc, "", "npadwrit.bmp", false},
                                           CasoImmagine{testoNotaDoc, "  nota\r\nsu due righe",
                                                        "npadwrit-r.bmp", true}));

// The flag only turns on: an empty note leaves a true flag as it was.
TEST(SalvaTestoDocumento, AnEmptyNoteNeverClearsTheFlagOnceSet)
{
    DocumentoInMemoria doc;
    bool notaDocModificata = true;
    SalvaTestoDocumento(testoNotaDoc(), doc, notaDocModificata, QString());
    EXPECT_TRUE(notaDocModificata);
}

} // namespace
