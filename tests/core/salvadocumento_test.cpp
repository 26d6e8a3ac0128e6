#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/salvadocumento.h"
#include "editor/salvafasi.h"
#include "model/archive.h"
#include "model/schema.h"
#include "platform/errors.h"
#include "support/archivebuilder.h"
#include "support/documentoricco.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

const QString kAttenzione = QStringLiteral("Attenzione");
const QString kAttenzioneEsclamativo = QStringLiteral("Attenzione!");
const QString kSalvato = QStringLiteral("Documento salvato!");

// ---------------------------------------------------------------------------------------------
// Pure rules

TEST(TestoData, DayMonthAndYearAsTyped)
{
    struct Caso {
        const char *gg, *mm, *aa, *atteso;
    };
    const Caso casi[] = {
        {"5", "3", "2001", "05/03/2001"}, {"", "", "1998", "00/00/1998"},
        {"12", "", "", "12/00"},          {"", "", "", "00/00"},
        {"31", "12", "99", "31/12/99"},   {"123", "1", "2001", "123/01/2001"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(
            TestoData(QString::fromUtf8(c.gg), QString::fromUtf8(c.mm), QString::fromUtf8(c.aa)),
            QString::fromUtf8(c.atteso))
            << c.gg << "/" << c.mm << "/" << c.aa;
}

TEST(PulisciTesto, EachKindItsOwnCleaning)
{
    struct Caso {
        int tipo;
        const char* testo;
        const char* atteso;
    };
    const Caso casi[] = {
        {0, "Titolo..", "Titolo."},
        {0, "Riga uno\r\nriga due.", "Riga unoriga due"},
        {0, "A\tB", "AB"},
        {0, ".", ""},
        {0, "a\rb\nc", "a\rb\nc"}, // a lone carriage return or line feed stays
        {1, "Uno.\r\n\tDue.", "Uno.\r\nDue."},
        {2, "a\tb\r\n", "ab\r\n"},
        {3, "Title.\r\n", "Title"},
        {4, "Nota.\t", "Nota"},
        {5, "Nota\tdoc.\r\n", "Nota\tdoc.\r\n"},
        {6, "Campo\tnota.\r\nx.", "Campo\tnota.x."},
        {7, "In\ttema.", "Intema."},
        {8, "Abstract.\t", "Abstract."},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PulisciTesto(c.tipo, QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso))
            << "kind " << c.tipo << ": " << c.testo;
}

TEST(Schema, TheYearIsComparedAsText)
{
    for (const char* anno : {"2000", "2005", "999", "3"})
        EXPECT_TRUE(isSchema2000(QString::fromUtf8(anno))) << anno;
    for (const char* anno : {"", "1999", "19999", "0"})
        EXPECT_FALSE(isSchema2000(QString::fromUtf8(anno))) << anno;
}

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
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = velk::test::copyTemplate(m_dir.path());
        m_db = openArchive(m_path);
        velk::test::campiVuoti(m_campi);
        m_doc.svuota();
    }

    // One save through the editor's entry point; `nuovo` is nuovoDocumento.
    bool salva(bool nuovo)
    {
        ContestoSalvataggio ctx{*m_db, m_campi, m_doc, nuovo, {}, {}};
        ctx.formaEstesa = [this](const QString& etichetta, const QString& breve) {
            m_richiesteEstese << etichetta + breve;
            return m_formaEstesa;
        };
        const bool ok = SalvaDocumento(ctx);
        m_nuovoDopo = ctx.nuovoDocumento;
        m_focus = ctx.campoFocus;
        return ok;
    }

    // A new document saved with the OK of "Documento salvato!"; its number.
    qint64 salvaNuovo()
    {
        m_dialogs.expectMessage(kSalvato);
        EXPECT_TRUE(salva(true));
        return m_campi.txtID.toLongLong();
    }
    void salvaEsistente()
    {
        m_dialogs.expectMessage(kSalvato);
        EXPECT_TRUE(salva(false));
    }

    QVariant valore(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = m_db->openRecordset(sql, params);
        return rs.eof() ? QVariant() : rs.value(rs.fieldName(0));
    }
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
                out << riga.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    FonteRec& fonte(const char* tp, const QString& nome, const QString& testo)
    {
        return velk::test::aggiungiFonte(m_doc, QString::fromUtf8(tp), nome, testo);
    }
    ElementoRec& elemento(ListaRec<ElementoRec>& lista, const QString& primo,
                          const QString& secondo, int valore)
    {
        ElementoRec& e = lista.append();
        e.primo = primo;
        e.secondo = secondo;
        e.valore = valore;
        return e;
    }
    QVariant colonnaFonte(const QString& colonna, qint64 idDoc, int posizione = 0)
    {
        return valore(QStringLiteral("SELECT f.%1 FROM LegameDocFonte l JOIN TabFonte f ON "
                                     "f.IDFonte = l.IDFnt WHERE l.IDDoc = ?1 ORDER BY l.rowid "
                                     "LIMIT 1 OFFSET ?2")
                          .arg(colonna),
                      {idDoc, posizione});
    }

    QTemporaryDir m_dir;
    QString m_path;
    db::DatabasePtr m_db;
    ScriptedDialogs m_dialogs;
    CampiDocumento m_campi;
    DocumentoInMemoria m_doc;
    std::optional<QString> m_formaEstesa;
    QStringList m_richiesteEstese;
    bool m_nuovoDopo = false;
    QString m_focus;
};

