// The catalogue check of the export, over a copy of the template and a small catalogue.

#include "model/archive.h"
#include "sources/catalogonorme.h"
#include "support/catalogofixture.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Each test gets a fresh copy of the template archive and a small catalogue file written into the
// temporary folder `m_dir`, so no case sees what another one changed.
class VerificaCatalogoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_archivio = test::openTemplateCopy();
        m_catalogo = test::creaCatalogoDiProva(m_dir.path());
    }

    // Looks up the key of the act kind `atto` in TabFonteInterna by its FonteNorm text. It returns
    // -1 when there is no row, so a caller's `ASSERT_GT(..., 0)` fails on a kind the template
    // lacks instead of checking the wrong act.
    qint64 chiave(const QString& atto)
    {
        db::Recordset rs = m_archivio->openRecordset(
            QStringLiteral("SELECT IDFonteInterna FROM TabFonteInterna WHERE FonteNorm = ?1"),
            {atto});
        return rs.eof() ? -1 : rs.value(QStringLiteral("IDFonteInterna")).toLongLong();
    }

    // Holds the test catalogue created in SetUp; the folder is removed together with the fixture.
    QTemporaryDir m_dir;
    db::DatabasePtr m_archivio;
    QString m_catalogo;
};

TEST_F(VerificaCatalogoTest, AnswersByKindDateAndNumber)
{
    // Day, month, year and number are given as typed text, and an empty string stands for a field
    // left blank.
    struct Caso {
        const char *atto, *giorno, *mese, *anno, *numero;
        EsitoCatalogo atteso;
        bool consultato; // whether the catalogue had to be opened
    };
    // The first row is the catalogued act. Changing only its number (999), its day (17) or its
    // year (1943) gives NonConfermata, but the catalogue is still consulted. Rows whose date is
    // incomplete or cannot exist, such as 31/2 or month 13, are settled before any query.
    const Caso casi[] = {
        {"r.d.", "16", "3", "1942", "262", EsitoCatalogo::Confermata, true},
        {"r.d.", "16", "3", "1942", "999", EsitoCatalogo::NonConfermata, true},
        {"r.d.", "17", "3", "1942", "262", EsitoCatalogo::NonConfermata, true},
        {"r.d.", "16", "3", "1943", "262", EsitoCatalogo::NonConfermata, true},
        // The editor's names of three kinds are the catalogue's in another form.
        {"d.lg.", "5", "3", "1990", "", EsitoCatalogo::Confermata, true},
        {"dir. p.c.m.", "27", "1", "1994", "", EsitoCatalogo::Confermata, true},
        {"l. cost.", "9", "2", "1948", "1", EsitoCatalogo::Confermata, true},
        {"d.p.c.m.", "01", "03", "1991", "", EsitoCatalogo::Confermata, true},
        // Without a number: year, date and kind alone.
        {"r.d.", "16", "3", "1942", "", EsitoCatalogo::Confermata, true},
        // Kinds the catalogue does not list, whatever their date.
        {"l.r.", "16", "3", "1942", "262", EsitoCatalogo::NonCatalogata, false},
        {"d.m.", "", "", "", "", EsitoCatalogo::NonCatalogata, false},
        // Incomplete or impossible dates: no query.
        {"r.d.", "", "3", "1942", "262", EsitoCatalogo::NonConfermata, false},
        {"r.d.", "16", "", "1942", "262", EsitoCatalogo::NonConfermata, false},
        {"r.d.", "16", "3", "", "262", EsitoCatalogo::NonConfermata, false},
        {"r.d.", "16", "0", "1942", "262", EsitoCatalogo::NonConfermata, false},
        {"l.", "31", "2", "1990", "", EsitoCatalogo::NonConfermata, false},
        {"l.", "7", "13", "1990", "241", EsitoCatalogo::NonConfermata, false},
    };
    // A new CatalogoNorme is built for each case, so tentato() reports only that case's attempt to
    // open the catalogue.
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.atto) + " " + c.giorno + "/" + c.mese + "/" + c.anno);
        const qint64 fonte = chiave(QString::fromUtf8(c.atto));
        // A kind missing from the template would leave the key at -1 and the case would test
        // nothing.
        ASSERT_GT(fonte, 0);
        CatalogoNorme catalogo(m_catalogo);
        const FonteDaVerificare f{fonte, QString::fromUtf8(c.giorno), QString::fromUtf8(c.mese),
                                  QString::fromUtf8(c.anno), QString::fromUtf8(c.numero)};
        EXPECT_EQ(VerificaCatalogo(*m_archivio, catalogo, f), c.atteso);
        EXPECT_EQ(catalogo.tentato(), c.consultato);
    }
    // A key that names no act.
    CatalogoNorme catalogo(m_catalogo);
    // The key 99999 matches no row, and the result is the same NonCatalogata that an unlisted kind
    // gets.
    EXPECT_EQ(VerificaCatalogo(*m_archivio, catalogo, {99999, "16", "3", "1942", "262"}),
              EsitoCatalogo::NonCatalogata);
}

TEST_F(VerificaCatalogoTest, WithoutTheCatalogueOnlyTheActsThatNeedItSaySo)
{
    // The "mdb" subfolder is never created, so this path names a catalogue that does not exist.
    const QString mancante = m_dir.filePath(QStringLiteral("mdb/catalogo norme.mdb"));
    CatalogoNorme catalogo(mancante);
    const qint64 rd = chiave(QStringLiteral("r.d."));
    // Cases that need no query give the same answers as when the catalogue is present.
    EXPECT_EQ(VerificaCatalogo(*m_archivio, catalogo,
                               {chiave(QStringLiteral("l.r.")), "1", "1", "2000", "1"}),
              EsitoCatalogo::NonCatalogata);
    EXPECT_EQ(VerificaCatalogo(*m_archivio, catalogo, {rd, "", "3", "1942", ""}),
              EsitoCatalogo::NonConfermata);
    // Neither case above tried to open the missing file.
    EXPECT_FALSE(catalogo.tentato());
    // Only a request that would query the catalogue reports that it is missing.
    EXPECT_EQ(VerificaCatalogo(*m_archivio, catalogo, {rd, "16", "3", "1942", "262"}),
              EsitoCatalogo::SenzaCatalogo);
    // apri() is called again after the check and gives the same missing state and message.
    EXPECT_EQ(catalogo.apri().stato, AperturaCatalogo::Stato::Mancante);
    EXPECT_EQ(catalogo.apri().messaggio, QStringLiteral("Manca il catalogo !"));
    // Trying to open the catalogue must not create the folder it was looked for in.
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("mdb"))).exists());

    // A file that is not the catalogue is told apart, with its own description.
    const QString testo = test::makeNotAnArchive(m_dir.path(), QStringLiteral("finto.mdb"));
    // A file that exists but is not a database is told apart from a missing one.
    CatalogoNorme finto(testo);
    EXPECT_EQ(VerificaCatalogo(*m_archivio, finto, {rd, "16", "3", "1942", "262"}),
              EsitoCatalogo::SenzaCatalogo);
    EXPECT_EQ(finto.apri().stato, AperturaCatalogo::Stato::NonValido);
    EXPECT_EQ(finto.apri().messaggio,
              QStringLiteral("Formato di database non riconosciuto: '%1' non è il catalogo delle "
                             "norme.")
                  .arg(testo));

    // The same for an archive in the catalogue's place.
    const AperturaCatalogo archivio = ApriCatalogo(test::templateArchivePath());
    EXPECT_EQ(archivio.stato, AperturaCatalogo::Stato::NonValido);
    EXPECT_FALSE(archivio.db);
}

} // namespace
