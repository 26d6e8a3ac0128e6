/*
 * Checks the document navigation helpers against archives copied from a template. PassoDocumento
 * steps from a document number to the next or previous key of TabDocumento and wraps around at
 * both ends. In search mode it visits only the hits that still have a row. Two local helpers build
 * each archive with chosen keys and pass an optional hit list as a pointer, where null means no
 * search. Further cases cover TrovatiAttivi, which turns the shared editor state into that
 * optional list, NumeroProposto and NumeroDocumento for the number box, and SvuotaDocumento, which
 * blanks the form and the in-memory document for a new entry.
 */
#include "editor/navigazione.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// An archive whose TabDocumento holds exactly the given keys.
db::DatabasePtr archivioConNumeri(const QTemporaryDir& dir, const QVector<qint64>& ids)
{
    // The copy lives inside the given folder, so the QTemporaryDir must outlive the returned
    // database; each test keeps its own folder for that reason.
    auto db = openArchive(test::copyTemplate(dir.path()));
    for (qint64 id : ids)
        db->execute(QStringLiteral("INSERT INTO TabDocumento (IDDocumento) VALUES (?1)"), {id});
    return db;
}

std::optional<qint64> passo(db::Database& db, qint64 da, Verso verso,
                            std::optional<QVector<qint64>> trovati = std::nullopt)
{
    // An empty optional becomes a null pointer, which means plain navigation over all rows. An
    // engaged optional passes its vector's address and so means search mode, even when the vector
    // is empty, as the empty-hit cases below rely on.
    return PassoDocumento(db, da, verso, trovati ? &*trovati : nullptr);
}

} // namespace

TEST(Navigazione, StepsInKeyOrderAndWrapsAtBothEnds)
{
    QTemporaryDir dir;
    // The keys are inserted out of order, so a pass shows the step follows key order (3, 7, 12,
    // 40, 57) and not insertion order.
    auto db = archivioConNumeri(dir, {12, 3, 57, 7, 40});
    struct Caso {
        qint64 da;
        Verso verso;
        qint64 atteso;
    };
    // From 57 forward there is no larger key, so the step wraps to the smallest, 3; from 3
    // backward it wraps to the largest, 57. A number between keys, such as 10, goes to its
    // neighbours 12 and 7, and 0 behaves like a number below every key.
    const Caso casi[] = {
        {7, Verso::Avanti, 12},
        {12, Verso::Indietro, 7},
        {57, Verso::Avanti, 3},
        {3, Verso::Indietro, 57},
        // A number without a row: the unsaved proposal of a new document, a deleted one.
        {58, Verso::Avanti, 3},
        {58, Verso::Indietro, 57},
        {10, Verso::Avanti, 12},
        {10, Verso::Indietro, 7},
        {0, Verso::Avanti, 3},
        {0, Verso::Indietro, 57},
    };
    // The streamed start and direction name the failing row of the table, which EXPECT_EQ alone
    // would not show.
    for (const Caso& c : casi)
        EXPECT_EQ(passo(*db, c.da, c.verso), c.atteso)
            << c.da << (c.verso == Verso::Avanti ? " avanti" : " indietro");
}

TEST(Navigazione, OneDocumentLeadsBackToItselfAndNoneLeadsNowhere)
{
    QTemporaryDir dir;
    auto uno = archivioConNumeri(dir, {5});
    // With a single key the wrap-around lands on the start itself, in both directions.
    EXPECT_EQ(passo(*uno, 5, Verso::Avanti), 5);
    EXPECT_EQ(passo(*uno, 5, Verso::Indietro), 5);

    QTemporaryDir vuota;
    auto nessuno = archivioConNumeri(vuota, {});
    // With no rows there is nowhere to go, so the result is an empty optional rather than the
    // starting number.
    EXPECT_EQ(passo(*nessuno, 1, Verso::Avanti), std::nullopt);
    EXPECT_EQ(passo(*nessuno, 1, Verso::Indietro), std::nullopt);
}

