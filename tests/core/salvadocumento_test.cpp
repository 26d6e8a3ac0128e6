/*
 * Tests the editor's document save: first the pure helpers (the date text, the cleaning of each
 * kind of text, the year test for the 2000 scheme, the treaty key), then SalvaDocumento run
 * against a copy of the template archive in a temporary directory. SalvaTest builds each save from
 * m_campi and m_doc through a ContestoSalvataggio whose answers come from m_domande and whose
 * extended-form callback records each request, returns m_formaEstesa and checks that no
 * transaction is open. Results are read back with SQL, and refusals and injected statement faults
 * are checked against istantanea, a sorted dump of every table taken before the save. A last test
 * kills a child process during its saves and accepts only the old or the new document.
 */
#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/salvadocumento.h"
#include "editor/salvafasi.h"
#include "model/archive.h"
#include "model/indicetesti.h"
#include "model/schema.h"
#include "platform/errors.h"
#include "support/archivebuilder.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"
#include "support/provecrash.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>

using namespace velk;

namespace {

// ---------------------------------------------------------------------------------------------
// Pure rules

struct CasoData {
    // Day, month and year as typed in the editor, and the date text expected from TestoData.
    const char *gg, *mm, *aa, *atteso;
};
// Found by gtest through argument-dependent lookup, so a failing case is named by its strings
// instead of raw bytes.
void PrintTo(const CasoData& c, std::ostream* os)
{
    *os << '"' << c.gg << "\", \"" << c.mm << "\", \"" << c.aa << '"';
}
class TestoDataCaso : public ::testing::TestWithParam<CasoData> {};

TEST_P(TestoDataCaso, DayMonthAndYearAsTyped)
{
    const CasoData& c = GetParam();
    EXPECT_EQ(TestoData(QString::fromUtf8(c.gg), QString::fromUtf8(c.mm), QString::fromUtf8(c.aa)),
              QString::fromUtf8(c.atteso));
}

// An empty day or month becomes "00", a one-digit one is padded ("5" gives "05"), and longer
// values stay as typed ("123", year "99"); an empty year drops the "/year" part entirely, so "12",
// "", "" gives "12/00".
INSTANTIATE_TEST_SUITE_P(Date, TestoDataCaso,
                         ::testing::Values(CasoData{"5", "3", "2001", "05/03/2001"},
                                           CasoData{"", "", "1998", "00/00/1998"},
                                           CasoData{"12", "", "", "12/00"},
                                           CasoData{"", "", "", "00/00"},
                                           CasoData{"31", "12", "99", "31/12/99"},
                                           CasoData{"123", "1", "2001", "123/01/2001"}));

// A text kind, the text as typed, and what PulisciTesto must return for it.
struct CasoTesto {
    int tipo;
    const char* testo;
    const char* atteso;
};
void PrintTo(const CasoTesto& c, std::ostream* os)
{
    *os << "kind " << c.tipo << ": " << ::testing::PrintToString(std::string(c.testo));
}
class PulisciTestoCaso : public ::testing::TestWithParam<CasoTesto> {};

TEST_P(PulisciTestoCaso, EachKindItsOwnCleaning)
{
    const CasoTesto& c = GetParam();
    EXPECT_EQ(PulisciTesto(c.tipo, QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso));
}

// Traced from the cases: kind 0 drops CR LF pairs, tabs and one final full stop ("Titolo.." gives
// "Titolo.", "." gives ""); kinds 1 and 2 drop tabs but keep CR LF; kinds 3 and 4 drop a closing
// CR LF or tab and the stop; kind 5 is left as is; kind 6 drops CR LF but keeps tabs and stops;
// kinds 7 and 8 drop tabs and keep the stop.
INSTANTIATE_TEST_SUITE_P(
    Testi, PulisciTestoCaso,
    ::testing::Values(
        CasoTesto{0, "Titolo..", "Titolo."},
        CasoTesto{0, "Riga uno\r\nriga due.", "Riga unoriga due"}, CasoTesto{0, "A\tB", "AB"},
        CasoTesto{0, ".", ""},
        // a lone carriage return or line feed stays
        CasoTesto{0, "a\rb\nc", "a\rb\nc"}, CasoTesto{1, "Uno.\r\n\tDue.", "Uno.\r\nDue."},
        CasoTesto{2, "a\tb\r\n", "ab\r\n"}, CasoTesto{3, "Title.\r\n", "Title"},
        CasoTesto{4, "Nota.\t", "Nota"}, CasoTesto{5, "Nota\tdoc.\r\n", "Nota\tdoc.\r\n"},
        CasoTesto{6, "Campo\tnota.\r\nx.", "Campo\tnota.x."}, CasoTesto{7, "In\ttema.", "Intema."},
        CasoTesto{8, "Abstract.\t", "Abstract."}));

struct CasoAnno {
    const char* anno;
    bool schema2000;
};
void PrintTo(const CasoAnno& c, std::ostream* os)
{
    *os << '"' << c.anno << '"';
}
class SchemaCaso : public ::testing::TestWithParam<CasoAnno> {};

// The year is compared with "2000" as text, so "3" and "999" count as 2000 scheme ('3' and '9'
// sort after '2'), while "19999", "0" and "" do not.
TEST_P(SchemaCaso, TheYearIsComparedAsText)
{
    EXPECT_EQ(isSchema2000(QString::fromUtf8(GetParam().anno)), GetParam().schema2000);
}

INSTANTIATE_TEST_SUITE_P(Anni, SchemaCaso,
                         ::testing::Values(CasoAnno{"2000", true}, CasoAnno{"2005", true},
                                           CasoAnno{"999", true}, CasoAnno{"3", true},
                                           CasoAnno{"", false}, CasoAnno{"1999", false},
                                           CasoAnno{"19999", false}, CasoAnno{"0", false}));

// A name found in the citation, ignoring letter case, gives the citation from that point on; a
// name not found, or empty, gives the whole citation. A name at the very start ("art. 6") gives
// the whole text as well.
TEST(ChiaveNIT, TailFromTheNameOrTheWholeCitation)
{
    const QString testo = QStringLiteral("art. 6 Corte europea dei diritti");
    EXPECT_EQ(ChiaveNIT(QStringLiteral("CORTE europea"), testo),
              QStringLiteral("Corte europea dei diritti"));
    EXPECT_EQ(ChiaveNIT(QStringLiteral("art. 6"), testo), testo);
    EXPECT_EQ(ChiaveNIT(QStringLiteral("Trattato"), testo), testo);
    EXPECT_EQ(ChiaveNIT(QString(), testo), testo);
}

// ---------------------------------------------------------------------------------------------
// Saving into a copy of the template

class SalvaTest : public ::testing::Test {
  protected:
    // Each test gets its own copy of the template under m_dir, opened into m_db, with empty fields
    // and an empty document; a failed ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = velk::test::copyTemplate(m_dir.path());
        m_db = openArchive(m_path);
        m_domande.osserva(*m_db);
        velk::test::campiVuoti(m_campi);
        m_doc.svuota();
    }

    // One save through the editor's entry point; `nuovo` is nuovoDocumento. Nothing may be
    // asked while the save's transaction is open.
    EsitoSalvataggio salva(bool nuovo)
    {
        // nuovo becomes ctx.nuovoDocumento; the last member is left empty here and formaEstesa is
        // set just below.
        ContestoSalvataggio ctx{*m_db, m_campi, m_doc, nuovo, m_domande.risposta(), {}};
        // Records label plus short form for the tests and returns m_formaEstesa, where nullopt
        // stands for the window closed without confirming.
        ctx.formaEstesa = [this](const QString& etichetta, const QString& breve) {
            EXPECT_EQ(m_db->transactionDepth(), 0) << "extended form asked while writing";
            m_richiesteEstese << etichetta + breve;
            return m_formaEstesa;
        };
        EsitoSalvataggio esito = SalvaDocumento(ctx);
        // The save may change nuovoDocumento; tests read it afterwards to see whether the editor
        // still treats the document as new.
        m_nuovoDopo = ctx.nuovoDocumento;
        return esito;
    }

    // A save that ends with the OK of "Documento salvato!".
    void salvaBene(bool nuovo)
    {
        const EsitoSalvataggio esito = salva(nuovo);
        // The save's own message is streamed so that an unexpected refusal or failure says why.
        EXPECT_EQ(esito.stato, EsitoSalvataggio::Stato::Salvato) << esito.messaggio.toStdString();
        EXPECT_EQ(esito.messaggio, QStringLiteral("Documento salvato!"));
        EXPECT_EQ(esito.titolo, QStringLiteral("VelkEditor"));
    }
    // A new document saved; its number.
    qint64 salvaNuovo()
    {
        salvaBene(true);
        return m_campi.txtID.toLongLong();
    }
    void salvaEsistente() { salvaBene(false); }

