// Batch runs over archive lists: the lists, the checks of their lines, the run over the
// archives and the document count.

#include "admin/aggiornamento.h"
#include "admin/listasigle.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/accodamento.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/aggiornamento.h"
#include "support/esportazione.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace velk;
using admin::TipoAggiornamento;

namespace {

// Converts a QString to std::string so that a failed EXPECT_EQ prints the text itself and not an
// opaque Qt value.
std::string s(const QString& t)
{
    return t.toStdString();
}

// The same conversion for raw bytes, used where a file's contents are compared byte for byte.
std::string s(const QByteArray& b)
{
    return b.toStdString();
}

// The program state of a run, set apart from the program's own.
class Aggiornamento : public ::testing::Test {
  protected:
    // The state the run functions read and update: the open archive, the delivery name and the
    // batch flag. Tests inspect it after a run to see what was left behind.
    ModuleVelkEditor m_stato;
    // Supplies the paths of the output files in the test's program folder through dump(); every
    // expected file name below is built with it.
    test::CartellaProgramma m_cartella;

    // The path of the count file for a list whose extension is "abc". The count tests write this
    // file and read it back.
    QString conteggio() const { return m_cartella.dump(QStringLiteral("conteggio.abc")); }
};

TEST_F(Aggiornamento, TheOutputFilesTakeTheLastThreeCharactersOfTheListPath)
{
    // The extension is taken from the end of the whole list path, here a list kept in the mdb
    // folder; only its last three characters count.
    const QString ext = admin::estensioneLista(mdbPath(QStringLiteral("sigle.abc")));
    EXPECT_EQ(s(ext), "abc");
    // A short extension brings the dot, and letters of the name, along.
    EXPECT_EQ(s(admin::estensioneLista(QStringLiteral("/x/sigle.a"))), "e.a");

    // Each kind of run is paired with the file name it must produce. dump() puts the folder in
    // front of each name, so fileAggiornamento must return a full path and not a bare name.
    const std::pair<TipoAggiornamento, const char*> casi[] = {
        {TipoAggiornamento::Storico, "qombdump storico.abc"},
        {TipoAggiornamento::Isis, "qombdump isis.abc"},
        {TipoAggiornamento::Cassazione, "qombdump cassazione.abc"},
        {TipoAggiornamento::Note, "note.abc"},
        {TipoAggiornamento::Nuovi, "nuovi.abc"},
        {TipoAggiornamento::HtmlCelex, "StampaHTML abc.htm"},
        {TipoAggiornamento::HtmlHudoc, "StampaHTML_GEI abc.htm"},
        {TipoAggiornamento::Conteggio, "conteggio.abc"},
    };
    for (const auto& [tipo, nome] : casi)
        EXPECT_EQ(s(admin::fileAggiornamento(tipo, ext)),
                  s(m_cartella.dump(QString::fromLatin1(nome))));
}

// One count case. nome names the instantiation, documenti is how many documents the archive holds,
// numInizio is the number of the first document, and riga is the line expected for that archive.
struct CasoConteggio {
    const char* nome;
    qint64 documenti;
    const char* numInizio;
    const char* riga;
};

class ConteggioDocumenti : public Aggiornamento,
                           public ::testing::WithParamInterface<CasoConteggio> {};

// One archive listed as "X", whose delivery is "ABC", gives its line and then the total "in 1
// consegne". Every line of the count file ends in CRLF.
TEST_P(ConteggioDocumenti, GivesOneLinePerArchiveAndTheTotal)
{
    const CasoConteggio& c = GetParam();
    test::archivioDiLista(QStringLiteral("X"), QStringLiteral("ABC"), c.documenti,
                          QString::fromLatin1(c.numInizio));
    admin::eseguiConteggio(m_stato, {QStringLiteral("X")}, conteggio());
    EXPECT_EQ(s(test::contenuto(conteggio())), std::string(c.riga) + "\r\n" +
                                                   std::to_string(c.documenti) +
                                                   " documenti in 1 consegne\r\n");
}

// The count is right-aligned in three places: 9 gets two blanks, 100 gets none. The last number is
// the first plus the count minus one, so 0 documents give 2005A0001 to 2005A0000, and 9001 plus
// 40000 minus one gives 2005A49000.
INSTANTIATE_TEST_SUITE_P(
    Aggiornamento, ConteggioDocumenti,
    ::testing::Values(
        CasoConteggio{"Trentasette", 37, "1",
                      "Consegna ABC:  37 documenti da 2005A0001 a 2005A0037"},
        CasoConteggio{"Nove", 9, "1", "Consegna ABC:   9 documenti da 2005A0001 a 2005A0009"},
        CasoConteggio{"Dieci", 10, "1", "Consegna ABC:  10 documenti da 2005A0001 a 2005A0010"},
        CasoConteggio{"NovantaNove", 99, "1",
                      "Consegna ABC:  99 documenti da 2005A0001 a 2005A0099"},
        CasoConteggio{"Cento", 100, "1", "Consegna ABC: 100 documenti da 2005A0001 a 2005A0100"},
        CasoConteggio{"Vuoto", 0, "1", "Consegna ABC:   0 documenti da 2005A0001 a 2005A0000"},
        // Numbers past 32767 and of five digits are written whole.
        CasoConteggio{"OltreIlLimite", 40000, "9001",
                      "Consegna ABC: 40000 documenti da 2005A9001 a 2005A49000"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Y starts at 38, so its 37 documents run from 0038 to 0074. The lines follow the list's order (Y
// before X), not the names, and the total adds up to 74 over 2 deliveries.
TEST_F(Aggiornamento, TheCountFileListsTheArchivesInListOrderAndTheirTotal)
{
    test::archivioDiLista(QStringLiteral("X"), QStringLiteral("X"), 37);
    test::archivioDiLista(QStringLiteral("Y"), QStringLiteral("Y"), 37, QStringLiteral("38"));
    admin::eseguiConteggio(m_stato, {QStringLiteral("Y"), QStringLiteral("X")}, conteggio());
    EXPECT_EQ(s(test::contenuto(conteggio())),
              "Consegna Y:  37 documenti da 2005A0038 a 2005A0074\r\n"
              "Consegna X:  37 documenti da 2005A0001 a 2005A0037\r\n"
              "74 documenti in 2 consegne\r\n");
    // The shared variables hold the last archive read; it is closed.
    EXPECT_EQ(s(m_stato.consegna), "X");
    // The run closes each archive after its turn, so none stays open once the run has finished.
    EXPECT_FALSE(m_stato.archivioAperto());

    // An empty list: the total alone, and the previous count is replaced.
    admin::eseguiConteggio(m_stato, {}, conteggio());
    EXPECT_EQ(s(test::contenuto(conteggio())), "0 documenti in 0 consegne\r\n");
}

// One rejected line. errore is the expected Error number, and perche may hold %1, which is
// replaced by the mdb folder in native form. citata is used only when the message must show the
// line escaped rather than as it was typed.
struct CasoRiga {
    const char* nome;
    QString riga;
    int errore;
    QString perche;   // after "Riga 3 della lista ("<riga>"): "
    QString citata{}; // the line as the message quotes it, when not as it is
};

class RigheRifiutate : public Aggiornamento, public ::testing::WithParamInterface<CasoRiga> {};

// The bad line is third, between the valid X and Y and a second X. The run must finish X and Y and
// then throw before opening anything for the third line, so the fourth line is never reached.
TEST_P(RigheRifiutate, StopTheRunAtTheirLineBeforeTheirArchiveIsTouched)
{
    const CasoRiga& c = GetParam();
    test::archivioDiLista(QStringLiteral("X"), QStringLiteral("X"), 3);
    test::archivioDiLista(QStringLiteral("Y"), QStringLiteral("Y"), 4);
    // Makes a file that is not an archive, named "testo.mdb"; the "NonUnArchivio" case points its
    // line at it.
    test::makeNotAnArchive(mdbFolder(), QStringLiteral("testo.mdb"));
    const QStringList righe = {QStringLiteral("X"), QStringLiteral("Y"), c.riga,
                               QStringLiteral("X")};
    // A listing of the mdb folder taken before the run, so the end of the test can show that a
    // failed open created no file.
    const QStringList primaMdb = test::fileDellaCartella(mdbFolder());
    // The message counts lines from 1 and quotes the line. The %1 inside the reason is filled in
    // first with the native-separator form of the mdb folder, so the .arg pair that follows fills
    // only the outer %1 and %2.
    const QString atteso =
        QStringLiteral("Riga 3 della lista (\"%1\"): %2")
            .arg(c.citata.isEmpty() ? c.riga : c.citata,
                 QString(c.perche).replace(QStringLiteral("%1"),
                                           QDir::toNativeSeparators(mdbFolder())));

    // The appending run has done the first two archives when it stops.
    QStringList fatte;
    try {
        // The callback asserts that an archive is open while it runs and records the path of each
        // archive it is given.
        admin::eseguiSuOgniArchivio(m_stato, righe, [&] {
            ASSERT_TRUE(m_stato.archivioAperto());
            fatte << m_stato.dbArchivio->path();
        });
        // Reached only if the run finishes without throwing, which every case here must prevent.
        ADD_FAILURE() << "nessun errore";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), c.errore);
        EXPECT_EQ(s(e.description()), s(atteso));
    }
    // Only X and Y had been done when the run stopped, and nothing is left open after the throw.
    EXPECT_EQ(fatte,
              QStringList({mdbPath(QStringLiteral("X.mdb")), mdbPath(QStringLiteral("Y.mdb"))}));
    EXPECT_FALSE(m_stato.archivioAperto());

    // The count run leaves the previous count file as it was.
    QFile vecchio(conteggio());
    // An older count file is put in place first, so the test can show that a rejected list fails
    // before the count file is replaced.
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("conteggio di ieri\r\n");
    vecchio.close();
    EXPECT_THROW(admin::eseguiConteggio(m_stato, righe, conteggio()), Error);
    EXPECT_EQ(s(test::contenuto(conteggio())), "conteggio di ieri\r\n");

    // No archive was made by trying to open one, nothing was left beside them.
    EXPECT_EQ(test::fileDellaCartella(mdbFolder()), primaMdb);
    // The dump folder holds only the count file: the failed runs left no working copy and no
    // partial output.
    EXPECT_EQ(test::fileDellaCartella(m_cartella.dump(QString())),
              QStringList{QStringLiteral("conteggio.abc")});
}

INSTANTIATE_TEST_SUITE_P(
    Aggiornamento, RigheRifiutate,
    ::testing::Values(
        CasoRiga{"Vuota", QString(), ErrBadFileName,
                 QStringLiteral("la riga è vuota e non nomina alcun archivio.")},
        CasoRiga{"RisaleLaCartella", QStringLiteral("../x"), ErrBadFileName,
                 QStringLiteral("un nome di archivio non può contenere \"/\".")},
        CasoRiga{"DuePunti", QStringLiteral(".."), ErrBadFileName,
                 QStringLiteral("un nome di archivio non può contenere \"..\".")},
        CasoRiga{"BarraRovescia", QStringLiteral("a\\b"), ErrBadFileName,
                 QStringLiteral("un nome di archivio non può contenere \"\\\".")},
        CasoRiga{"Unita", QStringLiteral("c:x"), ErrBadFileName,
                 QStringLiteral("un nome di archivio non può contenere \":\".")},
        CasoRiga{"Mancante", QStringLiteral("Z"), ErrDatabaseNotFound,
                 QStringLiteral("impossibile trovare il file '%1/Z.mdb'.")},
        // Lines are not trimmed: a trailing blank names another file.
        CasoRiga{"BlancoInCoda", QStringLiteral("X "), ErrDatabaseNotFound,
                 QStringLiteral("impossibile trovare il file '%1/X .mdb'.")},
        CasoRiga{"NonUnArchivio", QStringLiteral("testo"), ErrNotAnArchive,
                 QStringLiteral("Formato di database non riconosciuto: '%1/testo.mdb' non è un "
                                "archivio dell'editore.")},
        // Control characters are quoted visibly, in the line and in the path made of it.
        CasoRiga{"CaratteriDiControllo",
                 QStringLiteral("a\x01"
                                "b\tc\x1B\x7F"),
                 ErrDatabaseNotFound,
                 QStringLiteral("impossibile trovare il file '%1/a\\x01b\\x09c\\x1B\\x7F.mdb'."),
                 QStringLiteral("a\\x01b\\x09c\\x1B\\x7F")}),
    [](const auto& info) { return std::string(info.param.nome); });

// The operation throws on the first archive. That ends the whole run, so Y is never given to it
// and volte stays at 1.
TEST_F(Aggiornamento, AFailingOperationClosesItsArchiveAndEndsTheRun)
{
    test::archivioDiLista(QStringLiteral("X"), QStringLiteral("X"), 1);
    test::archivioDiLista(QStringLiteral("Y"), QStringLiteral("Y"), 1);
    int volte = 0;
    {
        // ModalitaBatch raises aggiornamentoBatch for as long as it lives. The checks after the
        // block show that the flag is lowered again even though the run threw inside it.
        admin::ModalitaBatch batch(m_stato);
        EXPECT_TRUE(m_stato.aggiornamentoBatch);
        EXPECT_THROW(admin::eseguiSuOgniArchivio(m_stato,
                                                 {QStringLiteral("X"), QStringLiteral("Y")},
                                                 [&] {
                                                     ++volte;
                                                     throw Error(ErrDiskOrNetwork);
                                                 }),
                     Error);
    }
    EXPECT_EQ(volte, 1);
    EXPECT_FALSE(m_stato.archivioAperto());
    EXPECT_FALSE(m_stato.aggiornamentoBatch);
    // Closed for good: another connection gets it at once.
    EXPECT_NO_THROW(openArchive(mdbPath(QStringLiteral("X.mdb"))));
}

// ---------------------------------------------------------------------------------------------
// The appended files of a run

// A part of the notes file of the list "sigle.abc" for the current archive, written as the
// outputs write theirs.
void accodaNota(const ModuleVelkEditor& stato, const QByteArray& parte)
{
    // accodaUscita appends to note.abc through a callback that is given the output device. An
    // empty part writes the current archive's path and CRLF, so each archive's share names that
    // archive.
    accodaUscita(dumpPath(QStringLiteral("note.abc")), [&](QIODevice* uscita) {
        uscita->write(parte.isEmpty() ? (QFile::encodeName(stato.dbArchivio->path()) + "\r\n")
                                      : parte);
    });
}

// Overwrites path with dati. On a failed open the ASSERT leaves only this helper, so the calling
// test goes on and fails at its own checks.
void scriviFile(const QString& path, const QByteArray& dati)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QStringList copieDiLavoro()
{
    // Working copies are the files in the dump folder whose names begin with "~", hidden ones
    // included.
    return QDir(dumpFolder()).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden);
}

TEST_F(Aggiornamento, AFileTakesTheRunsPartsFromOneWorkingCopyWhenTheRunEndsHoweverItEnds)
{
    for (const char* nome : {"X", "Y", "Z"})
        test::archivioDiLista(QString::fromLatin1(nome), QString::fromLatin1(nome), 1);
    const QString note = dumpPath(QStringLiteral("note.abc"));
    const QByteArray vecchio = "vecchio\r\n";
    const auto parte = [](const char* nome) {
        return QFile::encodeName(mdbPath(QString::fromLatin1(nome) + QStringLiteral(".mdb"))) +
               "\r\n";
    };
    // Two passes over X, Y and Z, each starting from note.abc holding "vecchio". One pass runs to
    // the end; the other throws on Z before Z appends. In both, the finished archives' parts land
    // after the old contents once the run ends, and no working copy stays.
    for (const bool fermata : {false, true}) {
        SCOPED_TRACE(fermata ? "stopped at Z" : "to the end");
        scriviFile(note, vecchio);
        int volte = 0;
        const auto corsa = [&] {
            admin::eseguiSuOgniArchivio(
                m_stato, {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, [&] {
                    // The third call throws only on the stopping pass, and it does so before
                    // accodaNota, so Z adds nothing there.
                    if (++volte == 3 && fermata)
                        throw Error(ErrDiskOrNetwork, {}, QStringLiteral("fermata"));
                    accodaNota(m_stato, {});
                    // The file is left alone while the run goes on: its parts gather in one
                    // working copy, never written again.
                    EXPECT_EQ(s(test::contenuto(note)), s(vecchio));
                    EXPECT_EQ(copieDiLavoro().size(), 1);
                });
        };
        if (fermata)
            EXPECT_THROW(corsa(), Error);
        else
            corsa();
        // Stopped pass: vecchio followed by the X and Y lines. Full pass: vecchio followed by the
        // X, Y and Z lines, each line being an archive's full path and CRLF.
        EXPECT_EQ(s(test::contenuto(note)),
                  s(vecchio + parte("X") + parte("Y") + (fermata ? QByteArray() : parte("Z"))));
        EXPECT_TRUE(copieDiLavoro().isEmpty());
    }
}

// Three leftover "~" files: an abandoned copy, a copy locked as if another run were still writing
// it, and "~appunti.tmp". The run removes only the first. note.abc then holds just this run's "X"
// line, so the abandoned copy's contents were not added, and the other two remain in name order.
TEST_F(Aggiornamento, ARunRemovesTheWorkingCopiesAKilledRunLeftAndNoneInUse)
{
    test::archivioDiLista(QStringLiteral("X"), QStringLiteral("X"), 1);
    const QString abbandonata = dumpPath(QStringLiteral("~note.abc.Ab12Cd.tmp"));
    const QString inUso = dumpPath(QStringLiteral("~errori.abc.Xy34Zw.tmp"));
    const QString altro = dumpPath(QStringLiteral("~appunti.tmp"));
    for (const QString& f : {abbandonata, inUso, altro})
        scriviFile(f, "parte a met");
    FileLock corsaAltrove; // another program's run, still going
    // The lock is taken before the run starts, so the run finds that copy in use when it clears
    // the leftovers.
    ASSERT_TRUE(corsaAltrove.tryLock(inUso));
    admin::eseguiSuOgniArchivio(m_stato, {QStringLiteral("X")},
                                [&] { accodaNota(m_stato, "X\r\n"); });
    EXPECT_EQ(s(test::contenuto(dumpPath(QStringLiteral("note.abc")))), "X\r\n");
    EXPECT_EQ(copieDiLavoro(), (QStringList{QStringLiteral("~appunti.tmp"),
                                            QStringLiteral("~errori.abc.Xy34Zw.tmp")}));
}

// A limit on the size of the files this program writes, for as long as it lives: a write past
// it fails with "file too large" where a full disk would fail, part of it written.
class LimiteFile final {
  public:
    // SIGXFSZ is ignored before the limit is lowered. With the signal ignored, a write past the
    // limit fails with an error instead of ending the process. The old handler and the old limit
    // are kept so they can be restored, and only the soft limit is changed.
    explicit LimiteFile(rlim_t byte) : m_segnale(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_prima);
        rlimit limite = m_prima;
        limite.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // The limit is restored before the handler, so no write made between the two steps can raise
    // the signal under its default action.
    ~LimiteFile()
    {
        setrlimit(RLIMIT_FSIZE, &m_prima);
        std::signal(SIGXFSZ, m_segnale);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;

  private:
    // The limits in force before the constructor ran, restored whole by the destructor.
    rlimit m_prima{};
    // The SIGXFSZ handler that was in place before, as std::signal returned it.
    void (*m_segnale)(int);
};

// X appends 100 bytes. On Y a 150-byte file limit is set and Y appends 1000 bytes, so Y's write
// crosses the limit and fails partway. The error names note.abc, Y's partial part is dropped, and
// X's 100 bytes still reach the file.
TEST_F(Aggiornamento, APartCutShortIsTakenBackAndThePartsBeforeItReachTheFile)
{
    test::archivioDiLista(QStringLiteral("X"), QStringLiteral("X"), 1);
    test::archivioDiLista(QStringLiteral("Y"), QStringLiteral("Y"), 1);
    const QString note = dumpPath(QStringLiteral("note.abc"));
    const QByteArray primo(100, 'x');
    try {
        admin::eseguiSuOgniArchivio(m_stato, {QStringLiteral("X"), QStringLiteral("Y")}, [&] {
            if (m_stato.dbArchivio->path().endsWith(QLatin1String("X.mdb"))) {
                accodaNota(m_stato, primo);
                return;
            }
            // The limit is released when the callback leaves, including when it leaves by the
            // exception, so it does not stay in force for the rest of the test.
            const LimiteFile limite(150);
            accodaNota(m_stato, QByteArray(1000, 'y'));
        });
        ADD_FAILURE() << "the run did not stop";
    } catch (const Error& e) {
        EXPECT_EQ(s(e.description()),
                  s(QStringLiteral("Impossibile scrivere il file '%1': file troppo grande.")
                        .arg(QDir::toNativeSeparators(note))));
    }
    EXPECT_EQ(s(test::contenuto(note)), s(primo));
    EXPECT_TRUE(copieDiLavoro().isEmpty());
}

// The first accoda adds a1 and b1. The second fails on b's 1000 bytes under the limit, and then
// neither a2 nor b's part reaches its file, even though a2 alone would have fit. concludi then
// writes out only the first batch.
TEST_F(Aggiornamento, AnOutputsPartsReachAllItsFilesOrNone)
{
    const QString a = dumpPath(QStringLiteral("errori.abc"));
    const QString b = dumpPath(QStringLiteral("errClasse.abc"));
    scriviFile(a, "a\r\n");
    scriviFile(b, "b\r\n");
    {
        AccodamentoLotto lotto;
        lotto.accoda({{a, "a1\r\n"}, {b, "b1\r\n"}});
        try {
            const LimiteFile limite(150);
            lotto.accoda({{a, "a2\r\n"}, {b, QByteArray(1000, 'y')}});
            ADD_FAILURE() << "appended";
        } catch (const Error& e) {
            EXPECT_EQ(s(e.description()),
                      s(QStringLiteral("Impossibile scrivere il file '%1': file troppo grande.")
                            .arg(QDir::toNativeSeparators(b))));
        }
        // concludi is called after the failure; the checks below show that the earlier batch still
        // reaches both files.
        lotto.concludi();
    }
    EXPECT_EQ(s(test::contenuto(a)), "a\r\na1\r\n");
    EXPECT_EQ(s(test::contenuto(b)), "b\r\nb1\r\n");

    // Files replaced together: one that cannot be committed leaves every one as it was.
    {
        // Two files replaced together. a gets a short text; b gets 64 KiB written under the
        // 150-byte limit, and that write's result is not checked. commitUscite must then report b
        // as too large and replace neither file.
        OutputFile fa(a, OutputFile::Mode::Replace);
        OutputFile fb(b, OutputFile::Mode::Replace);
        ASSERT_TRUE(fa.open());
        ASSERT_TRUE(fb.open());
        fa.device()->write("nuovo a");
        {
            const LimiteFile limite(150);
            fb.device()->write(QByteArray(64 * 1024, 'y'));
        }
        try {
            commitUscite({&fa, &fb});
            ADD_FAILURE() << "committed";
        } catch (const Error& e) {
            EXPECT_EQ(s(e.description()),
                      s(QStringLiteral("Impossibile scrivere il file '%1': file troppo grande.")
                            .arg(QDir::toNativeSeparators(b))));
        }
    }
    EXPECT_EQ(s(test::contenuto(a)), "a\r\na1\r\n");
    EXPECT_EQ(s(test::contenuto(b)), "b\r\nb1\r\n");
    // No working copy is left behind by the failed append or by the failed commit.
    EXPECT_TRUE(copieDiLavoro().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Archive lists

TEST_F(Aggiornamento, ListsAreReadAndWrittenLineByLineInTheAnsiCodePage)
{
    // The four lines come back exactly as written: the empty line and the trailing blank on "b "
    // are kept.
    const QString lista = test::listaDiProva(
        QStringLiteral("sigle.abc"),
        {QStringLiteral("Città"), QString(), QStringLiteral("b "), QStringLiteral("A")});
    EXPECT_EQ(admin::leggiRighe(lista), QStringList({QStringLiteral("Città"), QString(),
                                                     QStringLiteral("b "), QStringLiteral("A")}));

    // Each entry takes its place: letter case ignored, accents counted, after its equals.
    QStringList sigle;
    // Insertion order is b, città, A, CITTA, a2, CITTÀ, a. The last "a" is equal to "A" when case
    // is ignored, so it goes after it but before "a2". "CITTA" goes before the accented "città"
    // because accents count.
    for (const char* sigla : {"b", "città", "A", "CITTA", "a2", "CITTÀ", "a"})
        sigle.insert(admin::posizioneSigla(sigle, QString::fromUtf8(sigla)),
                     QString::fromUtf8(sigla));
    EXPECT_EQ(sigle, QStringList({QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("a2"),
                                  QStringLiteral("b"), QStringLiteral("CITTA"),
                                  QStringLiteral("città"), QStringLiteral("CITTÀ")}));

    // The list is written in the ANSI code page with CRLF after every line. An empty list still
    // creates the file, with no bytes in it.
    admin::scriviLista(lista, sigle);
    EXPECT_EQ(test::contenuto(lista),
              toAnsi(QStringLiteral("A\r\na\r\na2\r\nb\r\nCITTA\r\ncittà\r\nCITTÀ\r\n")));
    admin::scriviLista(lista, {});
    EXPECT_TRUE(QFile::exists(lista));
    EXPECT_EQ(test::contenuto(lista), QByteArray());

    // A file that cannot be written is named, and the list stays as it was.
    const QString altrove = m_cartella.dump(QStringLiteral("manca/sigle.abc"));
    try {
        admin::scriviLista(altrove, sigle);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Impossibile scrivere il file '%1': ")
                                                   .arg(QDir::toNativeSeparators(altrove))))
            << s(e.description());
    }
}

// Each case makes the list unreadable in a different way. All of them must give ErrPathFileAccess
// and the message "Impossibile leggere il file '<path>': " followed by the case's reason.
TEST_F(Aggiornamento, AListThatCannotBeReadIsRefusedNamingItAndSayingWhyInItalian)
{
    const QString lista = mdbPath(QStringLiteral("sigle.xyz"));
    const QString utf16 = QStringLiteral("è scritto in UTF-16 (Unicode), non come testo ANSI: "
                                         "salvarlo di nuovo come testo ANSI.");
    struct Caso {
        const char* nome;
        std::function<QString()> prepara; // the list's path, made as the case needs
        QString perche;                   // after "Impossibile leggere il file '<path>': "
    };
    // Builds a preparer that writes the given bytes to lista. dati is captured by value because
    // the preparer runs later, after this call has returned.
    const auto file = [&](const QByteArray& dati) {
        return [&lista, dati] {
            scriviFile(lista, dati);
            return lista;
        };
    };
    // The byte arrays give their lengths explicitly because they hold zero bytes; without a
    // length, QByteArray would stop at the first zero.
    std::vector<Caso> casi = {
        {"cartella",
         [&] {
             QDir().mkpath(lista);
             return lista;
         },
         QStringLiteral("è una cartella, non un file.")},
        {"UTF-16 LE con BOM", file(QByteArray("\xFF\xFEX\0001\0\r\0\n\0", 10)), utf16},
        {"UTF-16 BE con BOM", file(QByteArray("\xFE\xFF\0X\0001\0\r\0\n", 10)), utf16},
        {"UTF-16 LE senza BOM", file(QByteArray("C\0000\0001\0\r\0\n\0C\0000\0002\0\r\0\n\0", 20)),
         utf16},
        {"UTF-16 BE senza BOM", file(QByteArray("\0C\0000\0001\0\r\0\n", 10)), utf16},
        {"byte nullo nella seconda riga", file(QByteArray("X\r\nY\0Z\r\nW\r\n", 11)),
         QStringLiteral("la riga 2 contiene un carattere nullo (byte 0): non è un file di testo "
                        "ANSI.")},
        // The kernel refuses to read this one from its start.
        {"errore di lettura", [] { return QStringLiteral("/proc/self/mem"); },
         QStringLiteral("errore del disco o della rete.")},
    };
    // The case with no read permission is added only when the test is not run as root, since root
    // can read the file whatever its permissions.
    if (::geteuid() != 0)
        casi.push_back({"senza permesso di lettura",
                        [&] {
                            scriviFile(lista, "X\r\n");
                            QFile::setPermissions(lista, QFileDevice::WriteOwner);
                            return lista;
                        },
                        QStringLiteral("accesso negato (mancano i permessi di lettura).")});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Removes lista both as a folder (left by the first case) and as a file, so every case
        // starts with nothing at that path.
        QDir(lista).removeRecursively();
        QFile::remove(lista);
        const QString percorso = c.prepara();
        try {
            admin::leggiRighe(percorso);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrPathFileAccess);
            EXPECT_EQ(s(e.description()),
                      s(QStringLiteral("Impossibile leggere il file '%1': %2")
                            .arg(QDir::toNativeSeparators(percorso), c.perche)));
        }
    }
    // A missing list is a different error, ErrFileNotFound, with a message of its own instead of
    // the "cannot read" one.
    QFile::remove(lista);
    try {
        admin::leggiRighe(lista);
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrFileNotFound);
        EXPECT_EQ(s(e.description()), s(QStringLiteral("Impossibile trovare il file '%1'.")
                                            .arg(QDir::toNativeSeparators(lista))));
    }
    // Other control characters are the line's own: the run quotes them visibly.
    scriviFile(lista, "X\x01\r\n\x1B\r\n");
    // Only the zero byte is refused; other control bytes stay in their lines.
    EXPECT_EQ(admin::leggiRighe(lista),
              QStringList({QStringLiteral("X\x01"), QStringLiteral("\x1B")}));
}

} // namespace

// The file begins with a mark before X, and a second mark stands before Y.
TEST_F(Aggiornamento, AByteOrderMarkAtTheStartOfAListIsNoPartOfTheFirstName)
{
    const QString lista = mdbPath(QStringLiteral("sigle.bom"));
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBFX\r\n\xEF\xBB\xBFY\r\n");
    f.close();
    // Only the mark that opens the file goes: one inside is the line's own.
    EXPECT_EQ(admin::leggiRighe(lista), QStringList({QStringLiteral("X"), QStringLiteral("ï»¿Y")}));
}
