/*
 * Tests the document search. CostruisciCondizione turns typed words into an SQL condition with
 * bound parameters, and costruisciRicerca builds a whole search plus a readable text.
 * EseguiRicerca runs a search over a fixture archive, returning the ids found and hit lines
 * numbered as in the delivery. controllaParoleRicerca refuses words with control characters or
 * lone UTF-16 surrogates. The fixture class gives each test a fresh archive in a temporary
 * directory.
 */
#include "documentfixtures.h"
#include "platform/errors.h"
#include "shell/ricerca.h"
#include "shell/sceltadoc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

TEST(CostruisciCondizione, BindsTheWordsAndCombinesThemAsAsked)
{
    struct Case {
        const char* parole;
        bool intero;
        const char* combo;
        const char* sql;
        QStringList params;
    };
    // A whole-field search is one VFOLD-collated equality on the full text. Otherwise each word
    // gets its own vcontains and parameter, joined by AND for "Tutte" and OR for "Almeno una".
    // "Sequenza esatta" binds the whole text as one parameter, and an unknown combination behaves
    // as AND. Only blanks give "0" with no parameters, matching nothing.
    const Case cases[] = {
        {"l'appalto pubblico", true, "Tutte", "T.c = ? COLLATE VFOLD", {"l'appalto pubblico"}},
        {"a b", false, "Tutte", "vcontains(T.c, ?) AND vcontains(T.c, ?)", {"a", "b"}},
        {"a b", false, "Almeno una", "vcontains(T.c, ?) OR vcontains(T.c, ?)", {"a", "b"}},
        // Runs of blanks and blanks at either end make no empty word.
        {" a   b ", false, "Almeno una", "vcontains(T.c, ?) OR vcontains(T.c, ?)", {"a", "b"}},
        {"a  b", false, "Sequenza esatta", "vcontains(T.c, ?)", {"a  b"}},
        {"a b", false, "qualcosa", "vcontains(T.c, ?) AND vcontains(T.c, ?)", {"a", "b"}},
        {"   ", false, "Tutte", "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parole);
        const Condizione r =
            CostruisciCondizione(QStringLiteral("T.c"), QString::fromUtf8(c.parole), c.intero,
                                 QString::fromUtf8(c.combo));
        EXPECT_EQ(r.sql, QString::fromUtf8(c.sql));
        QStringList params;
        for (const QVariant& p : r.params)
            params << p.toString();
        EXPECT_EQ(params, c.params);
    }
}

TEST(CostruisciCondizione, ReadableTextShowsTheValuesQuoted)
{
    // The readable text shows each value in single quotes with inner quotes doubled. The word "?"
    // shows as '?', while the SQL itself keeps only placeholders and no word.
    const auto r =
        costruisciRicerca(QStringLiteral("Titolo"), QStringLiteral("l'appalto ?"), false, kTutte);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->testo.contains(QStringLiteral(
        "vcontains(TabTesto.testo, 'l''appalto') AND vcontains(TabTesto.testo, '?')")))
        << r->testo.toStdString();
    EXPECT_FALSE(r->sql.contains(QStringLiteral("appalto")));
    // No search is built for "Editore" searched as a whole field.
    EXPECT_FALSE(costruisciRicerca(QStringLiteral("Editore"), QStringLiteral("x"), true, kTutte));
}

TEST(CampiRicerca, ItemsAndTheFieldsOfCodes)
{
    // Seventeen items, the first being the "Scelta campo" prompt.
    ASSERT_EQ(vociCampoRicerca().size(), 17);
    EXPECT_EQ(vociCampoRicerca().front(), QStringLiteral("Scelta campo"));
    EXPECT_EQ(vociCampoRicerca().back(), QStringLiteral("Classificazione descrittore (codice)"));
    QStringList locked;
    for (const QString& v : vociCampoRicerca())
        if (campoSoloAlmenoUna(v))
            locked << v;
    EXPECT_EQ(locked, (QStringList{"CPer", "Data pubblicazione", "Fascicolo", "Fonte (TP)"}));
}