TEST_F(SalvaTest, AnEmptyReviewCodeRefusesAndWritesNothing)
{
    velk::test::riempiDocumentoRicco(m_campi, m_doc);
    m_campi.txtCPer.clear();
    m_campi.txtID = QStringLiteral("1");
    const QStringList prima = istantanea();
    m_dialogs.expectMessage(QStringLiteral("periodico non ancora immesso"));
    EXPECT_FALSE(salva(true));
    EXPECT_TRUE(m_nuovoDopo);
    EXPECT_EQ(m_campi.txtID, QStringLiteral("1"));
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(SalvaTest, AnUnknownReviewCodeRefusesLikeAnEmptyOne)
{
    velk::test::riempiDocumentoRicco(m_campi, m_doc);
    m_campi.txtCPer = QStringLiteral("XYZ");
    const QStringList prima = istantanea();
    m_dialogs.expectMessage(QStringLiteral("Codice periodico errato!"), Buttons::Ok, Icon::None,
                            kAttenzioneEsclamativo, Answer::Ok);
    EXPECT_FALSE(salva(true));
    EXPECT_EQ(m_focus, QStringLiteral("txtCPer"));
    EXPECT_TRUE(m_nuovoDopo);
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(SalvaTest, DocumentsOfOneIssueShareItsRowAndAChangedFieldLinksAnother)
{
    m_campi.txtFascicolo = QStringLiteral("2'bis");
    m_campi.txtAnnata = QStringLiteral("2001");
    m_campi.txtParte = QStringLiteral("I \"speciale\"");
    m_campi.txtGG = QStringLiteral("5");
    m_campi.txtMM = QStringLiteral("3");
    m_campi.txtAA = QStringLiteral("2001");
    m_campi.txtPagine = QStringLiteral("10-'20\"");
    const qint64 primo = salvaNuovo();
    m_campi.txtCPer = QStringLiteral("rdc");
    m_campi.txtFascicolo = QStringLiteral("2'BIS");
    const qint64 secondo = salvaNuovo();
    salvaEsistente();

    const QString rif = QStringLiteral("SELECT IDRifBibl FROM TabDocumento WHERE IDDocumento = ?1");
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl")), 1);
    const qint64 idRif = valore(rif, {primo}).toLongLong();
    EXPECT_EQ(valore(rif, {secondo}).toLongLong(), idRif);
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

    m_campi.txtVolume = QStringLiteral("7");
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl")), 2);
    EXPECT_NE(valore(rif, {secondo}).toLongLong(), idRif);
    EXPECT_EQ(valore(rif, {primo}).toLongLong(), idRif);

    m_campi.txtVolume.clear();
    salvaEsistente();
    EXPECT_EQ(conta(QStringLiteral("TabRifBibl")), 2);
    EXPECT_EQ(valore(rif, {secondo}).toLongLong(), idRif);
}

TEST_F(SalvaTest, ANewDocumentTakesTheNumberTheArchiveGivesIt)
{
    salvaNuovo();
    const qint64 alto = salvaNuovo();
    m_db->execute(QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = ?1"), {alto});

    // The number proposed is the highest plus one; the counter has moved past it.
    m_campi.txtID = QString::number(alto);
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    m_campi.txtTitolo = QStringLiteral("Titolo");
    const qint64 id = salvaNuovo();
    EXPECT_EQ(id, alto + 1);
    EXPECT_FALSE(m_nuovoDopo);
    EXPECT_EQ(conta(QStringLiteral("LegameDocResp"), QStringLiteral("IDDoc = ?1"), {id}), 1);
    EXPECT_EQ(conta(QStringLiteral("LegameDocTesto"), QStringLiteral("IDDoc = ?1"), {id}), 1);
    EXPECT_EQ(conta(QStringLiteral("TabDocumento"),
                    QStringLiteral("IDDocumento = ?1 AND LIN = '00' AND lo = '00' AND la = '00' "
                                   "AND lr = '00' AND Bib = '' AND td = '' AND TAbs = '' AND "
                                   "pagine IS NULL"),
                    {id}),
              1);
}

TEST_F(SalvaTest, AnUpdateLeavesCodesAtTheirPlaceholdersAndEmptyPagesAlone)
{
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
    m_dialogs.expectMessage(
        QStringLiteral("Documento non salvato: il documento %1 non è più nell'archivio.").arg(id));
    EXPECT_FALSE(salva(false));
    EXPECT_EQ(istantanea(), prima);
    EXPECT_EQ(m_doc.responsabilita[0].id, 0);
}

TEST_F(SalvaTest, AuthorsAreSharedRowsFoundAgainWithTheirLinks)
{
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
    elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), 0);
    elemento(m_doc.responsabilita, QStringLiteral("Verdi"), QStringLiteral("Luca"), kVero)
        .cancellato = true;
    elemento(m_doc.responsabilita, QStringLiteral("Nicolò"), QStringLiteral("D'Amico"), kVero);
    elemento(m_doc.responsabilita, QStringLiteral("Associazione \"Giuristi\""), QString(), kVero);
    const qint64 id = salvaNuovo();

    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita")), 3);
    EXPECT_EQ(conta(QStringLiteral("TabResponsabilita"), QStringLiteral("PrimoElemento = 'Verdi'")),
              0);
    EXPECT_EQ(m_doc.responsabilita[0].id, m_doc.responsabilita[1].id);
    EXPECT_NE(m_doc.responsabilita[0].id, 0);
    EXPECT_EQ(m_doc.responsabilita[2].id, 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(flagAutore, ',') FROM (SELECT flagAutore "
                                    "FROM LegameDocResp WHERE IDDoc = ?1 ORDER BY rowid)"),
                     {id}),
              QStringLiteral("1,0,1,1"));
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
    m_db->execute(QStringLiteral("INSERT INTO LegameDocResp (IDDoc, IDResponsabilita, flagAutore) "
                                 "VALUES (?1, 1, 1)"),
                  {id});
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
    EXPECT_EQ(testo("0"), QStringLiteral("Il titolosu due righe."));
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
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 5); // four rewritten, the other document's one
    EXPECT_EQ(conta(QStringLiteral("TabTesto"), QStringLiteral("IDTesto = 101")), 1);
}

