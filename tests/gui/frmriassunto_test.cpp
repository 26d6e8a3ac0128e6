/*
 * Tests the summary editing dialog frmRiassunto: the caption and label for each mode, the
 * character count, storing the text into the document on exit, undo and abandon, and the spelling
 * and grammar checks started from its buttons. The fixture points the personal word list into a
 * temporary folder and resets the dictionary folder, so each test starts from the same settings.
 * apri writes the summary type and that mode's text field into a shared in-memory document and
 * then builds the dialog on it. Check dialogs opened from the summary are answered through
 * Risponditore. Message boxes are declared beforehand on ScriptedDialogs with their text, buttons,
 * icon, title and the answer to give.
 */
#include "gui/qtdialogs.h"
#include "model/documento.h"
#include "model/modulevelkeditor.h"
#include "platform/settings.h"
#include "subeditors/controllotesto.h"
#include "subeditors/frmcontrollotesto.h"
#include "subeditors/frmriassunto.h"
#include "subeditors/riassunto.h"
#include "support/fixtures.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ScriptedDialogs;

namespace {

// The program's modal dialogs answered by the test for as long as it lives.
class Risponditore final {
  public:
    // Keeps whatever setDialogRunner returns and hands it back in the destructor, so the runner in
    // force before the test comes back even when a fatal assertion leaves the test early.
    explicit Risponditore(DialogRunner runner) : m_precedente(setDialogRunner(std::move(runner))) {}
    ~Risponditore() { setDialogRunner(std::move(m_precedente)); }

  private:
    DialogRunner m_precedente;
};

// A check dialog must not open.
int nessunControllo(QDialog& d)
{
    // Records the failure but still rejects the dialog, so the code that opened it gets an answer
    // and carries on instead of waiting on a modal window.
    ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
    d.reject();
    return d.result();
}

void premi(QWidget& finestra, const char* nome)
{
    // The button is found by object name, so renaming it in the dialog makes this lookup fail.
    auto* b = finestra.findChild<QPushButton*>(QLatin1String(nome));
    // ASSERT in a void helper returns only from the helper, so the test goes on after a missing or
    // disabled button, with the failure already recorded.
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->click();
}

class Riassunto : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cartella.isValid());
        // The personal word list lives in the test's own temporary folder and is removed with it.
        setSetting(Setting::ListaPersonale, m_cartella.filePath(QStringLiteral("personale.dic")));
        // The dictionary folder goes back to its default, because one test points it at an empty
        // folder.
        resetSetting(Setting::CartellaDizionari);
    }
    void TearDown() override
    {
        resetSetting(Setting::ListaPersonale);
        resetSetting(Setting::CartellaDizionari);
    }

    // Every call reuses m_doc, so a later dialog sees what an earlier one stored in the other
    // fields.
    std::unique_ptr<frmRiassunto> apri(const QString& tipo, const QString& testo = {})
    {
        m_doc.tipoRiassunto = tipo;
        // modoRiassunto gives a pointer to member that selects the document field for this mode;
        // for an unknown type no text is set, but the dialog is still built.
        if (const ModoRiassunto* m = modoRiassunto(tipo))
            m_doc.*(m->testo) = testo;
        return std::make_unique<frmRiassunto>(m_doc);
    }
    static QPlainTextEdit* casella(QWidget& f)
    {
        return f.findChild<QPlainTextEdit*>(QStringLiteral("txtRiassunto"));
    }
    static QString conteggio(QWidget& f)
    {
        return f.findChild<QLabel*>(QStringLiteral("lblConteggio"))->text();
    }
    static void scrivi(QWidget* w, const QString& testo)
    {
        // Sends one key press per character, so the text passes through the box's own key
        // handling, which setPlainText would bypass.
        for (const QChar c : testo) {
            const bool aCapo = c == QLatin1Char('\n');
            // A line feed is sent as Return carrying "\r", as the Enter key produces; any other
            // character goes with key code 0 and only its text.
            QKeyEvent premuto(QEvent::KeyPress, aCapo ? Qt::Key_Return : 0, Qt::NoModifier,
                              aCapo ? QStringLiteral("\r") : QString(c));
            QApplication::sendEvent(w, &premuto);
        }
    }
    static QStringList suggerimenti(QDialog& d)
    {
        QStringList lista;
        auto* l = d.findChild<QListWidget*>(QStringLiteral("lstSuggerimenti"));
        for (int i = 0; i < l->count(); ++i)
            lista << l->item(i)->text();
        return lista;
    }
    static void scegli(QDialog& d, const QString& proposta)
    {
        // indexOf gives -1 when the proposal is not in the list, which the assertion turns into a
        // failure naming that proposal.
        const qsizetype i = suggerimenti(d).indexOf(proposta);
        ASSERT_GE(i, 0) << proposta.toStdString();
        d.findChild<QListWidget*>(QStringLiteral("lstSuggerimenti"))->setCurrentRow(int(i));
    }
    static const Segnalazione& segnalata(QDialog& d)
    {
        // EXPECT rather than ASSERT, so the function still reaches its return with a value.
        auto* f = dynamic_cast<frmControlloTesto*>(&d);
        EXPECT_NE(f, nullptr);
        // An empty report returned when the dialog is not a check dialog or has nothing flagged,
        // so callers compare against an empty text instead of dereferencing null.
        static const Segnalazione nessuna;
        if (!f || !f->controllo().corrente())
            return nessuna;
        return *f->controllo().corrente();
    }

    QTemporaryDir m_cartella;
    DocumentoInMemoria m_doc;
};

} // namespace

