// What keeps an archive safe: it is refused at open when it cannot be used, held by one program
// from its open, left as one file, and what is saved comes back as it was typed.

#include "editor/caricadocumento.h"
#include "editor/codici.h"
#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "shell/nuovoarchivio.h"
#include "support/archivebuilder.h"
#include "support/archividanneggiati.h"
#include "support/documentoricco.h"
#include "support/domande.h"
#include "support/fixtures.h"
#include "support/provecrash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

using namespace velk;

namespace {

// Runs `f` and returns the description of the velk `Error` it throws, or a fixed marker when it
// returns normally; exceptions of any other type pass through to the caller.
QString descrizioneDi(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.description();
    }
    return QStringLiteral("<nessun errore>");
}

// --- Files refused at open -------------------------------------------------------------------

class ArchivioRifiutato : public ::testing::TestWithParam<size_t> {
  protected:
    // Built once and shared by every instance; the test parameter is an index into it, while the
    // range and the names below call `archiviDaRifiutare()` afresh, so each call must give the
    // same cases in the same order.
    static const std::vector<test::ArchivioDaRifiutare>& casi()
    {
        static const std::vector<test::ArchivioDaRifiutare> c = test::archiviDaRifiutare();
        return c;
    }
};

TEST_P(ArchivioRifiutato, WithItsOwnMessageTheFileUnchangedAndNothingBesideIt)
{
    // The folder listing is taken after the case has prepared its file, so the check at the end
    // catches anything the refused open creates or removes, such as a journal or lock file.
    const test::ArchivioDaRifiutare& caso = casi()[GetParam()];
    QTemporaryDir cartella;
    const QString percorso = caso.prepara(cartella.path());
    const QStringList prima = test::contenutoCartella(cartella.path());
    EXPECT_EQ(descrizioneDi([&] { openArchive(percorso); }).toStdString(),
              caso.messaggio(percorso).toStdString());
    EXPECT_EQ(test::contenutoCartella(cartella.path()), prima);
}

// One instance per index from 0 to the number of cases minus one, each named after the case's
// `nome`.
INSTANTIATE_TEST_SUITE_P(Casi, ArchivioRifiutato,
                         ::testing::Range<size_t>(0, test::archiviDaRifiutare().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Googletest accepts only ASCII letters, digits and underscores in
                             // parameter names; `isLetterOrNumber` also accepts accented letters,
                             // hence the extra check above 0x7f. For example "già in uso" becomes
                             // "gi__in_uso". Two names that differ only in replaced characters
                             // would clash.
                             QString nome = test::archiviDaRifiutare()[info.param].nome;
                             for (QChar& c : nome)
                                 if (!c.isLetterOrNumber() || c.unicode() > 0x7f)
                                     c = QLatin1Char('_');
                             return nome.toStdString();
                         });

// Runs `prova` as a user without rights on other users' files: root may write anything, so a
// test that runs as root runs the check in a child process that has given its rights up.
QString senzaDiritti(const std::function<QString()>& prova)
{
    // Not root: the file rights already apply, so the check runs in this process.
    if (geteuid() != 0)
        return prova();
    // The answer travels back through a pipe, because the child's QString result cannot be
    // returned across the fork.
    int canale[2];
    if (pipe(canale) != 0)
        return QStringLiteral("<pipe>");
    const pid_t figlio = fork();
    // The child closes the read end and drops its supplementary groups, then its group, then its
    // user. That order is required: once the user id is no longer 0, the group calls would fail.
    // Exit code 3 marks a failed drop.
    if (figlio == 0) {
        close(canale[0]);
        constexpr uid_t kNessuno = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNessuno) != 0 || setuid(kNessuno) != 0)
            _exit(3);
        // `_exit` ends the child without running this process's exit handlers. Exit code 4 marks a
        // short write to the pipe.
        const QByteArray risposta = prova().toUtf8();
        const ssize_t scritti = write(canale[1], risposta.constData(), size_t(risposta.size()));
        _exit(scritti == risposta.size() ? 0 : 4);
    }
    // The parent must close its own write end, or `read` would never see end of file after the
    // child exits.
    close(canale[1]);
    QByteArray risposta;
    char blocco[4096];
    // Reads until end of file, so an answer longer than one 4096-byte block is gathered whole.
    for (ssize_t n; (n = read(canale[0], blocco, sizeof blocco)) > 0;)
        risposta.append(blocco, n);
    close(canale[0]);
    int stato = 0;
    waitpid(figlio, &stato, 0);
    // A child that crashed, failed to drop its rights or wrote only part of its answer yields a
    // marker with the raw wait status, which can never equal an expected message.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return QStringLiteral("<figlio uscito con %1>").arg(stato);
    return QString::fromUtf8(risposta);
}

