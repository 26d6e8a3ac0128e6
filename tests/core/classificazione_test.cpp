/*
 * Tests the classification lookups and the writers that fill a document's classification entries,
 * against a fixture archive and an in-memory document. ClassificazioneTest builds a fresh archive
 * in a temporary directory before each test and empties the document. Its elemento helper seeds
 * entries with id 77, so tests can tell kept entries from the ones the writers create.
 * Parameterised suites cover the pair and starred checks, the 2000 writer in new and modify modes,
 * and the 1999 code lookup with its parent. Results are read through righeClassificazione, whose
 * lines read "value - systematic; descriptor", with a "DEL--" prefix on entries marked as deleted.
 */
#include "subeditors/classificazione.h"

#include "platform/errors.h"
#include "support/classificazionefixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

class ClassificazioneTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The ASSERT aborts the test if the temporary directory could not be made, before the
        // archive is built inside it.
        ASSERT_TRUE(m_dir.isValid());
        m_db = test::archivioClassificazioneDiProva(m_dir.path());
        // Emptying the document means each test starts with no classification entries.
        m_doc.svuota();
    }

    // Appends an entry and returns it for further changes. The id is fixed at 77, so the tests can
    // check that an existing entry kept its id while the writers' new entries get 0.
    ElementoRec& elemento(const QString& primo, const QString& secondo, int valore,
                          bool cancellato = false)
    {
        ElementoRec& e = m_doc.classificazioni.append();
        e.id = 77;
        e.primo = primo;
        e.secondo = secondo;
        e.valore = valore;
        e.cancellato = cancellato;
        return e;
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    DocumentoInMemoria m_doc;
};

TEST_F(ClassificazioneTest, CodesAreFoundWhateverTheirLetterCase)
{
    // "a1000" is found whatever its letter case, while "1234" is not found, which shows that the
    // whole code is matched and not a prefix of "12345".
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("12345")),
              QStringLiteral("CIV - Diritto civile"));
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("a1000")),
              QStringLiteral("AMM - Diritto amministrativo"));
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("99999")), std::nullopt);
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("1234")), std::nullopt);

    EXPECT_EQ(CercaDescrittore(*m_db, QStringLiteral("00123")), QStringLiteral("Contratto"));
    EXPECT_EQ(CercaDescrittore(*m_db, QStringLiteral("b0001")), QStringLiteral("Proprietà"));
    EXPECT_EQ(CercaDescrittore(*m_db, QStringLiteral("00999")), std::nullopt);

    // rigaDescrittore joins code and text with " --> ", and codiceDiRigaDescrittore reads the code
    // back from such a line.
    EXPECT_EQ(rigaDescrittore(QStringLiteral("00123"), QStringLiteral("Contratto")),
              QStringLiteral("00123 --> Contratto"));
    EXPECT_EQ(codiceDiRigaDescrittore(QStringLiteral("00123 --> Contratto")),
              QStringLiteral("00123"));
}

// One row of the check table. The two ints are the numbers the checks must return for the pair.
struct CasoCheck {
    const char* sistematico;
    const char* descrittore;
    int coppia;      // against TabLegameDS
    int asteriscato; // against TabLegameDSA
};
// Lets gtest name a failing case by its two codes.
void PrintTo(const CasoCheck& c, std::ostream* os)
{
    *os << c.sistematico << " " << c.descrittore;
}
class CheckCaso : public ClassificazioneTest, public ::testing::WithParamInterface<CasoCheck> {};

// Both checks run on the same pair, so one case pins down both results.
TEST_P(CheckCaso, PairAndStarredChecks)
{
    const QString s = QString::fromUtf8(GetParam().sistematico);
    const QString d = QString::fromUtf8(GetParam().descrittore);
    EXPECT_EQ(CheckCoppia(*m_db, s, d), GetParam().coppia);
    EXPECT_EQ(CheckAsteriscato(*m_db, s, d), GetParam().asteriscato);
}

