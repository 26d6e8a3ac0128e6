// The batch runs of "&Utilità" > "&Aggiornamento" > "&Esportazione" from the main window.

#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/paths.h"
#include "shell/mdieditorvelk.h"
#include "support/aggiornamento.h"
#include "support/archivebuilder.h"
#include "support/esportazione.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace velk;
using test::contenuto;
using test::FinestraModale;
using test::righeAnsi;
using test::ScriptedDialogs;

namespace {

// Builds one source row as a map of the keys "tp" (kind), "fonte" (key of the named source),
// "testo" and "altro". For example, "GEC" with 9001 points at the TabFonteCom row that
// archivioCompleto inserts.
QVariantMap fonte(const char* tp, qint64 nome, const char* testo, const char* altro)
{
    return {{QStringLiteral("tp"), QString::fromLatin1(tp)},
            {QStringLiteral("fonte"), nome},
            {QStringLiteral("testo"), QString::fromUtf8(testo)},
            {QStringLiteral("altro"), QString::fromUtf8(altro)}};
}

// An archive `sigla` of the "mdb" folder, delivery code `sigla`, with one document that every
// output has something to write about: a note, an EU and a human-rights case, a new city, and
// neither authors nor classification (findings).
void archivioCompleto(const QString& sigla)
{
    // The copy is named `sigla`.mdb in the mdb folder, so the list line "X" finds X.mdb.
    const QString path = test::copyTemplate(mdbFolder(), sigla + QStringLiteral(".mdb"));
    auto db = openArchive(path);
    test::ArchiveBuilder b(*db);
    // Delivery year 2005, centre "A" and first number 1 match the record code 2005A0001 that the
    // note and count outputs are expected to show.
    b.setInfo(sigla, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("2005"));
    // Inserts a community-court source with key 9001 and a city marked new with the same key. The
    // GEC and GICO sources below point at them, and the new-files run expects "Nuovo: Milano (1)".
    db->executeScript(
        QStringLiteral("INSERT INTO TabFonteCom (IDFonteCom, FonteCom, Settore, Codice) VALUES "
                       "(9001, 'C. Giust.', '6', 'J');"
                       "INSERT INTO TabCitta (IDCitta, citta, nuovo) VALUES (9001, 'Milano', 1);"));
    test::DocumentRow d;
    d.pagine = QStringLiteral("1-2");
    // Text kind "0" is the title, checked as "Titolo X". Kind "5" is the text the notes run is
    // expected to print as "nota di X".
    d.texts = {{QStringLiteral("0"), QStringLiteral("Titolo ") + sigla},
               {QStringLiteral("5"), QStringLiteral("nota di ") + sigla}};
    // The Celex run expects 61989CJ0213 in its page and the HUDOC run expects "Rossi ". The GICO
    // source carries the key of the new city.
    d.sources = {fonte("GEC", 9001, "C. Giust. 1989", "causa C-213/89"),
                 fonte("GEI", 2, "C. eur. dir. uomo 1998", "ric. n. 368/97 (Rossi c. Italia)"),
                 {{QStringLiteral("tp"), QStringLiteral("GICO")},
                  {QStringLiteral("testo"), QStringLiteral("Cass.")},
                  {QStringLiteral("IDCitta"), 9001}}};
    b.addDocument(d);
}

// The chooser of the run: checks it offers the lists and picks `lista`, or closes it.
struct SceltaLista {
    QString lista; // empty: the chooser is closed without a choice
    // Counts how often the chooser appeared; esegui expects exactly one.
    int volte = 0;

