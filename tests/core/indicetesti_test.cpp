// The full-text indexes of the texts: built by the migration of an older archive, kept exact
// whoever writes the texts (the save, the delete, the sqlite3 shell), mended at open when they
// are damaged, and giving the search exactly the hits of a scan.

#include "editor/salvadocumento.h"
#include "export/esportaconsegna.h"
#include "model/archive.h"
#include "model/condizione.h"
#include "model/indicetesti.h"
#include "model/schema.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "shell/ricerca.h"
#include "shell/sceltadoc.h"
#include "support/archivebuilder.h"
#include "support/archividanneggiati.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"
#include "support/indicetesti.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Lists the indexes stored in the file, sorted by name. The condition sql IS NOT NULL leaves out
// the automatic indexes SQLite makes for UNIQUE and PRIMARY KEY constraints, since those have no
// SQL text.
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

// Names every index of the schema description as "table.index" and sorts the list the same way as
// indiciNelFile. Equality with that list means the file holds exactly the described indexes, under
// names of that form.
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
    // The rows are written through db::Database::open rather than openArchive, which the tests
    // below use to open and migrate the file.
    auto db = db::Database::open(archivio, db::Database::OpenMode::AnySqlite);
    test::ArchiveBuilder b(*db);
    for (int i = 0; i < 3; ++i) {
        test::DocumentRow d;
        // Three documents, each with texts of types "0", "1" and "3". The type "1" texts are the
        // three entries the migration test later counts in TabTestoIndice1.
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
    // A snapshot of the folder before any open. After each failed open it tells an untouched file
    // apart from a migration that had already committed.
    const QStringList prima = test::contenutoCartella(cartella.path());

    // A failure at any statement of the open and of the migration: the file stays as it was.
    int guasti = 0;
    // n is the statement at which the injected fault fires. The loop has no bound of its own: it
    // ends only once an open runs with the fault still pending.
    for (int n = 1;; ++n) {
        db::injectStatementFault(n);
        try {
            // A throw here means the injected fault reached the open as an Error.
            openArchive(vecchio)->close();
        } catch (const Error&) {
            ++guasti;
            // Unchanged, unless the fault came after the migration had committed: then the file
            // is the migrated one, whole.
            if (test::contenutoCartella(cartella.path()) != prima) {
                // The folder changed, so the file must be the fully migrated one: its indexes hold
                // exactly the texts and carry exactly the described names. It is then replaced by
                // the old copy, so the next n starts from the old layout again.
                auto db = openArchive(vecchio);
                ASSERT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "")
                    << "fault at statement " << n;
                ASSERT_EQ(indiciNelFile(*db), indiciDescritti()) << "fault at statement " << n;
                db->close();
                QFile::remove(vecchio);
                ASSERT_TRUE(QFile::copy(copia, vecchio));
            }
            continue;
        }
        // A fault still pending after a clean open means the open ran fewer than n statements.
        // Every statement has then been faulted once, so the loop ends.
        const bool finito = db::pendingStatementFault() > 0;
        db::injectStatementFault(0);
        if (finito)
            break;
        // The open went through before the fault: start again from the old file.
        QFile::remove(vecchio);
        // Each attempt must start from the same old file, or later values of n would test an open
        // that has nothing left to migrate.
        ASSERT_TRUE(QFile::copy(copia, vecchio));
    }
    // More than 50 fault points must have surfaced as errors. Fewer would mean the open stopped
    // running the statements this loop is meant to cover.
    EXPECT_GT(guasti, 50);

    QFile::remove(vecchio);
    ASSERT_TRUE(QFile::copy(copia, vecchio));
    {
        auto db = openArchive(vecchio);
        // user_version is the integer SQLite keeps in the file header. The migration must leave it
        // at the current schema version.
        EXPECT_EQ(db->pragmaValue(QStringLiteral("user_version"))->toInt(), schema::kSchemaVersion);
        EXPECT_EQ(indiciNelFile(*db), indiciDescritti());
        EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "");
        // Three rows: one for each type "1" text written by aggiungiDocumenti, so the migration
        // indexed every existing text once and none twice.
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
    // The shell runs the two statements given as its second argument. The expected "3" counts the
    // three titles, all spelled "Appalto", matched by the lower-case piece 'app'.
    shell.start(QStringLiteral(VELK_SQLITE3_SHELL),
                {vecchio, QStringLiteral("PRAGMA integrity_check; SELECT COUNT(*) FROM "
                                         "TabTestoIndice0 WHERE TabTestoIndice0 MATCH 'app';")});
    // The wait is bounded at 30 s. If the shell hangs, the output comparison below fails instead
    // of the test blocking.
    shell.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("ok\n3\n"));
}

TEST(Migrazione, ANewArchiveHasEveryIndexOfTheDescription)
{
    auto db = test::openTemplateCopy();
    // A new archive made from the template must already hold every described index and an index
    // that matches its texts, with no open needed to mend either.
    EXPECT_EQ(indiciNelFile(*db), indiciDescritti());
    EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "");
}

// Each test gets its own temporary folder and an opened copy of the template. m_cartella is
// declared before m_db, so m_db is destroyed first and the archive is released before the folder
// is removed.
class IndiceArchivio : public ::testing::Test {
  protected:
    void SetUp() override { m_db = openArchive(test::copyTemplate(m_cartella.path())); }