    // A save refused with `messaggio` under `titolo`, the focus to go to `campo`.
    void rifiutato(bool nuovo, const QString& messaggio, const QString& titolo,
                   const QString& campo)
    {
        const EsitoSalvataggio esito = salva(nuovo);
        EXPECT_EQ(esito.stato, EsitoSalvataggio::Stato::Rifiutato);
        EXPECT_EQ(esito.messaggio, messaggio);
        EXPECT_EQ(esito.titolo, titolo);
        EXPECT_EQ(esito.campoFocus, campo);
        // A refusal carries no archive error, unlike a failed save.
        EXPECT_FALSE(esito.errore);
    }

    // Invalid QVariant when there is no row, so tests can tell a missing link (isNull) from a
    // stored empty text.
    QVariant valore(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = m_db->openRecordset(sql, params);
        return rs.eof() ? QVariant() : rs.value(rs.fieldName(0));
    }
    // The table name is quoted as an identifier; `where` is appended as written, with `params`
    // bound to its placeholders.
    qint64 conta(const QString& table, const QString& where = {}, const db::Params& params = {})
    {
        return valore(QStringLiteral("SELECT COUNT(*) FROM ") + db::quoteIdentifier(table) +
                          (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      params)
            .toLongLong();
    }

    // Every row of every table, the counters' state included.
    QStringList istantanea()
    {
        QStringList out;
        // sqlite_sequence is included so that an AUTOINCREMENT counter moved by a failed save
        // shows up even when its rows are gone.
        QStringList tabelle{QStringLiteral("sqlite_sequence")};
        for (const schema::Table& t : schema::archiveTables())
            tabelle << t.name;
        for (const QString& t : tabelle) {
            db::Recordset rs = m_db->openRecordset(
                QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(db::quoteIdentifier(t)));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList riga{t};
                for (int i = 0; i < rs.fieldCount(); ++i)
                    riga << rs.value(rs.fieldName(i)).toString();
                // Each row becomes "table|value|value...", every value converted with
                // QVariant::toString.
                out << riga.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    // Adds a citation of kind `tp` to m_doc and returns it so a test can set city, region, month
    // and the other fields.
    FonteRec& fonte(const char* tp, const QString& nome, const QString& testo)
    {
        return velk::test::aggiungiFonte(m_doc, QString::fromUtf8(tp), nome, testo);
    }
    // Appends an element to `lista` and returns it so a test can mark it deleted.
    ElementoRec& elemento(ListaRec<ElementoRec>& lista, const QString& primo,
                          const QString& secondo, int valore)
    {
        ElementoRec& e = lista.append();
        e.primo = primo;
        e.secondo = secondo;
        e.valore = valore;
        return e;
    }
    // The column of the source linked at `posizione`, links ordered by rowid so positions follow
    // the order in which the save wrote them; `colonna` is spliced into the SQL, so an expression
    // such as a joined list of keys works too.
    QVariant colonnaFonte(const QString& colonna, qint64 idDoc, int posizione = 0)
    {
        return valore(QStringLiteral("SELECT f.%1 FROM LegameDocFonte l JOIN TabFonte f ON "
                                     "f.IDFonte = l.IDFnt WHERE l.IDDoc = ?1 ORDER BY l.rowid "
                                     "LIMIT 1 OFFSET ?2")
                          .arg(colonna),
                      {idDoc, posizione});
    }

    // Declared before m_db, so it is destroyed after it and the archive closes before the
    // directory is removed.
    QTemporaryDir m_dir;
    QString m_path;
    db::DatabasePtr m_db;
    velk::test::DomandeScritte m_domande;
    CampiDocumento m_campi;
    DocumentoInMemoria m_doc;
    // What the extended-form callback returns; nullopt unless a test sets it.
    std::optional<QString> m_formaEstesa;
    QStringList m_richiesteEstese;
    bool m_nuovoDopo = false;
};

// An empty review code refuses with the focus on txtCPer; the document stays new, its proposed
// number stays "1" and no table changes.
TEST_F(SalvaTest, AnEmptyReviewCodeRefusesAndWritesNothing)
{
    velk::test::riempiDocumentoRicco(m_campi, m_doc);
    m_campi.txtCPer.clear();
    m_campi.txtID = QStringLiteral("1");
    const QStringList prima = istantanea();
    rifiutato(true, QStringLiteral("periodico non ancora immesso"), QStringLiteral("VelkEditor"),
              QStringLiteral("txtCPer"));
    EXPECT_TRUE(m_nuovoDopo);
    EXPECT_EQ(m_campi.txtID, QStringLiteral("1"));
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(SalvaTest, AnUnknownReviewCodeRefusesLikeAnEmptyOne)
{
    velk::test::riempiDocumentoRicco(m_campi, m_doc);
    // An unknown code gives its own message under "Attenzione!" but the same outcome as an empty
    // one.
    m_campi.txtCPer = QStringLiteral("XYZ");
    const QStringList prima = istantanea();
    rifiutato(true, QStringLiteral("Codice periodico errato!"), QStringLiteral("Attenzione!"),
              QStringLiteral("txtCPer"));
    EXPECT_TRUE(m_nuovoDopo);
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(SalvaTest, DocumentsOfOneIssueShareItsRowAndAChangedFieldLinksAnother)
{
    // Quotes and apostrophes in the issue fields check that they are stored literally.
    m_campi.txtFascicolo = QStringLiteral("2'bis");
    m_campi.txtAnnata = QStringLiteral("2001");
    m_campi.txtParte = QStringLiteral("I \"speciale\"");
    m_campi.txtGG = QStringLiteral("5");
    m_campi.txtMM = QStringLiteral("3");
    m_campi.txtAA = QStringLiteral("2001");
    m_campi.txtPagine = QStringLiteral("10-'20\"");
    const qint64 primo = salvaNuovo();
    // The second document differs only in review code and in the letter case of the issue number,
    // yet links the same TabRifBibl row, whose stored number stays the first one's "2'bis".
    m_campi.txtCPer = QStringLiteral("rdc");
    m_campi.txtFascicolo = QStringLiteral("2'BIS");
    const qint64 secondo = salvaNuovo();
    salvaEsistente();

    const QString rif = QStringLiteral("SELECT IDRifBibl FROM TabDocumento WHERE IDDocumento = ?1");
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl")), 1);
    const qint64 idRif = valore(rif, {primo}).toLongLong();
    EXPECT_EQ(valore(rif, {secondo}).toLongLong(), idRif);
    // The shared row holds the first document's values; fields not typed are NULL and the date is
    // built as TestoData does ("5", "3", "2001" gives "05/03/2001").
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl"),
                    QStringLiteral("IDRifBibl = ?1 AND IDRivista = 1 AND fascicolo = '2''bis' "
                                   "AND annata = '2001' AND parte = 'I \"speciale\"' AND volume "
                                   "IS NULL AND serie IS NULL AND supplemento IS NULL AND "
                                   "sezione IS NULL AND data = '05/03/2001'"),
                    {idRif}),
              1);
    EXPECT_EQ(
        valore(QStringLiteral("SELECT pagine FROM TabDocumento WHERE IDDocumento = ?1"), {secondo}),
        QStringLiteral("10-'20\""));

    // A volume makes the issue different, so the second document links a new row while the first
    // keeps the old one.
    m_campi.txtVolume = QStringLiteral("7");
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl")), 2);
    EXPECT_NE(valore(rif, {secondo}).toLongLong(), idRif);
    EXPECT_EQ(valore(rif, {primo}).toLongLong(), idRif);

    // Clearing the volume links the second document back to the original row; the row it used
    // meanwhile is not deleted, so the count stays 2.
    m_campi.txtVolume.clear();
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl")), 2);
    EXPECT_EQ(valore(rif, {secondo}).toLongLong(), idRif);
}

TEST_F(SalvaTest, ANewDocumentTakesTheNumberTheArchiveGivesIt)
{
    salvaNuovo();
    const qint64 alto = salvaNuovo();
    // Deleting the highest document leaves the proposed number equal to an id already handed out
    // once.
    m_db->execute(QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = ?1"), {alto});

    // The number proposed is the highest plus one; the counter has moved past it.
    m_campi.txtID = QString::number(alto);
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    m_campi.txtTitolo = QStringLiteral("Titolo");
    const qint64 id = salvaNuovo();
    // The new document takes the highest remaining number plus one, not the number proposed in
    // txtID.
    EXPECT_EQ(id, alto + 1);
    EXPECT_FALSE(m_nuovoDopo);
    EXPECT_EQ(conta(QStringLiteral("LegameDocResp"), QStringLiteral("IDDoc = ?1"), {id}), 1);
    EXPECT_EQ(conta(QStringLiteral("LegameDocTesto"), QStringLiteral("IDDoc = ?1"), {id}), 1);
    // Untouched codes are written as their placeholders: "00" for the languages, empty text for
    // the other codes, and NULL pages.
    EXPECT_EQ(conta(QStringLiteral("TabDocumento"),
                    QStringLiteral("IDDocumento = ?1 AND LIN = '00' AND lo = '00' AND la = '00' "
                                   "AND lr = '00' AND Bib = '' AND td = '' AND TAbs = '' AND "
                                   "pagine IS NULL"),
                    {id}),
              1);
}

TEST_F(SalvaTest, AnUpdateLeavesCodesAtTheirPlaceholdersAndEmptyPagesAlone)
{
    // Combo values are "code|label"; only the code before the bar is stored ("2|Bibliografia
    // finale" gives '2').
    m_campi.comboLIN = QStringLiteral("01|Inglese");
    m_campi.comboBib = QStringLiteral("2|Bibliografia finale");
    m_campi.comboTD = QStringLiteral("03|Nota a sentenza");
    m_campi.comboTAbs = QStringLiteral("600|Sommario");
    m_campi.txtPagine = QStringLiteral("12-20");
    const qint64 id = salvaNuovo();
    m_db->execute(QStringLiteral("UPDATE TabDocumento SET lo = 'xx', la = 'yy', lr = 'zz'"));

    velk::test::campiVuoti(m_campi);
    m_campi.txtID = QString::number(id);
    salvaEsistente();
    // After saving with empty fields, LIN and the columns set to 'xx', 'yy' and 'zz' are back to
    // '00', while Bib, td, TAbs and the pages keep what was stored.
    EXPECT_EQ(conta(QStringLiteral("TabDocumento"),
                    QStringLiteral("IDDocumento = ?1 AND LIN = '00' AND lo = '00' AND la = '00' "
                                   "AND lr = '00' AND Bib = '2' AND td = '03' AND TAbs = '600' "
                                   "AND pagine = '12-20'"),
                    {id}),
              1);
}

TEST_F(SalvaTest, ADocumentDeletedMeanwhileIsReportedAndNothingIsWritten)
{
    const qint64 id = salvaNuovo();
    m_db->execute(QStringLiteral("DELETE FROM TabDocumento"));
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    m_campi.txtTitolo = QStringLiteral("Titolo");
    const QStringList prima = istantanea();
    // The document row was deleted after the first save, so this update finds nothing to update.
    const EsitoSalvataggio esito = salva(false);
    EXPECT_EQ(esito.stato, EsitoSalvataggio::Stato::Fallito);
    EXPECT_EQ(
        esito.messaggio,
        QStringLiteral("Documento non salvato: il documento %1 non è più nell'archivio.").arg(id));
    EXPECT_EQ(esito.titolo, QStringLiteral("VelkEditor"));
    ASSERT_TRUE(esito.errore);
    // The error number the archive layer reports in this case; the message names the missing
    // document.
    EXPECT_EQ(esito.errore->number(), 3021);
    EXPECT_EQ(istantanea(), prima);
    // No author id from the failed save is left in the editor.
    EXPECT_EQ(m_doc.responsabilita[0].id, 0);
}

TEST_F(SalvaTest, AuthorsAreSharedRowsFoundAgainWithTheirLinks)
{
    // Two Rossi Mario entries with different author flags, a deleted Verdi, an apostrophe in a
    // name, and a collective author with no second element.
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), 0);
    elemento(m_doc.responsabilita, QStringLiteral("Verdi"), QStringLiteral("Luca"), kVero)
        .cancellato = true;
    elemento(m_doc.responsabilita, QStringLiteral("Nicolò"), QStringLiteral("D'Amico"), kVero);
    elemento(m_doc.responsabilita, QStringLiteral("Associazione \"Giuristi\""), QString(), kVero);
    const qint64 id = salvaNuovo();

    // Three rows: the two Rossi entries share one and the deleted Verdi gets none.
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita")), 3);
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita"), QStringLiteral("PrimoElemento = 'Verdi'")),
              0);
    EXPECT_EQ(m_doc.responsabilita[0].id, m_doc.responsabilita[1].id);
    EXPECT_NE(m_doc.responsabilita[0].id, 0);
    EXPECT_EQ(m_doc.responsabilita[2].id, 0);
    // Four links in the list order; the deleted element writes no link and the flags follow the
    // elements (kVero gives 1).
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(flagAutore, ',') FROM (SELECT flagAutore "
                                    "FROM LegameDocResp WHERE IDDoc = ?1 ORDER BY rowid)"),
                     {id}),
              QStringLiteral("1,0,1,1"));
    // An empty second element is stored as NULL and marks the author as collective; only that
    // author is.
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita"),
                    QStringLiteral("IDResponsabilita = ?1 AND SecondoElemento IS NULL AND "
                                   "flagCollettivo = 1"),
                    {m_doc.responsabilita[4].id}),
              1);
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita"), QStringLiteral("flagCollettivo = 1")), 1);

    // Saved again, also with other letter cases: the same rows, the links written anew.
    m_doc.responsabilita[0].primo = QStringLiteral("ROSSI");
    m_doc.responsabilita[3].primo = QStringLiteral("NICOLÒ");
    m_doc.responsabilita[3].secondo = QStringLiteral("d'amico");
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita")), 3);
    EXPECT_EQ(conta(QStringLiteral("LegameDocResp"), QStringLiteral("IDDoc = ?1"), {id}), 4);

    // A list with no live element takes the old links away; an empty list leaves them.
    for (qsizetype i = 0; i < m_doc.responsabilita.count(); ++i)
        m_doc.responsabilita[i].cancellato = true;
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("LegameDocResp"), QStringLiteral("IDDoc = ?1"), {id}), 0);
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita")), 3);
    // A link inserted by hand shows whether the next save touches the links.
    m_db->execute(QStringLiteral("INSERT INTO LegameDocResp (IDDoc, IDResponsabilita, flagAutore) "
                                 "VALUES (?1, 1, 1)"),
                  {id});
    // restart() leaves an empty list, and the hand-written link survives the save.
    m_doc.responsabilita.restart();
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("LegameDocResp"), QStringLiteral("IDDoc = ?1"), {id}), 1);
}

