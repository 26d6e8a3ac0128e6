/*
 * Tests the HTML pages that list a delivery's citations with links to the CELEX and HUDOC case-law
 * services. ArchivioEsportazione builds an archive, the fonte and documento helpers add documents
 * with a title and sources, and righeAnsi splits the written page so it can be compared line by
 * line. scriviPaginaCelex and scriviPaginaHudoc write to any device. StampaHTMLCelex and
 * StampaHTMLHudoc write files into the dump folder, mark TabInfo, and can append to a batch file
 * instead.
 */
#include "platform/settings.h"
#include "reports/paginehtml.h"
#include "support/esportazione.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::CartellaProgramma;
using velk::test::contenuto;
using velk::test::DocumentRow;
using velk::test::righeAnsi;

namespace {

// Builds one source row: tp is the source type, fonte the key into TabFonteCom, testo the printed
// citation, altro further details such as a case number, and articolo an article number.
QVariantMap fonte(const char* tp, qint64 nome, const char* testo, const char* altro = "",
                  const char* articolo = "")
{
    return {{QStringLiteral("tp"), QString::fromLatin1(tp)},
            {QStringLiteral("fonte"), nome},
            {QStringLiteral("testo"), QString::fromUtf8(testo)},
            {QStringLiteral("altro"), QString::fromUtf8(altro)},
            {QStringLiteral("articolo"), QString::fromLatin1(articolo)}};
}

DocumentRow documento(const char* titolo, QVector<QVariantMap> fonti)
{
    DocumentRow d;
    // A null title adds no text row, which gives a document without a title.
    if (titolo)
        d.texts = {{QStringLiteral("0"), QString::fromUtf8(titolo)}};
    d.sources = std::move(fonti);
    return d;
}

// One base address serves all pages, so each expected link can be built from it.
const QString kBase = QStringLiteral("https://portale.example");

QStringList paginaCelex(ArchivioEsportazione& a)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // Writes into an in-memory buffer, so the page can be checked without a file.
    scriviPaginaCelex(a.db(), QStringLiteral("ABC"), kBase, &b);
    return righeAnsi(b.data());
}

QString linkCelex(const char* numero)
{
    // The link text follows the citation on the same line and ends it with a break.
    return QStringLiteral(" ---> <A HREF=\"") + kBase +
           QStringLiteral("/LexUriServ/LexUriServ.do?uri=CELEX:") + QString::fromLatin1(numero) +
           QStringLiteral(":IT:NOT\"><U><FONT SIZE=\"2\" COLOR=\"#0000ff\">[recupera via CELEX]"
                          "</U></FONT></A><br>");
}

} // namespace