TEST(ArchivioInSolaLettura, AFileOrFolderThatCannotBeWrittenIsRefusedAtOpen)
{
    // Each case pairs the folder's and the file's Qt permission flags with the reason the message
    // must give. In the first case the file has only read flags in a fully open folder; in the
    // second the file is readable and writable but the folder has only read and execute.
    const struct {
        const char* cosa;
        QFileDevice::Permissions cartella;
        QFileDevice::Permissions file;
        const char* perche;
    } casi[] = {
        {"file", QFileDevice::Permissions(0x7777), QFileDevice::Permissions(0x4444),
         "il file è in sola lettura."},
        {"cartella", QFileDevice::Permissions(0x5555), QFileDevice::Permissions(0x6666),
         "la cartella che lo contiene non consente di scrivere."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        QTemporaryDir base;
        const QString cartella = QDir(base.path()).filePath(QStringLiteral("archivi"));
        QDir().mkpath(cartella);
        const QString percorso = test::copyTemplate(cartella);
        QFile::setPermissions(percorso, c.file);
        QFile::setPermissions(cartella, c.cartella);
        // The parent folder is also made unwritable, so the archive cannot be reached by writing
        // anything beside it.
        QFile::setPermissions(base.path(), QFileDevice::Permissions(0x5555));
        const QStringList prima = test::contenutoCartella(cartella);

        EXPECT_EQ(senzaDiritti([&] { return descrizioneDi([&] { openArchive(percorso); }); }),
                  QStringLiteral("Impossibile usare l'archivio '%1': %2 Il programma deve poterlo "
                                 "modificare.")
                      .arg(percorso, QString::fromUtf8(c.perche)));
        EXPECT_EQ(test::contenutoCartella(cartella), prima);
        // Owner and user rights are restored so that `QTemporaryDir` can remove the tree. This
        // runs even after a failed EXPECT, since EXPECT does not leave the loop. The read-only
        // file itself needs no change, because removing a file depends only on its folder.
        QFile::setPermissions(base.path(), QFileDevice::Permissions(0x7700));
        QFile::setPermissions(cartella, QFileDevice::Permissions(0x7700));
    }
}

// --- One program per archive -----------------------------------------------------------------

QString apriDaAltroProgramma(const QString& archivio)
{
    // Starts the helper program with "apri" and the archive path, waits at most 30 seconds, and
    // returns its trimmed standard output: the refusal message or "aperto" in the assertions
    // below.
    QProcess figlio;
    figlio.start(QStringLiteral(VELK_ARCHIVIO_FIGLIO), {QStringLiteral("apri"), archivio});
    figlio.waitForFinished(30000);
    return QString::fromUtf8(figlio.readAllStandardOutput()).trimmed();
}

// Saves the rich sample document with the id passed in (empty for a new one) and writes back the
// id the save leaves in the fields. A second call with `nuovo` false then updates the same
// document.
bool salvaRicco(db::Database& db, bool nuovo, QString& id)
{
    CampiDocumento campi;
    DocumentoInMemoria doc;
    test::riempiDocumentoRicco(campi, doc);
    campi.txtID = id;
    ContestoSalvataggio ctx{db, campi, doc, nuovo, test::nessunaDomanda, {}};
    const bool salvato = SalvaDocumento(ctx).salvato();
    id = campi.txtID;
    return salvato;
}

// The second program is refused three times: before any save, after an insert and after an update.
// It opens only after the first has called `close()`.
TEST(DueProgrammi, TheSecondIsRefusedAtOpenWhetherOrNotTheFirstHasSaved)
{
    QTemporaryDir cartella;
    const QString archivio = test::copyTemplate(cartella.path());
    auto primo = openArchive(archivio);
    const QString inUso = QStringLiteral("Impossibile utilizzare il file: è già in uso da un altro "
                                         "programma (%1).")
                              .arg(archivio);
    EXPECT_EQ(apriDaAltroProgramma(archivio), inUso);
    QString id;
    ASSERT_TRUE(salvaRicco(*primo, true, id));
    EXPECT_EQ(apriDaAltroProgramma(archivio), inUso);
    ASSERT_TRUE(salvaRicco(*primo, false, id));
    primo->close();
    EXPECT_EQ(apriDaAltroProgramma(archivio), QStringLiteral("aperto"));
}

// --- Nothing left beside the archive ---------------------------------------------------------

TEST(FileAccanto, NoJournalStaysAfterCloseNorAfterAProgramThatEndedWithoutClosing)
{
    QTemporaryDir cartella;
    const QString archivio = test::copyTemplate(cartella.path());
    // The only file expected in the folder is the archive `copyTemplate` made; `QDir::Hidden` also
    // catches dot files.
    const QStringList soloArchivio{QStringLiteral("prova.mdb")};
    {
        auto db = openArchive(archivio);
        QString id;
        ASSERT_TRUE(salvaRicco(*db, true, id));
        db->close();
    }
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), soloArchivio);

    // A program killed while it held the archive leaves its emptied journal.
    {
        // A journal of 512 zero bytes is planted beside the closed archive. Opening must still
        // find the one saved document, and the close must leave the journal gone.
        QFile journal(archivio + QStringLiteral("-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(512, '\0'));
    }
    auto db = openArchive(archivio);
    EXPECT_EQ(db->openTable(QStringLiteral("TabDocumento")).recordCount(), 1);
    db->close();
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), soloArchivio);
}