    // Returns the dialog's result to FinestraModale. The "new" button must stay hidden in the
    // chooser that a batch run shows.
    int operator()(QDialog& d)
    {
        ++volte;
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSceltaFileOut"));
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdNuovo"))->isVisibleTo(&d));
        // An empty `lista` closes the chooser, so the run receives Rejected.
        if (lista.isEmpty()) {
            d.reject();
            return d.result();
        }
        auto* file = d.findChild<QListWidget*>(QStringLiteral("fileListOut"));
        const auto voci = file->findItems(lista, Qt::MatchExactly);
        EXPECT_EQ(voci.size(), 1);
        // If the list is not offered, the expectation above has already failed; rejecting keeps
        // the run from going on with no choice.
        if (voci.isEmpty())
            return QDialog::Rejected;
        file->setCurrentItem(voci.first());
        // setCurrentItem does not emit itemClicked, so the click is signalled by hand for the
        // dialog code that listens to it.
        emit file->itemClicked(voci.first());
        d.findChild<QPushButton*>(QStringLiteral("cmdConferma"))->click();
        return d.result();
    }
};

class AggiornamentoBatch : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The module state is shared across the program. Resetting it here and in TearDown keeps
        // values such as fileScelto and aggiornamentoBatch from passing from one test to the next.
        modulo() = ModuleVelkEditor{};
        // Both archives are in place before the window is shown.
        archivioCompleto(QStringLiteral("X"));
        archivioCompleto(QStringLiteral("Y"));
        m_window.show();
    }
    void TearDown() override { modulo() = ModuleVelkEditor{}; }

    QString dump(const QString& nome) const { return m_cartella.dump(nome); }
    // Runs the menu item over the list `lista`, the chooser answered by the test.
    void esegui(const char* voce, const QString& lista = QStringLiteral("sigle.abc"))
    {
        SceltaLista scelta{lista};
        {
            // The scope ends FinestraModale's handling of modal dialogs before the checks below
            // run.
            FinestraModale finestra(std::ref(scelta));
            m_window.menu(QString::fromLatin1(voce))->trigger();
        }
        EXPECT_EQ(scelta.volte, 1) << voce;
        // Once the run is over, the batch flag must be cleared, or later single exports would
        // behave as batch ones.
        EXPECT_FALSE(modulo().aggiornamentoBatch) << voce;
    }

    // Declared before the window, so the program folder is set up before MDIEditorVelk is
    // constructed and still exists when it is destroyed.
    test::CartellaProgramma m_cartella;
    MDIEditorVelk m_window;
};

struct CasoBatch {
    const char* voce;
    const char* file;        // in "dump"
    const char* fine;        // the end message of each archive, %1 its code
    QStringList partiAttese; // in each archive's part, %1 its code
};

// Fixture and parameter are combined so that each CasoBatch runs against the two archives set up
// in SetUp.
class RunAppendenti : public AggiornamentoBatch, public ::testing::WithParamInterface<CasoBatch> {};

TEST_P(RunAppendenti, AppendEveryArchiveOfTheListAndShowEachEndMessage)
{
    const CasoBatch& c = GetParam();
    test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("X"), QStringLiteral("Y")});
    const QString file = dump(QString::fromLatin1(c.file));
    QByteArray primaCorsa;
    // The same run is made twice over the list X, Y. Each time, one end message per archive is
    // expected, in list order.
    for (int corsa = 1; corsa <= 2; ++corsa) {
        ScriptedDialogs script;
        for (const char* sigla : {"X", "Y"})
            script.expectMessage(QString::fromUtf8(c.fine).arg(QLatin1String(sigla)));
        esegui(c.voce);
        EXPECT_TRUE(script.done()) << c.voce;
        if (corsa == 1)
            primaCorsa = contenuto(file);
    }
    // Both archives' parts, in list order; a second run appends a second copy.
    const QString testo = QString::fromLatin1(primaCorsa);
    // A part without %1 appears once per archive, so twice in the first run. Example: "C. Giust.
    // 1989*GEC*". A part with %1 must appear for X before it appears for Y.
    for (const QString& parte : c.partiAttese) {
        if (!parte.contains(QLatin1String("%1"))) {
            EXPECT_EQ(testo.count(parte), 2) << c.voce << ": " << parte.toStdString();
            continue;
        }
        const qsizetype x =
            testo.indexOf(QString(parte).replace(QLatin1String("%1"), QLatin1String("X")));
        const qsizetype y =
            testo.indexOf(QString(parte).replace(QLatin1String("%1"), QLatin1String("Y")));
        EXPECT_GE(x, 0) << c.voce << ": " << parte.toStdString();
        EXPECT_GT(y, x) << c.voce << ": " << parte.toStdString();
    }
    // The second run appends instead of overwriting, so the file holds exactly two copies of the
    // first run's output.
    EXPECT_EQ(contenuto(file), primaCorsa + primaCorsa) << c.voce;
}

