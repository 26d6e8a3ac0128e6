/*
 * Tests the record writer and the helpers around it. ScriviRecord writes one record as a header
 * line, a field count and one tagged line per field, and folds long values onto continuation
 * lines. AggiungiCampo splits long text into several fields. docID and tagNota build identifiers
 * and note tags. A full delivery through scriviConsegna is checked against tabellaTagCampo. Every
 * check writes into an in-memory QBuffer and reads the bytes back through righe, which splits them
 * at CR LF only.
 */
#include "export/esportaconsegna.h"
#include "export/recordesportazione.h"
#include "model/docid.h"
#include "model/tabinfo.h"
#include "platform/textfile.h"
#include "support/esportazione.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Writes one record into a fresh in-memory buffer and returns its bytes. A failed write is
// reported as a test failure, but whatever bytes were written are still returned and compared.
QByteArray scrivi(const CampiRecord& campi)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ScriviRecord(&buffer, campi));
    return buffer.data();
}

// The lines of a dump, split at CR LF only (a lone LF is part of a value).
QList<QByteArray> righe(const QByteArray& dump)
{
    QList<QByteArray> out;
    qsizetype inizio = 0;
    while (inizio < dump.size()) {
        const qsizetype fine = dump.indexOf("\r\n", inizio);
        // A trailing fragment with no CR LF fails the test and is dropped, so an unterminated last
        // line cannot pass unnoticed.
        EXPECT_GE(fine, 0) << "the last line has no CR LF";
        if (fine < 0)
            break;
        out << dump.mid(inizio, fine - inizio);
        // Skips the two bytes of the CR LF so the next line starts right after it.
        inizio = fine + 2;
    }
    return out;
}

// Concatenates pezzo volte times; zero gives an empty string.
QString ripeti(const QString& pezzo, qsizetype volte)
{
    QString s;
    for (qsizetype i = 0; i < volte; ++i)
        s += pezzo;
    return s;
}

// n characters, a blank at every position (1-based) in `blank`, letters elsewhere.
QString conBlank(qsizetype n, std::initializer_list<qsizetype> blank)
{
    // Each position in blank must lie in 1..n, because it is shifted to a 0-based index before the
    // write.
    QString s(n, QLatin1Char('x'));
    for (const qsizetype p : blank)
        s[p - 1] = QLatin1Char(' ');
    return s;
}

} // namespace

TEST(ScriviRecord, IdentifierCountAndTaggedLines)
{
    const CampiRecord campi = {{tag::kDocID, QStringLiteral("2005A0012")},
                               {tag::kNumeroRecord, QStringLiteral("AP=2005 NP=A0012")}};
    // The dump starts with the DocID alone on a line, then the field count "2". Each field follows
    // as its two-character tag (" 1", " 2") directly followed by its value, and every line ends
    // with CR LF.
    EXPECT_EQ(scrivi(campi), QByteArray("2005A0012\r\n2\r\n 12005A0012\r\n 2AP=2005 NP=A0012\r\n"));
}

