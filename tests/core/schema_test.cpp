/*
 * Checks the template archive against the layout and reference data the program expects: tables,
 * column order, named indexes and the fixed lookup rows. It also checks how the archive builder
 * writes issues, authors and documents, and how openArchive treats an older layout, a newer
 * version and a file that is no archive. A synthetic archive generated twice with the same
 * arguments must be byte-identical. The 1999 classification codes must form a tree in which each
 * code extends its parent's code. Each test opens its own copy or temporary directory, so no state
 * passes between tests.
 */
#include "model/archive.h"
#include "model/schema.h"
#include "platform/errors.h"
#include "subeditors/classificazione.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Gives the column names in stored order, so joining them and comparing the result also checks the
// order, not just the set.
QStringList columnsOf(db::Database& db, const QString& table)
{
    QStringList out;
    for (const auto& c : db.tableInfo(table)->columns)
        out << c.name;
    return out;
}

// Reads the column aliased n from the first row of the result, so every counting query here names
// its count n.
qint64 count(db::Database& db, const QString& sql, const db::Params& p = {})
{
    return db.openRecordset(sql, p).value(QStringLiteral("n")).toLongLong();
}

} // namespace

TEST(TemplateArchive, HasEveryTableAndColumnInOrder)
{
    auto db = test::openTemplateCopy();
    // Each entry is a table and its columns separated by single spaces. A renamed, added, dropped
    // or reordered column makes the joined string differ.
    const std::pair<const char*, const char*> tables[] = {
        {"TabInfo", "Consegna NumInizio IDCentroSpoglio AnnoProduzione Storico CELEX "
                    "StampaCompleta StampaSoloTesto StampaConsistenze StampaProspetto "
                    "VisualizzaErroriGenerici VisualizzaErroriClasse VisualizzaErroriFonti"},
        {"TabDocumento", "IDDocumento IDRifBibl pagine LIN lo lr la Bib td TAbs"},
        {"TabRifBibl", "IDRifBibl IDRivista fascicolo annata volume parte serie supplemento "
                       "sezione data"},
        {"TabResponsabilita", "IDResponsabilita PrimoElemento SecondoElemento flagCollettivo"},
        {"LegameDocResp", "IDDoc IDResponsabilita flagAutore"},
        {"TabTesto", "IDTesto testo"},
        {"LegameDocTesto", "IDDoc IDTesto Tipo"},
        {"TabClasse2000", "IDClasse2000 IDClasse2000-S IDClasse2000-D classe2000-D Check"},
        {"LegameDocClass", "IDDoc IDClass"},
        {"LegameDocClass1999", "IDDoc IDClass"},
        {"TabFonte", "IDFonte tp testo articolo comma lettera numeroP allegato ripa ripc anno "
                     "mese giorno numero altro decreto ordinanza fonte IDRegione IDProvincia "
                     "IDCitta IDMinistero IDAmministrazione IDAutorita IDSezione IDStato"},
        {"LegameDocFonte", "IDDoc IDFnt"},
        {"TabRivista", "IDRivista Cper TitoloRivista IDPeriodicita"},
        {"TabPeriodicita", "IDPeriodicita Periodicita"},
        {"TabLingua", "idLingua Lingua"},
        {"TabTipoDoc", "IDTD TipoDoc"},
        {"TabTAbs", "IDTAbs TipoAbstract"},
        {"TabBib", "IDBib TipoBibliografia"},
        {"TabClasse2000-S", "IDClasseS CodiceS sigla SiglaC descrizione"},
        {"TabClasse2000-D", "IDClasseD CodiceD descrizione"},
        {"TabLegameDS", "NS nD"},
        {"TabLegameDSA", "NS nD"},
        {"TabClasse1999", "IDClasse1999 Codice descrizione ID_PADRE"},
        {"TabFonteInterna", "IDFonteInterna FonteNorm liv1 liv2 URN"},
        {"TabFonteCom", "IDFonteCom FonteCom Tipo Settore Codice AnnoF"},
        {"TabFonteInt", "IDFonteInt FonteInt Tipo Fonte"},
        {"TabFonteCan", "IDFonteCan FonteCan Tipo"},
        {"TabRegione", "IDRegione CodRegione regione codRegioneURN"},
        {"TabProvincia", "IDProvincia CodProvincia provincia"},
        {"TabNIT", "idnit fonte nit numero descrizione data"},
        {"TabCitta", "IDCitta citta nuovo"},
        {"TabMinistero", "IDMinistero MinisteroNorm ministero nuovo"},
        {"TabAmministrazione", "IDAmministrazione AmministrazioneNorm amministrazione nuovo"},
        {"TabAutorita", "IDAutorita AutoritaNorm autorita nuovo"},
        {"TabSezione", "IDSez sigla sezione nuovo"},
        {"TabStato", "IDStato stato nuovo"},
    };
    for (const auto& [table, columns] : tables)
        EXPECT_EQ(columnsOf(*db, QString::fromLatin1(table)).join(u' ').toStdString(), columns)
            << table;

    // Each pair is a table and an index name that must be found. The check passes as long as
    // indexColumns does not throw for the pair.
    const std::pair<const char*, const char*> indexes[] = {
        {"TabDocumento", "PrimaryKey"},
        {"TabRifBibl", "PrimaryKey"},
        {"TabResponsabilita", "IDResponsabilita"},
        {"TabTesto", "PrimaryKey"},
        {"TabFonte", "PrimaryKey"},
        {"TabRivista", "PrimaryKey"},
        {"TabRivista", "cper"},
        {"TabLingua", "PrimaryKey"},
        {"TabBib", "PrimaryKey"},
        {"TabClasse2000-S", "CodiceS"},
        {"TabClasse2000-D", "CodiceD"},
        {"TabClasse2000-S", "PrimaryKey"},
        {"TabFonteInterna", "FonteNorm"},
        {"TabFonteInterna", "PrimaryKey"},
        {"TabFonteCom", "FonteCom"},
        {"TabFonteInt", "FonteInt"},
        {"TabFonteInt", "Fonte"},
        {"TabFonteCan", "FonteCan"},
        {"TabRegione", "CodRegione"},
        {"TabProvincia", "CodProvincia"},
        {"TabNIT", "PrimaryKey"},
        {"TabCitta", "Citta"},
        {"TabMinistero", "MinisteroNorm"},
        {"TabAmministrazione", "AmministrazioneNorm"},
        {"TabAutorita", "AutoritaNorm"},
        {"TabSezione", "Sigla"},
        {"TabStato", "Stato"},
    };
    for (const auto& [table, index] : indexes)
        EXPECT_NO_THROW(db->indexColumns(QString::fromLatin1(table), QString::fromLatin1(index)))
            << table << "." << index;
}

