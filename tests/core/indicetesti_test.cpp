// The full-text indexes of the texts: built by the migration of an older archive, kept exact by
// the save and the delete, and giving the search exactly the hits of a scan.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "model/condizione.h"
#include "model/indicetesti.h"
#include "model/schema.h"
#include "platform/errors.h"
#include "shell/ricerca.h"
#include "shell/sceltadoc.h"
#include "support/archivebuilder.h"
#include "support/archividanneggiati.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"
#include "support/indicetesti.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

QStringList indiciNelFile(db::Database& db)
{
    QStringList nomi;
    for (db::Recordset rs = db.openRecordset(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY "
             "name"));
         !rs.eof(); rs.moveNext())
        nomi << rs.text(QStringLiteral("name"));
    return nomi;
}

QStringList indiciDescritti()
{
    QStringList nomi;
    for (const schema::Table& t : schema::archiveTables())
        for (const schema::Index& i : t.indexes)
            nomi << t.name + QLatin1Char('.') + i.name;
    nomi.sort();
    return nomi;
}

// A document with texts of several kinds, written straight into an archive of the old layout.
void aggiungiDocumenti(const QString& archivio)
{
    auto db = db::Database::open(archivio, db::Database::OpenMode::AnySqlite);
    test::ArchiveBuilder b(*db);
    for (int i = 0; i < 3; ++i) {
        test::DocumentRow d;
        d.texts << test::TextRow{QStringLiteral("0"),
                                 QStringLiteral("Titolo %1 dell'Appalto").arg(i)}
                << test::TextRow{QStringLiteral("1"),
                                 QStringLiteral("Riassunto PROPRIETÀ %1").arg(i)}
                << test::TextRow{QStringLiteral("3"), QStringLiteral("Translation %1").arg(i)};
        b.addDocument(d);
    }
}

TEST(Migrazione, AnOlderArchiveGainsTheIndexesOnceAndAFailedStepLeavesItAsItWas)
{
    QTemporaryDir cartella;
    const QString vecchio = test::archivioVersione1(cartella.path());
    aggiungiDocumenti(vecchio);
    const QString copia = QDir(cartella.path()).filePath(QStringLiteral("copia.mdb"));
    ASSERT_TRUE(QFile::copy(vecchio, copia));
    const QStringList prima = test::contenutoCartella(cartella.path());

    // A failure at any statement of the open and of the migration: the file stays as it was.
    int guasti = 0;
    for (int n = 1;; ++n) {
        db::injectStatementFault(n);
        try {
            openArchive(vecchio)->close();
        } catch (const Error&) {
            ++guasti;
            // Unchanged, unless the fault came after the migration had committed: then the file
            // is the migrated one, whole.
            if (test::contenutoCartella(cartella.path()) != prima) {
                auto db = openArchive(vecchio);
                ASSERT_EQ(test::differenzeIndice(*db), QStringList()) << "fault at statement " << n;
                ASSERT_EQ(indiciNelFile(*db), indiciDescritti()) << "fault at statement " << n;
                db->close();
                QFile::remove(vecchio);
                ASSERT_TRUE(QFile::copy(copia, vecchio));
            }
            continue;
        }
        const bool finito = db::pendingStatementFault() > 0;
        db::injectStatementFault(0);
        if (finito)
            break;
        // The open went through before the fault: start again from the old file.
        QFile::remove(vecchio);
        ASSERT_TRUE(QFile::copy(copia, vecchio));
    }
    EXPECT_GT(guasti, 50);

    QFile::remove(vecchio);
    ASSERT_TRUE(QFile::copy(copia, vecchio));
    {
        auto db = openArchive(vecchio);
        EXPECT_EQ(db->pragmaValue(QStringLiteral("user_version"))->toInt(), schema::kSchemaVersion);
        EXPECT_EQ(indiciNelFile(*db), indiciDescritti());
        EXPECT_EQ(test::differenzeIndice(*db), QStringList());
        EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM TabTestoIndice1"))
                      .value(QStringLiteral("n"))
                      .toInt(),
                  3);
        db->close();
    }
    // The second open has nothing to do.
    const QStringList migrato = test::contenutoCartella(cartella.path());
    openArchive(vecchio)->close();
    EXPECT_EQ(test::contenutoCartella(cartella.path()), migrato);

    // The standard shell still reads and checks it.
    QProcess shell;
    shell.start(
        QStringLiteral(VELK_SQLITE3_SHELL),
        {vecchio, QStringLiteral("PRAGMA integrity_check; SELECT COUNT(*) FROM "
                                 "TabTestoIndice0 WHERE TabTestoIndice0 MATCH 'appalto';")});
    shell.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("ok\n3\n"));
}

