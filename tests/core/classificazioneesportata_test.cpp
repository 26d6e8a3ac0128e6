/*
 * Tests the classification check that runs before export and the layouts of the exported
 * classification fields. ArchivioClassi extends the export fixture archive with systematic codes,
 * descriptors and a small 1999 tree, and links them to document 44. Its controlla runs
 * ControllaClassificazione and gathers the returned code string and the lines written to the two
 * in-memory error files. The 2000 layouts ("storico" and "cassazione") and the 1999 ones are
 * rendered through TabelleClassificazione, which is built from the archive. One test compares an
 * instance kept across calls with instances built afresh.
 */
#include "export/controlloclassificazione.h"
#include "export/documentoesportato.h"
#include "export/tabelleclassificazione.h"
#include "support/esportazione.h"

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::ClassRow;
using velk::test::FileInMemoria;

namespace {

// Starred text used as the free descriptor of pair rows.
const QString kAsteriscato = QStringLiteral("*tutela del consumatore");

// The classification tables of the tests beside the template's rows: systematic codes A0101
// and B0202, descriptors D0003 and D0004, and a small 1999 tree.
class ArchivioClassi : public ArchivioEsportazione {
  public:
    // Every ArchivioClassi gets the same rows. The ids of three rows are kept because links refer
    // to rows by id. In the 1999 rows, ID_PADRE 0 marks the top level, 9005 points at a parent row
    // that does not exist, and 9006 is a six-character code under A1.
    ArchivioClassi()
    {
        m_a0101 =
            inserisci(QStringLiteral("INSERT INTO \"TabClasse2000-S\" (CodiceS, sigla, "
                                     "descrizione) VALUES ('A0101', 'CIV', 'Diritto civile')"));
        m_b0202 =
            inserisci(QStringLiteral("INSERT INTO \"TabClasse2000-S\" (CodiceS, sigla, "
                                     "descrizione) VALUES ('B0202', 'PEN', 'Diritto penale')"));
        m_d0003 = inserisci(QStringLiteral("INSERT INTO \"TabClasse2000-D\" (CodiceD, descrizione) "
                                           "VALUES ('D0003', 'Contratti')"));
        inserisci(QStringLiteral("INSERT INTO \"TabClasse2000-D\" (CodiceD, descrizione) "
                                 "VALUES ('D0004', 'Obbligazioni')"));
        db().executeScript(QStringLiteral(
            "INSERT INTO TabClasse1999 (IDClasse1999, Codice, descrizione, ID_PADRE) VALUES "
            "(9001, 'A1', 'Diritto privato', 0), (9002, 'A12', 'Contratti', 9001), "
            "(9003, 'A123', 'Vendita', 9002), (9004, 'D91', 'Varie', 0), "
            "(9005, 'A19', 'Orfano', 123456), (9006, 'CODICE', 'Codice proprio', 9001);"));
    }

    qint64 a0101() const { return m_a0101; }
    qint64 b0202() const { return m_b0202; }
    qint64 d0003() const { return m_d0003; }

    // Links of document 44, in the order given.
    void coppia(const ClassRow& c)
    {
        // Links document 44 to the class row id that findOrAddClass yields for c. Links go in in
        // call order, which is the order the codes take in the check's result.
        db().execute(QStringLiteral("INSERT INTO LegameDocClass (IDDoc, IDClass) VALUES (44, ?1)"),
                     {builder().findOrAddClass(c)});
    }
    void codice1999(qint64 id)
    {
        // Links document 44 to a 1999 row by its IDClasse1999.
        db().execute(
            QStringLiteral("INSERT INTO LegameDocClass1999 (IDDoc, IDClass) VALUES (44, ?1)"),
            {id});
    }

