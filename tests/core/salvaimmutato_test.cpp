// A save compares with what is stored first: a document saved as it is leaves the file as it
// was, and a change in one part rewrites that part alone.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace velk;

namespace {

QByteArray contenutoFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The rich document saved new into a copy of the template archive, to be saved again.
class SalvaImmutato : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::riempiDocumentoRicco(campi, doc);
        salva(true);
        id = campi.txtID.toLongLong();
    }
    void salva(bool nuovo)
    {
        ContestoSalvataggio ctx{*db, campi, doc, nuovo, test::nessunaDomanda, {}};
        const EsitoSalvataggio esito = SalvaDocumento(ctx);
        ASSERT_TRUE(esito.salvato()) << esito.messaggio.toStdString();
    }
    // The sources the document is linked to, in link order.
    QVector<qint64> legami() const
    {
        QVector<qint64> out;
        for (auto rs = db->openRecordset(QStringLiteral("SELECT IDFnt FROM LegameDocFonte WHERE "
                                                        "IDDoc = ?1 ORDER BY rowid"),
                                         {id});
             !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("IDFnt")).toLongLong();
        return out;
    }
    // Every linked source row gets a newer twin, kept as it is in the temporary table gemelli,
    // and the document is linked to the twins instead; gives the twins.
    QVector<qint64> gemella()
    {
        db->execute(
            QStringLiteral("CREATE TEMP TABLE gemelli AS SELECT * FROM TabFonte WHERE "
                           "IDFonte IN (SELECT IDFnt FROM LegameDocFonte WHERE IDDoc = ?1)"),
            {id});
        db->execute(QStringLiteral("UPDATE gemelli SET IDFonte = IDFonte + 1000000"));
        db->execute(QStringLiteral("INSERT INTO TabFonte SELECT * FROM gemelli"));
        db->execute(
            QStringLiteral("UPDATE LegameDocFonte SET IDFnt = IDFnt + 1000000 WHERE IDDoc = ?1"),
            {id});
        return legami();
    }

    QTemporaryDir dir;
    QString path = test::copyTemplate(dir.path());
    db::DatabasePtr db = openArchive(path);
    CampiDocumento campi;
    DocumentoInMemoria doc;
    qint64 id = 0;
};

TEST_F(SalvaImmutato, AnUnchangedDocumentWritesNothingAndAChangedPartAloneIsRewritten)
{
    const QStringList impronta = test::improntaDocumento(*db, id);

    const QByteArray file = contenutoFile(path);
    const sqlite3_int64 modifiche = sqlite3_total_changes64(db->handle());
    salva(false);
    salva(false);
    EXPECT_EQ(sqlite3_total_changes64(db->handle()), modifiche);
    EXPECT_EQ(contenutoFile(path), file);
    EXPECT_EQ(test::improntaDocumento(*db, id), impronta);

    // One author becomes an editor: the five author links go and come back, nothing else.
    doc.responsabilita[1].valore = doc.responsabilita[1].autore() ? 0 : kVero;
    salva(false);
    EXPECT_EQ(sqlite3_total_changes64(db->handle()) - modifiche, 2 * doc.responsabilita.count());
    EXPECT_NE(test::improntaDocumento(*db, id), impronta);
}

// An author who holds what the row of its link holds keeps that row, even when an older row
// equal but for letter case would be the one a lookup finds; a changed author is looked up.
TEST_F(SalvaImmutato, AnUnchangedAuthorKeepsItsLinkAndAChangedOneIsLookedUp)
{
    const QString primo = doc.responsabilita[0].primo;
    ASSERT_NE(primo.toUpper(), primo);
    const auto legatoA = [&] {
        return db::firstInteger(*db,
                                QStringLiteral("SELECT IDResponsabilita FROM LegameDocResp WHERE "
                                               "IDDoc = ?1 ORDER BY rowid LIMIT 1"),
                                {id})
            .value_or(0);
    };
    // The row found at the first save becomes the older, upper-case variant; the document is
    // linked to a newer row that holds the author exactly.
    const qint64 vecchio = legatoA();
    db->execute(QStringLiteral("UPDATE TabResponsabilita SET PrimoElemento = ?1 WHERE "
                               "IDResponsabilita = ?2"),
                {primo.toUpper(), vecchio});
    const qint64 nuovo = db::firstInteger(*db, QStringLiteral("SELECT MAX(IDResponsabilita) + 1 "
                                                              "FROM TabResponsabilita"))
                             .value_or(0);
    db->execute(QStringLiteral("INSERT INTO TabResponsabilita (IDResponsabilita, PrimoElemento, "
                               "SecondoElemento, flagCollettivo) SELECT ?1, ?2, SecondoElemento, "
                               "flagCollettivo FROM TabResponsabilita WHERE IDResponsabilita = ?3"),
                {nuovo, primo, vecchio});
    db->execute(
        QStringLiteral("UPDATE LegameDocResp SET IDResponsabilita = ?1 WHERE IDDoc = ?2 AND "
                       "IDResponsabilita = ?3"),
        {nuovo, id, vecchio});

    const sqlite3_int64 modifiche = sqlite3_total_changes64(db->handle());
    salva(false);
    EXPECT_EQ(sqlite3_total_changes64(db->handle()), modifiche);
    EXPECT_EQ(legatoA(), nuovo);

    doc.responsabilita[0].primo = primo.toUpper();
    salva(false);
    EXPECT_EQ(legatoA(), vecchio);
}

