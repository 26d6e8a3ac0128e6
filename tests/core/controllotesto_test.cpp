/*
 * Tests ControlloTesto spelling and grammar checks, nomiDiRiferimento, the opening of Dizionario
 * and the riassunto helpers. The Controllo fixture points the personal word list into a temporary
 * folder, opens the Italian and English dictionaries before each test, and restores both settings
 * afterwards. A check works as a cursor: corrente() gives the current finding or nothing. ignora,
 * ignoraTutto, cambia, cambiaTutto and aggiungi each act on that finding and move on, and testo()
 * returns the text as changed so far. The helpers walk a check by ignoring every finding and
 * collect rule, found text and first proposal.
 */
#include "platform/database.h"
#include "platform/dizionario.h"
#include "platform/settings.h"
#include "subeditors/controllotesto.h"
#include "subeditors/parolenote.h"
#include "subeditors/riassunto.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// One finding of a check: its rule, the text found and the first proposal.
struct Trovata {
    RegolaControllo regola;
    QString testo;
    // The first proposal, or an empty string when the finding has none, because QList::value(0) on
    // an empty list returns a default value.
    QString proposta;
    // Defaulted equality compares all three fields, so whole vectors of findings can be compared
    // at once.
    bool operator==(const Trovata&) const = default;
};

// Every check here writes its personal list into a folder of its own.
class Controllo : public ::testing::Test {
  protected:
    // Each test starts with an empty personal list of its own. The dictionary folder is put back
    // to its default, so a test that moved it cannot affect the next one. A failed ASSERT here
    // stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_cartella.isValid());
        setSetting(Setting::ListaPersonale, m_cartella.filePath(QStringLiteral("personale.dic")));
        resetSetting(Setting::CartellaDizionari);
        m_it = Dizionario::apri(kLinguaItaliana);
        m_en = Dizionario::apri(kLinguaInglese);
        ASSERT_TRUE(m_it && m_en) << "the Hunspell dictionaries it_IT and en_US are needed";
    }
    void TearDown() override
    {
        // Both settings are restored so later tests do not see this test's paths.
        resetSetting(Setting::ListaPersonale);
        resetSetting(Setting::CartellaDizionari);
    }

    // Walks the whole check, ignoring every finding.
    static std::vector<Trovata> tutte(ControlloTesto& c)
    {
        std::vector<Trovata> lista;
        // Loops while a current finding exists.
        while (const auto& s = c.corrente()) {
            lista.push_back({s->regola, s->testo, s->proposte.value(0)});
            // Without this step the loop would see the same finding forever.
            c.ignora();
            // Caps the walk at 51 findings, so a check that never runs out still ends.
            if (lista.size() > 50)
                break;
        }
        return lista;
    }
    // Every finding of a grammar check (spelling included) of a text in "it" or "en".
    std::vector<Trovata> trovate(const char* lingua, const QString& testo,
                                 const QStringList& nomi = {})
    {
        // "en" selects the English dictionary and any other string selects Italian. `nomi` lists
        // extra words the check must accept.
        ControlloTesto c(testo, ControlloTesto::Tipo::Grammaticale,
                         QLatin1String(lingua) == QLatin1String("en") ? m_en : m_it, nomi);
        return tutte(c);
    }
    // Keeps only the found texts, in the order the check reports them.
    static QStringList parole(ControlloTesto& c)
    {
        QStringList lista;
        for (const Trovata& t : tutte(c))
            lista << t.testo;
        return lista;
    }

    // Removed together with the fixture, taking the personal list with it.
    QTemporaryDir m_cartella;
    std::shared_ptr<Dizionario> m_it;
    std::shared_ptr<Dizionario> m_en;
};

} // namespace