    // The code string the check returns, and the lines each error file received.
    struct Controllo {
        QString codici;
        QStringList errori;
        QStringList errClasse;
    };
    // Each call builds a new document for record 44 with docID 2005A0001, the two values the error
    // lines quote, and gives the check fresh error files. So repeated calls, even under different
    // schemes, do not see each other's output.
    Controllo controlla(bool anno2000)
    {
        DocumentoEsportato doc;
        doc.idDocumento = 44;
        doc.docID = QStringLiteral("2005A0001");
        FileInMemoria errori;
        FileInMemoria errClasse;
        Controllo c;
        c.codici =
            ControllaClassificazione(db(), doc, anno2000, errori.writer(), errClasse.writer());
        c.errori = errori.righe();
        c.errClasse = errClasse.righe();
        return c;
    }

  private:
    // last_insert_rowid is the rowid of the latest insert on this connection, so it is read
    // straight after the execute and used as the new row's id.
    qint64 inserisci(const QString& sql)
    {
        db().execute(sql);
        return db()
            .openRecordset(QStringLiteral("SELECT last_insert_rowid() AS id"))
            .value(QStringLiteral("id"))
            .toLongLong();
    }
    qint64 m_a0101 = 0, m_b0202 = 0, m_d0003 = 0;
};

} // namespace

TEST(ControllaClassificazione, ThreeRowsOneStarredFinding)
{
    ArchivioClassi a;
    // The fourth ClassRow field is the stored check value. Only the starred row with value "3"
    // produces a line in errClasse. Codes are joined with ';' within a link and with '\\' between
    // links.
    a.coppia({a.a0101(), a.d0003(), {}, QStringLiteral("0")});
    a.coppia({a.a0101(), 0, kAsteriscato, QStringLiteral("3")});
    a.coppia({a.b0202(), 0, {}, QStringLiteral("0")});
    const auto c = a.controlla(true);
    EXPECT_EQ(c.codici, QStringLiteral("A0101;D0003\\A0101;*tutela del consumatore\\B0202"));
    EXPECT_EQ(c.errClasse,
              QStringList{QStringLiteral("Coppia asteriscata non valida (2005A0001, "
                                         "record=44): A0101;*tutela del consumatore")});
    EXPECT_TRUE(c.errori.isEmpty());
}

