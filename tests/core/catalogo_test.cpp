// The catalogue of norms as a file: the one the build makes and the fixtures' ones.

#include "model/archive.h"
#include "model/catalogo.h"
#include "platform/errors.h"
#include "support/catalogofixture.h"
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Runs sql with its parameters and turns each row into one string. The fields are joined by '|' in
// column order, and a NULL field is shown as "<nessuno>", so a whole result can be compared with a
// QStringList in one expectation. A query with no rows gives an empty list.
QStringList righe(db::Database& db, const QString& sql, const db::Params& params = {})
{
    QStringList out;
    for (db::Recordset rs = db.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        QStringList campi;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campi << (rs.isNull(rs.fieldName(i)) ? QStringLiteral("<nessuno>")
                                                 : rs.text(rs.fieldName(i)));
        out << campi.join(u'|');
    }
    return out;
}

// Runs f and returns the number of the Error it throws, or 0 when f returns normally. When
// descrizione is given, it receives the error's description and is left untouched if nothing is
// thrown. Exceptions of other types pass through.
int errore(const std::function<void()>& f, QString* descrizione = nullptr)
{
    try {
        f();
    } catch (const Error& e) {
        if (descrizione)
            *descrizione = e.description();
        return e.number();
    }
    return 0;
}

TEST(CatalogoNorme, TheBuiltCatalogueHoldsTheActsAsTheCollectionsCiteThem)
{
    // Opens the catalogue the build produces, at the path the test support reports.
    auto db = catalogo::apriCatalogo(test::cataloguePath());

    // The act is looked up by its citation text (estremi). It must come back as exactly one row
    // with title, year, number, abbreviation and ISO promulgation date.
    EXPECT_EQ(
        righe(*db,
              QStringLiteral("SELECT titolo, anno, numero, abbreviazione, "
                             "promulgazione FROM tabCatalogo WHERE estremi = ?1"),
              {QStringLiteral("Legge 7 agosto 1990, n. 241")}),
        QStringList{QStringLiteral(
            "Nuove norme in materia di procedimento amministrativo e di diritto di accesso ai "
            "documenti amministrativi|1990|241|l.|1990-08-07")});
    // The ISO date stored in promulgazione is shown as day/month/year, so "1990-08-07" becomes
    // "07/08/1990".
    EXPECT_EQ(catalogo::testoPromulgazione(QStringLiteral("1990-08-07")),
              QStringLiteral("07/08/1990"));
    // An act without a number keeps numero NULL, which righe shows as "<nessuno>", rather than an
    // empty text or a zero.
    EXPECT_EQ(righe(*db,
                    QStringLiteral("SELECT numero, promulgazione FROM tabCatalogo WHERE "
                                   "estremi = ?1"),
                    {QStringLiteral("Decreto del Presidente del Consiglio dei Ministri 1 marzo "
                                    "1991")}),
              QStringList{QStringLiteral("<nessuno>|1991-03-01")});
    // Each citation must match exactly one row: none would mean the act is missing, and two would
    // mean a duplicate.
    for (const char* estremi : {"Legge 7 agosto 2015, n. 124", "Legge 8 luglio 1986, n. 349"})
        EXPECT_EQ(righe(*db, QStringLiteral("SELECT id FROM tabCatalogo WHERE estremi = ?1"),
                        {QString::fromUtf8(estremi)})
                      .size(),
                  1)
            << estremi;

    // Every kind the check consults has acts, and nothing else is catalogued.
    EXPECT_EQ(
        righe(*db, QStringLiteral("SELECT abbreviazione FROM tabCatalogo GROUP BY "
                                  "abbreviazione ORDER BY abbreviazione")),
        QStringList({QStringLiteral("d.l."), QStringLiteral("d.lgs."), QStringLiteral("d.p.c.m."),
                     QStringLiteral("d.p.r."), QStringLiteral("dir.p.c.m."), QStringLiteral("l."),
                     QStringLiteral("l.cost."), QStringLiteral("r.d.")}));
    // Years agree with the dates; the reduced list names acts of the catalogue; the reduced
    // catalogue waits for the administrator's loader.
    EXPECT_EQ(righe(*db, QStringLiteral("SELECT id FROM tabCatalogo WHERE anno <> "
                                        "CAST(substr(promulgazione, 1, 4) AS INTEGER)")),
              QStringList());
    // At least three entries of the reduced list (PD) must join to catalogue rows through pd.
    EXPECT_GE(righe(*db, QStringLiteral("SELECT PD.pd FROM PD JOIN tabCatalogo c ON c.pd = "
                                        "PD.pd"))
                  .size(),
              3);
    // No pd value of PD may be absent from tabCatalogo.
    EXPECT_EQ(righe(*db, QStringLiteral("SELECT pd FROM PD WHERE pd NOT IN (SELECT pd FROM "
                                        "tabCatalogo)")),
              QStringList());
    EXPECT_EQ(righe(*db, QStringLiteral("SELECT COUNT(*) FROM tabCatalogoRidotta")),
              QStringList{QStringLiteral("0")});
    // The columns are collected in their declared order, so the joined string checks both the
    // names and their sequence.
    QStringList ridotta;
    for (const auto& c : db->tableInfo(catalogo::kTabCatalogoRidotta)->columns)
        ridotta << c.name;
    EXPECT_EQ(ridotta.join(u' '),
              QStringLiteral("titolo anno numero abbreviazione promulgazione estremi pd"));
    // The test's connection is closed before the sqlite3 shell opens the same file for the
    // integrity check.
    db->close();

    QProcess shell;
    shell.start(QStringLiteral(VELK_SQLITE3_SHELL),
                {test::cataloguePath(), QStringLiteral("PRAGMA integrity_check;")});
    // Waits at most 10 seconds. The ASSERT stops the test here if the shell has not finished, so
    // its output is never read from a process that is still running.
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
}