TEST_F(SalvaTest, TextsAreCleanedAndAnEmptiedTextTakesItsRowAway)
{
    m_campi.txtTitolo = QStringLiteral("Il titolo\r\nsu due righe..");
    m_campi.txtNota = QStringLiteral(".");
    m_doc.testoRiassunto = QStringLiteral("Riassunto.\r\n\tSeconda riga.");
    m_doc.testoNotaAmb = QStringLiteral("Campo\tnota.\r\n");
    m_doc.testoEnglishAbstract = QStringLiteral("Abstract.");
    const qint64 id = salvaNuovo();
    const auto testo = [&](const char* tipo) {
        return valore(QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t ON "
                                     "t.IDTesto = l.IDTesto WHERE l.IDDoc = ?1 AND l.Tipo = ?2"),
                      {id, QString::fromUtf8(tipo)});
    };
    // Kind 0 loses the CR LF and one of the two final stops.
    EXPECT_EQ(testo("0"), QStringLiteral("Il titolosu due righe."));
    // The lone stop of a note cleans to an empty text, but the row is still written.
    EXPECT_EQ(testo("4"), QString()); // a lone full stop: a row with an empty text
    EXPECT_FALSE(testo("4").isNull());
    EXPECT_EQ(testo("1"), QStringLiteral("Riassunto.\r\nSeconda riga."));
    EXPECT_EQ(testo("6"), QStringLiteral("Campo\tnota."));
    EXPECT_EQ(testo("8"), QStringLiteral("Abstract."));
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 5);

    // An old second link of one kind goes too, with its text; other documents keep theirs.
    m_db->execute(QStringLiteral("INSERT INTO TabTesto (IDTesto, testo) VALUES (100, 'vecchio')"));
    m_db->execute(QStringLiteral("INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES "
                                 "(?1, 100, '1')"),
                  {id});
    m_db->execute(QStringLiteral("INSERT INTO TabTesto (IDTesto, testo) VALUES (101, 'altro')"));
    m_db->execute(QStringLiteral("INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES "
                                 "(?1, 101, '1')"),
                  {id + 1});
    m_doc.testoRiassunto.clear();
    salvaEsistente();
    EXPECT_TRUE(testo("1").isNull());
    EXPECT_EQ(conta(QStringLiteral("LegameDocTesto"), QStringLiteral("IDDoc = ?1"), {id}), 4);
    // Seven rows before: five from the first save plus rows 100 and 101; both kind-1 rows of this
    // document go, leaving four plus 101.
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 5); // four rewritten, the other document's one
    EXPECT_EQ(conta(QStringLiteral("TabTesto"), QStringLiteral("IDTesto = 101")), 1);
}