TEST(ControllaClassificazione, FindingsByKindOfRowAndCheck)
{
    enum Riga { ConDescrittore, Asteriscato, Nessuno, DescrittoreMancante, CodiceDSenzaValore };
    struct Caso {
        const char* nome;
        Riga riga;
        const char* check;
        QString codici;
        const char* errClasse; // nullptr: no line
    };
    const QString conD = QStringLiteral("A0101;D0003");
    const QString conA = QStringLiteral("A0101;") + kAsteriscato;
    // A descriptor pair is reported only with value 1, as not valid. A starred pair with value 2
    // is reported as valid, while 1 and 0 give no line. A row with neither gives no line even with
    // value 3.
    const Caso casi[] = {
        {"descriptor, 1", ConDescrittore, "1", conD,
         "Coppia non valida (2005A0001, record=44): A0101;D0003"},
        {"descriptor, 2", ConDescrittore, "2", conD, nullptr},
        {"descriptor, 3", ConDescrittore, "3", conD, nullptr},
        {"starred, 2", Asteriscato, "2", conA,
         "Coppia asteriscata valida (2005A0001, record=44): A0101;*tutela del consumatore"},
        {"starred, 1", Asteriscato, "1", conA, nullptr},
        {"starred, 0", Asteriscato, "0", conA, nullptr},
        {"neither, 3", Nessuno, "3", QStringLiteral("A0101"), nullptr},
        {"dangling descriptor key", DescrittoreMancante, "1", QStringLiteral("A0101"),
         "Descrittore inesistente (2005A0001, record=44): A0101;987654"},
        {"descriptor row without its code", CodiceDSenzaValore, "1", QStringLiteral("A0101;"),
         "Coppia non valida (2005A0001, record=44): A0101;"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioClassi a;
        const QString check = QString::fromLatin1(c.check);
        switch (c.riga) {
        case ConDescrittore:
            a.coppia({a.a0101(), a.d0003(), {}, check});
            break;
        case Asteriscato:
            a.coppia({a.a0101(), 0, kAsteriscato, check});
            break;
        case Nessuno:
            a.coppia({a.a0101(), 0, {}, check});
            break;
        case DescrittoreMancante:
            // The descriptor id points at no row while a starred text is also present. The id
            // wins: the line reports the raw id and the code string keeps only the systematic
            // code.
            a.coppia({a.a0101(), 987654, kAsteriscato, check});
            break;
        case CodiceDSenzaValore:
            // The explicit IDClasseD lets the link point at this row, whose code is NULL and
            // leaves an empty code after ';'.
            a.db().execute(QStringLiteral("INSERT INTO \"TabClasse2000-D\" (IDClasseD, CodiceD, "
                                          "descrizione) VALUES (987655, NULL, 'Senza codice')"));
            a.coppia({a.a0101(), 987655, {}, check});
            break;
        }
        const auto r = a.controlla(true);
        EXPECT_EQ(r.codici, c.codici);
        EXPECT_EQ(r.errClasse,
                  c.errClasse ? QStringList{QString::fromUtf8(c.errClasse)} : QStringList());
        EXPECT_TRUE(r.errori.isEmpty());
    }
}

TEST(ControllaClassificazione, SchemeFromTheFlagOnly)
{
    // Which links count depends only on anno2000. With no links, or only links of the other
    // scheme, the check returns an empty string and writes "Manca classificazione" to errori.
    const QStringList manca = {QStringLiteral("Manca classificazione: 2005A0001, record=44")};
    {
        ArchivioClassi a;
        const auto c = a.controlla(true);
        EXPECT_EQ(c.codici, QString());
        EXPECT_EQ(c.errori, manca);
        EXPECT_TRUE(c.errClasse.isEmpty());
    }
    {
        ArchivioClassi a;
        a.codice1999(9002);
        a.codice1999(9004);
        // 1999 codes come back joined with '\\' in link order.
        EXPECT_EQ(a.controlla(false).codici, QStringLiteral("A12\\D91"));
        EXPECT_TRUE(a.controlla(false).errClasse.isEmpty());
        EXPECT_EQ(a.controlla(true).errori, manca) << "rows of the other scheme count as none";
    }
    {
        ArchivioClassi a;
        a.coppia({a.a0101(), a.d0003(), {}, QStringLiteral("1")});
        const auto c = a.controlla(false);
        EXPECT_EQ(c.codici, QString());
        EXPECT_EQ(c.errori, manca);
        EXPECT_TRUE(c.errClasse.isEmpty());
    }
}

TEST(ClassificazioneEsportata, Layouts2000)
{
    struct Caso {
        QString codici;
        const char* storico;
        const char* cassazione;
    };
    // Storico writes each link as "sigla|description; descriptor". Cassazione writes "sigla
    // description" and merges a link into the previous one when both have the same systematic
    // code, appending its descriptor after "; ". "A0101\\B0202\\A0101" stays unmerged because the
    // two A0101 links are not adjacent. Lowercase codes are found, and text after a descriptor
    // code does not stop its lookup. An unknown systematic code leaves sigla and description
    // empty, while an unknown descriptor shows its own code.
    const Caso casi[] = {
        {QStringLiteral("A0101"), "CIV|Diritto civile", "CIV Diritto civile"},
        {QStringLiteral("A0101;D0003\\A0101;D0004"),
         "CIV|Diritto civile; Contratti\\CIV|Diritto civile; Obbligazioni",
         "CIV Diritto civile; Contratti; Obbligazioni"},
        {QStringLiteral("A0101\\B0202\\A0101"),
         "CIV|Diritto civile\\PEN|Diritto penale\\CIV|Diritto civile",
         "CIV Diritto civile\\PEN Diritto penale\\CIV Diritto civile"},
        {QStringLiteral("A0101;D0003\\A0101"), "CIV|Diritto civile; Contratti\\CIV|Diritto civile",
         "CIV Diritto civile; Contratti"},
        {QStringLiteral("A0101;*tutela del consumatore"),
         "CIV|Diritto civile; *tutela del consumatore",
         "CIV Diritto civile; *tutela del consumatore"},
        {QStringLiteral("A0101;D0004 e altro"), "CIV|Diritto civile; Obbligazioni",
         "CIV Diritto civile; Obbligazioni"},
        {QStringLiteral("a0101\\A0101"), "CIV|Diritto civile\\CIV|Diritto civile",
         "CIV Diritto civile\\CIV Diritto civile"},
        {QStringLiteral("Z9999;Z0000"), "|; Z0000", " ; Z0000"},
        {QStringLiteral("A0101;"), "CIV|Diritto civile; ", "CIV Diritto civile; "},
    };
    ArchivioClassi a;
    // A descriptor row without a code: no seek finds it, not even of the empty text.
    a.db().execute(QStringLiteral("INSERT INTO \"TabClasse2000-D\" (CodiceD, descrizione) "
                                  "VALUES (NULL, 'Senza codice')"));
    // The tables are built after the NULL-code row is inserted, and every case shares them.
    const TabelleClassificazione tabelle(a.db());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codici.toStdString());
        CampiRecord campi;
        EsportaClassificazioneStorico(tabelle, c.codici, true, campi);
        EsportaClassificazioneCassazione(tabelle, c.codici, true, campi);
        // Each export call appends exactly one field, so two in all.
        ASSERT_EQ(campi.size(), 2);
        EXPECT_EQ(campi[0].tag, tag::kClassificazioneStorico);
        EXPECT_EQ(campi[0].contenuto, QString::fromUtf8(c.storico));
        EXPECT_EQ(campi[1].tag, tag::kClassificazioneCassazione);
        EXPECT_EQ(campi[1].contenuto, QString::fromUtf8(c.cassazione));
    }
}