TEST(TemplateArchive, HoldsTheReferenceRowsTheProgramReliesOn)
{
    auto db = test::openTemplateCopy();
    // The template ships with no delivery row and no documents, so each new archive starts empty.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM TabInfo")), 0);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM TabDocumento")), 0);

    db::Recordset lingua = db->openTable(QStringLiteral("TabLingua"));
    // Only the first stored row of TabLingua is read here, and its key must be the text "00".
    EXPECT_EQ(lingua.text(QStringLiteral("idLingua")), QStringLiteral("00"));

    QStringList tabs;
    for (db::Recordset rs = db->openTable(QStringLiteral("TabTAbs")); !rs.eof(); rs.moveNext())
        tabs << rs.text(QStringLiteral("IDTAbs"));
    // The abstract types must be exactly these six codes, in stored order.
    EXPECT_EQ(tabs.join(u' '), QStringLiteral("400 500 600 700 800 900"));

    // Codes without gaps, in stored order.
    const auto gapless = [&](const QString& table, const QString& column, int width) {
        // Two-digit codes start at 01 and one-digit codes at 0. Each row must match the next
        // number padded to the width: TabTipoDoc reads 01, 02, 03 and so on.
        int expected = width == 2 ? 1 : 0;
        for (db::Recordset rs = db->openTable(table); !rs.eof(); rs.moveNext(), ++expected)
            EXPECT_EQ(rs.text(column),
                      QStringLiteral("%1").arg(expected, width, 10, QLatin1Char('0')))
                << table.toStdString();
        // Makes sure the table was not nearly empty. After three two-digit rows expected is 4,
        // while one-digit codes need four rows (0 to 3) to pass.
        EXPECT_GT(expected, 3) << table.toStdString();
    };
    gapless(QStringLiteral("TabTipoDoc"), QStringLiteral("IDTD"), 2);
    gapless(QStringLiteral("TabBib"), QStringLiteral("IDBib"), 1);

    // Seeks the primary key and gives an empty string when no row matches. The isEmpty checks
    // below therefore fail on a missing row and on an empty name alike.
    const auto nameOf = [&](const QString& table, const QString& column, qint64 key) {
        db::Recordset rs = db->openTable(table);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        rs.seek(QStringLiteral("="), {key});
        return rs.noMatch() ? QString() : rs.text(column);
    };
    EXPECT_EQ(nameOf(QStringLiteral("TabFonteInterna"), QStringLiteral("FonteNorm"), 117),
              QStringLiteral("Tribunale amministrativo regionale"));
    EXPECT_EQ(nameOf(QStringLiteral("TabFonteCom"), QStringLiteral("FonteCom"), 30),
              QStringLiteral("Conv. UE"));
    EXPECT_EQ(nameOf(QStringLiteral("TabFonteCom"), QStringLiteral("FonteCom"), 5),
              QStringLiteral("Trattato CE"));
    EXPECT_FALSE(nameOf(QStringLiteral("TabFonteInt"), QStringLiteral("FonteInt"), 2).isEmpty());
    EXPECT_FALSE(
        nameOf(QStringLiteral("TabPeriodicita"), QStringLiteral("Periodicita"), 9).isEmpty());
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM TabRegione")), 20);
    EXPECT_GE(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM TabProvincia")), 100);

    // Every lookup table that has a nuovo column must have rows, and none of those rows may be
    // marked nuovo = 1 in the template.
    for (const char* table : {"TabCitta", "TabMinistero", "TabAmministrazione", "TabAutorita",
                              "TabSezione", "TabStato"}) {
        EXPECT_GT(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table)),
                  0)
            << table;
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE nuovo = 1")
                                 .arg(QLatin1String(table))),
                  0)
            << table;
    }
    // Codes that look like numbers stay text.
    db::Recordset rs = db->openRecordset(QStringLiteral("SELECT typeof(IDTAbs) AS t FROM TabTAbs"));
    // Only the first row is checked. A code such as 400 must be stored as text, not converted to
    // an integer.
    EXPECT_EQ(rs.text(QStringLiteral("t")), QStringLiteral("text"));
}