// --- A full disk -----------------------------------------------------------------------------

// The system's own file layer, with every write refused as a full disk refuses it while
// `g_discoPieno` is set.
std::atomic<bool> g_discoPieno{false};
// The default VFS found when a `DiscoPieno` is built; `apriSuDiscoPieno` delegates every open to
// it.
sqlite3_vfs* g_vfsDiSistema = nullptr;

// `metodi` must stay the first member: `scriviSuDiscoPieno` casts the file's `pMethods` pointer,
// which points at `metodi`, back to the whole struct to reach `originali`.
struct MetodiPieni {
    sqlite3_io_methods metodi;
    const sqlite3_io_methods* originali;
};

// While `g_discoPieno` is set, every write fails with SQLITE_FULL before reaching the disk.
// Otherwise the write goes to the original method table.
int scriviSuDiscoPieno(sqlite3_file* f, const void* dati, int quanti, sqlite3_int64 dove)
{
    if (g_discoPieno)
        return SQLITE_FULL;
    return reinterpret_cast<const MetodiPieni*>(f->pMethods)
        ->originali->xWrite(f, dati, quanti, dove);
}

// Opens through the system VFS, then swaps the file's method table for a copy whose only change is
// `xWrite`. A failed open, or one that set no methods, is returned untouched.
int apriSuDiscoPieno(sqlite3_vfs*, const char* nome, sqlite3_file* f, int flags, int* uscita)
{
    const int rc = g_vfsDiSistema->xOpen(g_vfsDiSistema, nome, f, flags, uscita);
    if (rc != SQLITE_OK || !f->pMethods)
        return rc;
    // One copy per distinct original table, kept for the life of the process. Files that share a
    // table share its copy, and the `originali` pointer stays valid for every file already open.
    static std::map<const sqlite3_io_methods*, std::unique_ptr<MetodiPieni>> copie;
    auto& copia = copie[f->pMethods];
    if (!copia) {
        copia = std::make_unique<MetodiPieni>(MetodiPieni{*f->pMethods, f->pMethods});
        copia->metodi.xWrite = scriviSuDiscoPieno;
    }
    f->pMethods = &copia->metodi;
    return rc;
}

