/*
 * Tests the creation of a new archive from a template, and the reading and updating of its
 * delivery row in TabInfo. The NewArchive fixture gives each test its own temporary folder and a
 * set of delivery data. creaNuovoArchivio writes the file and openArchive reopens it. rowOf
 * flattens the TabInfo row into texts in field order, so whole rows can be compared. Further tests
 * cover the validators for delivery code, centre and year, the lists offered for centre and year,
 * how LeggiTabInfo reads the starting number and what errors it gives, and the per-function flags
 * set by SegnaFunzioneUsata, including on archives made without those flags.
 */
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "shell/nuovoarchivio.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using namespace velk;

namespace {

// Returns an empty array when the file cannot be opened, so a file that vanished never matches a
// real SHA-256 digest.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary or lock file would show up in the
    // comparisons. Sorting by name keeps the lists comparable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList rowOf(db::Database& db)
{
    // Texts are taken in the table's field order: the four delivery fields first, then the flags.
    // That is why index 4 + 2 below is the third flag.
    db::Recordset rs = db.openTable(QStringLiteral("TabInfo"));
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.text(rs.fieldName(i));
    return out;
}

class NewArchive : public ::testing::Test {
  protected:
    QString path(const QString& name = QStringLiteral("nuovo.mdb")) const
    {
        return QDir(m_dir.path()).filePath(name);
    }
    // Only numInizio is varied by the tests. The codes are given in lower case so that their
    // capitalisation on storage can be seen.
    static InfoNuovoArchivio info(const QString& numInizio = QStringLiteral("0100"))
    {
        return {QStringLiteral("abc"), numInizio, QStringLiteral("b"), QStringLiteral("2025")};
    }
    // Each test gets a fresh empty folder, which is removed with the fixture.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(NewArchive, StoresTheDeliveryRowWithCodesInCapitals)
{
    creaNuovoArchivio(path(), info(), test::templateArchivePath());
    // Nothing but the new archive is left in the folder after creation.
    EXPECT_EQ(filesIn(m_dir.path()), QStringList{QStringLiteral("nuovo.mdb")});
    auto db = openArchive(path());
    ASSERT_EQ(db->openTable(QStringLiteral("TabInfo")).recordCount(), 1);
    // The code and the centre are stored upper-cased ('abc' becomes 'ABC', 'b' becomes 'B'). The
    // starting number keeps its leading zero, being text. Nine flags follow these four fields.
    QStringList expected = {QStringLiteral("ABC"), QStringLiteral("0100"), QStringLiteral("B"),
                            QStringLiteral("2025")};
    for (int i = 0; i < 9; ++i)
        expected << QStringLiteral("0"); // no delivery function used yet
    EXPECT_EQ(rowOf(*db), expected);
    // The reference tables came with the template.
    EXPECT_GT(db->openTable(QStringLiteral("TabRivista")).recordCount(), 0);
}

TEST_F(NewArchive, NeverTouchesAnExistingFile)
{
    const QString existing = test::copyTemplate(m_dir.path(), QStringLiteral("nuovo.mdb"));
    // Hashing before and after shows the content is untouched, not merely that the file still
    // exists.
    const QByteArray before = digest(existing);
    try {
        creaNuovoArchivio(existing, info(), test::templateArchivePath());
        FAIL() << "an existing file was accepted";
    } catch (const Error& e) {
        // The message is matched by its Italian phrase rather than in full.
        EXPECT_TRUE(e.description().contains(QStringLiteral("esiste già")))
            << e.description().toStdString();
    }
    EXPECT_EQ(digest(existing), before);
    EXPECT_EQ(filesIn(m_dir.path()), QStringList{QStringLiteral("nuovo.mdb")});
}

TEST_F(NewArchive, AFailureLeavesNoFileBehind)
{
    // A template that is no archive fails after the copy was made, a missing one before.
    const QString notAnArchive = test::makeNotAnArchive(m_dir.path(), QStringLiteral("t.txt"));
    const QString missing = path(QStringLiteral("manca.mdb"));
    for (const QString& templatePath : {notAnArchive, missing}) {
        EXPECT_THROW(creaNuovoArchivio(path(), info(), templatePath), Error);
        // After each failure the folder holds only t.txt, so no partial nuovo.mdb survives.
        EXPECT_EQ(filesIn(m_dir.path()), QStringList{QStringLiteral("t.txt")});
    }
    // A code that would name files outside the dump folder, a town for a centre, a year of two
    // digits.
    for (const auto& [campo, valore] : {std::pair{&InfoNuovoArchivio::consegna, "../x"},
                                        std::pair{&InfoNuovoArchivio::idCentroSpoglio, "Roma"},
                                        std::pair{&InfoNuovoArchivio::annoProduzione, "26"}}) {
        // Each case starts from valid data and replaces one field through its member pointer, so
        // the refusal can only come from that field.
        InfoNuovoArchivio bad = info();
        bad.*campo = QString::fromUtf8(valore);
        EXPECT_THROW(creaNuovoArchivio(path(), bad, test::templateArchivePath()), Error) << valore;
        EXPECT_EQ(filesIn(m_dir.path()), QStringList{QStringLiteral("t.txt")});
    }
}

// Each value enters every record identifier at its width: one character of the centres' list,
// in either case, and a year of four digits, offered or not.
TEST(DeliveryData, ACentreIsOneOfTheListAndAYearFourDigits)
{
    // Digits 1 to 9 and letters in either case are accepted.
    for (const char* ok : {"1", "9", "A", "b", "i", "z"})
        EXPECT_TRUE(controllaCentroSpoglio(QString::fromUtf8(ok)).isEmpty()) << ok;
    // Zero, values of several characters, padded values, punctuation and an accented letter are
    // refused, all with the same message.
    for (const char* bad : {"0", "Roma", "AB", " B", "B ", "-", "\u00e8"})
        EXPECT_EQ(controllaCentroSpoglio(QString::fromUtf8(bad)),
                  QStringLiteral("Il centro di spoglio entra nell'identificativo di ogni "
                                 "documento: deve essere uno dei codici dell'elenco, una cifra da "
                                 "1 a 9 o una lettera da A a Z."))
            << bad;
    // Any four digits pass, even 0000: the year is checked for its shape only.
    for (const char* ok : {"2025", "2031", "1999", "0000"})
        EXPECT_TRUE(controllaAnnoProduzione(QString::fromUtf8(ok)).isEmpty()) << ok;
    // Two digits, five digits, padding and a letter O in place of a zero are all refused with one
    // message.
    for (const char* bad : {"26", "20266", " 2026", "2026 ", "2O26", "\uff12\uff10\uff12\uff16"})
        EXPECT_EQ(controllaAnnoProduzione(QString::fromUtf8(bad)),
                  QStringLiteral("L'anno di produzione entra nell'identificativo di ogni "
                                 "documento: deve essere di quattro cifre."))
            << bad;
}

TEST(DeliveryCode, RefusesWhatCannotNameAFileInTheDumpFolder)
{
    // Letters, digits, a dash, an inner dot or space, and exactly 20 characters are allowed.
    for (const char* ok : {"ABC", "q2025-01", "a.b", "Consegna 7", "12345678901234567890"})
        EXPECT_TRUE(controllaConsegna(QString::fromUtf8(ok)).isEmpty()) << ok;
    // Path separators, dot-dot, a drive colon, wildcard and redirection characters and a tab are
    // refused, because the code becomes part of file names in the dump folder.
    for (const char* bad :
         {"../x", "..", "a/b", "a\\b", "c:", "a*", "a?", "a\"b", "<a", "a>", "a|b", "a\tb"})
        EXPECT_FALSE(controllaConsegna(QString::fromUtf8(bad)).isEmpty()) << bad;

    const QString prefisso = QStringLiteral("La consegna dà il nome ai file della consegna: ");
    // Each refusal is the shared prefix followed by its own reason. A code made only of spaces
    // counts as empty, and 21 characters is one past the limit.
    const std::pair<const char*, const char*> rifiuti[] = {
        {"", "non può essere vuota."},
        {"   ", "non può essere vuota."},
        {" ABC", "non può cominciare né finire con uno spazio o con un punto."},
        {"ABC ", "non può cominciare né finire con uno spazio o con un punto."},
        {".ABC", "non può cominciare né finire con uno spazio o con un punto."},
        {"ABC.", "non può cominciare né finire con uno spazio o con un punto."},
        {"123456789012345678901", "non può superare i 20 caratteri."},
    };
    for (const auto& [codice, perche] : rifiuti)
        EXPECT_EQ(controllaConsegna(QString::fromUtf8(codice)),
                  prefisso + QString::fromUtf8(perche))
            << codice;
}

TEST(DeliveryData, CentreCodesYearsAndCompleteness)
{
    const QStringList centri = centriSpoglio();
    // There are 35 codes: the digits 1 to 9 and 26 letters, with no zero. The join fixes their
    // exact order as well.
    ASSERT_EQ(centri.size(), 35);
    EXPECT_EQ(centri.join(QString()), QStringLiteral("123456789ABCDEFGHJKILMNOPQRSTUVWXYZ"));
    // Given 2026, the offer runs from the year before to four years after: 2025 to 2030.
    EXPECT_EQ(anniProduzione(2026), (QStringList{QStringLiteral("2025"), QStringLiteral("2026"),
                                                 QStringLiteral("2027"), QStringLiteral("2028"),
                                                 QStringLiteral("2029"), QStringLiteral("2030")}));

    const InfoNuovoArchivio full{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("B"),
                                 QStringLiteral("2025")};
    EXPECT_TRUE(informazioniComplete(full));
    // Copies the complete data, blanks or changes one field, and reports completeness, so each
    // check isolates one field.
    auto without = [&](QString InfoNuovoArchivio::*field, const QString& value) {
        InfoNuovoArchivio i = full;
        i.*field = value;
        return informazioniComplete(i);
    };
    EXPECT_FALSE(without(&InfoNuovoArchivio::consegna, {}));
    EXPECT_FALSE(without(&InfoNuovoArchivio::numInizio, {}));
    EXPECT_FALSE(without(&InfoNuovoArchivio::idCentroSpoglio, {}));
    // A field still holding its prompt placeholder counts as missing, just like an empty one.
    EXPECT_FALSE(without(&InfoNuovoArchivio::idCentroSpoglio, kSegnapostoCentro));
    EXPECT_FALSE(without(&InfoNuovoArchivio::annoProduzione, {}));
    EXPECT_FALSE(without(&InfoNuovoArchivio::annoProduzione, kSegnapostoAnno));
    // A typed value that only resembles the prompt is a value.
    EXPECT_TRUE(without(&InfoNuovoArchivio::idCentroSpoglio, QStringLiteral("centro spoglio")));
}

namespace {

struct CasoNumInizio {
    const char* numInizio;
    qint64 numero;
};
// Prints the case by its text, so gtest names a failing parameter readably instead of dumping the
// struct's bytes.
void PrintTo(const CasoNumInizio& c, std::ostream* os)
{
    *os << '"' << c.numInizio << '"';
}
// Reuses the NewArchive folder and helpers, with the case as the test parameter.
class NumInizioCaso : public NewArchive, public ::testing::WithParamInterface<CasoNumInizio> {};

} // namespace

TEST_P(NumInizioCaso, LeggiTabInfoReadsTheLeadingNumberWithoutA16BitLimit)
{
    const QString file = path(QStringLiteral("a.mdb"));
    // The starting number is stored as given; LeggiTabInfo then reads it.
    creaNuovoArchivio(file, info(QString::fromUtf8(GetParam().numInizio)),
                      test::templateArchivePath());
    auto db = openArchive(file);
    const DatiConsegna d = LeggiTabInfo(*db);
    EXPECT_EQ(d.numeroRecord, GetParam().numero);
    EXPECT_EQ(d.consegna, QStringLiteral("ABC"));
    // prefissoDocID is the year followed by the upper-cased centre: '2025' + 'B'.
    EXPECT_EQ(d.prefissoDocID, QStringLiteral("2025B"));
}

// The starting text is read by its leading number: '12a' gives 12, 'abc' gives 0, a leading space
// is skipped, '2.5' gives 2, and 40000 comes back whole.
INSTANTIATE_TEST_SUITE_P(NumeriIniziali, NumInizioCaso,
                         ::testing::Values(CasoNumInizio{"0100", 100}, CasoNumInizio{"12a", 12},
                                           CasoNumInizio{"abc", 0}, CasoNumInizio{"40000", 40000},
                                           CasoNumInizio{" 7", 7}, CasoNumInizio{"2.5", 2}));

TEST_F(NewArchive, LeggiTabInfoNamesWhatIsMissing)
{
    // A bare copy of the template has an empty TabInfo.
    const QString file = test::copyTemplate(m_dir.path());
    auto db = openArchive(file);
    try {
        LeggiTabInfo(*db);
        FAIL() << "no delivery row was accepted";
    } catch (const Error& e) {
        // An empty table is reported through ErrNoCurrentRecord rather than with a message of its
        // own.
        EXPECT_EQ(e.number(), ErrNoCurrentRecord);
    }
    // This row has everything except NumInizio, so the error must name that field.
    db->execute(QStringLiteral("INSERT INTO TabInfo (Consegna, IDCentroSpoglio, AnnoProduzione) "
                               "VALUES ('A', 'B', '2025')"));
    try {
        LeggiTabInfo(*db);
        FAIL() << "a row without NumInizio was accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("NumInizio")))
            << e.description().toStdString();
    }

    // The shared variables get the same reasons, for the command to show.
    ModuleVelkEditor state;
    state.dbArchivio = db;
    // Returns the thrown description, or an empty string when nothing was thrown, which then fails
    // the comparison.
    const auto descrizione = [&state] {
        try {
            LeggiTabInfo(state);
        } catch (const Error& e) {
            return e.description();
        }
        return QString();
    };
    EXPECT_EQ(descrizione(),
              QStringLiteral("Dati della consegna incompleti: manca il valore di 'NumInizio'."));
    db->close();
    // After close, the same call gives the no-archive message instead of the missing-field one.
    EXPECT_EQ(descrizione(), QStringLiteral("Nessun archivio aperto: aprire prima un archivio."));
}

TEST_F(NewArchive, SegnaFunzioneUsataSetsOneFlagAndPassesOverOlderArchives)
{
    creaNuovoArchivio(path(), info(), test::templateArchivePath());
    auto db = openArchive(path());
    const QStringList before = rowOf(*db);
    // Function '3' sets the third flag, which is index 4 + 2 in the row.
    SegnaFunzioneUsata(*db, QStringLiteral("3"));
    QStringList expected = before;
    expected[4 + 2] = QStringLiteral("1"); // StampaCompleta
    EXPECT_EQ(rowOf(*db), expected);
    // Out-of-range numbers, a padded number, plain text and an empty string change nothing and
    // throw nothing.
    for (const char* other : {"0", "10", "03", "x", ""})
        SegnaFunzioneUsata(*db, QString::fromLatin1(other));
    EXPECT_EQ(rowOf(*db), expected);

    // Made before the error-display flags existed: the row stays as it was.
    const QString old = test::makePreUsageFlagArchive(m_dir.path());
    auto oldDb = openArchive(old);
    oldDb->execute(QStringLiteral("INSERT INTO TabInfo (Consegna, NumInizio, IDCentroSpoglio, "
                                  "AnnoProduzione, Storico) VALUES ('A', '1', 'B', '2025', '0')"));
    const QStringList oldRow = rowOf(*oldDb);
    // The older archive has no column for function 7, and the call passes over it without error.
    SegnaFunzioneUsata(*oldDb, QStringLiteral("7"));
    EXPECT_EQ(rowOf(*oldDb), oldRow);
    // Function 1 still works there, its flag being the fifth field.
    SegnaFunzioneUsata(*oldDb, QStringLiteral("1"));
    EXPECT_EQ(rowOf(*oldDb)[4], QStringLiteral("1"));
}
