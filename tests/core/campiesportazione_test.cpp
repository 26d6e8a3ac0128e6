/*
 * Checks the export of one document's record fields: the periodical, pages and extended reference
 * fields with their error lines, the authors or editors field, the text fields and the cleaning of
 * their text, the presence of a note, and the reuse of read buffers from one document to the next.
 * Each case builds an ArchivioEsportazione, adds a document made from an IssueRow and a
 * DocumentRow, reads the document back through a.riga and the read functions, and runs one export
 * function with a FileInMemoria as its error file. The test then compares the tags and contents of
 * the fields appended to a CampiRecord, and the error lines, with the expected values. The helper
 * bibliografici chains those steps for EsportaDatiBibliografici: types table, document row, texts,
 * export.
 */
#include "export/campitesti.h"
#include "export/controlloclassificazione.h"
#include "export/datibibliografici.h"
#include "export/documentoesportato.h"
#include "export/fontiesportate.h"
#include "export/formeriferimento.h"
#include "model/archive.h"
#include "platform/database.h"
#include "support/archivebuilder.h"
#include "support/esportazione.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::DocumentRow;
using velk::test::FileInMemoria;
using velk::test::IssueRow;

namespace {

// "^F" in an expected text stands for the markup character 6.
QString f(const char* testo)
{
    // Every "^F" is replaced and the rest is kept as it is, so "pagg^F. 12-15" becomes "pagg", the
    // character 6, then ". 12-15"; a text without "^F" comes back unchanged.
    return QString::fromUtf8(testo).replace(QStringLiteral("^F"), QString(QChar(6)));
}

// The baseline issue every bibliographic case starts from: with it the export writes "ANN=000127
// DATA=15032002 FASC=000000003", so the annata is padded to six digits, the date loses its slashes
// and the issue number is padded to nine.
IssueRow numeroDiProva()
{
    IssueRow n;
    n.idRivista = ArchivioEsportazione::kRivista;
    n.annata = QStringLiteral("127");
    n.data = QStringLiteral("15/03/2002");
    n.fascicolo = QStringLiteral("3");
    n.parte = QStringLiteral("I");
    return n;
}

// The baseline document: its pages "12-15" come out as "PAG=0012-0015" and "pagg^F. 12-15", and
// its three codes as "TD=01 TABS=100 BIB=1" in the pages field; bib code 1 is also what adds the
// closing "(Nota)" to the extended reference.
DocumentRow documentoDiProva()
{
    DocumentRow d;
    d.pagine = QStringLiteral("12-15");
    d.td = QStringLiteral("01");
    d.tabs = QStringLiteral("100");
    d.bib = QStringLiteral("1");
    return d;
}

// What one call of EsportaDatiBibliografici leaves behind: the fields it appended, the lines it
// wrote to the error file and the outcome flags it returned.
struct Bibliografici {
    CampiRecord campi;
    QStringList errori;
    EsitoDatiBibliografici esito;
    // Returns the content of the first field with tag t; a tag that no field carries yields
    // "<assente>" rather than an empty string, so a missing field can never match an expected
    // empty content.
    QString campo(const QString& t) const
    {
        for (const CampoRecord& c : campi)
            if (c.tag == t)
                return c.contenuto;
        return QStringLiteral("<assente>");
    }
};

// Runs the whole export for one stored document: the bibliography types are read from the archive,
// and the document row and its texts are read by id before the call. A fresh FileInMemoria per
// call means errori holds only this call's lines.
Bibliografici bibliografici(ArchivioEsportazione& a, qint64 id)
{
    Bibliografici b;
    FileInMemoria errori;
    const TipiBibliografia tipi(a.db());
    b.esito = EsportaDatiBibliografici(a.db(), tipi, a.riga(id), leggiTestiDocumento(a.db(), id),
                                       b.campi, errori.writer());
    b.errori = errori.righe();
    return b;
}

} // namespace

