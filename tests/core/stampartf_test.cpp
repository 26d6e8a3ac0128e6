/*
 * Tests the RTF print of a delivery: the escaping helper, reading and filling the header
 * templates, each section builder (responsibilities, texts, sources, bibliographic references,
 * classification) and then the whole print through scriviStampaRTF and StampaConsegnaRTF. Each
 * test builds its own ArchivioEsportazione archive, adds documents and issues to it, and calls
 * either one section function or the whole print. Results are compared with RTF strings made by
 * the local helpers par and gruppo. The whole-print tests write into a QBuffer and split it back
 * into lines, so most expectations are lists of lines. CartellaStampe provides the folder the
 * templates are looked up in, and some tests remove files from it or from the dump folder to force
 * failures.
 */
#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/uscitaconsegna.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "reports/rtf.h"
#include "reports/sezionirtf.h"
#include "reports/stampaconsegna.h"
#include "support/classificazionefixture.h"
#include "support/esportazione.h"
#include "support/stampe.h"

#include <QBuffer>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::AuthorRow;
using velk::test::CartellaStampe;
using velk::test::ClassRow;
using velk::test::DocumentRow;
using velk::test::IssueRow;
using velk::test::TextRow;

namespace {

// The labelled paragraph and its group variant, as the print writes them.
QString par(const QString& etichetta, const QString& contenuto)
{
    // Hanging-indent paragraph: the label is bold and followed by ": ", the content sits in its
    // own group, and "\par }" closes that group. An empty content still gives the whole paragraph.
    return QStringLiteral("\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b ") +
           etichetta + QStringLiteral(": }{") + contenuto + QStringLiteral("\\par }");
}
QString gruppo(const QString& etichetta, const QString& contenuto)
{
    // Unlike par, the whole paragraph is wrapped in an outer group opened before "\pard", and the
    // content is not grouped, so the closing "\par }" closes that outer group.
    return QStringLiteral("{\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b ") +
           etichetta + QStringLiteral(": }") + contenuto + QStringLiteral("\\par }");
}
QString s(const char* testo)
{
    // Labels and messages hold accented characters such as "dà", so literals are decoded as UTF-8
    // rather than Latin-1.
    return QString::fromUtf8(testo);
}

// Reset to the plain justified paragraph followed by the opening of the "Documento" paragraph.
// DocumentBlocks compares whole lines that start with it and, for the filter, strips it to keep
// only the key part.
const QString kInizioDocumento = s(
    "\\pard\\plain \\qj\\nowidctlpar\\widctlpar\\tqr\\tx8505\\adjustright \\fs20\\lang1040\\cgrid "
    "\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b Documento: }");

// Issue of the fixture's review dated 5 March 2001, issue 3. The reference tests expect
// "DATA=05032001 FASC=000000003" and the readable "(5 marzo)" from it.
IssueRow numero()
{
    IssueRow n;
    n.idRivista = ArchivioEsportazione::kRivista;
    n.data = QStringLiteral("05/03/2001");
    n.fascicolo = QStringLiteral("3");
    return n;
}

// Pages 12-15 give "PAG=0012-0015". Bib "1" ends up as "(Nota)" in the readable reference.
DocumentRow documento()
{
    DocumentRow d;
    d.pagine = QStringLiteral("12-15");
    d.td = QStringLiteral("01");
    d.tabs = QStringLiteral("400");
    d.bib = QStringLiteral("1");
    return d;
}

// The lines of the print of the fixture's archive, with a one-line header.
QStringList stampa(ArchivioEsportazione& a, bool completa, bool filtro = false)
{
    // The header template is a single line with no break, so the first line read back is the
    // header with "xxx" replaced by the delivery name ("{\rtf1 Consegna ABC" with this fixture).
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    scriviStampaRTF(a.db(), LeggiTabInfo(a.db()), QStringLiteral("{\\rtf1 Consegna xxx"),
                    {completa, filtro}, &b);
    // The first buffer was opened write-only and can't be read back, so its bytes are copied into
    // a second buffer opened for reading.
    QBuffer r;
    r.setData(b.data());
    r.open(QIODevice::ReadOnly);
    return readAnsiLines(&r);
}

// The content of a labelled paragraph inside a section's text.
QString contenuto(const QString& testo, const QString& etichetta)
{
    // Looks for the label followed by ": }{", the marker par writes. Paragraphs in gruppo's form
    // have no brace after the label, so they only match if their content starts with one.
    const QString inizio = etichetta + QStringLiteral(": }{");
    const qsizetype i = testo.indexOf(inizio);
    if (i < 0)
        return QStringLiteral("<assente>");
    const qsizetype da = i + inizio.size();
    // The content runs from after the marker up to the next "\par }". For example,
    // contenuto(par("Fonte", "x"), "Fonte") gives "x".
    return testo.mid(da, testo.indexOf(QStringLiteral("\\par }"), da) - da);
}

} // namespace

