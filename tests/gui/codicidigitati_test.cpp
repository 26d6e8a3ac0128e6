#include "documentfixtures.h"
#include "editor/frmdocumento.h"
#include "gui/controlli.h"
#include "model/modulevelkeditor.h"
#include "shell/frminformazione.h"
#include "support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using test::ScriptedDialogs;

// Words typed into a combo whose saved value is a code cut out of its text: what reaches the
// archive is a code the combo's list holds, or what was stored before, never the first letters
// of a word.

namespace {

void premi(int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto), mod);
    QApplication::processEvents();
}

void scrivi(const QString& testo)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), testo);
    QApplication::processEvents();
}

void mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

struct Combo {
    const char* nome;
    const char* colonna;
};
const Combo kCombo[] = {
    {"ComboTD", "td"},
    {"ComboTAbs", "TAbs"},
    {"ComboBib", "Bib"},
    {"ComboLIN", "LIN"},
};

class CodiciDigitati : public ::testing::Test {
  protected:
    // Document 3 in an active area, as the chooser opens it.
    void SetUp() override
    {
        modulo() = ModuleVelkEditor{};
        modulo().dbArchivio = test::archivioConDocumenti(m_dir.path(), QStringLiteral("1"), {3});
        mostra(m_area);
    }
    void TearDown() override
    {
        chiudi();
        modulo() = ModuleVelkEditor{};
    }
    void apri()
    {
        m_editor = frmDocumento::crea(&m_area);
        m_editor->apri(false, 3);
        QApplication::processEvents();
        m_editor->findChild<QLineEdit*>(QStringLiteral("txtCPer"))->setText(QStringLiteral("RDC"));
    }
    void chiudi()
    {
        if (m_editor)
            m_editor->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QComboBox* combo(const char* nome) const
    {
        auto* c = m_editor->findChild<QComboBox*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // F4 from the focused control, which must save.
    void salva()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Documento salvato!"));
        premi(Qt::Key_F4);
        EXPECT_TRUE(script.done());
    }
    void scriviCodici(const QString& colonna, const QString& codice)
    {
        modulo().dbArchivio->execute(
            QStringLiteral("UPDATE TabDocumento SET %1 = ?1 WHERE IDDocumento = 3").arg(colonna),
            {codice});
    }
    QString salvato(const char* colonna) const
    {
        auto r = modulo().dbArchivio->openRecordset(
            QStringLiteral("SELECT %1 AS v FROM TabDocumento WHERE IDDocumento = 3")
                .arg(QLatin1String(colonna)));
        return r.eof() ? QString() : r.text(QStringLiteral("v"));
    }

    QTemporaryDir m_dir;
    QMdiArea m_area;
    QPointer<frmDocumento> m_editor;
};

} // namespace

// The user types the description they read in the list ("Riassunto") and saves with F4: the
// letters begin no line, so the combo keeps what it showed and the document keeps its code,
// never "Ria".
TEST_F(CodiciDigitati, AWordTypedInACodeComboChoosesNothingAndStoresNoLetterOfIt)
{
    struct Caso {
        Combo combo;
        const char* scritto;
        const char* mostrato; // what the combo still shows
        const char* dopo;     // the column after the save
    };
    const Caso casi[] = {
        {kCombo[0], "Nota a sentenza", "04|Recensione", "04"},
        {kCombo[1], "Riassunto", "600|Sommario", "600"},
        // A placeholder keeps what the document held: nothing.
        {kCombo[2], "Note bibliografiche", "Tipo bibliografia", ""},
        {kCombo[3], "Inglese", "02|Francese", "02"},
    };
    scriviCodici(QStringLiteral("td"), QStringLiteral("04"));
    scriviCodici(QStringLiteral("TAbs"), QStringLiteral("600"));
    scriviCodici(QStringLiteral("LIN"), QStringLiteral("02"));
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.combo.nome);
        apri();
        QComboBox* c = combo(k.combo.nome);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::TabFocusReason);
        premi(Qt::Key_A, Qt::ControlModifier);
        scrivi(QString::fromUtf8(k.scritto));
        // A space opens the list, as in every drop-down list; Esc closes it choosing nothing.
        if (c->view()->isVisible())
            premi(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), c);
        EXPECT_EQ(testoCombo(c), QString::fromUtf8(k.mostrato));
        salva();
        EXPECT_EQ(salvato(k.combo.colonna), QString::fromUtf8(k.dopo));
        chiudi();
    }
}