TEST_F(Riassunto, CaptionsPerModeAndTheCountOfAnEmptyText)
{
    const struct {
        const char* tipo;
        const char* caption;
        const char* etichetta;
    } modi[] = {
        {"0", "Testo riassunto", "Riassunto"},
        {"1", "Testo sommario", "Sommario"},
        {"2", "Testo 'In tema di'", "In tema di"},
        {"3", "Testo 'English abstract'", "English abstract"},
    };
    // Each of the four modes opens with no text, so the counter reads 0, and the maximum label is
    // the same 2500 for all of them.
    for (const auto& m : modi) {
        auto f = apri(QLatin1String(m.tipo));
        EXPECT_EQ(f->windowTitle(), QLatin1String(m.caption));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QLatin1String(m.etichetta));
        EXPECT_EQ(conteggio(*f), QStringLiteral("0"));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                  QStringLiteral(" Max = 2500"));
    }
}

TEST_F(Riassunto, TypedLinesCountALineBreakAsTwoAndAreJoinedWhenStored)
{
    auto f = apri(QStringLiteral("0"));
    // "abc\ndef" is 7 characters, yet the counter reads 8: the typed line break counts as two, and
    // it disappears from the stored text.
    scrivi(casella(*f), QStringLiteral("abc\ndef"));
    EXPECT_EQ(casella(*f)->toPlainText(), QStringLiteral("abc\ndef"));
    EXPECT_EQ(conteggio(*f), QStringLiteral("8"));
    premi(*f, "cmdEsci");
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(m_doc.testoRiassunto, QStringLiteral("abcdef"));
    // A non-empty text gives the summary's button the write-r.bmp image.
    EXPECT_EQ(f->immagine(), (ImmagineTesto{"cmdRiassunto", "write-r.bmp"}));

    // An emptied text is stored empty and the button shows that it is.
    auto g = apri(QStringLiteral("2"), QStringLiteral("Contratti agrari"));
    // "Contratti agrari" has 16 characters, counted as soon as the dialog opens.
    EXPECT_EQ(conteggio(*g), QStringLiteral("16"));
    casella(*g)->clear();
    premi(*g, "cmdEsci");
    EXPECT_EQ(m_doc.testoInTemaDi, QString());
    // An emptied text gives its button the plain write.bmp image.
    EXPECT_EQ(g->immagine(), (ImmagineTesto{"cmdInTemaDi", "write.bmp"}));
}

TEST_F(Riassunto, UndoBringsBackTheOpeningTextAndAbandonStoresNothing)
{
    // Type 1 stores into testoSommario, which is what the rest of the test reads.
    auto f = apri(QStringLiteral("1"), QStringLiteral("1. Premessa"));
    casella(*f)->setPlainText(QStringLiteral("altro"));
    {
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QStringLiteral("Ripristinato testo originale!"), Buttons::Ok,
                               Icon::Information, kApplicationTitle, Answer::Ok);
        // Undo shows an information box, which the scope above answers and checks.
        premi(*f, "cmdUndo");
    }
    EXPECT_EQ(casella(*f)->toPlainText(), QStringLiteral("1. Premessa"));
    casella(*f)->setPlainText(QStringLiteral("altro"));
    premi(*f, "cmdAbbandona");
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(m_doc.testoSommario, QStringLiteral("1. Premessa"));
    // Abandoning leaves the button image unset, so the caller changes nothing.
    EXPECT_FALSE(f->immagine());

    // Esc and the close box are ways out without storing too.
    for (const bool esc : {true, false}) {
        auto g = apri(QStringLiteral("1"), QStringLiteral("1. Premessa"));
        // The dialog is shown and the box focused, so the Escape key and close() act as they would
        // on screen.
        g->show();
        casella(*g)->setFocus();
        casella(*g)->setPlainText(QStringLiteral("altro"));
        if (esc) {
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape is sent to the text box rather than to the dialog, as a user's key press
            // would be.
            QApplication::sendEvent(casella(*g), &tasto);
        } else {
            g->close();
        }
        EXPECT_EQ(g->result(), QDialog::Rejected) << esc;
        EXPECT_EQ(m_doc.testoSommario, QStringLiteral("1. Premessa")) << esc;
        EXPECT_FALSE(g->immagine()) << esc;
    }
}