class RicercaArchivio : public ::testing::Test {
  protected:
    void SetUp() override { m_db = test::archivioDiRicerca(m_dir.path()); }

    // Returns {-1} when no search can be built, so that case differs from a search that finds
    // nothing.
    QVector<qint64> trova(const char* campo, const char* parole, bool intero,
                          const QString& combo = kTutte)
    {
        const auto r =
            costruisciRicerca(QString::fromUtf8(campo), QString::fromUtf8(parole), intero, combo);
        if (!r)
            return {-1};
        return EseguiRicerca(*m_db, *r).idTrovati;
    }

    QTemporaryDir m_dir;
    db::DatabasePtr m_db;
};

TEST_F(RicercaArchivio, EveryFieldFindsItsDocuments)
{
    struct Case {
        const char* campo;
        const char* parole;
        bool intero;
        QString combo;
        QVector<qint64> attesi;
    };
    // A document can appear more than once, as {1, 1} shows for "ross" and "lic": one entry per
    // matching row. "%", "_" and "[" are matched as plain characters, while "*" finds nothing.
    // Author fields do not reach curators: "bianchi" as an author finds nothing.
    const Case cases[] = {
        {"CPer", "rdc", true, kTutte, {1, 4}},
        {"Data pubblicazione", "00/05/2005", true, kTutte, {1}},
        {"Fascicolo", "3 4", false, kAlmenoUna, {1, 4}},
        {"Autore - 1° elemento (cognome)", "ross", false, kTutte, {1, 1}},
        {"Autore - 2° elemento (nome)", "MARIO", true, kTutte, {1}},
        {"Autore - 1° elemento (cognome)", "bianchi", true, kTutte, {}},
        {"Curatore - 1° elemento (cognome)", "bianchi", true, kTutte, {2}},
        {"Curatore - 2° elemento (nome)", "ann", false, kTutte, {2}},
        // The second word must not reach the editors: Bianchi is one.
        {"Autore - 1° elemento (cognome)", "verdi bianchi", false, kAlmenoUna, {4}},
        {"Titolo", "l'appalto", false, kTutte, {1}},
        {"Titolo", "CITTÀ", false, kTutte, {1}},
        {"Titolo", "contratto appalto", false, kAlmenoUna, {1, 2, 4}},
        {"Titolo", "contratto appalto", false, kTutte, {4}},
        {"Titolo", "e appalto", false, kSequenzaEsatta, {4}},
        {"Titolo", "appalto ", false, kAlmenoUna, {1, 4}},
        {"Titolo", "[", false, kTutte, {2}},
        {"Titolo", "*", false, kTutte, {}},
        {"Riassunto", "%", false, kTutte, {1}},
        {"Sommario", "obblighi", false, kTutte, {2}},
        {"In tema di", "RESPONSABILITÀ", true, kTutte, {4}},
        {"Nota", "_", false, kTutte, {2}},
        {"Fonte (testo)", "legge", false, kTutte, {1}},
        {"Fonte (TP)", "lic", true, kTutte, {1, 1}},
        {"Classificazione sistematico (codice)", "01000", true, kTutte, {1}},
        {"Classificazione descrittore (codice)", "00001", true, kTutte, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campo) + " / " + c.parole);
        EXPECT_EQ(trova(c.campo, c.parole, c.intero, c.combo), c.attesi);
    }
}

TEST_F(RicercaArchivio, HitLinesShowTheDeliveryNumber)
{
    const auto r = costruisciRicerca(QStringLiteral("CPer"), QStringLiteral("RDC"), true, kTutte);
    // Each hit line is the id, " --> ", the delivery number and " ?". The number follows the
    // document's place among the delivery's remaining documents, starting from NumInizio.
    const EsitoRicerca esito = EseguiRicerca(*m_db, *r);
    // Document 4 is the third of the delivery once document 3 is gone.
    EXPECT_EQ(esito.righe, (QStringList{"1 --> 2005B0001 ?", "4 --> 2005B0003 ?"}));

    // With a first number of 40000 the numbers go past four digits and are not cut.
    m_db->execute(QStringLiteral("UPDATE TabInfo SET NumInizio = '40000'"));
    EXPECT_EQ(EseguiRicerca(*m_db, *r).righe,
              (QStringList{"1 --> 2005B40000 ?", "4 --> 2005B40002 ?"}));
}

