/*
 * Tests the platform helpers the rest of the program builds on. They cover val for reading leading
 * numbers, half-even rounding, document identifiers, conversion to one-byte code pages and case
 * folding. They also cover CRLF text files written through an output file that must be committed,
 * the Italian reasons for write failures, and the salted administrator password in settings. Most
 * tests are table-driven and stream a case label on failure.
 */
#include "model/docid.h"
#include "platform/accodamento.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace velk;

TEST(Numbers, ValReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0100", 100}, {"12a", 12},    {"abc", 0},    {"1001/bis", 1001},
        {"  42", 42},  {"1 2 3", 123}, {"-7", -7},    {"3.75x", 3.75},
        {"", 0},       {"&H1F", 31},   {"2e3", 2000}, {"2e", 2},
        {".5", 0.5},   {"+", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, RoundingGoesHalfToEven)
{
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values that are
    // not ties round to the nearest integer.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    EXPECT_EQ(roundHalfEven(40000.0), 40000); // past the old 16-bit limit
}

TEST(DocIdentifier, PadsToFourDigitsAndNeverCuts)
{
    // The number follows year and centre, zero-padded to four digits; 40001 keeps all five.
    EXPECT_EQ(docID(QStringLiteral("2026"), QStringLiteral("A"), 7), QStringLiteral("2026A0007"));
    EXPECT_EQ(docID(QStringLiteral("2026"), QStringLiteral("A"), 1234),
              QStringLiteral("2026A1234"));
    EXPECT_EQ(docID(QStringLiteral("2026"), QStringLiteral("A"), 40001),
              QStringLiteral("2026A40001"));
}

TEST(CodePages, OneByteForEveryCharacter)
{
    EXPECT_EQ(toOem(QStringLiteral("è")), QByteArray("\x8a"));
    EXPECT_EQ(toOem(QStringLiteral("àèéìòù")), QByteArray("\x85\x8a\x82\x8d\x95\x97"));
    EXPECT_EQ(toAnsi(QStringLiteral("è€")), QByteArray("\xe8\x80"));
    // A letter with a macron falls back to its base letter.
    EXPECT_EQ(toOem(QStringLiteral("ā")), QByteArray("a")); // plain letter where there is one
    const QString mixed = QStringLiteral("Forlì – €") + QString::fromUcs4(U"\U0001F600");
    // The nine characters of 'Forlì – €' plus one character outside the BMP, which is a surrogate
    // pair, give ten bytes: the pair becomes a single byte.
    EXPECT_EQ(toOem(mixed).size(), 10);
    EXPECT_EQ(toAnsi(mixed).size(), 10);
    EXPECT_EQ(fromOem(toOem(QStringLiteral("Città"))), QStringLiteral("Città"));
}

// Text pasted from a word processor carries typographic quotes and dashes, which the OEM code
// page lacks: the dump gets their plain form, as the platform's best fit gives it, not "?".
TEST(CodePages, TypographicPunctuationGetsItsPlainForm)
{
    // The euro sign has no OEM byte and becomes '?'.
    const std::pair<const char*, QByteArray> casi[] = {
        {"dell’Unione", "dell'Unione"},     {"‘a’ ‚b‛", "'a' 'b'"},
        {"“danno” „x‟", "\"danno\" \"x\""}, {"artt. 1–3 — 5 ‐ 6 − 7", "artt. 1-3 - 5 - 6 - 7"},
        {"Forlì €", "Forl\x8d ?"},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(toOem(QString::fromUtf8(testo)), atteso) << testo;
    // The ANSI code page has them: they stay.
    EXPECT_EQ(toAnsi(QStringLiteral("’“”–")), QByteArray("\x92\x93\x94\x96"));
}

// The whole-text conversions read a table made once; the rules work one character at a time.
// Every UTF-16 unit gives the same byte either way in both code pages, alone and inside one long
// text, and a character outside the BMP gives one "?" wherever it stands.
TEST(CodePages, WholeTextGivesTheBytesOfEachCharacterAlone)
{
    const struct {
        const char* nome;
        // Function pointers let the same checks run for both code pages.
        QByteArray (*testo)(QStringView);
        void (*accoda)(QByteArray&, QStringView);
        char (*carattere)(QChar);
    } codifiche[] = {{"ANSI", toAnsi, appendAnsi, ansiChar}, {"OEM", toOem, appendOem, oemChar}};
    for (const auto& c : codifiche) {
        QString tutti;
        QByteArray attesi;
        // All 65536 UTF-16 units, lone surrogates included, are converted one at a time and
        // compared with the single-character rule.
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const QChar ch{char16_t(u)};
            ASSERT_EQ(c.testo(QStringView(&ch, 1)), QByteArray(1, c.carattere(ch)))
                << c.nome << " U+" << std::hex << unsigned(u);
            // Surrogates are left out of the long text, so it holds no pairs and every unit maps
            // as it does alone.
            if (!ch.isSurrogate()) {
                tutti += ch;
                attesi += c.carattere(ch);
            }
        }
        EXPECT_EQ(c.testo(tutti), attesi) << c.nome;
        QByteArray accodati("inizio ");
        // The append form must add after the existing bytes without changing them.
        c.accoda(accodati, tutti);
        EXPECT_EQ(accodati, "inizio " + attesi) << c.nome;

        const QChar alto{char16_t(0xD83D)}, basso{char16_t(0xDE00)};
        // High then low forms a valid pair and gives one '?'. A low before a high, or a high at
        // the end, are lone units, and each converts as it would alone.
        const QString coppie = QStringLiteral("a") + alto + basso + QStringLiteral("b") + basso +
                               alto + QStringLiteral("c") + alto;
        EXPECT_EQ(c.testo(coppie), QByteArray("a?b") + c.carattere(basso) + c.carattere(alto) +
                                       'c' + c.carattere(alto))
            << c.nome;
    }
}

TEST(TextFolding, InPlaceFoldingEqualsTheProgramsFoldForEveryCodePoint)
{
    // Every code point, in texts of a few thousand: the contains function folds in place.
    for (char32_t da = 0; da <= 0x10FFFF; da += 4096) {
        QString testo;
        for (char32_t c = da; c < da + 4096 && c <= 0x10FFFF; ++c)
            if (c < 0xD800 || c > 0xDFFF)
                testo += QString::fromUcs4(&c, 1);
        QString piegato = testo;
        foldTextInPlace(piegato);
        ASSERT_EQ(piegato, foldText(testo)) << "from U+" << std::hex << unsigned(da);
    }
    // A lone surrogate is kept as it is, while the letters around it fold.
    QString solitario = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
    foldTextInPlace(solitario);
    EXPECT_EQ(solitario, QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"));
}

TEST(TextFiles, CrLfAnsiLinesComeBackUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("errori.TEST"));
    const QStringList lines = {QStringLiteral("2026A0001 - titolo mancante"), QString(),
                               QStringLiteral("perché è così"), QStringLiteral("ultima")};
    {
        // The block scope closes the OutputFile after commit, before the file is read back.
        OutputFile out(path, OutputFile::Mode::Replace);
        ASSERT_TRUE(out.open());
        TextWriter w(out.device());
        for (const QString& l : lines)
            w.writeLine(l);
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(out.commit());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Lines end with CRLF, and each accented letter takes one byte in the ANSI code page.
    EXPECT_TRUE(bytes.endsWith("ultima\r\n"));
    EXPECT_TRUE(bytes.contains("perch\xe9 \xe8 cos\xec\r\n"));
    bool ok = false;
    // The empty line survives the round trip, and ok reports a successful read.
    EXPECT_EQ(readAnsiLines(path, &ok), lines);
    EXPECT_TRUE(ok);

    // A run that never commits leaves the earlier file as it was; an append adds to it.
    {
        OutputFile out(path, OutputFile::Mode::Replace);
        ASSERT_TRUE(out.open());
        TextWriter(out.device()).writeLine(QStringLiteral("a metà"));
    }
    EXPECT_EQ(readAnsiLines(path), lines);
    {
        OutputFile out(path, OutputFile::Mode::Append);
        ASSERT_TRUE(out.open());
        TextWriter(out.device()).writeLine(QStringLiteral("in coda"));
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(readAnsiLines(path), lines + QStringList{QStringLiteral("in coda")});
}

TEST(TextFiles, AnOutputThatCannotBeWrittenSaysWhyInItalianAndChangesNothing)
{
    QTemporaryDir dir;
    const QString cartella = dir.filePath(QStringLiteral("uscita"));
    ASSERT_TRUE(QDir().mkpath(QDir(cartella).filePath(QStringLiteral("dentro"))));
    struct Caso {
        const char* nome;
        QString path;
        QString perche;
    };
    std::vector<Caso> casi = {
        {"una cartella", cartella, QStringLiteral("è una cartella, non un file.")},
        {"cartella mancante", dir.filePath(QStringLiteral("manca/uscita")),
         QStringLiteral("la cartella del file non esiste.")},
    };
    const QString protetto = dir.filePath(QStringLiteral("protetto"));
    // Root ignores file permissions, so the read-only case is added only for other users.
    if (::geteuid() != 0) {
        QFile f(protetto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFileDevice::ReadOwner);
        casi.push_back({"sola lettura", protetto,
                        QStringLiteral("accesso negato (file o cartella in sola lettura).")});
    }
    // A snapshot of the folder, so each failure can be shown to leave no file behind, temporary
    // ones included.
    const QStringList prima = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const Caso& c : casi) {
        const QString atteso = QStringLiteral("Impossibile scrivere il file '%1': %2")
                                   .arg(QDir::toNativeSeparators(c.path), c.perche);
        // A replaced output, an appended one, and the batch run's working copy of one.
        const std::function<void()> modi[] = {
            [&] { scriviFileUscita(c.path, OutputFile::Mode::Replace, [](QIODevice*) {}); },
            [&] { scriviFileUscita(c.path, OutputFile::Mode::Append, [](QIODevice*) {}); },
            [&] { AccodamentoLotto().prepara(c.path); },
        };
        for (const auto& modo : modi) {
            SCOPED_TRACE(c.nome);
            try {
                modo();
                ADD_FAILURE() << "written";
            } catch (const Error& e) {
                // The message names the path with native separators, followed by the Italian
                // reason.
                EXPECT_EQ(e.description().toStdString(), atteso.toStdString());
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), prima);
        }
    }

    // The system's other reasons in Italian too; one of the program's own passes as it is.
    const auto sistema = [](int numero) { return QString::fromLocal8Bit(std::strerror(numero)); };
    // causaErroreFile works from the message text, so the system's own wording is passed in. An
    // unlisted error gives a generic text with its code.
    EXPECT_EQ(causaErroreFile(sistema(ENOSPC)), QStringLiteral("disco pieno."));
    EXPECT_EQ(causaErroreFile(sistema(EIO)), QStringLiteral("errore del disco o della rete."));
    EXPECT_EQ(causaErroreFile(sistema(EXDEV)),
              QStringLiteral("errore del sistema (codice %1).").arg(EXDEV));
    EXPECT_EQ(causaErroreFile(QStringLiteral("file to open is a directory")),
              QStringLiteral("è una cartella, non un file."));
    // A reason already in Italian comes back unchanged.
    EXPECT_EQ(causaErroreFile(QStringLiteral("impossibile riservare il file temporaneo.")),
              QStringLiteral("impossibile riservare il file temporaneo."));
}

TEST(Settings, AdministratorPasswordIsKeptAsASaltedHash)
{
    resetSetting(Setting::AdminPassword);
    // After a reset a default password applies. The check is case-sensitive, and the default is
    // not stored in clear.
    EXPECT_TRUE(checkAdminPassword(QStringLiteral("$pune$")));
    EXPECT_FALSE(checkAdminPassword(QStringLiteral("$PUNE$")));
    EXPECT_FALSE(setting(Setting::AdminPassword).toString().contains(QStringLiteral("pune")));

    // A new password replaces the default, which is then refused.
    setAdminPassword(QStringLiteral("nuova"));
    const QString stored = setting(Setting::AdminPassword).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("nuova")));
    EXPECT_TRUE(checkAdminPassword(QStringLiteral("nuova")));
    EXPECT_FALSE(checkAdminPassword(QStringLiteral("$pune$")));
    setAdminPassword(QStringLiteral("nuova"));
    EXPECT_NE(setting(Setting::AdminPassword).toString(), stored); // a fresh salt every time
    // Reset at the end, so other tests start from the default.
    resetSetting(Setting::AdminPassword);
}