// In these cases a pair returns 0 when it is linked and 1 when it is not. A starred text returns 2
// when it is linked to the code and 3 otherwise. The last case, with quotes and OR inside the
// text, gives 3 like any text not linked to 12345, so it is matched as plain text.
INSTANTIATE_TEST_SUITE_P(
    Coppie, CheckCaso,
    ::testing::Values(CasoCheck{"12345", "00123", 0, 3}, CasoCheck{"12345", "00124", 1, 3},
                      CasoCheck{"12346", "00123", 1, 3},
                      CasoCheck{"a1000", "b0001", 0, 3}, // letter case does not count
                      CasoCheck{"12345", "*Bioetica", 1, 2}, CasoCheck{"12345", "*BIOETICA", 1, 2},
                      // known, but under another systematic code
                      CasoCheck{"12345", "*Fine vita", 1, 3},
                      // the apostrophe is a character like any other
                      CasoCheck{"12345", "*L'appalto", 1, 2},
                      CasoCheck{"12346", "*L'appalto", 1, 3},
                      CasoCheck{"12345", "*Bioetica' OR '1'='1", 1, 3}));

TEST_F(ClassificazioneTest, StarredListsInOrderOfTheStarredText)
{
    // "*Bioetica" and "*BIOETICA" are one descriptor for the archive's comparison; which of
    // the two spellings the line shows is not fixed.
    const QStringList distinti = DescrittoriAsteriscati(*m_db);
    ASSERT_EQ(distinti.size(), 3);
    EXPECT_EQ(distinti[0].toLower(), QStringLiteral("*bioetica"));
    // After the merged Bioetica line, the remaining texts follow in text order.
    EXPECT_EQ(distinti.mid(1),
              (QStringList{QStringLiteral("*Fine vita"), QStringLiteral("*L'appalto")}));
    // This list keeps one line per link, so both spellings appear, each with its own systematic
    // code, ordered by the starred text regardless of letter case.
    EXPECT_EQ(ListaAsteriscatiConSistematici(*m_db),
              (QStringList{
                  QStringLiteral("12345 --- *Bioetica"), QStringLiteral("12346 --- *BIOETICA"),
                  QStringLiteral("12346 --- *Fine vita"), QStringLiteral("12345 --- *L'appalto")}));

    // With TabLegameDSA emptied, both lists come back empty rather than failing.
    m_db->execute(QStringLiteral("DELETE FROM TabLegameDSA"));
    EXPECT_TRUE(DescrittoriAsteriscati(*m_db).isEmpty());
    EXPECT_TRUE(ListaAsteriscatiConSistematici(*m_db).isEmpty());
}

TEST_F(ClassificazioneTest, NewModeAppendsOneEntryPerDescriptorInListOrder)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    ImmissioneClassificazione2000 v;
    v.sistematico = QStringLiteral("12345");
    v.righeDescrittori = {QStringLiteral("00124 --> Successioni"),
                          QStringLiteral("00123 --> Contratto"),
                          QStringLiteral("00123 --> Contratto")};
    v.descrittore = QStringLiteral("00125");     // typed but not added: ignored
    v.asteriscato = QStringLiteral("*Bioetica"); // ignored when the list has lines
    // New mode appends after the existing entry and leaves it untouched. Each new entry's value is
    // the CheckCoppia result for its descriptor (1 for 00124, 0 for 00123), and the repeated list
    // line yields two entries.
    ScriviClassificazione2000(*m_db, m_doc, true, 0, v);

    EXPECT_EQ(
        righeClassificazione(m_doc, true),
        (QStringList{QStringLiteral("0 - 12345; 00123"), QStringLiteral("1 - 12345; 00124"),
                     QStringLiteral("0 - 12345; 00123"), QStringLiteral("0 - 12345; 00123")}));
    // The loop starts at 1 to skip the seeded entry with id 77. The appended entries have id 0 and
    // neither flag set.
    for (qsizetype i = 1; i < m_doc.nClassificazioni(); ++i) {
        EXPECT_EQ(m_doc.classificazioni[i].id, 0);
        EXPECT_FALSE(m_doc.classificazioni[i].nuovo);
        EXPECT_FALSE(m_doc.classificazioni[i].cancellato);
    }
}

struct CasoNuova {
    const char* asteriscato;
    const char* riga;
};
void PrintTo(const CasoNuova& c, std::ostream* os)
{
    *os << '"' << c.asteriscato << '"';
}
class NuovaCaso : public ClassificazioneTest, public ::testing::WithParamInterface<CasoNuova> {};