class DiscoPieno final {
  public:
    // Registers a clone of the system VFS under its own name as the default. Only connections
    // opened while it is the default use it, so it must exist before `openArchive` or
    // `creaNuovoArchivio` is called.
    DiscoPieno()
    {
        g_vfsDiSistema = sqlite3_vfs_find(nullptr);
        m_vfs = *g_vfsDiSistema;
        m_vfs.zName = "velk-disco-pieno";
        m_vfs.xOpen = apriSuDiscoPieno;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // Clears the flag, in case a failed ASSERT left the test early, and makes the system VFS the
    // default again before unregistering the clone, so a default always remains.
    ~DiscoPieno()
    {
        g_discoPieno = false;
        sqlite3_vfs_register(g_vfsDiSistema, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }

  private:
    sqlite3_vfs m_vfs{};
};

TEST(DiscoPienoTest, ASaveOnAFullDiskSaysSoAndNamesTheArchive)
{
    DiscoPieno disco;
    QTemporaryDir cartella;
    const QString archivio = test::copyTemplate(cartella.path());
    auto db = openArchive(archivio);
    CampiDocumento campi;
    DocumentoInMemoria doc;
    test::riempiDocumentoRicco(campi, doc);
    ContestoSalvataggio ctx{*db, campi, doc, true, test::nessunaDomanda, {}};
    // The disk is "full" only around the save, so the archive was copied and opened normally. The
    // expected result is a failed save that names the archive, no document row left behind, and an
    // archive that still passes `integrity_check` when reopened.
    g_discoPieno = true;
    const EsitoSalvataggio esito = SalvaDocumento(ctx);
    g_discoPieno = false;
    EXPECT_EQ(esito.stato, EsitoSalvataggio::Stato::Fallito);
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("Documento non salvato: Impossibile scrivere '%1': disco pieno.")
                  .arg(archivio));
    EXPECT_EQ(db->openTable(QStringLiteral("TabDocumento")).recordCount(), 0);
    db->close();
    EXPECT_EQ(openArchive(archivio)->pragmaValue(QStringLiteral("integrity_check"))->toString(),
              QStringLiteral("ok"));
}

TEST(DiscoPienoTest, ANewArchiveOnAFullDiskSaysSoNamingItAndLeavesNothing)
{
    DiscoPieno disco;
    QTemporaryDir cartella;
    // A path in an empty folder. Creation must fail while the disk is full and leave no file at
    // all, not even a partial archive or a working copy.
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("nuovo.mdb"));
    g_discoPieno = true;
    EXPECT_EQ(descrizioneDi([&] {
                  creaNuovoArchivio(archivio,
                                    {QStringLiteral("PROVA"), QStringLiteral("1"),
                                     QStringLiteral("B"), QStringLiteral("2005")},
                                    test::templateArchivePath());
              }),
              QStringLiteral("Impossibile creare l'archivio '%1': disco pieno.").arg(archivio));
    g_discoPieno = false;
    EXPECT_EQ(test::contenutoCartella(cartella.path()), QStringList());
}