TEST_F(SalvaTest, UnchangedTextsKeepTheirRowsAndOneChangedTextRewritesThemAll)
{
    m_campi.txtTitolo = QStringLiteral("Appalti pubblici e concorrenza");
    m_campi.txtNota = QStringLiteral("Nota breve.");
    const qint64 id = salvaNuovo();
    const auto righe = [&] {
        QStringList out;
        for (auto rs = m_db->openRecordset(QStringLiteral("SELECT l.Tipo, l.IDTesto FROM "
                                                          "LegameDocTesto l WHERE l.IDDoc = ?1 "
                                                          "ORDER BY l.rowid"),
                                           {id});
             !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Tipo")) + QLatin1Char(':') +
                       rs.text(QStringLiteral("IDTesto"));
        return out;
    };
    // Refreshes the text index before each count, then counts rows matching the query that
    // indicetesti::interrogazione builds for the word.
    const auto trovati = [&](const QString& parola) {
        indicetesti::aggiorna(*m_db);
        return valore(QStringLiteral("SELECT COUNT(*) FROM TabTestoIndice0 WHERE "
                                     "TabTestoIndice0 MATCH ?1"),
                      {*indicetesti::interrogazione({parola}, true)})
            .toInt();
    };
    const QStringList prima = righe();
    ASSERT_EQ(prima.size(), 2);

    salvaEsistente();
    // An unchanged save keeps the same kinds and the same text ids.
    EXPECT_EQ(righe(), prima);
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 2);
    EXPECT_EQ(trovati(QStringLiteral("concorrenza")), 1);

    // Only the title changes: every text is written again and the index follows.
    m_campi.txtTitolo = QStringLiteral("Appalti pubblici e mercato");
    salvaEsistente();
    // A new title writes both texts again under new ids, and the old rows go, so the count stays
    // 2.
    EXPECT_NE(righe(), prima);
    EXPECT_EQ(righe().size(), 2);
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 2);
    EXPECT_EQ(trovati(QStringLiteral("concorrenza")), 0);
    EXPECT_EQ(trovati(QStringLiteral("mercato")), 1);

    // Texts are kept exactly: a change of letter case alone is a change.
    m_campi.txtTitolo = QStringLiteral("Appalti Pubblici e mercato");
    salvaEsistente();
    EXPECT_EQ(valore(QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t ON "
                                    "t.IDTesto = l.IDTesto WHERE l.IDDoc = ?1 AND l.Tipo = '0'"),
                     {id})
                  .toString(),
              QStringLiteral("Appalti Pubblici e mercato"));

    // A text whose row is gone is written again even though the editor's text is the same.
    m_db->execute(QStringLiteral("DELETE FROM TabTesto WHERE IDTesto = (SELECT IDTesto FROM "
                                 "LegameDocTesto WHERE IDDoc = ?1 AND Tipo = '4')"),
                  {id});
    salvaEsistente();
    EXPECT_EQ(valore(QStringLiteral("SELECT t.testo FROM LegameDocTesto l JOIN TabTesto t ON "
                                    "t.IDTesto = l.IDTesto WHERE l.IDDoc = ?1 AND l.Tipo = '4'"),
                     {id})
                  .toString(),
              QStringLiteral("Nota breve")); // the note loses its closing full stop
}

// A text of one kind added to a saved document whose texts are stored as they are is saved,
// whether it comes after every stored text in the order a save keeps them (the stored ones
// are then the start of the new list) or among them; read back from the archive, every kind
// holds what the editor held.
class TestoAggiunto : public SalvaTest, public ::testing::WithParamInterface<int> {
  protected:
    // Kinds 0 to 8 map to the fields in the order of the stored Tipo values; kind 4 is txtNota,
    // the note of the earlier tests.
    QString& testoDelTipo(int tipo)
    {
        QString* const testi[] = {
            &m_campi.txtTitolo,     &m_doc.testoRiassunto, &m_doc.testoSommario,
            &m_doc.testoTraduzione, &m_campi.txtNota,      &m_doc.testoNotaDoc,
            &m_doc.testoNotaAmb,    &m_doc.testoInTemaDi,  &m_doc.testoEnglishAbstract};
        return *testi[tipo];
    }
    // The document's texts as "kind:text", one after another in the order of their kinds.
    std::string memorizzati(qint64 id)
    {
        QStringList out;
        // Tipo is a single-digit text, so ORDER BY l.Tipo gives numeric order.
        for (auto rs = m_db->openRecordset(QStringLiteral("SELECT l.Tipo, t.testo FROM "
                                                          "LegameDocTesto l JOIN TabTesto t ON "
                                                          "t.IDTesto = l.IDTesto WHERE l.IDDoc "
                                                          "= ?1 ORDER BY l.Tipo"),
                                           {id});
             !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Tipo")) + QLatin1Char(':') +
                       rs.text(QStringLiteral("testo"));
        return out.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_P(TestoAggiunto, IsSavedBesideTheStoredTexts)
{
    const int aggiunto = GetParam();
    const auto testo = [](int tipo) { return QStringLiteral("Testo del tipo %1").arg(tipo); };
    // Two passes: only the kinds before the added one stored, then every other kind stored.
    for (const bool tuttiGliAltri : {false, true}) {
        SCOPED_TRACE(tuttiGliAltri ? "every other kind stored" : "the kinds before it stored");
        velk::test::campiVuoti(m_campi);
        m_doc.svuota();
        QStringList attesi;
        for (int tipo = 0; tipo <= 8; ++tipo) {
            // With aggiunto = 3, the first pass stores kinds 0, 1 and 2 and the second stores
            // every kind but 3.
            if (tipo < aggiunto || (tuttiGliAltri && tipo != aggiunto)) {
                testoDelTipo(tipo) = testo(tipo);
                attesi << QStringLiteral("%1:%2").arg(tipo).arg(testo(tipo));
            }
        }
        const qint64 id = salvaNuovo();
        ASSERT_EQ(memorizzati(id), attesi.join(QStringLiteral(" | ")).toStdString());

        testoDelTipo(aggiunto) = testo(aggiunto);
        salvaEsistente();
        attesi << QStringLiteral("%1:%2").arg(aggiunto).arg(testo(aggiunto));
        // Sorting "kind:text" strings matches the database order because each kind is a single
        // digit.
        attesi.sort();
        EXPECT_EQ(memorizzati(id), attesi.join(QStringLiteral(" | ")).toStdString());
    }
}

// Kinds 0 to 8; the end of the range is excluded.
INSTANTIATE_TEST_SUITE_P(OgniTipo, TestoAggiunto, ::testing::Range(0, 9));

TEST_F(SalvaTest, PairsOfThe2000SchemeAreSharedRows)
{
    m_campi.txtAA = QStringLiteral("2005");
    // Identical pairs with different check values are separate rows; the deleted element writes
    // none.
    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 0);
    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 1);
    elemento(m_doc.classificazioni, QStringLiteral("01030"), QStringLiteral("Bioetica"), 2);
    elemento(m_doc.classificazioni, QStringLiteral("02010"), QString(), 0);
    elemento(m_doc.classificazioni, QStringLiteral("99999"), QStringLiteral("x"), 0).cancellato =
        true;
    const qint64 primo = salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000")), 4);
    // A descriptor that is not a code is stored as text with descriptor id 0.
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000"),
                    QStringLiteral("\"classe2000-D\" = 'Bioetica' AND \"Check\" = '2' AND "
                                   "\"IDClasse2000-D\" = 0")),
              1);
    // The pair with no descriptor also has id 0 and check '0'.
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000"),
                    QStringLiteral("\"IDClasse2000-D\" = 0 AND \"Check\" = '0'")),
              1);

    // A letter-case change alone matches the stored row, so the second document links the same
    // four rows in the same order.
    m_doc.classificazioni[2].secondo = QStringLiteral("BIOETICA");
    const qint64 secondo = salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000")), 4);
    const QString legami =
        QStringLiteral("SELECT group_concat(IDClass, ',') FROM LegameDocClass WHERE IDDoc = ?1");
    EXPECT_EQ(valore(legami, {primo}), valore(legami, {secondo}));
    EXPECT_EQ(conta(QStringLiteral("LegameDocClass1999")), 0);
}

TEST_F(SalvaTest, CodesOfThe1999SchemeAreLinkedAndUnknownOnesLeftOut)
{
    m_campi.txtAA = QStringLiteral("1998");
    elemento(m_doc.classificazioni, QStringLiteral("011"), QString(), 0);
    // An unknown 1999 code is left out silently, unlike an unknown 2000 code, which refuses the
    // save.
    elemento(m_doc.classificazioni, QStringLiteral("0999"), QString(), 0);
    elemento(m_doc.classificazioni, QStringLiteral("021"), QString(), 0);
    const qint64 id = salvaNuovo();
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(c.Codice, ',') FROM LegameDocClass1999 l "
                                    "JOIN TabClasse1999 c ON c.IDClasse1999 = l.IDClass WHERE "
                                    "l.IDDoc = ?1"),
                     {id}),
              QStringLiteral("011,021"));
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000")), 0);
}

// A classification code the archive does not know, or one of the other year's scheme, refuses
// the save before anything is written.
struct CasoClasse {
    // The year, the second classification's parts and check value, and the refusal message
    // expected.
    const char *anno, *primo, *secondo;
    int valore;
    const char* messaggio;
};
void PrintTo(const CasoClasse& c, std::ostream* os)
{
    *os << c.anno << " " << c.primo << ";" << c.secondo << " (" << c.valore << ")";
}
class ClasseSconosciuta : public SalvaTest, public ::testing::WithParamInterface<CasoClasse> {};