TEST(ClassificazioneEsportata, Layouts1999)
{
    // Storico shows the dotted code and then "(parent: description)", using the description of the
    // row ID_PADRE names. Only the description appears at top level or when the parent row is
    // missing (A19). Cassazione puts the code itself after the dotted form and merges nothing. An
    // unknown code such as X9 gives empty brackets, and both fields carry the 1999 tag.
    const std::tuple<const char*, const char*, const char*> casi[] = {
        {"A1", "A1. (Diritto privato)", "A1. A1 (Diritto privato)"},
        {"D91", "D9.1. (Varie)", "D9.1. D91 (Varie)"},
        {"d91", "d9.1. (Varie)", "d9.1. d91 (Varie)"},
        {"A12", "A1.2. (Diritto privato: Contratti)", "A1.2. A12 (Diritto privato: Contratti)"},
        {"A123", "A1.2.3. (Contratti: Vendita)", "A1.2.3. A123 (Contratti: Vendita)"},
        {"CODICE", "CO.D.I.C.E. (Diritto privato: Codice proprio)",
         "CO.D.I.C.E. CODICE (Diritto privato: Codice proprio)"},
        {"A19", "A1.9. (Orfano)", "A1.9. A19 (Orfano)"},
        {"X9", "X9. ()", "X9. X9 ()"},
        {"A1\\A12", "A1. (Diritto privato)\\A1.2. (Diritto privato: Contratti)",
         "A1. A1 (Diritto privato)\\A1.2. A12 (Diritto privato: Contratti)"},
    };
    ArchivioClassi a;
    const TabelleClassificazione tabelle(a.db());
    for (const auto& [codici, storico, cassazione] : casi) {
        SCOPED_TRACE(codici);
        CampiRecord campi;
        EsportaClassificazioneStorico(tabelle, QString::fromLatin1(codici), false, campi);
        EsportaClassificazioneCassazione(tabelle, QString::fromLatin1(codici), false, campi);
        ASSERT_EQ(campi.size(), 2);
        EXPECT_EQ(campi[0].tag, tag::kClassificazione1999);
        EXPECT_EQ(campi[0].contenuto, QString::fromUtf8(storico));
        EXPECT_EQ(campi[1].tag, tag::kClassificazione1999);
        EXPECT_EQ(campi[1].contenuto, QString::fromUtf8(cassazione));
    }
}

