/*
 * Tests the export commands and their dialogs: the ASCII exports for the ISIS, historical and
 * court targets, the output file chooser, the error viewer, the note and new-item extractions, and
 * the HTML check pages. Each test runs a command inside the window guard, as the menu does, and
 * answers the export's two questions and the chooser through scripted dialogs or a modal-window
 * handler. The results are read back from the files in the program's dump folder and from flag
 * columns of TabInfo. Batch runs are simulated by setting the shared program state so that no
 * question is asked and the output goes to a fixed file.
 */
#include "export/comandiesportazione.h"
#include "export/esportaconsegna.h"
#include "export/frmsceltafileout.h"
#include "export/frmwnderrori.h"
#include "gui/comando.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/paths.h"
#include "reports/comandipagine.h"
#include "shell/mdieditorvelk.h"
#include "support/esportazione.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace velk;
using test::CartellaProgramma;
using test::contenuto;
using test::DocumentRow;
using test::FinestraModale;
using test::righeAnsi;
using test::ScriptedDialogs;

namespace {

// The two questions every interactive export asks, in this order: whether to check for sources,
// then whether to append to an existing file.
const QString kFonti = QStringLiteral("Controllo presenza fonti?");
const QString kAccodare = QStringLiteral("Accodare risultato dell'esportazione?");

// A program folder and an archive ABC (year 2005, centre A) open in the program state, holding
// one document without sources.
class Esportazione : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Resets the shared state, then points it at the fixture's archive, so the commands work
        // on the single document built here.
        modulo() = ModuleVelkEditor{};
        DocumentRow d;
        // The document has pages and one text but no sources, so a source check must report it as
        // missing.
        d.pagine = QStringLiteral("1-2");
        d.texts = {{QStringLiteral("0"), QStringLiteral("Titolo")}};
        m_archivio.documento(d);
        modulo().dbArchivio = m_archivio.dbPtr();
    }
    void TearDown() override { modulo() = ModuleVelkEditor{}; }

    QString dump(const char* nome) const { return m_cartella.dump(QString::fromLatin1(nome)); }
    // Reads one TabInfo column as text. The column name goes into the SQL unquoted, so only column
    // names written in the tests are passed.
    QString flag(const char* colonna)
    {
        return m_archivio.db()
            .openRecordset(
                QStringLiteral("SELECT %1 AS f FROM TabInfo").arg(QLatin1String(colonna)))
            .text(QStringLiteral("f"));
    }
    // Writes the bytes to a file in the dump folder, replacing it. A failed open ends the helper
    // only, through ASSERT.
    void scrivi(const char* nome, const QByteArray& dati)
    {
        QFile f(dump(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    // Runs a command as the menu does, inside the window guard.
    static void esegui(const std::function<void()>& comando) { eseguiComando(comando); }

    CartellaProgramma m_cartella;
    test::ArchivioEsportazione m_archivio;
};

// The two questions of an interactive export, answered.
void domande(ScriptedDialogs& script, Answer fonti, Answer accodare)
{
    // The source-check question carries the ISIS title, and the append question the plain export
    // title.
    script.expectMessage(kFonti, Buttons::YesNo, Icon::None,
                         QStringLiteral("Esportazione per ISIS"), fonti);
    script.expectMessage(kAccodare, Buttons::YesNo, Icon::None, QStringLiteral("Esportazione"),
                         accodare);
}

// The chooser's buttons and list, driven by the test.
template <typename T> T* figlio(QDialog& d, const char* nome)
{
    // Finds the control by object name and reports a missing one with its name.
    T* w = d.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

void clicca(QDialog& d, const char* nome)
{
    figlio<QPushButton>(d, nome)->click();
}

// Picks the single line whose text matches exactly. setCurrentItem alone does not emit
// itemClicked, so the signal is emitted by hand to run the dialog's click handling.
void scegliVoce(QDialog& d, const QString& testo)
{
    QListWidget* lista = figlio<QListWidget>(d, "fileListOut");
    const auto voci = lista->findItems(testo, Qt::MatchExactly);
    ASSERT_EQ(voci.size(), 1) << testo.toStdString();
    lista->setCurrentItem(voci.first());
    emit lista->itemClicked(voci.first());
}

} // namespace

TEST_F(Esportazione, NewFilesNamedAfterTheDelivery)
{
    // No to both questions: no source check and no appending, so the export creates new files
    // named after delivery ABC.
    ScriptedDialogs script;
    domande(script, Answer::No, Answer::No);
    script.expectMessage(QStringLiteral("Fine esportazione della consegna ABC"));
    esegui([] { mnuFormatoASCII_Click(kEsportazioneIsis); });
    for (const char* nome : {"qombdump isis.ABC", "errori.ABC", "errClasse.ABC", "errFonte.ABC"})
        EXPECT_TRUE(QFile::exists(dump(nome))) << nome;
    // Since sources were not checked, the general error file must not report the missing source.
    EXPECT_FALSE(contenuto(dump("errori.ABC")).contains("Manca fonte"));
    // A finished ISIS export sets the Storico flag in TabInfo.
    EXPECT_EQ(flag("Storico"), QStringLiteral("1"));
    EXPECT_GT(script.waitCursorUses(), 0);
}

TEST_F(Esportazione, AppendingToAChosenFileAndTheBatchKeepsTheAnswer)
{
    // An existing output file, whose first line must survive the append.
    scrivi("qombdump x.XYZ", "PRIMA\r\n");
    ScriptedDialogs script;
    domande(script, Answer::Yes, Answer::Yes);
    script.expectMessage(QStringLiteral("Fine esportazione della consegna ABC"));
    {
        // The chooser is answered by picking the existing file and confirming. The handler stays
        // in force until the end of the block.
        FinestraModale scelta([](QDialog& d) {
            scegliVoce(d, QStringLiteral("qombdump x.XYZ"));
            clicca(d, "cmdConferma");
            return d.result();
        });
        esegui([] { mnuFormatoASCII_Click(kEsportazioneStorico); });
    }
    // The record is appended after the old content, with CRLF line ends.
    EXPECT_TRUE(contenuto(dump("qombdump x.XYZ")).startsWith("PRIMA\r\n2005A0001\r\n"));
    const QStringList errori = righeAnsi(contenuto(dump("errori.XYZ")));
    // The three error files take the chosen file's extension, XYZ, and each begins with the
    // delivery's header line.
    EXPECT_EQ(errori.value(0), QStringLiteral("Consegna ABC"));
    EXPECT_TRUE(errori.contains(QStringLiteral("Manca fonte: 2005A0001")));
    EXPECT_EQ(righeAnsi(contenuto(dump("errClasse.XYZ"))).value(0), QStringLiteral("Consegna ABC"));
    EXPECT_EQ(righeAnsi(contenuto(dump("errFonte.XYZ"))).value(0), QStringLiteral("Consegna ABC"));
    // With a chosen file, the target's default file name is not written.
    EXPECT_FALSE(QFile::exists(dump("qombdump storico.ABC")));

    // A batch run asks nothing, appends to its file and still reports missing sources.
    modulo().aggiornamentoBatch = true;
    modulo().fileScelto = dump("lotto.LOT");
    script.expectMessage(QStringLiteral("Fine esportazione della consegna ABC"));
    esegui([] { mnuFormatoASCII_Click(kEsportazioneCassazione); });
    // The batch file did not exist before, so it starts with the record.
    EXPECT_TRUE(contenuto(dump("lotto.LOT")).startsWith("2005A0001\r\n"));
    // The source check still runs in batch mode, even though nobody was asked.
    EXPECT_TRUE(righeAnsi(contenuto(dump("errori.LOT")))
                    .contains(QStringLiteral("Manca fonte: 2005A0001")));
}

TEST_F(Esportazione, NoFileChosenNothingWritten)
{
    ScriptedDialogs script;
    domande(script, Answer::No, Answer::Yes);
    // Cancelling the chooser ends the export: the dump folder must hold no file at all.
    FinestraModale scelta([](QDialog& d) {
        clicca(d, "cmdAnnulla");
        return d.result();
    });
    esegui([] { mnuFormatoASCII_Click(kEsportazioneIsis); });
    EXPECT_TRUE(QDir(m_cartella.dump(QString())).entryList(QDir::Files).isEmpty());
}

TEST_F(Esportazione, AFileThatCannotBeWrittenIsNamedAndNothingReplaced)
{
    // Old content that must survive the failed run.
    scrivi("errori.ABC", "di prima\r\n");
    // A directory with the name of an error file, so that file cannot be opened for writing.
    ASSERT_TRUE(QDir().mkpath(dump("errClasse.ABC")));
    ScriptedDialogs script;
    domande(script, Answer::No, Answer::No);
    script.answerUnscripted();
    esegui([] { mnuFormatoASCII_Click(kEsportazioneIsis); });
    // Three messages: the two questions, then the write failure, which names the path with native
    // separators.
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_TRUE(script.messages().back().text.startsWith(
        QStringLiteral("Impossibile scrivere il file '%1': ")
            .arg(QDir::toNativeSeparators(dump("errClasse.ABC")))));
    // The error file that could be written is not replaced either.
    EXPECT_EQ(contenuto(dump("errori.ABC")), QByteArray("di prima\r\n"));
}

TEST_F(Esportazione, Chooser)
{
    // Only names matching "qombdump*.*" may be listed. The match ignores case and accepts a name
    // without an extension, while "altro.txt" stays out.
    scrivi("Qombdump ISIS.abc", "");
    scrivi("qombdump", "");
    scrivi("altro.txt", "");
    const QString cartella = m_cartella.dump(QString());
    const QString nonScelto = QStringLiteral(
        "Non è stato selezionato alcun file fra gli esistenti né il nome di uno nuovo!");
    const QString prompt = QStringLiteral("Inserisci nuovo nome file:");
    const QString titolo = QStringLiteral("Nome file nuovo");

    ScriptedDialogs script;
    QString scelto;
    // Opens the chooser on the dump folder and runs the given steps on it. The returned path, or
    // an empty string, is kept in scelto.
    const auto scegli = [&](std::function<void(QDialog&)> passi) {
        FinestraModale f([&](QDialog& d) {
            passi(d);
            return d.result();
        });
        scelto = frmSceltaFileOut::scegli(cartella, QStringLiteral("qombdump*.*"), true);
    };

    scegli([&](QDialog& d) {
        QStringList voci;
        for (int i = 0; i < figlio<QListWidget>(d, "fileListOut")->count(); ++i)
            voci << figlio<QListWidget>(d, "fileListOut")->item(i)->text();
        EXPECT_EQ(voci,
                  (QStringList{QStringLiteral("qombdump"), QStringLiteral("Qombdump ISIS.abc")}));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Scelta file di uscita"));
        // Confirming with nothing chosen shows the message and leaves the dialog open.
        script.expectMessage(nonScelto);
        clicca(d, "cmdConferma");
        EXPECT_NE(d.result(), QDialog::Accepted) << "stays open";
        // A click, then a new name: the new name.
        scegliVoce(d, QStringLiteral("qombdump"));
        script.expectInput(prompt, titolo, QStringLiteral("nuovo.XYZ"));
        clicca(d, "cmdNuovo");
        clicca(d, "cmdConferma");
    });
    EXPECT_EQ(scelto, QDir(cartella).filePath(QStringLiteral("nuovo.XYZ")));

    scegli([&](QDialog& d) {
        script.expectInput(prompt, titolo, QStringLiteral("nuovo.XYZ"));
        clicca(d, "cmdNuovo");
        // Cancel, an empty name and a name that leaves the folder keep the choice.
        script.expectInput(prompt, titolo, std::nullopt);
        clicca(d, "cmdNuovo");
        script.expectInput(prompt, titolo, QString());
        clicca(d, "cmdNuovo");
        // A name with a path separator or ".." is refused with a message. The earlier "nuovo.XYZ"
        // stays chosen until the list click below replaces it.
        script.expectInput(prompt, titolo, QStringLiteral("../x"));
        script.expectMessage(QStringLiteral(
            "Il nome del file non può contenere i caratteri / \\ : né due punti di seguito (..)."));
        clicca(d, "cmdNuovo");
        scegliVoce(d, QStringLiteral("Qombdump ISIS.abc"));
        clicca(d, "cmdConferma");
    });
    EXPECT_EQ(scelto, QDir(cartella).filePath(QStringLiteral("Qombdump ISIS.abc")));

    scegli([&](QDialog& d) {
        // Cancel and the close box both give an empty path, even with a line selected.
        scegliVoce(d, QStringLiteral("qombdump"));
        clicca(d, "cmdAnnulla");
    });
    EXPECT_EQ(scelto, QString());
    scegli([&](QDialog& d) {
        scegliVoce(d, QStringLiteral("qombdump"));
        d.reject(); // the close box
    });
    EXPECT_EQ(scelto, QString());
}

TEST_F(Esportazione, ErrorViewer)
{
    struct Caso {
        TipoErrori tipo;
        const char* file;
        const char* colonna;
        const char* nessuno;
    };
    // Each error type with its file, the TabInfo column that records the viewer's use, and the
    // message for a file with no errors.
    const Caso casi[] = {
        {TipoErrori::Generici, "errori.ABC", "VisualizzaErroriGenerici", "Non ci sono errori!"},
        {TipoErrori::Classificazione, "errClasse.ABC", "VisualizzaErroriClasse",
         "Non ci sono errori di classificazione!"},
        {TipoErrori::Fonti, "errFonte.ABC", "VisualizzaErroriFonti",
         "Non ci sono errori nelle fonti!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        ScriptedDialogs script;
        // With no error file yet, the viewer asks for an export first.
        script.expectMessage(QStringLiteral("Prima di usare questa funzione occorre utilizzare una "
                                            "delle tre sottovoci del sottomenù Formato ASCII di "
                                            "Esporta"));
        esegui([&] { mnuFileErrori_Click(c.tipo); });
        // The flag is set even when there is no file to show.
        EXPECT_EQ(flag(c.colonna), QStringLiteral("1"));
        // A file holding only a line break counts as having no errors.
        scrivi(c.file, "\r\n");
        script.expectMessage(QString::fromUtf8(c.nessuno));
        esegui([&] { mnuFileErrori_Click(c.tipo); });
    }

    QStringList mostrati;
    // From here every viewer window is answered by this handler, which records the text shown and
    // closes it.
    FinestraModale finestra([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Visualizzazione errori"));
        mostrati << figlio<QPlainTextEdit>(d, "txtErrori")->toPlainText();
        clicca(d, "cmdChiudi");
        return d.result();
    });
    ScriptedDialogs script;
    // Pairs of file bytes and expected viewer text. The heading "Errori generici" and a blank line
    // come first, CRLF becomes LF, and an empty file still opens the viewer.
    const std::pair<QByteArray, QString> testi[] = {
        {"Errore TD mancante: 2005A0001\r\n\r\n",
         "Errori generici\n\nErrore TD mancante: 2005A0001\n\n"},
        {"", "Errori generici\n\n"},
        {"\r\n\r\n", "Errori generici\n\n\n\n"},
    };
    for (const auto& [file, atteso] : testi) {
        scrivi("errori.ABC", file);
        esegui([] { mnuFileErrori_Click(TipoErrori::Generici); });
        ASSERT_FALSE(mostrati.isEmpty());
        EXPECT_EQ(mostrati.takeLast(), atteso);
    }
    // The shared state keeps the last text with CRLF line ends, which here is the heading followed
    // by four line breaks.
    EXPECT_EQ(modulo().testoFinestra, QStringLiteral("Errori generici\r\n\r\n\r\n\r\n"));
}

TEST_F(Esportazione, ExtractsAndCheckPages)
{
    ScriptedDialogs script;
    script.expectMessage(QStringLiteral("Fine estrazione note ai documenti (consegna ABC)"))
        .expectMessage(QStringLiteral("Fine estrazione nuovi ai documenti (consegna ABC)"));
    // The two extractions each write their file named after the delivery and use the wait cursor
    // once.
    esegui(mnuFileNotaDocumenti_Click);
    esegui(mnuFileNuovi_Click);
    EXPECT_TRUE(QFile::exists(dump("note.ABC")));
    EXPECT_TRUE(QFile::exists(dump("nuovi.ABC")));
    EXPECT_EQ(script.waitCursorUses(), 2);

    script.expectMessage(QStringLiteral("Fine stampa HTML (consegna ABC)"))
        .expectMessage(QStringLiteral("Fine stampa HTML_ GEI (consegna ABC)"));
    esegui(mnuUtilitaHTML_Click);
    esegui(mnuUtilitaHTML_HUDOC_Click);
    EXPECT_TRUE(QFile::exists(dump("stampaHTML ABC.htm")));
    EXPECT_TRUE(QFile::exists(dump("stampaHTML_GEI ABC.htm")));
    // The HTML check pages do not add to the wait cursor count.
    EXPECT_EQ(script.waitCursorUses(), 2) << "the check pages leave the pointer as it is";
    // Running the check pages sets the CELEX flag.
    EXPECT_EQ(flag("CELEX"), QStringLiteral("1"));

    // In a batch run they append to the batch's file, and still say when they are done.
    modulo().aggiornamentoBatch = true;
    modulo().fileScelto = dump("lotto.LOT");
    script.expectMessage(QStringLiteral("Fine estrazione note ai documenti (consegna ABC)"));
    esegui(mnuFileNotaDocumenti_Click);
    // For a document without notes, the batch file receives only the delivery header and an empty
    // line.
    EXPECT_EQ(contenuto(dump("lotto.LOT")), QByteArray("Consegna ABC\r\n\r\n"));
}

TEST(EsportazioneMenu, TheCommandsAreWiredToTheMenus)
{
    modulo() = ModuleVelkEditor{};
    CartellaProgramma cartella;
    const QString path = test::copyTemplate(mdbFolder());
    {
        // The database object goes out of scope at the end of the block, releasing the file before
        // the window opens it.
        auto db = openArchive(path);
        test::ArchiveBuilder(*db).setInfo(QStringLiteral("ABC"), QStringLiteral("1"),
                                          QStringLiteral("A"), QStringLiteral("2005"));
    }
    MDIEditorVelk finestra;
    ScriptedDialogs script;
    const char* const voci[] = {
        "mnuFormatoASCIIStorico", "mnuFormatoASCIIIsis", "mnuFormatoASCIICassazione",
        "mnuFileNotaDocumenti",   "mnuFileNuovi",        "mnuFileErroriGenerici",
        "mnuFileErroriClasse",    "mnuFileErroriFonti",  "mnuUtilitaHTML",
        "mnuUtilitaHTML_HUDOC"};
    // Every export item is disabled until an archive is open.
    for (const char* v : voci)
        EXPECT_FALSE(finestra.menu(QString::fromLatin1(v))->isEnabled()) << v;
    script.expectFile(path);
    finestra.menu(QStringLiteral("mnuFileApri"))->trigger();
    for (const char* v : voci)
        EXPECT_TRUE(finestra.menu(QString::fromLatin1(v))->isEnabled()) << v;

    // Each export item runs its own target.
    for (const auto& [voce, file] :
         {std::pair{"mnuFormatoASCIIStorico", "qombdump storico.ABC"},
          std::pair{"mnuFormatoASCIIIsis", "qombdump isis.ABC"},
          std::pair{"mnuFormatoASCIICassazione", "qombdump cassazione.ABC"}}) {
        domande(script, Answer::No, Answer::No);
        script.expectMessage(QStringLiteral("Fine esportazione della consegna ABC"));
        finestra.menu(QString::fromLatin1(voce))->trigger();
        // Each item must write exactly one "qombdump" file, its own. The file is removed
        // afterwards so the next item's check sees only its output.
        EXPECT_EQ(QDir(dumpFolder()).entryList({QStringLiteral("qombdump*")}, QDir::Files),
                  QStringList{QString::fromLatin1(file)})
            << voce;
        QFile::remove(dumpPath(QString::fromLatin1(file)));
    }
    // The viewer reads the error file the export wrote.
    script.expectMessage(QStringLiteral("Non ci sono errori nelle fonti!"));
    finestra.menu(QStringLiteral("mnuFileErroriFonti"))->trigger();
    script.expectMessage(QStringLiteral("Fine estrazione note ai documenti (consegna ABC)"));
    finestra.menu(QStringLiteral("mnuFileNotaDocumenti"))->trigger();
    // Resets the shared state, since this test has no fixture to do it.
    modulo() = ModuleVelkEditor{};
}