TEST(DiscoPienoTest, AnOutputFileOnAFullDiskSaysSo)
{
    // Writes to `/dev/full` fail as on a full disk. The 64 KiB block and the check of both `write`
    // and `flush` allow for QFile buffering the data and failing only at the flush.
    QFile pieno(QStringLiteral("/dev/full"));
    if (!pieno.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full here";
    const QByteArray dati(64 * 1024, 'x');
    EXPECT_FALSE(pieno.write(dati) == dati.size() && pieno.flush());
    // `erroreScrittura` turns the device's own error text into the "disco pieno" reason, while an
    // error text `causaErroreFile` does not recognise falls back to the generic disk or network
    // cause.
    EXPECT_EQ(
        erroreScrittura(QStringLiteral("/dump/errori.ABC"), pieno.errorString()).description(),
        QStringLiteral("Impossibile scrivere il file '/dump/errori.ABC': disco pieno."));
    EXPECT_EQ(causaErroreFile(QStringLiteral("Unknown error")),
              QStringLiteral("errore del disco o della rete."));
}

// --- What is saved comes back as typed -------------------------------------------------------

class TestoEsatto : public ::testing::Test {
  protected:
    // Each test gets a fresh copy of the template archive. `m_db` is declared after `m_cartella`,
    // so it is destroyed first and the archive is released before the folder is removed.
    void SetUp() override { m_db = openArchive(test::copyTemplate(m_cartella.path())); }

    QTemporaryDir m_cartella;
    db::DatabasePtr m_db;
};

TEST_F(TestoEsatto, AStarInACitationAndALeadingByteOrderMarkSurviveSaveAndLoad)
{
    CampiDocumento campi;
    DocumentoInMemoria doc;
    test::riempiDocumentoRicco(campi, doc);
    const QString citazione = QStringLiteral("l. 5 febbraio 1992, n. 104, art. 33*bis, comma 3");
    const QString straniera = QStringLiteral("BGB § 823*bis*");
    test::aggiungiFonte(doc, QStringLiteral("LIC"), QStringLiteral("l."), citazione);
    test::aggiungiFonte(doc, QStringLiteral("NS"), QString(), straniera);
    // U+FEFF at the start of a text is kept as part of the title and summary; the load must not
    // strip it.
    const QString titolo = QChar(0xFEFF) + QStringLiteral("Titolo che comincia con U+FEFF");
    campi.txtTitolo = titolo;
    doc.testoRiassunto = QChar(0xFEFF) + QStringLiteral("Riassunto");
    ContestoSalvataggio ctx{*m_db, campi, doc, true, test::nessunaDomanda, {}};
    ASSERT_TRUE(SalvaDocumento(ctx).salvato());

    // An unchanged save writes the same texts back.
    for (int volta = 0; volta < 2; ++volta) {
        CampiDocumento letti;
        CaricaCombo(*m_db, letti);
        DocumentoInMemoria caricato;
        DocumentoCaricato righe;
        // Loads the document back by the id the first save assigned. `CaricaCombo` fills the
        // fields' lists first, as the load expects.
        CaricaDocumento(*m_db, campi.txtID.toLongLong(), letti, caricato, righe);
        EXPECT_EQ(letti.txtTitolo, titolo);
        EXPECT_EQ(caricato.testoRiassunto, doc.testoRiassunto);
        const qsizetype n = caricato.nFonti();
        ASSERT_GE(n, 2);
        QStringList testi;
        for (qsizetype i = 0; i < n; ++i)
            testi << caricato.fonti[i].testo;
        EXPECT_TRUE(testi.contains(citazione));
        EXPECT_TRUE(testi.contains(straniera));
        // The list row shows the source's text followed by "*NS*", so a text that itself holds
        // stars must still appear whole in the row.
        EXPECT_TRUE(righe.lstFonte.contains(straniera + QStringLiteral("*NS*")));
        // Re-saving what was just loaded, as an update, must not change it. The second pass of the
        // loop checks what that re-save wrote.
        ContestoSalvataggio ancora{*m_db, letti, caricato, false, test::nessunaDomanda, {}};
        ASSERT_TRUE(SalvaDocumento(ancora).salvato());
    }
}

TEST_F(TestoEsatto, HalfAUtf16PairIsRefusedNamingWhereItIsAndNothingIsWritten)
{
    // A control character too: no search could find it, so no save stores it.
    for (const auto& [carattere, difetto] :
         {std::pair{QChar(0xD83D),
                    QStringLiteral("un carattere non valido (metà di una coppia UTF-16)")},
          std::pair{QChar(0), QStringLiteral("un carattere di controllo (codice 0)")},
          std::pair{QChar(0x1B), QStringLiteral("un carattere di controllo (codice 27)")}}) {
        // The bad character sits inside ordinary text, so the check must scan the whole value, not
        // just its ends.
        const QString rotto = QStringLiteral("testo ") + carattere + QStringLiteral(" rotto");
        const struct {
            std::function<void(CampiDocumento&, DocumentoInMemoria&)> metti;
            const char* dove;
            const char* campo;
        } casi[] = {
            {[&](CampiDocumento& c, DocumentoInMemoria&) { c.txtTitolo = rotto; },
             "Il campo \"Titolo\"", "txtTitolo"},
            {[&](CampiDocumento& c, DocumentoInMemoria&) { c.txtPagine = rotto; },
             "Il campo \"Pagine\"", "txtPagine"},
            {[&](CampiDocumento&, DocumentoInMemoria& d) { d.testoSommario = rotto; },
             "Il testo \"Sommario\"", ""},
            {[&](CampiDocumento&, DocumentoInMemoria& d) { d.responsabilita[1].secondo = rotto; },
             "L'autore n. 2", ""},
            {[&](CampiDocumento&, DocumentoInMemoria& d) { d.fonti[2].comma = rotto; },
             "La fonte n. 3", ""},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(c.dove);
            CampiDocumento campi;
            DocumentoInMemoria doc;
            test::riempiDocumentoRicco(campi, doc);
            c.metti(campi, doc);
            ContestoSalvataggio ctx{*m_db, campi, doc, true, test::nessunaDomanda, {}};
            const EsitoSalvataggio esito = SalvaDocumento(ctx);
            EXPECT_EQ(esito.stato, EsitoSalvataggio::Stato::Rifiutato);
            EXPECT_EQ(esito.messaggio,
                      QString::fromUtf8(c.dove) + QStringLiteral(" contiene ") + difetto +
                          QStringLiteral(" che non può essere salvato: correggere il testo."));
            EXPECT_EQ(esito.titolo, QStringLiteral("Attenzione!"));
            EXPECT_EQ(esito.campoFocus, QString::fromLatin1(c.campo));
        }
        // After all five refused saves for this character, the archive still holds no document.
        EXPECT_EQ(m_db->openTable(QStringLiteral("TabDocumento")).recordCount(), 0);
    }
    const QString rotto = QStringLiteral("testo ") + QChar(0xD83D) + QStringLiteral(" rotto");

    // Below the save, the archive layer never stores such a text either.
    EXPECT_EQ(descrizioneDi([&] {
                  // Even a direct statement at the archive layer refuses a lone high surrogate,
                  // with its own message.
                  m_db->execute(QStringLiteral("UPDATE TabLingua SET Lingua = ?1"), {rotto});
              }),
              QStringLiteral("Il testo contiene un carattere non valido (metà di una coppia "
                             "UTF-16) e non può essere salvato."));
}

// --- Kills at random points ------------------------------------------------------------------

TEST(Crash, KillsDuringSavesInATenThousandDocumentArchive)
{
    QTemporaryDir cartella;
    const QString archivio = QDir(cartella.path()).filePath(QStringLiteral("sintetico.mdb"));
    // The kills run against an archive of 10000 synthetic documents. The fixed seed below makes
    // the kill points repeat from run to run.
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 10000, 1);
    const int uccisioni = test::uccisioniDiProva(50);
    const test::EsitoCrashSalvataggi esito =
        test::crashSalvataggi(archivio, QStringLiteral(VELK_ARCHIVIO_FIGLIO),
                              QStringLiteral(VELK_SQLITE3_SHELL), uccisioni, 20240615);
    // Every requested kill must have happened, no defect may be found, and both new documents and
    // updates from the surviving saves must be present.
    EXPECT_TRUE(esito.difetti.isEmpty()) << esito.difetti.join(u'\n').toStdString();
    EXPECT_EQ(esito.uccisioni, uccisioni);
    EXPECT_GT(esito.documentiNuovi, 0);
    EXPECT_GT(esito.aggiornatiNuovi, 0);
}