TEST_F(SalvaTest, PairsOfThe2000SchemeAreSharedRows)
{
    m_campi.txtAA = QStringLiteral("2005");
    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 0);
    elemento(m_doc.classificazioni, QStringLiteral("01010"), QStringLiteral("00050"), 1);
    elemento(m_doc.classificazioni, QStringLiteral("01030"), QStringLiteral("Bioetica"), 2);
    elemento(m_doc.classificazioni, QStringLiteral("02010"), QString(), 0);
    elemento(m_doc.classificazioni, QStringLiteral("99999"), QStringLiteral("x"), 0).cancellato =
        true;
    const qint64 primo = salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000")), 4);
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000"),
                    QStringLiteral("\"classe2000-D\" = 'Bioetica' AND \"Check\" = '2' AND "
                                   "\"IDClasse2000-D\" = 0")),
              1);
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000"),
                    QStringLiteral("\"IDClasse2000-D\" = 0 AND \"Check\" = '0'")),
              1);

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
    elemento(m_doc.classificazioni, QStringLiteral("1.1"), QString(), 0);
    elemento(m_doc.classificazioni, QStringLiteral("9.9.9"), QString(), 0);
    elemento(m_doc.classificazioni, QStringLiteral("2.1"), QString(), 0);
    const qint64 id = salvaNuovo();
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(c.Codice, ',') FROM LegameDocClass1999 l "
                                    "JOIN TabClasse1999 c ON c.IDClasse1999 = l.IDClass WHERE "
                                    "l.IDDoc = ?1"),
                     {id}),
              QStringLiteral("1.1,2.1"));
    EXPECT_EQ(conta(QStringLiteral("TabClasse2000")), 0);
}