TEST(Migrazione, ANewArchiveHasEveryIndexOfTheDescription)
{
    auto db = test::openTemplateCopy();
    EXPECT_EQ(indiciNelFile(*db), indiciDescritti());
    EXPECT_EQ(test::differenzeIndice(*db), QStringList());
}

class IndiceArchivio : public ::testing::Test {
  protected:
    void SetUp() override { m_db = openArchive(test::copyTemplate(m_cartella.path())); }

    qint64 salva(int variante, const QString& id = {})
    {
        CampiDocumento campi;
        DocumentoInMemoria doc;
        test::riempiDocumentoRicco(campi, doc, variante);
        campi.txtID = id;
        ContestoSalvataggio ctx{*m_db, campi, doc, id.isEmpty(), test::nessunaDomanda, {}};
        EXPECT_TRUE(SalvaDocumento(ctx).salvato());
        return campi.txtID.toLongLong();
    }
    QStringList voci()
    {
        QStringList v;
        for (const QString& tipo : indicetesti::tipiIndicizzati())
            for (db::Recordset rs = m_db->openRecordset(
                     QStringLiteral("SELECT rowid AS id, testo FROM %1 ORDER BY rowid")
                         .arg(indicetesti::tabella(tipo)));
                 !rs.eof(); rs.moveNext())
                v << tipo + rs.text(QStringLiteral("id")) + rs.text(QStringLiteral("testo"));
        return v;
    }

    QTemporaryDir m_cartella;
    db::DatabasePtr m_db;
};

TEST_F(IndiceArchivio, SavesKeepItExactAndAFailedSaveLeavesItAsItWas)
{
    const qint64 uno = salva(0);
    const qint64 due = salva(1);
    salva(1, QString::number(uno));
    EXPECT_EQ(test::differenzeIndice(*m_db), QStringList());

    const QStringList prima = voci();
    // A save that fails at any of its statements is rolled back whole, the index with it.
    int falliti = 0;
    for (int n = 1;; n += 3) {
        CampiDocumento campi;
        DocumentoInMemoria doc;
        test::riempiDocumentoRicco(campi, doc, 0);
        campi.txtID = QString::number(due);
        ContestoSalvataggio ctx{*m_db, campi, doc, false, test::nessunaDomanda, {}};
        db::injectStatementFault(n);
        const EsitoSalvataggio esito = SalvaDocumento(ctx);
        const bool scattato = db::pendingStatementFault() == 0;
        db::injectStatementFault(0);
        if (!scattato)
            break;
        ++falliti;
        EXPECT_FALSE(esito.salvato()) << n;
        EXPECT_EQ(voci(), prima) << n;
    }
    EXPECT_GT(falliti, 20);
}

TEST_F(IndiceArchivio, ADeletedDocumentLeavesNoEntry)
{
    const qint64 uno = salva(0);
    const qint64 due = salva(1);
    const EsitoCancellazione esito = CancellaDocumenti(*m_db, {uno}, 0);
    EXPECT_EQ(esito.cancellati, QVector<qint64>{uno});
    EXPECT_TRUE(esito.avvisi.isEmpty());
    EXPECT_EQ(test::differenzeIndice(*m_db), QStringList());
    for (const QString& tipo : indicetesti::tipiIndicizzati())
        EXPECT_EQ(m_db->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE rowid IN "
                                                     "(SELECT IDTesto FROM LegameDocTesto WHERE "
                                                     "IDDoc = ?1)")
                                          .arg(indicetesti::tabella(tipo)),
                                      {uno})
                      .value(QStringLiteral("n"))
                      .toInt(),
                  0)
            << tipo.toStdString();
    EXPECT_FALSE(voci().isEmpty());
    Q_UNUSED(due);
}