TEST_F(Controllo, SpellingFlagsOnlyRealMisspellings)
{
    const struct {
        const char* lingua;
        const char* testo;
        QStringList attese;
    } casi[] = {
        {"it", "Il giudice ha rigettato l'apello.", {"apello"}},
        {"it", "art. 2043 c.c.", {}},
        {"it",
         "Ai sensi del d.lgs. n. 165/2001, cfr. l. 44/2001 e artt. 3 e 4 cost., v. "
         "anche la S.p.A. di cui al capo XIV, sez. III, e al d.P.R. 3bis.",
         {}},
        {"it", "Un po' di contrato, dell'ambiente e dell'apello.", {"contrato", "apello"}},
        {"it", "Nel dekk'ambiente.", {"dekk'"}},
        {"it", "L\u2019apello e l\u2019ambiente.", {"apello"}},
        {"it", "Il contratto.Il giudice", {}},
        {"it", "la sentenza sociale-economicca", {"economicca"}},
        {"en", "The court's judgment was wrogn, e.g. in art. 5 of the courts' rules.", {"wrogn"}},
        {"en", "The court rigettato the apeal.", {"rigettato", "apeal"}},
    };
    for (const auto& caso : casi) {
        // A spelling-only check. The cases show that an elided stem is flagged with its apostrophe
        // ("dekk'"), that a curly apostrophe splits words like a straight one, and that only the
        // misspelt part of a hyphenated compound is reported.
        ControlloTesto c(QString::fromUtf8(caso.testo), ControlloTesto::Tipo::Ortografico,
                         QLatin1String(caso.lingua) == QLatin1String("en") ? m_en : m_it);
        EXPECT_EQ(parole(c), caso.attese) << caso.testo;
    }
}

TEST_F(Controllo, LegalWritingRaisesNoFinding)
{
    const struct {
        const char* lingua;
        const char* testo;
    } casi[] = {
        // Article suffixes after a number or a letter.
        {"it", "Gli artt. 2-ter e 2 quater, il comma 1-bis, la lett. a-bis) e l'art. 3 "
               "octiesdecies."},
        // Acronyms, plain and mixed.
        {"it", "La CEDU, il TAR, il TFUE, l'INAIL, il DPCM, la PA, il CdA e la Corte EDU."},
        // Latin phrases where they stand whole.
        {"it", "Efficacia erga omnes ed ex tunc, ius variandi, nullità ex lege, vizio di ultra "
               "petita, decisione de plano e principio iura novit curia."},
        // Review and citation abbreviations.
        {"it", "In Foro it., 2006, I, 2326; Giur. it., 2019, 15; Riv. dir. civ., 1998, II, pag. "
               "231 ss.; Giust. civ., 2001, cit.; v. op. cit.; Cass. civ., sez. lav."},
        // Legal vocabulary, with its endings.
        {"it", "Il dibattito giuslavoristico sul sinallagma, la nomofilachia, la ricorribilità "
               "e gli amministrativisti, le tesi giuslavoristiche."},
        // Lower-case numerals where numerals stand.
        {"it", "Si vedano la lett. ii), il n. iv, i punti i, ii e iii, i nn. iv-vi e i criteri "
               "(iii) e iv) del capo XIV."},
        // Numbers, dotted abbreviations, addresses.
        {"it", "Oltre 1.000 persone; d.lgs. n. 165/2001, d.P.R., S.p.A., c.c. e c.p.c.; testi "
               "su www.giustizia-amministrativa.it, scrivere a segreteria.civile@tribunale.it."},
        {"en", "The CJEU and the ECtHR applied Article 6 ECHR erga omnes and ex tunc, and the "
               "ne bis in idem principle under Article 4-bis."},
    };
    // The grammar check includes spelling, so each text must be clean on both counts.
    for (const auto& caso : casi)
        EXPECT_EQ(trovate(caso.lingua, QString::fromUtf8(caso.testo)), std::vector<Trovata>{})
            << caso.testo;
}

