// The outputs of a run that belong together take their files' places as one set: a program
// killed at any step of that leaves every file as it was or whole, and what the next output in
// the folder or the program's start does first makes the set all old or all new.

#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/paths.h"
#include "platform/sostituzione.h"
#include "platform/textfile.h"
#include "support/archivebuilder.h"
#include "support/esportazione.h"
#include "support/fixtures.h"
#include "support/provecrash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace velk;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

void scriviFile(const QString& path, const QByteArray& dati)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(path);
    f.write(dati);
}

// What a folder holds besides the outputs: working copies and records.
QStringList avanzi(const QString& cartella)
{
    return QDir(cartella).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

bool conRegistro(const QString& cartella, const QString& estensione)
{
    return !QDir(cartella)
                .entryList({QStringLiteral("~sostituzioni.*") + estensione},
                           QDir::Files | QDir::Hidden)
                .isEmpty();
}

// A program folder with two copies of a small synthetic archive (C01, C02) and the list
// "sigle.abc" naming them, shared by the kills of every kind of output.
class CommitPerPassi : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        s_modello = new QTemporaryDir;
        s_cartella = new QTemporaryDir;
        const QString sintetico = QDir(s_modello->path()).filePath(QStringLiteral("s.mdb"));
        test::generateSyntheticArchive(sintetico, test::templateArchivePath(), 20, 7);
        test::preparaCartellaUscite(s_cartella->path(), sintetico, 2);
    }
    static void TearDownTestSuite()
    {
        delete s_cartella;
        delete s_modello;
    }

    static QString dump() { return QDir(s_cartella->path()).filePath(QStringLiteral("dump")); }

    // The child's output of kind `tipo` (see archivio_figlio.cpp), killed at step `passo` of
    // its commit (-1: never); true when it was killed there.
    static bool esegui(const QString& tipo, int passo)
    {
        const QString x = tipo == QLatin1String("isis")
                              ? QStringLiteral("sigle.abc")
                              : QDir(s_cartella->path()).filePath(QStringLiteral("mdb/C01.mdb"));
        QProcess figlio;
        figlio.start(
            QStringLiteral(VELK_ARCHIVIO_FIGLIO),
            {QStringLiteral("passo"), QString::number(passo), tipo, s_cartella->path(), x});
        EXPECT_TRUE(figlio.waitForFinished(120000));
        if (figlio.exitStatus() == QProcess::CrashExit)
            return true;
        EXPECT_EQ(figlio.readAllStandardOutput().trimmed(), "fatto")
            << figlio.readAllStandardError().toStdString();
        return false;
    }

    static QTemporaryDir* s_modello;
    static QTemporaryDir* s_cartella;
};

QTemporaryDir* CommitPerPassi::s_modello = nullptr;
QTemporaryDir* CommitPerPassi::s_cartella = nullptr;

