/*
 * These tests check the dialog that asks for the full form of an abbreviated value.
 * `ChiediFormaEstesa` builds the dialog's label from a prompt followed by the value. It returns
 * the typed text when Conferma is used, and an empty string otherwise. `FinestraModale` runs the
 * given callback on the dialog once it is open and returns the dialog's result code. The last test
 * passes `ChiediFormaEstesa` to `SalvaDocumento` and reads back from the archive what the save
 * stored.
 */
#include "editor/frmimmissionetesto.h"
#include "editor/salvadocumento.h"
#include "gui/qtdialogs.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "support/documentoricco.h"
#include "support/finestramodale.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;

namespace {

TEST(frmImmissioneTesto, ShowsThePromptAndHandsBackWhatIsTypedOnConferma)
{
    QString etichetta, titolo, fisso;
    // Values are copied out inside the callback and checked after `ChiediFormaEstesa` returns,
    // because the dialog no longer exists by then.
    velk::test::FinestraModale finestra([&](QDialog& d) {
        auto& f = dynamic_cast<frmImmissioneTesto&>(d);
        titolo = f.windowTitle();
        fisso = f.Label2->text();
        etichetta = f.Label1->text();
        EXPECT_TRUE(f.Text1->toPlainText().isEmpty());
        EXPECT_TRUE(f.cmdOK->isDefault());
        EXPECT_EQ(f.cmdOK->text(), QStringLiteral("&Conferma"));
        EXPECT_EQ(f.Text1->accessibleName(),
                  QStringLiteral("Inserire la forma estesa del dato seguente: "));
        QTest::keyClicks(f.Text1, QStringLiteral("Ministero per l'innovazione"));
        // Enter is Conferma's key.
        QTest::keyClick(f.Text1, Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(ChiediFormaEstesa(QStringLiteral("Ministero: "), QStringLiteral("min. innov.")),
              QStringLiteral("Ministero per l'innovazione"));
    EXPECT_EQ(titolo, QStringLiteral("Immissione testo"));
    EXPECT_EQ(fisso, QStringLiteral("Inserire la forma estesa del dato seguente: "));
    // The prompt "Ministero: " and the value "min. innov." are joined with no extra separator.
    EXPECT_EQ(etichetta, QStringLiteral("Ministero: min. innov."));
}

TEST(frmImmissioneTesto, ClosedWithoutConfermaHandsBackTheEmptyText)
{
    velk::test::FinestraModale finestra([](QDialog& d) {
        auto& f = dynamic_cast<frmImmissioneTesto&>(d);
        QTest::keyClicks(f.Text1, QStringLiteral("scritto e non confermato"));
        // Rejecting the dialog throws away the typed text, so the caller gets an empty string.
        f.reject();
        return f.result();
    });
    EXPECT_EQ(ChiediFormaEstesa(QStringLiteral("Sezione: "), QStringLiteral("XI")), QString());
}

TEST(frmImmissioneTesto, TheSaveStoresTheFormTypedInTheWindow)
{
    QTemporaryDir dir;
    auto db = openArchive(velk::test::copyTemplate(dir.path()));
    CampiDocumento campi;
    DocumentoInMemoria doc;
    velk::test::campiVuoti(campi);
    doc.svuota();
    velk::test::aggiungiFonte(doc, QStringLiteral("GEC"), QStringLiteral("C. Giust."),
                              QStringLiteral("C. Giust., sez. XI"))
        .sezione = QStringLiteral("XI");

    velk::test::ScriptedDialogs dialoghi;
    // Section XI is not yet known, so `ConfermaNuovoValore` asks through this message, and the
    // answer is Yes. Only after that does `ChiediFormaEstesa` ask for the long form.
    dialoghi.expectMessage(QStringLiteral("Sezione nuova: aggiungere?"), Buttons::YesNo, Icon::None,
                           QStringLiteral("Attenzione"), Answer::Yes);
    velk::test::FinestraModale finestra([](QDialog& d) {
        auto& w = dynamic_cast<frmImmissioneTesto&>(d);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Sezione: XI"));
        QTest::keyClicks(w.Text1, QStringLiteral("Sezione undicesima"));
        w.cmdOK->click();
        return w.result();
    });
    ContestoSalvataggio ctx{*db, campi, doc, true, ConfermaNuovoValore, ChiediFormaEstesa};
    ASSERT_TRUE(SalvaDocumento(ctx).salvato());
    // The query follows the document's link to its source and on to that source's section. This
    // shows that the section saved is the one reached from this document.
    db::Recordset rs = db->openRecordset(
        QStringLiteral("SELECT s.sigla, s.sezione, s.nuovo FROM LegameDocFonte l JOIN TabFonte f "
                       "ON f.IDFonte = l.IDFnt JOIN TabSezione s ON s.IDSez = f.IDSezione"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("sigla")), QStringLiteral("XI"));
    EXPECT_EQ(rs.text(QStringLiteral("sezione")), QStringLiteral("Sezione undicesima"));
    // The section added during the save is stored with `nuovo` set to 1.
    EXPECT_EQ(rs.value(QStringLiteral("nuovo")).toInt(), 1);
}

} // namespace
