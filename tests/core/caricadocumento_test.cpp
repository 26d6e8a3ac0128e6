/*
 * Checks loading a stored document into the editor. CaricaDocumento fills three things:
 * CampiDocumento with the form's boxes and combos, DocumentoInMemoria with the authors,
 * classification, sources and long texts, and DocumentoCaricato with the list lines, warnings and
 * button pictures. The fixture copies the template archive into a temporary directory, fills the
 * combo lists as a cleared form has them, adds documents through ArchiveBuilder and loads them
 * into members that stay between loads. Several tests load twice or preset boxes, to see what a
 * load overwrites and what it leaves as it was; others call CaricaClassificazioni or CaricaFonti
 * alone, or damage the archive and expect an Error.
 */
#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "model/archive.h"
#include "platform/errors.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <array>

#include <gtest/gtest.h>

using namespace velk;
using test::ArchiveBuilder;
using test::AuthorRow;
using test::ClassRow;
using test::DocumentRow;
using test::IssueRow;
using test::TextRow;

namespace {

class CaricaDocumentoTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE in SetUp ends the test before the body runs when the temporary directory could
    // not be made.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = openArchive(test::copyTemplate(m_dir.path()));
        svuota();
    }

    // The form as the editor shows it cleared before a load: code lists filled, the first
    // language chosen, the other combos on their placeholders.
    void svuota()
    {
        // The form is reset before the code lists are filled, so lists from an earlier load cannot
        // add to them.
        campi = CampiDocumento();
        CaricaCombo(*m_db, campi);
        // value(0) picks the first language entry, and gives an empty text if the list came back
        // empty.
        campi.comboLIN = campi.vociLIN.value(0);
    }

    // Adds the document through ArchiveBuilder and returns its new id, which carica and the SQL
    // below use.
    qint64 add(const DocumentRow& d) { return ArchiveBuilder(*m_db).addDocument(d); }

    // Loads into the three fixture members, which are not cleared between calls, so a second load
    // in one test lands on the result of the first.
    void carica(qint64 id) { CaricaDocumento(*m_db, id, campi, doc, caricato); }

    void sql(const QString& text, const db::Params& params = {}) { m_db->execute(text, params); }

    // A document with a default issue row whose only set column is the date, for the tests where
    // the year or the scheme matters.
    static DocumentRow conAnno(const QString& data)
    {
        DocumentRow d;
        d.issue = IssueRow{};
        d.issue->data = data;
        return d;
    }

    // Declared before m_db, so the directory is removed only after the archive inside it has been
    // closed.
    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
    CampiDocumento campi;
    DocumentoInMemoria doc;
    DocumentoCaricato caricato;
};

// The pictures of the seven text buttons, given in the order cmdRiassunto, cmdSommario,
// cmdInTemaDi, cmdEnglishAbstract, cmdTraduzione, cmdNota, cmdNotaDoc.
QHash<QString, QString> immagini(const std::array<const char*, 7>& files)
{
    // Index i of files belongs to pulsanti[i], so the pictures must be given in exactly this
    // button order.
    const char* const pulsanti[] = {"cmdRiassunto",       "cmdSommario",   "cmdInTemaDi",
                                    "cmdEnglishAbstract", "cmdTraduzione", "cmdNota",
                                    "cmdNotaDoc"};
    QHash<QString, QString> out;
    for (size_t i = 0; i < files.size(); ++i)
        out.insert(QString::fromLatin1(pulsanti[i]), QString::fromLatin1(files[i]));
    return out;
}

// --- Bibliographic data ----------------------------------------------------------------------

struct CasoData {
    // An issue's date as stored, and the day, month and year boxes expected after the load.
    const char* data; // nullptr: the column holds no value
    const char* gg;
    const char* mm;
    const char* aa;
};
// Lets gtest name each parameter by its stored date, with "NULL" when the column holds no value.
void PrintTo(const CasoData& c, std::ostream* os)
{
    *os << (c.data ? c.data : "NULL");
}
class DataCaso : public CaricaDocumentoTest, public ::testing::WithParamInterface<CasoData> {};

TEST_P(DataCaso, DateSplitIntoDayMonthAndYear)
{
    const CasoData& c = GetParam();
    // The builder needs a string, so a NULL date is stored as "x" first and then set to NULL by
    // SQL on the document's issue row.
    const qint64 id = add(conAnno(QString::fromLatin1(c.data ? c.data : "x")));
    if (!c.data)
        sql(QStringLiteral("UPDATE TabRifBibl SET data = NULL WHERE IDRifBibl = "
                           "(SELECT IDRifBibl FROM TabDocumento WHERE IDDocumento = ?1)"),
            {id});
    // Filling the boxes with "vecchio" first proves the load writes all three, empty ones
    // included.
    campi.txtGG = campi.txtMM = campi.txtAA = QStringLiteral("vecchio");
    carica(id);
    EXPECT_EQ(campi.txtGG, QString::fromLatin1(c.gg));
    EXPECT_EQ(campi.txtMM, QString::fromLatin1(c.mm));
    EXPECT_EQ(campi.txtAA, QString::fromLatin1(c.aa));
}