TEST(RtfStampe, EscapingAndTemplates)
{
    // Backslashes and braces are each escaped with a backslash; text without them, and the empty
    // string, come back unchanged.
    const std::pair<const char*, const char*> casi[] = {
        {"a\\b", "a\\\\b"}, {"{x}", "\\{x\\}"}, {"senza nulla", "senza nulla"}, {"", ""}};
    for (const auto& [valore, atteso] : casi)
        EXPECT_EQ(rtf(s(valore)), s(atteso)) << valore;

    CartellaStampe cartella;
    // An ASSERT inside the lambda returns only from the lambda, so a file that can't be opened
    // fails the test but the next lines still run.
    const auto scrivi = [&](const char* nome, const QByteArray& byte) {
        QFile f(cartella.path(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    };
    // The header is split by CRLF in the middle of "XXX" and also ends with a break. LeggiTestata
    // joins the lines with nothing between them and drops the breaks, which gives "consegna XXX"
    // and "}{\f0}".
    scrivi("diviso.rtf", "{\\rtf1 {\\header consegna X\r\nXX}\r\n{\\f0}\r\n");
    scrivi("senza.rtf", "{\\rtf1 {\\header Pagina}\r\n");
    scrivi("vuoto.rtf", "");
    EXPECT_EQ(LeggiTestata(QStringLiteral("diviso.rtf")),
              s("{\\rtf1 {\\header consegna XXX}{\\f0}"));
    // testataConsegna replaces the placeholder regardless of case and writes "Consegna " followed
    // by the delivery name.
    EXPECT_EQ(testataConsegna(LeggiTestata(QStringLiteral("diviso.rtf")), QStringLiteral("ABC")),
              s("{\\rtf1 {\\header Consegna ABC}{\\f0}"));
    // Every occurrence is replaced, and the delivery name is escaped, so "A{B" becomes "A\{B".
    EXPECT_EQ(testataConsegna(s("CONSEGNA xXx e Consegna xxx"), QStringLiteral("A{B")),
              s("Consegna A\\{B e Consegna A\\{B"));
    // A header without the placeholder is returned unchanged.
    EXPECT_EQ(testataConsegna(LeggiTestata(QStringLiteral("senza.rtf")), QStringLiteral("ABC")),
              s("{\\rtf1 {\\header Pagina}"));
    // An empty template file gives a null string, not an error.
    EXPECT_EQ(LeggiTestata(QStringLiteral("vuoto.rtf")), QString());
    // A template file that doesn't exist throws an Error whose description names the file.
    // Reaching ADD_FAILURE means nothing was thrown.
    try {
        LeggiTestata(QStringLiteral("manca.rtf"));
        ADD_FAILURE() << "a missing template must be an error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("manca.rtf"))) << e.what();
    }
}

TEST(RtfStampe, ShippedTemplatesAreSoundRtf)
{
    CartellaStampe cartella;
    // Matches a line ending in a control word: a backslash, letters and an optional signed number.
    // Because LeggiTestata joins lines without a separator, the next line must not start with a
    // letter or digit, or it would fuse into that word.
    const QRegularExpression parolaAperta(QStringLiteral("\\\\[a-z]+-?[0-9]*$"));
    const QRegularExpression numero(QStringLiteral("\\\\(paperw|margl|margr)([0-9]+)"));
    for (const QString& nome : {kTestataStampa, kTestataProspetto}) {
        SCOPED_TRACE(nome.toStdString());
        const QStringList righe = test::righeFile(cartella.path(nome));
        for (qsizetype i = 0; i + 1 < righe.size(); ++i) {
            if (parolaAperta.match(righe[i]).hasMatch()) {
                // An empty next line fails as well, since joining then makes the control word run
                // into whatever line follows.
                EXPECT_FALSE(righe[i + 1].isEmpty() || righe[i + 1].at(0).isLetterOrNumber())
                    << "joining line " << i + 1 << " with the next runs two words together";
            }
        }
        const QString testata = LeggiTestata(nome);
        EXPECT_TRUE(testata.startsWith(s("{\\rtf1\\ansi\\ansicpg1252\\deff0")));
        for (const char* parte : {"\\deflang1040", "{\\fonttbl{\\f0", "{\\header", "Consegna xxx",
                                  "{\\field{\\*\\fldinst { PAGE }}"})
            EXPECT_TRUE(testata.contains(QLatin1String(parte))) << parte;
        // The print appends its paragraphs right after the joined header, so an open word at its
        // end would swallow the first of them.
        EXPECT_FALSE(parolaAperta.match(testata).hasMatch()) << "a control word open at the end";
        // Every paragraph of the print starts with "\pard", which takes the normal style: a
        // justified one would stretch each line that ends in "\line" across the page.
        const qsizetype stili = testata.indexOf(QLatin1String("{\\stylesheet"));
        ASSERT_GE(stili, 0);
        // Takes the text from "{\stylesheet" up to the first closing brace after it, which holds
        // the first style entry.
        const QString normale = testata.mid(stili, testata.indexOf(u'}', stili) - stili);
        EXPECT_FALSE(normale.contains(QLatin1String("\\qj"))) << normale.toStdString();
        // minima at or above zero means no brace closes a group that was never opened. finale must
        // be 1 because the print itself writes the final "}".
        const test::ProfonditaRtf p = test::profonditaRtf(testata);
        EXPECT_GE(p.minima, 0);
        EXPECT_EQ(p.finale, 1) << "the document group stays open";

        // Maps each of paperw, margl and margr to its number. A repeated word keeps its last
        // value, and a missing one reads as 0 through operator[].
        QHash<QString, int> misure;
        for (auto it = numero.globalMatch(testata); it.hasNext();) {
            const auto m = it.next();
            misure.insert(m.captured(1), m.captured(2).toInt());
        }
        // Usable text width, which is the paper width minus both margins.
        const int larghezza = misure[QStringLiteral("paperw")] - misure[QStringLiteral("margl")] -
                              misure[QStringLiteral("margr")];
        // For the print header the text width equals the right tab stop \tx8505 used in
        // kInizioDocumento's paragraph format.
        if (nome == kTestataStampa) {
            EXPECT_EQ(misure[QStringLiteral("paperw")], 11906);
            EXPECT_EQ(larghezza, 8505);
        } else {
            EXPECT_EQ(misure[QStringLiteral("paperw")], 16838);
            EXPECT_TRUE(testata.contains(QLatin1String("\\landscape")));
            EXPECT_GE(larghezza, 10370 + 70);
        }
    }
}

TEST(RTFResponsabilita, NamesUnderTheFirstLinksLabel)
{
    struct Caso {
        const char* nome;
        QVector<AuthorRow> autori;
        QString atteso;
    };
    // Rossi has spaces around both names, which the expected output trims. The third field picks
    // the label: the first link decides between "Autore" (true) and "Curatore" (false) for the
    // whole list.
    const AuthorRow rossi{QStringLiteral("  Rossi "), QStringLiteral(" Mario  "), true};
    const AuthorRow bianchi{QStringLiteral("Bianchi"), QStringLiteral("Anna"), false};
    // No first name, so no ", name" part is written. The braces in the name are escaped.
    const AuthorRow ente{QStringLiteral("Consiglio {nazionale}"), std::nullopt, true};
    // Names are written "surname, first name" and joined by "; ". No links gives an empty string,
    // not an empty paragraph.
    const Caso casi[] = {
        {"author first", {rossi, bianchi}, par(s("Autore"), s("Rossi, Mario; Bianchi, Anna"))},
        {"editor first", {bianchi, rossi}, par(s("Curatore"), s("Bianchi, Anna; Rossi, Mario"))},
        {"collective author, escaped", {ente}, par(s("Autore"), s("Consiglio \\{nazionale\\}"))},
        {"none", {}, QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioEsportazione a;
        DocumentRow d;
        d.authors = c.autori;
        EXPECT_EQ(RTFResponsabilita(a.db(), a.documento(d)), c.atteso);
    }

    // A body keeps its first element alone even when a second one is stored.
    ArchivioEsportazione a;
    DocumentRow d;
    d.authors = {rossi};
    const qint64 id = a.documento(d);
    // flagCollettivo is set on every responsibility row, which here is Rossi's only one. The print
    // then keeps only the surname, without the stored first name.
    a.db().execute(QStringLiteral("UPDATE TabResponsabilita SET flagCollettivo = 1"));
    EXPECT_EQ(RTFResponsabilita(a.db(), id), par(s("Autore"), s("Rossi")));
}

TEST(RTFTesto, FirstTextOfAKindUnderItsLabel)
{
    ArchivioEsportazione a;
    DocumentRow d;
    // Two type-0 texts, so RTFTesto must pick the first. Type 1 is stored empty, and type 2 is not
    // stored at all.
    d.texts = {{QStringLiteral("0"), QStringLiteral("a\\b {x}")},
               {QStringLiteral("0"), QStringLiteral("secondo titolo")},
               {QStringLiteral("1"), QString()},
               {QStringLiteral("5"), QStringLiteral("da rivedere")},
               {QStringLiteral("4"), QStringLiteral("nota")}};
    const qint64 id = a.documento(d);
    TestiDocumento testi;
    // Fills testi with this document's texts, which RTFTesto then reads without touching the
    // database.
    leggiTestiDocumento(a.db(), id, testi);
    struct Caso {
        const char* tipo;
        const char* tag;
        QString atteso;
    };
    // The tag chooses the label. Type 5 is italic in both label and content. Tag "18" labels the
    // type-4 text while "42" gives nothing, even though the text exists. A type with no text gives
    // an empty string.
    const Caso casi[] = {
        {"0", " 6", par(s("Titolo"), s("a\\\\b \\{x\\}"))},
        {"1", "13", par(s("Riassunto"), QString())},
        {"5", "99", par(s("\\i Nota compilatore"), s("\\i da rivedere"))},
        {"4", "18", par(s("Rassegna giurisprudenza"), s("nota"))},
        {"4", "42", QString()},
        {"2", " 9", QString()},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RTFTesto(testi, QString::fromLatin1(c.tipo), QLatin1String(c.tag)), c.atteso)
            << c.tipo << " " << c.tag;

    // The strings are read again for every document: nothing of the one before stays, and a
    // link whose text row is gone gives way to the next text of its kind.
    DocumentRow altro;
    altro.texts = {{QStringLiteral("1"), QStringLiteral("solo riassunto")}};
    // Reusing the same testi for another document replaces its content, so the first document's
    // title no longer shows (primo returns nullptr).
    leggiTestiDocumento(a.db(), a.documento(altro), testi);
    EXPECT_EQ(testi.primo(u"0"), nullptr);
    EXPECT_EQ(RTFTesto(testi, u"1", QStringLiteral("13")),
              par(s("Riassunto"), s("solo riassunto")));
    // Deleting the first title row of the first document and reading it again makes the second
    // type-0 text the title.
    a.db().execute(QStringLiteral("DELETE FROM TabTesto WHERE testo = ?1"),
                   {QStringLiteral("a\\b {x}")});
    leggiTestiDocumento(a.db(), id, testi);
    EXPECT_EQ(RTFTesto(testi, u"0", QStringLiteral(" 6")), par(s("Titolo"), s("secondo titolo")));
    ASSERT_NE(testi.primo(u"1"), nullptr);
    EXPECT_EQ(testi.primo(u"1")->testo, QString()) << "the first document's own empty summary";
}

TEST(RTFFonti, CitationsJoinedByLineBreaksWithTheirMarks)
{
    ArchivioEsportazione a;
    DocumentRow d;
    // Builds one source row as a map with "tp" and "testo" keys, the shape DocumentRow::sources
    // takes.
    const auto fonte = [](const char* tp, const char* testo) {
        return QVariantMap{{QStringLiteral("tp"), QLatin1String(tp)},
                           {QStringLiteral("testo"), QString::fromUtf8(testo)}};
    };
    d.sources = {fonte("LIC", "L. 1/2000"), fonte("NIT", "Trattato {CE}"),
                 fonte("NIT", "Trattato *UE*")};
    // Citations are escaped and joined by "\line " inside one grouped paragraph. The first NIT
    // citation gets "*NIT*" appended, the LIC one gets no mark, and the NIT one already holding
    // asterisks is left as it is. A document without sources gives an empty string.
    EXPECT_EQ(RTFFonti(a.db(), a.documento(d)),
              gruppo(s("Fonte"), s("L. 1/2000\\line Trattato \\{CE\\}*NIT*\\line Trattato *UE*")));
    EXPECT_EQ(RTFFonti(a.db(), a.documento(DocumentRow{})), QString());
}

TEST(RTFRiferimentiBibl, CodedAndReadableReference)
{
    using Modifica = std::function<void(IssueRow&, DocumentRow&)>;
    // One reference case: the change applied to the standard issue and document, then the expected
    // content of the two coded paragraphs and of the readable one.
    struct Caso {
        const char* nome;
        Modifica modifica;
        const char* bibl1; // nullptr: not checked
        const char* bibl2;
        const char* estesi;
    };
    // Builds a change that sets only the issue's date string, kept as written so malformed dates
    // reach the code unchanged.
    const auto data = [](const char* v) {
        return [v](IssueRow& n, DocumentRow&) { n.data = QLatin1String(v); };
    };
    const auto pagine = [](const char* v) {
        return [v](IssueRow&, DocumentRow& d) { d.pagine = QLatin1String(v); };
    };
    // Padding seen in these cases: issue number to 9 characters ("000000003"), each page of a
    // range to 4 ("0012-0015"), a single page to 9, series to 2, annata and volume to 6,
    // supplement to 3. The readable text says "pag." for a single page and "pagg." otherwise.
    const Caso casi[] = {
        {"plain issue", [](IssueRow&, DocumentRow&) {}, "PER=FI FR=2 DATA=05032001 FASC=000000003",
         "PAG=0012-0015 TD=01 TABS=400 BIB=1 LIN=00",
         "Rivista di prova, 2001, fasc. 3 (5 marzo), pagg. 12-15, (Nota)"},
        {"filled values",
         [](IssueRow& n, DocumentRow&) {
             n.serie = QStringLiteral("3");
             n.annata = QStringLiteral("12");
             n.supplemento = QStringLiteral("1");
             n.volume = QStringLiteral("5");
         },
         "PER=FI FR=2 SR=03 ANN=000012 DATA=05032001 FASC=000000003 SUPP=001",
         "PAG=0012-0015 TD=01 TABS=400 BIB=1 LIN=00 VOL=000005", nullptr},
        {"day 00", data("00/03/2001"), nullptr, nullptr,
         "Rivista di prova, 2001, fasc. 3 (marzo), pagg. 12-15, (Nota)"},
        {"month 00", data("05/00/2001"), nullptr, nullptr,
         "Rivista di prova, 2001, fasc. 3, pagg. 12-15, (Nota)"},
        {"month 13", data("05/13/2001"), nullptr, nullptr,
         "Rivista di prova, 2001, fasc. 3, pagg. 12-15, (Nota)"},
        {"day 45", data("45/03/2001"), nullptr, nullptr,
         "Rivista di prova, 2001, fasc. 3, pagg. 12-15, (Nota)"},
        {"year 1969", data("05/03/1969"), "PER=FI FR=2 DATA=05031969 FASC=000000003", nullptr,
         "Rivista di prova, fasc. 3 (5 marzo), pagg. 12-15, (Nota)"},
        {"year after production", data("05/03/2006"), nullptr, nullptr,
         "Rivista di prova, fasc. 3 (5 marzo), pagg. 12-15, (Nota)"},
        {"no date", data(""), "PER=FI FR=2 FASC=000000003", nullptr,
         "Rivista di prova, fasc. 3, pagg. 12-15, (Nota)"},
        {"date of slashes only", data("//"), "PER=FI FR=2 DATA= FASC=000000003", nullptr,
         "Rivista di prova, fasc. 3, pagg. 12-15, (Nota)"},
        {"single page", pagine("12"), nullptr, "PAG=000000012 TD=01 TABS=400 BIB=1 LIN=00",
         "Rivista di prova, 2001, fasc. 3 (5 marzo), pag. 12, (Nota)"},
        {"pages backwards", pagine("15-12"), nullptr, "PAG=15 TD=01 TABS=400 BIB=1 LIN=00",
         "Rivista di prova, 2001, fasc. 3 (5 marzo), pagg. 15-12, (Nota)"},
        {"same page twice", pagine("15-15"), nullptr, "PAG=15 TD=01 TABS=400 BIB=1 LIN=00",
         nullptr},
        {"pages compared as numbers, not as text", pagine("9-10"), nullptr,
         "PAG=0009-0010 TD=01 TABS=400 BIB=1 LIN=00", nullptr},
        {"starred pages have no exception", pagine("*3-*7"), nullptr,
         "PAG=*3 TD=01 TABS=400 BIB=1 LIN=00", nullptr},
        {"part", [](IssueRow& n, DocumentRow&) { n.parte = QStringLiteral("I"); }, nullptr,
         " PT=I PAG=0012-0015 TD=01 TABS=400 BIB=1 LIN=00",
         "Rivista di prova, 2001, fasc. 3 (5 marzo), pt. I pagg. 12-15, (Nota)"},
        {"section", [](IssueRow& n, DocumentRow&) { n.sezione = QStringLiteral("II"); }, nullptr,
         " SEZ=II PAG=0012-0015 TD=01 TABS=400 BIB=1 LIN=00", nullptr},
        {"issue range", [](IssueRow& n, DocumentRow&) { n.fascicolo = QStringLiteral("3-4"); },
         "PER=FI FR=2 DATA=05032001 FASC=0003-0004", nullptr,
         "Rivista di prova, 2001, fasc. 3-4 (5 marzo), pagg. 12-15, (Nota)"},
        {"bare issue",
         [](IssueRow& n, DocumentRow& d) {
             // Every optional value is cleared, so only the fixed keys, an empty " LIN=" and the
             // review title with its comma remain.
             n.data.clear();
             n.fascicolo.reset();
             d = DocumentRow{};
             d.pagine.clear();
             d.td.clear();
             d.tabs.clear();
             d.bib.clear();
             d.lin.clear();
         },
         "PER=FI FR=2", " LIN=", "Rivista di prova,"},
        {"braces and backslashes",
         [](IssueRow& n, DocumentRow& d) {
             // Padding counts raw characters and escaping comes after it. "{3}" pads to
             // "000000{3}" and is then written "000000\{3\}", and "}1" is a single page padded to
             // "0000000}1".
             n.fascicolo = QStringLiteral("{3}");
             n.parte = QStringLiteral("a\\b");
             d.pagine = QStringLiteral("}1");
         },
         "PER=FI FR=2 DATA=05032001 FASC=000000\\{3\\}",
         " PT=a\\\\b PAG=0000000\\}1 TD=01 TABS=400 BIB=1 LIN=00",
         "Rivista di prova, 2001, fasc. \\{3\\} (5 marzo), pt. a\\\\b pag. \\}1, (Nota)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh archive for each case, so one change never leaks into the next.
        ArchivioEsportazione a;
        IssueRow n = numero();
        DocumentRow d = documento();
        c.modifica(n, d);
        const DocumentoEsportato riga = a.riga(a.documento(d, n));
        const TipiBibliografia tipi(a.db());
        // The complete form writes the two coded paragraphs and then the readable one. The
        // text-only form writes only the readable one, which endsWith checks against the complete
        // form.
        const QString completa = RTFRiferimentiBibl(a.db(), tipi, riga, true).testo;
        const QString testi = RTFRiferimentiBibl(a.db(), tipi, riga, false).testo;
        if (c.bibl1) {
            EXPECT_EQ(contenuto(completa, s("Riferimenti bibl. 1")), s(c.bibl1));
        }
        if (c.bibl2) {
            EXPECT_EQ(contenuto(completa, s("Riferimenti bibl. 2")), s(c.bibl2));
        }
        if (c.estesi) {
            EXPECT_EQ(testi, par(s("Riferimenti estesi"), s(c.estesi)));
        }
        // The first 60 characters of the expected paragraph cover the shared paragraph opening
        // plus the first letters of the label, so only the paragraph's start and label are
        // compared, not its content.
        EXPECT_TRUE(completa.startsWith(par(s("Riferimenti bibl. 1"), QString()).left(60)));
        EXPECT_TRUE(completa.endsWith(testi)) << "the three paragraphs in order";
    }
}

TEST(RTFRiferimentiBibl, LanguagesSchemeAndMissingRows)
{
    ArchivioEsportazione a;
    const TipiBibliografia tipi(a.db());
    const qint64 id = a.documento(documento(), numero());
    // An empty lo is still written as " LO=" after LIN, together with " LR=en".
    a.db().execute(
        QStringLiteral("UPDATE TabDocumento SET lo = '', lr = 'en' WHERE IDDocumento = ?1"), {id});
    RiferimentoRTF r = RTFRiferimentiBibl(a.db(), tipi, a.riga(id), true);
    EXPECT_EQ(contenuto(r.testo, s("Riferimenti bibl. 2")),
              s("PAG=0012-0015 TD=01 TABS=400 BIB=1 LIN=00 LO= LR=en"));
    // anno2000 is true for the 2001 issue and false for the 1999 one just below.
    EXPECT_TRUE(r.anno2000);

    IssueRow vecchio = numero();
    vecchio.data = QStringLiteral("05/03/1999");
    EXPECT_FALSE(
        RTFRiferimentiBibl(a.db(), tipi, a.riga(a.documento(documento(), vecchio)), true).anno2000);

    // A key with no issue row, an issue whose review is gone, a Bib without its row.
    DocumentoEsportato orfano = a.riga(a.documento(documento()));
    // A reference key with no issue row leaves the coded review and series values empty ("PER=
    // FR="). The readable text starts at ", pagg." and anno2000 is false.
    orfano.idRifBibl = 987654;
    r = RTFRiferimentiBibl(a.db(), tipi, orfano, true);
    EXPECT_EQ(contenuto(r.testo, s("Riferimenti bibl. 1")), s("PER= FR="));
    EXPECT_EQ(contenuto(r.testo, s("Riferimenti estesi")), s(", pagg. 12-15, (Nota)"));
    EXPECT_FALSE(r.anno2000);

    IssueRow senzaRivista = numero();
    // An issue pointing to a review that doesn't exist loses the title from the readable text. Bib
    // "7" has no row, so the "(Nota)" part is also gone.
    senzaRivista.idRivista = 987654;
    DocumentRow senzaBib = documento();
    senzaBib.bib = QStringLiteral("7");
    r = RTFRiferimentiBibl(a.db(), tipi, a.riga(a.documento(senzaBib, senzaRivista)), false);
    EXPECT_EQ(r.testo, par(s("Riferimenti estesi"), s(", 2001, fasc. 3 (5 marzo), pagg. 12-15")));
}

TEST(StampaConsegnaRTF, ClassificationByTheSchemeOfEachDocument)
{
    ArchivioEsportazione a;
    test::tabelleClassificazioneDiProva(a.db());
    // Looks up the id of a 2000-scheme S class by its code, from the tables the classification
    // fixture fills.
    const auto idS = [&](const char* codice) {
        return a.db()
            .openRecordset(QStringLiteral("SELECT IDClasseS FROM \"TabClasse2000-S\" WHERE "
                                          "CodiceS = ?1"),
                           {QLatin1String(codice)})
            .value(QStringLiteral("IDClasseS"))
            .toLongLong();
    };
    const qint64 contratto = a.db()
                                 .openRecordset(QStringLiteral("SELECT IDClasseD FROM "
                                                               "\"TabClasse2000-D\" WHERE CodiceD "
                                                               "= '00123'"))
                                 .value(QStringLiteral("IDClasseD"))
                                 .toLongLong();
    IssueRow n1999 = numero();
    n1999.data = QStringLiteral("05/03/1999");
    struct Caso {
        const char* nome;
        std::optional<IssueRow> numero;
        QVector<ClassRow> coppie;
        QVector<qint64> codici1999;
        QStringList righe; // the classification lines of the block
    };
    // The scheme follows the issue date: 2001 issues print 2000 pairs and ignore any 1999 codes,
    // while 1999 issues and documents without an issue print only the text line of the 1999 codes.
    // A pair is written "S;D", and pairs are separated by an escaped backslash. A pair without a D
    // class uses its free text, escaped.
    const Caso casi[] = {
        {"one pair",
         numero(),
         {ClassRow{idS("12345"), contratto, {}}},
         {3},
         {gruppo(s("Classificazione"), s("12345;00123")),
          gruppo(s("Classificazione (testo)"), s("CIV|Diritto civile; Contratto"))}},
        {"two pairs",
         numero(),
         {ClassRow{idS("12345"), contratto, {}}, ClassRow{idS("12346"), 0, s("*Fine {vita}")}},
         {},
         {gruppo(s("Classificazione"), s("12345;00123\\\\12346;*Fine \\{vita\\}")),
          gruppo(s("Classificazione (testo)"),
                 s("CIV|Diritto civile; Contratto\\line PEN|Diritto penale; *Fine \\{vita\\}"))}},
        {"1999 issue, one code",
         n1999,
         {ClassRow{idS("12345"), contratto, {}}},
         {3},
         {gruppo(s("Classificazione (testo)"),
                 s("D9.1.2. (Diritto amministrativo: Enti locali)"))}},
        {"no issue: 1999 scheme, two codes",
         std::nullopt,
         {},
         {5, 2},
         {gruppo(s("Classificazione (testo)"),
                 s("AB. (Due lettere)\\line D9.1. (Diritto amministrativo)"))}},
        {"no classification", numero(), {}, {3}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Documents are deleted between cases but the classification tables stay, so the ids found
        // above remain valid.
        a.db().execute(QStringLiteral("DELETE FROM TabDocumento"));
        DocumentRow d;
        d.classes2000 = c.coppie;
        d.classes1999 = c.codici1999;
        a.documento(d, c.numero);
        QStringList righe;
        // Only the lines carrying a classification label are kept, so the comparison ignores the
        // rest of each block.
        for (const QString& r : stampa(a, true))
            if (r.contains(QLatin1String("{\\b Classificazione")))
                righe << r;
        EXPECT_EQ(righe, c.righe);
        // The text-only print never carries any classification line.
        for (const QString& r : stampa(a, false))
            EXPECT_FALSE(r.contains(QLatin1String("Classificazione")));
    }

    // Several documents in one print: an element that comes again shows its own text each
    // time, and a later print shows the text the tables hold by then.
    a.db().execute(QStringLiteral("DELETE FROM TabDocumento"));
    // Code 12345 is used twice, so the first and third documents share one class.
    for (const char* codice : {"12345", "12346", "12345"}) {
        DocumentRow d;
        d.classes2000 = {ClassRow{idS(codice), 0, {}}};
        a.documento(d, numero());
    }
    // Collects only the text form of the classification, one line per document, in print order.
    const auto testi = [&] {
        QStringList righe;
        for (const QString& r : stampa(a, true))
            if (r.contains(QLatin1String("{\\b Classificazione (testo)")))
                righe << r;
        return righe;
    };
    const auto riga = [](const char* testo) {
        return gruppo(s("Classificazione (testo)"), s(testo));
    };
    EXPECT_EQ(testi(), QStringList({riga("CIV|Diritto civile"), riga("PEN|Diritto penale"),
                                    riga("CIV|Diritto civile")}));
    // Changing the sigla between prints must show up in the second print, for both documents that
    // use the class.
    a.db().execute(QStringLiteral("UPDATE \"TabClasse2000-S\" SET sigla = 'PRIV' WHERE CodiceS = "
                                  "'12345'"));
    EXPECT_EQ(testi(), QStringList({riga("PRIV|Diritto civile"), riga("PEN|Diritto penale"),
                                    riga("PRIV|Diritto civile")}));
}

TEST(StampaConsegnaRTF, EmptyArchiveFilesAndFlags)
{
    CartellaStampe cartella;
    ArchivioEsportazione a;
    // Opening of the title line, in the larger font. The mode in brackets and the closing
    // "}{\fs32\par \par }" are added for each case.
    const QString titolo =
        s("\\pard\\plain \\qj\\nowidctlpar\\widctlpar\\tqr\\tx8505\\adjustright \\fs36\\lang1040"
          "\\cgrid \\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b\\scaps Stampa "
          "consegna ABC ");
    struct Caso {
        bool completa;
        const char* file;
        const char* colonna;
        const char* modo;
    };
    // Each mode has its own file name ("C" or "T" with the delivery name) and its own TabInfo flag
    // column.
    for (const Caso& c : {Caso{true, "stampaRTF-C-ABC.rtf", "StampaCompleta", "(completa)"},
                          Caso{false, "stampaRTF-T-ABC.rtf", "StampaSoloTesto", "(solo testi)"}}) {
        SCOPED_TRACE(c.file);
        // An empty archive still prints successfully: the file holds the header, the title and the
        // closing brace.
        const EsitoUscita esito = StampaConsegnaRTF(a.db(), {c.completa, false});
        EXPECT_TRUE(esito.riuscita);
        EXPECT_EQ(esito.messaggio, QStringLiteral("Fine stampa"));
        const QString path = dumpPath(QLatin1String(c.file));
        bool crLf = false;
        // righeFile also reports whether lines end in CRLF, which the written file must use.
        const QStringList righe = test::righeFile(path, &crLf);
        EXPECT_TRUE(crLf);
        ASSERT_EQ(righe.size(), 3);
        EXPECT_EQ(righe[0], testataConsegna(LeggiTestata(kTestataStampa), QStringLiteral("ABC")));
        EXPECT_TRUE(righe[0].contains(QLatin1String("Consegna ABC")));
        EXPECT_EQ(righe[1], titolo + QLatin1String(c.modo) + s("}{\\fs32\\par \\par }"));
        EXPECT_EQ(righe[2], s("}"));
        // The final "}" closes the group the header leaves open, so the whole file balances.
        EXPECT_EQ(test::profonditaRtf(righe.join(QString())).finale, 0);
        db::Recordset info = a.db().openTable(QStringLiteral("TabInfo"));
        // After printing, the flag column of the chosen mode is set to "1".
        EXPECT_EQ(info.text(QLatin1String(c.colonna)), QStringLiteral("1"));
    }
}

TEST(StampaConsegnaRTF, DocumentBlocks)
{
    ArchivioEsportazione a;
    // Document numbers count up from NumInizio in insertion order and are padded to 4 digits after
    // the production year and "A", giving 2005A0007, 2005A0008 and 2005A0009.
    a.db().execute(QStringLiteral("UPDATE TabInfo SET NumInizio = '7'"));
    DocumentRow pieno = documento();
    pieno.td = QStringLiteral("03");
    pieno.authors = {AuthorRow{QStringLiteral("Rossi"), QStringLiteral("Mario"), true}};
    pieno.texts = {{QStringLiteral("0"), QStringLiteral("Titolo")},
                   {QStringLiteral("3"), QStringLiteral("Title [transl.]")},
                   {QStringLiteral("4"), QStringLiteral("Nota")},
                   {QStringLiteral("1"), QStringLiteral("Riassunto")},
                   {QStringLiteral("2"), QStringLiteral("Sommario")},
                   {QStringLiteral("7"), QStringLiteral("Tema")},
                   {QStringLiteral("8"), QStringLiteral("Abstract")},
                   {QStringLiteral("6"), QStringLiteral("Campo nota")},
                   {QStringLiteral("5"), QStringLiteral("Nota compilatore")}};
    pieno.sources = {QVariantMap{{QStringLiteral("tp"), QStringLiteral("LIC")},
                                 {QStringLiteral("testo"), QStringLiteral("L. 1/2000")}}};
    const qint64 p = a.documento(pieno, numero());
    const qint64 vuoto = a.documento(DocumentRow{});
    DocumentRow dueTraduzioni;
    // Two translations: only the first is printed, which also shows in the expected list below.
    dueTraduzioni.texts = {{QStringLiteral("3"), QStringLiteral("[a]")},
                           {QStringLiteral("3"), QStringLiteral("b]")}};
    const qint64 due = a.documento(dueTraduzioni);

    const QString rec = QString::number(p);
    const QStringList completa = stampa(a, true);
    const QStringList attesa = {
        s("{\\rtf1 Consegna ABC"),
        completa[1],
        kInizioDocumento + s("{2005A0007 (\\i REC=") + rec + s(")\\par }"),
        par(s("DocID"), s("AP=2005 NP=A0007")),
        RTFRiferimentiBibl(a.db(), TipiBibliografia(a.db()), a.riga(p, s("2005A0007")), true).testo,
        par(s("Autore"), s("Rossi, Mario")),
        par(s("Titolo"), s("Titolo")),
        par(s("Traduzione"), s("Title [transl.]")),
        par(s("Commento a giurisprudenza"), s("Nota")),
        par(s("Riassunto"), s("Riassunto")),
        par(s("Sommario"), s("Sommario")),
        par(s("In tema di"), s("Tema")),
        par(s("English abstract"), s("Abstract")),
        gruppo(s("Fonte"), s("L. 1/2000")),
        par(s("Note"), s("Campo nota")),
        par(s("\\i Nota compilatore"), s("\\i Nota compilatore")),
        s("{\\par }"),
        kInizioDocumento + s("{2005A0008 (\\i REC=") + QString::number(vuoto) + s(")\\par }"),
        par(s("DocID"), s("AP=2005 NP=A0008")),
        s("{\\par }"),
        kInizioDocumento + s("{2005A0009 (\\i REC=") + QString::number(due) + s(")\\par }"),
        par(s("DocID"), s("AP=2005 NP=A0009")),
        par(s("Traduzione"), s("[a]")),
        s("{\\par }"),
        s("}"),
    };
    EXPECT_EQ(completa, attesa);

    const QStringList testi = stampa(a, false);
    // The text-only print drops DocID, the coded references, the type-4 note, sources, the note
    // field and the compiler note, and keeps the readable reference, the author and the other
    // texts.
    const QStringList attesaTesti = {
        s("{\\rtf1 Consegna ABC"),
        testi[1],
        kInizioDocumento + s("{2005A0007 (\\i REC=") + rec + s(")\\par }"),
        RTFRiferimentiBibl(a.db(), TipiBibliografia(a.db()), a.riga(p, s("2005A0007")), false)
            .testo,
        par(s("Autore"), s("Rossi, Mario")),
        par(s("Titolo"), s("Titolo")),
        par(s("Traduzione"), s("Title [transl.]")),
        par(s("Riassunto"), s("Riassunto")),
        par(s("Sommario"), s("Sommario")),
        par(s("In tema di"), s("Tema")),
        par(s("English abstract"), s("Abstract")),
        s("{\\par }"),
        kInizioDocumento + s("{2005A0008 (\\i REC=") + QString::number(vuoto) + s(")\\par }"),
        s("{\\par }"),
        kInizioDocumento + s("{2005A0009 (\\i REC=") + QString::number(due) + s(")\\par }"),
        par(s("Traduzione"), s("[a]")),
        s("{\\par }"),
        s("}"),
    };
    EXPECT_EQ(testi, attesaTesti);

    // The filter: the documents with a translation holding "]", once per such translation.
    QStringList chiavi;
    // With the filter, the key before "(" is empty, and a document appears once for each
    // translation holding "]", so "due" appears twice.
    for (const QString& r : stampa(a, false, true))
        if (r.startsWith(kInizioDocumento))
            chiavi << r.mid(kInizioDocumento.size());
    EXPECT_EQ(chiavi, QStringList({s("{(\\i REC=") + rec + s(")\\par }"),
                                   s("{(\\i REC=") + QString::number(due) + s(")\\par }"),
                                   s("{(\\i REC=") + QString::number(due) + s(")\\par }")}));

    // A five-digit number is written whole.
    a.db().execute(QStringLiteral("UPDATE TabInfo SET NumInizio = '12345'"));
    EXPECT_EQ(stampa(a, true)[3], par(s("DocID"), s("AP=2005 NP=A12345")));
}

TEST(StampaConsegnaRTF, NotesOnlyForTheTypesThatHaveOne)
{
    // Document types and the label the type-4 text takes in the complete print. A nullptr label
    // means the text must not be printed for that type, including an empty type.
    const std::pair<const char*, const char*> casi[] = {{"02", "Convegno"},
                                                        {"03", "Commento a giurisprudenza"},
                                                        {"04", "Recensione"},
                                                        {"07", "Commento a legislazione"},
                                                        {"08", "Rassegna giurisprudenza"},
                                                        {"09", "Rassegna legislazione"},
                                                        {"01", nullptr},
                                                        {"05", nullptr},
                                                        {"", nullptr}};
    for (const auto& [td, etichetta] : casi) {
        SCOPED_TRACE(td);
        ArchivioEsportazione a;
        DocumentRow d;
        d.td = QLatin1String(td);
        d.texts = {{QStringLiteral("4"), QStringLiteral("la nota")}};
        a.documento(d);
        const QString nota = etichetta ? par(QLatin1String(etichetta), s("la nota")) : QString();
        EXPECT_EQ(stampa(a, true).contains(nota), etichetta != nullptr);
        // The text-only print never carries the type-4 text, whatever the type.
        for (const QString& r : stampa(a, false))
            EXPECT_FALSE(r.contains(QLatin1String("la nota")));
    }
}

TEST(StampaConsegnaRTF, BracesInEveryValueKeepTheFileBalanced)
{
    CartellaStampe cartella;
    ArchivioEsportazione a;
    // Every value below holds an unbalanced brace or a backslash, from TabInfo, the review and Bib
    // rows, the issue, the document and its links, so any value left unescaped would break the
    // group depth.
    a.db().execute(QStringLiteral("UPDATE TabInfo SET Consegna = 'A}B', AnnoProduzione = '2{05'"));
    a.db().execute(QStringLiteral("UPDATE TabRivista SET TitoloRivista = 'Riv}ista', Cper = "
                                  "'F{I' WHERE IDRivista = ?1"),
                   {ArchivioEsportazione::kRivista});
    a.db().execute(
        QStringLiteral("UPDATE TabBib SET TipoBibliografia = 'No}ta\\' WHERE IDBib = '1'"));
    IssueRow n = numero();
    n.fascicolo = QStringLiteral("{3");
    n.parte = QStringLiteral("}");
    n.sezione = QStringLiteral("\\");
    n.serie = QStringLiteral("{");
    n.annata = QStringLiteral("}");
    n.supplemento = QStringLiteral("{");
    n.volume = QStringLiteral("}");
    DocumentRow d = documento();
    d.pagine = QStringLiteral("{-}");
    d.td = QStringLiteral("0}");
    d.tabs = QStringLiteral("{");
    d.lin = QStringLiteral("\\");
    d.authors = {AuthorRow{QStringLiteral("R{ossi"), QStringLiteral("M}ario"), true}};
    for (const char* tipo : {"0", "1", "2", "3", "4", "5", "6", "7", "8"})
        d.texts << TextRow{QLatin1String(tipo), QStringLiteral("{\\field{\\*\\fldinst x}} }}")};
    // The S class with id 1 gets brace-filled sigla and description, and the document links to it
    // with a brace-filled free text.
    a.db().execute(QStringLiteral("UPDATE \"TabClasse2000-S\" SET sigla = '{', descrizione = "
                                  "'Dir}itto' WHERE IDClasseS = 1"));
    d.classes2000 = {ClassRow{1, 0, QStringLiteral("*a{b")}};
    d.sources = {QVariantMap{{QStringLiteral("tp"), QStringLiteral("N{S")},
                             {QStringLiteral("testo"), QStringLiteral("cit}")}}};
    a.documento(d, n);
    for (const bool completa : {true, false}) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        // Uses the shipped header template rather than a one-line one, so the header's own field
        // is counted too.
        scriviStampaRTF(a.db(), LeggiTabInfo(a.db()), LeggiTestata(kTestataStampa),
                        {completa, false}, &b);
        const QString tutto = QString::fromLatin1(b.data());
        const test::ProfonditaRtf p = test::profonditaRtf(tutto);
        EXPECT_GE(p.minima, 0) << completa;
        EXPECT_EQ(p.finale, 0) << completa;
        // The only field left is the header's page number, so every text's field was escaped.
        EXPECT_EQ(tutto.count(QLatin1String("\\field{")), 1) << "only the header's page number";
    }
}

TEST(StampaConsegnaRTF, FailuresWriteNoFile)
{
    ArchivioEsportazione a;
    // Every case here must fail, and it returns the message so the callers can check which file or
    // rule it names.
    const auto messaggio = [&](const OpzioniStampaRTF& o) {
        const EsitoUscita esito = StampaConsegnaRTF(a.db(), o);
        EXPECT_FALSE(esito.riuscita);
        return esito.messaggio;
    };
    {
        CartellaStampe cartella;
        // Without the header template the print fails and names the template, and no output file
        // is created.
        QFile::remove(cartella.path(kTestataStampa));
        EXPECT_TRUE(messaggio({true, false}).contains(QLatin1String("testata new.rtf")));
        EXPECT_FALSE(QFile::exists(dumpPath(QStringLiteral("stampaRTF-C-ABC.rtf"))));
    }
    {
        CartellaStampe cartella;
        // With the dump folder gone, the output file can't be written, and the message names the
        // file it tried to create.
        QDir(dumpFolder()).removeRecursively();
        EXPECT_TRUE(messaggio({false, false}).contains(QLatin1String("stampaRTF-T-ABC.rtf")));
    }
    {
        CartellaStampe cartella;
        // A delivery name with a slash and ".." is rejected before anything is written.
        // StampaCompleta is set to NULL here to show that the flag is left untouched.
        a.db().execute(
            QStringLiteral("UPDATE TabInfo SET Consegna = '../x', StampaCompleta = NULL"));
        EXPECT_EQ(
            messaggio({true, false}),
            s("La consegna dà il nome ai file della consegna: non può contenere i caratteri / "
              "\\ : * ? \" < > | né due punti di seguito (..)."));
        // The rejection writes nothing in the dump folder, and the flag column stays NULL.
        EXPECT_TRUE(QDir(dumpFolder()).isEmpty());
        db::Recordset info = a.db().openTable(QStringLiteral("TabInfo"));
        EXPECT_TRUE(info.isNull(QStringLiteral("StampaCompleta"))) << "nothing was printed";
    }
}