TEST_F(Controllo, CommonFaultsAreCaughtWithTheirCorrectionFirst)
{
    using R = RegolaControllo;
    const struct {
        const char* lingua;
        const char* testo;
        Trovata attesa; // the one finding; an empty proposal: any
    } casi[] = {
        {"it", "Nullo ex art. 1418 c.c.. La Corte lo conferma.", {R::PuntoDoppio, "..", "."}},
        {"it", "Respinta.. Il ricorrente ha appellato.", {R::PuntoDoppio, "..", "."}},
        {"it",
         "Il diritto è reale.la sua tutela è piena.",
         {R::SpazioDopoPunteggiatura, ".", ". "}},
        {"it",
         "Si applica l'art. 2043 c.c.Il danno va provato.",
         {R::SpazioDopoPunteggiatura, ".", ". "}},
        {"it", "Questo è un'altro caso.", {R::Ortografia, "un'altro", "un altro"}},
        {"it", "Un’altro caso.", {R::Ortografia, "Un’altro", "Un altro"}},
        {"it", "Qual'è il termine?", {R::Ortografia, "Qual'è", "Qual è"}},
        {"it", "La Corte ha chiarito un pò la questione.", {R::Ortografia, "pò", "po'"}},
        {"it",
         "Si applica sopratutto ai consumatori.",
         {R::Ortografia, "sopratutto", "soprattutto"}},
        {"it", "Il ricorso è inammissibile perchè tardivo.", {R::Ortografia, "perchè", "perché"}},
        {"it", "E' inammissibile il ricorso.", {R::Ortografia, "E'", "È"}},
        {"it", "Il dl n. 18 del 2020.", {R::Ortografia, "dl", ""}},
        {"it", "Previsto dall'art. 2043 cc e da altre leggi.", {R::Ortografia, "cc", "c.c."}},
        {"it", "Previsto dall'art. 2043 cc.", {R::Ortografia, "cc", "c.c"}},
        // A word of a Latin phrase or an article suffix out of its place.
        {"it", "Gli effetti sono omnes.", {R::Ortografia, "omnes", ""}},
        {"it", "Per la ter volta.", {R::Ortografia, "ter", ""}},
        {"en",
         "The claim was dismissed.The applicant appealed.",
         {R::SpazioDopoPunteggiatura, ".", ". "}},
    };
    for (const auto& caso : casi) {
        std::vector<Trovata> f = trovate(caso.lingua, QString::fromUtf8(caso.testo));
        ASSERT_EQ(f.size(), 1u) << caso.testo;
        // An empty expected proposal means any proposal is accepted: the found one is cleared so
        // only rule and text are compared.
        if (caso.attesa.proposta.isEmpty())
            f[0].proposta.clear();
        // The actual proposal is printed, to show what the check offered on a mismatch.
        EXPECT_EQ(f[0], caso.attesa) << caso.testo << " -> " << f[0].proposta.toStdString();
    }
}

TEST_F(Controllo, TheLikeliestWordIsOfferedFirst)
{
    const struct {
        const char* lingua;
        const char* refuso;
        const char* giusta;
    } casi[] = {
        {"it", "apello", "appello"},       {"it", "contrato", "contratto"},
        {"it", "ricorente", "ricorrente"}, {"it", "giurisprudneza", "giurisprudenza"},
        {"it", "nullita", "nullità"},      {"it", "legitimità", "legittimità"},
        {"it", "cuasa", "causa"},          {"it", "obbligazzione", "obbligazione"},
        {"it", "sinalagma", "sinallagma"}, {"en", "apeal", "appeal"},
    };
    for (const auto& caso : casi) {
        ControlloTesto c(QString::fromUtf8(caso.refuso), ControlloTesto::Tipo::Ortografico,
                         QLatin1String(caso.lingua) == QLatin1String("en") ? m_en : m_it);
        // ASSERT returns from the whole test, so a word that raises no finding ends the remaining
        // cases too.
        ASSERT_TRUE(c.corrente()) << caso.refuso;
        // Only the first proposal is checked, since that is the one offered by default.
        EXPECT_EQ(c.corrente()->proposte.value(0), QString::fromUtf8(caso.giusta)) << caso.refuso;
    }
}

TEST_F(Controllo, TheArchiveReferenceNamesAreKnownWords)
{
    auto db = test::openTemplateCopy();
    // Names are read from the archive's reference tables.
    const QStringList nomi = nomiDiRiferimento(*db);
    EXPECT_TRUE(nomi.contains(QStringLiteral("Cass.")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("Rivista di diritto civile")));

    // A review's title word, and a region named in an English abstract.
    const struct {
        const char* lingua;
        const char* testo;
        const char* ignota;
    } casi[] = {
        {"it", "Lo scritto, apparso in Criminalia, è citato.", "Criminalia"},
        {"en", "The TAR Lazio ruled.", "Lazio"},
    };
    for (const auto& caso : casi) {
        const QString testo = QString::fromUtf8(caso.testo);
        // Without the names the check raises exactly one finding, the unknown name itself; with
        // them it raises none.
        const std::vector<Trovata> senza = trovate(caso.lingua, testo);
        ASSERT_EQ(senza.size(), 1u) << caso.testo;
        EXPECT_EQ(senza.front().testo, QLatin1String(caso.ignota));
        EXPECT_EQ(trovate(caso.lingua, testo, nomi), std::vector<Trovata>{}) << caso.testo;
    }

    // An archive without most reference tables gives the names it has.
    QTemporaryDir cartella;
    // A new, empty database with a single table, to show that missing tables do not stop the
    // lookup.
    auto parziale = db::Database::open(cartella.filePath(QStringLiteral("p.db")),
                                       db::Database::OpenMode::Create);
    parziale->executeScript(QStringLiteral("CREATE TABLE TabRivista (Cper TEXT);"
                                           "INSERT INTO TabRivista VALUES ('RDC');"));
    EXPECT_EQ(nomiDiRiferimento(*parziale), QStringList{QStringLiteral("RDC")});
}