// substr(23) drops the 23 characters of "mnuUtilitaAggiornamento", so the tests are named ISIS,
// Storico, Note and so on.
INSTANTIATE_TEST_SUITE_P(
    Utilita, RunAppendenti,
    ::testing::Values(
        CasoBatch{"mnuUtilitaAggiornamentoISIS",
                  "qombdump isis.abc",
                  "Fine esportazione della consegna %1",
                  {QStringLiteral("Titolo %1"), QStringLiteral("C. Giust. 1989*GEC*")}},
        CasoBatch{"mnuUtilitaAggiornamentoStorico",
                  "qombdump storico.abc",
                  "Fine esportazione della consegna %1",
                  {QStringLiteral("Titolo %1")}},
        CasoBatch{"mnuUtilitaAggiornamentoCassazione",
                  "qombdump cassazione.abc",
                  "Fine esportazione della consegna %1",
                  {QStringLiteral("Titolo %1")}},
        CasoBatch{
            "mnuUtilitaAggiornamentoNote",
            "note.abc",
            "Fine estrazione note ai documenti (consegna %1)",
            {QStringLiteral("Consegna %1\r\n2005A0001 (Record: 1)\r\nnota di %1\r\n\r\n\r\n")}},
        CasoBatch{"mnuUtilitaAggiornamentoFileNuovi",
                  "nuovi.abc",
                  "Fine estrazione nuovi ai documenti (consegna %1)",
                  {QStringLiteral("Consegna %1\r\n"), QStringLiteral("Nuovo: Milano (1)")}},
        CasoBatch{"mnuUtilitaAggiornamentoCelex",
                  "StampaHTML abc.htm",
                  "Fine stampa HTML (consegna %1)",
                  {QStringLiteral("<TITLE>Consegna %1</TITLE>"), QStringLiteral("61989CJ0213")}},
        CasoBatch{"mnuUtilitaAggiornamentoHUDOC",
                  "StampaHTML_GEI abc.htm",
                  "Fine stampa HTML_ GEI (consegna %1)",
                  {QStringLiteral("<TITLE>Consegna %1</TITLE>"), QStringLiteral("Rossi ")}}),
    [](const auto& info) { return std::string(info.param.voce).substr(23); });

TEST_F(AggiornamentoBatch, TheExportRunGathersTheFindingsOfEveryArchiveInItsErrorFiles)
{
    test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("X"), QStringLiteral("Y")});
    ScriptedDialogs script;
    // Messages that are not scripted are answered and recorded, so messageTexts() lists both end
    // messages.
    script.answerUnscripted();
    esegui("mnuUtilitaAggiornamentoISIS");
    EXPECT_EQ(script.messageTexts(),
              QStringList({QStringLiteral("Fine esportazione della consegna X"),
                           QStringLiteral("Fine esportazione della consegna Y")}));
    // Each error file starts with "Consegna X", has a blank line before "Consegna Y", and ends
    // blank. The two archives are identical, so the halves are the same length. Example: if X's
    // part is 5 lines, then y = 5 and the file has 10 lines.
    for (const char* nome : {"errori.abc", "errClasse.abc", "errFonte.abc"}) {
        const QStringList righe = righeAnsi(contenuto(dump(QString::fromLatin1(nome))));
        const qsizetype y = righe.indexOf(QStringLiteral("Consegna Y"));
        ASSERT_GT(y, 1) << nome;
        EXPECT_EQ(righe.first(), QStringLiteral("Consegna X")) << nome;
        EXPECT_EQ(righe[y - 1], QString()) << nome;
        EXPECT_EQ(righe.last(), QString()) << nome;
        EXPECT_EQ(righe.size() - y, y) << nome << ": the two archives find the same";
    }
    // The dump holds records only.
    EXPECT_FALSE(contenuto(dump(QStringLiteral("qombdump isis.abc"))).contains("Consegna"));
}