TEST_F(Riassunto, ShownByTheEditorOnTheCurrentDocument)
{
    // mostra works on the program's current document, which outlives this test, so it is copied
    // here and put back at the end.
    DocumentoInMemoria& doc = documentoCorrente();
    const DocumentoInMemoria salvato = doc;
    doc.testoEnglishAbstract = QStringLiteral("Old");
    QString titolo;
    // Runs in place of the modal loop: it records the title, replaces the text and presses Exit,
    // then returns the dialog's result.
    Risponditore r([&](QDialog& d) {
        titolo = d.windowTitle();
        casella(d)->setPlainText(QStringLiteral("New\nabstract"));
        premi(d, "cmdEsci");
        return d.result();
    });
    const std::optional<ImmagineTesto> immagine =
        frmRiassunto::mostra(QStringLiteral("3"), nullptr);
    EXPECT_EQ(titolo, QStringLiteral("Testo 'English abstract'"));
    EXPECT_EQ(doc.tipoRiassunto, QStringLiteral("3"));
    // The line break of "New\nabstract" is dropped when stored, as in the typed case.
    EXPECT_EQ(doc.testoEnglishAbstract, QStringLiteral("Newabstract"));
    EXPECT_EQ(immagine, (ImmagineTesto{"cmdEnglishAbstract", "write-r.bmp"}));
    doc = salvato;
}