// A "00" day or month shows as an empty box, a date without year leaves the year box empty, and a
// NULL date empties all three.
INSTANTIATE_TEST_SUITE_P(Date, DataCaso,
                         ::testing::Values(CasoData{"15/03/1998", "15", "03", "1998"},
                                           CasoData{"00/05/2001", "", "05", "2001"},
                                           CasoData{"00/00/1999", "", "", "1999"},
                                           CasoData{"12/03", "12", "03", ""},
                                           CasoData{"00/00", "", "", ""},
                                           CasoData{nullptr, "", "", ""}));

TEST_F(CaricaDocumentoTest, IssueAndReviewFields)
{
    DocumentRow d;
    d.pagine = QStringLiteral("101-120");
    // From the expectations below, the positional fields are review id, issue number, annata,
    // volume, part, serie, supplement, section and date.
    d.issue = IssueRow{1,
                       QStringLiteral("3"),
                       QStringLiteral("2004"),
                       QStringLiteral("LVII"),
                       QStringLiteral("I"),
                       QStringLiteral("IV"),
                       QStringLiteral("2"),
                       QStringLiteral("lav."),
                       QStringLiteral("00/06/2004")};
    // Review 1 gives the code "RDC" and a title that ends with the periodicity in parentheses.
    const qint64 pieno = add(d);
    // An issue whose optional columns hold no value empties the boxes.
    DocumentRow scarno;
    scarno.issue = IssueRow{2, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("00/00/1998")};
    const qint64 vuoto = add(scarno);

    // The pages come from the document row, everything else from its issue and review; txtID shows
    // the loaded id.
    carica(pieno);
    EXPECT_EQ(campi.txtPagine, QStringLiteral("101-120"));
    EXPECT_EQ(campi.txtCPer, QStringLiteral("RDC"));
    EXPECT_EQ(campi.txtRivista, QStringLiteral("Rivista di diritto civile (Bimestrale)"));
    EXPECT_EQ(campi.txtFascicolo, QStringLiteral("3"));
    EXPECT_EQ(campi.txtAnnata, QStringLiteral("2004"));
    EXPECT_EQ(campi.txtVolume, QStringLiteral("LVII"));
    EXPECT_EQ(campi.txtParte, QStringLiteral("I"));
    EXPECT_EQ(campi.txtSerie, QStringLiteral("IV"));
    EXPECT_EQ(campi.txtSuppl, QStringLiteral("2"));
    EXPECT_EQ(campi.txtSez, QStringLiteral("lav."));
    EXPECT_EQ(campi.txtID, QString::number(pieno));

    carica(vuoto); // over the boxes of the first, as stepping does without clearing them
    EXPECT_EQ(campi.txtCPer, QStringLiteral("FI"));
    EXPECT_EQ(campi.txtRivista, QStringLiteral("Il Foro italiano (Mensile)"));
    for (const QString* box :
         {&campi.txtFascicolo, &campi.txtAnnata, &campi.txtVolume, &campi.txtParte, &campi.txtSerie,
          &campi.txtSuppl, &campi.txtSez, &campi.txtPagine})
        EXPECT_TRUE(box->isEmpty()) << box->toStdString();
    // Neither load raised a warning, although the second issue left all its optional columns
    // empty.
    EXPECT_TRUE(caricato.avvisi.isEmpty());
}

TEST_F(CaricaDocumentoTest, MissingIssueOrReviewLeavesTheirBoxesAsTheyWere)
{
    DocumentRow senzaNumero;
    senzaNumero.pagine = QStringLiteral("7");
    // Every box tied to the issue is preset so the test can see that the load leaves them
    // unchanged.
    const qint64 id = add(senzaNumero); // IDRifBibl 0
    campi.txtCPer = QStringLiteral("GI");
    campi.txtRivista = QStringLiteral("Giurisprudenza italiana (Mensile)");
    campi.txtFascicolo = QStringLiteral("9");
    campi.txtGG = QStringLiteral("01");
    campi.txtAA = QStringLiteral("1990");
    // Only the document's own pages are written; the issue boxes, including the date boxes, keep
    // their preset texts.
    carica(id);
    EXPECT_EQ(campi.txtPagine, QStringLiteral("7"));
    EXPECT_EQ(campi.txtCPer, QStringLiteral("GI"));
    EXPECT_EQ(campi.txtRivista, QStringLiteral("Giurisprudenza italiana (Mensile)"));
    EXPECT_EQ(campi.txtFascicolo, QStringLiteral("9"));
    EXPECT_EQ(campi.txtGG, QStringLiteral("01"));
    EXPECT_EQ(campi.txtAA, QStringLiteral("1990"));

    // An issue of a review that is gone: the issue loads, the review boxes stay.
    DocumentRow rivistaPersa = conAnno(QStringLiteral("02/03/2003"));
    // No review row has id 99999: the code and title boxes keep the previous load's values while
    // the issue and its date load.
    rivistaPersa.issue->idRivista = 99999;
    rivistaPersa.issue->fascicolo = QStringLiteral("4");
    carica(add(rivistaPersa));
    EXPECT_EQ(campi.txtCPer, QStringLiteral("GI"));
    EXPECT_EQ(campi.txtRivista, QStringLiteral("Giurisprudenza italiana (Mensile)"));
    EXPECT_EQ(campi.txtFascicolo, QStringLiteral("4"));
    EXPECT_EQ(campi.txtAA, QStringLiteral("2003"));
}