// A source of any family that holds what the row of its link holds keeps that row, even where
// an older identical row is the one a lookup finds; a changed source is looked up.
TEST_F(SalvaImmutato, AnUnchangedSourceOfEveryFamilyKeepsItsLink)
{
    const QVector<qint64> vecchi = legami();
    ASSERT_EQ(vecchi.size(), doc.fonti.count());
    const QVector<qint64> gemelli = gemella();

    const sqlite3_int64 modifiche = sqlite3_total_changes64(db->handle());
    salva(false);
    EXPECT_EQ(sqlite3_total_changes64(db->handle()), modifiche);
    EXPECT_EQ(legami(), gemelli);

    // The last source changed and back: it alone is looked up, and the lookup takes the oldest.
    doc.fonti[doc.fonti.count() - 1].numero = QStringLiteral("99");
    salva(false);
    doc.fonti[doc.fonti.count() - 1].numero.clear();
    salva(false);
    QVector<qint64> attesi = gemelli;
    attesi.last() = vecchi.last();
    EXPECT_EQ(legami(), attesi);
}

// Whatever column of the linked row differs from what the source holds (its type, each of its
// texts, its name key pointing elsewhere in each place a name is kept, each other key, a key the
// source does not take), the source is looked up again and takes the oldest identical row.
TEST_F(SalvaImmutato, AnyStoredColumnChangedHasTheSourceLookedUpAgain)
{
    // Sources for the keys and the name place the rich document has none of.
    test::aggiungiFonte(doc, QStringLiteral("GIT"), QStringLiteral("Trib."),
                        QStringLiteral("Trib. Agrigento, 5 maggio 2001"))
        .provincia = QStringLiteral("AG");
    FonteRec& regionale = test::aggiungiFonte(doc, QStringLiteral("LIR"), QStringLiteral("l.r."),
                                              QStringLiteral("l.r. Abruzzo 3/2002"));
    regionale.regione = QStringLiteral("AB");
    regionale.amministrazione = QStringLiteral("Agenzia entrate");
    regionale.autorita = QStringLiteral("AGCM");
    test::aggiungiFonte(doc, QStringLiteral("NIA"), QStringLiteral("C. int. giust."),
                        QStringLiteral("C. int. giust., parere 8 luglio 1996"));
    salva(false);
    const QVector<qint64> vecchi = legami();
    ASSERT_EQ(vecchi.size(), doc.fonti.count());
    const QVector<qint64> gemelli = gemella();
    salva(false);
    ASSERT_EQ(legami(), gemelli);

    struct Caso {
        const char* tp; // the first source of this type
        const char* cambio;
    };
    const Caso casi[] = {
        {"LIO", "tp = lower(tp)"},
        {"LIO", "testo = testo || 'x'"},
        {"LIO", "articolo = IFNULL(articolo, '') || 'x'"},
        {"LIO", "comma = IFNULL(comma, '') || 'x'"},
        {"LIO", "lettera = IFNULL(lettera, '') || 'x'"},
        {"LIO", "allegato = IFNULL(allegato, '') || 'x'"},
        {"LIO", "ripa = IFNULL(ripa, '') || 'x'"},
        {"LIO", "ripc = IFNULL(ripc, '') || 'x'"},
        {"LIO", "numero = IFNULL(numero, '') || 'x'"},
        {"LIO", "numeroP = IFNULL(numeroP, '') || 'x'"},
        {"LIO", "giorno = IFNULL(giorno, '') || 'x'"},
        {"LIO", "anno = IFNULL(anno, '') || 'x'"},
        {"LIO", "mese = IFNULL(mese, '') || 'x'"},
        {"LIO", "altro = IFNULL(altro, '') || 'x'"},
        {"LIO", "fonte = fonte + 1"},
        {"LIO", "fonte = 0"},
        {"NIT", "fonte = fonte + 1"},
        {"NIA", "fonte = fonte + 1"},
        {"GEC", "fonte = fonte + 1"},
        {"FCC", "fonte = fonte + 1"},
        {"NS", "fonte = 1"},
        {"GIA", "IDRegione = IDRegione + 1"},
        {"GIT", "IDProvincia = IDProvincia + 1"},
        {"GIA", "IDCitta = IDCitta + 1"},
        {"LIOA", "IDMinistero = IDMinistero + 1"},
        {"LIR", "IDAmministrazione = IDAmministrazione + 1"},
        {"LIR", "IDAutorita = IDAutorita + 1"},
        {"GICC", "IDSezione = IDSezione + 1"},
        {"NS", "IDStato = IDStato + 1"},
        {"LIO", "IDCitta = 1"},
        {"FCC", "IDProvincia = 1"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cambio);
        qsizetype i = 0;
        while (doc.fonti[i].tp != QLatin1String(caso.tp))
            ++i;
        db->execute(QStringLiteral("UPDATE TabFonte SET %1 WHERE IDFonte = ?1")
                        .arg(QLatin1String(caso.cambio)),
                    {gemelli[i]});
        salva(false);
        QVector<qint64> attesi = gemelli;
        attesi[i] = vecchi[i];
        EXPECT_EQ(legami(), attesi);

        // The twin as it was, and the document linked to the twins again.
        db::Transaction t(*db);
        db->execute(QStringLiteral("DELETE FROM TabFonte WHERE IDFonte = ?1"), {gemelli[i]});
        db->execute(QStringLiteral("INSERT INTO TabFonte SELECT * FROM gemelli WHERE IDFonte = ?1"),
                    {gemelli[i]});
        db->execute(QStringLiteral("DELETE FROM LegameDocFonte WHERE IDDoc = ?1"), {id});
        for (qint64 gemello : gemelli)
            db->execute(QStringLiteral("INSERT INTO LegameDocFonte (IDDoc, IDFnt) VALUES (?1, ?2)"),
                        {id, gemello});
        t.commit();
    }
    salva(false);
    EXPECT_EQ(legami(), gemelli);
}