TEST_F(Riassunto, SpellingCheckChangesAWordAndKeepsTheRestOfTheText)
{
    auto f =
        apri(QStringLiteral("0"), QStringLiteral("Il giudice ha rigettato l'apello.\r\nFine."));
    int aperture = 0;
    // The check dialog must open once, flag "apello", and get "appello" chosen from its
    // suggestions.
    Risponditore r([&](QDialog& d) {
        ++aperture;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Controllo ortografico"));
        EXPECT_EQ(segnalata(d).testo, QStringLiteral("apello"));
        scegli(d, QStringLiteral("appello"));
        premi(d, "cmdCambia");
        return d.result();
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Controllo ortografico effettuato!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
    premi(*f, "cmdControlloOrtografico");
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(casella(*f)->toPlainText(),
              QStringLiteral("Il giudice ha rigettato l'appello.\nFine."));
    // 41 = 34 characters of "Il giudice ha rigettato l'appello." + 2 for the line break + 5 for
    // "Fine.".
    EXPECT_EQ(conteggio(*f), QStringLiteral("41"));

    // Undo goes back to the text of the opening, not to the one before the check.
    dialoghi.expectMessage(QStringLiteral("Ripristinato testo originale!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
    // Undo goes back to the opening text, not to the text as it stood before the check.
    premi(*f, "cmdUndo");
    EXPECT_EQ(casella(*f)->toPlainText(),
              QStringLiteral("Il giudice ha rigettato l'apello.\nFine."));
}

TEST_F(Riassunto, ChecksThatFindNothingShowNoCheckDialog)
{
    const struct {
        const char* tipo;
        const char* testo;
        const char* pulsante;
        const char* messaggio;
    } casi[] = {
        {"0", "art. 2043 c.c.", "cmdControlloOrtografico", "Controllo ortografico effettuato!"},
        {"0", "1.000 euro", "cmdControlloGrammaticale", "Controllo grammaticale effettuato!"},
        {"1", "l. 44/2001", "cmdControlloGrammaticale", "Controllo grammaticale effettuato!"},
        {"3", "The court dismissed the appeal.", "cmdControlloOrtografico",
         "Controllo ortografico effettuato!"},
    };
    // Each text here contains only abbreviations, numbers or correct words, so the checks flag
    // nothing, no check dialog may open, and only the completion message appears.
    Risponditore r(nessunControllo);
    for (const auto& caso : casi) {
        auto f = apri(QLatin1String(caso.tipo), QString::fromUtf8(caso.testo));
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QLatin1String(caso.messaggio), Buttons::Ok, Icon::Information,
                               kApplicationTitle, Answer::Ok);
        premi(*f, caso.pulsante);
        EXPECT_EQ(casella(*f)->toPlainText(), QString::fromUtf8(caso.testo));
    }
}

TEST_F(Riassunto, TheOpenArchiveNamesAreKnownToTheCheck)
{
    QTemporaryDir cartella;
    // Opens a copy of the template archive in a folder that lasts as long as the test, and clears
    // it again at the end, because modulo() is shared.
    modulo().dbArchivio = db::Database::open(test::copyTemplate(cartella.path()));
    Risponditore r(nessunControllo);
    // "Criminalia" is expected to pass, and nessunControllo fails the test if the check dialog
    // opens for it.
    auto f = apri(QStringLiteral("0"), QStringLiteral("Lo scritto, apparso in Criminalia."));
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Controllo ortografico effettuato!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
    premi(*f, "cmdControlloOrtografico");
    modulo().dbArchivio.reset();
}

TEST_F(Riassunto, TheEnglishAbstractIsCheckedAgainstTheEnglishDictionary)
{
    auto f = apri(QStringLiteral("3"), QStringLiteral("The court rigettato the apeal."));
    QStringList segnalate;
    Risponditore r([&](QDialog& d) {
        // Handles the flagged words one by one while the dialog's result stays 0; the limit of
        // five stops a dialog that never finishes from looping forever.
        while (d.result() == 0 && segnalate.size() < 5) {
            segnalate << segnalata(d).testo;
            if (segnalata(d).testo == QLatin1String("apeal")) {
                scegli(d, QStringLiteral("appeal"));
                premi(d, "cmdCambia");
            } else {
                premi(d, "cmdIgnora");
            }
        }
        return d.result();
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Controllo ortografico effettuato!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
    premi(*f, "cmdControlloOrtografico");
    // The Italian word "rigettato" is flagged and "apeal" corrected, which shows that the English
    // dictionary is in use for type 3.
    EXPECT_EQ(segnalate, (QStringList{"rigettato", "apeal"}));
    EXPECT_EQ(casella(*f)->toPlainText(), QStringLiteral("The court rigettato the appeal."));
}

TEST_F(Riassunto, GrammarCheckOffersTheRepeatedWord)
{
    auto f = apri(QStringLiteral("0"), QStringLiteral("il il contratto"));
    Risponditore r([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Controllo grammaticale"));
        // The repeated word is reported as the pair "il il", with a single quoted suggestion;
        // Change All is disabled for this rule.
        EXPECT_EQ(segnalata(d).regola, RegolaControllo::ParolaRipetuta);
        EXPECT_EQ(segnalata(d).testo, QStringLiteral("il il"));
        EXPECT_EQ(suggerimenti(d), QStringList{QStringLiteral("\"il\"")});
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdCambiaTutto"))->isEnabled());
        premi(d, "cmdCambia");
        return d.result();
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Controllo grammaticale effettuato!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
    premi(*f, "cmdControlloGrammaticale");
    EXPECT_EQ(casella(*f)->toPlainText(), QStringLiteral("il contratto"));
}

TEST_F(Riassunto, CancellingTheCheckKeepsTheCorrectionsMadeSoFar)
{
    auto f = apri(QStringLiteral("0"), QStringLiteral("Il contrato e l'apello."));
    Risponditore r([&](QDialog& d) {
        // A replacement typed into the box takes the place of a chosen suggestion.
        auto* cambia = d.findChild<QLineEdit*>(QStringLiteral("txtCambiaIn"));
        cambia->setText(QStringLiteral("contratto"));
        premi(d, "cmdCambia");
        EXPECT_EQ(segnalata(d).testo, QStringLiteral("apello"));
        // Cancelling after the first change keeps "contratto" and leaves "apello" as it is; the
        // completion message is still shown.
        premi(d, "cmdAnnulla");
        return d.result();
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Controllo ortografico effettuato!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
    premi(*f, "cmdControlloOrtografico");
    EXPECT_EQ(casella(*f)->toPlainText(), QStringLiteral("Il contratto e l'apello."));
}

TEST_F(Riassunto, AnEmptyResultAsksWhetherToRestoreTheOpeningText)
{
    for (const Answer risposta : {Answer::Yes, Answer::No}) {
        auto f = apri(QStringLiteral("0"), QStringLiteral("Testo iniziale"));
        // "Zumzum" is the only word, so clearing the replacement and pressing Change empties the
        // whole text, and the restore question comes up before the completion message.
        casella(*f)->setPlainText(QStringLiteral("Zumzum"));
        Risponditore r([&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtCambiaIn"))->clear();
            premi(d, "cmdCambia");
            return d.result();
        });
        ScriptedDialogs dialoghi;
        dialoghi
            .expectMessage(
                QStringLiteral("Testo con correzioni perso: vuoi ripristinare il testo originale?"),
                Buttons::YesNo, Icon::None, QStringLiteral("Attenzione!"), risposta)
            .expectMessage(QStringLiteral("Controllo ortografico effettuato!"), Buttons::Ok,
                           Icon::Information, kApplicationTitle, Answer::Ok);
        premi(*f, "cmdControlloOrtografico");
        const QString atteso =
            risposta == Answer::Yes ? QStringLiteral("Testo iniziale") : QString();
        EXPECT_EQ(casella(*f)->toPlainText(), atteso);
        premi(*f, "cmdEsci");
        EXPECT_EQ(m_doc.testoRiassunto, atteso);
        ASSERT_TRUE(f->immagine());
        EXPECT_EQ(f->immagine()->immagine, risposta == Answer::Yes ? QStringLiteral("write-r.bmp")
                                                                   : QStringLiteral("write.bmp"));
    }
}

TEST_F(Riassunto, EveryCharacterOfTheTextComesBackAsItWas)
{
    // As pasted from a word processor: a no-break space, a tab, a line separator, accented
    // capitals; and a lone line feed, which the store keeps (it removes CR LF pairs only).
    const QString testo = QStringLiteral("Perch\u00e9\u00a0l'art.\t5: \u00c8 \u00c0 \u00d2 "
                                         "\u00c9\u2028seconda riga\nterza");
    for (const char* tipo : {"0", "1", "2", "3"}) {
        auto f = apri(QLatin1String(tipo), testo);
        // The counter equals the QString length of the opening text for this mix of characters.
        EXPECT_EQ(conteggio(*f), QString::number(testo.size()));
        premi(*f, "cmdEsci");
        // Each mode is read back through its own field, so the loop checks all four fields.
        EXPECT_EQ(m_doc.*(modoRiassunto(QLatin1String(tipo))->testo), testo) << tipo;
    }
}

TEST_F(Riassunto, ACheckOnAnEmptyBoxAsksNothing)
{
    const struct {
        const char* pulsante;
        const char* messaggio;
    } casi[] = {
        {"cmdControlloOrtografico", "Controllo ortografico effettuato!"},
        {"cmdControlloGrammaticale", "Controllo grammaticale effettuato!"},
    };
    // With an empty box neither check opens a dialog, but each still shows its completion message.
    Risponditore r(nessunControllo);
    for (const auto& caso : casi) {
        auto f = apri(QStringLiteral("0"));
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QLatin1String(caso.messaggio), Buttons::Ok, Icon::Information,
                               kApplicationTitle, Answer::Ok);
        premi(*f, caso.pulsante);
        // done() confirms that the expected message was actually shown.
        EXPECT_TRUE(dialoghi.done());
        EXPECT_EQ(casella(*f)->toPlainText(), QString());
    }
}

TEST_F(Riassunto, AMissingDictionaryLeavesTheTextUnchanged)
{
    QTemporaryDir vuota;
    // The dictionary folder points at an empty folder, so the English dictionary files cannot be
    // found there.
    setSetting(Setting::CartellaDizionari, vuota.path());
    auto f = apri(QStringLiteral("3"), QStringLiteral("The apeal."));
    Risponditore r(nessunControllo);
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(
        QStringLiteral("Dizionario inglese non trovato: servono i file \"en_US.aff\" e "
                       "\"en_US.dic\" nella cartella \"%1\". Il controllo non è stato eseguito.")
            .arg(vuota.path()),
        Buttons::Ok, Icon::None, QStringLiteral("Attenzione!"), Answer::Ok);
    // The grammar check on an English abstract also needs the dictionary, reports the folder it
    // looked in, and leaves the text untouched.
    premi(*f, "cmdControlloGrammaticale");
    EXPECT_EQ(casella(*f)->toPlainText(), QStringLiteral("The apeal."));
}
