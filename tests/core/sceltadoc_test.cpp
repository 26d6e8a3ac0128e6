/*
 * Tests the document picker's list and its deletion. CaricaListaDocumenti turns the documents of
 * an archive, built by the fixture from a starting number and a set of ids, into "id --> number"
 * lines. CancellaDocumenti deletes the chosen documents, refusing the open one and carrying on
 * past a failed delete, and reports both what it deleted and its warnings.
 */
#include "documentfixtures.h"
#include "platform/avviso.h"
#include "platform/errors.h"
#include "shell/sceltadoc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Keeps only each row's text, in list order, so the tests compare lines and nothing else.
QStringList testi(const QVector<RigaSceltaDoc>& righe)
{
    QStringList out;
    for (const RigaSceltaDoc& r : righe)
        out << r.testo;
    return out;
}

// Reads the column aliased n from the first row, so every query passed in must name its count n.
qint64 conta(db::Database& db, const QString& sql)
{
    return db.openRecordset(sql).value(QStringLiteral("n")).toLongLong();
}

} // namespace

TEST(CaricaListaDocumenti, NumbersTheDocumentsByRank)
{
    struct Case {
        const char* numInizio;
        QVector<qint64> ids;
        QStringList righe;
    };
    // Numbers follow rank, not id: ids 3, 20 and 57 get 0001, 0002 and 0003. Shorter numbers are
    // padded to four digits, a longer start such as 12343 keeps all its digits, a start of 0100
    // keeps its leading zero, and an archive with no documents gives an empty list.
    const Case cases[] = {
        {"1", {3, 20, 57}, {"3 --> 2005B0001", "20 --> 2005B0002", "57 --> 2005B0003"}},
        {"12343", {1, 2, 3}, {"1 --> 2005B12343", "2 --> 2005B12344", "3 --> 2005B12345"}},
        {"40000", {7}, {"7 --> 2005B40000"}},
        {"0100", {9}, {"9 --> 2005B0100"}},
        {"1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numInizio);
        QTemporaryDir dir;
        auto db = test::archivioConDocumenti(dir.path(), QString::fromLatin1(c.numInizio), c.ids);
        EXPECT_EQ(testi(CaricaListaDocumenti(*db)), c.righe);
    }
}

TEST(CaricaListaDocumenti, AMissingDeliveryRowIsAnError)
{
    QTemporaryDir dir;
    auto db = test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {1});
    // With the delivery row gone the list has no starting number, and loading must throw rather
    // than number from a default.
    db->execute(QStringLiteral("DELETE FROM TabInfo"));
    EXPECT_THROW(CaricaListaDocumenti(*db), Error);
}

TEST(CancellaDocumenti, RefusesTheOpenDocumentAndGoesOnAfterAFailure)
{
    QTemporaryDir dir;
    auto db = test::archivioConDocumenti(dir.path(), QStringLiteral("1"), {1, 2, 3, 4});
    // The trigger aborts only the delete of document 2, so the engine itself fails partway through
    // the batch.
    db->executeScript(QStringLiteral(
        "CREATE TRIGGER blocca BEFORE DELETE ON TabDocumento WHEN old.IDDocumento = 2 "
        "BEGIN SELECT RAISE(ABORT, 'bloccato'); END;"));
    // Document 1 is also passed as the open one and must be refused. Document 2 fails, and 4 must
    // still be deleted after that failure.
    const EsitoCancellazione esito = CancellaDocumenti(*db, {1, 2, 4}, 1);
    EXPECT_EQ(esito.cancellati, (QVector<qint64>{4}));
    // The engine refuses the delete, and the message gives its cause, not a duplicate key.
    EXPECT_EQ(esito.avvisi,
              (QVector<Avviso>{{QStringLiteral("Il documento 1 è aperto nella finestra del "
                                               "documento: chiuderla prima di cancellarlo."),
                                QStringLiteral("Attenzione!")},
                               {QStringLiteral("Error number: 3000\nErrore del motore di "
                                               "database: bloccato")}}));
    // Document 3 was never asked for, and 1 and 2 survive, so only 4 leaves the list.
    EXPECT_EQ(testi(CaricaListaDocumenti(*db)),
              (QStringList{"1 --> 2005B0001", "2 --> 2005B0002", "3 --> 2005B0003"}));
    // Only the document row goes: its title link stays.
    EXPECT_EQ(
        conta(*db, QStringLiteral("SELECT COUNT(*) AS n FROM LegameDocTesto WHERE IDDoc = 4")), 1);
}
