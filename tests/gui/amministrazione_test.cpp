// The administrator's commands of the "&Utilità" menu: the loaders and the report of the
// delivery functions used, each behind the login.

#include "model/modulevelkeditor.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "shell/mdieditorvelk.h"
#include "support/catalogofixture.h"
#include "support/esportazione.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;
using test::contenuto;
using test::FinestraModale;
using test::ScriptedDialogs;

namespace {

// The three ways a test answers the login: the password typed and OK pressed, the Cancel button,
// or the window's close box with neither button.
enum class Login { Password, Cancel, CloseBox };

// Answers the login as the user would; any other modal window is recorded and closed.
struct Modali {
    explicit Modali(Login risposta = Login::Password) : login(risposta) {}

    // Which of the three answers every login dialog reached by this handler gets.
    Login login;
    // Counts the login dialogs seen, so a test can check that a command asked for the login
    // exactly once.
    int logins = 0;
    // Titles of the non-login dialogs, in the order they appeared.
    QStringList titoli;
    // Text of the "txtErrori" box of each non-login dialog that has one; dialogs without it add
    // nothing here.
    QStringList testi;

    // Handler for each modal dialog; its return value is taken from d.result() after the dialog
    // has been answered.
    int operator()(QDialog& d)
    {
        if (d.objectName() == QLatin1String("frmLogin")) {
            ++logins;
            d.show();
            switch (login) {
            case Login::Password:
                d.findChild<QLineEdit*>(QStringLiteral("txtPassword"))
                    ->setText(QStringLiteral("$pune$"));
                d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                break;
            case Login::Cancel:
                d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                break;
            case Login::CloseBox:
                // Closing the window presses no button, so the result is whatever the dialog holds
                // after close(); the tests treat it as a refusal.
                d.close();
                break;
            }
            return d.result();
        }
        // Any other dialog is logged and then rejected, so no test is left waiting on a window it
        // did not expect.
        titoli << d.windowTitle();
        if (auto* testo = d.findChild<QPlainTextEdit*>(QStringLiteral("txtErrori")))
            testi << testo->toPlainText();
        d.reject();
        return d.result();
    }
};

class Amministrazione : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fresh module means no archive and no file path carry over from an earlier test;
        // TearDown resets it again.
        modulo() = ModuleVelkEditor{};
        // Puts the administrator password back to its default, so a password set by another test
        // cannot change the login's outcome.
        resetSetting(Setting::AdminPassword);
        // The loaders read their sources from this folder, which is the test's temporary
        // directory.
        setSetting(Setting::ClassificationFolder, m_classificazione.path());
        QFile::copy(test::templateArchivePath(), mdbPath(kTemplateArchive));
        QFile::copy(test::cataloguePath(), mdbPath(kCatalogueArchive));
        // The copied catalogue is made readable and writable by the owner, so the catalogue loader
        // can write to it.
        QFile::setPermissions(mdbPath(kCatalogueArchive), QFile::ReadOwner | QFile::WriteOwner);
        {
            // The block ends the handle's life before any loader opens the same file.
            auto db = db::Database::open(sorgente(), db::Database::OpenMode::Create);
            // Each source table gets one row, so each loader has something to write into its
            // target.
            db->executeScript(QStringLiteral(
                "PRAGMA application_id = 0;"
                "CREATE TABLE TabLegame (NS TEXT, nD TEXT);"
                "CREATE TABLE TabDescrittore (id TEXT, Descrittore TEXT);"
                "CREATE TABLE TabSistematico (id TEXT, sigla TEXT, SiglaC TEXT, Sistematico TEXT);"
                "INSERT INTO TabLegame VALUES ('Z0101', 'Z0001');"
                "INSERT INTO TabDescrittore VALUES ('Z0003', 'Nuovo descrittore');"
                "INSERT INTO TabSistematico VALUES ('Z0101', 'Z', 'ZZ', 'Nuovo sistematico');"));
        }
        QFile testo(
            QDir(m_classificazione.path()).filePath(QStringLiteral("DescrittoriA2000.txt")));
        ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
        // Written in the ANSI code page with CR LF endings; "ABC" has only three characters, fewer
        // than six, so it is the single line the asterisk loader reports as not loaded.
        testo.write(toAnsi(QStringLiteral("Z0101 *libertà di stampa\r\nABC\r\n")));
        // The window is shown so that its menu actions can be triggered as the user would.
        m_window.show();
    }
    void TearDown() override
    {
        resetSetting(Setting::ClassificationFolder);
        modulo() = ModuleVelkEditor{};
    }

    QString sorgente() const
    {
        return QDir(m_classificazione.path()).filePath(QStringLiteral("classificazione.mdb"));
    }
    // Every file the loaders could touch, with its bytes.
    QMap<QString, QByteArray> istantanea() const
    {
        QMap<QString, QByteArray> files;
        // Only plain files of the three folders are taken, keyed by full path, so any added,
        // removed or changed file makes two snapshots differ.
        for (const QString& cartella : {mdbFolder(), m_classificazione.path(), dumpFolder()})
            for (const QString& nome : QDir(cartella).entryList(QDir::Files))
                files.insert(QDir(cartella).filePath(nome),
                             contenuto(QDir(cartella).filePath(nome)));
        return files;
    }
    // Finds the menu action by its object name and fires it directly.
    void trigger(const char* name) { m_window.menu(QString::fromLatin1(name))->trigger(); }

    test::CartellaProgramma m_cartella;
    QTemporaryDir m_classificazione;
    MDIEditorVelk m_window;
};