TEST_P(ClasseSconosciuta, RefusesTheSave)
{
    const CasoClasse& c = GetParam();
    const QStringList prima = istantanea();
    m_campi.txtAA = QString::fromUtf8(c.anno);
    // The first classification is valid for the year's scheme, so the refusal comes from the
    // second, which the message numbers "n. 2".
    const bool schema2000 = isSchema2000(m_campi.txtAA);
    elemento(m_doc.classificazioni, schema2000 ? QStringLiteral("01010") : QStringLiteral("011"),
             schema2000 ? QStringLiteral("00050") : QString(), 0);
    elemento(m_doc.classificazioni, QString::fromUtf8(c.primo), QString::fromUtf8(c.secondo),
             c.valore);
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    // The author is there so that nothing but the classification can refuse the save.
    rifiutato(true, QString::fromUtf8(c.messaggio), QStringLiteral("Attenzione!"),
              QStringLiteral("lstClassificazione"));
    EXPECT_EQ(istantanea(), prima);
}

// A code of the wrong scheme names the year and asks to correct one or the other; an empty
// descriptor leaves only the code in the parentheses.
INSTANTIATE_TEST_SUITE_P(
    Codici, ClasseSconosciuta,
    ::testing::Values(
        CasoClasse{"2005", "99999", "00050", 0,
                   "Classificazione n. 2 (99999; 00050): codice sistematico \"99999\" "
                   "inesistente.\nDocumento non salvato."},
        CasoClasse{"2005", "01010", "99999", 1,
                   "Classificazione n. 2 (01010; 99999): descrittore \"99999\" inesistente."
                   "\nDocumento non salvato."},
        CasoClasse{"2005", "011", "", 0,
                   "Classificazione n. 2 (011): il codice è dello schema 1999, ma l'anno "
                   "\"2005\" richiede lo schema 2000.\nCorreggere la classificazione o l'anno."
                   "\nDocumento non salvato."},
        CasoClasse{"1999", "01010", "00050", 0,
                   "Classificazione n. 2 (01010; 00050): il codice è dello schema 2000, ma "
                   "l'anno \"1999\" richiede lo schema 1999.\nCorreggere la classificazione o "
                   "l'anno.\nDocumento non salvato."},
        CasoClasse{"1999", "01010", "", 0,
                   "Classificazione n. 2 (01010): il codice è dello schema 2000, ma l'anno "
                   "\"1999\" richiede lo schema 1999.\nCorreggere la classificazione o l'anno."
                   "\nDocumento non salvato."}));

TEST_F(SalvaTest, AYearMovedAcross2000TakesTheOldSchemesLinksAway)
{
    m_campi.txtAA = QStringLiteral("1998");
    elemento(m_doc.classificazioni, QStringLiteral("011"), QString(), 0);
    const qint64 id = salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("LegameDocClass1999"), QStringLiteral("IDDoc = ?1"), {id}), 1);

    // Moving the year to 2003 with the old code deleted and a 2000 pair added.
    m_campi.txtAA = QStringLiteral("2003");
    m_doc.classificazioni[0].cancellato = true;
    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 0);
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("LegameDocClass1999"), QStringLiteral("IDDoc = ?1"), {id}), 0);
    EXPECT_EQ(conta(QStringLiteral("LegameDocClass"), QStringLiteral("IDDoc = ?1"), {id}), 1);
}

TEST_F(SalvaTest, AnIdenticalStoredSourceIsLinkedNotInserted)
{
    FonteRec& f = fonte("LIO", QStringLiteral("l."), QStringLiteral("l. \"speciale\" n. 241"));
    f.mese = QStringLiteral("marzo");
    f.articolo = QStringLiteral("3 bis");
    f.altro = QStringLiteral("nota \"a\"");
    const qint64 primo = salvaNuovo();
    // The month name "marzo" is stored as "3"; no city gives IDCitta 0.
    EXPECT_EQ(colonnaFonte(QStringLiteral("mese"), primo), QStringLiteral("3"));
    EXPECT_EQ(colonnaFonte(QStringLiteral("fonte"), primo).toLongLong(), 41); // "l."
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), primo).toLongLong(), 0);

    // Other letter case, another decree flag, an unknown month name stored as "0".
    m_doc.fonti[0].testo = QStringLiteral("L. \"SPECIALE\" N. 241");
    m_doc.fonti[0].articolo = QStringLiteral("3 BIS");
    m_doc.fonti[0].decreto = true;
    FonteRec& g = fonte("LIO", QStringLiteral("l."), QStringLiteral("l. n. 1"));
    g.mese = QStringLiteral("Marzo");
    fonte("LIO", QStringLiteral("l."), QStringLiteral("l. n. 1")).mese = QStringLiteral("Marzo");
    const qint64 secondo = salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), 2);
    // The first citation still links the stored row, so letter case and the decree flag do not
    // take part in the match.
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDFonte"), secondo),
              colonnaFonte(QStringLiteral("IDFonte"), primo));
    // "Marzo" with a capital is not taken as a month and is stored as "0".
    EXPECT_EQ(colonnaFonte(QStringLiteral("mese"), secondo, 1), QStringLiteral("0"));
    // The two identical "l. n. 1" sources share one row, so TabFonte grows by one.
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDFonte"), secondo, 1),
              colonnaFonte(QStringLiteral("IDFonte"), secondo, 2));
}

TEST_F(SalvaTest, ACityLeftEmptyOrRefusedDoesNotKeepAStoredSourceWithACityFromMatching)
{
    fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. 12 maggio")).citta =
        QStringLiteral("Milano");
    const qint64 primo = salvaNuovo();
    // The row the later saves must link again.
    const QVariant idFonte = colonnaFonte(QStringLiteral("IDFonte"), primo);
    ASSERT_NE(colonnaFonte(QStringLiteral("IDCitta"), primo).toLongLong(), 0);

    // No city, then a new city the user does not want: no condition on the city either time.
    m_doc.fonti[0].citta.clear();
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDFonte"), salvaNuovo()), idFonte);
    m_doc.fonti[0].citta = QStringLiteral("Cittanova");
    m_domande.attendi(QStringLiteral("Città nuova: aggiungere?"), false);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDFonte"), salvaNuovo()), idFonte);
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), 1);
    EXPECT_EQ(conta(QStringLiteral("TabCitta"), QStringLiteral("nuovo = 1")), 0);
}

TEST_F(SalvaTest, AnEmptyListKeepsItsOldLinksAndAListAllDeletedLosesThem)
{
    m_campi.txtAA = QStringLiteral("2005");
    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 0);
    fonte("LIO", QStringLiteral("l."), QStringLiteral("l. n. 241"));
    const qint64 id = salvaNuovo();
    const auto legami = [&] {
        return std::pair(
            conta(QStringLiteral("LegameDocClass"), QStringLiteral("IDDoc = ?1"), {id}),
            conta(QStringLiteral("LegameDocFonte"), QStringLiteral("IDDoc = ?1"), {id}));
    };
    EXPECT_EQ(legami(), std::pair(qint64(1), qint64(1)));

    m_doc.classificazioni.restart();
    m_doc.fonti.restart();
    salvaEsistente();
    EXPECT_EQ(legami(), std::pair(qint64(1), qint64(1)));

    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 0)
        .cancellato = true;
    fonte("LIO", QStringLiteral("l."), QStringLiteral("l. n. 241")).cancellato = true;
    salvaEsistente();
    EXPECT_EQ(legami(), std::pair(qint64(0), qint64(0)));
    // Shared rows stay for the other documents.
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000")), 1);
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), 1);
}

TEST_F(SalvaTest, ANewCityIsAddedOnYesAndLeftOutOnNoAskedOncePerValue)
{
    FonteRec& a = fonte("GIA", QStringLiteral("Tribunale amministrativo regionale"),
                        QStringLiteral("Tribunale amministrativo regionale CL - Cittanova"));
    a.citta = QStringLiteral("Cittanova");
    a.regione = QStringLiteral("CL");
    FonteRec& b = fonte("FCC", QStringLiteral("C. Iur. Can."), QStringLiteral("can. 1"));
    b.citta = QStringLiteral("CITTANOVA");
    FonteRec& c = fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. Altrove"));
    c.citta = QStringLiteral("Altrove");
    FonteRec& d = fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. Altrove 2"));
    d.citta = QStringLiteral("altrove");
    // One answer per distinct city ignoring letter case: Yes for Cittanova, No for Altrove.
    m_domande.attendi(QStringLiteral("Città nuova: aggiungere?"), true)
        .attendi(QStringLiteral("Città nuova: aggiungere?"), false);
    const qint64 id = salvaNuovo();

    const QVariant idCitta = valore(
        QStringLiteral("SELECT IDCitta FROM TabCitta WHERE citta = 'Cittanova' AND nuovo = 1"));
    ASSERT_TRUE(idCitta.isValid());
    EXPECT_EQ(conta(QStringLiteral("TabCitta"), QStringLiteral("nuovo = 1")), 1);
    // Both spellings of Cittanova get the new city's id; the region code "CL" resolves to the key
    // pinned here.
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 0), idCitta);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDRegione"), id, 0).toLongLong(), 18);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 1), idCitta);
    // The refused city leaves both Altrove sources with IDCitta 0.
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 2).toLongLong(), 0);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 3).toLongLong(), 0);
    // Four rows, because the citation texts differ.
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), 4);
}