    // Saves a rich document built from variante. An empty id makes a new document, through the
    // fourth context field id.isEmpty(); any other id overwrites that document. The return value
    // relies on the save storing the new key back into campi.txtID.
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
    // The entries of every index and the texts noted for them.
    QStringList voci()
    {
        // Flattens the index state into one list: a "type rowid" line for each entry of each
        // indexed type, then a "nota IDTesto text" line for each row of the pending table. Both
        // queries are ordered, so two calls compare with ==.
        QStringList v;
        for (const QString& tipo : indicetesti::tipiIndicizzati())
            for (db::Recordset rs =
                     m_db->openRecordset(QStringLiteral("SELECT rowid AS id FROM %1 ORDER BY rowid")
                                             .arg(indicetesti::tabella(tipo)));
                 !rs.eof(); rs.moveNext())
                v << tipo + QLatin1Char(' ') + rs.text(QStringLiteral("id"));
        for (db::Recordset rs = m_db->openRecordset(
                 QStringLiteral("SELECT IDTesto, testo FROM %1 ORDER BY IDTesto")
                     .arg(QLatin1String(indicetesti::kTabellaInAttesa)));
             !rs.eof(); rs.moveNext())
            v << QStringLiteral("nota ") + rs.text(QStringLiteral("IDTesto")) + QLatin1Char(' ') +
                     rs.text(QStringLiteral("testo"));
        return v;
    }

    QTemporaryDir m_cartella;
    db::DatabasePtr m_db;
};

TEST_F(IndiceArchivio, SavesKeepItExactAndAFailedSaveLeavesItAsItWas)
{
    const qint64 uno = salva(0);
    const qint64 due = salva(1);
    // Overwrites document uno with variant 1, so the index must drop uno's old texts and take in
    // the new ones.
    salva(1, QString::number(uno));
    EXPECT_EQ(test::differenzeIndice(*m_db).join(u'\n').toStdString(), "");

    // The state every faulted save below must leave behind, entry for entry.
    const QStringList prima = voci();
    // A save that fails at any of its statements is rolled back whole, the index with it.
    int falliti = 0;
    // Only every third statement of the save is faulted. The loop stops at the first n past the
    // save's last statement.
    for (int n = 1;; n += 3) {
        CampiDocumento campi;
        DocumentoInMemoria doc;
        test::riempiDocumentoRicco(campi, doc, 0);
        campi.txtID = QString::number(due);
        // false: this overwrites the existing document due, so a rollback must restore its old
        // texts in the index.
        ContestoSalvataggio ctx{*m_db, campi, doc, false, test::nessunaDomanda, {}};
        db::injectStatementFault(n);
        const EsitoSalvataggio esito = SalvaDocumento(ctx);
        // A pending count of zero means the fault fired during this save. A count still above zero
        // means the save finished before statement n.
        const bool scattato = db::pendingStatementFault() == 0;
        db::injectStatementFault(0);
        if (!scattato)
            break;
        ++falliti;
        EXPECT_FALSE(esito.salvato()) << n;
        // Equal lists show the rollback took back both the index entries and the pending notes
        // with the rest of the save.
        EXPECT_EQ(voci(), prima) << n;
    }
    EXPECT_GT(falliti, 20);
}

TEST_F(IndiceArchivio, ADeletedDocumentLeavesNoEntry)
{
    const qint64 uno = salva(0);
    const qint64 due = salva(1);
    // Only uno is deleted. The result must list exactly that id as deleted and carry no warnings.
    const EsitoCancellazione esito = CancellaDocumenti(*m_db, {uno}, 0);
    EXPECT_EQ(esito.cancellati, QVector<qint64>{uno});
    EXPECT_TRUE(esito.avvisi.isEmpty());
    EXPECT_EQ(test::differenzeIndice(*m_db).join(u'\n').toStdString(), "");
    // No entry of any indexed type may keep the rowid of a text still linked to uno.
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
    // Document due's entries must still be there, so the deletion removed uno's entries without
    // emptying the indexes.
    EXPECT_FALSE(voci().isEmpty());
    Q_UNUSED(due);
}

// --- The search: the index gives exactly the hits of a scan ----------------------------------

// Words to look for: pieces of 1 to 4 characters of the archive's own texts, in another letter
// case now and then, and characters that mean something to SQL or to the index.
QString parolaACaso(QRandomGenerator& caso, const QStringList& testi)
{
    // SQL LIKE wildcards, quotes, FTS5 query keywords and operators (AND, OR, NEAR, *,
    // parentheses), and an accented letter in both cases. Each must be searched as plain text and
    // give the same hits as the scan.
    static const QStringList speciali = {
        QStringLiteral("%"),   QStringLiteral("_"),  QStringLiteral("'"),    QStringLiteral("\""),
        QStringLiteral("l'"),  QStringLiteral("%_"), QStringLiteral("à"),    QStringLiteral("À"),
        QStringLiteral("tà"),  QStringLiteral("TÀ"), QStringLiteral("ità "), QStringLiteral("*"),
        QStringLiteral("AND"), QStringLiteral("or"), QStringLiteral("NEAR"), QStringLiteral("(")};
    // One call in six returns a special word. Otherwise the word is a slice of an archive text.
    if (caso.bounded(6) == 0)
        return speciali[caso.bounded(int(speciali.size()))];
    const QString& testo = testi[caso.bounded(int(testi.size()))];
    const int lunghezza = 1 + caso.bounded(4);
    // A text no longer than the chosen length is returned whole, an empty text included. Otherwise
    // the start is drawn in [0, size - length), so the slice never ends on the text's last
    // character. For "abcde" with length 2 the possible slices are "ab", "bc" and "cd".
    if (testo.size() <= lunghezza)
        return testo;
    QString parola = testo.mid(caso.bounded(int(testo.size() - lunghezza)), lunghezza);
    // One slice in three is upper-cased, so the search must match regardless of letter case just
    // as the scan does.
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
        // This document carries the wildcard, quote and FTS5-keyword characters inside real texts
        // of types "0", "1" and "4", so the special words can also produce hits and not only empty
        // results.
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
    // The pool of slices is every text in TabTesto, including the document just added.
    for (db::Recordset rs = db->openRecordset(QStringLiteral("SELECT testo FROM TabTesto"));
         !rs.eof(); rs.moveNext())
        testi << rs.text(QStringLiteral("testo"));

    // Each search field label paired with the text type that ricercaAttesa scans for the same
    // field.
    const std::pair<const char*, const char*> campi[] = {
        {"Titolo", "0"}, {"Riassunto", "1"}, {"Sommario", "2"}, {"In tema di", "7"}, {"Nota", "4"}};
    // The fixed seed makes the 3000 searches the same on every run, so a failure always names a
    // word that can be searched again.
    QRandomGenerator caso(20240620);
    int conIndice = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto& [campo, tipo] = campi[caso.bounded(int(std::size(campi)))];
        // Picks one of the first three entries of vociComboParte, the combination of the words
        // passed to both the search and the scan.
        const QString combinazione = vociComboParte()[caso.bounded(3)];
        QStringList parole;
        const int n = 1 + caso.bounded(3);
        for (int k = 0; k < n; ++k)
            parole << parolaACaso(caso, testi);
        const QString cercate = parole.join(u' ');
        const auto istruzione =
            costruisciRicerca(QString::fromUtf8(campo), cercate, false, combinazione);
        ASSERT_TRUE(istruzione);
        // The count of searches whose SQL uses MATCH. At least 1000 of the 3000 must, so the
        // equality below truly checks the index and not only another path.
        conIndice += istruzione->sql.contains(QLatin1String("MATCH")) ? 1 : 0;
        // ASSERT stops at the first mismatch, and the message gives the field, the words and the
        // combination needed to repeat it.
        ASSERT_EQ(EseguiRicerca(*db, *istruzione).idTrovati,
                  test::ricercaAttesa(*db, QString::fromLatin1(tipo), cercate, combinazione))
            << campo << " [" << cercate.toStdString() << "] " << combinazione.toStdString();
    }
    EXPECT_GT(conIndice, 1000);
}