TEST(Crash, KillsDuringNewArchiveCreationLeaveNoTemporaryFileAfterTheNext)
{
    QTemporaryDir cartella;
    const int uccisioni = test::uccisioniDiProva(50);
    const test::EsitoCrashCreazioni esito =
        test::crashCreazioni(cartella.path(), QStringLiteral(VELK_ARCHIVIO_FIGLIO),
                             test::templateArchivePath(), uccisioni, 20240616);
    EXPECT_TRUE(esito.difetti.isEmpty()) << esito.difetti.join(u'\n').toStdString();
    EXPECT_EQ(esito.uccisioni, uccisioni);
    // More archives must be created than there were kills, so creations also complete between the
    // kills.
    EXPECT_GT(esito.archiviCreati, uccisioni);
}

} // namespace

// The batch run and the export are killed in turn on the same prepared folder, each with its own
// seed. Each must leave some outputs whole and report no defect.
TEST(Crash, KillsDuringBatchRunsAndExportsLeaveEveryOutputOldOrWhole)
{
    QTemporaryDir modello;
    const QString sintetico = QDir(modello.path()).filePath(QStringLiteral("sintetico.mdb"));
    test::generateSyntheticArchive(sintetico, test::templateArchivePath(), 150, 4);
    QTemporaryDir cartella;
    test::preparaCartellaUscite(cartella.path(), sintetico, 3);

    const int uccisioni = test::uccisioniDiProva(12);
    const test::EsitoCrashUscite batch = test::crashAggiornamentoIsis(
        cartella.path(), QStringLiteral(VELK_ARCHIVIO_FIGLIO), uccisioni, 20261216);
    EXPECT_TRUE(batch.difetti.isEmpty()) << batch.difetti.join(u'\n').toStdString();
    EXPECT_EQ(batch.uccisioni, uccisioni);
    EXPECT_GT(batch.partiIntere, 0);

    const test::EsitoCrashUscite esportazione = test::crashEsportazione(
        cartella.path(), QStringLiteral(VELK_ARCHIVIO_FIGLIO), uccisioni, 20261217);
    EXPECT_TRUE(esportazione.difetti.isEmpty()) << esportazione.difetti.join(u'\n').toStdString();
    EXPECT_EQ(esportazione.uccisioni, uccisioni);
    EXPECT_GT(esportazione.usciteIntere, 0);
}