TEST_F(CaricaDocumentoTest, ReviewWithoutCodeFailsTheReviewCheck)
{
    // A review row whose code is NULL; the title and periodicity are set, but the code alone
    // decides the warning.
    sql(QStringLiteral("INSERT INTO TabRivista (IDRivista, Cper, TitoloRivista, IDPeriodicita) "
                       "VALUES (900, NULL, 'Senza sigla', 3)"));
    DocumentRow d = conAnno(QStringLiteral("00/00/2010"));
    d.issue->idRivista = 900;
    campi.txtRivista = QStringLiteral("prima");
    carica(add(d));
    // The load raises exactly one warning, with this text and this title, and carries on.
    EXPECT_EQ(caricato.avvisi, QVector<Avviso>{Avviso(QStringLiteral("Codice periodico errato!"),
                                                      QStringLiteral("Attenzione!"))});
    // The code box is emptied while the title box keeps "prima", and the year still loads, so the
    // check does not stop the load.
    EXPECT_EQ(campi.txtCPer, QString());
    EXPECT_EQ(campi.txtRivista, QStringLiteral("prima"));
    EXPECT_EQ(campi.txtAA, QStringLiteral("2010"));
}

// Four stored codes, then the text each of the four combos should show after the load.
struct CasoCombo {
    const char *lin, *bib, *td, *tabs;
    const char *comboLIN, *comboBib, *comboTD, *comboTAbs;
};
void PrintTo(const CasoCombo& c, std::ostream* os)
{
    *os << c.lin << "/" << c.bib << "/" << c.td << "/" << c.tabs;
}
// The fixture and the parameter together, so each code set runs on a fresh archive with a cleared
// form.
class ComboCaso : public CaricaDocumentoTest, public ::testing::WithParamInterface<CasoCombo> {};

TEST_P(ComboCaso, CodesSelectTheirComboItems)
{
    const CasoCombo& c = GetParam();
    DocumentRow d;
    d.lin = QString::fromLatin1(c.lin);
    d.bib = QString::fromLatin1(c.bib);
    d.td = QString::fromLatin1(c.td);
    d.tabs = QString::fromLatin1(c.tabs);
    d.pagine = QStringLiteral("33");
    const qint64 id = add(d);
    // The language combo is preset to a text no list holds, so the "=" case can show that an empty
    // code leaves the combo as it was.
    campi.comboLIN = QStringLiteral("come prima");
    carica(id);
    const QString lin = QString::fromLatin1(c.comboLIN);
    // "=" in the table stands for the preset text; any other value is the combo's expected text.
    EXPECT_EQ(campi.comboLIN, lin == QLatin1String("=") ? QStringLiteral("come prima") : lin);
    EXPECT_EQ(campi.comboBib, QString::fromLatin1(c.comboBib));
    EXPECT_EQ(campi.comboTD, QString::fromLatin1(c.comboTD));
    EXPECT_EQ(campi.comboTAbs, QString::fromUtf8(c.comboTAbs));
    EXPECT_EQ(campi.txtPagine, QStringLiteral("33")); // the load went on
}

// "=" : the combo keeps the text it showed before the load.
INSTANTIATE_TEST_SUITE_P(
    Codici, ComboCaso,
    ::testing::Values(
        CasoCombo{"01", "0", "03", "600", "01|Inglese", "0|Nessuna bibliografia",
                  "03|Nota a sentenza", "600|Sommario"},
        CasoCombo{"00", "", "00", "650", "00|Italiano", "Tipo bibliografia", "Tipo documento",
                  "Tipo abstract"},
        CasoCombo{"", "2", "", "", "=", "2|Bibliografia finale", "Tipo documento", "Tipo abstract"},
        CasoCombo{"01", "3", "01", "400", "01|Inglese", "3|Note e bibliografia finale",
                  "01|Articolo", "400|Senza abstract"},
        CasoCombo{"00", "0", "01", "900", "00|Italiano", "0|Nessuna bibliografia", "01|Articolo",
                  "900|Riassunto, sommario e abstract in lingua straniera"},
        // Codes the lists lack: the stored code shows and a save keeps it.
        CasoCombo{"zz", "9", "99", "4000", "zz|", "9", "99", "Tipo abstract"}));