// A run works out what an element shows once and keeps it: the same text in the other scheme,
// or met again, shows what it shows in tables loaded afresh.
TEST(ClassificazioneEsportata, AnElementMetAgainOrInTheOtherSchemeShowsTheSame)
{
    ArchivioClassi a;
    const QString codici = QStringLiteral("A0101;D0003\\A12\\A0101");
    // Joins the storico pieces and the cassazione text with '#' so that one comparison covers both
    // layouts.
    const auto layouts = [&codici](const TabelleClassificazione& t, bool anno2000) {
        return pezziClassificazioneStorico(t, codici, anno2000).join(u'\\') + u'#' +
               classificazioneCassazione(t, codici, anno2000);
    };
    const TabelleClassificazione tenute(a.db());
    // Alternating schemes on the kept tables must give the same output as freshly built tables
    // each time, so nothing worked out under one scheme changes the other's result.
    for (const bool anno2000 : {true, false, true, false})
        EXPECT_EQ(layouts(tenute, anno2000), layouts(TabelleClassificazione(a.db()), anno2000))
            << anno2000;
    // Under the 1999 scheme the 2000 text is read as 1999 codes. The dotting puts a '.' after the
    // first two characters and after each later one, ';' included, and no 1999 row matches, so the
    // brackets stay empty.
    EXPECT_EQ(layouts(tenute, false),
              QStringLiteral(
                  "A0.1.0.1.;.D.0.0.0.3. ()\\A1.2. (Diritto privato: Contratti)\\A0.1.0.1. ()#"
                  "A0.1.0.1.;.D.0.0.0.3. A0101;D0003 ()\\A1.2. A12 (Diritto privato: Contratti)\\"
                  "A0.1.0.1. A0101 ()"));
}

TEST(ClassificazioneEsportata, PuntaCodice)
{
    // The first two characters form one group and every later character its own group, each
    // followed by '.': "A12" gives "A1.2.". A single character or an empty text comes back
    // unchanged.
    const std::pair<const char*, const char*> casi[] = {
        {"A12", "A1.2."}, {"A1", "A1."}, {"A", "A"}, {"", ""}};
    for (const auto& [codice, atteso] : casi)
        EXPECT_EQ(PuntaCodice(QString::fromLatin1(codice)), QString::fromLatin1(atteso)) << codice;
}

TEST(ClassificazioneEsportata, TextOverAThousandCharactersSplitsUnderOneTag)
{
    ArchivioClassi a;
    const TabelleClassificazione tabelle(a.db());
    // "CIV|Diritto civile; " is 20 characters; the starred text fills the rest.
    for (const qsizetype lunghezza : {1000, 1001}) {
        QString asteriscato = QStringLiteral("*");
        // The text is padded to lunghezza - 20 characters, with a space added whenever its length
        // reaches a multiple of ten.
        while (asteriscato.size() < lunghezza - 20)
            asteriscato += asteriscato.size() % 10 == 0 ? QLatin1Char(' ') : QLatin1Char('x');
        CampiRecord campi;
        EsportaClassificazioneStorico(tabelle, QStringLiteral("A0101;") + asteriscato, true, campi);
        ASSERT_EQ(campi.size(), lunghezza == 1000 ? 1 : 2) << lunghezza;
        EXPECT_EQ(campi.last().tag, tag::kClassificazioneStorico);
        EXPECT_EQ((campi.first().contenuto + campi.last().contenuto).size(),
                  lunghezza == 1000 ? 2000 : 1001);
    }
}
