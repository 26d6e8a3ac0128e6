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
        ASSERT_TRUE(m_dir.isValid());
        m_db = test::archivioClassificazioneDiProva(m_dir.path());
        m_doc.svuota();
    }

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
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("12345")),
              QStringLiteral("CIV - Diritto civile"));
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("a1000")),
              QStringLiteral("AMM - Diritto amministrativo"));
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("99999")), std::nullopt);
    EXPECT_EQ(CercaSistematico(*m_db, QStringLiteral("1234")), std::nullopt);

    EXPECT_EQ(CercaDescrittore(*m_db, QStringLiteral("00123")), QStringLiteral("Contratto"));
    EXPECT_EQ(CercaDescrittore(*m_db, QStringLiteral("b0001")), QStringLiteral("Proprietà"));
    EXPECT_EQ(CercaDescrittore(*m_db, QStringLiteral("00999")), std::nullopt);

    EXPECT_EQ(rigaDescrittore(QStringLiteral("00123"), QStringLiteral("Contratto")),
              QStringLiteral("00123 --> Contratto"));
    EXPECT_EQ(codiceDiRigaDescrittore(QStringLiteral("00123 --> Contratto")),
              QStringLiteral("00123"));
}

TEST_F(ClassificazioneTest, PairAndStarredChecks)
{
    struct Caso {
        const char* sistematico;
        const char* descrittore;
        int coppia;      // against TabLegameDS
        int asteriscato; // against TabLegameDSA
    };
    const Caso casi[] = {
        {"12345", "00123", 0, 3},      {"12345", "00124", 1, 3},
        {"12346", "00123", 1, 3},      {"a1000", "b0001", 0, 3}, // letter case does not count
        {"12345", "*Bioetica", 1, 2},  {"12345", "*BIOETICA", 1, 2},
        {"12345", "*Fine vita", 1, 3}, // known, but under another systematic code
        {"12345", "*L'appalto", 1, 2}, // the apostrophe is a character like any other
        {"12346", "*L'appalto", 1, 3}, {"12345", "*Bioetica' OR '1'='1", 1, 3},
    };
    for (const Caso& c : casi) {
        const QString s = QString::fromUtf8(c.sistematico);
        const QString d = QString::fromUtf8(c.descrittore);
        EXPECT_EQ(CheckCoppia(*m_db, s, d), c.coppia) << c.sistematico << " " << c.descrittore;
        EXPECT_EQ(CheckAsteriscato(*m_db, s, d), c.asteriscato)
            << c.sistematico << " " << c.descrittore;
    }
}

TEST_F(ClassificazioneTest, StarredListsInOrderOfTheStarredText)
{
    // "*Bioetica" and "*BIOETICA" are one descriptor for the archive's comparison; which of
    // the two spellings the line shows is not fixed.
    const QStringList distinti = DescrittoriAsteriscati(*m_db);
    ASSERT_EQ(distinti.size(), 3);
    EXPECT_EQ(distinti[0].toLower(), QStringLiteral("*bioetica"));
    EXPECT_EQ(distinti.mid(1),
              (QStringList{QStringLiteral("*Fine vita"), QStringLiteral("*L'appalto")}));
    EXPECT_EQ(ListaAsteriscatiConSistematici(*m_db),
              (QStringList{
                  QStringLiteral("12345 --- *Bioetica"), QStringLiteral("12346 --- *BIOETICA"),
                  QStringLiteral("12346 --- *Fine vita"), QStringLiteral("12345 --- *L'appalto")}));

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
    ScriviClassificazione2000(*m_db, m_doc, true, 0, v);

    EXPECT_EQ(
        righeClassificazione(m_doc, true),
        (QStringList{QStringLiteral("0 - 12345; 00123"), QStringLiteral("1 - 12345; 00124"),
                     QStringLiteral("0 - 12345; 00123"), QStringLiteral("0 - 12345; 00123")}));
    for (qsizetype i = 1; i < m_doc.nClassificazioni(); ++i) {
        EXPECT_EQ(m_doc.classificazioni[i].id, 0);
        EXPECT_FALSE(m_doc.classificazioni[i].nuovo);
        EXPECT_FALSE(m_doc.classificazioni[i].cancellato);
    }
}