// One table of cases, each changing the baseline issue or document before it is added, so each
// expected text differs from the baseline by that one change.
TEST(EsportaDatiBibliografici, FieldsAndFindings)
{
    using Modifica = std::function<void(ArchivioEsportazione&, IssueRow&, DocumentRow&)>;
    // A null expected content skips that field's comparison, but the three tags and the full list
    // of error lines are checked in every case.
    struct Caso {
        const char* nome;
        Modifica modifica;
        const char* c5;  // nullptr: not checked
        const char* c14; // nullptr: not checked
        const char* c21; // nullptr: not checked
        QStringList errori;
    };
    // The builders below return a Modifica that sets one column; each captures the pointer to a
    // string literal, which lives for the whole program, so the lambdas can outlive the call that
    // made them.
    const auto nessuna = [](ArchivioEsportazione&, IssueRow&, DocumentRow&) {};
    const auto data = [](const char* d) {
        return [d](ArchivioEsportazione&, IssueRow& n, DocumentRow&) {
            n.data = QString::fromLatin1(d);
        };
    };
    const auto fascicolo = [](const char* v) {
        return [v](ArchivioEsportazione&, IssueRow& n, DocumentRow&) {
            n.fascicolo = QString::fromLatin1(v);
        };
    };
    const auto pagine = [](const char* p) {
        return [p](ArchivioEsportazione&, IssueRow&, DocumentRow& d) {
            d.pagine = QString::fromLatin1(p);
        };
    };
    // Both lines recur in several cases; "2005A0001" is the docID that every error line in this
    // file ends with.
    const QString anno = QStringLiteral("Errore anno nel sottocampo DATA: 2005A0001");
    const QString paginazione = QStringLiteral("Errore di paginazione: 2005A0001");
    // The date cases show the rules: day 00 drops only the day, "(marzo)"; month 00 drops the
    // whole parenthesis without a line, month 13 and day 32 drop it with one. Years 1969 and 2006
    // give the year error while 2005 does not. With no date at all the DATA piece and the
    // "^FD...^Fd" year both go, yet the month error is still written. A date of bare slashes keeps
    // empty pieces and raises both errors, year first.
    const Caso casi[] = {
        {"the example",
         nessuna,
         "PER=FI FR=2 ANN=000127 DATA=15032002 FASC=000000003",
         "PT=I PAG=0012-0015 TD=01 TABS=100 BIB=1 LIN=00",
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3 (15 marzo), pt^F. I, pagg^F. 12-15, (Nota)",
         {}},
        {"day 00",
         data("00/03/2002"),
         nullptr,
         nullptr,
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3 (marzo), pt^F. I, pagg^F. 12-15, (Nota)",
         {}},
        {"day 05",
         data("05/03/2002"),
         nullptr,
         nullptr,
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3 (5 marzo), pt^F. I, pagg^F. 12-15, (Nota)",
         {}},
        {"month 00",
         data("15/00/2002"),
         nullptr,
         nullptr,
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3, pt^F. I, pagg^F. 12-15, (Nota)",
         {}},
        {"month 13",
         data("15/13/2002"),
         nullptr,
         nullptr,
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3, pt^F. I, pagg^F. 12-15, (Nota)",
         {QStringLiteral("Errore mese nel sottocampo DATA: 2005A0001")}},
        {"day 32",
         data("32/03/2002"),
         nullptr,
         nullptr,
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3, pt^F. I, pagg^F. 12-15, (Nota)",
         {QStringLiteral("Errore giorno nel sottocampo DATA: 2005A0001")}},
        {"year 1969", data("15/03/1969"), nullptr, nullptr, nullptr, {anno}},
        {"year after the production year", data("15/03/2006"), nullptr, nullptr, nullptr, {anno}},
        {"year of production", data("15/03/2005"), nullptr, nullptr, nullptr, {}},
        {"issue range",
         fascicolo("3-4"),
         "PER=FI FR=2 ANN=000127 DATA=15032002 FASC=0003-0004",
         nullptr,
         nullptr,
         {}},
        {"issue with slash",
         fascicolo("12/13"),
         "PER=FI FR=2 ANN=000127 DATA=15032002 FASC=000012/13",
         nullptr,
         nullptr,
         {QStringLiteral("Fascicolo con '/': 2005A0001")}},
        {"issue without date",
         data(""),
         "PER=FI FR=2 ANN=000127 FASC=000000003",
         nullptr,
         "Rivista di prova, fasc^F. 3, pt^F. I, pagg^F. 12-15, (Nota)",
         {QStringLiteral("Errore mese nel sottocampo DATA: 2005A0001")}},
        {"a date of slashes alone is a date with a bad year",
         data("//"),
         "PER=FI FR=2 ANN=000127 DATA= FASC=000000003",
         nullptr,
         "Rivista di prova, ^FD^Fd, fasc^F. 3, pt^F. I, pagg^F. 12-15, (Nota)",
         {anno, QStringLiteral("Errore mese nel sottocampo DATA: 2005A0001")}},
        {"no issue number",
         [](ArchivioEsportazione&, IssueRow& n, DocumentRow&) { n.fascicolo.reset(); },
         "PER=FI FR=2 ANN=000127 DATA=15032002",
         nullptr,
         "Rivista di prova, ^FD2002^Fd, pt^F. I, pagg^F. 12-15, (Nota)",
         {QStringLiteral("Errore fascicolo mancante: 2005A0001")}},
        {"no issue number, periodicity 9",
         [](ArchivioEsportazione& a, IssueRow& n, DocumentRow&) {
             // Clearing the issue number alone writes the missing-issue line; the same row with
             // periodicity 9 gives "FR=9" and no line at all.
             n.fascicolo.reset();
             // The periodicity lives in the review's table, not in the issue row, so it is changed
             // by SQL with kRivista bound as ?1 after the archive exists.
             a.db().execute(QStringLiteral("UPDATE TabRivista SET IDPeriodicita = 9 WHERE "
                                           "IDRivista = ?1"),
                            {ArchivioEsportazione::kRivista});
         },
         "PER=FI FR=9 ANN=000127 DATA=15032002",
         nullptr,
         nullptr,
         {}},
        {"pages backwards",
         pagine("15-12"),
         nullptr,
         "PT=I PAG=15 TD=01 TABS=100 BIB=1 LIN=00",
         nullptr,
         {paginazione}},
        {"page with a point",
         pagine("12.5"),
         nullptr,
         "PT=I PAG=0000012.5 TD=01 TABS=100 BIB=1 LIN=00",
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3 (15 marzo), pt^F. I, pag^F. 12.5, (Nota)",
         {paginazione}},
        {"starred pages",
         pagine("*3-*7"),
         nullptr,
         "PT=I PAG=00*3-00*7 TD=01 TABS=100 BIB=1 LIN=00",
         nullptr,
         {}},
        {"roman pages", pagine("XII-XV"), nullptr, nullptr, nullptr, {paginazione}},
        {"a point in a backward range: both findings",
         pagine("15.5-12"),
         nullptr,
         "PT=I PAG=15.5 TD=01 TABS=100 BIB=1 LIN=00",
         nullptr,
         {paginazione, paginazione}},
        {"section without part",
         [](ArchivioEsportazione&, IssueRow& n, DocumentRow&) {
             n.parte.reset();
             n.sezione = QStringLiteral("II");
         },
         nullptr,
         "SEZ=II, PAG=0012-0015 TD=01 TABS=100 BIB=1 LIN=00",
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3 (15 marzo), pagg^F. 12-15, (Nota)",
         {}},
        {"serie, supplement and volume",
         [](ArchivioEsportazione&, IssueRow& n, DocumentRow&) {
             n.serie = QStringLiteral("4");
             n.supplemento = QStringLiteral("2");
             n.volume = QStringLiteral("31");
         },
         "PER=FI FR=2 SR=04 ANN=000127 DATA=15032002 FASC=000000003 SUPP=002",
         "PT=I PAG=0012-0015 TD=01 TABS=100 BIB=1 LIN=00 VOL=000031",
         nullptr,
         {}},
        {"abstract 500 without sommario or in tema di",
         [](ArchivioEsportazione&, IssueRow&, DocumentRow& d) {
             d.tabs = QStringLiteral("500");
             d.texts = {{QStringLiteral("1"), QStringLiteral("r")},
                        {QStringLiteral("8"), QStringLiteral("e")}};
         },
         nullptr,
         nullptr,
         nullptr,
         {QStringLiteral("Manca 'In tema di'/'Sommario' e TABS = 500/800: 2005A0001")}},
        {"abstract 800 with in tema di",
         [](ArchivioEsportazione&, IssueRow&, DocumentRow& d) {
             d.tabs = QStringLiteral("800");
             d.texts = {{QStringLiteral("7"), QStringLiteral("t")}};
         },
         nullptr,
         nullptr,
         nullptr,
         {}},
        {"codes missing, in order",
         [](ArchivioEsportazione&, IssueRow&, DocumentRow& d) {
             d.pagine.clear();
             d.td.clear();
             d.tabs.clear();
             d.bib.clear();
         },
         nullptr,
         "PT=I LIN=00",
         "Rivista di prova, ^FD2002^Fd, fasc^F. 3 (15 marzo), pt^F. I,",
         {QStringLiteral("Errore pagina mancante: 2005A0001"),
          QStringLiteral("Errore TD mancante: 2005A0001"),
          QStringLiteral("Errore TAbs mancante: 2005A0001"),
          QStringLiteral("Errore BIB mancante: 2005A0001")}},
    };
    // Every case gets its own archive, so the UPDATE of the periodicity-9 case cannot leak into
    // the cases after it.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioEsportazione a;
        IssueRow n = numeroDiProva();
        DocumentRow d = documentoDiProva();
        c.modifica(a, n, d);
        // a.documento adds the document together with its issue row and returns the new document's
        // id, which bibliografici then reads back.
        const Bibliografici b = bibliografici(a, a.documento(d, n));
        // Whatever is missing or wrong, the export always appends exactly these three fields in
        // this order; ASSERT stops the case before the indexing below could go out of range.
        ASSERT_EQ(b.campi.size(), 3);
        EXPECT_EQ(b.campi[0].tag, tag::kPeriodico);
        EXPECT_EQ(b.campi[1].tag, tag::kPagine);
        EXPECT_EQ(b.campi[2].tag, tag::kRiferimentoEsteso);
        if (c.c5) {
            EXPECT_EQ(b.campo(tag::kPeriodico), f(c.c5));
        }
        if (c.c14) {
            EXPECT_EQ(b.campo(tag::kPagine), f(c.c14));
        }
        if (c.c21) {
            EXPECT_EQ(b.campo(tag::kRiferimentoEsteso), f(c.c21));
        }
        // The lines are compared as a whole list, so their count and their order matter; the
        // backward range with a point expects the pagination line twice.
        EXPECT_EQ(b.errori, c.errori);
    }
}