TEST_F(SalvaTest, UnknownClassificationCodesRefuseTheSave)
{
    struct Caso {
        const char *anno, *primo, *secondo;
        int valore;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"2005", "99999", "00050", 0,
         "Classificazione n. 2 (99999; 00050): codice sistematico \"99999\" inesistente."},
        {"2005", "01010", "99999", 1,
         "Classificazione n. 2 (01010; 99999): descrittore \"99999\" inesistente."},
        {"2005", "1.1", "", 0,
         "Classificazione n. 2 (1.1): il codice è dello schema 1999, ma l'anno \"2005\" "
         "richiede lo schema 2000.\nCorreggere la classificazione o l'anno."},
        {"1999", "01010", "00050", 0,
         "Classificazione n. 2 (01010; 00050): il codice è dello schema 2000, ma l'anno "
         "\"1999\" richiede lo schema 1999.\nCorreggere la classificazione o l'anno."},
        {"1999", "01010", "", 0,
         "Classificazione n. 2 (01010): il codice è dello schema 2000, ma l'anno \"1999\" "
         "richiede lo schema 1999.\nCorreggere la classificazione o l'anno."},
    };
    const QStringList prima = istantanea();
    for (const Caso& c : casi) {
        m_doc.svuota();
        m_campi.txtAA = QString::fromUtf8(c.anno);
        const bool schema2000 = isSchema2000(m_campi.txtAA);
        elemento(m_doc.classificazioni,
                 schema2000 ? QStringLiteral("01010") : QStringLiteral("1.1"),
                 schema2000 ? QStringLiteral("00050") : QString(), 0);
        elemento(m_doc.classificazioni, QString::fromUtf8(c.primo), QString::fromUtf8(c.secondo),
                 c.valore);
        elemento(m_doc.responsabilita, QStringLiteral("Rossi"), QStringLiteral("Mario"), kVero);
        m_dialogs.expectMessage(QString::fromUtf8(c.messaggio) +
                                    QStringLiteral("\nDocumento non salvato."),
                                Buttons::Ok, Icon::None, kAttenzioneEsclamativo, Answer::Ok);
        EXPECT_FALSE(salva(true)) << c.primo;
        EXPECT_EQ(m_focus, QStringLiteral("lstClassificazione"));
    }
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(SalvaTest, AYearMovedAcross2000TakesTheOldSchemesLinksAway)
{
    m_campi.txtAA = QStringLiteral("1998");
    elemento(m_doc.classificazioni, QStringLiteral("1.1"), QString(), 0);
    const qint64 id = salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("LegameDocClass1999"), QStringLiteral("IDDoc = ?1"), {id}), 1);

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
    EXPECT_EQ(colonnaFonte(QStringLiteral("mese"), primo), QStringLiteral("3"));
    EXPECT_EQ(colonnaFonte(QStringLiteral("fonte"), primo).toLongLong(), 3); // "l."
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
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDFonte"), secondo),
              colonnaFonte(QStringLiteral("IDFonte"), primo));
    EXPECT_EQ(colonnaFonte(QStringLiteral("mese"), secondo, 1), QStringLiteral("0"));
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDFonte"), secondo, 1),
              colonnaFonte(QStringLiteral("IDFonte"), secondo, 2));
}

TEST_F(SalvaTest, ANewCityIsAddedOnYesAndLeftOutOnNoAskedOncePerValue)
{
    FonteRec& a = fonte("GIA", QStringLiteral("T.A.R."), QStringLiteral("T.A.R. Cittanova"));
    a.citta = QStringLiteral("Cittanova");
    a.regione = QStringLiteral("18");
    FonteRec& b =
        fonte("FCC", QStringLiteral("Codex iuris canonici (1983)"), QStringLiteral("can. 1"));
    b.citta = QStringLiteral("CITTANOVA");
    FonteRec& c = fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. Altrove"));
    c.citta = QStringLiteral("Altrove");
    FonteRec& d = fonte("GIT", QStringLiteral("Trib."), QStringLiteral("Trib. Altrove 2"));
    d.citta = QStringLiteral("altrove");
    m_dialogs
        .expectMessage(QStringLiteral("Città nuova: aggiungere?"), Buttons::YesNo, Icon::None,
                       kAttenzione, Answer::Yes)
        .expectMessage(QStringLiteral("Città nuova: aggiungere?"), Buttons::YesNo, Icon::None,
                       kAttenzione, Answer::No);
    const qint64 id = salvaNuovo();

    const QVariant idCitta = valore(
        QStringLiteral("SELECT IDCitta FROM TabCitta WHERE citta = 'Cittanova' AND nuovo = 1"));
    ASSERT_TRUE(idCitta.isValid());
    EXPECT_EQ(conta(QStringLiteral("TabCitta"), QStringLiteral("nuovo = 1")), 1);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 0), idCitta);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDRegione"), id, 0).toLongLong(), 18);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 1), idCitta);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 2).toLongLong(), 0);
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDCitta"), id, 3).toLongLong(), 0);
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), 4);
}