TEST_F(Controllo, ChangingAWordGivesBackTheWholeTextWithItsLineBreaks)
{
    // A spelling-only check, so the double space is not reported. The change must keep every CRLF,
    // the blank line and the double space.
    ControlloTesto c(QStringLiteral("Il giudice ha rigettato\r\nl'apello.\r\n\r\nFine  qui."),
                     ControlloTesto::Tipo::Ortografico, m_it);
    ASSERT_TRUE(c.corrente());
    EXPECT_EQ(c.corrente()->testo, QStringLiteral("apello"));
    EXPECT_TRUE(c.corrente()->proposte.contains(QStringLiteral("appello")));
    c.cambia(QStringLiteral("appello"));
    EXPECT_FALSE(c.corrente());
    EXPECT_EQ(c.testo(), QStringLiteral("Il giudice ha rigettato\r\nl'appello.\r\n\r\nFine  qui."));

    // An elided prefix is proposed as a prefix, with the apostrophe the text uses.
    ControlloTesto p(QStringLiteral("Nel dekk\u2019ambiente."), ControlloTesto::Tipo::Ortografico,
                     m_it);
    ASSERT_TRUE(p.corrente());
    // Every proposal for the elided stem ends with the same U+2019 apostrophe the text used.
    for (const QString& proposta : p.corrente()->proposte)
        EXPECT_TRUE(proposta.endsWith(QChar(0x2019))) << proposta.toStdString();
}

TEST_F(Controllo, ChangeAllIgnoreAllAndIgnoreOnce)
{
    const QString testo = QStringLiteral("Il contrato, un contrato e il contrato.");
    {
        ControlloTesto c(testo, ControlloTesto::Tipo::Ortografico, m_it);
        // Replaces the current word and every later occurrence of it, so all three are corrected
        // and no finding remains.
        c.cambiaTutto(QStringLiteral("contratto"));
        EXPECT_FALSE(c.corrente());
        EXPECT_EQ(c.testo(), QStringLiteral("Il contratto, un contratto e il contratto."));
    }
    {
        ControlloTesto c(testo, ControlloTesto::Tipo::Ortografico, m_it);
        // Skips all three occurrences and leaves the text unchanged.
        c.ignoraTutto();
        EXPECT_FALSE(c.corrente());
        EXPECT_EQ(c.testo(), testo);
    }
    {
        ControlloTesto c(testo, ControlloTesto::Tipo::Ortografico, m_it);
        // Ignoring once moves to the second occurrence. "Il " takes three characters and
        // "contrato, un " another thirteen, so searching from 5 finds the second at offset 16.
        c.ignora();
        ASSERT_TRUE(c.corrente());
        EXPECT_EQ(c.corrente()->inizio, testo.indexOf(QStringLiteral("contrato"), 5));
        // Changing the second occurrence moves on to the third; the ignored first one stays
        // misspelt.
        c.cambia(QStringLiteral("contratto"));
        ASSERT_TRUE(c.corrente());
        c.cambia(QStringLiteral("contratto"));
        EXPECT_FALSE(c.corrente());
        EXPECT_EQ(c.testo(), QStringLiteral("Il contrato, un contratto e il contratto."));
    }
}