TEST_F(RicercaArchivio, AMissingDeliveryRowIsAnError)
{
    // With no TabInfo row there is no delivery number to build, and EseguiRicerca throws.
    m_db->execute(QStringLiteral("DELETE FROM TabInfo"));
    const auto r = costruisciRicerca(QStringLiteral("CPer"), QStringLiteral("RDC"), true, kTutte);
    EXPECT_THROW(EseguiRicerca(*m_db, *r), Error);
}

TEST(ParoleRicerca, WordsNoTextCanHoldAreRefusedWithTheSearchsOwnMessage)
{
    const QString controllo = QStringLiteral(
        "Le parole da cercare contengono un carattere di controllo (codice %1), che nessun testo "
        "dell'archivio può contenere: toglierlo.");
    const QString rotto = QStringLiteral("Le parole da cercare contengono un carattere non valido "
                                         "(metà di una coppia UTF-16): correggerle.");
    // Codes 0–31 and 127 are named by their decimal code. A high or low surrogate standing alone
    // gets the second message. Tabs, CR LF and characters outside the BMP give an empty message.
    // The whole-field and part-of-field modes must give the same message.
    const struct {
        QString parole;
        QString messaggio;
    } casi[] = {
        {QStringLiteral("appalto") + QChar(0) + QStringLiteral("pubblico"), controllo.arg(0)},
        {QStringLiteral("a") + QChar(0x01), controllo.arg(1)},
        {QStringLiteral("riga\x1F"), controllo.arg(31)},
        {QStringLiteral("canc\x7F"), controllo.arg(127)},
        {QStringLiteral("testo ") + QChar(0xD83D), rotto},
        {QChar(0xDE00) + QStringLiteral(" appalto"), rotto},
        // What the save stores is searchable: tabs, line breaks, any other character.
        {QStringLiteral("a\tb"), {}},
        {QStringLiteral("a\r\nb"), {}},
        {QStringLiteral("€ ") + QString::fromUcs4(U"\U0001F600"), {}},
    };
    for (const auto& c : casi)
        for (const bool intero : {true, false})
            EXPECT_EQ(controllaParoleRicerca(c.parole, intero), c.messaggio)
                << c.parole.toStdString() << (intero ? " intero" : " parte");
}

TEST(RicercaNumerazione, HitsAreNumberedAsTheChooserNumbersThemFewOrMany)
{
    // Keys with gaps, as deletions leave them; a first number past 9999.
    QTemporaryDir dir;
    // Keeps ids 1..400 that are not multiples of 3 or 7 and doubles them, so the keys have gaps.
    QVector<qint64> ids;
    for (qint64 id = 1; id <= 400; ++id)
        if (id % 3 != 0 && id % 7 != 0)
            ids << id * 2;
    // The first number is 9990, so later hits are numbered past 9999.
    auto db = test::archivioConDocumenti(dir.path(), QStringLiteral("9990"), ids);
    QHash<qint64, QString> righe;
    // The expected line for each id is the chooser's text plus " ?".
    for (const RigaSceltaDoc& r : CaricaListaDocumenti(*db))
        righe.insert(r.idDocumento, r.testo + QStringLiteral(" ?"));
    // Every document (one walk of the keys), a hundred of them, and a handful (one count per
    // hit).
    for (const char* parole : {"titolo", "titolo 1", "titolo 5", "titolo 77"}) {
        SCOPED_TRACE(parole);
        const auto r = costruisciRicerca(QStringLiteral("Titolo"), QString::fromUtf8(parole), false,
                                         kSequenzaEsatta);
        const EsitoRicerca esito = EseguiRicerca(*db, *r);
        ASSERT_FALSE(esito.idTrovati.isEmpty());
        QStringList attese;
        // Expected lines follow the order of idTrovati.
        for (const qint64 id : esito.idTrovati)
            attese << righe.value(id);
        EXPECT_EQ(esito.righe, attese);
    }
}