// --- Whoever writes the texts: the sqlite3 shell ------------------------------------------

// Runs SQL on a closed archive with the standard shell, as an administrator would; its output.
QString conShell(const QString& archivio, const QString& sql)
{
    // The statements run in the shell while no connection holds the archive. A nonzero exit fails
    // the check with the shell's stderr, but the output is returned all the same.
    QProcess shell;
    shell.start(QStringLiteral(VELK_SQLITE3_SHELL), {archivio, sql});
    // The wait is capped at 60 s, so a hung shell fails the exit-code check instead of blocking
    // the test.
    shell.waitForFinished(60000);
    EXPECT_EQ(shell.exitCode(), 0)
        << sql.toStdString() << ": " << shell.readAllStandardError().toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput());
}

// Every search of the words on every indexed field gives the scan's hits.
void confrontaConScansione(db::Database& db, const QStringList& parole, const std::string& caso)
{
    // Every field, every word and every combination label from vociComboParte. An ASSERT failure
    // inside this void helper returns from the helper only, and the calling test carries on.
    const std::pair<const char*, const char*> campi[] = {
        {"Titolo", "0"}, {"Riassunto", "1"}, {"Sommario", "2"}, {"In tema di", "7"}, {"Nota", "4"}};
    for (const auto& [campo, tipo] : campi)
        for (const QString& parola : parole)
            for (const QString& combinazione : vociComboParte()) {
                const auto istruzione =
                    costruisciRicerca(QString::fromUtf8(campo), parola, false, combinazione);
                ASSERT_TRUE(istruzione);
                ASSERT_EQ(EseguiRicerca(db, *istruzione).idTrovati,
                          test::ricercaAttesa(db, QString::fromLatin1(tipo), parola, combinazione))
                    << caso << ": " << campo << " [" << parola.toStdString() << "] "
                    << combinazione.toStdString();
            }
}

// --- Characters the index must take as they are --------------------------------------------

TEST(RicercaIndice, AByteOrderMarkANoncharacterOrASurrogatePairIsFoundWhereverItStands)
{
    // U+FEFF (which a UTF-32 conversion drops at the start of a text as a byte-order mark),
    // the two noncharacters U+FFFE and U+FFFF, and a character outside the basic plane, each
    // at the start, in the middle and at the end of a text and of a word.
    const QString speciali[] = {QString(QChar(0xFEFF)), QString(QChar(0xFFFE)),
                                QString(QChar(0xFFFF)), QString::fromUcs4(U"\U0001D11E")};
    // Four characters, six texts each: 24 documents, each with a title and a note made from the
    // same text. That gives ten words per character, 40 in all.
    QTemporaryDir cartella;
    const QString archivio = test::copyTemplate(cartella.path());
    auto db = openArchive(archivio);
    test::ArchiveBuilder b(*db);
    // The same archive info is also set before texts are added in the shell test and in the
    // layout-drop test below.
    b.setInfo(QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("B"),
              QStringLiteral("2026"));
    QStringList parole;
    for (const QString& c : speciali) {
        const QStringList testi = {c + QStringLiteral("abc titolo"),
                                   QStringLiteral("xy") + c + QStringLiteral("zwq"),
                                   QStringLiteral("titolo abc") + c,
                                   QStringLiteral("pre ") + c + QStringLiteral("Def post"),
                                   QStringLiteral("pre gh") + c + QStringLiteral("ij post"),
                                   QStringLiteral("pre klm") + c + QStringLiteral(" post")};
        for (const QString& testo : testi) {
            test::DocumentRow d;
            d.texts << test::TextRow{QStringLiteral("0"), testo}
                    << test::TextRow{QStringLiteral("4"), QStringLiteral("nota ") + testo};
            b.addDocument(d);
        }
        // The words cut across word and text boundaries: a piece spanning the character inside a
        // word ("h" + c + "i"), a phrase ("abc titolo"), and a different letter case ("DEF"
        // against "Def").
        parole << c + QStringLiteral("abc") << QStringLiteral("xy") + c + QStringLiteral("zw")
               << QStringLiteral("abc") + c << c + QStringLiteral("DEF")
               << QStringLiteral("h") + c + QStringLiteral("i") << QStringLiteral("klm") + c
               << c + QStringLiteral("abc titolo") << QStringLiteral("pre gh") + c
               << QStringLiteral("y") + c + QStringLiteral("zwq") << c;
    }
    // Each word alone and all of them at once, on every field and in every combination.
    confrontaConScansione(*db, parole, "caratteri speciali");
    // All 40 words joined into one query string, searched on every field and with every
    // combination.
    confrontaConScansione(*db, {parole.join(u' ')}, "tutte le parole");
}