// The UPDATE has no WHERE, so it changes every document row; the expected field shows that an
// empty lo still writes "LO=", lr writes "LR=en", and la '00' adds nothing after "LIN=00".
TEST(EsportaDatiBibliografici, LanguageCodesOtherThan00)
{
    ArchivioEsportazione a;
    const qint64 id = a.documento(documentoDiProva(), numeroDiProva());
    a.db().execute(QStringLiteral("UPDATE TabDocumento SET lo = '', lr = 'en', la = '00'"));
    EXPECT_EQ(bibliografici(a, id).campo(tag::kPagine),
              QStringLiteral("PT=I PAG=0012-0015 TD=01 TABS=100 BIB=1 LIN=00 LO= LR=en"));
}

// Three documents in one archive: one without an issue, one whose issue and bibliography code
// point at rows that do not exist, and a complete one as the control.
TEST(EsportaDatiBibliografici, MissingRowsLeaveTheirPiecesOut)
{
    ArchivioEsportazione a;
    // No issue row: the three fields all the same, the issue's columns absent.
    const qint64 senzaNumero = a.documento(documentoDiProva());
    // With no issue row the periodical field keeps only its empty "PER= FR=" pieces and the
    // extended reference starts at the pages with a leading comma, yet no error line is written;
    // only datiBibliograficiIncompleti reports the gap.
    Bibliografici b = bibliografici(a, senzaNumero);
    EXPECT_FALSE(b.esito.numeroTrovato);
    EXPECT_EQ(b.campo(tag::kPeriodico), QStringLiteral("PER= FR="));
    EXPECT_EQ(b.campo(tag::kRiferimentoEsteso), f(", pagg^F. 12-15, (Nota)"));
    EXPECT_TRUE(b.errori.isEmpty());
    EXPECT_TRUE(datiBibliograficiIncompleti(a.riga(senzaNumero), b.esito));

    // An issue whose review is gone, and a bibliography code without its row.
    IssueRow n = numeroDiProva();
    // No review row has this id, so the issue is found but its review is not, and the review's
    // code, periodicity and title are left empty.
    n.idRivista = 987654;
    DocumentRow d = documentoDiProva();
    // Bibliography code 7 has no row of its own, so bibTrovato is false and the closing "(Nota)"
    // disappears from the extended reference.
    d.bib = QStringLiteral("7");
    const qint64 orfano = a.documento(d, n);
    b = bibliografici(a, orfano);
    EXPECT_TRUE(b.esito.numeroTrovato);
    EXPECT_FALSE(b.esito.rivistaTrovata);
    EXPECT_FALSE(b.esito.bibTrovato);
    EXPECT_EQ(b.campo(tag::kPeriodico),
              QStringLiteral("PER= FR= ANN=000127 DATA=15032002 FASC=000000003"));
    EXPECT_EQ(b.campo(tag::kRiferimentoEsteso),
              f(", ^FD2002^Fd, fasc^F. 3 (15 marzo), pt^F. I, pagg^F. 12-15"));
    EXPECT_TRUE(datiBibliograficiIncompleti(a.riga(orfano), b.esito));

    // The control: baseline issue and document, with every row present, are not reported
    // incomplete.
    const qint64 completo = a.documento(documentoDiProva(), numeroDiProva());
    b = bibliografici(a, completo);
    EXPECT_FALSE(datiBibliograficiIncompleti(a.riga(completo), b.esito));
}

