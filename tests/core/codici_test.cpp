/*
 * Tests CaricaCombo and TitoloRivista against a fresh copy of the template archive in a temporary
 * folder. Each test opens its own copy through archivio and reshapes the code tables with riscrivi
 * or plain SQL. It then either calls CaricaCombo on a CampiDocumento and checks its lists, combo
 * captions and year box, or calls TitoloRivista and checks the optional title it returns.
 */
#include "editor/codici.h"
#include "editor/rivista.h"
#include "model/archive.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Copies the template into the folder and opens the copy. The database lives inside `dir`, so each
// test declares the QTemporaryDir before the database; locals are destroyed in reverse order, so
// the folder goes after the connection.
db::DatabasePtr archivio(const QTemporaryDir& dir)
{
    return openArchive(test::copyTemplate(dir.path()));
}

// Replaces a code table's rows by `righe` (code, description; an empty description is stored
// as no value), in that stored order.
void riscrivi(db::Database& db, const QString& tabella, const QString& codice,
              const QString& descrizione, const QVector<std::pair<QString, QString>>& righe)
{
    // Deleting first leaves only the given rows in the table. The table and column names are
    // spliced into the SQL text, while code and description go in as bound parameters.
    db.execute(QStringLiteral("DELETE FROM %1").arg(tabella));
    // Rows go in in vector order, and that is the stored order TabBib is expected to keep.
    for (const auto& [c, d] : righe)
        db.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)")
                       .arg(tabella, codice, descrizione),
                   {c, d.isEmpty() ? QVariant() : QVariant(d)});
}

} // namespace

TEST(CaricaCombo, FillsTheFourListsInTheirOrdersWithPlaceholders)
{
    QTemporaryDir dir;
    auto db = archivio(dir);
    // The last delivery field, "2005", is what CaricaCombo must copy into txtAnnoPr.
    test::ArchiveBuilder(*db).setInfo(QStringLiteral("PRV"), QStringLiteral("1"),
                                      QStringLiteral("B"), QStringLiteral("2005"));
    // Stored out of code order: the document type lists sorted, the bibliography type as
    // stored.
    riscrivi(*db, QStringLiteral("TabTipoDoc"), QStringLiteral("IDTD"), QStringLiteral("TipoDoc"),
             {{QStringLiteral("03"), QStringLiteral("Nota a sentenza")},
              {QStringLiteral("01"), QStringLiteral("Articolo")},
              {QStringLiteral("02"), QString()}});
    // Code "1" is stored before "0", so a sorted list would fail the check below.
    riscrivi(*db, QStringLiteral("TabBib"), QStringLiteral("IDBib"),
             QStringLiteral("TipoBibliografia"),
             {{QStringLiteral("1"), QStringLiteral("Note bibliografiche")},
              {QStringLiteral("0"), QStringLiteral("Nessuna bibliografia")}});

    CampiDocumento c;
    // Preset so the test can check that CaricaCombo leaves this field as it was.
    c.txtCPer = QStringLiteral("RDC"); // not the procedure's business
    CaricaCombo(*db, c);

    ASSERT_FALSE(c.vociLIN.isEmpty());
    EXPECT_EQ(c.vociLIN.first(), QStringLiteral("00|Italiano"));
    EXPECT_EQ(c.vociLIN.at(1), QStringLiteral("01|Inglese"));
    // The row stored with no description shows as its code followed by a bare separator: "02|".
    EXPECT_EQ(c.vociTD, (QStringList{QStringLiteral("01|Articolo"), QStringLiteral("02|"),
                                     QStringLiteral("03|Nota a sentenza")}));
    EXPECT_EQ(c.vociTAbs.first(), QStringLiteral("400|Senza abstract"));
    EXPECT_EQ(c.vociTAbs.last(),
              QStringLiteral("900|Riassunto, sommario e abstract in lingua straniera"));
    EXPECT_EQ(c.vociBib, (QStringList{QStringLiteral("1|Note bibliografiche"),
                                      QStringLiteral("0|Nessuna bibliografia")}));
    // After loading, each combo shows its caption rather than a chosen entry.
    EXPECT_EQ(c.comboLIN, QStringLiteral("Lingua"));
    EXPECT_EQ(c.comboTD, QStringLiteral("Tipo documento"));
    EXPECT_EQ(c.comboTAbs, QStringLiteral("Tipo abstract"));
    EXPECT_EQ(c.comboBib, QStringLiteral("Tipo bibliografia"));
    EXPECT_EQ(c.txtAnnoPr, QStringLiteral("2005"));
    EXPECT_EQ(c.txtCPer, QStringLiteral("RDC"));

    // A second call fills the lists afresh, without doubling them.
    const QStringList prima = c.vociLIN;
    // A selected entry, so the test can see the second call put the caption back.
    c.comboLIN = QStringLiteral("00|Italiano");
    CaricaCombo(*db, c);
    EXPECT_EQ(c.vociLIN, prima);
    EXPECT_EQ(c.vociTD.size(), 3);
    EXPECT_EQ(c.comboLIN, QStringLiteral("Lingua"));
}

TEST(CaricaCombo, EmptyTablesAndAMissingDeliveryRow)
{
    QTemporaryDir dir;
    auto db = archivio(dir);
    // Only the abstract-type table is emptied; the other tables keep their template rows.
    db->execute(QStringLiteral("DELETE FROM TabTAbs"));
    CampiDocumento c;
    // A value the archive would never supply, so any overwrite of the year box shows.
    c.txtAnnoPr = QStringLiteral("prima");
    CaricaCombo(*db, c);
    EXPECT_TRUE(c.vociTAbs.isEmpty());
    EXPECT_EQ(c.comboTAbs, QStringLiteral("Tipo abstract"));
    // No delivery row: the year box keeps what it showed.
    EXPECT_EQ(c.txtAnnoPr, QStringLiteral("prima"));

    // A delivery row with only Consegna set still leaves the year box untouched.
    db->execute(QStringLiteral("INSERT INTO TabInfo (Consegna) VALUES ('PRV')"));
    CaricaCombo(*db, c);
    EXPECT_EQ(c.txtAnnoPr, QStringLiteral("prima"));
}

TEST(TitoloRivista, KnownCodesGiveTitleAndPeriodicity)
{
    QTemporaryDir dir;
    auto db = archivio(dir);
    // The periodicity id given here has no matching periodicity row, which drives the last case
    // below.
    db->execute(QStringLiteral("INSERT INTO TabRivista (IDRivista, Cper, TitoloRivista, "
                               "IDPeriodicita) VALUES (900, 'SENZA', 'Senza periodicità', 777)"));
    struct Caso {
        const char* codice;
        std::optional<QString> atteso;
    };
    // Lookup ignores letter case ("rdc") but not a trailing space. An unknown code, an empty code
    // and a code carrying a quote and SQL text must all match nothing.
    const Caso casi[] = {
        {"RDC", QStringLiteral("Rivista di diritto civile (Bimestrale)")},
        {"rdc", QStringLiteral("Rivista di diritto civile (Bimestrale)")},
        {"FI", QStringLiteral("Il Foro italiano (Mensile)")},
        {"XYZ", std::nullopt},
        {"", std::nullopt},
        {"RDC ", std::nullopt},
        {"R' OR 1=1 --", std::nullopt},
        // A review without its periodicity row is still a known review.
        {"SENZA", QStringLiteral("Senza periodicità ()")},
    };
    // The case's code is streamed with any failure, so the failing row can be seen.
    for (const Caso& c : casi)
        EXPECT_EQ(TitoloRivista(*db, QString::fromUtf8(c.codice)), c.atteso) << c.codice;
}