// Two documents share author rows; the order of the second's links, not the order of the author
// rows, decides the list.
TEST_F(CaricaDocumentoTest, AuthorsInWrittenOrder)
{
    // The third field marks an author; Rossi, with false, shows as "C - " in the list and Bianchi
    // as "A - ".
    const AuthorRow bianchi{QStringLiteral("Bianchi"), QStringLiteral("Anna"), true};
    const AuthorRow rossi{QStringLiteral("Rossi"), QStringLiteral("Mario"), false};
    DocumentRow primo;
    primo.authors = {bianchi, rossi};
    add(primo);
    // The second document writes the later author row first: the list follows the links.
    DocumentRow secondo;
    // The collective body is passed with no given name.
    secondo.authors = {rossi, AuthorRow{QStringLiteral("Associazione forense"), {}, true}, bianchi};
    const qint64 id = add(secondo);
    // A collective author shows its name alone, whatever the given-name column holds; a link
    // whose author row is gone is passed over.
    sql(QStringLiteral("UPDATE TabResponsabilita SET SecondoElemento = 'resto' "
                       "WHERE flagCollettivo <> 0"));
    // A link to an author row that does not exist; the list must skip it rather than show an empty
    // entry.
    sql(QStringLiteral("INSERT INTO LegameDocResp (IDDoc, IDResponsabilita, flagAutore) "
                       "VALUES (?1, 99999, 1)"),
        {id});

    // Three list lines for four links: the dangling link is gone and the collective body shows
    // without the "resto" written into its given-name column.
    carica(id);
    EXPECT_EQ(caricato.lstResponsabilita, QStringList({QStringLiteral("C - Rossi, Mario"),
                                                       QStringLiteral("A - Associazione forense"),
                                                       QStringLiteral("A - Bianchi, Anna")}));
    // The in-memory list mirrors the lines: three entries in the same order, with the values shown
    // for the editor and the collective body.
    ASSERT_EQ(doc.nResponsabilita(), 3);
    EXPECT_EQ(doc.responsabilita[0].valore, 0);
    EXPECT_EQ(doc.responsabilita[1].valore, kVero);
    EXPECT_EQ(doc.responsabilita[1].secondo, QString());
    EXPECT_EQ(doc.responsabilita[2].secondo, QStringLiteral("Anna"));
    // Rossi's row was added after Bianchi's by the first document, so its id is higher, yet it
    // loads first, following the links.
    EXPECT_GT(doc.responsabilita[0].id, doc.responsabilita[2].id);
    // Freshly loaded entries are neither new nor deleted, so a later save does not write them
    // again or remove them.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(doc.responsabilita[i].nuovo || doc.responsabilita[i].cancellato);
}

TEST_F(CaricaDocumentoTest, TextsGoToTheirPlacesWithTheirPictures)
{
    DocumentRow tutti;
    // Kinds 0 to 8, one text each, named by where the load should put them.
    const char* const testi[] = {"Titolo",   "Riassunto",  "Sommario",   "Traduzione", "Nota",
                                 "Nota doc", "Campo nota", "In tema di", "Abstract"};
    // Kind k takes the text at index k of testi.
    for (int k = 0; k <= 8; ++k)
        tutti.texts << TextRow{QString::number(k), QString::fromLatin1(testi[k])};
    // The title and the note, kind 4, go into form boxes; the other kinds go into the in-memory
    // document.
    carica(add(tutti));
    EXPECT_EQ(campi.txtTitolo, QStringLiteral("Titolo"));
    EXPECT_EQ(campi.txtNota, QStringLiteral("Nota"));
    EXPECT_EQ(doc.testoRiassunto, QStringLiteral("Riassunto"));
    EXPECT_EQ(doc.testoSommario, QStringLiteral("Sommario"));
    EXPECT_EQ(doc.testoTraduzione, QStringLiteral("Traduzione"));
    EXPECT_EQ(doc.testoNotaDoc, QStringLiteral("Nota doc"));
    EXPECT_EQ(doc.testoNotaAmb, QStringLiteral("Campo nota"));
    EXPECT_EQ(doc.testoInTemaDi, QStringLiteral("In tema di"));
    EXPECT_EQ(doc.testoEnglishAbstract, QStringLiteral("Abstract"));
    // Every text present gives its button the "-r" picture; the translation button uses the export
    // picture.
    EXPECT_EQ(caricato.immagini,
              immagini({"write-r.bmp", "write-r.bmp", "write-r.bmp", "write-r.bmp", "export-r.bmp",
                        "npad-r.bmp", "npadwrit-r.bmp"}));

    // A riassunto twice (the last written wins), a translation, a kind no box takes and a
    // sommario whose text row is gone.
    DocumentRow alcuni;
    // Two riassunti, a translation, a kind 9 that no box takes and a sommario whose text row is
    // deleted below.
    alcuni.texts = {TextRow{QStringLiteral("1"), QStringLiteral("primo")},
                    TextRow{QStringLiteral("3"), QStringLiteral("Title")},
                    TextRow{QStringLiteral("9"), QStringLiteral("ignoto")},
                    TextRow{QStringLiteral("2"), QStringLiteral("perso")},
                    TextRow{QStringLiteral("1"), QStringLiteral("secondo")}};
    // Added with all five texts, before the deletion below.
    const qint64 id = add(alcuni);
    // The sommario's text row is deleted but its link stays, so the load finds a link without a
    // text.
    sql(QStringLiteral("DELETE FROM TabTesto WHERE testo = 'perso'"));
    // The form is cleared before this load, so an empty box below comes from the load and not from
    // the previous document.
    svuota();
    carica(id);
    // Both riassunti load and the one written last stays.
    EXPECT_EQ(doc.testoRiassunto, QStringLiteral("secondo"));
    EXPECT_EQ(doc.testoTraduzione, QStringLiteral("Title"));
    for (const QString* t :
         {&doc.testoSommario, &doc.testoNotaDoc, &doc.testoNotaAmb, &doc.testoInTemaDi,
          &doc.testoEnglishAbstract, &campi.txtTitolo, &campi.txtNota})
        EXPECT_TRUE(t->isEmpty()) << t->toStdString();
    // Only the riassunto and the translation are present, so only their buttons keep the "-r"
    // pictures; the deleted sommario counts as absent.
    EXPECT_EQ(caricato.immagini, immagini({"write-r.bmp", "write.bmp", "write.bmp", "write.bmp",
                                           "export-r.bmp", "npad.bmp", "npadwrit.bmp"}));
}