// With no descriptor lines, the single new entry takes the starred text and stores the
// CheckAsteriscato result as its value. That is 0 with no text, 2 for a text linked to 12345, and
// 3 for one the archive lacks. Index -1 is passed, since new mode needs no current entry.
TEST_P(NuovaCaso, NewModeWithoutDescriptors)
{
    ImmissioneClassificazione2000 v;
    v.sistematico = QStringLiteral("12345");
    v.asteriscato = QString::fromUtf8(GetParam().asteriscato);
    ScriviClassificazione2000(*m_db, m_doc, true, -1, v);
    EXPECT_EQ(righeClassificazione(m_doc, true), QStringList{QString::fromUtf8(GetParam().riga)});
}

INSTANTIATE_TEST_SUITE_P(Asteriscati, NuovaCaso,
                         ::testing::Values(CasoNuova{"", "0 - 12345; "},
                                           CasoNuova{"*Bioetica", "2 - 12345; *Bioetica"},
                                           CasoNuova{"*Nuovo", "3 - 12345; *Nuovo"}));

struct CasoModifica {
    const char* descrittore;
    const char* asteriscato;
    const char* riga;
};
void PrintTo(const CasoModifica& c, std::ostream* os)
{
    *os << '"' << c.descrittore << "\" \"" << c.asteriscato << '"';
}
class ModificaCaso : public ClassificazioneTest,
                     public ::testing::WithParamInterface<CasoModifica> {};

// Modify mode on index 1 rewrites that entry in place. Its systematic code, descriptor and value
// change, while its id stays 77 and its deletion mark survives.
TEST_P(ModificaCaso, ModifyModeRewritesTheCurrentEntryAndKeepsItsMark)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    elemento(QStringLiteral("12345"), QStringLiteral("*Bioetica"), 2, true);
    ImmissioneClassificazione2000 v;
    v.sistematico = QStringLiteral("12346");
    v.righeDescrittori = {QStringLiteral("00123 --> Contratto")}; // not read in this mode
    v.descrittore = QString::fromUtf8(GetParam().descrittore);
    v.asteriscato = QString::fromUtf8(GetParam().asteriscato);
    ScriviClassificazione2000(*m_db, m_doc, false, 1, v);
    EXPECT_EQ(righeClassificazione(m_doc, true), (QStringList{QStringLiteral("0 - 12345; 00123"),
                                                              QString::fromUtf8(GetParam().riga)}));
    EXPECT_EQ(m_doc.classificazioni[1].id, 77);
}

// The stored value follows the check of whatever ends up stored: 1 for an unlinked pair, 2 for a
// linked starred text, and 0 when there is no descriptor.
INSTANTIATE_TEST_SUITE_P(
    Voci, ModificaCaso,
    ::testing::Values(
        CasoModifica{"00124", "*Bioetica", "DEL--1 - 12346; 00124"}, // the descriptor code wins
        CasoModifica{"00999", "", "DEL--1 - 12346; 00999"}, // not in the table: stored all the same
        CasoModifica{"", "*Fine vita", "DEL--2 - 12346; *Fine vita"},
        CasoModifica{"", "", "DEL--0 - 12346; "}));

// Index -1 and index 1, one past the single entry, both name no current entry. So in modify mode
// neither the 2000 nor the 1999 writer changes the document.
TEST_F(ClassificazioneTest, ModifyModeWithoutACurrentEntryStoresNothing)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    ImmissioneClassificazione2000 v;
    v.sistematico = QStringLiteral("12346");
    for (const qsizetype indice : {qsizetype(-1), qsizetype(1)}) {
        ScriviClassificazione2000(*m_db, m_doc, false, indice, v);
        ScriviClassificazione1999(m_doc, false, indice, QStringLiteral("D91"));
    }
    EXPECT_EQ(righeClassificazione(m_doc, true), QStringList{QStringLiteral("0 - 12345; 00123")});
}