TEST(ArchiveRows, NotGivenIssueFieldsAreNoValueAndKeysAreNeverReused)
{
    QTemporaryDir dir;
    auto db = openArchive(test::copyTemplate(dir.path()));
    test::ArchiveBuilder b(*db);
    test::IssueRow issue;
    // Only fascicolo is given as an issue field, so the fields not given must come back NULL
    // rather than empty text.
    issue.fascicolo = QStringLiteral("3");
    issue.data = QStringLiteral("00/03/2026");
    const qint64 id = b.addIssue(issue);
    db::Recordset rs = db->openTable(QStringLiteral("TabRifBibl"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), {id});
    EXPECT_EQ(rs.text(QStringLiteral("fascicolo")), QStringLiteral("3"));
    for (const char* c : {"annata", "volume", "parte", "serie", "supplemento", "sezione"})
        EXPECT_TRUE(rs.isNull(QString::fromLatin1(c))) << c;

    // A collective author with no second element must be stored with the flag set and
    // SecondoElemento NULL.
    const qint64 author =
        b.findOrAddAuthor({QStringLiteral("Consiglio nazionale forense"), {}, true});
    db::Recordset a = db->openRecordset(
        QStringLiteral("SELECT * FROM TabResponsabilita WHERE IDResponsabilita = ?1"), {author});
    EXPECT_TRUE(a.value(QStringLiteral("flagCollettivo")).toBool());
    EXPECT_TRUE(a.isNull(QStringLiteral("SecondoElemento")));

    // Link rows come back in the order they were written.
    test::DocumentRow doc;
    // Zeta is written before Alfa, which sorts earlier. Reading in rowid order must still give
    // Zeta first, proving that write order is kept.
    doc.authors = {{QStringLiteral("Zeta"), QStringLiteral("Anna"), true},
                   {QStringLiteral("Alfa"), QStringLiteral("Bruno"), false}};
    const qint64 idDoc = b.addDocument(doc);
    db::Recordset links = db->openRecordset(
        QStringLiteral(
            "SELECT r.PrimoElemento AS p FROM LegameDocResp l JOIN TabResponsabilita r "
            "ON r.IDResponsabilita = l.IDResponsabilita WHERE l.IDDoc = ?1 ORDER BY l.rowid"),
        {idDoc});
    EXPECT_EQ(links.text(QStringLiteral("p")), QStringLiteral("Zeta"));

    // After the document is deleted, adding one again must give a larger id, so the freed key is
    // not handed out again.
    db->execute(QStringLiteral("DELETE FROM TabDocumento WHERE IDDocumento = ?1"), {idDoc});
    EXPECT_GT(b.addDocument(doc), idDoc);
}

// An archive of layout version 2 gains the index of the sources' citations at its first open.
TEST(ArchiveFiles, Version2ArchivesGainTheCitationIndex)
{
    QTemporaryDir dir;
    const QString path = test::copyTemplate(dir.path());
    {
        // Drops the citation index and marks the file as version 2. Closing before reopening means
        // the second openArchive finds the altered file.
        auto db = openArchive(path);
        db->execute(QStringLiteral("DROP INDEX \"TabFonte.Citazione\""));
        db->execute(QStringLiteral("PRAGMA user_version = 2"));
        db->close();
    }
    auto db = openArchive(path);
    // Opening must raise the version to the current one and rebuild the index on testo then tp, in
    // that order.
    EXPECT_EQ(db->pragmaValue(QStringLiteral("user_version"))->toInt(), schema::kSchemaVersion);
    EXPECT_EQ(db->indexColumns(QStringLiteral("TabFonte"), QStringLiteral("Citazione")),
              QStringList({QStringLiteral("testo"), QStringLiteral("tp")}));
}