TEST_F(AggiornamentoBatch, ClosingTheChooserRunsNothingAndTheNextExportAsksAgain)
{
    test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("X")});
    {
        ScriptedDialogs script;
        esegui("mnuUtilitaAggiornamentoISIS", QString());
        EXPECT_TRUE(script.done());
    }
    // Closing the chooser writes no file and leaves no chosen list behind.
    EXPECT_TRUE(test::fileDellaCartella(dumpFolder()).isEmpty());
    EXPECT_TRUE(modulo().fileScelto.isEmpty());

    // An ordinary export afterwards still asks its own questions and writes "qombdump isis.X",
    // named after the open archive rather than ".abc", so no batch state survived.
    ScriptedDialogs script;
    script.expectFile(mdbPath(QStringLiteral("X.mdb")));
    m_window.menu(QStringLiteral("mnuFileApri"))->trigger();
    script.expectMessage(QStringLiteral("Controllo presenza fonti?"), Buttons::YesNo, Icon::None,
                         QStringLiteral("Esportazione per ISIS"), Answer::No);
    script.expectMessage(QStringLiteral("Accodare risultato dell'esportazione?"), Buttons::YesNo,
                         Icon::None, QStringLiteral("Esportazione"), Answer::No);
    script.expectMessage(QStringLiteral("Fine esportazione della consegna X"));
    m_window.menu(QStringLiteral("mnuFormatoASCIIIsis"))->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(QFile::exists(dump(QStringLiteral("qombdump isis.X"))));
}

TEST_F(AggiornamentoBatch, ALineThatNamesNoArchiveStopsTheRunThere)
{
    struct Caso {
        QString riga;
        QString messaggio;
    };
    const Caso casi[] = {
        {QStringLiteral("Z"),
         QStringLiteral("3024 --> Riga 3 della lista (\"Z\"): impossibile trovare il file '%1'.")
             .arg(QDir::toNativeSeparators(mdbPath(QStringLiteral("Z.mdb"))))},
        {QStringLiteral("../x"),
         QStringLiteral("52 --> Riga 3 della lista (\"../x\"): un nome di archivio non può "
                        "contenere \"/\".")},
    };
    // Taken before the list is written into the mdb folder, so sigle.abc is added to the snapshot.
    // Comparing against it later shows the failed run created no file there.
    const QStringList mdb = test::fileDellaCartella(mdbFolder()) << QStringLiteral("sigle.abc");
    for (const Caso& c : casi) {
        // Removed before each case, so the appended notes hold only this run's two parts.
        QFile::remove(dump(QStringLiteral("note.abc")));
        test::listaDiProva(QStringLiteral("sigle.abc"),
                           {QStringLiteral("X"), QStringLiteral("Y"), c.riga, QStringLiteral("X")});
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Fine estrazione note ai documenti (consegna X)"))
            .expectMessage(QStringLiteral("Fine estrazione note ai documenti (consegna Y)"))
            .expectMessage(c.messaggio);
        esegui("mnuUtilitaAggiornamentoNote");
        EXPECT_TRUE(script.done());
        // The parts of the first two stay.
        EXPECT_EQ(contenuto(dump(QStringLiteral("note.abc"))),
                  QByteArray("Consegna X\r\n2005A0001 (Record: 1)\r\nnota di X\r\n\r\n\r\n"
                             "Consegna Y\r\n2005A0001 (Record: 1)\r\nnota di Y\r\n\r\n\r\n"));

        // The count stops the same way and leaves no count file.
        script.expectMessage(c.messaggio);
        esegui("mnuUtilitaAggiornamentoConteggioDocumenti");
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(QFile::exists(dump(QStringLiteral("conteggio.abc"))));
        EXPECT_EQ(test::fileDellaCartella(mdbFolder()), mdb);
    }
}