TEST_F(SalvaTest, QuestionsGoThroughTheContextAllBeforeTheWriting)
{
    FonteRec& a = fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. Cittanova"));
    a.citta = QStringLiteral("Cittanova");
    a.ministero = QStringLiteral("min. nuovo");
    fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. Cittanova 2")).citta =
        QStringLiteral("cittanova");
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    m_campi.txtTitolo = QStringLiteral("Titolo");

    // No box of the dialog layer: the context's callbacks take every question.
    QStringList chiesto;
    // No answer source is given; the callbacks set below take every question.
    ContestoSalvataggio ctx{*m_db, m_campi, m_doc, true, {}, {}};
    ctx.confermaNuovoValore = [&](const QString& domanda) {
        // Each question is recorded with the transaction depth at the moment it is asked.
        chiesto << domanda + QStringLiteral(" @%1").arg(m_db->transactionDepth());
        return true;
    };
    ctx.formaEstesa = [&](const QString& etichetta, const QString& breve) {
        chiesto << etichetta + breve + QStringLiteral(" @%1").arg(m_db->transactionDepth());
        return std::optional<QString>(QStringLiteral("Ministero nuovo"));
    };
    ASSERT_TRUE(SalvaDocumento(ctx).salvato());
    // One city question for both spellings, then the ministry question and its extended form, all
    // with no transaction open.
    EXPECT_EQ(chiesto, QStringList({QStringLiteral("Città nuova: aggiungere? @0"),
                                    QStringLiteral("Ministero nuovo: aggiungere? @0"),
                                    QStringLiteral("Ministero: min. nuovo @0")}));
    const qint64 id = m_campi.txtID.toLongLong();
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 0),
              colonnaFonte(QStringLiteral("IDCitta"), id, 1));
    EXPECT_EQ(conta(QStringLiteral("TabCitta"), QStringLiteral("nuovo = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("TabMinistero"),
                    QStringLiteral("MinisteroNorm = 'min. nuovo' AND ministero = 'Ministero nuovo' "
                                   "AND nuovo = 1")),
              1);
}

// A new value of a kind with an extended form: the question, then the text window with the
// kind's label; the row gets the short form, the extended form and the mark of a new value.
struct CasoEstesa {
    // Kind and name of the source, the field given the new value, the question, the window's
    // label, the lookup table, its short and extended columns, and the key column in TabFonte.
    const char* tp;
    const char* nome;
    const char* campo;
    const char* domanda;
    const char* etichetta;
    const char* tabella;
    const char* colonne; // short form, extended form
    const char* colonnaFonte;
};
void PrintTo(const CasoEstesa& c, std::ostream* os)
{
    *os << c.tp << " " << c.campo;
}
class FormaEstesa : public SalvaTest, public ::testing::WithParamInterface<CasoEstesa> {};

TEST_P(FormaEstesa, IsAskedInTheTextWindowAfterTheQuestion)
{
    const CasoEstesa& c = GetParam();
    const QString breve = QStringLiteral("nuovo valore");
    FonteRec& f = fonte(c.tp, QString::fromUtf8(c.nome), QStringLiteral("fonte ") + breve);
    const QString campo = QString::fromUtf8(c.campo);
    (campo == QLatin1String("ministero")         ? f.ministero
     : campo == QLatin1String("amministrazione") ? f.amministrazione
     : campo == QLatin1String("autorita")        ? f.autorita
                                                 : f.sezione) = breve;
    m_formaEstesa = QStringLiteral("Forma estesa");
    m_domande.attendi(QString::fromUtf8(c.domanda), true);
    const qint64 id = salvaNuovo();
    // Exactly one extended-form request, made of the label and the short form.
    EXPECT_EQ(m_richiesteEstese, QStringList{QString::fromUtf8(c.etichetta) + breve});
    const QVariant chiave = colonnaFonte(QString::fromUtf8(c.colonnaFonte), id);
    // "A, B" becomes "A || '|' || B", read from the row whose rowid equals the key stored in the
    // source.
    EXPECT_EQ(valore(QStringLiteral("SELECT %1 || '|' || nuovo FROM %2 WHERE rowid = ?1")
                         .arg(QString::fromUtf8(c.colonne).replace(QStringLiteral(", "),
                                                                   QStringLiteral(" || '|' || ")),
                              QString::fromUtf8(c.tabella)),
                     {chiave}),
              QStringLiteral("nuovo valore|Forma estesa|1"));
}

INSTANTIATE_TEST_SUITE_P(
    Tipi, FormaEstesa,
    ::testing::Values(
        CasoEstesa{"LIOA", "d.m.", "ministero", "Ministero nuovo: aggiungere?",
                   "Ministero: ", "TabMinistero", "MinisteroNorm, ministero", "IDMinistero"},
        CasoEstesa{"LIOA", "d.m.", "amministrazione", "Amministrazione nuova: aggiungere?",
                   "Amministrazione: ", "TabAmministrazione",
                   "AmministrazioneNorm, amministrazione", "IDAmministrazione"},
        CasoEstesa{"GIAL", "Coll. arb.", "autorita", "Autorità nuova: aggiungere?",
                   "Autorita: ", "TabAutorita", "AutoritaNorm, autorita", "IDAutorita"},
        CasoEstesa{"GEC", "C. Giust.", "sezione", "Sezione nuova: aggiungere?",
                   "Sezione: ", "TabSezione", "sigla, sezione", "IDSezione"},
        CasoEstesa{"GEI", "C. eur. dir. uomo", "sezione", "Sezione nuova: aggiungere?",
                   "Sezione: ", "TabSezione", "sigla, sezione", "IDSezione"}));

TEST_F(SalvaTest, AnExtendedFormNotGivenIsStoredEmpty)
{
    // Closed without Conferma: the value is added with an empty extended form.
    fonte("LIOA", QStringLiteral("d.m."), QStringLiteral("d.m. x")).ministero =
        QStringLiteral("min. senza forma");
    // nullopt: the extended form is stored as an empty text.
    m_formaEstesa = std::nullopt;
    m_domande.attendi(QStringLiteral("Ministero nuovo: aggiungere?"), true);
    salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabMinistero"),
                    QStringLiteral("MinisteroNorm = 'min. senza forma' AND ministero = '' AND "
                                   "nuovo = 1")),
              1);
}

TEST_F(SalvaTest, FamiliesWriteTheirOwnKeysOnly)
{
    FonteRec& nit = fonte("NIT", QStringLiteral("cedu"),
                          QStringLiteral("art. 6 CEDU (Convenzione europea per la salvaguardia dei "
                                         "diritti dell'uomo e delle libertà fondamentali)"));
    nit.sezione = QStringLiteral("nessuna"); // NIT takes no section
    fonte("NIT", QStringLiteral("Carta ONU"),
          QStringLiteral("Carta ONU (Carta delle Nazioni Unite)"));
    // A treaty citation where the short name is not followed by a title of that form finds no
    // treaty, so its key stays 0.
    fonte("NIT", QStringLiteral("CEDU"), QStringLiteral("CEDU, art. 8")); // no title of that form
    fonte("NIC", QStringLiteral("TFUE"), QStringLiteral("TFUE art. 267")).sezione =
        QStringLiteral("nessuna");
    fonte("NS", QString(), QStringLiteral("l. albanese")).stato = QStringLiteral("Albania");
    fonte("GS", QString(), QStringLiteral("sent. straniera"));
    // Kinds with no lookups of their own, including lowercase and numeric codes: their city,
    // region and state are ignored and nothing is asked about them.
    for (const char* tp : {"FCA", "FSRG", "lio", "0"}) {
        FonteRec& f = fonte(tp, QStringLiteral("qualunque"), QStringLiteral("storica ") + tp);
        f.citta = QStringLiteral("Nessunluogo");
        f.regione = QStringLiteral("99");
        f.stato = QStringLiteral("Utopia");
    }
    const qint64 id = salvaNuovo();

    const QString chiavi = QStringLiteral("fonte || ',' || IDRegione || ',' || IDProvincia || ',' "
                                          "|| IDCitta || ',' || IDMinistero || ',' || "
                                          "IDAmministrazione || ',' || IDAutorita || ',' || "
                                          "IDSezione || ',' || IDStato");
    const QString albania = valore(QStringLiteral("SELECT IDStato FROM TabStato WHERE stato = "
                                                  "'Albania'"))
                                .toString();
    // Treaty keys 26 and 27 pinned, the unmatched treaty 0, the community act 2, the state key
    // only for the foreign law, and zero keys everywhere else; sections given to NIT and NIC are
    // not written.
    const QString attese[] = {
        QStringLiteral("26,0,0,0,0,0,0,0,0"),         QStringLiteral("27,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,0"),          QStringLiteral("2,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,") + albania, QStringLiteral("0,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,0"),          QStringLiteral("0,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,0"),          QStringLiteral("0,0,0,0,0,0,0,0,0"),
    };
    for (int i = 0; i < int(std::size(attese)); ++i)
        EXPECT_EQ(colonnaFonte(chiavi, id, i).toString(), attese[i]) << "source " << i;
    // A historical kind still keeps its text, and its month is written as "0".
    EXPECT_EQ(conta(QStringLiteral("TabFonte"), QStringLiteral("tp = 'FSRG' AND testo = "
                                                               "'storica FSRG' AND mese = '0'")),
              1);
}