TEST_F(SalvaTest, NewValuesWithAnExtendedFormAskForItInTheTextWindow)
{
    struct Caso {
        const char* tp;
        const char* campo;
        const char* domanda;
        const char* etichetta;
        const char* tabella;
        const char* colonne; // short form, extended form
        const char* colonnaFonte;
    };
    const Caso casi[] = {
        {"LIOA", "ministero", "Ministero nuovo: aggiungere?", "Ministero: ", "TabMinistero",
         "MinisteroNorm, ministero", "IDMinistero"},
        {"LIOA", "amministrazione", "Amministrazione nuova: aggiungere?", "Amministrazione: ",
         "TabAmministrazione", "AmministrazioneNorm, amministrazione", "IDAmministrazione"},
        {"GIAL", "autorita", "Autorità nuova: aggiungere?", "Autorita: ", "TabAutorita",
         "AutoritaNorm, autorita", "IDAutorita"},
        {"GEC", "sezione", "Sezione nuova: aggiungere?", "Sezione: ", "TabSezione",
         "sigla, sezione", "IDSezione"},
        {"GEI", "sezione", "Sezione nuova: aggiungere?", "Sezione: ", "TabSezione",
         "sigla, sezione", "IDSezione"},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.domanda);
        m_doc.svuota();
        const QString breve = QStringLiteral("nuovo %1").arg(++n);
        const QString tp = QString::fromUtf8(c.tp);
        const QString nome = tp == QLatin1String("GEC")    ? QStringLiteral("C. giust. UE")
                             : tp == QLatin1String("GEI")  ? QStringLiteral("C. eur. dir. uomo")
                             : tp == QLatin1String("GIAL") ? QStringLiteral("C.N.F.")
                                                           : QStringLiteral("d.m.");
        FonteRec& f = fonte(c.tp, nome, QStringLiteral("fonte ") + breve);
        const QString campo = QString::fromUtf8(c.campo);
        (campo == QLatin1String("ministero")         ? f.ministero
         : campo == QLatin1String("amministrazione") ? f.amministrazione
         : campo == QLatin1String("autorita")        ? f.autorita
                                                     : f.sezione) = breve;
        m_formaEstesa = QStringLiteral("Forma estesa di ") + breve;
        m_richiesteEstese.clear();
        m_dialogs.expectMessage(QString::fromUtf8(c.domanda), Buttons::YesNo, Icon::None,
                                kAttenzione, Answer::Yes);
        const qint64 id = salvaNuovo();
        EXPECT_EQ(m_richiesteEstese, QStringList{QString::fromUtf8(c.etichetta) + breve});
        const QVariant chiave = colonnaFonte(QString::fromUtf8(c.colonnaFonte), id);
        EXPECT_EQ(valore(QStringLiteral("SELECT %1 || '|' || nuovo FROM %2 WHERE rowid = ?1")
                             .arg(QString::fromUtf8(c.colonne).replace(
                                      QStringLiteral(", "), QStringLiteral(" || '|' || ")),
                                  QString::fromUtf8(c.tabella)),
                         {chiave}),
                  breve + QStringLiteral("|Forma estesa di ") + breve + QStringLiteral("|1"));
    }

    // Closed without Conferma: the value is added with an empty extended form.
    m_doc.svuota();
    fonte("LIOA", QStringLiteral("d.m."), QStringLiteral("d.m. x")).ministero =
        QStringLiteral("min. senza forma");
    m_formaEstesa = std::nullopt;
    m_dialogs.expectMessage(QStringLiteral("Ministero nuovo: aggiungere?"), Buttons::YesNo,
                            Icon::None, kAttenzione, Answer::Yes);
    salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabMinistero"),
                    QStringLiteral("MinisteroNorm = 'min. senza forma' AND ministero = '' AND "
                                   "nuovo = 1")),
              1);
}