// The five loaders, every one of them behind the login.
const char* const kCaricatori[] = {"mnuCaricaTabLegami", "mnuCaricaTabDescrittori",
                                   "mnuCaricaTabDescrittoriAsteriscati", "mnuCaricaTabSistematici",
                                   "mnuCatalogoNorme"};

TEST_F(Amministrazione, ARefusedLoginOpensNothingAndChangesNoFile)
{
    const auto prima = istantanea();
    // Two ways of refusing times five loaders gives ten runs; each must ask once, show the
    // no-rights message, change no file and leave no database path.
    for (const Login login : {Login::Cancel, Login::CloseBox})
        for (const char* comando : kCaricatori) {
            Modali modali(login);
            FinestraModale finestra(std::ref(modali));
            ScriptedDialogs script;
            script.expectMessage(QStringLiteral("Non hai i diritti per accedere"));
            trigger(comando);
            EXPECT_TRUE(script.done()) << comando;
            EXPECT_EQ(modali.logins, 1) << comando;
            EXPECT_EQ(istantanea(), prima) << comando;
            EXPECT_TRUE(modulo().pathDatabase.isEmpty()) << comando;
        }
}

TEST_F(Amministrazione, EachLoaderChangesOnlyItsTargetAndNeverTheOpenArchive)
{
    // An archive is opened first, so the loaders run while it is open and must not write to it.
    const QString archivio = test::copyTemplate(mdbFolder(), QStringLiteral("consegna.mdb"));
    {
        ScriptedDialogs script;
        script.expectFile(archivio);
        trigger("mnuFileApri");
        ASSERT_TRUE(modulo().archivioAperto());
    }
    for (const char* comando : kCaricatori) {
        const auto prima = istantanea();
        Modali modali;
        FinestraModale finestra(std::ref(modali));
        ScriptedDialogs script;
        // What a load leaves out is told at its end.
        if (QLatin1String(comando) == QLatin1String("mnuCaricaTabDescrittoriAsteriscati"))
            script.expectMessage(
                QStringLiteral("Righe non caricate perché più corte di sei "
                               "caratteri (codice, separatore e descrittore): 1."));
        trigger(comando);
        EXPECT_TRUE(script.done()) << comando;
        // The wait cursor must be used at least once and be fully restored, depth zero, at the
        // end.
        EXPECT_GT(script.waitCursorUses(), 0) << comando;
        EXPECT_EQ(script.waitCursorDepth(), 0) << comando;

        const auto dopo = istantanea();
        // The catalogue loader writes the catalogue archive; the other four write the template
        // archive.
        const QString cambiato = QLatin1String(comando) == QLatin1String("mnuCatalogoNorme")
                                     ? mdbPath(kCatalogueArchive)
                                     : mdbPath(kTemplateArchive);
        // Each file is changed if and only if it is the loader's target, so the open archive and
        // the sources keep their bytes.
        for (auto it = prima.cbegin(); it != prima.cend(); ++it)
            EXPECT_EQ(dopo.value(it.key()) != it.value(), it.key() == cambiato)
                << comando << " " << it.key().toStdString();
        // Equal key lists mean no file was added or removed.
        EXPECT_EQ(dopo.keys(), prima.keys()) << comando;
    }
    EXPECT_TRUE(modulo().archivioAperto());
    EXPECT_EQ(modulo().dbArchivio->path(), archivio);
    // The catalogue loader, last, names the catalogue as the file last opened.
    EXPECT_EQ(modulo().pathDatabase, mdbPath(kCatalogueArchive));
}

TEST_F(Amministrazione, AFailedLoadTellsWhyAndLeavesTheTemplateAsItWas)
{
    // The source is rebuilt with TabLegame lacking its "nD" column, so the links loader must fail.
    QFile::remove(sorgente());
    auto db = db::Database::open(sorgente(), db::Database::OpenMode::Create);
    db->executeScript(
        QStringLiteral("PRAGMA application_id = 0; CREATE TABLE TabLegame (NS TEXT);"));
    db->close();
    const auto prima = istantanea();
    Modali modali;
    FinestraModale finestra(std::ref(modali));
    ScriptedDialogs script;
    // The message names the file with the platform's native separators.
    script.expectMessage(QStringLiteral("Nella tabella 'TabLegame' del file '%1' manca la colonna "
                                        "'nD'.")
                             .arg(QDir::toNativeSeparators(sorgente())));
    trigger("mnuCaricaTabLegami");
    EXPECT_TRUE(script.done());
    // After the failure every file, the template included, keeps its bytes.
    EXPECT_EQ(istantanea(), prima);
}