TEST(ArchiveFiles, OldNewerAndForeignFiles)
{
    QTemporaryDir dir;
    // A file from before the error-display flags must still open, lacking that column while
    // keeping StampaProspetto.
    auto old = openArchive(test::makePreUsageFlagArchive(dir.path()));
    EXPECT_FALSE(old->openTable(QStringLiteral("TabInfo"))
                     .hasField(QStringLiteral("VisualizzaErroriGenerici")));
    EXPECT_TRUE(
        old->openTable(QStringLiteral("TabInfo")).hasField(QStringLiteral("StampaProspetto")));
    old->close();

    const QString newer = test::copyTemplate(dir.path(), QStringLiteral("futuro.mdb"));
    // The open connection from this statement is a temporary that is gone before the next open.
    // Version 99 is above the current layout, so opening must throw ErrNewerArchive.
    openArchive(newer)->execute(QStringLiteral("PRAGMA user_version = 99"));
    // Reaching FAIL means no exception was thrown, and an exception of another type escapes the
    // catch and fails the test.
    try {
        openArchive(newer);
        FAIL() << "a newer archive was opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrNewerArchive);
    }
    try {
        openArchive(test::makeNotAnArchive(dir.path()));
        FAIL() << "a text file was opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrNotAnArchive);
    }
}

TEST(SyntheticArchive, SameSeedSameArchive)
{
    QTemporaryDir dir;
    // The result of open is not checked, so a file that cannot be read hashes as empty content.
    const auto hashOf = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QString a = dir.filePath(QStringLiteral("a.mdb"));
    const QString b = dir.filePath(QStringLiteral("b.mdb"));
    // Both archives get the same arguments: 60 documents, the count the stats check below, and the
    // same final value. They must therefore come out byte for byte the same.
    const auto stats = test::generateSyntheticArchive(a, test::templateArchivePath(), 60, 7);
    test::generateSyntheticArchive(b, test::templateArchivePath(), 60, 7);
    EXPECT_EQ(stats.documents, 60);
    // Fewer issues than documents and fewer than 120 authors show that issues and authors are
    // shared between documents rather than each one being new.
    EXPECT_LT(stats.issues, 60);   // issues are shared
    EXPECT_LT(stats.authors, 120); // authors recur
    EXPECT_EQ(hashOf(a), hashOf(b));

    auto db = openArchive(a);
    // The generated archive has its one delivery row, and the grouped count finds no document with
    // fewer than three text links.
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM TabInfo")), 1);
    EXPECT_EQ(
        count(*db, QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT IDDoc FROM LegameDocTesto "
                                  "GROUP BY IDDoc HAVING COUNT(*) < 3)")),
        0);
}

// The 1999 scheme's codes carry their level: a top-level code is the one the dialog takes for
// top level, and every other code is its parent's code and one more character. Codes of any
// other form cannot be entered (the dialog finds no parent for a top-level code) and print
// garbled in the dotted form of the export.
TEST(TemplateArchive, The1999CodesFollowTheirTree)
{
    // Opens the template itself rather than a copy, and only reads from it.
    auto db = openArchive(test::templateArchivePath());
    // Maps each id to its code for the parent lookup, while righe keeps every code with its parent
    // id in stored order.
    QHash<qint64, QString> codici;
    QList<std::pair<QString, qint64>> righe;
    for (db::Recordset rs = db->openTable(QStringLiteral("TabClasse1999")); !rs.eof();
         rs.moveNext()) {
        codici.insert(rs.value(QStringLiteral("IDClasse1999")).toLongLong(),
                      rs.text(QStringLiteral("Codice")));
        righe.append(
            {rs.text(QStringLiteral("Codice")), rs.value(QStringLiteral("ID_PADRE")).toLongLong()});
    }
    // Requires more than ten rows so the loop cannot pass on a nearly empty table.
    ASSERT_GT(righe.size(), 10);
    for (const auto& [codice, padre] : righe) {
        // A parent id of 0 marks a top-level code, which must be one that isCodiceRadice1999
        // accepts.
        if (padre == 0) {
            EXPECT_TRUE(isCodiceRadice1999(codice)) << codice.toStdString();
            continue;
        }
        // Stops the test at a parent id with no row, before value would give an empty code to
        // compare against.
        ASSERT_TRUE(codici.contains(padre)) << codice.toStdString();
        EXPECT_FALSE(isCodiceRadice1999(codice)) << codice.toStdString();
        // Dropping the last character must give exactly the parent's code: a four-character code
        // must equal its three-character parent plus one character.
        EXPECT_EQ(codice.chopped(1), codici.value(padre)) << codice.toStdString();
    }
}