TEST_F(SalvaTest, FamiliesWriteTheirOwnKeysOnly)
{
    FonteRec& nit = fonte("NIT", QStringLiteral("corte EUROPEA"),
                          QStringLiteral("art. 6 Corte europea dei diritti dell'uomo (Convenzione "
                                         "europea per la salvaguardia dei diritti dell'uomo e "
                                         "delle libertà fondamentali)"));
    nit.sezione = QStringLiteral("nessuna"); // NIT takes no section
    fonte("NIT", QStringLiteral("Corte internazionale"),
          QStringLiteral("Corte internazionale di giustizia (Statuto annesso alla Carta delle "
                         "Nazioni Unite)"));
    fonte("NIT", QStringLiteral("CEDU"), QStringLiteral("CEDU, art. 8")); // no body of that name
    fonte("NIC", QStringLiteral("TFUE"), QStringLiteral("TFUE art. 267")).sezione =
        QStringLiteral("nessuna");
    fonte("NS", QString(), QStringLiteral("l. albanese")).stato = QStringLiteral("Albania");
    fonte("GS", QString(), QStringLiteral("sent. straniera"));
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
    const QString attese[] = {
        QStringLiteral("2,0,0,0,0,0,0,0,0"),          QStringLiteral("1,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,0"),          QStringLiteral("2,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,") + albania, QStringLiteral("0,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,0"),          QStringLiteral("0,0,0,0,0,0,0,0,0"),
        QStringLiteral("0,0,0,0,0,0,0,0,0"),          QStringLiteral("0,0,0,0,0,0,0,0,0"),
    };
    for (int i = 0; i < int(std::size(attese)); ++i)
        EXPECT_EQ(colonnaFonte(chiavi, id, i).toString(), attese[i]) << "source " << i;
    EXPECT_EQ(conta(QStringLiteral("TabFonte"), QStringLiteral("tp = 'FSRG' AND testo = "
                                                               "'storica FSRG' AND mese = '0'")),
              1);
}

TEST_F(SalvaTest, ANewStateIsAskedAbout)
{
    fonte("GS", QString(), QStringLiteral("sent. utopica")).stato = QStringLiteral("Utopia");
    m_dialogs.expectMessage(QStringLiteral("Stato nuovo: aggiungere?"), Buttons::YesNo, Icon::None,
                            kAttenzione, Answer::Yes);
    const qint64 id = salvaNuovo();
    EXPECT_EQ(colonnaFonte(QStringLiteral("IDStato"), id),
              valore(QStringLiteral("SELECT IDStato FROM TabStato WHERE stato = 'Utopia' AND "
                                    "nuovo = 1")));
    EXPECT_TRUE(m_richiesteEstese.isEmpty());
}