TEST(RicercaIndice, AnArchiveWhoseTitlesStartWithAByteOrderMarkIsLeftAsItIsByAnOpen)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("piccolo.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 200, 7);
    QString inizio; // the first three characters of one of those titles
    {
        auto db = openArchive(archivio);
        // char(65279) is U+FEFF, as the check below confirms. It is prepended to the titles of the
        // documents whose IDDoc is a multiple of 4, written through the archive's own connection.
        db->execute(QStringLiteral("UPDATE TabTesto SET testo = char(65279) || testo WHERE "
                                   "IDTesto IN (SELECT IDTesto FROM LegameDocTesto WHERE Tipo = "
                                   "'0' AND IDDoc % 4 = 0)"));
        // Document 4 is one of those changed (4 % 4 == 0). Its first three characters, starting
        // with the mark, become the searched word.
        db::Statement st(*db, QStringLiteral("SELECT t.testo FROM TabTesto t JOIN LegameDocTesto "
                                             "l ON l.IDTesto = t.IDTesto WHERE l.Tipo = '0' AND "
                                             "l.IDDoc = 4"));
        ASSERT_TRUE(st.step());
        inizio = st.text(0).left(3);
        ASSERT_EQ(inizio.front(), QChar(0xFEFF));
    }
    // The first open takes the changed titles in; every other finds nothing to do, the first
    // search of the titles included, and leaves every byte as it was.
    {
        // The first open after the change. The index must then agree with the texts.
        auto db = openArchive(archivio);
        EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "");
    }
    // The folder and the rebuild counter after that first open. The eight opens and searches below
    // must change neither.
    const QStringList prima = test::contenutoCartella(cartella.path());
    const int ricostruzioni = indicetesti::ricostruzioni();
    // Built once and reused for every open, so each of the eight opens is checked with the same
    // search.
    const auto ricerca = costruisciRicerca(QStringLiteral("Titolo"), inizio, false, kTutte);
    for (int i = 0; i < 8; ++i) {
        auto db = openArchive(archivio);
        const QVector<qint64> trovati = EseguiRicerca(*db, *ricerca).idTrovati;
        // The word must find hits, so the equality with the scan below is not two empty results
        // agreeing.
        EXPECT_FALSE(trovati.isEmpty());
        EXPECT_EQ(trovati, test::ricercaAttesa(*db, QStringLiteral("0"), inizio, kTutte));
        db->close();
        EXPECT_EQ(test::contenutoCartella(cartella.path()).join(u'\n').toStdString(),
                  prima.join(u'\n').toStdString())
            << "apertura " << i;
    }
    EXPECT_EQ(indicetesti::ricostruzioni(), ricostruzioni);
}