TEST_F(AggiornamentoBatch, TheCountRunWritesItsFileAndNoMessage)
{
    test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("Y"), QStringLiteral("X")});
    ScriptedDialogs script;
    esegui("mnuUtilitaAggiornamentoConteggioDocumenti");
    EXPECT_TRUE(script.messageTexts().isEmpty());
    // The lines follow the list order Y, X, and a total line comes last; the run shows no end
    // message.
    EXPECT_EQ(contenuto(dump(QStringLiteral("conteggio.abc"))),
              QByteArray("Consegna Y:   1 documenti da 2005A0001 a 2005A0001\r\n"
                         "Consegna X:   1 documenti da 2005A0001 a 2005A0001\r\n"
                         "2 documenti in 2 consegne\r\n"));
    // After the count run, the chosen file is the count file itself.
    EXPECT_EQ(modulo().fileScelto, dump(QStringLiteral("conteggio.abc")));
}

TEST_F(AggiornamentoBatch, AnEmptyListLeavesTheAppendingRunsNothingToWrite)
{
    // The list file exists but holds no lines.
    test::listaDiProva(QStringLiteral("sigle.abc"), {});
    ScriptedDialogs script;
    for (const char* voce : {"mnuUtilitaAggiornamentoStorico", "mnuUtilitaAggiornamentoISIS",
                             "mnuUtilitaAggiornamentoCassazione", "mnuUtilitaAggiornamentoNote",
                             "mnuUtilitaAggiornamentoFileNuovi", "mnuUtilitaAggiornamentoCelex",
                             "mnuUtilitaAggiornamentoHUDOC"})
        esegui(voce);
    EXPECT_TRUE(script.messageTexts().isEmpty());
    EXPECT_TRUE(test::fileDellaCartella(dumpFolder()).isEmpty());

    // The count writes its total all the same.
    esegui("mnuUtilitaAggiornamentoConteggioDocumenti");
    EXPECT_TRUE(script.messageTexts().isEmpty());
    EXPECT_EQ(contenuto(dump(QStringLiteral("conteggio.abc"))),
              QByteArray("0 documenti in 0 consegne\r\n"));
}

TEST_F(AggiornamentoBatch, ModificaListaShowsTheListEditorWithoutAList)
{
    modulo().fileScelto = test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("X")});
    QStringList finestre;
    {
        FinestraModale finestra([&](QDialog& d) {
            finestre << d.objectName() + QLatin1Char('|') + d.windowTitle();
            // Checked while the editor is open: the chosen list has already been cleared before it
            // appears.
            EXPECT_TRUE(modulo().fileScelto.isEmpty());
            d.reject();
            return d.result();
        });
        m_window.menu(QStringLiteral("mnuUtilitaAggiornamentoModificaLista"))->trigger();
    }
    EXPECT_EQ(finestre, QStringList{QStringLiteral("frmFileSigle|Composizione file sigle")});
}

TEST_F(AggiornamentoBatch, AnArchiveOpenBeforeTheRunIsClosedAsChiudiDoes)
{
    // X is opened by hand while the run's list names only Y. The run must still close X as the
    // close command would.
    test::listaDiProva(QStringLiteral("sigle.abc"), {QStringLiteral("Y")});
    ScriptedDialogs script;
    script.expectFile(mdbPath(QStringLiteral("X.mdb")));
    m_window.menu(QStringLiteral("mnuFileApri"))->trigger();
    ASSERT_TRUE(m_window.menu(QStringLiteral("mnuFileChiudi"))->isEnabled());
    ASSERT_TRUE(m_window.windowTitle().contains(QStringLiteral("X.mdb")));

    esegui("mnuUtilitaAggiornamentoConteggioDocumenti");
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(modulo().archivioAperto());
    EXPECT_TRUE(m_window.menu(QStringLiteral("mnuFileApri"))->isEnabled());
    EXPECT_FALSE(m_window.menu(QStringLiteral("mnuFileChiudi"))->isEnabled());
    EXPECT_FALSE(m_window.menu(QStringLiteral("mnuEsporta"))->isEnabled());
    EXPECT_FALSE(m_window.menu(QStringLiteral("mnuStampa"))->isEnabled());
    // No archive is open, and the caption names none.
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Editore Velk"));
    // Both archives are free again.
    for (const char* sigla : {"X", "Y"})
        EXPECT_NO_THROW(openArchive(mdbPath(QString::fromLatin1(sigla) + QStringLiteral(".mdb"))));
}

} // namespace