TEST_F(Controllo, AWordAddedToThePersonalListIsAcceptedByLaterChecks)
{
    {
        ControlloTesto c(QStringLiteral("Il Velkeditore e l'Apellante."),
                         ControlloTesto::Tipo::Ortografico, m_it);
        ASSERT_TRUE(c.corrente());
        EXPECT_EQ(c.corrente()->testo, QStringLiteral("Velkeditore"));
        // Returns true once the word is written to the personal list, then moves to the next
        // finding.
        EXPECT_TRUE(c.aggiungi());
        ASSERT_TRUE(c.corrente());
        EXPECT_EQ(c.corrente()->testo, QStringLiteral("Apellante"));
    }
    QFile lista(setting(Setting::ListaPersonale).toString());
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    // The list holds one word per line, each ending in a newline.
    EXPECT_EQ(lista.readAll(), QByteArray("Velkeditore\n"));
    // A later check, even with the English dictionary, accepts the added word in both
    // capitalisations.
    ControlloTesto c(QStringLiteral("Velkeditore, VELKEDITORE"), ControlloTesto::Tipo::Ortografico,
                     m_en);
    EXPECT_EQ(parole(c), QStringList());

    // A list that cannot be written: the word still passes for the rest of this check.
    setSetting(Setting::ListaPersonale,
               m_cartella.filePath(QStringLiteral("personale.dic/dentro/lista.dic")));
    // "Parolona" raises no finding, so the first finding is "Zumzum".
    ControlloTesto d(QStringLiteral("Parolona Zumzum e Zumzum"), ControlloTesto::Tipo::Ortografico,
                     m_it);
    ASSERT_TRUE(d.corrente());
    EXPECT_EQ(d.corrente()->testo, QStringLiteral("Zumzum"));
    // Writing fails, yet the second "Zumzum" is skipped too, so no finding is left.
    EXPECT_FALSE(d.aggiungi());
    EXPECT_FALSE(d.corrente());
}

namespace {

struct CasoGrammatica {
    const char* testo;
    std::vector<Trovata> attese;
};
// GoogleTest prints a failing parameter through this, showing its text.
void PrintTo(const CasoGrammatica& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.testo));
}
// Inherits the Controllo fixture, so every parameter gets the same setup and dictionaries.
class Grammatica : public Controllo, public ::testing::WithParamInterface<CasoGrammatica> {};

using R = RegolaControllo;

} // namespace

TEST_P(Grammatica, FindsWhatTheRulesSay)
{
    const CasoGrammatica& caso = GetParam();
    ControlloTesto c(QString::fromUtf8(caso.testo), ControlloTesto::Tipo::Grammaticale, m_it);
    // Every finding, spelling included, in text order.
    std::vector<Trovata> trovate = tutte(c);
    // Spelling proposals are the dictionary's; only the grammar's own are fixed here.
    for (size_t i = 0; i < trovate.size() && i < caso.attese.size(); ++i)
        if (trovate[i].regola == R::Ortografia)
            trovate[i].proposta = caso.attese[i].proposta;
    // Checked apart from the loops, which stop at the shorter list.
    EXPECT_EQ(trovate.size(), caso.attese.size());
    for (size_t i = 0; i < trovate.size() && i < caso.attese.size(); ++i) {
        // Cast to int so GoogleTest can print the rule on failure.
        EXPECT_EQ(int(trovate[i].regola), int(caso.attese[i].regola)) << i;
        EXPECT_EQ(trovate[i].testo, caso.attese[i].testo) << i;
        EXPECT_EQ(trovate[i].proposta, caso.attese[i].proposta) << i;
    }
}