TEST_F(SalvaTest, ANewStateIsAskedAbout)
{
    fonte("GS", QString(), QStringLiteral("sent. utopica")).stato = QStringLiteral("Utopia");
    m_domande.attendi(QStringLiteral("Stato nuovo: aggiungere?"), true);
    const qint64 id = salvaNuovo();
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDStato"), id),
              valore(QStringLiteral("SELECT IDStato FROM TabStato WHERE stato = 'Utopia' AND "
                                    "nuovo = 1")));
    // A state has no extended form.
    EXPECT_TRUE(m_richiesteEstese.isEmpty());
}

// A source whose name, region or province the archive does not hold refuses the save before
// anything is written or asked (the first source's new city is never asked about).
struct CasoFonte {
    const char *tp, *fonte, *regione, *provincia, *messaggio;
};
void PrintTo(const CasoFonte& c, std::ostream* os)
{
    *os << c.tp << " \"" << c.fonte << "\" " << c.regione << " " << c.provincia;
}
class FonteSconosciuta : public SalvaTest, public ::testing::WithParamInterface<CasoFonte> {};

// The first source carries a new city, but no answer is queued, so a question would fail the test;
// the refusal therefore comes before any question.
TEST_P(FonteSconosciuta, RefusesTheSave)
{
    const CasoFonte& c = GetParam();
    const QStringList prima = istantanea();
    fonte("LIC", QStringLiteral("Cost."), QStringLiteral("Cost. art. 3")).citta =
        QStringLiteral("Cittanova");
    FonteRec& f = fonte(c.tp, QString::fromUtf8(c.fonte), QStringLiteral("citazione"));
    f.regione = QString::fromUtf8(c.regione);
    f.provincia = QString::fromUtf8(c.provincia);
    // The focus goes to lstFonte and the message numbers the failing source "n. 2".
    rifiutato(true, QString::fromUtf8(c.messaggio), QStringLiteral("Attenzione!"),
              QStringLiteral("lstFonte"));
    EXPECT_EQ(istantanea(), prima);
}

INSTANTIATE_TEST_SUITE_P(
    Fonti, FonteSconosciuta,
    ::testing::Values(CasoFonte{"LIO", "legge inventata", "", "",
                                "Fonte n. 2 \"citazione\": nome \"legge inventata\" "
                                "inesistente.\nDocumento non salvato."},
                      CasoFonte{"LIO", "", "", "",
                                "Fonte n. 2 \"citazione\": manca il nome della fonte.\n"
                                "Documento non salvato."},
                      CasoFonte{"LIR", "l.r.", "99", "",
                                "Fonte n. 2 \"citazione\": codice regione \"99\" inesistente."
                                "\nDocumento non salvato."},
                      CasoFonte{"GIT", "Trib.", "", "ZZ",
                                "Fonte n. 2 \"citazione\": codice provincia \"ZZ\" "
                                "inesistente.\nDocumento non salvato."},
                      CasoFonte{"NIC", "Trattato inventato", "", "",
                                "Fonte n. 2 \"citazione\": nome \"Trattato inventato\" "
                                "inesistente.\nDocumento non salvato."},
                      CasoFonte{"FCG", "Rota Romana", "99", "",
                                "Fonte n. 2 \"citazione\": codice regione \"99\" inesistente."
                                "\nDocumento non salvato."},
                      CasoFonte{"NIA", "", "", "",
                                "Fonte n. 2 \"citazione\": manca il nome della fonte.\n"
                                "Documento non salvato."}));

// Makes the statement after the first new row of `tabella` fail, as a full disk would.
void guastoDopoInserimento(sqlite3* db, const char* tabella)
{
    // The hook fires on every row change; on an insert into `tabella` it makes the next statement
    // fail. The table name is the hook's context pointer, so it must outlive the hook; callers
    // pass string literals and remove the hook afterwards.
    sqlite3_update_hook(
        db,
        [](void* t, int op, const char*, const char* tab, sqlite3_int64) {
            if (op == SQLITE_INSERT && std::strcmp(tab, static_cast<const char*>(t)) == 0)
                db::injectStatementFault(1);
        },
        const_cast<char*>(tabella));
}

TEST_F(SalvaTest, ALookupValueAddedInAFailedSaveLeavesNoRow)
{
    fonte("LIOA", QStringLiteral("d.m."), QStringLiteral("d.m. x")).ministero =
        QStringLiteral("min. effimero");
    const QStringList prima = istantanea();
    // The archive fails right after the ministry's row went in, before the commit.
    m_domande.attendi(QStringLiteral("Ministero nuovo: aggiungere?"), true);
    m_formaEstesa = QStringLiteral("Ministero effimero");
    guastoDopoInserimento(m_db->handle(), "TabMinistero");
    const EsitoSalvataggio esito = salva(true);
    // Removes the hook so that later saves run normally.
    sqlite3_update_hook(m_db->handle(), nullptr, nullptr);
    EXPECT_EQ(esito.stato, EsitoSalvataggio::Stato::Fallito);
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("Documento non salvato: Errore del disco o della rete."));
    // The injected fault was used up by the failed save.
    EXPECT_EQ(db::pendingStatementFault(), 0);
    EXPECT_TRUE(m_nuovoDopo);
    // The ministry's row went in before the fault, and the snapshot shows it is gone.
    EXPECT_EQ(istantanea(), prima);

    // Saved again, it asks again and adds the value once.
    m_domande.attendi(QStringLiteral("Ministero nuovo: aggiungere?"), true);
    salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabMinistero"), QStringLiteral("nuovo = 1")), 1);
    // Two extended-form requests in all: one from the failed save and one from this one.
    EXPECT_EQ(m_richiesteEstese.size(), 2);
}

// A fault of the archive at every statement of a save, one after the other: each failed save
// leaves every table as it was and the editor with the document as typed.
class SalvaGuasto : public SalvaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SalvaGuasto, AFaultAnywhereLeavesTheArchiveAndTheEditorAsTheyWere)
{
    const bool nuovo = GetParam();
    // Every save of the sweep that gets as far asks about the new city: Yes each time.
    m_domande.rispondiSempre(true);
    velk::test::riempiDocumentoRicco(m_campi, m_doc, 0);
    salvaNuovo();
    const QString numero = m_campi.txtID;

    velk::test::riempiDocumentoRicco(m_campi, m_doc, 1);
    // A new save proposes the next number after the first document; an existing one reuses it.
    m_campi.txtID = nuovo ? QString::number(numero.toLongLong() + 1) : numero;
    // A new lookup value too, so that a question and an added row belong to the save.
    velk::test::aggiungiFonte(m_doc, QStringLiteral("GIT"), QStringLiteral("Trib."),
                              QStringLiteral("Trib. Nuovacittà"))
        .citta = QStringLiteral("Nuovacittà");

    const CampiDocumento campiPrima = m_campi;
    const QStringList prima = istantanea();
    int guasti = 0;
    // Fault n makes the n-th statement of the save fail. When the save ends with the fault still
    // pending, n has passed the save's last statement, so the save must succeed and the sweep
    // stops.
    for (int n = 1; n < 5000; ++n) {
        db::injectStatementFault(n);
        const EsitoSalvataggio esito = salva(nuovo);
        if (db::pendingStatementFault() != 0) {
            db::injectStatementFault(0);
            EXPECT_TRUE(esito.salvato());
            EXPECT_EQ(esito.messaggio, QStringLiteral("Documento salvato!"));
            break;
        }
        ++guasti;
        SCOPED_TRACE(n);
        ASSERT_EQ(esito.stato, EsitoSalvataggio::Stato::Fallito);
        ASSERT_TRUE(esito.messaggio.startsWith(QStringLiteral("Documento non salvato: ")))
            << esito.messaggio.toStdString();
        ASSERT_EQ(istantanea(), prima);
        ASSERT_EQ(m_nuovoDopo, nuovo);
        ASSERT_EQ(m_campi.txtID, campiPrima.txtID);
        // No author id assigned during a failed save stays in the editor.
        for (qsizetype i = 0; i < m_doc.responsabilita.count(); ++i)
            ASSERT_EQ(m_doc.responsabilita[i].id, 0);
    }
    // More than a hundred faulted saves, so the sweep reached deep into the writing.
    EXPECT_GT(guasti, 100);
    EXPECT_EQ(conta(QStringLiteral("TabCitta"), QStringLiteral("nuovo = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("TabDocumento")), nuovo ? 2 : 1);
    // The fingerprint of the final document has 31 entries.
    EXPECT_EQ(velk::test::improntaDocumento(*m_db, m_campi.txtID.toLongLong()).size(),
              1 + 5 + 6 + 8 + 11);
}

INSTANTIATE_TEST_SUITE_P(NuovoOEsistente, SalvaGuasto, ::testing::Bool());

TEST_F(SalvaTest, SavingTheSameContentAgainGivesTheSameDocument)
{
    velk::test::riempiDocumentoRicco(m_campi, m_doc, 0);
    const qint64 id = salvaNuovo();
    const QStringList a = velk::test::improntaDocumento(*m_db, id);
    // The source count before the second save.
    const qint64 fonti = conta(QStringLiteral("TabFonte"));
    salvaEsistente();
    EXPECT_EQ(velk::test::improntaDocumento(*m_db, id), a);
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), fonti);
    // Six text rows after saving again; unchanged texts are kept, not duplicated.
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 6);
}