// --- The search: the index gives exactly the hits of a scan ----------------------------------

// Words to look for: pieces of 1 to 4 characters of the archive's own texts, in another letter
// case now and then, and characters that mean something to SQL or to the index.
QString parolaACaso(QRandomGenerator& caso, const QStringList& testi)
{
    static const QStringList speciali = {
        QStringLiteral("%"),   QStringLiteral("_"),  QStringLiteral("'"),    QStringLiteral("\""),
        QStringLiteral("l'"),  QStringLiteral("%_"), QStringLiteral("à"),    QStringLiteral("À"),
        QStringLiteral("tà"),  QStringLiteral("TÀ"), QStringLiteral("ità "), QStringLiteral("*"),
        QStringLiteral("AND"), QStringLiteral("or"), QStringLiteral("NEAR"), QStringLiteral("(")};
    if (caso.bounded(6) == 0)
        return speciali[caso.bounded(int(speciali.size()))];
    const QString& testo = testi[caso.bounded(int(testi.size()))];
    const int lunghezza = 1 + caso.bounded(4);
    if (testo.size() <= lunghezza)
        return testo;
    QString parola = testo.mid(caso.bounded(int(testo.size() - lunghezza)), lunghezza);
    if (caso.bounded(3) == 0)
        parola = parola.toUpper();
    return parola;
}

TEST(RicercaIndice, ThousandsOfRandomSearchesGiveTheScansHits)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("piccolo.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 300, 5);
    auto db = openArchive(archivio);
    {
        test::ArchiveBuilder b(*db);
        test::DocumentRow d;
        d.texts << test::TextRow{QStringLiteral("0"),
                                 QStringLiteral("L'appalto al 100% dell'art_5")}
                << test::TextRow{QStringLiteral("1"),
                                 QStringLiteral("RESPONSABILITÀ \"civile\" e AND/OR (NEAR) *")}
                << test::TextRow{QStringLiteral("4"), QStringLiteral("nota % _ '")};
        b.addDocument(d);
    }
    QStringList testi;
    for (db::Recordset rs = db->openRecordset(QStringLiteral("SELECT testo FROM TabTesto"));
         !rs.eof(); rs.moveNext())
        testi << rs.text(QStringLiteral("testo"));

    const std::pair<const char*, const char*> campi[] = {
        {"Titolo", "0"}, {"Riassunto", "1"}, {"Sommario", "2"}, {"In tema di", "7"}, {"Nota", "4"}};
    QRandomGenerator caso(20240620);
    int conIndice = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto& [campo, tipo] = campi[caso.bounded(int(std::size(campi)))];
        const QString combinazione = vociComboParte()[caso.bounded(3)];
        QStringList parole;
        const int n = 1 + caso.bounded(3);
        for (int k = 0; k < n; ++k)
            parole << parolaACaso(caso, testi);
        const QString cercate = parole.join(u' ');
        const auto istruzione =
            costruisciRicerca(QString::fromUtf8(campo), cercate, false, combinazione);
        ASSERT_TRUE(istruzione);
        conIndice += istruzione->sql.contains(QLatin1String("MATCH")) ? 1 : 0;
        ASSERT_EQ(EseguiRicerca(*db, *istruzione).idTrovati,
                  test::ricercaAttesa(*db, QString::fromLatin1(tipo), cercate, combinazione))
            << campo << " [" << cercate.toStdString() << "] " << combinazione.toStdString();
    }
    EXPECT_GT(conIndice, 1000);
}

} // namespace