TEST(IndiceShell, ShellWritesOfEveryKindAreFollowedWithoutMakingAnIndexAgain)
{
    QTemporaryDir cartella;
    const QString archivio = test::copyTemplate(cartella.path());
    qint64 uno = 0;
    qint64 due = 0;
    qint64 tre = 0;
    {
        auto db = openArchive(archivio);
        test::ArchiveBuilder b(*db);
        b.setInfo(QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("B"),
                  QStringLiteral("2026"));
        test::DocumentRow d;
        d.texts << test::TextRow{QStringLiteral("0"), QStringLiteral("Appalto pubblico")}
                << test::TextRow{QStringLiteral("4"), QStringLiteral("Nota sul mercato")};
        // uno and due hold the same title and note, so a write to one of them must not change the
        // other's entries.
        uno = b.addDocument(d);
        due = b.addDocument(d);
        test::DocumentRow t;
        t.texts << test::TextRow{QStringLiteral("0"), QStringLiteral("Libertà di stampa")}
                << test::TextRow{QStringLiteral("4"), QStringLiteral("Tutela della riservatezza")}
                << test::TextRow{QStringLiteral("1"), QStringLiteral("Diritto all'oblio")};
        tre = b.addDocument(t);
        db->close();
    }
    // A subquery giving the key of a document's title, filled with a document id through arg. nota
    // below does the same for the note.
    const QString titolo = QStringLiteral("(SELECT IDTesto FROM LegameDocTesto WHERE IDDoc = %1 "
                                          "AND Tipo = '0')");
    const QString nota = QStringLiteral("(SELECT IDTesto FROM LegameDocTesto WHERE IDDoc = %1 "
                                        "AND Tipo = '4')");
    // Each step is written by the shell on the closed archive, then the archive is opened and
    // searched while the editor holds it, and the next step follows on the same file. Every
    // kind of write the triggers follow is among them (texts, links and documents inserted,
    // each of their columns changed, deleted): what they note is enough to keep every index
    // exact, so no open makes one again. A word of a text gone or changed (`tolta`) is then in
    // no index: its entry went with the very text it was made from.
    const struct {
        const char* nome;
        QString sql;
        // A word that must be absent from every index after its step. Only the step that rewrites
        // text 5000 sets one, "solidali".
        const char* tolta = nullptr;
    } passi[] = {
        {"titolo cambiato",
         QStringLiteral("UPDATE TabTesto SET testo = 'Concorrenza sleale' WHERE IDTesto = %1;")
             .arg(titolo.arg(uno))},
        {"testo nuovo con il suo legame",
         QStringLiteral("INSERT INTO TabTesto (testo) VALUES ('Sommario: responsabilità "
                        "civile'); INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES "
                        "(%1, last_insert_rowid(), '2');")
             .arg(due)},
        {"legame tolto", QStringLiteral("DELETE FROM LegameDocTesto WHERE IDDoc = %1 AND Tipo = "
                                        "'4';")
                             .arg(uno)},
        {"tipo del legame cambiato",
         QStringLiteral("UPDATE LegameDocTesto SET Tipo = '7' WHERE IDDoc = %1 AND Tipo = '4';")
             .arg(due)},
        {"testo cancellato",
         QStringLiteral("DELETE FROM TabTesto WHERE IDTesto = %1;").arg(titolo.arg(due))},
        {"testo con la chiave di un altro",
         QStringLiteral("INSERT OR REPLACE INTO TabTesto (IDTesto, testo) VALUES (%1, 'Mercato "
                        "unico');")
             .arg(titolo.arg(uno))},
        {"documento cancellato",
         QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = %1;").arg(due)},
        {"documento rimesso con i suoi legami",
         QStringLiteral("INSERT INTO TabDocumento (IDDocumento, IDRifBibl) VALUES (%1, 0);")
             .arg(due)},
        {"testo nuovo con una chiave data",
         QStringLiteral("INSERT INTO TabTesto (IDTesto, testo) VALUES (5000, 'Obbligazioni "
                        "solidali'); INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES (%1, "
                        "5000, '1');")
             .arg(tre)},
        {"legame spostato a un altro documento",
         QStringLiteral("UPDATE LegameDocTesto SET IDDoc = %1 WHERE IDTesto = 5000;").arg(uno)},
        {"legame spostato a un altro testo",
         QStringLiteral("UPDATE LegameDocTesto SET IDTesto = %1 WHERE IDDoc = %2 AND Tipo = '0';")
             .arg(nota.arg(tre))
             .arg(tre)},
        {"testo legato a un altro tipo e due volte allo stesso",
         QStringLiteral("INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) SELECT %1, IDTesto, "
                        "'7' FROM LegameDocTesto WHERE IDDoc = %2 AND Tipo = '1'; INSERT INTO "
                        "LegameDocTesto (IDDoc, IDTesto, Tipo) SELECT %1, IDTesto, '4' FROM "
                        "LegameDocTesto WHERE IDDoc = %2 AND Tipo = '4';")
             .arg(uno)
             .arg(tre)},
        {"chiave del testo cambiata",
         QStringLiteral("UPDATE TabTesto SET IDTesto = 6000 WHERE IDTesto = %1;")
             .arg(nota.arg(tre))},
        {"chiave del documento cambiata",
         QStringLiteral("UPDATE TabDocumento SET IDDocumento = 7000 WHERE IDDocumento = %1;")
             .arg(tre)},
        {"legami portati alla chiave nuova",
         QStringLiteral("UPDATE LegameDocTesto SET IDDoc = 7000 WHERE IDDoc = %1; UPDATE "
                        "LegameDocTesto SET IDTesto = 6000 WHERE IDTesto NOT IN (SELECT IDTesto "
                        "FROM TabTesto);")
             .arg(tre)},
        {"testo cambiato e legato ancora con INSERT OR REPLACE",
         QStringLiteral("UPDATE TabTesto SET testo = 'Servizi pubblici locali' WHERE IDTesto = "
                        "5000; INSERT OR REPLACE INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES "
                        "(%1, 5000, '2');")
             .arg(due),
         "solidali"},
        {"tutti i testi riscritti",
         QStringLiteral("UPDATE TabTesto SET testo = upper(testo) || ' bis';")},
    };
    // Words from the texts of every step: "BIS" for the final upper-casing, "ità" as a piece
    // inside "responsabilità" and "Libertà", and two-word phrases.
    const QStringList parole = {
        QStringLiteral("concorrenza"), QStringLiteral("appalto"),  QStringLiteral("civile"),
        QStringLiteral("mercato"),     QStringLiteral("BIS"),      QStringLiteral("nota sul"),
        QStringLiteral("sleale bis"),  QStringLiteral("ità"),      QStringLiteral("stampa"),
        QStringLiteral("oblio"),       QStringLiteral("solidali"), QStringLiteral("riservatezza"),
        QStringLiteral("servizi")};
    for (const auto& passo : passi) {
        // The steps act on the same file in order, so each one works on what the earlier ones
        // left. The step moving the link of text 5000 needs the previous step to have inserted it.
        conShell(archivio, passo.sql);
        // The counter is read before the open, so a rebuild by either the open or the searches
        // would show.
        const int ricostruzioni = indicetesti::ricostruzioni();
        auto db = openArchive(archivio);
        confrontaConScansione(*db, parole, passo.nome);
        EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "") << passo.nome;
        EXPECT_EQ(indicetesti::ricostruzioni(), ricostruzioni) << passo.nome;
        // For a removed word, each indexed type is queried with a MATCH expression built by
        // interrogazione. No rowid may come back, not even an entry without a matching text.
        if (passo.tolta)
            for (const QString& tipo : indicetesti::tipiIndicizzati())
                EXPECT_FALSE(db::firstInteger(
                    *db,
                    QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?1")
                        .arg(indicetesti::tabella(tipo)),
                    {*indicetesti::interrogazione({QString::fromUtf8(passo.tolta)}, true)}))
                    << passo.nome << ": " << tipo.toStdString();
        db->close();
    }
    // After all the steps, SQLite's own check of the file must still print exactly "ok".
    EXPECT_EQ(conShell(archivio, QStringLiteral("PRAGMA integrity_check;")),
              QStringLiteral("ok\n"));
}

