/*
 * Checks the delivery summary and the issue listing produced from an export archive. The
 * grouped-count classes ConteggiProspetto and ConteggiConsistenza are compared with the per-row
 * functions ContaDocTAbs and ContaDocFascicolo on the Conteggi fixture. The writers run into a
 * QBuffer and are read back as ANSI lines, to check the RTF and HTML text, the escaping of braces
 * and entities, the forms for an empty archive, and the listing's widths and number range. The
 * last test runs the file-writing entry points, covering file names, CR LF endings, TabInfo flags
 * and failure when the header template is missing.
 */
#include "export/uscitaconsegna.h"
#include "model/tabinfo.h"
#include "platform/paths.h"
#include "reports/consistenza.h"
#include "reports/prospetto.h"
#include "reports/rtf.h"
#include "support/esportazione.h"
#include "support/stampe.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::CartellaStampe;
using velk::test::DocumentRow;
using velk::test::IssueRow;

namespace {

QString s(const char* testo)
{
    return QString::fromUtf8(testo);
}

// The review of the fixture, FI "Rivista di prova", and the template's GI.
constexpr qint64 kFI = ArchivioEsportazione::kRivista;
constexpr qint64 kGI = 3;

// std::nullopt leaves the number missing, unlike s(""), which stores an empty number; the counting
// tests treat the two differently.
IssueRow numero(qint64 rivista, std::optional<QString> fascicolo, const char* data)
{
    IssueRow n;
    n.idRivista = rivista;
    n.fascicolo = std::move(fascicolo);
    n.data = QLatin1String(data);
    return n;
}

// `quanti` documents of abstract type `tabs` on the issue row `idRifBibl`.
void documenti(ArchivioEsportazione& a, qint64 idRifBibl, const char* tabs, int quanti = 1)
{
    for (int i = 0; i < quanti; ++i) {
        DocumentRow d;
        d.tabs = QLatin1String(tabs);
        const qint64 id = a.documento(d);
        a.db().execute(
            QStringLiteral("UPDATE TabDocumento SET IDRifBibl = ?1 WHERE IDDocumento = ?2"),
            {idRifBibl, id});
    }
}

// Uses readAnsiLines, so tests compare the lines as the product's own reader returns them.
QStringList righe(const QByteArray& byte)
{
    QBuffer b;
    b.setData(byte);
    b.open(QIODevice::ReadOnly);
    return readAnsiLines(&b);
}

// The RTF header passed here has "xxx" where the delivery code goes; RtfTable expects the first
// line to come back as "{\rtf1 Consegna ABC".
QStringList prospetto(ArchivioEsportazione& a, bool formaRtf)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    if (formaRtf)
        scriviProspettoRTF(a.db(), LeggiTabInfo(a.db()), QStringLiteral("{\\rtf1 Consegna xxx"),
                           &b);
    else
        scriviProspettoHTML(a.db(), LeggiTabInfo(a.db()), &b);
    return righe(b.data());
}

QStringList consistenza(ArchivioEsportazione& a, QString* messaggio = nullptr)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    const QString m = scriviConsistenza(a.db(), LeggiTabInfo(a.db()), &b);
    if (messaggio)
        *messaggio = m;
    return righe(b.data());
}

// The data lines of the RTF table: after the title and the header row, before the closing
// three lines.
QStringList righeTabella(const QStringList& rtf)
{
    return rtf.mid(3, rtf.size() - 6);
}

// Every table line after the first starts with this row end, because each data line stops at
// "\pard " and its row closes on the next line.
const QString kFineRiga = s("\\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row }\\pard "
                            "\\nowidctlpar\\widctlpar\\intbl\\adjustright ");