// An archive, a plain text file and a missing path are each refused by the catalogue opener, and a
// catalogue is refused by openArchive. Each refusal carries its own error number.
TEST(CatalogoNorme, NeitherFileTakesTheOthersPlace)
{
    QTemporaryDir dir;
    const QString archivio = test::copyTemplate(dir.path());
    const QString fileCatalogo = test::creaCatalogoDiProva(dir.path());
    const QString testo = test::makeNotAnArchive(dir.path());
    const QString mancante = dir.filePath(QStringLiteral("nessuno.mdb"));

    QString descrizione;
    // The description names the rejected path through %1.
    EXPECT_EQ(errore([&] { catalogo::apriCatalogo(archivio); }, &descrizione), ErrNotAnArchive);
    EXPECT_EQ(descrizione, QStringLiteral("Formato di database non riconosciuto: '%1' non è il "
                                          "catalogo delle norme.")
                               .arg(archivio));
    EXPECT_EQ(errore([&] { catalogo::apriCatalogo(testo); }), ErrNotAnArchive);
    // A missing path gives ErrDatabaseNotFound, and the next line checks that the failed open did
    // not create the file.
    EXPECT_EQ(errore([&] { catalogo::apriCatalogo(mancante); }), ErrDatabaseNotFound);
    EXPECT_FALSE(QFile::exists(mancante));
    EXPECT_EQ(errore([&] { openArchive(fileCatalogo); }), ErrNotAnArchive);

    // A catalogue of a later layout is refused, not misread.
    catalogo::apriCatalogo(fileCatalogo)->execute(QStringLiteral("PRAGMA user_version = 99"));
    // After the layout number is set to 99, opening must report ErrNewerArchive instead of reading
    // the file.
    EXPECT_EQ(errore([&] { catalogo::apriCatalogo(fileCatalogo); }), ErrNewerArchive);
}

TEST(CatalogoNorme, FixtureAndSyntheticCatalogues)
{
    QTemporaryDir dir;
    // The fixture catalogue holds a row with id 40000 whose number is NULL.
    auto prova = catalogo::apriCatalogo(test::creaCatalogoDiProva(dir.path()));
    EXPECT_EQ(righe(*prova, QStringLiteral("SELECT estremi, numero FROM tabCatalogo WHERE id = "
                                           "40000")),
              QStringList{QStringLiteral("Decreto legislativo 5 marzo 1990|<nessuno>")});

    const QString a = dir.filePath(QStringLiteral("a.mdb"));
    const QString b = dir.filePath(QStringLiteral("b.mdb"));
    // Two catalogues generated with the same arguments (400 acts, 7) must match row for row, so
    // the generator's output depends only on its inputs. Ordering by id keeps the comparison
    // independent of storage order.
    test::generateSyntheticCatalogue(a, 400, 7);
    test::generateSyntheticCatalogue(b, 400, 7);
    const QString tutto = QStringLiteral("SELECT * FROM tabCatalogo ORDER BY id");
    auto da = catalogo::apriCatalogo(a);
    auto db = catalogo::apriCatalogo(b);
    const QStringList righeA = righe(*da, tutto);
    EXPECT_EQ(righeA.size(), 400);
    EXPECT_EQ(righeA, righe(*db, tutto));
    // The generated acts use 8 distinct abbreviations, as many as the kinds the built catalogue
    // has above.
    EXPECT_EQ(righe(*da, QStringLiteral("SELECT DISTINCT abbreviazione FROM tabCatalogo")).size(),
              8);
}

} // namespace