// Three documents in one archive, read one after another; the scheme flag must come from each
// document's own date, never from the one exported before it.
TEST(EsportaDatiBibliografici, SchemeDecidedByEachDocumentsOwnDate)
{
    ArchivioEsportazione a;
    IssueRow n2003 = numeroDiProva();
    n2003.data = QStringLiteral("15/03/2003");
    IssueRow n1999 = numeroDiProva();
    n1999.data = QStringLiteral("15/03/1999");
    IssueRow senzaData = numeroDiProva();
    senzaData.data.clear();
    EXPECT_TRUE(bibliografici(a, a.documento(documentoDiProva(), n2003)).esito.anno2000);
    EXPECT_FALSE(bibliografici(a, a.documento(documentoDiProva(), senzaData)).esito.anno2000)
        << "an undated document after a 2003 one takes the 1999 scheme";
    EXPECT_FALSE(bibliografici(a, a.documento(documentoDiProva(), n1999)).esito.anno2000);
}

// Authors and editors go into a single field, tagged as authors or as editors by the first row
// alone: an editor first gives kCuratori even when an author follows.
TEST(EsportaResponsabili, OneFieldTaggedByTheFirstRow)
{
    using velk::test::AuthorRow;
    struct Caso {
        const char* nome;
        QVector<AuthorRow> autori;
        QString tag;
        QString valore;
    };
    // The third parameter defaults to true, an author; the editor cases pass false.
    const auto autore = [](const char* primo, std::optional<QString> secondo, bool autore = true) {
        return AuthorRow{QString::fromUtf8(primo), std::move(secondo), autore};
    };
    // The expected contents show the format: surname and given name joined by "+", persons
    // separated by a backslash and a blank, a body without given name written alone, and blanks
    // around each name trimmed.
    const Caso casi[] = {
        {"one author",
         {autore("Cognome", QStringLiteral("Nome"))},
         tag::kAutori,
         QStringLiteral("Cognome+Nome")},
        {"two authors",
         {autore("Cognome", QStringLiteral("Nome")), autore("Secondo", QStringLiteral("Altro"))},
         tag::kAutori,
         QStringLiteral("Cognome+Nome\\ Secondo+Altro")},
        {"a body alone",
         {autore("Consiglio di Stato", std::nullopt)},
         tag::kAutori,
         QStringLiteral("Consiglio di Stato")},
        {"trimmed names",
         {autore(" Cognome ", QStringLiteral("Nome "))},
         tag::kAutori,
         QStringLiteral("Cognome+Nome")},
        {"only editors",
         {autore("Curatore", QStringLiteral("Uno"), false),
          autore("Curatrice", QStringLiteral("Due"), false)},
         tag::kCuratori,
         QStringLiteral("Curatore+Uno\\ Curatrice+Due")},
        {"editor, then author",
         {autore("Curatore", QStringLiteral("Uno"), false),
          autore("Cognome", QStringLiteral("Nome"))},
         tag::kCuratori,
         QStringLiteral("Curatore+Uno\\ Cognome+Nome")},
    };
    // One archive serves every case; each case adds a fresh document, so the author rows of
    // earlier cases do not mix into later ones.
    ArchivioEsportazione a;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentRow d = documentoDiProva();
        d.authors = c.autori;
        CampiRecord campi;
        FileInMemoria errori;
        EsportaResponsabili(a.db(), a.riga(a.documento(d)), campi, errori.writer());
        ASSERT_EQ(campi.size(), 1);
        EXPECT_EQ(campi[0].tag, c.tag);
        EXPECT_EQ(campi[0].contenuto, c.valore);
        EXPECT_TRUE(errori.righe().isEmpty());
    }

    // A document without any author or editor row yields no field at all and exactly one error
    // line.
    CampiRecord campi;
    FileInMemoria errori;
    EsportaResponsabili(a.db(), a.riga(a.documento(documentoDiProva())), campi, errori.writer());
    EXPECT_TRUE(campi.isEmpty());
    EXPECT_EQ(errori.righe(), QStringList{QStringLiteral("Manca autore/curatore: 2005A0001")});
}