// Dropping TabLegameDS makes the pair check throw. Both writer modes let the Error out, and the
// document still holds only its first entry, so nothing is appended or rewritten before the
// failing check.
TEST_F(ClassificazioneTest, AFailedCheckLeavesTheDocumentAsItWas)
{
    elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
    m_db->execute(QStringLiteral("DROP TABLE TabLegameDS"));
    ImmissioneClassificazione2000 v;
    v.sistematico = QStringLiteral("12345");
    v.righeDescrittori = {QStringLiteral("00123 --> Contratto"),
                          QStringLiteral("00124 --> Successioni")};
    EXPECT_THROW(ScriviClassificazione2000(*m_db, m_doc, true, -1, v), Error);
    v.descrittore = QStringLiteral("00124");
    EXPECT_THROW(ScriviClassificazione2000(*m_db, m_doc, false, 0, v), Error);
    EXPECT_EQ(righeClassificazione(m_doc, true), QStringList{QStringLiteral("0 - 12345; 00123")});
}

// All two-character codes in the list count as top level, and so do some three-character ones.
// "D8X" and "ABC" show that not every three-character code does, and the tested empty, one- and
// four-character codes are refused.
TEST(Codice1999, TopLevelCodes)
{
    for (const char* c : {"AB", "d9", "D91", "d9x", "12"})
        EXPECT_TRUE(isCodiceRadice1999(QString::fromUtf8(c))) << c;
    for (const char* c : {"", "A", "D8X", "D912", "ABC", "1.1"})
        EXPECT_FALSE(isCodiceRadice1999(QString::fromUtf8(c))) << c;
}

struct Caso1999 {
    const char* codice;
    bool trovato;
    const char* descrizione;
    const char* padre;
};
void PrintTo(const Caso1999& c, std::ostream* os)
{
    *os << c.codice;
}
class Codice1999Caso : public ClassificazioneTest,
                       public ::testing::WithParamInterface<Caso1999> {};

// For cases expected to be missing, only absence is checked. A found entry carries its description
// and its parent as "code - description", which is empty at top level.
TEST_P(Codice1999Caso, FoundWithItsParent)
{
    const Caso1999& c = GetParam();
    const auto voce = CercaCodice1999(*m_db, QString::fromUtf8(c.codice));
    ASSERT_EQ(voce.has_value(), c.trovato);
    if (!voce)
        return;
    EXPECT_EQ(voce->descrizione, QString::fromUtf8(c.descrizione));
    EXPECT_EQ(voce->padre, QString::fromUtf8(c.padre));
}

// "d912" gets the same result as "D912", so the lookup ignores letter case. The quoted OR text
// finds nothing, so it is matched as plain text.
INSTANTIATE_TEST_SUITE_P(
    Codici, Codice1999Caso,
    ::testing::Values(Caso1999{"d91", true, "Diritto amministrativo", ""}, // top level: no parent
                      Caso1999{"AB", true, "Due lettere", ""},
                      Caso1999{"D912", true, "Enti locali", "D91 - Diritto amministrativo"},
                      Caso1999{"d912", true, "Enti locali", "D91 - Diritto amministrativo"},
                      Caso1999{"D8X", true, "Tre lettere", "D9 - Diritto pubblico"},
                      Caso1999{"D9X1", false, "", ""}, // its parent row is missing
                      Caso1999{"ZZZZ", false, "", ""}, Caso1999{"D912' OR '1'='1", false, "", ""}));

// The 1999 writer stores the code as typed, keeping lowercase, with value 0 and no deletion mark.
// New mode appends a second entry and leaves the marked one as it is; modify mode on index 0
// rewrites that entry and clears its mark.
TEST_F(ClassificazioneTest, Storing1999CodesClearsTheDeletionMark)
{
    elemento(QStringLiteral("D91"), QString(), 0, true);
    ScriviClassificazione1999(m_doc, true, 0, QStringLiteral("d912"));
    EXPECT_EQ(righeClassificazione(m_doc, true),
              (QStringList{QStringLiteral("DEL--0 - D91; "), QStringLiteral("0 - d912; ")}));
    ScriviClassificazione1999(m_doc, false, 0, QStringLiteral("AB"));
    EXPECT_EQ(righeClassificazione(m_doc, true),
              (QStringList{QStringLiteral("0 - AB; "), QStringLiteral("0 - d912; ")}));
}

} // namespace