// A code typed in full chooses its line ("500" is not "5" and then the first line that begins
// with "0"); the codes chosen are the ones stored.
TEST_F(CodiciDigitati, ATypedCodeChoosesItsLineAndIsStored)
{
    struct Caso {
        Combo combo;
        const char* scritto;
        const char* scelto;
    };
    const Caso casi[] = {
        {kCombo[0], "03", "03|Nota a sentenza"},
        {kCombo[1], "500", "500|Riassunto"},
        {kCombo[2], "1", "1|Note bibliografiche"},
        {kCombo[3], "01", "01|Inglese"},
    };
    apri();
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.combo.nome);
        QComboBox* c = combo(k.combo.nome);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::TabFocusReason);
        scrivi(QString::fromUtf8(k.scritto));
        EXPECT_EQ(testoCombo(c), QString::fromUtf8(k.scelto));
    }
    salva();
    EXPECT_EQ(salvato("td"), QStringLiteral("03"));
    EXPECT_EQ(salvato("TAbs"), QStringLiteral("500"));
    EXPECT_EQ(salvato("Bib"), QStringLiteral("1"));
    EXPECT_EQ(salvato("LIN"), QStringLiteral("01"));
}

// A code the reference table lacks (stored before the table lost it) shows as it was loaded
// and is written back unchanged; once the user chooses a line it cannot come back, and Delete
// goes back to the placeholder, not to it.
TEST_F(CodiciDigitati, AStoredCodeTheListLacksShowsAndIsSavedBackUnchanged)
{
    struct Caso {
        Combo combo;
        const char* codice;
        const char* mostrato;
        const char* segnaposto;
    };
    const Caso casi[] = {
        {kCombo[0], "15", "15", "Tipo documento"},
        {kCombo[2], "7", "7", "Tipo bibliografia"},
        {kCombo[3], "xx", "xx|", "Lingua"},
    };
    for (const Caso& k : casi)
        scriviCodici(QLatin1String(k.combo.colonna), QString::fromUtf8(k.codice));
    apri();
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.combo.nome);
        QComboBox* c = combo(k.combo.nome);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->currentIndex(), -1);
        EXPECT_EQ(testoCombo(c), QString::fromUtf8(k.mostrato));
        EXPECT_FALSE(vociCombo(c).contains(QString::fromUtf8(k.mostrato)));
    }
    combo("ComboTD")->setFocus(Qt::TabFocusReason);
    salva();
    for (const Caso& k : casi)
        EXPECT_EQ(salvato(k.combo.colonna), QString::fromUtf8(k.codice)) << k.combo.nome;

    for (const Caso& k : casi) {
        SCOPED_TRACE(k.combo.nome);
        QComboBox* c = combo(k.combo.nome);
        c->setFocus(Qt::TabFocusReason);
        premi(Qt::Key_Down);
        EXPECT_EQ(c->currentIndex(), 0);
        premi(Qt::Key_Delete);
        EXPECT_EQ(c->currentIndex(), -1);
        EXPECT_EQ(testoCombo(c), QString::fromUtf8(k.segnaposto));
    }
}

// The delivery data of a new archive, typed as the dialog reads: a town typed as the centre and
// a two-digit year are refused at Ok, each with its reason, the focus back in its combo with
// the text selected for the next try; a centre in small letters and a year not offered stand.
TEST(CodiciDigitatiConsegna, ATypedCentreAndYearMustFitTheRecordIdentifier)
{
    // Each message with the application's title, as the dialog's others.
    ScriptedDialogs script;
    script
        .expectMessage(QStringLiteral("Il centro di spoglio entra nell'identificativo di ogni "
                                      "documento: deve essere uno dei codici dell'elenco, una "
                                      "cifra da 1 a 9 o una lettera da A a Z."))
        .expectMessage(QStringLiteral("L'anno di produzione entra nell'identificativo di ogni "
                                      "documento: deve essere di quattro cifre."));
    frmInformazione d;
    mostra(d);
    EXPECT_EQ(QApplication::focusWidget(), d.txtConsegna);
    scrivi(QStringLiteral("P02"));
    premi(Qt::Key_Tab);
    scrivi(QStringLiteral("Roma"));
    premi(Qt::Key_Tab);
    scrivi(QStringLiteral("26"));
    premi(Qt::Key_Tab);
    scrivi(QStringLiteral("1"));
    premi(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.infoNuovoArchivio());
    EXPECT_EQ(QApplication::focusWidget(), d.ComboCentro);
    EXPECT_EQ(d.ComboCentro->lineEdit()->selectedText(), QStringLiteral("Roma"));

    scrivi(QStringLiteral("a"));
    premi(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.ComboAProd);
    EXPECT_EQ(d.ComboAProd->lineEdit()->selectedText(), QStringLiteral("26"));

    const QString anno = QString::number(QDate::currentDate().year() + 9);
    scrivi(anno);
    premi(Qt::Key_Return);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.infoNuovoArchivio());
    // The list completes a small letter to its line, and the archive stores capitals anyway.
    EXPECT_EQ(d.infoNuovoArchivio()->idCentroSpoglio.toUpper(), QStringLiteral("A"));
    EXPECT_EQ(d.infoNuovoArchivio()->annoProduzione, anno);
    EXPECT_EQ(d.infoNuovoArchivio()->numInizio, QStringLiteral("1"));
}