TEST(EsportaTesto, CleaningOfTheStoredText)
{
    // The cases agree with each pair of blanks, taken left to right, becoming one (four blanks
    // give two, three give two, five give three), and with a backslash getting a blank on each
    // side that lacks one; CR LF line breaks, the empty text and a lone blank are left as they
    // are.
    const std::pair<const char*, const char*> casi[] = {
        {"Diritto\\privato", "Diritto \\ privato"},
        {"a \\ b", "a \\ b"},
        {"x    y", "x  y"},
        {"x   y", "x  y"},
        {"x     y", "x   y"},
        {"riga\r\n\r\nriga", "riga\r\n\r\nriga"},
        {"fine\\", "fine \\ "},
        {"\\", " \\ "},
        {"", ""},
        {" ", " "},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(pulisciTesto(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
    // Long texts are looked at by blocks: two blanks across a block's end, a backslash last.
    const QString a(63, u'a');
    EXPECT_EQ(pulisciTesto(a + QStringLiteral("  b")), a + QStringLiteral(" b"));
    // Here the backslash is the text's very last character, after 189 letters, and it still gets a
    // blank on both sides.
    EXPECT_EQ(pulisciTesto(a + a + a + QStringLiteral("\\")), a + a + a + QStringLiteral(" \\ "));
}

TEST(EsportaTesto, FirstTextOfTheKindAndItsLines)
{
    ArchivioEsportazione a;
    DocumentRow d = documentoDiProva();
    // Kind 0 appears twice, kind 1 holds an empty text, and kind 2 is emptied to NULL below, so
    // the cases cover the first of two texts, an empty one and one with no value.
    d.texts = {{QStringLiteral("0"), QStringLiteral("Titolo [uno]")},
               {QStringLiteral("3"), QStringLiteral("Translation [by the indexer]")},
               {QStringLiteral("1"), QString()},
               {QStringLiteral("0"), QStringLiteral("Secondo titolo")},
               {QStringLiteral("2"), QStringLiteral("da svuotare")}};
    const qint64 id = a.documento(d);
    // The builder stores a string, so the NULL value is set afterwards by SQL, matching the row on
    // its text.
    a.db().execute(QStringLiteral("UPDATE TabTesto SET testo = NULL WHERE testo = 'da svuotare'"));
    const DocumentoEsportato riga = a.riga(id);
    const TestiDocumento testi = leggiTestiDocumento(a.db(), id);

    CampiRecord campi;
    FileInMemoria errori;
    // Every call appends to the same campi and error file, so the expected fields below are in
    // call order.
    const auto esporta = [&](const char* tipo, const char* nome, const QString& t) {
        return EsportaTesto(riga, testi, QString::fromLatin1(tipo), QString::fromLatin1(nome), t,
                            campi, errori.writer());
    };
    // Only the first kind-0 text is exported: "Secondo titolo" never reaches the fields.
    EXPECT_TRUE(esporta("0", "titolo", tag::kTitolo));
    EXPECT_TRUE(esporta("3", "traduzione", tag::kTraduzione));
    EXPECT_TRUE(esporta("1", "riassunto", tag::kRiassunto)) << "an empty text is present";
    EXPECT_TRUE(esporta("2", "sommario", tag::kSommario)) << "a text without value is present";
    // Both the empty text and the NULL one are exported as fields with empty content.
    const CampiRecord attesi = {{tag::kTitolo, QStringLiteral("Titolo [uno]")},
                                {tag::kTraduzione, QStringLiteral("Translation [by the indexer]")},
                                {tag::kRiassunto, QString()},
                                {tag::kSommario, QString()}};
    ASSERT_EQ(campi.size(), attesi.size());
    for (qsizetype i = 0; i < campi.size(); ++i) {
        EXPECT_EQ(campi[i].tag, attesi[i].tag);
        EXPECT_EQ(campi[i].contenuto, attesi[i].contenuto);
    }
    // Exporting the kind-3 translation writes this one line although the field is still exported;
    // none of the other calls writes anything.
    EXPECT_EQ(errori.righe(), QStringList{QStringLiteral(
                                  "Traduzione del titolo immessa dal compilatore: 2005A0001")});
}

// With no texts at all, whether a line is written depends on the kind, the TD code and the TAbs
// code of the row.
TEST(EsportaTesto, MissingTextLinesByKindTypeAndAbstract)
{
    struct Caso {
        const char* tipo;
        const char* td;
        const char* tabs;
        const char* riga; // nullptr: no line
    };
    // Read from the cases: a missing title always writes a line; a missing riassunto only when
    // TABS is none of 400, 600 or 700; a missing sommario only with TABS 600; a missing note only
    // when TD is not 01; a missing "In tema di" only with TABS 700. Kinds 3, 6 and 8 write nothing
    // in these cases.
    const Caso casi[] = {
        {"0", "01", "400", "Manca titolo: 2005A0001"},
        {"1", "01", "500", "Manca riassunto e TABS <> 600, 700, 400: 2005A0001"},
        {"1", "01", "400", nullptr},
        {"1", "01", "600", nullptr},
        {"1", "01", "700", nullptr},
        {"2", "01", "600", "Manca sommario e TABS = 600: 2005A0001"},
        {"2", "01", "500", nullptr},
        {"4", "02", "400", "Manca nota e TD <> 01: 2005A0001"},
        {"4", "01", "400", nullptr},
        {"7", "01", "700", "Manca 'In tema di' e TABS = 700: 2005A0001"},
        {"7", "01", "600", nullptr},
        {"3", "01", "500", nullptr},
        {"6", "02", "600", nullptr},
        {"8", "02", "700", nullptr},
    };
    // The name given to EsportaTesto for each kind; kind 5 has no entry, and no case uses it.
    const std::pair<const char*, const char*> nomi[] = {
        {"0", "titolo"}, {"1", "riassunto"}, {"2", "sommario"},   {"3", "traduzione"},
        {"4", "nota"},   {"6", "nota amb"},  {"7", "in tema di"}, {"8", "english abstract"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " td " + c.td + " TAbs " + c.tabs);
        // The row is built by hand with no archive behind it: only docID, td and tabs are set,
        // which is all these lines read.
        DocumentoEsportato riga;
        riga.docID = QStringLiteral("2005A0001");
        riga.td = QString::fromLatin1(c.td);
        riga.tabs = QString::fromLatin1(c.tabs);
        QString nome;
        for (const auto& [tipo, n] : nomi)
            if (qstrcmp(tipo, c.tipo) == 0)
                nome = QString::fromLatin1(n);
        CampiRecord campi;
        FileInMemoria errori;
        // An absent text makes EsportaTesto return false and append no field, whether or not it
        // writes a line.
        EXPECT_FALSE(EsportaTesto(riga, TestiDocumento{}, QString::fromLatin1(c.tipo), nome,
                                  tag::kSommario, campi, errori.writer()));
        EXPECT_TRUE(campi.isEmpty());
        EXPECT_EQ(errori.righe(), c.riga ? QStringList{QString::fromUtf8(c.riga)} : QStringList());
    }
}

TEST(PresenzaNota, AnyNoteAmongTheTexts)
{
    ArchivioEsportazione a;
    DocumentRow conNota = documentoDiProva();
    conNota.texts = {{QStringLiteral("0"), QStringLiteral("Titolo")},
                     {QStringLiteral("4"), QStringLiteral("Nota")}};
    DocumentRow senzaNota = documentoDiProva();
    senzaNota.texts = {{QStringLiteral("0"), QStringLiteral("Titolo")}};
    // Kind 4 among the texts counts as a note; a title alone does not.
    EXPECT_TRUE(PresenzaNota(leggiTestiDocumento(a.db(), a.documento(conNota))));
    EXPECT_FALSE(PresenzaNota(leggiTestiDocumento(a.db(), a.documento(senzaNota))));
}

// The export keeps its issue row and its lists of texts, sources and classification rows from
// one document to the next: what it reads into them is what a fresh read of each document gives,
// whatever the document before held.
TEST(LettureRiusate, EveryDocumentAsAFreshReadGivesIt)
{
    // The archive is written in a temporary directory, which removes it when dir goes out of scope
    // at the end of the test.
    QTemporaryDir dir;
    const QString archivio = dir.filePath(QStringLiteral("riuso.mdb"));
    // A synthetic archive of 120 documents, the count checked at the end, made from the template
    // archive.
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 120, 7);
    auto db = openArchive(archivio);

    // Each lambda flattens a read result into strings, so a whole result compares at once and a
    // failure prints which column differs.
    const auto testi = [](const TestiDocumento& t) {
        QStringList r;
        for (const LegameTesto& l : t.legami)
            r << l.tipo + u'|' + l.testo + u'|' + QString::number(l.trovato);
        return r;
    };
    const auto fonti = [](const QVector<RigaFonte>& v) {
        QStringList r;
        for (const RigaFonte& f : v)
            r << QStringList{QString::number(f.idFonte),
                             QString::number(f.fonte),
                             f.tp,
                             f.testo,
                             f.numero,
                             f.anno,
                             f.mese,
                             f.giorno,
                             f.articolo,
                             f.comma,
                             QString::number(f.idStato),
                             QString::number(f.ordinanza)}
                     .join(u'|');
        return r;
    };
    const auto voci = [](const QVector<VoceClassificazione>& v) {
        QStringList r;
        for (const VoceClassificazione& c : v)
            r << QStringList{c.codice, c.secondo, QString::number(int(c.tipo)),
                             QString::number(c.idDescrittore), c.check}
                     .join(u'|');
        return r;
    };

    const auto numero = [](const NumeroRivista& n) {
        return QStringList{QString::number(n.trovato),
                           QString::number(n.rivistaTrovata),
                           n.cper,
                           n.idPeriodicita,
                           n.titoloRivista,
                           n.serie,
                           n.annata,
                           n.data,
                           n.fascicolo,
                           n.supplemento,
                           n.parte,
                           n.sezione,
                           n.volume,
                           n.periodicita.toString()};
    };

    // One buffer of each kind lives across the whole loop, as in the export; each read below must
    // overwrite whatever the previous document left in it.
    NumeroRivista numeroTenuto;
    TestiDocumento testiTenuti;
    QVector<RigaFonte> fontiTenute;
    QVector<VoceClassificazione> vociTenute;
    ScorriDocumenti scorri(*db);
    DocumentoEsportato riga;
    int letti = 0;
    // avanti fills riga with the next document and returns false after the last, so letti ends as
    // the number of documents visited.
    for (; scorri.avanti(riga); ++letti) {
        const qint64 id = riga.idDocumento;
        // An issue key that names no row after every document, then the document's own.
        for (const qint64 rif : {qint64(-1), riga.idRifBibl}) {
            leggiNumeroRivista(*db, rif, numeroTenuto);
            EXPECT_EQ(numero(numeroTenuto), numero(leggiNumeroRivista(*db, rif))) << id;
        }
        // Each buffered read is compared with a read into a new value of the same document; the id
        // is printed with any mismatch.
        leggiTestiDocumento(*db, id, testiTenuti);
        EXPECT_EQ(testi(testiTenuti), testi(leggiTestiDocumento(*db, id))) << id;
        leggiFontiDocumento(*db, id, fontiTenute);
        EXPECT_EQ(fonti(fontiTenute), fonti(leggiFontiDocumento(*db, id))) << id;
        // Each document in its own scheme, as the export reads it: rows of one scheme after
        // those of the other.
        const bool anno2000 =
            db::firstInteger(
                *db, QStringLiteral("SELECT count(*) FROM LegameDocClass WHERE IDDoc = ?1"), {id})
                .value_or(0) > 0;
        leggiClassificazione(*db, id, anno2000, vociTenute);
        EXPECT_EQ(voci(vociTenute), voci(leggiClassificazione(*db, id, anno2000))) << id;
    }
    // Every document of the generated archive was visited, so the comparisons above ran 120 times
    // each.
    EXPECT_EQ(letti, 120);
}