TEST_F(ClassificazioneTest, NewModeWithoutDescriptors)
{
    struct Caso {
        const char* asteriscato;
        const char* riga;
    };
    const Caso casi[] = {
        {"", "0 - 12345; "},
        {"*Bioetica", "2 - 12345; *Bioetica"},
        {"*Nuovo", "3 - 12345; *Nuovo"},
    };
    for (const Caso& c : casi) {
        m_doc.svuota();
        ImmissioneClassificazione2000 v;
        v.sistematico = QStringLiteral("12345");
        v.asteriscato = QString::fromUtf8(c.asteriscato);
        ScriviClassificazione2000(*m_db, m_doc, true, -1, v);
        EXPECT_EQ(righeClassificazione(m_doc, true), QStringList{QString::fromUtf8(c.riga)})
            << c.asteriscato;
    }
}

TEST_F(ClassificazioneTest, ModifyModeRewritesTheCurrentEntryAndKeepsItsMark)
{
    struct Caso {
        const char* descrittore;
        const char* asteriscato;
        const char* riga;
    };
    const Caso casi[] = {
        {"00124", "*Bioetica", "DEL--1 - 12346; 00124"}, // the descriptor code wins
        {"00999", "", "DEL--1 - 12346; 00999"},          // not in the table: stored all the same
        {"", "*Fine vita", "DEL--2 - 12346; *Fine vita"},
        {"", "", "DEL--0 - 12346; "},
    };
    for (const Caso& c : casi) {
        m_doc.svuota();
        elemento(QStringLiteral("12345"), QStringLiteral("00123"), 0);
        elemento(QStringLiteral("12345"), QStringLiteral("*Bioetica"), 2, true);
        ImmissioneClassificazione2000 v;
        v.sistematico = QStringLiteral("12346");
        v.righeDescrittori = {QStringLiteral("00123 --> Contratto")}; // not read in this mode
        v.descrittore = QString::fromUtf8(c.descrittore);
        v.asteriscato = QString::fromUtf8(c.asteriscato);
        ScriviClassificazione2000(*m_db, m_doc, false, 1, v);
        EXPECT_EQ(righeClassificazione(m_doc, true),
                  (QStringList{QStringLiteral("0 - 12345; 00123"), QString::fromUtf8(c.riga)}))
            << c.descrittore << c.asteriscato;
        EXPECT_EQ(m_doc.classificazioni[1].id, 77);
    }
}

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

TEST(Codice1999, TopLevelCodes)
{
    for (const char* c : {"AB", "d9", "D91", "d9x", "12"})
        EXPECT_TRUE(isCodiceRadice1999(QString::fromUtf8(c))) << c;
    for (const char* c : {"", "A", "D8X", "D912", "ABC", "1.1"})
        EXPECT_FALSE(isCodiceRadice1999(QString::fromUtf8(c))) << c;
}

TEST_F(ClassificazioneTest, Codes1999WithTheirParents)
{
    struct Caso {
        const char* codice;
        bool trovato;
        const char* descrizione;
        const char* padre;
    };
    const Caso casi[] = {
        {"d91", true, "Diritto amministrativo", ""}, // top level: no parent sought
        {"AB", true, "Due lettere", ""},
        {"D912", true, "Enti locali", "D91 - Diritto amministrativo"},
        {"d912", true, "Enti locali", "D91 - Diritto amministrativo"},
        {"D8X", true, "Tre lettere", "D9 - Diritto pubblico"},
        {"D9X1", false, "", ""}, // its parent row is missing
        {"ZZZZ", false, "", ""},
        {"D912' OR '1'='1", false, "", ""},
    };
    for (const Caso& c : casi) {
        const auto voce = CercaCodice1999(*m_db, QString::fromUtf8(c.codice));
        ASSERT_EQ(voce.has_value(), c.trovato) << c.codice;
        if (!voce)
            continue;
        EXPECT_EQ(voce->descrizione, QString::fromUtf8(c.descrizione)) << c.codice;
        EXPECT_EQ(voce->padre, QString::fromUtf8(c.padre)) << c.codice;
    }
}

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