// --- Classification --------------------------------------------------------------------------

TEST_F(CaricaDocumentoTest, Classification2000Lines)
{
    // The 2005 date makes the load use the 2000 scheme; the 1999 row set below must not show.
    DocumentRow d = conAnno(QStringLiteral("00/00/2005"));
    d.classes2000 = {ClassRow{2, 1, {}, QStringLiteral("0")},
                     ClassRow{1, 0, {}, QStringLiteral("0")},
                     ClassRow{3, 0, QStringLiteral("*tutela del risparmio"), QStringLiteral("3")},
                     ClassRow{3, 2, {}, QStringLiteral("1")},
                     ClassRow{99999, 2, {}, QStringLiteral("0")},
                     ClassRow{1, 0, QStringLiteral("*noto"), QStringLiteral("2")}};
    // A 1999 link that must not appear, because the date chooses the other scheme.
    d.classes1999 = {2};
    carica(add(d));
    // Each line is the check value, a dash, the code, then "; " and a second element when one
    // exists; the free text stands in that second place when it is set.
    EXPECT_EQ(caricato.lstClassificazione,
              QStringList({QStringLiteral("0 - 01010; 00001"), QStringLiteral("0 - 01000"),
                           QStringLiteral("3 - 01020; *tutela del risparmio"),
                           QStringLiteral("1 - 01020; 00002"),
                           QStringLiteral("0 - ; 00002"), // its systematic row is gone
                           QStringLiteral("2 - 01000; *noto")}));
    // One entry per link, the one whose code row is missing included.
    ASSERT_EQ(doc.nClassificazioni(), 6);
    EXPECT_EQ(doc.classificazioni[2].valore, 3);
    EXPECT_EQ(doc.classificazioni[1].secondo, QString());
    // The row whose Check is '3' is the one added with the free text; its id must be the id the
    // third entry carries.
    const qint64 idCoppia =
        m_db->openRecordset(
                QStringLiteral("SELECT IDClasse2000 AS k FROM TabClasse2000 WHERE \"Check\" = '3'"))
            .value(QStringLiteral("k"))
            .toLongLong();
    EXPECT_EQ(doc.classificazioni[2].id, idCoppia);
}

TEST_F(CaricaDocumentoTest, Classification1999Lines)
{
    // A 1997 date chooses the 1999 scheme; the 2000 row set below must not show.
    DocumentRow d = conAnno(QStringLiteral("10/10/1997"));
    d.classes1999 = {3, 1, 2};
    d.classes2000 = {ClassRow{1, 1, {}, QStringLiteral("0")}};
    const qint64 id = add(d);
    // A link to a class that has no row, so the load must skip it.
    sql(QStringLiteral("INSERT INTO LegameDocClass1999 (IDDoc, IDClass) VALUES (?1, 99999)"),
        {id}); // no code row: not shown
    carica(id);
    // The lines follow the link order 3, 1, 2, not the order of the codes, and the dangling link
    // gives no line.
    EXPECT_EQ(caricato.lstClassificazione,
              QStringList({QStringLiteral("0 - 012"), QStringLiteral("0 - 01"),
                           QStringLiteral("0 - 011")}));
    ASSERT_EQ(doc.nClassificazioni(), 3);
    // In this scheme the entry carries the class id itself, with value 0 and no second element.
    EXPECT_EQ(doc.classificazioni[0].id, 3);
    EXPECT_EQ(doc.classificazioni[0].valore, 0);
    EXPECT_TRUE(doc.classificazioni[0].secondo.isEmpty());
}

// A year box text and the single list line the classification load should give for it.
struct CasoAnno {
    const char* anno;
    const char* riga;
};
void PrintTo(const CasoAnno& c, std::ostream* os)
{
    *os << '"' << c.anno << '"';
}
class AnnoCaso : public CaricaDocumentoTest, public ::testing::WithParamInterface<CasoAnno> {};

// CaricaClassificazioni alone reads the number box and the year box, not a stored date, to choose
// the scheme.
TEST_P(AnnoCaso, YearBoxChoosesTheScheme)
{
    DocumentRow d;
    d.classes1999 = {1};
    d.classes2000 = {ClassRow{1, 1, {}, QStringLiteral("0")}};
    // The document holds one link in each scheme, so the line shows which scheme was read.
    campi.txtID = QString::number(add(d));
    campi.txtAA = QString::fromLatin1(GetParam().anno);
    CaricaClassificazioni(*m_db, campi, doc, caricato);
    EXPECT_EQ(caricato.lstClassificazione, QStringList{QString::fromLatin1(GetParam().riga)});
    EXPECT_EQ(doc.nClassificazioni(), 1);
}

