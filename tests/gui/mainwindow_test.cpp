/*
 * Tests the main window's menus and archive commands by triggering its menu actions and checking
 * the menu states, the window title and the shared module state. The fixture points the program
 * folder at a temporary directory and copies the template archive in as the master archive, so
 * every test starts with a fresh "mdb" folder and no archive open. Dialogs are scripted:
 * ScriptedDialogs answers message boxes and file dialogs in the order they are queued, and
 * setDialogRunner drives a modal dialog through a callback. Each answer has to be queued before
 * the trigger that asks for it, and the runner is cleared afterwards so that a later dialog cannot
 * reuse it.
 */
#include "comandidocumento.h"
#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "gui/qtdialogs.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "shell/mdieditorvelk.h"
#include "support/archividanneggiati.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace velk;
using test::ScriptedDialogs;

namespace {

// The menus of the state table, in its column order; each state is a row of '1' (on), '0' (off).
const char* const kStateColumns[] = {
    "mnuFileApri", "mnuFileChiudi", "mnuFileNuovo",         "mnuAggiornamento", "mnuStampa",
    "mnuEsporta",  "mnuFinestra",   "mnuInterrogaCatalogo", "mnuUtilita"};
// Read against kStateColumns: at start-up only Apri, Nuovo, Interroga catalogo and Utilità are on,
// and every other column is off.
const char* const kStartUp = "101000011";
// With an archive open, Apri and Nuovo are off and the seven other columns are on.
const char* const kOpened = "010111111";
// After a new archive is created it is not opened, so this matches start-up except that Nuovo is
// off too (third character '0').
const char* const kCreated = "100000011";
// Closing an archive gives the same row as start-up, Nuovo included.
const char* const kClosed = "101000011";
// With the editor open only Chiudi, Finestra and Interroga catalogo stay on; Utilità goes off as
// well.
const char* const kEditor = "010000110";

// Compares the nine columns one by one, so `state` needs at least nine characters. mnuFile and
// mnuFileEsci lie outside the table and must be on in every state. A missing action stops only
// this helper, not the calling test.
void expectMenus(MDIEditorVelk& w, const char* state)
{
    // The bound of 9 is the number of entries in kStateColumns and the length of each state
    // string.
    for (int i = 0; i < 9; ++i) {
        QAction* action = w.menu(QString::fromLatin1(kStateColumns[i]));
        ASSERT_NE(action, nullptr) << kStateColumns[i];
        EXPECT_EQ(action->isEnabled(), state[i] == '1') << kStateColumns[i];
    }
    EXPECT_TRUE(w.menu(QStringLiteral("mnuFile"))->isEnabled());
    EXPECT_TRUE(w.menu(QStringLiteral("mnuFileEsci"))->isEnabled());
}

// Finds a dialog's child by object name and type, and records a failure that carries the name when
// none matches.
template <class T> T* child(QDialog& d, const char* name)
{
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void click(QDialog& d, const char* button)
{
    child<QPushButton>(d, button)->click();
}

// The two combo boxes get edit text rather than a chosen index, so a value that is not in their
// lists can be typed, as a user could.
void fillInformazione(QDialog& d, const QString& consegna, const QString& centro,
                      const QString& anno, const QString& inizio)
{
    child<QLineEdit>(d, "txtConsegna")->setText(consegna);
    child<QComboBox>(d, "ComboCentro")->setEditText(centro);
    child<QComboBox>(d, "ComboAProd")->setEditText(anno);
    child<QLineEdit>(d, "txtInizio")->setText(inizio);
}

// Consegna, NumInizio, IDCentroSpoglio and AnnoProduzione of an archive's delivery row.
QStringList datiConsegna(const QString& path)
{
    // Reads the row the TabInfo recordset is on just after opening, the one row a new archive
    // gets.
    auto db = openArchive(path);
    db::Recordset rs = db->openTable(QStringLiteral("TabInfo"));
    QStringList values;
    for (const char* column : {"Consegna", "NumInizio", "IDCentroSpoglio", "AnnoProduzione"})
        values << rs.text(QString::fromLatin1(column));
    return values;
}

// Gives an empty array when the file cannot be opened, so two unreadable files would compare
// equal.
QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Each test gets its own program folder and main window; the window is shown in SetUp, before the
// test body runs.
class MainWindowCommands : public ::testing::Test {
  protected:
    // An archive of the "mdb" folder with the given documents; its path.
    QString archivioConDocumenti(const QVector<qint64>& ids)
    {
        // The archive is closed before its path is returned, because the window refuses an archive
        // that another handle still holds (see ApriRefusesAnArchiveAnotherProgramHolds).
        auto db = test::archivioConDocumenti(mdbFolder(), QStringLiteral("1"), ids);
        const QString path = db->path();
        db->close();
        return path;
    }

    void SetUp() override
    {
        // setProgramFolder comes first, because ensureProgramFolders and mdbPath derive their
        // folders from it.
        modulo() = ModuleVelkEditor{};
        setProgramFolder(m_dir.path());
        ensureProgramFolders();
        // The template becomes the master archive, which is why mdbFiles always lists
        // "master.mdb".
        QFile::copy(test::templateArchivePath(), mdbPath(kTemplateArchive));
        m_window.show();
    }
    void TearDown() override
    {
        // The editor's child window is closed first, and the deferred deletes it posts are then
        // flushed, so no widget outlives the window or the reset module.
        if (QMdiSubWindow* editor = m_window.finestraDocumento())
            editor->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clearing the runner and the module keeps one test's callback and archive state from
        // reaching the next test.
        setDialogRunner({});
        modulo() = ModuleVelkEditor{};
        setProgramFolder({});
    }

    // menu throws std::invalid_argument on an unknown name (AnItemLookedUpByANameNotThereThrows),
    // so a misspelt name here fails the test instead of passing silently.
    void trigger(const char* name) { m_window.menu(QString::fromLatin1(name))->trigger(); }
    // "Apri database" answered with `path`.
    void apri(ScriptedDialogs& script, const QString& path)
    {
        // The file answer is queued before the trigger, since the file dialog is asked for during
        // the trigger itself.
        script.expectFile(path);
        trigger("mnuFileApri");
    }
    // "Nuovo database" after its file dialog was scripted, the delivery dialog run by `runner`.
    void nuovo(DialogRunner runner)
    {
        // The runner drives only the delivery dialog of this one trigger; it is cleared right
        // after, even when the dialog was never shown.
        setDialogRunner(std::move(runner));
        trigger("mnuFileNuovo");
        setDialogRunner({});
    }
    QStringList mdbFiles() const
    {
        // Hidden files are listed too, sorted by name, so any lock or temporary file left beside
        // the archives would make a comparison fail.
        return QDir(mdbFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_dir;
    MDIEditorVelk m_window;
};

const QString kNonCreato = QStringLiteral("Archivio nuovo non creato!");

} // namespace

// With no archive the title is the plain program name and the menus are in the start-up row.
TEST_F(MainWindowCommands, StartsWithNoArchiveAndItsMenuTree)
{
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Editore Velk"));
    expectMenus(m_window, kStartUp);
    const std::pair<const char*, const char*> captions[] = {
        {"mnuFileNuovi", "File  N&uovi"},
        {"mnuUtilita", "&Utilità"},
        {"mnuFinestra", "Fi&nestra"},
        {"mnuEsportaDBT", "&Formato ASCII ..."},
        {"mnuUtilitaHTML_HUDOC", "Stampa HT&ML per controllo HUDOC"},
        {"mnuUtilitaAggiornamentoConteggioDocumenti", "Conte&ggio documenti"},
        {"mnuUtilitaControllo", "Controllo"},
    };
    // Captions are compared with their '&' access-key markers, so a moved access letter counts as
    // a change.
    for (const auto& [name, caption] : captions) {
        QAction* action = m_window.menu(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption)) << name;
    }
    // The outputs wait for an archive; the administration and the batch runs need none.
    for (const char* archivio : {"mnuStampaCompleta", "mnuFormatoASCIIIsis"})
        EXPECT_FALSE(m_window.menu(QString::fromLatin1(archivio))->isEnabled()) << archivio;
    for (const char* utilita :
         {"mnuCaricaTabLegami", "mnuCatalogoNorme", "mnuUtilitaAggiornamentoISIS",
          "mnuUtilitaAggiornamentoModificaLista", "mnuUtilitaControllo"})
        EXPECT_TRUE(m_window.menu(QString::fromLatin1(utilita))->isEnabled()) << utilita;
    // collegaComando binds a new command to the item; triggering it must run that command.
    bool ran = false;
    m_window.collegaComando(QStringLiteral("mnuUtilitaControllo"), [&] { ran = true; });
    trigger("mnuUtilitaControllo");
    EXPECT_TRUE(ran);
}

namespace {

// A menu's items in display order, a submenu's items in brackets after its caption, "-" for a
// separator.
QString voci(const QMenu* menu)
{
    // Recurses into submenus, so the result shows the whole tree as one string.
    QStringList testi;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            testi << QStringLiteral("-");
        else if (a->menu())
            testi << a->text() + QStringLiteral(" [") + voci(a->menu()) + QLatin1Char(']');
        else
            testi << a->text();
    }
    return testi.join(QStringLiteral(", "));
}

} // namespace

TEST_F(MainWindowCommands, TheUtilitaMenuHoldsTheAdministrationAndTheBatchRunsInOrder)
{
    const QAction* utilita = m_window.menu(QStringLiteral("mnuUtilita"));
    ASSERT_NE(utilita->menu(), nullptr);
    // The whole Utilità tree, order and separators included, is compared as one string.
    EXPECT_EQ(voci(utilita->menu()).toStdString(),
              "&Classificazione ... [Carica tabella &legami, Carica tabella &descrittori, "
              "Carica tabella descrittori &asteriscati, Carica tabella &sistematici], -, "
              "Catalogo &norme ... [Carica tabella &norme], -, "
              "&Aggiornamento [&Esportazione [&Storico, &ISIS, &Cassazione, &Note, File n&uovi, "
              "&HTML per Celex, HTM&L per HUDOC, Conte&ggio documenti], "
              "&Modifica lista consegne], -, Controllo");
}

TEST_F(MainWindowCommands, ApriOpensAnArchiveAndChiudiClosesIt)
{
    const QString path = test::copyTemplate(mdbFolder(), QStringLiteral("consegna.mdb"));
    {
        ScriptedDialogs script;
        // The request's fields are checked inside the callback, when the window actually asks for
        // the file.
        script.expectFile(path, [](const FileDialogRequest& r) {
            EXPECT_EQ(r.title, QStringLiteral("Apri archivio"));
            EXPECT_EQ(r.filter, QStringLiteral("Database file (*.mdb)|*.mdb"));
            EXPECT_EQ(r.defaultExtension, QStringLiteral("mdb"));
            EXPECT_EQ(QDir(r.initialFolder).absolutePath(), QDir(mdbFolder()).absolutePath());
            EXPECT_TRUE(r.mustExist);
        });
        trigger("mnuFileApri");
        // The open reads the whole file: the hourglass shows while it lasts.
        EXPECT_EQ(script.waitCursorUses(), 1);
        // A depth of zero means each wait cursor that was set was also restored.
        EXPECT_EQ(script.waitCursorDepth(), 0);
    }
    // The title shows the path with native separators.
    const QString caption = QStringLiteral("Velk Editor (%1)").arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(m_window.windowTitle(), caption);
    EXPECT_TRUE(modulo().archivioAperto());
    EXPECT_EQ(modulo().pathDatabase, path);
    expectMenus(m_window, kOpened);

    trigger("mnuFileChiudi");
    EXPECT_FALSE(modulo().archivioAperto());
    // Closing leaves the last archive's path in the title; only the menus return to the closed
    // row.
    EXPECT_EQ(m_window.windowTitle(), caption);
    expectMenus(m_window, kClosed);

    // Closed already (by a batch run, say): the menus still go to the closed state, silently.
    {
        ScriptedDialogs script;
        apri(script, path);
    }
    // The archive is closed behind the window's back, so Chiudi then finds nothing to close and
    // must still reset the menus without a message.
    modulo().dbArchivio->close();
    trigger("mnuFileChiudi");
    expectMenus(m_window, kClosed);
}

TEST_F(MainWindowCommands, ApriRefusesACancelOrAFileThatIsNoArchive)
{
    const QString notAnArchive = test::makeNotAnArchive(mdbFolder());
    const QString missing = QDir(mdbFolder()).filePath(QStringLiteral("manca.mdb"));
    ScriptedDialogs script;
    // Three refusals in a row: a cancelled dialog, a file that is not an archive, and a path that
    // does not exist, each with its own message.
    script.expectFile(std::nullopt).expectMessage(QStringLiteral("È stato scelto Annulla."));
    trigger("mnuFileApri");
    script.expectFile(notAnArchive)
        .expectMessage(QStringLiteral("Formato di database non riconosciuto: '%1' non è un "
                                      "archivio dell'editore.")
                           .arg(notAnArchive));
    trigger("mnuFileApri");
    script.expectFile(missing).expectMessage(
        QStringLiteral("Impossibile trovare il file '%1'.").arg(missing));
    trigger("mnuFileApri");

    // After all three the window is still in its start-up state, with no archive and no stored
    // path.
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Editore Velk"));
    EXPECT_FALSE(modulo().dbArchivio);
    EXPECT_TRUE(modulo().pathDatabase.isEmpty());
    expectMenus(m_window, kStartUp);
}

TEST_F(MainWindowCommands, ApriRefusesEveryBadFileWithItsOwnMessageAndChangesNothing)
{
    // Each bad file is prepared in its own folder, and the folder's listing is compared before and
    // after, so a refusal must leave no lock or side file behind.
    for (const test::ArchivioDaRifiutare& caso : test::archiviDaRifiutare()) {
        SCOPED_TRACE(caso.nome.toStdString());
        QTemporaryDir cartella;
        const QString percorso = caso.prepara(cartella.path());
        const QStringList prima = test::contenutoCartella(cartella.path());
        ScriptedDialogs script;
        script.expectFile(percorso).expectMessage(caso.messaggio(percorso));
        trigger("mnuFileApri");
        EXPECT_TRUE(script.done());
        EXPECT_EQ(test::contenutoCartella(cartella.path()), prima);
        EXPECT_FALSE(modulo().dbArchivio);
        expectMenus(m_window, kStartUp);
    }
}

TEST_F(MainWindowCommands, ApriRefusesAFileItMayNotWrite)
{
    // Root can write a file whatever its permissions, so this check only holds for an ordinary
    // user.
    if (geteuid() == 0)
        GTEST_SKIP() << "files without write rights are refused to other users, not to root: the "
                        "core tests check them as a user without rights";
    QTemporaryDir cartella;
    const QString percorso = test::copyTemplate(cartella.path());
    // Owner read only: the file can be opened for reading but not written.
    QFile::setPermissions(percorso, QFileDevice::ReadOwner);
    ScriptedDialogs script;
    script.expectFile(percorso).expectMessage(
        QStringLiteral("Impossibile usare l'archivio '%1': il file è in sola lettura. Il programma "
                       "deve poterlo modificare.")
            .arg(percorso));
    trigger("mnuFileApri");
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(modulo().dbArchivio);
}

TEST_F(MainWindowCommands, ApriRefusesAnArchiveAnotherProgramHolds)
{
    QTemporaryDir cartella;
    const QString percorso = test::copyTemplate(cartella.path());
    // This handle plays the other program: while it is open the window must refuse the file.
    auto altroProgramma = openArchive(percorso);
    ScriptedDialogs script;
    script.expectFile(percorso).expectMessage(
        QStringLiteral("Impossibile utilizzare il file: è già in uso da un altro programma (%1).")
            .arg(percorso));
    trigger("mnuFileApri");
    EXPECT_TRUE(script.done());
    expectMenus(m_window, kStartUp);
    // Once the handle is released the same path opens, showing that the first refusal was only
    // because the file was held.
    altroProgramma->close();
    apri(script, percorso);
    EXPECT_TRUE(script.done());
    ASSERT_TRUE(modulo().dbArchivio);
    EXPECT_EQ(modulo().dbArchivio->path(), percorso);
}

TEST_F(MainWindowCommands, NuovoDatabaseCreatesTheArchiveWithItsDeliveryRow)
{
    const QString path = QDir(mdbFolder()).filePath(QStringLiteral("nuova.mdb"));
    ScriptedDialogs script;
    script.expectFile(path, [](const FileDialogRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Nuovo archivio"));
        EXPECT_EQ(r.filter, QStringLiteral("Database file (*.mdb)|*.mdb"));
        EXPECT_TRUE(r.promptCreate);
        EXPECT_FALSE(r.mustExist);
    });
    setDialogRunner([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Informazione consegna"));
        auto* centro = child<QComboBox>(d, "ComboCentro");
        auto* anno = child<QComboBox>(d, "ComboAProd");
        // The expected count of 35 and the two placeholder texts are what the dialog must show
        // before anything is chosen.
        EXPECT_EQ(centro->count(), 35);
        EXPECT_EQ(centro->currentText(), QStringLiteral("Centro spoglio"));
        EXPECT_EQ(anno->currentText(), QStringLiteral("Anno produzione"));
        // The year list is relative to today: in 2025 the first item would be 2024 and the sixth
        // 2029.
        const int year = QDate::currentDate().year();
        EXPECT_EQ(anno->itemText(0), QString::number(year - 1));
        EXPECT_EQ(anno->itemText(5), QString::number(year + 4));
        fillInformazione(d, QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("2025"),
                         QStringLiteral("0100"));
        click(d, "cmdOK");
        return d.result();
    });
    trigger("mnuFileNuovo");
    setDialogRunner({});

    expectMenus(m_window, kCreated);
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Editore Velk"));
    EXPECT_FALSE(modulo().archivioAperto());
    // The delivery and the centre are stored in upper case ("abc" becomes "ABC"), while the start
    // number keeps its leading zero ("0100"), so it is stored as text.
    EXPECT_EQ(datiConsegna(path), (QStringList{QStringLiteral("ABC"), QStringLiteral("0100"),
                                               QStringLiteral("B"), QStringLiteral("2025")}));
    // Only the new archive has been added to the folder.
    EXPECT_EQ(mdbFiles(), (QStringList{QStringLiteral("master.mdb"), QStringLiteral("nuova.mdb")}));

    // "Nuovo database" stays off until an archive has been opened and closed.
    apri(script, path);
    trigger("mnuFileChiudi");
    EXPECT_TRUE(m_window.menu(QStringLiteral("mnuFileNuovo"))->isEnabled());
}

TEST_F(MainWindowCommands, NuovoDatabaseGivenUpCreatesNothing)
{
    const QString path = QDir(mdbFolder()).filePath(QStringLiteral("nuova.mdb"));
    ScriptedDialogs script;
    // The file dialog cancelled: nothing at all; an empty name: refused.
    script.expectFile(std::nullopt);
    trigger("mnuFileNuovo");
    script.expectFile(QString()).expectMessage(QStringLiteral("Nome archivio non valido"));
    trigger("mnuFileNuovo");

    // Each give-up below expects the same file answer followed by the same "not created" message
    // box.
    const auto nonCreato = [&] {
        script.expectFile(path).expectMessage(kNonCreato, Buttons::Ok, Icon::Information,
                                              kApplicationTitle, Answer::Ok);
    };
    nonCreato();
    // Cancel in the delivery dialog, with every field filled, still creates nothing.
    nuovo([](QDialog& d) {
        fillInformazione(d, QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("2025"),
                         QStringLiteral("1"));
        click(d, "cmdAnnulla");
        return d.result();
    });
    nonCreato();
    // The close box counts as giving up, just as Cancel does.
    nuovo([](QDialog& d) {
        d.show();
        fillInformazione(d, QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("2025"),
                         QStringLiteral("1"));
        d.close();
        return d.result();
    });
    // Incomplete data, and the user chooses not to complete them.
    script.expectFile(path)
        .expectMessage(QStringLiteral("Informazioni incomplete!"), Buttons::Ok, Icon::Information,
                       kApplicationTitle, Answer::Ok)
        .expectMessage(QStringLiteral("Vuoi completare le informazioni (oppure uscire "
                                      "abbandonando l'operazione di 'Nuovo archivio')?"),
                       Buttons::YesNo, Icon::None, QStringLiteral("Attenzione"), Answer::No)
        .expectMessage(kNonCreato, Buttons::Ok, Icon::Information, kApplicationTitle, Answer::Ok);
    // The placeholder "Centro spoglio" left as the centre counts as missing data; answering No to
    // completing it gives up the whole command.
    nuovo([](QDialog& d) {
        fillInformazione(d, QStringLiteral("abc"), QStringLiteral("Centro spoglio"),
                         QStringLiteral("2025"), QStringLiteral("1"));
        click(d, "cmdOK");
        return d.result();
    });

    // None of the give-ups left a file, and the menus are unchanged.
    EXPECT_EQ(mdbFiles(), QStringList{QStringLiteral("master.mdb")});
    expectMenus(m_window, kStartUp);
}

TEST_F(MainWindowCommands, NuovoDatabaseKeepsTheDialogOpenUntilTheDataAreRight)
{
    const QString path = QDir(mdbFolder()).filePath(QStringLiteral("nuova.mdb"));
    ScriptedDialogs script;
    script.expectFile(path)
        .expectMessage(QStringLiteral("Informazioni incomplete!"), Buttons::Ok, Icon::Information,
                       kApplicationTitle, Answer::Ok)
        .expectMessage(QStringLiteral("Vuoi completare le informazioni (oppure uscire "
                                      "abbandonando l'operazione di 'Nuovo archivio')?"),
                       Buttons::YesNo, Icon::None, QStringLiteral("Attenzione"), Answer::Yes)
        .expectMessage(QStringLiteral("La consegna dà il nome ai file della consegna: non può "
                                      "contenere i caratteri / \\ : * ? \" < > | né due punti "
                                      "di seguito (..)."));
    // One run of the dialog through three OKs: an empty start number is refused and Yes keeps the
    // dialog open; "../x" is refused and selected for retyping; the third set is accepted.
    nuovo([](QDialog& d) {
        d.show();
        fillInformazione(d, QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("2025"),
                         QString());
        click(d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        fillInformazione(d, QStringLiteral("../x"), QStringLiteral("b"), QStringLiteral("2025"),
                         QStringLiteral("7"));
        click(d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(child<QLineEdit>(d, "txtConsegna")->selectedText(), QStringLiteral("../x"));
        // A "|" inside a value shifts nothing.
        fillInformazione(d, QStringLiteral("q7"), QStringLiteral("b"), QStringLiteral("2025"),
                         QStringLiteral("7|8"));
        click(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // The start number "7|8" is stored whole, with the fields after it in their own columns.
    EXPECT_EQ(datiConsegna(path), (QStringList{QStringLiteral("Q7"), QStringLiteral("7|8"),
                                               QStringLiteral("B"), QStringLiteral("2025")}));
}

TEST_F(MainWindowCommands, NuovoDatabaseRefusesAnExistingName)
{
    const QString existing = test::copyTemplate(mdbFolder(), QStringLiteral("consegna.mdb"));
    // The hash taken before and after shows the existing file was not touched at all.
    const QByteArray before = digest(existing);
    ScriptedDialogs script;
    script.expectFile(existing).expectMessage(
        QStringLiteral("Il file '%1' esiste già: per un archivio nuovo scegliere un nome che non "
                       "sia già in uso.")
            .arg(QDir::toNativeSeparators(existing)));
    // The runner fails the test if it runs: the name must be refused before any delivery data are
    // asked for.
    nuovo([](QDialog&) -> int {
        ADD_FAILURE() << "the delivery data were asked for an existing file";
        return QDialog::Rejected;
    });
    EXPECT_EQ(digest(existing), before);
    expectMenus(m_window, kStartUp);
}

TEST_F(MainWindowCommands, TheEditorSwitchesTheMenusOffWhileItIsOpen)
{
    const QString path = archivioConDocumenti({3});
    ScriptedDialogs script;
    apri(script, path);
    bool controllo = false;
    m_window.collegaComando(QStringLiteral("mnuUtilitaControllo"), [&] { controllo = true; });
    // Binding a command to the item turns it on while an archive is open; an item with no command
    // stays greyed.
    m_window.collegaComando(QStringLiteral("mnuStampaCompleta"), [] {});
    EXPECT_TRUE(m_window.menu(QStringLiteral("mnuStampaCompleta"))->isEnabled());

    trigger("mnuAggiornamentoNuovo");
    ASSERT_NE(m_window.editorDocumento(), nullptr);
    EXPECT_TRUE(m_window.editorDocumento()->modalitaNuovo());
    // The editor's opening moves the menus to the editor row.
    expectMenus(m_window, kEditor);
    // An item waits for its menu: off with it, and a press does nothing.
    EXPECT_FALSE(m_window.menu(QStringLiteral("mnuStampaCompleta"))->isEnabled());
    trigger("mnuUtilitaControllo");
    // A greyed item's command does not run, even when its action is triggered directly.
    EXPECT_FALSE(controllo);
    // A second editor cannot start under the first.
    trigger("mnuAggiornamentoNuovo");
    // The second "new document" starts no second child window.
    EXPECT_EQ(m_window.mdiArea()->subWindowList().size(), 1);

    m_window.finestraDocumento()->close();
    EXPECT_EQ(m_window.editorDocumento(), nullptr);
    // Closing the editor's window is enough to bring back the open-archive row and the commands'
    // own states.
    expectMenus(m_window, kOpened);
    EXPECT_TRUE(m_window.menu(QStringLiteral("mnuStampaCompleta"))->isEnabled());
    trigger("mnuUtilitaControllo");
    EXPECT_TRUE(controllo);
}

// The editor's buttons answer their access keys, although the menus switched off while the
// editor is open (Aggiornamento, Stampa, Esporta) carry the same letters.
TEST_F(MainWindowCommands, TheEditorsAccessKeysPressItsButtons)
{
    const QString path = archivioConDocumenti({3});
    ScriptedDialogs script;
    apri(script, path);
    trigger("mnuAggiornamentoNuovo");
    ASSERT_NE(m_window.editorDocumento(), nullptr);
    QWidget* titolo = m_window.editorDocumento()->findChild<QWidget*>(QStringLiteral("txtTitolo"));
    ASSERT_NE(titolo, nullptr);
    // The main window is made active, so that access keys reach the editor inside it.
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    // Out of the empty review code without its check, which is not what is tried here.
    titolo->setFocus(Qt::ActiveWindowFocusReason);

    // Alt+E is "&Esci": the save runs and refuses a document without review.
    script.expectMessage(QStringLiteral("periodico non ancora immesso"));
    QTest::keyClick(titolo, Qt::Key_E, Qt::AltModifier);
    // The wait gives the access key time to show the button's click and then press it.
    QTest::qWait(300); // a button's access key presses it after its click is shown
    EXPECT_TRUE(script.done());
    ASSERT_NE(m_window.editorDocumento(), nullptr);

    // Alt+A is "&Abbandona": the editor closes.
    titolo->setFocus(Qt::ActiveWindowFocusReason);
    QTest::keyClick(titolo, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(m_window.editorDocumento(), nullptr);
}

TEST_F(MainWindowCommands, ACommandDeclaresWhenItIsEnabled)
{
    const QString path = archivioConDocumenti({3});
    int eseguiti = 0;
    // Sempre keeps an item on without an archive; ArchivioAperto keeps it off until one is open.
    m_window.collegaComando(
        QStringLiteral("mnuFormatoASCIIIsis"), [&] { ++eseguiti; }, MDIEditorVelk::Quando::Sempre);
    m_window.collegaComando(
        QStringLiteral("mnuCatalogoNorme"), [&] { ++eseguiti; },
        MDIEditorVelk::Quando::ArchivioAperto);
    EXPECT_TRUE(m_window.menu(QStringLiteral("mnuFormatoASCIIIsis"))->isEnabled());
    EXPECT_FALSE(m_window.menu(QStringLiteral("mnuCatalogoNorme"))->isEnabled());
    ScriptedDialogs script;
    apri(script, path);
    EXPECT_TRUE(m_window.menu(QStringLiteral("mnuCatalogoNorme"))->isEnabled());
    trigger("mnuFormatoASCIIIsis");
    trigger("mnuCatalogoNorme");
    EXPECT_EQ(eseguiti, 2);

    // A command that fails shows why, in the program's plain message box.
    m_window.collegaComando(QStringLiteral("mnuStampaConsistenza"),
                            [] { throw Error(ErrFileNotFound); });
    script.expectMessage(QStringLiteral("File non trovato."));
    trigger("mnuStampaConsistenza");
}

namespace {

// Every item of the menu bar that runs a command: no top-level menu, submenu or separator.
QList<QAction*> vociDiComando(const QList<QAction*>& azioni)
{
    // Recurses into every submenu, keeping only the actions that run something.
    QList<QAction*> voci;
    for (QAction* a : azioni) {
        if (a->menu())
            voci << vociDiComando(a->menu()->actions());
        else if (!a->isSeparator())
            voci << a;
    }
    return voci;
}

} // namespace

TEST_F(MainWindowCommands, EveryItemIsWiredAndFollowsTheMenuRule)
{
    // An item outside the rule keeps whatever state it was given; an item that waits for its
    // command is greyed in every state.
    const QList<QAction*> voci = vociDiComando(m_window.menuBar()->actions());
    // More than 40 items are expected, so an empty or partly built menu bar cannot pass the
    // checks.
    ASSERT_GT(voci.size(), 40);
    QSet<QAction*> abilitate;
    // Each item is flipped by hand and the rule is then reapplied; if the item goes back to its
    // earlier state, the rule governs it. Every item seen on in either state is collected.
    const auto verifica = [&](const char* stato) {
        for (QAction* a : voci) {
            const bool prima = a->isEnabled();
            if (prima)
                abilitate << a;
            a->setEnabled(!prima);
            m_window.aggiornaMenu();
            EXPECT_EQ(a->isEnabled(), prima) << a->objectName().toStdString() << " " << stato;
        }
    };
    verifica("start-up");
    ScriptedDialogs script;
    apri(script, archivioConDocumenti({3}));
    verifica("archive open");
    // Every item has to be on in at least one of the two states checked; one that never turns on
    // is reported by name.
    for (QAction* a : voci)
        EXPECT_TRUE(abilitate.contains(a)) << a->objectName().toStdString() << " never enabled";
    // Only "Catalogo norme" and the three window items run nothing, as they always have.
    EXPECT_EQ(m_window.vociSenzaComando(), QStringList({QStringLiteral("mnuFinestraCascata"),
                                                        QStringLiteral("mnuFinestraOrizzontale"),
                                                        QStringLiteral("mnuFinestraVerticale"),
                                                        QStringLiteral("mnuInterrogaCatalogo")}));

    // A misspelt name is told at once, not left as a greyed item.
    EXPECT_THROW(m_window.collegaComando(QStringLiteral("mnuStampaCompletta"), [] {}),
                 std::invalid_argument);
}

// Every lookup of an item by its name fails on a name the menu bar does not hold, as the wiring
// of a command does, instead of skipping the item's rule without a word.
TEST_F(MainWindowCommands, AnItemLookedUpByANameNotThereThrows)
{
    // A missing letter, another letter case, a trailing blank and an empty name are all refused by
    // both the lookup and the wiring.
    for (const char* nome : {"mnuFileNuov", "mnufilenuovo", "mnuFileNuovo ", ""}) {
        const QString name = QString::fromLatin1(nome);
        EXPECT_THROW(m_window.menu(name), std::invalid_argument) << nome;
        EXPECT_THROW(m_window.collegaComando(name, [] {}), std::invalid_argument) << nome;
    }
    // The exact name still finds its item; a top-level entry's action and its menu share the same
    // object name.
    EXPECT_EQ(m_window.menu(QStringLiteral("mnuFileNuovo"))->text(),
              QStringLiteral("&Nuovo database"));
    EXPECT_EQ(m_window.menu(QStringLiteral("mnuFile"))->menu()->objectName(),
              QStringLiteral("mnuFile"));
}

TEST_F(MainWindowCommands, ChiudiAsksBeforeDroppingAnOpenDocument)
{
    const QString path = archivioConDocumenti({3});
    ScriptedDialogs script;
    apri(script, path);
    trigger("mnuAggiornamentoNuovo");
    ASSERT_NE(m_window.finestraDocumento(), nullptr);
    expectMenus(m_window, kEditor);

    const QString question = QStringLiteral("Il documento aperto verrà chiuso senza salvare le "
                                            "modifiche.\nChiudere il documento e l'archivio?");
    // Answering No leaves both the editor and the archive open.
    script.expectMessage(question, Buttons::YesNo, Icon::None, kApplicationTitle, Answer::No);
    trigger("mnuFileChiudi");
    EXPECT_NE(m_window.finestraDocumento(), nullptr);
    EXPECT_TRUE(modulo().archivioAperto());

    // Answering Yes closes the editor without saving and then the archive, ending in the closed
    // row.
    script.expectMessage(question, Buttons::YesNo, Icon::None, kApplicationTitle, Answer::Yes);
    trigger("mnuFileChiudi");
    EXPECT_EQ(m_window.finestraDocumento(), nullptr);
    EXPECT_TRUE(m_window.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(modulo().archivioAperto());
    expectMenus(m_window, kClosed);
}

TEST_F(MainWindowCommands, EsciAndTheCloseBoxAskFirst)
{
    const QString path = test::copyTemplate(mdbFolder(), QStringLiteral("consegna.mdb"));
    ScriptedDialogs script;
    apri(script, path);
    const QString question = QStringLiteral("Confermi l'uscita ?");
    // The menu's Esci and the window's close box ask the same question; Cancel keeps the window
    // shown and the archive open.
    script.expectMessage(question, Buttons::OkCancel, Icon::None, kApplicationTitle,
                         Answer::Cancel);
    trigger("mnuFileEsci");
    script.expectMessage(question, Buttons::OkCancel, Icon::None, kApplicationTitle,
                         Answer::Cancel);
    m_window.close();
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_TRUE(modulo().archivioAperto());

    // OK closes the window, and the archive is closed with it.
    script.expectMessage(question, Buttons::OkCancel, Icon::None, kApplicationTitle, Answer::Ok);
    m_window.close();
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_FALSE(modulo().archivioAperto());
}

TEST_F(MainWindowCommands, EsciEndsEvenWithoutAnArchive)
{
    ScriptedDialogs script;
    // Esci asks and ends the program even when no archive was ever opened.
    script.expectMessage(QStringLiteral("Confermi l'uscita ?"), Buttons::OkCancel, Icon::None,
                         kApplicationTitle, Answer::Ok);
    trigger("mnuFileEsci");
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(MainWindowCommands, DocumentCommandsOpenTheEditorInTheirModes)
{
    const QString path = archivioConDocumenti({3, 20});
    ScriptedDialogs script;
    apri(script, path);

    // A new document after a confirmed search is outside search mode.
    modulo().ricercaAttiva = true;
    trigger("mnuAggiornamentoNuovo");
    ASSERT_NE(m_window.editorDocumento(), nullptr);
    EXPECT_TRUE(m_window.editorDocumento()->modalitaNuovo());
    // The new document's number is one past the highest stored one: with documents 3 and 20 it
    // gets 21.
    EXPECT_EQ(m_window.editorDocumento()->numeroDocumento(), 21);
    EXPECT_FALSE(modulo().ricercaAttiva);
    m_window.finestraDocumento()->close();

    // The chooser's document opens in the editor, as a stored one.
    modulo().ricercaAttiva = true;
    // The runner picks the chooser's line at index 1, which is document 20 here.
    setDialogRunner(test::scegliDocumento(1));
    trigger("mnuAggiornamentoEdita");
    setDialogRunner({});
    ASSERT_NE(m_window.editorDocumento(), nullptr);
    EXPECT_FALSE(m_window.editorDocumento()->modalitaNuovo());
    EXPECT_EQ(m_window.editorDocumento()->numeroDocumento(), 20);
    EXPECT_FALSE(modulo().ricercaAttiva);
}

TEST_F(MainWindowCommands, LoginAcceptsOnlyTheExactPassword)
{
    // The password setting goes back to its default, the password that the runners below type.
    resetSetting(Setting::AdminPassword);
    ScriptedDialogs script;
    // Each wrong try queues one refusal message, so the number queued must match the number of
    // tries.
    const auto refused = [&] {
        script.expectMessage(QStringLiteral("Invalid Password, try again!"), Buttons::Ok,
                             Icon::None, QStringLiteral("Login"), Answer::Ok);
    };
    int shows = 0;
    // Runs at the start of every showing: the dialog starts empty, masked and with no
    // administrator rights, even after an earlier success.
    const auto startsRefusedAndEmpty = [&](QDialog& d) {
        ++shows;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Login per accesso alla parte riservata"));
        EXPECT_FALSE(modulo().amministratore);
        EXPECT_TRUE(child<QLineEdit>(d, "txtPassword")->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(d, "txtPassword")->echoMode(), QLineEdit::Password);
    };

    // Another letter case or a trailing blank is refused, the text selected; then "Cancel".
    refused();
    refused();
    setDialogRunner([&](QDialog& d) {
        startsRefusedAndEmpty(d);
        d.show();
        auto* password = child<QLineEdit>(d, "txtPassword");
        // Both wrong tries keep the dialog open and select the typed text for retyping.
        for (const char* wrong : {"$PUNE$", "$pune$ "}) {
            password->setText(QString::fromLatin1(wrong));
            click(d, "cmdOK");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(password->selectedText(), QString::fromLatin1(wrong));
        }
        click(d, "cmdCancel");
        return d.result();
    });
    // Cancel after the refusals gives no access.
    EXPECT_FALSE(m_window.loginAmministratore());

    // The right one, with any user name; the next showing starts refused again and closing it
    // by its close box counts as "Cancel".
    setDialogRunner([&](QDialog& d) {
        startsRefusedAndEmpty(d);
        // The user name is not checked; only the password decides.
        child<QLineEdit>(d, "txtUserName")->setText(QStringLiteral("chiunque"));
        child<QLineEdit>(d, "txtPassword")->setText(QStringLiteral("$pune$"));
        click(d, "cmdOK");
        return d.result();
    });
    // The right password gives access and sets the module's administrator flag.
    EXPECT_TRUE(m_window.loginAmministratore());
    EXPECT_TRUE(modulo().amministratore);
    setDialogRunner([&](QDialog& d) {
        startsRefusedAndEmpty(d);
        d.show();
        child<QLineEdit>(d, "txtPassword")->setText(QStringLiteral("$pune$"));
        // Closing by the close box after typing the right password still counts as Cancel.
        d.close();
        return d.result();
    });
    EXPECT_FALSE(m_window.loginAmministratore());
    // Three runners, three showings: each login shows the dialog once.
    EXPECT_EQ(shows, 3);
}
