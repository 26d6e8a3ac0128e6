// The bytes of the delivery export and of the RTF print of a seeded archive, pinned by their
// digests: the way the outputs are built may change, the bytes they hold may not.

#include "export/esportaconsegna.h"
#include "export/nomifile.h"
#include "model/archive.h"
#include "model/tabinfo.h"
#include "platform/paths.h"
#include "reports/stampaconsegna.h"
#include "support/archivebuilder.h"
#include "support/catalogofixture.h"
#include "support/esportazione.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// What the synthetic archive lacks: characters outside both code pages, typographic
// punctuation, characters outside the BMP, values over 1000 characters and words longer than a
// dump line.
test::DocumentRow documentoInsolito()
{
    // Every value set here goes into the seeded archive before both outputs are written, so a
    // change to any string, to the repeat counts or to the order of the rows can change the
    // digests pinned in the test below.
    test::DocumentRow d;
    test::IssueRow n;
    n.fascicolo = QStringLiteral("2-3");
    n.data = QStringLiteral("07/05/2004");
    d.issue = n;
    d.pagine = QStringLiteral("101-140");
    d.td = QStringLiteral("03");
    d.authors = {{QStringLiteral("Łukasiewicz"), QStringLiteral("Ēva Ñ."), true},
                 {QStringLiteral("Società “Ωmega” – €"), std::nullopt, false}};
    // Built once and reused at two lengths: three copies for the text of type "0" and forty for
    // type "1". The forty copies give a value of several thousand UTF-16 units.
    const QString lungo = QStringLiteral("Diritto dell’Unione — “ā” ‘b’ ‚c‛ „d‟ 1–3 ‐ 6 − 7 "
                                         "Forlì € ß œ Ÿ ½ ² \u00A0 ") +
                          QString::fromUcs4(U"\U0001F600 \U00010348 ");
    // Type "2" is one word of 1300 identical letters with no space in it. Type "4" holds braces
    // and a backslash, which RTF treats as control characters.
    d.texts = {{QStringLiteral("0"), lungo.repeated(3)},
               {QStringLiteral("1"), lungo.repeated(40)},
               {QStringLiteral("2"), QString(1300, u'é') + QStringLiteral(" fine")},
               {QStringLiteral("4"), QStringLiteral("{nota} \\ con graffe")},
               {QStringLiteral("7"), QStringLiteral("àèéìòù ÀÈÉÌÒÙ çÇ ñÑ äöü ÄÖÜ ø å")}};
    d.sources = {{{QStringLiteral("tp"), QStringLiteral("LIC")},
                  {QStringLiteral("testo"), QStringLiteral("l. 7 agosto 1990, n. 241 – “art.” 3")},
                  {QStringLiteral("fonte"), 3}}};
    return d;
}

// The SHA-256 of the bytes, hex-encoded and cut to its first 16 hex digits, so each expected value
// below is a 16-character string compared as std::string.
std::string impronta(const QByteArray& dati)
{
    return QCryptographicHash::hash(dati, QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
}

} // namespace

TEST(ImprontaUscite, ExportAndPrintKeepEveryByte)
{
    test::CartellaProgramma cartella;
    // QFile::copy does not overwrite, so this assertion also stops the test if a catalogue is
    // already at the target path.
    ASSERT_TRUE(QFile::copy(test::cataloguePath(), mdbPath(kCatalogueArchive)));
    QTemporaryDir dir;
    const QString archivio = dir.filePath(QStringLiteral("seme.mdb"));
    test::generateSyntheticArchive(archivio, test::templateArchivePath(), 300, 41);
    auto db = openArchive(archivio);
    {
        // The extra document is committed before LeggiTabInfo runs, so both the delivery data and
        // every output below include it.
        db::Transaction t(*db);
        test::ArchiveBuilder(*db).addDocument(documentoInsolito());
        t.commit();
    }
    const DatiConsegna dati = LeggiTabInfo(*db);

    struct Corsa {
        const char* nome;
        unsigned bersagli;
        // One digest per output file, in the same order as file[] below. Only the dump differs
        // between targets: the three error files give the same digests for ISIS, Storico and
        // Cassazione.
        const char* attese[4]; // dump, errors, classification errors, source errors
    };
    const Corsa corse[] = {
        {"ISIS",
         kEsportazioneIsis,
         {"a896b53bec05657d", "d4cc848c00c65759", "8ef5f7ec540faec3", "e30c4ade4b81d86e"}},
        {"Storico",
         kEsportazioneStorico,
         {"9ef18fc296688bea", "d4cc848c00c65759", "8ef5f7ec540faec3", "e30c4ade4b81d86e"}},
        {"Cassazione",
         kEsportazioneCassazione,
         {"12a620318837bec4", "d4cc848c00c65759", "8ef5f7ec540faec3", "e30c4ade4b81d86e"}},
    };
    // Each target exports again, and its four files are read before the next target's export can
    // write over them.
    for (const Corsa& corsa : corse) {
        OpzioniEsportazione opzioni;
        opzioni.bersagli = corsa.bersagli;
        opzioni.controlloFonti = true;
        ASSERT_TRUE(EsportaConsegna(*db, opzioni).riuscita) << corsa.nome;
        const QString file[] = {nomeFileDump(corsa.bersagli, dati.consegna),
                                kFileErrori + dati.consegna, kFileErrClasse + dati.consegna,
                                kFileErrFonte + dati.consegna};
        // Three targets times four files gives twelve checks. The target name and the file name
        // are streamed on a failure to show which one broke.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(impronta(test::contenuto(cartella.dump(file[i]))), corsa.attese[i])
                << corsa.nome << " " << file[i].toStdString();
    }

    // The same print is made twice, once with completa true and once with it false. Only the first
    // member of the options pair changes between the two.
    const std::pair<bool, const char*> stampe[] = {{true, "3cc8186f5a25baae"},
                                                   {false, "4bb683296b343141"}};
    for (const auto& [completa, attesa] : stampe) {
        // An in-memory buffer takes the RTF, so the digest covers exactly the bytes
        // scriviStampaRTF wrote.
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        scriviStampaRTF(*db, dati, QStringLiteral("{\\rtf1 Consegna xxx"), {completa, false}, &b);
        EXPECT_EQ(impronta(b.data()), attesa) << (completa ? "completa" : "solo testi");
    }
}