// The cases agree with a text comparison of the year box against "2000", not a numeric one:
// "19999" and "1" read the 1999 scheme while "999" and "99" read the 2000 scheme.
INSTANTIATE_TEST_SUITE_P(Anni, AnnoCaso,
                         ::testing::Values(CasoAnno{"1999", "0 - 01"}, CasoAnno{"", "0 - 01"},
                                           CasoAnno{"19999", "0 - 01"}, CasoAnno{"1", "0 - 01"},
                                           CasoAnno{"2000", "0 - 01000; 00001"},
                                           CasoAnno{"2005", "0 - 01000; 00001"},
                                           CasoAnno{"999", "0 - 01000; 00001"},
                                           CasoAnno{"99", "0 - 01000; 00001"}));

// --- Sources ---------------------------------------------------------------------------------

TEST_F(CaricaDocumentoTest, SourceTextMonthNameAndMark)
{
    // The stored type, text and month, then the loaded text, the list line and the month name the
    // load should give.
    struct Caso {
        const char* tp;
        const char* testo;
        QVariant mese;
        const char* testoCaricato;
        const char* riga;
        const char* meseCaricato;
    };
    // A trailing "*NIC*" is taken off the loaded text for NIC and for LIC, while "*bis*" and an
    // unclosed "*x" stay; for NIC, FCA, NS and FSCC the type mark is added back in the list line.
    // Months 3, 03 and 12 give names, and 0, 13 and no value give none.
    const Caso casi[] = {
        {"NIC", "abc*NIC*", QStringLiteral("3"), "abc", "abc*NIC*", "marzo"},
        {"LIC", "l. 241/1990*NIC*", QStringLiteral("12"), "l. 241/1990", "l. 241/1990", "dicembre"},
        {"GEC", "*GEC*", QStringLiteral("0"), "", "*GEC*", ""},
        {"GICC", "*x", QString(), "*x", "*x", ""},
        {"LIC", "l. 104/1992, art. 33*bis*", QString(), "l. 104/1992, art. 33*bis*",
         "l. 104/1992, art. 33*bis*", ""},
        {"FCA", "can. 1", QVariant(), "can. 1", "can. 1*FCA*", ""},
        {"NS", "BGB § 823", QStringLiteral("03"), "BGB § 823", "BGB § 823*NS*", "marzo"},
        {"FSCC", "c.c. 1865", QStringLiteral("13"), "c.c. 1865", "c.c. 1865*FSCC*", ""},
        {"0", "vuota", QStringLiteral("1"), "vuota", "vuota", "gennaio"},
        {"nic", "minuscolo", QVariant(), "minuscolo", "minuscolo", ""},
    };
    // All the sources belong to one document, in the order of the cases.
    DocumentRow d;
    for (const Caso& c : casi)
        d.sources << QVariantMap{{QStringLiteral("tp"), QString::fromLatin1(c.tp)},
                                 {QStringLiteral("testo"), QString::fromUtf8(c.testo)},
                                 {QStringLiteral("mese"), c.mese}};
    carica(add(d));
    // One loaded source per stored one, in the same order, so index i matches casi[i].
    ASSERT_EQ(doc.nFonti(), qsizetype(std::size(casi)));
    QStringList righe;
    for (qsizetype i = 0; i < doc.nFonti(); ++i) {
        const Caso& c = casi[i];
        EXPECT_EQ(doc.fonti[i].testo, QString::fromUtf8(c.testoCaricato)) << c.tp;
        EXPECT_EQ(doc.fonti[i].mese, QString::fromLatin1(c.meseCaricato)) << c.tp;
        EXPECT_EQ(doc.fonti[i].tp, QString::fromLatin1(c.tp));
        EXPECT_FALSE(doc.fonti[i].cancellato);
        righe << QString::fromUtf8(c.riga);
    }
    // The list lines are compared in one go, in the same order as the sources.
    EXPECT_EQ(caricato.lstFonte, righe);
}