TEST_F(SalvaTest, SourcesWithUnknownReferenceValuesRefuseTheSave)
{
    struct Caso {
        const char *tp, *fonte, *regione, *provincia, *messaggio;
    };
    const Caso casi[] = {
        {"LIO", "legge inventata", "", "", "nome \"legge inventata\" inesistente."},
        {"LIO", "", "", "", "manca il nome della fonte."},
        {"LIR", "l. reg.", "99", "", "codice regione \"99\" inesistente."},
        {"GIT", "Trib.", "", "ZZ", "codice provincia \"ZZ\" inesistente."},
        {"NIC", "Trattato inventato", "", "", "nome \"Trattato inventato\" inesistente."},
        {"FCG", "Tribunale della Rota Romana", "99", "", "codice regione \"99\" inesistente."},
        {"NIA", "", "", "", "manca il nome della fonte."},
    };
    const QStringList prima = istantanea();
    for (const Caso& c : casi) {
        m_doc.svuota();
        fonte("LIC", QStringLiteral("Cost."), QStringLiteral("Cost. art. 3")).citta =
            QStringLiteral("Cittanova");
        FonteRec& f = fonte(c.tp, QString::fromUtf8(c.fonte), QStringLiteral("citazione"));
        f.regione = QString::fromUtf8(c.regione);
        f.provincia = QString::fromUtf8(c.provincia);
        m_dialogs.expectMessage(QStringLiteral("Fonte n. 2 \"citazione\": ") +
                                    QString::fromUtf8(c.messaggio) +
                                    QStringLiteral("\nDocumento non salvato."),
                                Buttons::Ok, Icon::None, kAttenzioneEsclamativo, Answer::Ok);
        EXPECT_FALSE(salva(true)) << c.tp;
        EXPECT_EQ(m_focus, QStringLiteral("lstFonte"));
    }
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(SalvaTest, ALookupValueAddedInAFailedSaveLeavesNoRow)
{
    fonte("LIOA", QStringLiteral("d.m."), QStringLiteral("d.m. x")).ministero =
        QStringLiteral("min. effimero");
    const QStringList prima = istantanea();
    // The archive fails a few statements after the extended form was given: after the
    // ministry's row went in, before the commit.
    m_dialogs.expectMessage(QStringLiteral("Ministero nuovo: aggiungere?"), Buttons::YesNo,
                            Icon::None, kAttenzione, Answer::Yes);
    m_dialogs.expectMessage(QStringLiteral("Documento non salvato: ") +
                            errorDescription(ErrDiskOrNetwork));
    ContestoSalvataggio ctx{*m_db, m_campi, m_doc, true, {}, {}};
    ctx.formaEstesa = [](const QString&, const QString&) {
        db::injectStatementFault(4);
        return std::optional<QString>(QStringLiteral("Ministero effimero"));
    };
    EXPECT_FALSE(SalvaDocumento(ctx));
    EXPECT_EQ(db::pendingStatementFault(), 0);
    EXPECT_TRUE(ctx.nuovoDocumento);
    EXPECT_EQ(istantanea(), prima);

    // Saved again, it asks again and adds the value once.
    m_dialogs.expectMessage(QStringLiteral("Ministero nuovo: aggiungere?"), Buttons::YesNo,
                            Icon::None, kAttenzione, Answer::Yes);
    m_formaEstesa = QStringLiteral("Ministero effimero");
    salvaNuovo();
    EXPECT_EQ(conta(QStringLiteral("TabMinistero"), QStringLiteral("nuovo = 1")), 1);
}

// A fault of the archive at every statement of a save, one after the other: each failed save
// leaves every table as it was and the editor with the document as typed.
class SalvaGuasto : public SalvaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SalvaGuasto, AFaultAnywhereLeavesTheArchiveAndTheEditorAsTheyWere)
{
    const bool nuovo = GetParam();
    velk::test::RisposteAutomatiche risposte;
    velk::test::riempiDocumentoRicco(m_campi, m_doc, 0);
    ContestoSalvataggio primo{*m_db, m_campi, m_doc, true, {}, {}};
    ASSERT_TRUE(SalvaDocumento(primo));
    const QString numero = m_campi.txtID;

    velk::test::riempiDocumentoRicco(m_campi, m_doc, 1);
    m_campi.txtID = nuovo ? QString::number(numero.toLongLong() + 1) : numero;
    // A new lookup value too, so that a question and an added row fall inside the save.
    velk::test::aggiungiFonte(m_doc, QStringLiteral("GIT"), QStringLiteral("Trib."),
                              QStringLiteral("Trib. Nuovacittà"))
        .citta = QStringLiteral("Nuovacittà");