TEST(Navigazione, SearchModeShowsOnlyHitsInKeyOrder)
{
    QTemporaryDir dir;
    QVector<qint64> tutti;
    // Every key from 1 to 15 has a row, so only the hit list narrows the walk.
    for (qint64 i = 1; i <= 15; ++i)
        tutti << i;
    auto db = archivioConNumeri(dir, tutti);
    // The search listed them out of key order; that order plays no part.
    const QVector<qint64> trovati = {12, 3, 7};
    // Sorted, the hits are 3, 7 and 12: forward from 12 wraps to 3, and backward from 3 wraps to
    // 12.
    EXPECT_EQ(passo(*db, 7, Verso::Avanti, trovati), 12);
    EXPECT_EQ(passo(*db, 12, Verso::Avanti, trovati), 3);
    EXPECT_EQ(passo(*db, 3, Verso::Avanti, trovati), 7);
    EXPECT_EQ(passo(*db, 7, Verso::Indietro, trovati), 3);
    EXPECT_EQ(passo(*db, 3, Verso::Indietro, trovati), 12);
    // From a document that is no hit, the next hit after it.
    EXPECT_EQ(passo(*db, 8, Verso::Avanti, trovati), 12);
    EXPECT_EQ(passo(*db, 8, Verso::Indietro, trovati), 7);
    // The only hit leads back to itself.
    EXPECT_EQ(passo(*db, 7, Verso::Avanti, QVector<qint64>{7}), 7);
}