TEST_F(CaricaDocumentoTest, SourceNamesAndLookupsByFamily)
{
    // Every key set on every source: each family takes only what it reads.
    const QVariantMap chiavi = {
        {QStringLiteral("fonte"), 2},       {QStringLiteral("IDRegione"), 1},
        {QStringLiteral("IDProvincia"), 1}, {QStringLiteral("IDCitta"), 1},
        {QStringLiteral("IDMinistero"), 1}, {QStringLiteral("IDAmministrazione"), 1},
        {QStringLiteral("IDAutorita"), 1},  {QStringLiteral("IDSezione"), 2},
        {QStringLiteral("IDStato"), 2},     {QStringLiteral("testo"), QStringLiteral("t")}};
    // Six sources with the same keys and only the type changing: the first is an Italian source,
    // the next five are not.
    DocumentRow d;
    // The first is an Italian source, the next five are other kinds of source.
    for (const char* tp : {"LIC", "NIC", "GEI", "FCG", "NS", "FCA"}) {
        QVariantMap s = chiavi;
        s[QStringLiteral("tp")] = QString::fromLatin1(tp);
        d.sources << s;
    }
    // Keys 0 and no value name nothing, even where the table has a row 0.
    sql(QStringLiteral("INSERT INTO TabRegione (IDRegione, CodRegione) VALUES (0, 'XX')"));
    // A source whose keys are 0 or NULL, with every plain column set, to check that those columns
    // are copied as stored.
    d.sources << QVariantMap{{QStringLiteral("tp"), QStringLiteral("GICO")},
                             {QStringLiteral("testo"), QStringLiteral("Cass.")},
                             {QStringLiteral("fonte"), 0},
                             {QStringLiteral("IDRegione"), 0},
                             {QStringLiteral("IDCitta"), QVariant()},
                             {QStringLiteral("articolo"), QStringLiteral("2043")},
                             {QStringLiteral("comma"), QStringLiteral("2")},
                             {QStringLiteral("lettera"), QStringLiteral("b")},
                             {QStringLiteral("numeroP"), QStringLiteral("4")},
                             {QStringLiteral("allegato"), QStringLiteral("A")},
                             {QStringLiteral("ripa"), QStringLiteral("bis")},
                             {QStringLiteral("ripc"), QStringLiteral("ter")},
                             {QStringLiteral("anno"), QStringLiteral("2001")},
                             {QStringLiteral("giorno"), QStringLiteral("5")},
                             {QStringLiteral("numero"), QStringLiteral("123")},
                             {QStringLiteral("altro"), QStringLiteral("X c. Y")},
                             {QStringLiteral("decreto"), true},
                             {QStringLiteral("ordinanza"), false}};
    // Seven sources: the six built with the same keys and the one with keys 0.
    carica(add(d));
    ASSERT_EQ(doc.nFonti(), 7);

    // The Italian source reads every lookup but the state, and the name of fonte 2 in its own
    // family.
    const FonteRec& it = doc.fonti[0];
    EXPECT_EQ(it.fonte, QStringLiteral("disp. trans. fin. Cost."));
    EXPECT_EQ(it.regione, QStringLiteral("PI"));
    EXPECT_EQ(it.provincia, QStringLiteral("AG"));
    EXPECT_EQ(it.citta, QStringLiteral("Roma"));
    EXPECT_EQ(it.ministero, QStringLiteral("min. giustizia"));
    EXPECT_EQ(it.amministrazione, QStringLiteral("Agenzia entrate"));
    EXPECT_EQ(it.autorita, QStringLiteral("AGCM"));
    EXPECT_EQ(it.sezione, QStringLiteral("II"));
    // The other families take state, section, region and city but not province, ministry,
    // administration or authority; fonte 2 names a different source in each, and none for NS and
    // FCA.
    EXPECT_EQ(it.stato, QString()); // an Italian source ignores IDStato

    // Fonte names expected for the five sources after the first.
    const char* const nomi[] = {"TFUE", "C. eur. dir. uomo", "C. Can. Eccl. Or.", "", ""};
    // Checks each of the five sources after the first against its expected name and the lookups it
    // takes.
    for (int i = 1; i <= 5; ++i) {
        const FonteRec& f = doc.fonti[i];
        EXPECT_EQ(f.fonte, QString::fromLatin1(nomi[i - 1])) << f.tp.toStdString();
        EXPECT_EQ(f.stato, QStringLiteral("Argentina")) << f.tp.toStdString();
        EXPECT_EQ(f.sezione, QStringLiteral("II"));
        EXPECT_EQ(f.regione, QStringLiteral("PI"));
        EXPECT_EQ(f.citta, QStringLiteral("Roma"));
        for (const QString* vuoto : {&f.provincia, &f.ministero, &f.amministrazione, &f.autorita})
            EXPECT_TRUE(vuoto->isEmpty()) << f.tp.toStdString();
    }

    // Keys 0 and NULL give empty names, even for the region, whose table now has a row 0.
    const FonteRec& cass = doc.fonti[6];
    EXPECT_EQ(cass.fonte, QString());
    EXPECT_EQ(cass.regione, QString());
    EXPECT_EQ(cass.citta, QString());
    EXPECT_EQ(
        QStringList({cass.articolo, cass.comma, cass.lettera, cass.numeroP, cass.allegato,
                     cass.ripa, cass.ripc, cass.anno, cass.giorno, cass.numero, cass.altro}),
        QStringList({"2043", "2", "b", "4", "A", "bis", "ter", "2001", "5", "123", "X c. Y"}));
    // The two flags keep their stored values, and the reserved field loads as 0.
    EXPECT_TRUE(cass.decreto);
    EXPECT_FALSE(cass.ordinanza);
    EXPECT_EQ(cass.riservato, 0);
}