// An archive of the "mdb" folder whose delivery row holds `flags`, opened in the main window.
struct CasoControllo {
    // Names the test instance.
    const char* nome;
    // One map per TabInfo row, pairing a column name with the value to store in it.
    QVector<QVariantMap> righe;
    // The expected report text, lines joined with CR LF.
    QString testo;
};

class Controllo : public Amministrazione, public ::testing::WithParamInterface<CasoControllo> {};

TEST_P(Controllo, ShowsTheFunctionsUsedInTheTextWindow)
{
    const QString archivio = test::copyTemplate(mdbFolder(), QStringLiteral("consegna.mdb"));
    {
        auto db = db::Database::open(archivio);
        // TabInfo is emptied and then refilled with one row per map: the row is inserted with
        // Consegna 'ABC', then each column is set on that new row through last_insert_rowid().
        db->execute(QStringLiteral("DELETE FROM TabInfo"));
        for (const QVariantMap& riga : GetParam().righe) {
            db->execute(QStringLiteral("INSERT INTO TabInfo (Consegna) VALUES ('ABC')"));
            for (auto it = riga.cbegin(); it != riga.cend(); ++it)
                db->execute(QStringLiteral("UPDATE TabInfo SET %1 = ?1 WHERE rowid = "
                                           "last_insert_rowid()")
                                .arg(it.key()),
                            {it.value()});
        }
        db->close();
        ScriptedDialogs script;
        script.expectFile(archivio);
        trigger("mnuFileApri");
    }
    // The bytes are taken after opening and compared after closing, so the report may only read
    // the archive.
    const QByteArray prima = contenuto(archivio);
    Modali modali;
    FinestraModale finestra(std::ref(modali));
    trigger("mnuUtilitaControllo");
    // Exactly one other dialog must appear, the error-view window.
    EXPECT_EQ(modali.titoli, QStringList{QStringLiteral("Visualizzazione errori")});
    ASSERT_EQ(modali.testi.size(), 1);
    // The box shows lines; the text handed over keeps its CR LF.
    EXPECT_EQ(modali.testi.first().toStdString(),
              QString(GetParam().testo)
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                  .toStdString());
    // Unlike the box, the module's text keeps the CR LF line endings.
    EXPECT_EQ(modulo().testoFinestra.toStdString(), GetParam().testo.toStdString());
    modulo().dbArchivio->close();
    EXPECT_EQ(contenuto(archivio), prima);
}

const QString kTitolo = QStringLiteral("Sono stati utilizzate le seguenti funzioni:");

// The second case sets consistenze before prospetto yet expects prospetto listed first, and its
// CELEX value " 1", with a leading space, is not listed; a row with no flags gives the heading
// alone, with no trailing line break.
INSTANTIATE_TEST_SUITE_P(
    Amministrazione, Controllo,
    ::testing::Values(CasoControllo{"DueFunzioni",
                                    {{{"Storico", "1"}, {"StampaCompleta", "1"}}},
                                    kTitolo + "\r\n'Storico'\r\n'Stampa completa'"},
                      CasoControllo{
                          "ProspettoPrimaDelleConsistenze",
                          {{{"StampaConsistenze", "1"}, {"StampaProspetto", "1"}, {"CELEX", " 1"}}},
                          kTitolo + "\r\n'Stampa prospetto'\r\n'Stampa consistenze'"},
                      CasoControllo{"Nessuna", {QVariantMap{}}, kTitolo}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Amministrazione, ControlloWithoutLoginOrWithoutArchiveReadsNothing)
{
    // A preset text shows whether either refusal overwrites the module's window text.
    modulo().testoFinestra = QStringLiteral("prima");
    {
        // Refusing the login must show the no-rights message and open no report window.
        Modali modali(Login::Cancel);
        FinestraModale finestra(std::ref(modali));
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Non hai i diritti per utilizzare alla funzione"));
        trigger("mnuUtilitaControllo");
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(modali.titoli.isEmpty());
    }
    {
        // The login succeeds, but SetUp opens no archive, so the command stops at the no-archive
        // message.
        Modali modali;
        FinestraModale finestra(std::ref(modali));
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Nessun archivio aperto: aprire l'archivio di cui "
                                            "vedere le funzioni utilizzate."));
        trigger("mnuUtilitaControllo");
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(modali.titoli.isEmpty());
    }
    EXPECT_EQ(modulo().testoFinestra, QStringLiteral("prima"));
}

} // namespace