TEST(IndiceShell, RandomShellWritesLeaveTheSearchEqualToAScan)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("piccolo.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 200, 9);
    QRandomGenerator caso(20261214);
    const QStringList parole = {QStringLiteral("zq"),  QStringLiteral("diritto"),
                                QStringLiteral("à"),   QStringLiteral("nuovo testo"),
                                QStringLiteral("ZQX"), QStringLiteral("pubblica")};
    // Eight rounds. Each round writes one transaction of 25 random statements, then opens the
    // archive and compares the search with a scan.
    for (int giro = 0; giro < 8; ++giro) {
        QString sql = QStringLiteral("BEGIN;\n");
        for (int i = 0; i < 25; ++i) {
            // Keys are drawn in 1..1200 for texts and 1..210 for documents, and types in 0..8. A
            // key with no row makes its statement change nothing, which the index must also
            // handle.
            const int testo = 1 + caso.bounded(1200);
            const int doc = 1 + caso.bounded(210);
            const QString tipo = QString::number(caso.bounded(9));
            // Six kinds of statement. The default branch, value 5, deletes a document.
            switch (caso.bounded(6)) {
            case 0:
                // The new text contains "nuovo testo", "zqx", "Pubblica" and "ità", so the words
                // below can hit rows this round wrote.
                sql += QStringLiteral("UPDATE TabTesto SET testo = 'nuovo testo zqx %1 Pubblica "
                                      "ità' WHERE IDTesto = %2;\n")
                           .arg(i)
                           .arg(testo);
                break;
            case 1:
                sql += QStringLiteral("INSERT INTO TabTesto (testo) VALUES ('Diritto zq %1'); "
                                      "INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES "
                                      "(%2, last_insert_rowid(), '%3');\n")
                           .arg(i)
                           .arg(doc)
                           .arg(tipo);
                break;
            case 2:
                sql +=
                    QStringLiteral("DELETE FROM LegameDocTesto WHERE IDTesto = %1;\n").arg(testo);
                break;
            case 3:
                sql += QStringLiteral("UPDATE LegameDocTesto SET Tipo = '%1', IDDoc = %2 WHERE "
                                      "IDTesto = %3;\n")
                           .arg(tipo)
                           .arg(doc)
                           .arg(testo);
                break;
            case 4:
                sql += QStringLiteral("DELETE FROM TabTesto WHERE IDTesto = %1;\n").arg(testo);
                break;
            default:
                sql +=
                    QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = %1;\n").arg(doc);
                break;
            }
        }
        sql += QStringLiteral("COMMIT;\n");
        conShell(archivio, sql);
        const int ricostruzioni = indicetesti::ricostruzioni();
        auto db = openArchive(archivio);
        confrontaConScansione(*db, parole, "giro " + std::to_string(giro));
        // No round may rebuild an index. The changes of up to 25 statements must be taken in as
        // they are.
        EXPECT_EQ(indicetesti::ricostruzioni(), ricostruzioni) << "giro " << giro;
        db->close();
    }
}

TEST(IndiceShell, TextsRewrittenInBulkMakeTheIndexesAgainAFewAreTakenIn)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("piccolo.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 300, 11);
    // Every text rewritten: taking them in one by one would cost more than making the indexes
    // again from the texts.
    conShell(archivio, QStringLiteral("UPDATE TabTesto SET testo = testo || ' zqz';"));
    int ricostruzioni = indicetesti::ricostruzioni();
    {
        auto db = openArchive(archivio);
        // The bulk rewrite must trigger exactly five rebuilds at this open, and none more.
        EXPECT_EQ(indicetesti::ricostruzioni(), ricostruzioni + 5);
        confrontaConScansione(*db, {QStringLiteral("zqz"), QStringLiteral("diritto zqz")}, "tutti");
    }
    // A hundred: taken in.
    conShell(archivio, QStringLiteral("UPDATE TabTesto SET testo = 'qzq ' || testo WHERE IDTesto "
                                      "% 13 = 0;"));
    ricostruzioni = indicetesti::ricostruzioni();
    auto db = openArchive(archivio);
    EXPECT_EQ(indicetesti::ricostruzioni(), ricostruzioni);
    confrontaConScansione(*db, {QStringLiteral("qzq"), QStringLiteral("zqz")}, "cento");
}

// --- Indexes found damaged at open are made again -------------------------------------------

TEST(IndiceDanneggiato, AtOpenEachDamagedIndexIsMadeAgainAndTheSearchEqualsAScan)
{
    const struct {
        const char* nome;
        const char* sql;
    } casi[] = {
        {"voce tolta", "DELETE FROM TabTestoIndice0_docsize WHERE id = (SELECT max(id) FROM "
                       "TabTestoIndice0_docsize);"},
        {"voce in più", "INSERT INTO TabTestoIndice1 (rowid, testo) VALUES (987654, 'xyz');"},
        {"indice tolto", "DROP TABLE TabTestoIndice2;"},
        {"configurazione tolta", "DROP TABLE TabTestoIndice4_config;"},
        {"blocchi rovinati", "UPDATE TabTestoIndice0_data SET block = zeroblob(40) WHERE id > 1;"},
        {"struttura tolta", "DELETE FROM TabTestoIndice7_idx;"},
        {"trigger tolto e titolo cambiato",
         "DROP TRIGGER \"TabTesto.IndiceModifica\"; UPDATE TabTesto SET testo = 'Cambiato "
         "zqzq' WHERE IDTesto = (SELECT IDTesto FROM LegameDocTesto WHERE Tipo = '0' LIMIT 1);"},
        {"nota tolta", "DROP TABLE TabTestoInAttesa;"},
        {"indice con i testi", "DROP TABLE TabTestoIndice1; CREATE VIRTUAL TABLE TabTestoIndice1 "
                               "USING fts5(testo);"},
    };
    QTemporaryDir cartella;
    const QString modello = QDir(cartella.path()).filePath(QStringLiteral("modello.mdb"));
    // The model is built once and copied fresh for each case, so the damage from one case never
    // carries into the next.
    test::generateSyntheticArchive(modello, test::templateArchivePath(), 60, 3);
    // "zqzq" is written only by the trigger case and "xyz" only by the extra-entry case. A stale
    // index would report hits for them that the scan does not.
    const QStringList parole = {QStringLiteral("diritto"), QStringLiteral("zqzq"),
                                QStringLiteral("pubblica amministrazione"), QStringLiteral("xyz")};
    for (const auto& c : casi) {
        const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("prova.mdb"));
        // QFile::copy does not overwrite, so the previous case's file is removed first.
        QFile::remove(archivio);
        ASSERT_TRUE(QFile::copy(modello, archivio));
        conShell(archivio, QString::fromUtf8(c.sql));
        auto db = openArchive(archivio);
        // No differences right after the open: the damage was mended during the open itself.
        EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "") << c.nome;
        confrontaConScansione(*db, parole, c.nome);
        db->close();
        // Each mended file must also pass SQLite's integrity check through the shell, which prints
        // exactly "ok".
        EXPECT_EQ(conShell(archivio, QStringLiteral("PRAGMA integrity_check;")),
                  QStringLiteral("ok\n"))
            << c.nome;
        // Mended once: the next open finds nothing to do.
        const QStringList mended = test::contenutoCartella(cartella.path());
        openArchive(archivio)->close();
        EXPECT_EQ(test::contenutoCartella(cartella.path()), mended) << c.nome;
    }
}