// Dotted thousands, decimal commas, times and citation numbers raise no spacing fault.
// Abbreviations and an ellipsis do not end a sentence. An unmatched bracket or quote has no
// proposal. Spaces at the start or end of a line are not reported.
INSTANTIATE_TEST_SUITE_P(
    GrammarRules, Grammatica,
    ::testing::ValuesIn(std::vector<CasoGrammatica>{
        {"il il contratto", {{R::ParolaRipetuta, "il il", "il"}}},
        {"1.000 euro", {}},
        {"l. 44/2001", {}},
        {"1,5 per cento alle ore 10:30.", {}},
        {"Il contratto  è nullo.", {{R::SpazioDoppio, "  ", " "}}},
        {"Il contratto , però, è nullo !",
         {{R::SpazioPrimaPunteggiatura, " ,", ","}, {R::SpazioPrimaPunteggiatura, " !", "!"}}},
        {"nullo,però;così:fine",
         {{R::SpazioDopoPunteggiatura, ",", ", "},
          {R::SpazioDopoPunteggiatura, ";", "; "},
          {R::SpazioDopoPunteggiatura, ":", ": "}}},
        {"Il contratto è nullo. il giudice", {{R::MinuscolaInizioFrase, "il", "Il"}}},
        {"Ai sensi dell'art. 5 cost. e v. anche il d.lgs. n. 3 e così via... il resto", {}},
        {"Si veda (art. 5 e [nota",
         {{R::ParentesiSpaiata, "(", ""}, {R::ParentesiSpaiata, "[", ""}}},
        {"Vedi a) primo; b) secondo) e (terzo)", {{R::ParentesiSpaiata, ")", ""}}},
        {"Il \u00abcontratto e il \"patto\" e \"nullo",
         {{R::VirgoletteSpaiate, "\u00ab", ""}, {R::VirgoletteSpaiate, "\"", ""}}},
        {"  Rientro a inizio riga  \r\ne fine riga.", {}},
        // Spelling runs with the grammar check, in text order.
        {"Il giudice ha rigettato l'apello  ora.",
         {{R::Ortografia, "apello", "spello"}, {R::SpazioDoppio, "  ", " "}}},
    }));

TEST_F(Controllo, ChangingGrammarFindingsOneAfterTheOther)
{
    const struct {
        const char* testo;
        const char* corretto;
    } casi[] = {
        {"il il il contratto", "il contratto"},
        {"Il contratto ,nullo.", "Il contratto, nullo."},
        {"Riga uno  con\r\n\r\nriga due  fine. e poi", "Riga uno con\r\n\r\nriga due fine. E poi"},
    };
    for (const auto& caso : casi) {
        ControlloTesto c(QString::fromUtf8(caso.testo), ControlloTesto::Tipo::Grammaticale, m_it);
        // Applies the first proposal up to 20 times, and each change finds the next fault. "il il
        // il contratto" becomes "il il contratto", then "il contratto".
        for (int passi = 0; c.corrente() && passi < 20; ++passi)
            c.cambia(c.corrente()->proposte.value(0));
        EXPECT_EQ(c.testo(), QString::fromUtf8(caso.corretto));
    }
    // The last finding ignored: the text stays as the user left it.
    ControlloTesto c(QStringLiteral("il il contratto  nullo"), ControlloTesto::Tipo::Grammaticale,
                     m_it);
    // Skips the repeated-word finding, leaving the double space as the current finding.
    c.ignoraTutto();
    ASSERT_TRUE(c.corrente());
    EXPECT_EQ(c.corrente()->regola, RegolaControllo::SpazioDoppio);
    // The repeated word stays, while the double space becomes one.
    c.cambia(QStringLiteral(" "));
    EXPECT_FALSE(c.corrente());
    EXPECT_EQ(c.testo(), QStringLiteral("il il contratto nullo"));
}

TEST_F(Controllo, AMissingDictionaryIsReportedAsMissing)
{
    QTemporaryDir vuota;
    // An empty folder as the dictionary folder; TearDown restores it.
    setSetting(Setting::CartellaDizionari, vuota.path());
    EXPECT_FALSE(Dizionario::esiste(kLinguaItaliana));
    EXPECT_EQ(Dizionario::apri(kLinguaItaliana), nullptr);
}

TEST(Riassunto, StoreAndPicture)
{
    // Only CRLF pairs are removed. In "c\r\r\nd" the lone CR stays and the pair after it goes,
    // giving "c\rd".
    EXPECT_EQ(testoDaSalvare(QStringLiteral("abc\r\ndef")), QStringLiteral("abcdef"));
    EXPECT_EQ(testoDaSalvare(QStringLiteral("a\rb\nc\r\r\nd")), QStringLiteral("a\rb\nc\rd"));
    // Empty text gives one picture name and any other text gives the other.
    EXPECT_EQ(immagineTesto(QString()), QStringLiteral("write.bmp"));
    EXPECT_EQ(immagineTesto(QStringLiteral("x")), QStringLiteral("write-r.bmp"));
    // Code "3" gives a mode whose text member is testoEnglishAbstract; code "4" gives no mode.
    EXPECT_EQ(modoRiassunto(QStringLiteral("3"))->testo, &DocumentoInMemoria::testoEnglishAbstract);
    EXPECT_EQ(modoRiassunto(QStringLiteral("4")), nullptr);
}