// What the editor shows of a document: its boxes, lists and texts.
QStringList vistaEditor(const CampiDocumento& c, const DocumentoInMemoria& d,
                        const DocumentoCaricato& k)
{
    // Fields in a fixed order, so a mismatch shows which position differs.
    QStringList out{c.txtCPer,       c.txtRivista,      c.txtFascicolo,
                    c.txtAnnata,     c.txtVolume,       c.txtParte,
                    c.txtSerie,      c.txtSuppl,        c.txtSez,
                    c.txtPagine,     c.txtGG,           c.txtMM,
                    c.txtAA,         c.comboLIN,        c.comboTD,
                    c.comboTAbs,     c.comboBib,        c.txtID,
                    c.txtTitolo,     c.txtNota,         d.testoRiassunto,
                    d.testoSommario, d.testoTraduzione, d.testoNotaDoc,
                    d.testoNotaAmb,  d.testoInTemaDi,   d.testoEnglishAbstract};
    out << k.lstResponsabilita << k.lstClassificazione << k.lstFonte;
    return out;
}

TEST_F(SalvaTest, ALoadedDocumentSavedUnchangedLoadsTheSameAndAddsNoSharedRow)
{
    velk::test::riempiDocumentoRicco(m_campi, m_doc, 1);
    const qint64 ricco = salvaNuovo();

    // One written the way other tools leave rows: no values where the save writes empty texts
    // (the month, which the save always writes as a number, is there).
    velk::test::DocumentRow d;
    // A document written through ArchiveBuilder, as other tools write rows; its source has state
    // key 3.
    d.issue = velk::test::IssueRow{};
    d.issue->fascicolo = QStringLiteral("4");
    d.issue->data = QStringLiteral("00/04/1997");
    d.authors << velk::test::AuthorRow{QStringLiteral("Comitato di redazione"), std::nullopt, true};
    d.texts << velk::test::TextRow{QStringLiteral("0"), QStringLiteral("Titolo")};
    d.classes1999 << 2;
    d.sources << QVariantMap{{QStringLiteral("tp"), QStringLiteral("NS")},
                             {QStringLiteral("testo"), QStringLiteral("legge straniera")},
                             {QStringLiteral("mese"), QStringLiteral("0")},
                             {QStringLiteral("IDStato"), 3}};
    const qint64 altro = velk::test::ArchiveBuilder(*m_db).addDocument(d);

    const QStringList condivise{
        QStringLiteral("TabRifBibl"),    QStringLiteral("TabResponsabilita"),
        QStringLiteral("TabClasse2000"), QStringLiteral("TabFonte"),
        QStringLiteral("TabTesto"),      QStringLiteral("TabCitta")};
    for (const qint64 id : {ricco, altro}) {
        SCOPED_TRACE(id);
        // Fresh fields with combos loaded and LIN set to the first entry of vociLIN, then the
        // document read into them.
        const auto carica = [&](CampiDocumento& c, DocumentoInMemoria& doc, DocumentoCaricato& k) {
            c = CampiDocumento();
            CaricaCombo(*m_db, c);
            c.comboLIN = c.vociLIN.value(0);
            CaricaDocumento(*m_db, id, c, doc, k);
        };
        CampiDocumento c1, c2;
        DocumentoInMemoria d1, d2;
        DocumentoCaricato k1, k2;
        carica(c1, d1, k1);
        const QStringList impronta = velk::test::improntaDocumento(*m_db, id);
        QVector<qint64> righe;
        for (const QString& t : condivise)
            righe << conta(t);

        // Saved as an existing document with nothing changed in the editor.
        ContestoSalvataggio ctx{*m_db, c1, d1, false, m_domande.risposta(), {}};
        const EsitoSalvataggio esito = SalvaDocumento(ctx);
        ASSERT_TRUE(esito.salvato()) << esito.messaggio.toStdString();
        carica(c2, d2, k2);
        // Reloaded, the editor shows the same boxes, lists and texts; the fingerprint and the
        // shared-table counts are unchanged too.
        EXPECT_EQ(vistaEditor(c2, d2, k2), vistaEditor(c1, d1, k1));
        EXPECT_EQ(velk::test::improntaDocumento(*m_db, id), impronta);
        for (int i = 0; i < condivise.size(); ++i)
            EXPECT_EQ(conta(condivise[i]), righe[i]) << condivise[i].toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// A child process killed at random points inside its saves: the archive stays sound and the
// document is the old one or the new one, never a mix.

TEST(SalvaCrash, AKilledSaveLeavesTheOldOrTheNewDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velk::test::copyTemplate(dir.path());
    // Fingerprints of content version 0 and version 1 of document 1.
    QStringList versioni[2];
    {
        auto db = openArchive(path);
        velk::test::DomandeScritte domande;
        domande.rispondiSempre(false).osserva(*db);
        CampiDocumento campi;
        DocumentoInMemoria doc;
        // Saves version 0, then 1, then 0 again; only the first save is new, and the third must
        // give the fingerprint the first gave.
        for (int v : {0, 1, 0}) {
            velk::test::riempiDocumentoRicco(campi, doc, v);
            velk::test::aggiungiFonteCittaNuova(doc);
            campi.txtID = QStringLiteral("1");
            ContestoSalvataggio ctx{
                *db, campi, doc, v == 0 && versioni[0].isEmpty(), domande.risposta(), {}};
            ASSERT_TRUE(SalvaDocumento(ctx).salvato());
            const QStringList impronta = velk::test::improntaDocumento(*db, 1);
            if (versioni[v].isEmpty()) {
                versioni[v] = impronta;
            } else {
                ASSERT_EQ(impronta, versioni[v]); // the same content saves to the same rows
            }
        }
        // The two versions must differ, or a killed save could not be classified.
        ASSERT_NE(versioni[0], versioni[1]);
        db->close();
    }

    // A fixed seed, so each run uses the same sequence of waits.
    QRandomGenerator rng(20240611);
    int trovate[2] = {0, 0};
    const int uccisioni = velk::test::uccisioniDiProva(10);
    for (int run = 0; run < uccisioni; ++run) {
        QProcess figlio;
        // The child program opens the same archive; its first output is taken as the sign that it
        // is running.
        figlio.start(QStringLiteral(VELK_SALVA_FIGLIO), {path});
        ASSERT_TRUE(figlio.waitForStarted(5000));
        ASSERT_TRUE(figlio.waitForReadyRead(10000));
        // Waits 20 to 219 ms, since bounded(200) returns 0 to 199, before killing the child.
        QThread::msleep(20 + rng.bounded(200));
        // The child must still be running, so the kill lands during its work; otherwise its error
        // output is shown.
        ASSERT_EQ(figlio.state(), QProcess::Running) << figlio.readAllStandardError().toStdString();
        figlio.kill();
        ASSERT_TRUE(figlio.waitForFinished(5000));

        auto db = openArchive(path);
        // The reopened archive must pass SQLite's integrity check.
        EXPECT_EQ(db->pragmaValue(QStringLiteral("integrity_check"))->toString(),
                  QStringLiteral("ok"));
        const QStringList impronta = velk::test::improntaDocumento(*db, 1);
        // 0 for the old version, 1 for the new one, -1 for anything else, which fails the test
        // with the fingerprint printed.
        const int quale = impronta == versioni[0] ? 0 : impronta == versioni[1] ? 1 : -1;
        ASSERT_NE(quale, -1) << "run " << run << ": a document neither old nor new:\n"
                             << impronta.join(QLatin1Char('\n')).toStdString();
        ++trovate[quale];
        db->close();
    }
    // Every kill ended in one of the two versions.
    EXPECT_EQ(trovate[0] + trovate[1], uccisioni);
}

} // namespace