// The fixture of the counting rules: two reviews, an issue number typed in two letter cases,
// empty and missing numbers, one number on two dates of a year, an issue without a date, and
// abstract types outside the six.
struct Conteggi : ArchivioEsportazione {
    Conteggi()
    {
        auto& b = builder();
        documenti(*this, b.addIssue(numero(kFI, s("3a"), "05/03/2001")), "400", 2);
        documenti(*this, b.addIssue(numero(kFI, s("3A"), "05/03/2001")), "500");
        documenti(*this, b.addIssue(numero(kFI, s("3a"), "20/03/2001")), "400");
        documenti(*this, b.addIssue(numero(kFI, std::nullopt, "00/00/2001")), "600");
        documenti(*this, b.addIssue(numero(kFI, s(""), "01/01/2001")), "700");
        documenti(*this, b.addIssue(numero(kFI, s("4"), "01/04/2001")), "");
        documenti(*this, b.addIssue(numero(kFI, s("4"), "01/04/2001")), "450");
        documenti(*this, b.addIssue(numero(kFI, s("1"), "01/01/2002")), "800");
        documenti(*this, b.addIssue(numero(kGI, s("3a"), "05/03/2001")), "900");
        documenti(*this, b.addIssue(numero(kGI, s("<Null>"), "05/03/2001")), "400");
        documenti(*this, b.addIssue(numero(kGI, std::nullopt, "05/03/2001")), "400", 2);
        // The builder gets an empty date and the UPDATE turns it into SQL NULL, so the null-year
        // path is exercised.
        const qint64 senzaData = b.addIssue(numero(kGI, s("9"), ""));
        db().execute(QStringLiteral("UPDATE TabRifBibl SET data = NULL WHERE IDRifBibl = ?1"),
                     {senzaData});
        documenti(*this, senzaData, "400");
        documento(DocumentRow{}); // no issue
    }
};

// The issue queries keep one of the spellings of a number typed in two letter cases.
QStringList minuscole(QStringList righe)
{
    for (QString& r : righe)
        r = r.toLower();
    return righe;
}

} // namespace