TEST(Navigazione, SearchWalkEndsWhenNoHitHasARow)
{
    QTemporaryDir dir;
    auto db = archivioConNumeri(dir, {1, 2, 3, 7, 12});
    // No hit at all (the count was cleared after a refused save): one pass, then stop.
    EXPECT_EQ(passo(*db, 2, Verso::Avanti, QVector<qint64>{}), std::nullopt);
    EXPECT_EQ(passo(*db, 2, Verso::Indietro, QVector<qint64>{}), std::nullopt);
    // Every hit deleted meanwhile.
    EXPECT_EQ(passo(*db, 2, Verso::Avanti, QVector<qint64>{4, 5, 99}), std::nullopt);
    // A deleted hit is stepped over like any other row that is no hit.
    db->execute(QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = 12"));
    // With 12 deleted, forward from 7 finds no later hit with a row and wraps to 3.
    EXPECT_EQ(passo(*db, 7, Verso::Avanti, QVector<qint64>{3, 7, 12}), 3);
}

TEST(Navigazione, HitsAreTheFirstCountOfTheSearchHandBack)
{
    // TrovatiAttivi reads the search state: ricercaAttiva decides whether there is a list at all,
    // and nTrovati says how many leading entries of idTrovati form it.
    ModuleVelkEditor m;
    m.idTrovati = {3, 7, 12, 0}; // one spare position after the hits
    m.nTrovati = 3;
    // Search is off, so there is no list, whatever the count.
    EXPECT_EQ(TrovatiAttivi(m), std::nullopt);
    m.ricercaAttiva = true;
    EXPECT_EQ(TrovatiAttivi(m), (QVector<qint64>{3, 7, 12}));
    m.nTrovati = 0;
    EXPECT_EQ(TrovatiAttivi(m), QVector<qint64>{});
    m.nTrovati = 40; // never past the array
    // A count of 40 over an array of 4 is clamped to the array's size.
    EXPECT_EQ(TrovatiAttivi(m)->size(), 4);
}

TEST(Navigazione, ProposedNumberAndNumberOfTheBox)
{
    QTemporaryDir vuota;
    // The proposed number is one past the largest key, 57 + 1 = 58, and 1 on an empty table.
    EXPECT_EQ(NumeroProposto(*archivioConNumeri(vuota, {})), 1);
    QTemporaryDir dir;
    EXPECT_EQ(NumeroProposto(*archivioConNumeri(dir, {3, 57, 40})), 58);

    // The box text is read by its leading digits: '12a' gives 12, while an empty box or text with
    // no leading digit gives 0.
    EXPECT_EQ(NumeroDocumento(QStringLiteral("57")), 57);
    EXPECT_EQ(NumeroDocumento(QString()), 0);
    EXPECT_EQ(NumeroDocumento(QStringLiteral("12a")), 12);
    EXPECT_EQ(NumeroDocumento(QStringLiteral("abc")), 0);
    // No 16-bit limit on document numbers.
    EXPECT_EQ(NumeroDocumento(QStringLiteral("4000000000")), 4000000000LL);
}

TEST(Navigazione, SvuotaDocumentoBlanksTheFormForANewDocument)
{
    QTemporaryDir dir;
    auto db = archivioConNumeri(dir, {3, 57});
    CampiDocumento c;
    // Every text box gets a marker, so the checks after SvuotaDocumento show that each one was
    // cleared.
    for (QString* box : {&c.txtCPer, &c.txtRivista, &c.txtFascicolo, &c.txtAnnata, &c.txtVolume,
                         &c.txtParte, &c.txtSerie, &c.txtSuppl, &c.txtSez, &c.txtPagine, &c.txtGG,
                         &c.txtMM, &c.txtAA, &c.txtTitolo, &c.txtNota})
        *box = QStringLiteral("x");
    c.vociLIN = {QStringLiteral("00|Italiano"), QStringLiteral("01|Inglese")};
    c.comboLIN = QStringLiteral("01|Inglese");
    c.comboTD = QStringLiteral("03|Nota a sentenza");
    c.comboTAbs = QStringLiteral("Tipo abstract");
    c.comboBib = QStringLiteral("1|Note bibliografiche");
    c.txtAnnoPr = QStringLiteral("2005");
    DocumentoInMemoria doc;
    doc.responsabilita.append().primo = QStringLiteral("Rossi");
    doc.classificazioni.append();
    doc.fonti.append();
    doc.testoRiassunto = doc.testoSommario = doc.testoTraduzione = doc.testoNotaDoc =
        doc.testoNotaAmb = doc.testoInTemaDi = doc.testoEnglishAbstract = QStringLiteral("t");

    // txtID starts empty, so the box receives the proposed number, 58, which is one past the
    // largest key, 57.
    SvuotaDocumento(*db, c, doc);
    EXPECT_EQ(c.txtID, QStringLiteral("58"));
    // The language returns to the first entry of vociLIN. The document type, bibliography combo
    // and production year keep what they held.
    EXPECT_EQ(c.comboLIN, QStringLiteral("00|Italiano"));
    EXPECT_EQ(c.comboTD, QStringLiteral("03|Nota a sentenza"));
    EXPECT_EQ(c.comboBib, QStringLiteral("1|Note bibliografiche"));
    EXPECT_EQ(c.txtAnnoPr, QStringLiteral("2005"));
    for (const QString* box :
         {&c.txtCPer, &c.txtRivista, &c.txtFascicolo, &c.txtAnnata, &c.txtVolume, &c.txtParte,
          &c.txtSerie, &c.txtSuppl, &c.txtSez, &c.txtPagine, &c.txtGG, &c.txtMM, &c.txtAA,
          &c.txtTitolo, &c.txtNota})
        EXPECT_TRUE(box->isEmpty());
    // Responsibilities, classifications and sources are all emptied, so their counts sum to zero.
    EXPECT_EQ(doc.nResponsabilita() + doc.nClassificazioni() + doc.nFonti(), 0);
    for (const QString* t :
         {&doc.testoRiassunto, &doc.testoSommario, &doc.testoTraduzione, &doc.testoNotaDoc,
          &doc.testoNotaAmb, &doc.testoInTemaDi, &doc.testoEnglishAbstract})
        EXPECT_TRUE(t->isEmpty());

    // A number already in the box (a step, a load) stays.
    c.txtID = QStringLiteral("3");
    SvuotaDocumento(*db, c, doc);
    EXPECT_EQ(c.txtID, QStringLiteral("3"));
}