TEST(IndiceDanneggiato, AnIndexFoundUnreadableByASearchIsMadeAgainAndTheSearchAnswers)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("piccolo.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 60, 3);
    auto db = openArchive(archivio);
    // Every block of the titles' index but its structure and totals turned to noise.
    db->execute(QStringLiteral("UPDATE TabTestoIndice0_data SET block = randomblob(length(block)) "
                               "WHERE id > 10"));
    // Both words must give the scan's hits even though the titles' index was unreadable when the
    // search began.
    confrontaConScansione(*db, {QStringLiteral("diritto"), QStringLiteral("sentenza")},
                          "blocchi illeggibili");
    EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "");
}

TEST(IndiceDanneggiato, ABlockDamagedInsideAnIndexIsFoundByItsOwnCheckBeforeTheFirstSearch)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("piccolo.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 300, 5);
    const QString parola = QStringLiteral("ambiente");
    // Fourteen bytes written inside a block of the notes' index where the index still reads:
    // SQLite's check of the file passes, and the index answers without some of the notes that
    // hold the word. The first such place in the index's blocks.
    bool rovinato = false;
    {
        // Opened with db::Database::open, not openArchive, so the damage is searched for and
        // written without going through openArchive.
        auto db = db::Database::open(archivio, db::Database::OpenMode::AnySqlite);
        // Counts the notes that both the index MATCH and the contains function on the text accept,
        // so only true hits are counted. It gives 0 when no row comes back.
        const auto trovati = [&] {
            return db::firstInteger(
                       *db,
                       QStringLiteral("SELECT COUNT(*) FROM TabTestoIndice4 i JOIN TabTesto t ON "
                                      "t.IDTesto = i.rowid WHERE TabTestoIndice4 MATCH ?1 AND "
                                      "%1(t.testo, ?2)")
                           .arg(QLatin1String(db::kContainsFunction)),
                       {*indicetesti::interrogazione({parola}, true), parola})
                .value_or(0);
        };
        const qint64 tutti = trovati();
        // More than 10 true hits are needed, so a damaged block can visibly lose some of them.
        ASSERT_GT(tutti, 10);
        // One transaction for all the tries: what is tried and put back is never written.
        db::Transaction t(*db);
        QVector<qint64> blocchi;
        // Candidate blocks have id above 10 and are longer than 1000 bytes, taken in id order, so
        // the same damage point is found on every run.
        for (db::Statement st(*db, QStringLiteral("SELECT id FROM TabTestoIndice4_data WHERE id > "
                                                  "10 AND length(block) > 1000 ORDER BY id"));
             st.step();)
            blocchi << st.integer(0);
        for (const qint64 id : std::as_const(blocchi)) {
            QByteArray blocco;
            {
                db::Statement st(*db,
                                 QStringLiteral("SELECT block FROM TabTestoIndice4_data "
                                                "WHERE id = ?1"),
                                 {id});
                ASSERT_TRUE(st.step());
                blocco = st.column(0).toByteArray();
            }
            // The 14 bytes are tried at offsets 40, 90, 140 and so on, while they still fit before
            // the block's end. The search stops at the first offset that qualifies.
            for (qsizetype dove = 40; !rovinato && dove + 14 < blocco.size(); dove += 50) {
                QByteArray guasto = blocco;
                guasto.replace(dove, 14, QByteArray::fromHex("0102030405060708090a0b0c0d0e"));
                const QString scrivi =
                    QStringLiteral("UPDATE TabTestoIndice4_data SET block = ?1 WHERE id = ?2");
                db->execute(scrivi, {guasto, id});
                bool ricercaMonca = false;
                // A search that throws is not counted as shortened: the Error is swallowed and
                // ricercaMonca stays false.
                try {
                    ricercaMonca = trovati() < tutti;
                } catch (const Error&) {
                }
                bool controlloFallito = false;
                try {
                    // Inserting 'integrity-check' into the table's own column runs FTS5's check of
                    // its index. It is tried only when the search lost hits.
                    if (ricercaMonca)
                        db->execute(QStringLiteral("INSERT INTO TabTestoIndice4 "
                                                   "(TabTestoIndice4) VALUES ('integrity-check')"));
                } catch (const Error&) {
                    controlloFallito = true;
                }
                // Damage is kept only when FTS5's check fails while SQLite's integrity_check(1)
                // still returns "ok". The file then passes the general check, yet its index is
                // wrong.
                rovinato = controlloFallito &&
                           db->pragmaValue(QStringLiteral("integrity_check(1)"))->toString() ==
                               QLatin1String("ok");
                if (!rovinato)
                    db->execute(scrivi, {blocco, id});
            }
            if (rovinato)
                break;
        }
        // The commit writes only the single damage that was kept. Every failed try was already
        // restored inside the same transaction.
        t.commit();
    }
    ASSERT_TRUE(rovinato);

    // The first search of the notes checks their index whole, finds the damage and makes the
    // index again from the texts.
    const int ricostruzioni = indicetesti::ricostruzioni();
    auto db = openArchive(archivio);
    confrontaConScansione(*db, {parola, QStringLiteral("ambiente diritto")}, "blocco rovinato");
    // The rebuild counter must have risen, so the hits matched because the index was rebuilt and
    // not by chance.
    EXPECT_GT(indicetesti::ricostruzioni(), ricostruzioni);
    // After the search, the notes' index must pass the health check, not just give the right hits.
    EXPECT_TRUE(indicetesti::indiceSano(*db, QStringLiteral("4")));
}