TEST(StampaHTMLCelex, HeadDocumentsAndCitationLines)
{
    ArchivioEsportazione a;
    // The common sources are replaced so that their sector, code and year are known. The expected
    // numbers show sector 6, 1989, J and 213 taken from 'causa C-213/89', and sector 1, AnnoF
    // 1957, E and article 85 padded to 085.
    a.db().executeScript(QStringLiteral(
        "DELETE FROM TabFonteCom WHERE IDFonteCom IN (5, 9001, 9002);"
        "INSERT INTO TabFonteCom (IDFonteCom, FonteCom, Settore, Codice, AnnoF) VALUES "
        "(5, 'Trattato CE', '1', 'E', '1957'), (9001, 'C. Giust.', '6', 'J', NULL), "
        "(9002, 'Senza settore', '', 'E', NULL);"));
    const qint64 primo =
        a.documento(documento("A & B <x>", {fonte("GEC", 9001, "C. Giust. 1989", "causa C-213/89"),
                                            fonte("NIC", 9002, "senza settore"),
                                            fonte("GEC", 9001, "illeggibile", "sentenza"),
                                            fonte("NIC", 5, "Tratt. CE art. 85", "", "85")}));
    const qint64 senzaTitolo = a.documento(documento(nullptr, {fonte("NIC", 9002, "nulla")}));
    a.documento(documento("Nessuna fonte comunitaria", {fonte("LIC", 41, "l.")}));

    // The source with an empty sector (9002) prints no line, and neither does the LIC source. The
    // untitled document gets its record heading but no h3. Details with no case number still
    // print, with a blank in place of the number. The title's &, < and > are escaped.
    EXPECT_EQ(paginaCelex(a),
              (QStringList{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                           QStringLiteral("<TITLE>Consegna ABC</TITLE>"), QStringLiteral("</HEAD>"),
                           QStringLiteral("<BODY>"), QStringLiteral("<h1>Consegna ABC</h1>"),
                           QStringLiteral("<hr size=\"1\"/>"),
                           QStringLiteral("<h2>Record: %1</h2>").arg(primo),
                           QStringLiteral("<h3>A &amp; B &lt;x&gt;</h3>"),
                           QStringLiteral("C. Giust. 1989") + linkCelex("61989CJ0213"),
                           QStringLiteral("illeggibile") + linkCelex(" "),
                           QStringLiteral("Tratt. CE art. 85") + linkCelex("11957E085"),
                           QStringLiteral("<hr size=\"1\"/>"),
                           QStringLiteral("<h2>Record: %1</h2>").arg(senzaTitolo),
                           QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));

    // A fresh archive, so that none of the first archive's EU sources is present.
    ArchivioEsportazione vuoto;
    vuoto.documento(documento("Titolo", {fonte("LIC", 41, "l.")}));
    EXPECT_TRUE(paginaCelex(vuoto).isEmpty()) << "no EU citation, nothing at all";
}

TEST(StampaHTMLHudoc, CaseNamesAndLinks)
{
    // The name is the text before ' c. ' (either case of c), inside the parentheses or after the
    // application number, trailing space included. 'e' becomes 'and' and 'et al.' becomes 'and
    // others'; text with no ' c. ' gives nothing.
    const std::pair<const char*, const char*> nomi[] = {
        {"ric. n. 368/97 (Rossi c. Italia)", "Rossi "},
        {"(Rossi e Bianchi c. Italia)", "Rossi and Bianchi "},
        {"(Rossi et al. C. Italia)", "Rossi and others "},
        {"Rossi c. Italia", "Rossi "},
        {"(Rossi contro Italia)", ""},
        {"", ""},
    };
    for (const auto& [altro, nome] : nomi)
        EXPECT_EQ(nomeCausaHudoc(QString::fromUtf8(altro)), QString::fromUtf8(nome)) << altro;

    ArchivioEsportazione a;
    const qint64 id = a.documento(documento(
        "Titolo", {fonte("GEI", 2, "C. eur. dir. uomo 1998", "ric. n. 368/97 (Rossi c. Italia)"),
                   fonte("GEI", 2, "senza parti", "ric. n. 1/00"),
                   fonte("GEI", 2, "apostrofo", "(D'Amico c. Italia)"),
                   fonte("GEI", 26, "altra corte", "(X c. Y)")}));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // The source with fonte 26 prints no line, while each fonte 2 source does, even one whose
    // details hold no parties.
    scriviPaginaHudoc(a.db(), QStringLiteral("ABC"), kBase, &b);
    const auto link = [](const QString& nome) {
        return QStringLiteral(" ---> <A target=\"new\" HREF='") + kBase +
               QStringLiteral("/eng#{\"docname\":[\"") + nome +
               QStringLiteral("\"]}'><U><FONT SIZE=\"2\" COLOR=\"#0000ff\">[recupera via HUDOC]"
                              "</U></FONT></A><br>");
    };
    // The six head lines are skipped, so only the body is compared. The apostrophe in the name is
    // written as &#39; because the link attribute is single-quoted.
    EXPECT_EQ(righeAnsi(b.data()).mid(6),
              (QStringList{
                  QStringLiteral("<hr size=\"1\"/>"), QStringLiteral("<h2>Record: %1</h2>").arg(id),
                  QStringLiteral("<h3>Titolo</h3>"),
                  QStringLiteral("C. eur. dir. uomo 1998") + link(QStringLiteral("Rossi ")),
                  QStringLiteral("senza parti") + link(QString()),
                  QStringLiteral("apostrofo") + link(QStringLiteral("D&#39;Amico ")),
                  QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}));
}

TEST(StampaHTMLCelex, FilesFlagAndBatch)
{
    CartellaProgramma cartella;
    // The setting is reset right after the call, so later tests see the default.
    setSetting(Setting::IndirizzoCelex, kBase);
    ArchivioEsportazione a;
    a.documento(documento("Titolo", {fonte("LIC", 41, "l.")}));
    EsitoUscita esito = StampaHTMLCelex(a.db());
    resetSetting(Setting::IndirizzoCelex);
    EXPECT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Fine stampa HTML (consegna ABC)"));
    EXPECT_TRUE(QFile::exists(cartella.dump(QStringLiteral("stampaHTML ABC.htm"))));
    // With no EU citation the file is still created, but it is empty.
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("stampaHTML ABC.htm"))), QByteArray());
    // Printing also sets the CELEX flag in TabInfo to '1'.
    EXPECT_EQ(a.db()
                  .openRecordset(QStringLiteral("SELECT CELEX FROM TabInfo"))
                  .text(QStringLiteral("CELEX")),
              QStringLiteral("1"));

    esito = StampaHTMLHudoc(a.db());
    // The HUDOC file name and message carry the source type GEI.
    EXPECT_EQ(esito.messaggio, QStringLiteral("Fine stampa HTML_ GEI (consegna ABC)"));
    EXPECT_TRUE(QFile::exists(cartella.dump(QStringLiteral("stampaHTML_GEI ABC.htm"))));

    // A batch file: each archive's page, or nothing, followed by one empty line.
    const QString lista = cartella.dump(QStringLiteral("lista.XYZ"));
    EXPECT_TRUE(StampaHTMLHudoc(a.db(), lista).riuscita);
    // There is no HUDOC citation yet, so the file holds only the CRLF separator.
    EXPECT_EQ(contenuto(lista), QByteArray("\r\n"));
    a.documento(documento("Titolo", {fonte("GEI", 2, "C. eur.", "(Rossi c. Italia)")}));
    EXPECT_TRUE(StampaHTMLHudoc(a.db(), lista).riuscita);
    // The second run appends after it: the file starts with that empty line, then the page, then
    // its own empty line.
    const QStringList r = righeAnsi(contenuto(lista));
    EXPECT_EQ(r.first(), QString());
    EXPECT_EQ(r.at(1), QStringLiteral("<HTML>"));
    EXPECT_EQ(r.mid(r.size() - 2), (QStringList{QStringLiteral("</HTML>"), QString()}));
}