TEST_F(CommitPerPassi, AKillAtEachStepLeavesEveryFileOldOrWholeAndTheSetAllOldOrAllNew)
{
    // The dump and the three error files of the ISIS export: new files, appended files, and the
    // files of a batch run over two archives.
    const char* const tipi[][2] = {{"esporta", "C01"}, {"accoda", "abc"}, {"isis", "abc"}};
    const QDir cartella(dump());
    for (const auto& [tipoC, estensione] : tipi) {
        const QString tipo = QString::fromLatin1(tipoC);
        SCOPED_TRACE(s(tipo));
        QStringList nomi;
        for (const char* nome : {"qombdump isis.", "errori.", "errClasse.", "errFonte."})
            nomi << QString::fromLatin1(nome) + QString::fromLatin1(estensione);
        QList<QByteArray> vecchi;
        for (const QString& nome : nomi)
            vecchi << "prima della corsa: " + nome.toUtf8() + "\r\n";
        const auto ripristina = [&] {
            for (const QString& nome : cartella.entryList(QDir::Files | QDir::Hidden))
                QFile::remove(cartella.filePath(nome));
            for (qsizetype i = 0; i < nomi.size(); ++i)
                scriviFile(cartella.filePath(nomi[i]), vecchi[i]);
        };
        const auto file = [&] {
            QList<QByteArray> ora;
            for (const QString& nome : nomi)
                ora << test::contenuto(cartella.filePath(nome));
            return ora;
        };

        ripristina();
        ASSERT_FALSE(esegui(tipo, -1));
        const QList<QByteArray> nuovi = file();
        for (qsizetype i = 0; i < nomi.size(); ++i)
            ASSERT_NE(nuovi[i], vecchi[i]) << s(nomi[i]);
        EXPECT_EQ(avanzi(dump()), QStringList());

        // Steps 0 to 2 come before the record has its name, 3 to 7 after it and up to the last
        // of the four renames, 8 once the record is gone.
        for (int passo = 0; passo <= 8; ++passo) {
            SCOPED_TRACE(passo);
            ripristina();
            ASSERT_TRUE(esegui(tipo, passo));
            const QList<QByteArray> dopo = file();
            int giaNuovi = 0;
            for (qsizetype i = 0; i < nomi.size(); ++i) {
                EXPECT_TRUE(dopo[i] == vecchi[i] || dopo[i] == nuovi[i]) << s(nomi[i]);
                giaNuovi += dopo[i] == nuovi[i] ? 1 : 0;
            }
            EXPECT_EQ(giaNuovi, std::clamp(passo - 3, 0, 4));
            EXPECT_EQ(conRegistro(dump(), QStringLiteral(".tmp")), passo == 1 || passo == 2);
            EXPECT_EQ(conRegistro(dump(), QStringLiteral(".rec")), passo >= 3 && passo <= 7);

            // The program's start completes the set; an output in the folder does that and
            // removes what the kill left besides.
            if (passo % 2 == 1) {
                completaSostituzioni(dump());
                EXPECT_FALSE(conRegistro(dump(), QStringLiteral(".rec")));
                EXPECT_EQ(file(), passo >= 3 ? nuovi : vecchi);
            }
            sistemaCartellaUscite(dump());
            EXPECT_EQ(file(), passo >= 3 ? nuovi : vecchi);
            EXPECT_EQ(avanzi(dump()), QStringList());
        }

        // A run killed between two renames, then the list run again: the next run completes the
        // set first, so every file holds the two runs' parts, none of them twice.
        if (tipo == QLatin1String("isis")) {
            ripristina();
            ASSERT_TRUE(esegui(tipo, 5));
            ASSERT_FALSE(esegui(tipo, -1));
            const QList<QByteArray> dopo = file();
            for (qsizetype i = 0; i < nomi.size(); ++i)
                EXPECT_EQ(dopo[i], nuovi[i] + nuovi[i].sliced(vecchi[i].size())) << s(nomi[i]);
            EXPECT_EQ(avanzi(dump()), QStringList());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Records as another program may have left them

// Two files, their working copies and a record naming them, in a folder of their own.
class Registro : public ::testing::Test {
  protected:
    void SetUp() override
    {
        scriviFile(percorso(QStringLiteral("a.txt")), "a vecchio");
        scriviFile(percorso(QStringLiteral("b.txt")), "b vecchio");
        scriviFile(percorso(QStringLiteral("~a.txt.Aaaaa1.tmp")), "a nuovo");
        scriviFile(percorso(QStringLiteral("~b.txt.Bbbbb2.tmp")), "b nuovo");
    }

    QString percorso(const QString& nome) const { return QDir(m_dir.path()).filePath(nome); }
    QString registro() const { return percorso(QStringLiteral("~sostituzioni.Ccccc3.rec")); }
    QByteArray file() const
    {
        return test::contenuto(percorso(QStringLiteral("a.txt"))) + ", " +
               test::contenuto(percorso(QStringLiteral("b.txt")));
    }

    static constexpr const char* kIntero = "VelkEditor sostituzioni 1\n"
                                           "~a.txt.Aaaaa1.tmp\ta.txt\n"
                                           "~b.txt.Bbbbb2.tmp\tb.txt\n"
                                           "fine 2\n";
    QTemporaryDir m_dir;
};

TEST_F(Registro, OnlyAWholeRecordOfItsOwnCopiesIsActedOn)
{
    const std::pair<const char*, QByteArray> casi[] = {
        {"intero", kIntero},
        {"vuoto", ""},
        {"solo l'intestazione", "VelkEditor sostituzioni 1\n"},
        {"nessuna copia", "VelkEditor sostituzioni 1\nfine 0\n"},
        {"senza la fine", "VelkEditor sostituzioni 1\n~a.txt.Aaaaa1.tmp\ta.txt\n"},
        {"fine che non conta le righe",
         "VelkEditor sostituzioni 1\n~a.txt.Aaaaa1.tmp\ta.txt\nfine 2\n"},
        {"ultima riga tronca", QByteArray(kIntero).chopped(1)},
        {"altra intestazione", QByteArray(kIntero).replace("sostituzioni 1", "sostituzioni 2")},
        {"copia di un altro file",
         "VelkEditor sostituzioni 1\n~b.txt.Bbbbb2.tmp\ta.txt\n~a.txt.Aaaaa1.tmp\tb.txt\nfine 2\n"},
        {"file in un'altra cartella",
         "VelkEditor sostituzioni 1\n~a.txt.Aaaaa1.tmp\t../a.txt\nfine 1\n"},
    };
    for (const auto& [nome, testo] : casi) {
        SCOPED_TRACE(nome);
        SetUp();
        scriviFile(registro(), testo);
        sistemaCartellaUscite(m_dir.path());
        EXPECT_EQ(file(), testo == kIntero ? "a nuovo, b nuovo" : "a vecchio, b vecchio");
        EXPECT_EQ(avanzi(m_dir.path()), QStringList());
    }
}

TEST_F(Registro, ASetAnotherProgramIsCommittingIsLeftToItAndItsCopiesKept)
{
    scriviFile(registro(), kIntero);
    const QStringList tutti = avanzi(m_dir.path());
    {
        FileLock altroProgramma;
        ASSERT_TRUE(altroProgramma.tryLock(registro()));
        sistemaCartellaUscite(m_dir.path());
        EXPECT_EQ(file(), "a vecchio, b vecchio");
        EXPECT_EQ(avanzi(m_dir.path()), tutti);
    }
    // Its program gone, the clean-up alone still keeps the copies it names for its completion.
    rimuoviCopieAbbandonate(m_dir.path());
    EXPECT_EQ(avanzi(m_dir.path()), tutti);
    sistemaCartellaUscite(m_dir.path());
    EXPECT_EQ(file(), "a nuovo, b nuovo");
    EXPECT_EQ(avanzi(m_dir.path()), QStringList());
}

TEST_F(Registro, ARenameRefusedKeepsTheSetPendingAndStopsTheNextOutputInTheFolder)
{
    scriviFile(registro(), kIntero);
    // b.txt is a folder with a file in it, which no rename replaces.
    const QString b = percorso(QStringLiteral("b.txt"));
    QFile::remove(b);
    ASSERT_TRUE(QDir().mkpath(b));
    scriviFile(QDir(b).filePath(QStringLiteral("dentro")), "x");
    const QString perche =
        QStringLiteral("Impossibile scrivere il file '%1': è una cartella, non un file.").arg(b);
    try {
        sistemaCartellaUscite(m_dir.path());
        ADD_FAILURE() << "completed";
    } catch (const Error& e) {
        EXPECT_EQ(s(e.description()), s(perche));
    }
    EXPECT_EQ(test::contenuto(percorso(QStringLiteral("a.txt"))), "a nuovo");
    EXPECT_EQ(avanzi(m_dir.path()), (QStringList{QStringLiteral("~b.txt.Bbbbb2.tmp"),
                                                 QStringLiteral("~sostituzioni.Ccccc3.rec")}));

    // An output written now would later be overwritten by the pending copy: it is not written.
    const QString c = percorso(QStringLiteral("c.txt"));
    try {
        scriviFileUscita(c, OutputFile::Mode::Replace, [](QIODevice* d) { d->write("c"); });
        ADD_FAILURE() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(s(e.description()), s(perche));
    }
    EXPECT_FALSE(QFile::exists(c));

    // The folder gone, the next output completes the set and then writes.
    ASSERT_TRUE(QDir(b).removeRecursively());
    scriviFileUscita(c, OutputFile::Mode::Replace, [](QIODevice* d) { d->write("c"); });
    EXPECT_EQ(file(), "a nuovo, b nuovo");
    EXPECT_EQ(test::contenuto(c), "c");
    EXPECT_EQ(avanzi(m_dir.path()), QStringList());
}

} // namespace