TEST(IndiciArchivio, EachIndexOfTheLayoutDroppedWithTheShellIsMadeAgainByTheOpen)
{
    QTemporaryDir cartella;
    const QString modello = test::copyTemplate(cartella.path(), QStringLiteral("modello.mdb"));
    {
        auto db = openArchive(modello);
        test::ArchiveBuilder(*db).setInfo(QStringLiteral("ABC"), QStringLiteral("1"),
                                          QStringLiteral("B"), QStringLiteral("2026"));
        CampiDocumento campi;
        DocumentoInMemoria doc;
        test::riempiDocumentoRicco(campi, doc, 0);
        ContestoSalvataggio ctx{*db, campi, doc, true, test::nessunaDomanda, {}};
        ASSERT_TRUE(SalvaDocumento(ctx).salvato());
    }
    // An open, a save of a new document (every author, pair, source and issue of it looked
    // up), searches of every kind and the export: what each gives, to be held against what they
    // give with every index there.
    const auto lavoro = [](const QString& archivio, const std::string& caso) {
        QStringList esito;
        auto db = openArchive(archivio);
        // After the open, the file holds every described index again, including the one dropped by
        // the shell.
        EXPECT_EQ(indiciNelFile(*db), indiciDescritti()) << caso;
        CampiDocumento campi;
        DocumentoInMemoria doc;
        test::riempiDocumentoRicco(campi, doc, 1);
        ContestoSalvataggio ctx{*db, campi, doc, true, test::nessunaDomanda, {}};
        const EsitoSalvataggio salvataggio = SalvaDocumento(ctx);
        EXPECT_TRUE(salvataggio.salvato()) << caso << ": " << salvataggio.messaggio.toStdString();
        // The digest of the saved document covers every lookup the save made while writing it.
        esito << test::improntaDocumento(*db, campi.txtID.toLongLong());
        const std::pair<const char*, const char*> ricerche[] = {
            {"CPer", "RDC"},
            {"Fascicolo", "4"},
            {"Autore - 1° elemento (cognome)", "Rossi"},
            {"Curatore - 1° elemento (cognome)", "Bianchi"},
            {"Fonte (testo)", "241"},
            {"Fonte (TP)", "LIC"},
            {"Classificazione sistematico (codice)", "01010"},
            {"Classificazione descrittore (codice)", "00050"}};
        for (const auto& [campo, parole] : ricerche) {
            const QString c = QString::fromUtf8(campo);
            const auto istruzione = costruisciRicerca(c, QString::fromUtf8(parole), false,
                                                      campoSoloAlmenoUna(c) ? kAlmenoUna : kTutte);
            esito << c << EseguiRicerca(*db, *istruzione).righe;
        }
        confrontaConScansione(*db, {QStringLiteral("responsabilità")}, caso);
        QBuffer file[4];
        for (QBuffer& f : file)
            f.open(QIODevice::WriteOnly);
        OpzioniEsportazione opzioni;
        // Every source gets 0 from the catalogue check, so the export does not depend on any
        // catalogue file.
        opzioni.verificaCatalogo = [](const RigaFonte&) { return 0; };
        EXPECT_TRUE(scriviConsegna(*db, LeggiTabInfo(*db), opzioni,
                                   {&file[0], &file[1], &file[2], &file[3]}, false))
            << caso;
        // All four export buffers are compared as hex text, so any difference in a single byte
        // shows.
        for (const QBuffer& f : file)
            esito << QString::fromLatin1(f.data().toHex());
        db->close();
        return esito;
    };
    const QString intatto = QDir(cartella.path()).filePath(QStringLiteral("intatto.mdb"));
    ASSERT_TRUE(QFile::copy(modello, intatto));
    // The reference results, from an untouched copy of the same model.
    const QStringList atteso = lavoro(intatto, "intatto");
    for (const QString& indice : indiciDescritti()) {
        const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("prova.mdb"));
        QFile::remove(archivio);
        ASSERT_TRUE(QFile::copy(modello, archivio));
        // Each described index is dropped by its "table.index" name, quoted because of the dot, on
        // a fresh copy of the model.
        conShell(archivio, QStringLiteral("DROP INDEX \"%1\";").arg(indice));
        EXPECT_EQ(lavoro(archivio, indice.toStdString()), atteso) << indice.toStdString();
    }
}

TEST(Migrazione, AnArchiveOfTheLayoutBeforeGetsTheContentlessIndexesAndTheTriggers)
{
    QTemporaryDir cartella;
    // An archive of version 2 that already has documents and info. The open must migrate it to the
    // current version.
    const QString vecchio = test::archivioVersione2(cartella.path());
    aggiungiDocumenti(vecchio);
    {
        auto db = db::Database::open(vecchio, db::Database::OpenMode::AnySqlite);
        test::ArchiveBuilder(*db).setInfo(QStringLiteral("ABC"), QStringLiteral("1"),
                                          QStringLiteral("B"), QStringLiteral("2026"));
    }
    auto db = openArchive(vecchio);
    EXPECT_EQ(db->pragmaValue(QStringLiteral("user_version"))->toInt(), schema::kSchemaVersion);
    EXPECT_EQ(test::differenzeIndice(*db).join(u'\n').toStdString(), "");
    // Every creation statement of the indexes and triggers must appear exactly once in
    // sqlite_master, with its SQL text compared verbatim.
    for (const QString& sql : indicetesti::sqlCreazione())
        EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master "
                                                   "WHERE sql = ?1"),
                                    {sql})
                      .value(QStringLiteral("n"))
                      .toInt(),
                  1)
            << sql.toStdString();
    // "proprietà 1" must match the stored "PROPRIETÀ 1", the same text with an accented capital
    // letter.
    confrontaConScansione(*db, {QStringLiteral("appalto"), QStringLiteral("proprietà 1")},
                          "versione 2");
}

} // namespace