// For each distinct review, number and year, the grouped counts must equal one ContaDocTAbs call
// per abstract type. substr(data, -4) takes the year from a day-first date, turning "05/03/2001"
// into "2001". A null year must give 0 without calling ContaDocTAbs, and confrontate > 0 proves
// the loop compared something.
TEST(ContaDocTAbs, OneGroupedQueryGivesThePerRowCounts)
{
    Conteggi a;
    const ConteggiProspetto aggregato(a.db());
    db::Statement righe(a.db(), QStringLiteral("SELECT DISTINCT IDRivista, fascicolo, "
                                               "substr(data, -4) FROM TabRifBibl"));
    int confrontate = 0;
    while (righe.step()) {
        const qint64 rivista = righe.column(0).toLongLong();
        const QString fascicolo = righe.column(1).toString();
        const QVariant anno = righe.column(2);
        const ConteggiTAbs n = aggregato.conteggi(rivista, fascicolo, anno);
        for (size_t i = 0; i < kTipiAbstract.size(); ++i) {
            const qint64 atteso = anno.isNull()
                                      ? 0
                                      : ContaDocTAbs(a.db(), rivista, fascicolo, anno.toString(),
                                                     QLatin1String(kTipiAbstract[i]));
            EXPECT_EQ(n[i], atteso) << rivista << " " << fascicolo.toStdString() << " "
                                    << anno.toString().toStdString() << " " << kTipiAbstract[i];
            ++confrontate;
        }
    }
    EXPECT_GT(confrontate, 0);

    // The rules themselves.
    const auto conta = [&](qint64 rivista, const char* fascicolo, const char* anno) {
        return aggregato.conteggi(rivista, QLatin1String(fascicolo), QLatin1String(anno));
    };
    // "3A" in 2001 counts both "3a" issues and the "3A" one across both dates: 400 gets 2 + 1 = 3
    // and 500 gets 1. An empty number counts the whole FI year, adding the 600 and 700 documents
    // but not the 800 of 2002. Issue "4" holds only types "" and 450, so all six are 0. For GI,
    // "<Null>" counts only the issue typed that way.
    EXPECT_EQ(conta(kFI, "3A", "2001"), (ConteggiTAbs{3, 1, 0, 0, 0, 0})) << "letter case ignored";
    EXPECT_EQ(conta(kFI, "", "2001"), (ConteggiTAbs{3, 1, 1, 1, 0, 0})) << "the whole year";
    EXPECT_EQ(conta(kFI, "4", "2001"), (ConteggiTAbs{})) << "types outside the six";
    EXPECT_EQ(conta(kGI, "<Null>", "2001"), (ConteggiTAbs{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(aggregato.conteggi(kGI, s("9"), QVariant()), (ConteggiTAbs{}));
}

// Columns are read as text, so a missing number or date stays a null QVariant, distinct from an
// empty string.
TEST(ContaDocFascicolo, OneGroupedQueryGivesThePerRowCounts)
{
    Conteggi a;
    const ConteggiConsistenza aggregato(a.db());
    db::Statement righe(
        a.db(), QStringLiteral("SELECT DISTINCT fascicolo, data, IDRivista FROM TabRifBibl"));
    while (righe.step()) {
        const QVariant fascicolo = righe.column(0, db::ColumnKind::Text);
        const QVariant data = righe.column(1, db::ColumnKind::Text);
        const qint64 rivista = righe.column(2).toLongLong();
        EXPECT_EQ(aggregato.conteggio(fascicolo, data, rivista),
                  ContaDocFascicolo(a.db(), fascicolo, data, rivista))
            << fascicolo.toString().toStdString() << " " << data.toString().toStdString();
    }
    // Here the date is exact: "3A" on 05/03/2001 counts the two "3a" documents and the "3A" one,
    // but not the "3a" of 20/03.
    EXPECT_EQ(aggregato.conteggio(s("3A"), s("05/03/2001"), kFI), 3);
    EXPECT_EQ(aggregato.conteggio(QVariant(), s("05/03/2001"), kGI), 2);
    EXPECT_EQ(aggregato.conteggio(s("<Null>"), s("05/03/2001"), kGI), 1)
        << "a number typed \"<Null>\" is an issue of its own";
    EXPECT_EQ(aggregato.conteggio(s(""), s("01/01/2001"), kFI), 1);
    EXPECT_EQ(aggregato.conteggio(QVariant(), s("01/01/2001"), kFI), 0) << "empty is not missing";
}

// rtf[0] is the header with the code, rtf[1] the title paragraph and rtf[2] the table head. The
// loop only requires each head part to appear at or after the previous match, with da moved
// forward each time.
TEST(StampaProspetto, RtfTable)
{
    Conteggi a;
    const QStringList rtf = prospetto(a, true);
    EXPECT_EQ(rtf[0], s("{\\rtf1 Consegna ABC"));
    EXPECT_EQ(rtf[1], s("\\pard\\plain \\qj\\nowidctlpar\\widctlpar\\tqr\\tx8505\\adjustright "
                        "\\fs36\\lang1040\\cgrid \\pard \\fi-397\\li397\\nowidctlpar\\widctlpar"
                        "\\adjustright {\\b\\scaps Prospetto consegna ABC}{\\fs24\\par \\par }"));
    qsizetype da = 0;
    for (const char* parte :
         {"\\trowd \\trgaph70\\trleft-70\\trkeep\\trbrdrt\\brdrs\\brdrw10 ", "\\cellx4395",
          "\\cellx5387", "\\cellx6096", "\\cellx7088", "\\cellx8222", "\\cellx8647", "\\cellx9072",
          "\\cellx9498", "\\cellx9710", "\\cellx9923", "\\cellx10370",
          "{\\b\\fs36 TITOLO\\cell CPER\\cell FASC\\cell ANNO\\cell TOTALE\\cell 400\\cell 500}"
          "{\\fs36 \\cell }{\\b\\fs36 600\\cell 700\\cell 800\\cell 900\\cell }",
          "\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\b\\fs36 \\row }"}) {
        const qsizetype i = rtf[2].indexOf(QLatin1String(parte), da);
        EXPECT_GE(i, da) << parte;
        da = i;
    }
    EXPECT_TRUE(rtf[2].endsWith(s("{\\b\\fs36 \\row }")));

    const QString foro = s("Rivista di prova\\cell FI\\cell ");
    // The first two rows, for the missing and the empty FI number, each cover the whole 2001 year:
    // 3 + 1 + 1 + 1 = 6. The two "3a" rows are its two dates, 4 each. The two "4" issues share a
    // date and give one row of zeros. Only these FI rows are compared; GI rows follow.
    const QStringList attese = {
        // By review code, then issue number, then date text (day first); one row per date.
        s("{") + foro +
            s("\\cell 2001\\cell 6\\cell 3\\cell 1\\cell 1\\cell 1\\cell 0\\cell 0\\cell }\\pard "),
        kFineRiga + s("{") + foro +
            s("\\cell 2001\\cell 6\\cell 3\\cell 1\\cell 1\\cell 1\\cell 0\\cell 0\\cell }\\pard "),
        kFineRiga + s("{") + foro +
            s("1\\cell 2002\\cell 1\\cell 0\\cell 0\\cell 0\\cell 0\\cell 1\\cell 0\\cell "
              "}\\pard "),
        kFineRiga + s("{") + foro +
            s("3a\\cell 2001\\cell 4\\cell 3\\cell 1\\cell 0\\cell 0\\cell 0\\cell 0\\cell "
              "}\\pard "),
        kFineRiga + s("{") + foro +
            s("3a\\cell 2001\\cell 4\\cell 3\\cell 1\\cell 0\\cell 0\\cell 0\\cell 0\\cell "
              "}\\pard "),
        kFineRiga + s("{") + foro +
            s("4\\cell 2001\\cell 0\\cell 0\\cell 0\\cell 0\\cell 0\\cell 0\\cell 0\\cell "
              "}\\pard "),
    };
    const QStringList tabella = righeTabella(rtf);
    ASSERT_GE(tabella.size(), attese.size());
    // Lowercasing both sides accepts whichever of "3a" or "3A" a row shows.
    EXPECT_EQ(minuscole(tabella.mid(0, attese.size())), minuscole(attese));
    EXPECT_EQ(
        rtf.mid(rtf.size() - 3),
        QStringList({s("\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row }\\pard "),
                     s("\\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {"), s("\\par }}")}));
    const test::ProfonditaRtf p = test::profonditaRtf(rtf.join(QString()));
    EXPECT_GE(p.minima, 0);
    EXPECT_EQ(p.finale, 0);
}

TEST(StampaProspetto, RtfCellsEscaped)
{
    ArchivioEsportazione a;
    a.db().execute(QStringLiteral("UPDATE TabRivista SET TitoloRivista = 'G{i}\\u', Cper = '}' "
                                  "WHERE IDRivista = ?1"),
                   {kGI});
    documenti(a, a.builder().addIssue(numero(kGI, s("{3"), "05/03/2001")), "400");
    const QStringList rtf = prospetto(a, true);
    EXPECT_EQ(righeTabella(rtf),
              QStringList{s("{G\\{i\\}\\\\u\\cell \\}\\cell \\{3\\cell 2001\\cell 1\\cell 1\\cell "
                            "0\\cell 0\\cell 0\\cell 0\\cell 0\\cell }\\pard ")});
    const test::ProfonditaRtf p = test::profonditaRtf(rtf.join(QString()));
    EXPECT_GE(p.minima, 0);
    EXPECT_EQ(p.finale, 0);
}

// The HTML form escapes &, < and >. Issue "3<" on two dates of 2001 gives a single row here,
// unlike the RTF table, and Anno comes before Fasc. The totals row sums the columns: 3 documents,
// one each of 400, 500 and 800. Documents d4 and d5 have no issue, so they appear only in the ID
// lines.
TEST(StampaProspetto, HtmlPage)
{
    ArchivioEsportazione a;
    a.db().execute(QStringLiteral("UPDATE TabRivista SET TitoloRivista = 'A<B & C>', Cper = 'F&I' "
                                  "WHERE IDRivista = ?1"),
                   {kFI});
    auto& b = a.builder();
    const qint64 primo = b.addIssue(numero(kFI, s("3<"), "05/03/2001"));
    documenti(a, primo, "500");
    documenti(a, b.addIssue(numero(kFI, s("3<"), "20/03/2001")), "800");
    documenti(a, primo, "400");
    // Documents 4 and 5: English abstracts; 5 also an "in tema di" with type 800.
    DocumentRow inglese;
    inglese.texts = {{s("8"), s("abstract")}};
    const qint64 d4 = a.documento(inglese);
    inglese.tabs = s("800");
    inglese.texts << velk::test::TextRow{s("7"), s("tema")};
    const qint64 d5 = a.documento(inglese);

    const QStringList attese = {
        s("<HTML>"), s("<TITLE>Consegna ABC</TITLE>"), s("<BODY>"),
        s("<H1>Prospetto consegna: ABC</H1>"), s("<TABLE BORDER=\"1\" WIDTH=\"100%\">"),
        s("<TR BGCOLOR=\"GRAY\">"), s("<TH>Titolo</TH>"), s("<TH>CPer</TH>"), s("<TH>Anno</TH>"),
        s("<TH>Fasc.</TH>"), s("<TH>Tot. doc.</TH>"), s("<TH>400</TH>"), s("<TH>500</TH>"),
        s("<TH>600</TH>"), s("<TH>700</TH>"), s("<TH>800</TH>"), s("<TH>900</TH>"), s("</TR>"),
        // One row for the issue number on two dates of one year.
        s("<TR>"), s("<TD>A&lt;B &amp; C&gt;</TD>"), s("<TD>F&amp;I</TD>"), s("<TD>2001</TD>"),
        s("<TD>3&lt;</TD>"), s("<TD ALIGN=\"RIGHT\">3</TD>"), s("<TD ALIGN=\"RIGHT\">1</TD>"),
        s("<TD ALIGN=\"RIGHT\">1</TD>"), s("<TD ALIGN=\"RIGHT\">0</TD>"),
        s("<TD ALIGN=\"RIGHT\">0</TD>"), s("<TD ALIGN=\"RIGHT\">1</TD>"),
        s("<TD ALIGN=\"RIGHT\">0</TD>"), s("</TR>"), s("<TR BGCOLOR=\"GRAY\">"),
        s("<TD COLSPAN=\"4\"><B>T O T A L I</B></TD>"), s("<TD ALIGN=\"RIGHT\"><B>3</B></TD>"),
        s("<TD ALIGN=\"RIGHT\"><B>1</B></TD>"), s("<TD ALIGN=\"RIGHT\"><B>1</B></TD>"),
        s("<TD ALIGN=\"RIGHT\"><B>0</B></TD>"), s("<TD ALIGN=\"RIGHT\"><B>0</B></TD>"),
        s("<TD ALIGN=\"RIGHT\"><B>1</B></TD>"), s("<TD ALIGN=\"RIGHT\"><B>0</B></TD>"), s("</TR>"),
        s("</TABLE>"), s("<h4>ID documento/i con 'English abstract': "), QString::number(d4),
        s(", ") + QString::number(d5), s("(2 documento/i)</h4>"),
        s("<h4>ID documento/i 500 o 800 con 'In tema di': "), QString::number(d5),
        s("(1 documento/i)</h4>"), s("</BODY>"), s("</HTML>")};
    EXPECT_EQ(prospetto(a, false), attese);
}

TEST(StampaProspetto, EmptyArchiveGivesTheEmptyForms)
{
    ArchivioEsportazione a;
    const QStringList rtf = prospetto(a, true);
    ASSERT_EQ(rtf.size(), 6);
    EXPECT_EQ(rtf.mid(3), QStringList({s("\\pard "),
                                       s("\\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {"),
                                       s("\\par }}")}));
    EXPECT_EQ(test::profonditaRtf(rtf.join(QString())).finale, 0);

    const QStringList pagina = prospetto(a, false);
    const qsizetype totali = pagina.indexOf(s("<TD COLSPAN=\"4\"><B>T O T A L I</B></TD>"));
    ASSERT_EQ(totali, 19) << "the totals row right after the table head";
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(pagina[totali + i], s("<TD ALIGN=\"RIGHT\"><B>0</B></TD>"));
    EXPECT_EQ(pagina.mid(totali + 8),
              QStringList({s("</TR>"), s("</TABLE>"), s("</BODY>"), s("</HTML>")}));
}

// The listing counts documents of any type per issue and exact date, so "4" on 01/04/2001 shows 2.
// Rows sort by date text, day first, so "01/01/2002" comes before "01/04/2001", and a missing date
// leaves the year blank ("GI  3 9"). "Documenti: 14" sums the counts, one less than the 15
// documents. Num. finale is 7 + 15 - 1 = 21.
TEST(StampaConsistenza, Listing)
{
    Conteggi a;
    a.db().execute(QStringLiteral("UPDATE TabInfo SET NumInizio = '7'"));
    QString messaggio;
    const QStringList righe = consistenza(a, &messaggio);
    const QStringList attese = {
        // By review code, then date text, then issue number.
        s("      1###FI 2001 2 "),
        s("      1###FI 2001 2 "),
        s("      1###FI 2002 2 1"),
        s("      2###FI 2001 2 4"),
        s("      3###FI 2001 2 3a"),
        s("      1###FI 2001 2 3a"),
        s("      1###GI  3 9"),
        s("      2###GI 2001 3 "),
        s("      1###GI 2001 3 <Null>"),
        s("      1###GI 2001 3 3a"),
        QString(),
        s("Documenti: 14"),
        QString(),
        s("Num. iniziale: 2005A0007   Num. finale: 2005A0021   Num. docc.: 15"),
    };
    EXPECT_EQ(minuscole(righe), minuscole(attese));
    EXPECT_EQ(messaggio, s("TotTAbs: 14 --- Num. docc.: 15"));
}

// An empty archive gives Num. finale 1 + 0 - 1 = 0, printed "2005A0000". With 1234 documents the
// count is right-aligned in seven characters, and Num. finale is 12345 + 1234 - 1 = 13578. The
// start number shows at least four digits: "0007", "12345".
TEST(StampaConsistenza, WidthsAndRange)
{
    ArchivioEsportazione a;
    QStringList righe = consistenza(a);
    EXPECT_EQ(righe, QStringList({QString(), s("Documenti: 0"), QString(),
                                  s("Num. iniziale: 2005A0001   Num. finale: 2005A0000   "
                                    "Num. docc.: 0")}));

    const qint64 grande = a.builder().addIssue(numero(kFI, s("5"), "01/05/2004"));
    // The recursive CTE yields 1 to 1234, so one statement inserts 1234 documents on the same
    // issue.
    a.db().execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "1234) INSERT INTO TabDocumento (IDRifBibl, TAbs) SELECT ?1, '400' FROM n"),
        {grande});
    a.db().execute(QStringLiteral("UPDATE TabInfo SET NumInizio = '12345'"));
    righe = consistenza(a);
    EXPECT_EQ(righe[0], s("   1234###FI 2004 2 5"));
    EXPECT_EQ(righe.last(), s("Num. iniziale: 2005A12345   Num. finale: 2005A13578   "
                              "Num. docc.: 1234"));
}

TEST(StampeProspetto, RunsFilesFlagsAndFailures)
{
    CartellaStampe cartella;
    ArchivioEsportazione a;
    documenti(a, a.builder().addIssue(numero(kFI, s("3"), "05/03/2001")), "400");

    // The RTF file uses CR LF line ends and starts with the delivery header filled with the code
    // ABC.
    EsitoUscita esito = StampaProspettoRTF(a.db());
    EXPECT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, s("Fine stampa prospetto"));
    bool crLf = false;
    QStringList rtf = test::righeFile(dumpPath(s("prospetto ABC.rtf")), &crLf);
    EXPECT_TRUE(crLf);
    EXPECT_EQ(rtf[0], testataConsegna(LeggiTestata(kTestataProspetto), s("ABC")));
    EXPECT_EQ(test::profonditaRtf(rtf.join(QString())).finale, 0);

    // The flag is cleared first, so the "1" read below can only come from the HTML run.
    a.db().execute(QStringLiteral("UPDATE TabInfo SET StampaProspetto = NULL"));
    esito = StampaProspettoHTML(a.db());
    EXPECT_EQ(esito.messaggio, s("Fine stampa prospetto"));
    EXPECT_EQ(test::righeFile(dumpPath(s("prospetto ABC.html")), &crLf).first(), s("<HTML>"));
    EXPECT_TRUE(crLf);
    db::Recordset info = a.db().openTable(QStringLiteral("TabInfo"));
    EXPECT_EQ(info.text(s("StampaProspetto")), s("1"));

    // A second run replaces the file.
    documenti(a, a.builder().addIssue(numero(kGI, s("1"), "05/03/2001")), "400");
    StampaProspettoHTML(a.db());
    EXPECT_TRUE(test::righeFile(dumpPath(s("prospetto ABC.html"))).contains(s("<TD>GI</TD>")));

    // StampaConsistenza reports the totals line as a warning, writes "consistenza.ABC" and sets
    // StampaConsistenze.
    esito = StampaConsistenza(a.db());
    EXPECT_EQ(esito.avvisi, QStringList{s("TotTAbs: 2 --- Num. docc.: 2")});
    EXPECT_EQ(esito.messaggio, s("Fine stampa consistenza"));
    EXPECT_EQ(test::righeFile(dumpPath(s("consistenza.ABC"))).first(), s("      1###FI 2001 2 3"));
    info = a.db().openTable(QStringLiteral("TabInfo"));
    EXPECT_EQ(info.text(s("StampaConsistenze")), s("1"));

    // Without the header template the run fails with a message naming it. The old RTF is removed
    // too, so the check below shows the failed run wrote no file.
    QFile::remove(cartella.path(kTestataProspetto));
    QFile::remove(dumpPath(s("prospetto ABC.rtf")));
    esito = StampaProspettoRTF(a.db());
    EXPECT_FALSE(esito.riuscita);
    EXPECT_TRUE(esito.messaggio.contains(kTestataProspetto)) << esito.messaggio.toStdString();
    EXPECT_FALSE(QFile::exists(dumpPath(s("prospetto ABC.rtf"))));
}