    const CampiDocumento campiPrima = m_campi;
    const QStringList prima = istantanea();
    int guasti = 0;
    for (int n = 1; n < 5000; ++n) {
        risposte.messaggi.clear();
        db::injectStatementFault(n);
        ContestoSalvataggio ctx{*m_db, m_campi, m_doc, nuovo, {}, {}};
        const bool ok = SalvaDocumento(ctx);
        if (db::pendingStatementFault() != 0) {
            db::injectStatementFault(0);
            EXPECT_TRUE(ok);
            EXPECT_EQ(risposte.messaggi.last(), kSalvato);
            break;
        }
        ++guasti;
        SCOPED_TRACE(n);
        ASSERT_FALSE(ok);
        ASSERT_TRUE(risposte.messaggi.last().startsWith(QStringLiteral("Documento non salvato: ")))
            << risposte.messaggi.last().toStdString();
        ASSERT_EQ(istantanea(), prima);
        ASSERT_EQ(ctx.nuovoDocumento, nuovo);
        ASSERT_EQ(m_campi.txtID, campiPrima.txtID);
        for (qsizetype i = 0; i < m_doc.responsabilita.count(); ++i)
            ASSERT_EQ(m_doc.responsabilita[i].id, 0);
    }
    EXPECT_GT(guasti, 100);
    EXPECT_EQ(conta(QStringLiteral("TabCitta"), QStringLiteral("nuovo = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("TabDocumento")), nuovo ? 2 : 1);
    EXPECT_EQ(velk::test::improntaDocumento(*m_db, m_campi.txtID.toLongLong()).size(),
              1 + 5 + 6 + 8 + 11);
}

INSTANTIATE_TEST_SUITE_P(NuovoOEsistente, SalvaGuasto, ::testing::Bool());

TEST_F(SalvaTest, SavingTheSameContentAgainGivesTheSameDocument)
{
    velk::test::RisposteAutomatiche risposte;
    velk::test::riempiDocumentoRicco(m_campi, m_doc, 0);
    ContestoSalvataggio ctx{*m_db, m_campi, m_doc, true, {}, {}};
    ASSERT_TRUE(SalvaDocumento(ctx));
    const qint64 id = m_campi.txtID.toLongLong();
    const QStringList a = velk::test::improntaDocumento(*m_db, id);
    const qint64 fonti = conta(QStringLiteral("TabFonte"));
    ASSERT_TRUE(SalvaDocumento(ctx));
    EXPECT_EQ(velk::test::improntaDocumento(*m_db, id), a);
    EXPECT_EQ(conta(QStringLiteral("TabFonte")), fonti);
    EXPECT_EQ(conta(QStringLiteral("TabTesto")), 6);
    EXPECT_EQ(risposte.messaggi, QStringList({kSalvato, kSalvato}));
}

// What the editor shows of a document: its boxes, lists and texts.
QStringList vistaEditor(const CampiDocumento& c, const DocumentoInMemoria& d,
                        const DocumentoCaricato& k)
{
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
    velk::test::RisposteAutomatiche risposte;
    velk::test::riempiDocumentoRicco(m_campi, m_doc, 1);
    ContestoSalvataggio primo{*m_db, m_campi, m_doc, true, {}, {}};
    ASSERT_TRUE(SalvaDocumento(primo));
    const qint64 ricco = m_campi.txtID.toLongLong();

    // One written the way other tools leave rows: no values where the save writes empty texts
    // (the month, which the save always writes as a number, is there).
    velk::test::DocumentRow d;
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

        ContestoSalvataggio ctx{*m_db, c1, d1, false, {}, {}};
        ASSERT_TRUE(SalvaDocumento(ctx)) << risposte.messaggi.last().toStdString();
        carica(c2, d2, k2);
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
    QStringList versioni[2];
    {
        auto db = openArchive(path);
        velk::test::RisposteAutomatiche risposte;
        risposte.domanda = [](const QString&) { return Answer::No; };
        CampiDocumento campi;
        DocumentoInMemoria doc;
        for (int v : {0, 1, 0}) {
            velk::test::riempiDocumentoRicco(campi, doc, v);
            velk::test::aggiungiFonteCittaNuova(doc);
            campi.txtID = QStringLiteral("1");
            ContestoSalvataggio ctx{*db, campi, doc, v == 0 && versioni[0].isEmpty(), {}, {}};
            ASSERT_TRUE(SalvaDocumento(ctx));
            const QStringList impronta = velk::test::improntaDocumento(*db, 1);
            if (versioni[v].isEmpty()) {
                versioni[v] = impronta;
            } else {
                ASSERT_EQ(impronta, versioni[v]); // the same content saves to the same rows
            }
        }
        ASSERT_NE(versioni[0], versioni[1]);
        db->close();
    }

    QRandomGenerator rng(20240611);
    int trovate[2] = {0, 0};
    for (int run = 0; run < 10; ++run) {
        QProcess figlio;
        figlio.start(QStringLiteral(VELK_SALVA_FIGLIO), {path});
        ASSERT_TRUE(figlio.waitForStarted(5000));
        ASSERT_TRUE(figlio.waitForReadyRead(10000));
        QThread::msleep(20 + rng.bounded(200));
        ASSERT_EQ(figlio.state(), QProcess::Running) << figlio.readAllStandardError().toStdString();
        figlio.kill();
        ASSERT_TRUE(figlio.waitForFinished(5000));

        auto db = openArchive(path);
        EXPECT_EQ(db->pragmaValue(QStringLiteral("integrity_check"))->toString(),
                  QStringLiteral("ok"));
        const QStringList impronta = velk::test::improntaDocumento(*db, 1);
        const int quale = impronta == versioni[0] ? 0 : impronta == versioni[1] ? 1 : -1;
        ASSERT_NE(quale, -1) << "run " << run << ": a document neither old nor new:\n"
                             << impronta.join(QLatin1Char('\n')).toStdString();
        ++trovate[quale];
        db->close();
    }
    EXPECT_EQ(trovate[0] + trovate[1], 10);
}

} // namespace