TEST(ScriviRecord, FoldsLongValuesAfterTheLastBlankAtOrBefore245)
{
    struct Caso {
        const char* nome;
        QString valore;
        // Lengths exclude the two-character tag and the TAB that ends each continuation line.
        QList<qsizetype> pezzi; // characters of the value on each line
    };
    // Puts blanks at positions 10, 20, …, 600.
    QString ogniDieci(600, QLatin1Char('y'));
    for (qsizetype p = 10; p <= 600; p += 10)
        ogniDieci[p - 1] = QLatin1Char(' ');
    // Worked case for the 600 string with a blank every 10: the last blank at or before 245 is at
    // 240, so the first line has 240 characters. Counting 245 more from there, the last blank is
    // at 480, giving another 240, and 120 remain. Blanks at 100 and 260 cut after 100, since 260
    // is past 245; the 200 left then fit on one line.
    const Caso casi[] = {
        {"245 characters: one line", QString(245, QLatin1Char('a')), {245}},
        {"246, the 245th a blank", conBlank(246, {245}), {245, 1}},
        {"246, the only blank the 10th", conBlank(246, {10}), {10, 236}},
        {"300, blanks at 100 and 260", conBlank(300, {100, 260}), {100, 200}},
        {"600, a blank every 10", ogniDieci, {240, 240, 120}},
        {"300 without a blank: cut hard", QString(300, QLatin1Char('z')), {245, 55}},
        {"blank-free 600", QString(600, QLatin1Char('z')), {245, 245, 110}},
        {"empty", QString(), {0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QList<QByteArray> l =
            righe(scrivi({{tag::kDocID, QStringLiteral("2005A0001")}, {tag::kSommario, c.valore}}));
        // The lines are the DocID line, the count, the DocID field, then one line per piece of the
        // folded value.
        ASSERT_EQ(l.size(), 3 + c.pezzi.size());
        // The count stays 2 however many lines the value takes.
        EXPECT_EQ(l[1], "2");
        QByteArray riunito;
        for (qsizetype i = 0; i < c.pezzi.size(); ++i) {
            QByteArray riga = l[3 + i];
            ASSERT_TRUE(riga.startsWith(" 9"));
            const bool ultima = i == c.pezzi.size() - 1;
            // Every line but the last of a folded value ends with a TAB, which is not part of the
            // value.
            EXPECT_EQ(riga.endsWith('\t'), !ultima);
            // Strips the tag and, except on the last line, the trailing TAB, leaving only the
            // value's characters.
            riga = riga.mid(2, riga.size() - 2 - (ultima ? 0 : 1));
            EXPECT_EQ(riga.size(), c.pezzi[i]);
            // When the value has a blank, each cut falls right after one. Blank-free values are
            // cut hard at 245, so their pieces need not end in a blank.
            if (!ultima && c.valore.contains(QLatin1Char(' '))) {
                EXPECT_TRUE(riga.endsWith(' '));
            }
            riunito += riga;
        }
        EXPECT_EQ(riunito, c.valore.toLatin1()) << "tags and TABs dropped give the value back";
    }
}

TEST(ScriviRecord, ValueBytesAsStoredExceptTheCodePage)
{
    const QString cr = QStringLiteral("abc\r\ndef");
    // Backslash, caret, pipe and control code 6 must come through unchanged.
    const QString segni = QStringLiteral("a\\b^c|d") + QChar(6) + QStringLiteral(".");
    const QByteArray dump = scrivi({{tag::kDocID, QStringLiteral("2005A0001")},
                                    {tag::kSommario, cr},
                                    {tag::kTitolo, QStringLiteral("è")},
                                    {tag::kRiferimentoEsteso, segni}});
    // The CR LF inside the Sommario value is written raw. "è" becomes the single byte 0x8A. The
    // count is 4, one for each field.
    EXPECT_EQ(dump, QByteArray("2005A0001\r\n4\r\n 12005A0001\r\n 9abc\r\ndef\r\n 6\x8A\r\n"
                               "21a\\b^c|d\x06.\r\n"));

    // A CR LF inside a value counts two characters of the 245.
    const QString lungo = QString(240, QLatin1Char('a')) + QStringLiteral("\r\nbb c");
    ASSERT_EQ(lungo.size(), 246);
    const QList<QByteArray> l =
        righe(scrivi({{tag::kDocID, QStringLiteral("2005A0001")}, {tag::kSommario, lungo}}));
    // Trace: 240 "a", then CR LF, which makes 242 characters, then "bb " reaches 245 with a blank
    // at 245, so the fold comes there. Split at CR LF this gives the DocID line, the count, the
    // DocID field, " 9aaa…", "bb \t" and " 9c".
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[4], "bb \t");
    EXPECT_EQ(l[5], " 9c");

    // The same letter in an error line keeps the ANSI code.
    QBuffer errori;
    errori.open(QIODevice::WriteOnly);
    // TextWriter ends the line with CR LF and writes è as 0xE8, unlike the 0x8A in the dump.
    TextWriter(&errori).writeLine(QStringLiteral("è"));
    EXPECT_EQ(errori.data(), QByteArray("\xE8\r\n"));
}

TEST(ScriviRecord, CountsFieldsNotLinesAndRecordsFollowEachOther)
{
    const CampiRecord primo = {{tag::kDocID, QStringLiteral("2005A0001")},
                               {tag::kNumeroRecord, QStringLiteral("AP=2005 NP=A0001")},
                               {tag::kSommario, conBlank(300, {150})}};
    const CampiRecord secondo = {{tag::kDocID, QStringLiteral("2005A0002")},
                                 {tag::kNumeroRecord, QStringLiteral("AP=2005 NP=A0002")}};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ScriviRecord(&buffer, primo);
    ScriviRecord(&buffer, secondo);
    const QList<QByteArray> l = righe(buffer.data());
    // The first record takes 6 lines: the DocID line, the count, two short fields and a Sommario
    // folded at its blank at 150 into 150 + 150. The second takes 4 lines.
    ASSERT_EQ(l.size(), 6 + 4);
    // Three fields, although the folded Sommario fills two lines.
    EXPECT_EQ(l[1], "3");
    EXPECT_EQ(l[6], "2005A0002") << "no empty line between records";

    // The count has no 16-bit limit.
    CampiRecord molti(40000, CampoRecord{tag::kFonti, QStringLiteral("x")});
    // The first field is replaced so the record still starts with its DocID.
    molti[0] = {tag::kDocID, QStringLiteral("2005A0001")};
    EXPECT_EQ(righe(scrivi(molti))[1], "40000");
}

TEST(AggiungiCampo, SplitsAfterTheLastBlankAtOrBefore1000)
{
    CampiRecord campi = {{tag::kDocID, QStringLiteral("2005A0001")}};
    // Exactly 1000 characters, the last one a blank.
    const QString mille = ripeti(QStringLiteral("abcdefghi "), 100);
    // Returns the new field count: the DocID plus one Riassunto field.
    EXPECT_EQ(AggiungiCampo(campi, mille, tag::kRiassunto), 2);
    EXPECT_EQ(campi.last().contenuto, mille);

    const QString milleUno = mille + QLatin1Char('z');
    // At 1001 characters the last blank at or before 1000 is the 1000th, so the text splits into
    // the 1000-character piece and "z". Both pieces keep the given tag.
    EXPECT_EQ(AggiungiCampo(campi, milleUno, tag::kRiassunto), 4) << "count grows by two";
    EXPECT_EQ(campi[2].contenuto, mille);
    EXPECT_EQ(campi[3].contenuto, QStringLiteral("z"));
    EXPECT_EQ(campi[3].tag, tag::kRiassunto);

    // No blank to cut at: hard cuts, nothing lost.
    campi.clear();
    QString senzaBlank;
    for (int i = 0; i < 2500; ++i)
        senzaBlank += QChar(u'a' + i % 26);
    // 2500 characters with no blank split hard into 1000 + 1000 + 500, giving three fields.
    EXPECT_EQ(AggiungiCampo(campi, senzaBlank, tag::kFonti), 3);
    EXPECT_EQ(campi[0].contenuto.size(), 1000);
    EXPECT_EQ(campi[1].contenuto.size(), 1000);
    EXPECT_EQ(campi[0].contenuto + campi[1].contenuto + campi[2].contenuto, senzaBlank);
}

TEST(DocID, PaddedToFourDigitsNeverCut)
{
    // The number is zero-padded to four digits after the prefix; a longer number such as 12345 is
    // kept whole.
    EXPECT_EQ(docID(QStringLiteral("2005A"), 7), QStringLiteral("2005A0007"));
    EXPECT_EQ(docID(QStringLiteral("2005A"), 123), QStringLiteral("2005A0123"));
    EXPECT_EQ(docID(QStringLiteral("2005A"), 12345), QStringLiteral("2005A12345"));
}

TEST(TagCampo, NoteTagsByDocumentType)
{
    // Types with no note tag map to an empty string.
    const std::pair<const char*, const char*> casi[] = {
        {"02", "20"}, {"03", "15"}, {"04", "16"}, {"07", "17"},
        {"08", "18"}, {"09", "19"}, {"01", ""},   {"05", ""},
    };
    for (const auto& [td, atteso] : casi)
        EXPECT_EQ(tagNota(QString::fromLatin1(td)), QString::fromLatin1(atteso)) << td;
}

TEST(TagCampo, ARecordWithEveryFieldFollowsTheTableByRun)
{
    using velk::test::ArchivioEsportazione;
    ArchivioEsportazione a;
    velk::test::DocumentRow d;
    d.pagine = QStringLiteral("12-15");
    d.td = QStringLiteral("02");
    d.bib = QStringLiteral("1");
    d.authors = {{QStringLiteral("Rossi"), QStringLiteral("Mario"), true}};
    // Stored in another order than the record's, so that the record's order is the driver's.
    for (const char* tipo : {"6", "8", "7", "2", "1", "4", "3", "0"})
        d.texts.append({QString::fromLatin1(tipo), QStringLiteral("testo ") + QLatin1String(tipo)});
    d.classes2000 = {{1, 1, {}, QStringLiteral("0")}};
    d.sources = {{{QStringLiteral("tp"), QStringLiteral("LIC")},
                  {QStringLiteral("testo"), QStringLiteral("l. 7 agosto 1990, n. 241")}}};
    velk::test::IssueRow n;
    n.idRivista = ArchivioEsportazione::kRivista;
    n.fascicolo = QStringLiteral("3");
    n.data = QStringLiteral("15/03/2002");
    a.documento(d, n);

    // For each export target, the expected tags are the table rows whose bersagli mask shares a
    // bit with it, in table order.
    for (const unsigned bersagli :
         {kEsportazioneIsis, kEsportazioneStorico, kEsportazioneCassazione}) {
        SCOPED_TRACE(bersagli);
        QList<QByteArray> attesi;
        for (const TagCampo& t : tabellaTagCampo())
            if ((t.bersagli & bersagli) != 0)
                attesi << t.tag.toLatin1();
        QBuffer dump, errori, errClasse, errFonte;
        for (QBuffer* b : {&dump, &errori, &errClasse, &errFonte})
            b->open(QIODevice::WriteOnly);
        OpzioniEsportazione o;
        o.bersagli = bersagli;
        // scriviConsegna gets four devices: the dump, then the error, class-error and source-error
        // outputs.
        ASSERT_TRUE(scriviConsegna(a.db(), LeggiTabInfo(a.db()), o,
                                   {&dump, &errori, &errClasse, &errFonte}, false));
        const QList<QByteArray> l = righe(dump.data());
        ASSERT_GE(l.size(), 2);
        EXPECT_EQ(l[1], QByteArray::number(attesi.size()));
        QList<QByteArray> tag;
        // Index 0 is the DocID line and index 1 the count; from index 2 on, the first two bytes of
        // each line are its tag.
        for (qsizetype i = 2; i < l.size(); ++i)
            tag << l[i].left(2);
        EXPECT_EQ(tag, attesi);
    }
}