// The list follows the document's links, not the age of the source rows.
TEST_F(CaricaDocumentoTest, SourcesComeInWrittenOrder)
{
    DocumentRow primo;
    primo.sources << QVariantMap{{QStringLiteral("tp"), QStringLiteral("LIC")},
                                 {QStringLiteral("testo"), QStringLiteral("vecchia")}};
    add(primo);
    // The highest IDFonte right after the first document is that document's only source.
    const qint64 vecchia =
        m_db->openRecordset(QStringLiteral("SELECT MAX(IDFonte) AS k FROM TabFonte"))
            .value(QStringLiteral("k"))
            .toLongLong();
    DocumentRow secondo;
    // A map holding only IDFonte links the existing row instead of adding a new one, and it is
    // written after the new source.
    secondo.sources << QVariantMap{{QStringLiteral("tp"), QStringLiteral("LIC")},
                                   {QStringLiteral("testo"), QStringLiteral("nuova")}}
                    << QVariantMap{{QStringLiteral("IDFonte"), vecchia}};
    // Added with its two links: the new source first, then the existing one.
    const qint64 id = add(secondo);
    carica(id);
    // The existing source loads second, after the new one, although its row is older.
    EXPECT_EQ(caricato.lstFonte, QStringList({QStringLiteral("nuova"), QStringLiteral("vecchia")}));
    // The second entry carries the id of the existing row, not of a copy.
    EXPECT_EQ(doc.fonti[1].idFonte, vecchia);

    // A number box that does not begin with a number reads the links of document 0.
    sql(QStringLiteral("INSERT INTO LegameDocFonte (IDDoc, IDFnt) VALUES (0, ?1)"), {vecchia});
    // The box text is read through CaricaFonti alone; the load for document 0 finds only the link
    // made above.
    campi.txtID = QStringLiteral("n. 12");
    // Reads only the sources, with the box text above as the document number.
    CaricaFonti(*m_db, campi, doc, caricato);
    EXPECT_EQ(caricato.lstFonte, QStringList{QStringLiteral("vecchia")});
}

// --- The whole load --------------------------------------------------------------------------

TEST_F(CaricaDocumentoTest, NextDocumentReplacesEverything)
{
    // A document with one of every list plus a riassunto, followed by an empty one.
    DocumentRow pieno = conAnno(QStringLiteral("00/00/2003"));
    pieno.authors = {AuthorRow{QStringLiteral("Verdi"), QStringLiteral("Luca"), true}};
    pieno.texts = {TextRow{QStringLiteral("1"), QStringLiteral("Riassunto")}};
    pieno.classes2000 = {ClassRow{1, 1, {}, QStringLiteral("0")}};
    pieno.sources << QVariantMap{{QStringLiteral("tp"), QStringLiteral("NIC")},
                                 {QStringLiteral("testo"), QStringLiteral("Reg. 1")}};
    // The full document, loaded first.
    const qint64 a = add(pieno);
    const qint64 b = add(conAnno(QStringLiteral("00/00/2004")));

    // After the first load every list holds its single row and the riassunto button has its "-r"
    // picture.
    carica(a);
    EXPECT_EQ(doc.nResponsabilita(), 1);
    EXPECT_EQ(doc.nClassificazioni(), 1);
    EXPECT_EQ(doc.nFonti(), 1);
    EXPECT_EQ(caricato.immagini.value(QStringLiteral("cmdRiassunto")),
              QStringLiteral("write-r.bmp"));

    // Loading the empty document must clear what the full one loaded, even with no svuota in
    // between.
    carica(b);
    EXPECT_EQ(campi.txtID, QString::number(b));
    // Each list is emptied, not just left with the entries of the first document.
    EXPECT_EQ(doc.nResponsabilita() + doc.nClassificazioni() + doc.nFonti(), 0);
    EXPECT_TRUE(caricato.lstResponsabilita.isEmpty() && caricato.lstClassificazione.isEmpty() &&
                caricato.lstFonte.isEmpty());
    EXPECT_TRUE(doc.testoRiassunto.isEmpty());
    // The riassunto button goes back to its plain picture, and the map still names all seven
    // buttons.
    EXPECT_EQ(caricato.immagini.value(QStringLiteral("cmdRiassunto")), QStringLiteral("write.bmp"));
    EXPECT_EQ(caricato.immagini.size(), 7);
}

TEST_F(CaricaDocumentoTest, DamagedArchiveStopsTheLoadWithAnError)
{
    // Authors, classification and a title, so the test can see which of them load before the
    // failure.
    DocumentRow d = conAnno(QStringLiteral("00/00/1998"));
    d.authors = {AuthorRow{QStringLiteral("Neri"), QStringLiteral("Ugo"), true}};
    d.classes1999 = {1};
    d.texts = {TextRow{QStringLiteral("0"), QStringLiteral("Titolo")}};
    const qint64 id = add(d);
    // Drops the texts table so the load fails once it reaches the texts.
    sql(QStringLiteral("DROP TABLE TabTesto"));
    // Without this the archive could keep using the schema it knew before the drop.
    m_db->forgetSchema();
    // The load must throw; reaching FAIL means it went through the missing table.
    try {
        carica(id);
        FAIL() << "the load went through a missing table";
    } catch (const Error& e) {
        // The number names the missing object, and the description is not empty.
        EXPECT_EQ(e.number(), ErrObjectNotFound);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // The steps before the failing one have loaded; the window refuses to save from here on.
    EXPECT_EQ(caricato.lstResponsabilita, QStringList{QStringLiteral("A - Neri, Ugo")});
    // The authors and the classification lines are already there, so they load before the texts.
    EXPECT_EQ(caricato.lstClassificazione, QStringList{QStringLiteral("0 - 01")});

    // A number with no document row is an error too, not an empty document.
    try {
        // No document row has this id, and the load throws instead of showing an empty form.
        carica(id + 100);
        FAIL() << "a missing document loaded";
    } catch (const Error& e) {
        // A missing document gives a different number from a missing table.
        EXPECT_EQ(e.number(), ErrNoCurrentRecord);
    }
}

} // namespace
