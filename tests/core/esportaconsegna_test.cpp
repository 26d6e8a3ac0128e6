/*
 * Runs the delivery export on a test archive and reads back what it writes. scriviConsegna writes
 * to four in-memory streams: the dump, general errors, classification errors and source errors.
 * EsportaConsegna writes the same content to files in the program folder whose names carry the
 * TabInfo delivery code. Helpers build a finding-free document and its issue, run the export, and
 * split the dump back into records of tag and value, so tests can compare the tags each target
 * writes. The tests cover the tags per target and scheme, the error-line texts, new and appended
 * files, a failure that leaves earlier files unchanged, refused delivery codes and the catalogue
 * check of legislation.
 */
#include "export/esportaconsegna.h"
#include "export/nomifile.h"
#include "model/tabinfo.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "support/catalogofixture.h"
#include "support/esportazione.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::ArchivioEsportazione;
using velk::test::CartellaProgramma;
using velk::test::contenuto;
using velk::test::DocumentRow;
using velk::test::IssueRow;

namespace {

// A document that gives no finding: issue of 2002 (2000 scheme), pages, codes, an author, a
// title, an Italian law and one permitted classification pair of the template's tables.
DocumentRow documentoCompleto()
{
    DocumentRow d;
    d.pagine = QStringLiteral("12-15");
    d.td = QStringLiteral("05");
    d.tabs = QStringLiteral("400");
    d.bib = QStringLiteral("1");
    d.authors = {{QStringLiteral("Rossi"), QStringLiteral("Mario"), true}};
    d.texts = {{QStringLiteral("0"), QStringLiteral("Titolo")}};
    d.classes2000 = {{1, 1, {}, QStringLiteral("0")}};
    // A source is a map from column name to value, so each test can set just the columns it needs.
    d.sources = {{{QStringLiteral("tp"), QStringLiteral("LIC")},
                  {QStringLiteral("testo"), QStringLiteral("l. 7 agosto 1990, n. 241")},
                  {QStringLiteral("fonte"), 3}}};
    return d;
}

IssueRow numero(const char* data = "15/03/2002")
{
    IssueRow n;
    n.idRivista = ArchivioEsportazione::kRivista;
    n.fascicolo = QStringLiteral("3");
    // The default 2002 date puts the document under the 2000 scheme; a 1999 date selects the 1999
    // layout, as the tail test shows.
    n.data = QString::fromLatin1(data);
    return n;
}

// Holds one run's output: the raw dump bytes and the lines of each of the three error streams.
struct Corsa {
    QByteArray dump;
    QStringList errori, errClasse, errFonte;
};

Corsa esporta(ArchivioEsportazione& a, unsigned bersagli, bool controlloFonti = false)
{
    // Each stream is opened read-write so that it can be read back after the export writes to it.
    QBuffer dump, errori, errClasse, errFonte;
    for (QBuffer* b : {&dump, &errori, &errClasse, &errFonte})
        b->open(QIODevice::ReadWrite);
    OpzioniEsportazione o;
    o.bersagli = bersagli;
    o.controlloFonti = controlloFonti;
    // The run is expected to succeed; a failure is recorded but the streams are still read back.
    EXPECT_TRUE(scriviConsegna(a.db(), LeggiTabInfo(a.db()), o,
                               {&dump, &errori, &errClasse, &errFonte}, false));
    const auto righe = [](QBuffer& b) {
        // Writing left each position at the end, so it must return to the start before the lines
        // are read.
        b.seek(0);
        return readAnsiLines(&b);
    };
    return {dump.data(), righe(errori), righe(errClasse), righe(errFonte)};
}

// Each record of a dump as its fields: tag and the value's lines joined again.
QList<QList<std::pair<QByteArray, QByteArray>>> record(const QByteArray& dump)
{
    // Each record starts with a line holding the document code and a line holding its field count.
    // Each field line begins with a two-character tag, and every line ends in "\r", removed by
    // chopped(1). A field whose line ends in a tab continues on the next line, whose first two
    // characters are also skipped. For example, "23ab\t" followed by "23cd" gives tag "23" and
    // value "abcd".
    const QList<QByteArray> righe = dump.split('\n');
    QList<QList<std::pair<QByteArray, QByteArray>>> out;
    qsizetype i = 0;
    // The loop stops once fewer than two lines remain, so the empty piece after the final newline
    // starts no record.
    while (i + 1 < righe.size()) {
        const int campi = righe[i + 1].trimmed().toInt();
        i += 2;
        QList<std::pair<QByteArray, QByteArray>> r;
        for (int c = 0; c < campi; ++c) {
            QByteArray valore;
            QByteArray riga = righe[i++].chopped(1);
            const QByteArray t = riga.left(2);
            while (riga.endsWith('\t')) {
                valore += riga.mid(2).chopped(1);
                riga = righe[i++].chopped(1);
            }
            valore += riga.mid(2);
            r.append({t, valore});
        }
        out.append(r);
    }
    return out;
}

QList<QByteArray> tagDi(const QList<std::pair<QByteArray, QByteArray>>& r)
{
    QList<QByteArray> t;
    for (const auto& c : r)
        t << c.first;
    return t;
}

QByteArray valore(const QList<std::pair<QByteArray, QByteArray>>& r, const char* t)
{
    for (const auto& c : r)
        if (c.first == t)
            return c.second;
    // A distinct marker tells an absent tag apart from one written with an empty value.
    return "<assente>";
}

} // namespace

TEST(EsportaConsegna, RecordTailsByTarget)
{
    ArchivioEsportazione a;
    // Three documents in this order: 2000 scheme with a classification pair, 1999 scheme with a
    // 1999 class, and no classification at all.
    a.documento(documentoCompleto(), numero());
    DocumentRow d1999 = documentoCompleto();
    d1999.classes2000.clear();
    d1999.classes1999 = {2};
    a.documento(d1999, numero("15/03/1999"));
    DocumentRow senzaClassi = documentoCompleto();
    senzaClassi.classes2000.clear();
    a.documento(senzaClassi, numero());

    using Tag = QList<QByteArray>;
    // Tags are two characters and space-padded; these eight lead every record whatever the target.
    const Tag base = {" 1", " 2", " 5", "14", "21", " 3", " 6", "10"};
    struct Caso {
        const char* nome;
        unsigned bersagli;
        Tag c2000, c1999, senza;
    };
    // Per target, the tags that follow the base for each of the three documents. ISIS writes 22 on
    // every record. Storico and Cassazione write 12 for the 1999 document. Cassazione writes
    // nothing extra for the document without classes.
    const Caso casi[] = {
        {"ISIS", kEsportazioneIsis, {"22", "23", "24", "25"}, {"22", "12"}, {"22", "23"}},
        {"Storico", kEsportazioneStorico, {"23", "24"}, {"12"}, {"23"}},
        {"Cassazione", kEsportazioneCassazione, {"25"}, {"12"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto r = record(esporta(a, c.bersagli).dump);
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(tagDi(r[0]), base + c.c2000);
        EXPECT_EQ(tagDi(r[1]), base + c.c1999);
        EXPECT_EQ(tagDi(r[2]), base + c.senza);
        if (c.bersagli != kEsportazioneCassazione) {
            EXPECT_EQ(valore(r[0], "23"), "01000;00001");
            // Tag 23 appears even with no classification, with an empty value.
            EXPECT_EQ(valore(r[2], "23"), "") << "written even when empty";
        }
        // The 1999 layout of the run: Storico alone writes its own, the others Cassazione's.
        const bool cassazione = c.bersagli != kEsportazioneStorico;
        // " 011 (" shows up in the 1999 field only under Cassazione's layout; ISIS and Cassazione
        // runs must contain it and Storico must not.
        EXPECT_EQ(valore(r[1], "12").contains(" 011 ("), cassazione)
            << valore(r[1], "12").toStdString();
    }
    const auto r = record(esporta(a, kEsportazioneIsis).dump);
    // Document codes follow insertion order, A0001 then A0002, and the same code is split into AP
    // and NP parts under tag " 2".
    EXPECT_EQ(valore(r[0], " 1"), "2005A0001");
    EXPECT_EQ(valore(r[1], " 2"), "AP=2005 NP=A0002");
}

TEST(EsportaConsegna, DriverLines)
{
    struct Caso {
        const char* nome;
        std::function<void(DocumentRow&, std::optional<IssueRow>&)> modifica;
        // An empty list means the document must produce no error line at all.
        QStringList righe; // %1: the document's key
    };
    // The text types are copied into the lambda: an initializer_list would keep only a pointer
    // to an array that is gone once the table below is built.
    const auto testi = [](QStringList tipi) {
        return [tipi](DocumentRow& d, std::optional<IssueRow>&) {
            for (const QString& t : tipi)
                d.texts << velk::test::TextRow{t, QStringLiteral("x")};
        };
    };
    // Each case changes only one aspect of the complete document or its issue, so each expected
    // line comes from that change alone.
    const Caso casi[] = {
        {"complete", [](DocumentRow&, std::optional<IssueRow>&) {}, {}},
        {"foreign with translation",
         [](DocumentRow& d, std::optional<IssueRow>&) {
             d.lin = QStringLiteral("01");
             d.texts << velk::test::TextRow{QStringLiteral("3"), QStringLiteral("Title")};
         },
         {QStringLiteral("Contributo in lingua straniera: 2005A0001")}},
        {"foreign without translation",
         [](DocumentRow& d, std::optional<IssueRow>&) { d.lin = QStringLiteral("01"); },
         {QStringLiteral("Contributo in lingua straniera senza traduzione del titolo: 2005A0001")}},
        {"type 01 with a note",
         [](DocumentRow& d, std::optional<IssueRow>&) {
             d.td = QStringLiteral("01");
             d.texts << velk::test::TextRow{QStringLiteral("4"), QStringLiteral("nota")};
         },
         {QStringLiteral("TD = 01 e presenza nota: 2005A0001 (record = %1)")}},
        {"English abstract without translation",
         testi({"8"}),
         {QStringLiteral("C'è abstract in inglese e manca traduzione del titolo: rec. %1")}},
        {"English abstract with translation", testi({"8", "3"}), {}},
        {"empty pages",
         [](DocumentRow& d, std::optional<IssueRow>&) { d.pagine.clear(); },
         {QStringLiteral("Errore pagina mancante: 2005A0001"),
          QStringLiteral("Errori sui dati bibliografici: 2005A0001")}},
        {"no issue",
         [](DocumentRow&, std::optional<IssueRow>& n) { n.reset(); },
         {QStringLiteral("Errori sui dati bibliografici: 2005A0001"),
          QStringLiteral("Manca classificazione: 2005A0001, record=%1")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioEsportazione a;
        DocumentRow d = documentoCompleto();
        std::optional<IssueRow> n = numero();
        c.modifica(d, n);
        const qint64 id = a.documento(d, n);
        QStringList attese;
        for (const QString& r : c.righe)
            attese << (r.contains(QLatin1String("%1")) ? r.arg(id) : r);
        // Each error stream ends with one empty line, the same one that is the whole error file of
        // an empty archive.
        attese << QString();
        const Corsa corsa = esporta(a, kEsportazioneIsis);
        EXPECT_EQ(corsa.errori, attese);
        EXPECT_EQ(corsa.errClasse, QStringList{QString()});
        EXPECT_EQ(corsa.errFonte, QStringList{QString()});
    }
}

TEST(EsportaConsegna, NewFilesOfAnEmptyArchive)
{
    CartellaProgramma cartella;
    ArchivioEsportazione a;
    // Default options export for ISIS, so the dump file is named for ISIS; the extension is the
    // archive's delivery code ABC.
    const EsitoUscita esito = EsportaConsegna(a.db(), OpzioniEsportazione{});
    EXPECT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Fine esportazione della consegna ABC"));
    EXPECT_TRUE(QFile::exists(cartella.dump(QStringLiteral("qombdump isis.ABC"))));
    // With no documents the dump is created but left empty, while each error file holds only its
    // closing empty line.
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("qombdump isis.ABC"))), QByteArray());
    for (const char* nome : {"errori.ABC", "errClasse.ABC", "errFonte.ABC"})
        EXPECT_EQ(contenuto(cartella.dump(QString::fromLatin1(nome))), QByteArray("\r\n")) << nome;

    OpzioniEsportazione storico;
    storico.bersagli = kEsportazioneStorico;
    EXPECT_TRUE(EsportaConsegna(a.db(), storico).riuscita);
    // Each target writes a dump file named after it, with the same delivery extension.
    EXPECT_TRUE(QFile::exists(cartella.dump(QStringLiteral("qombdump storico.ABC"))));
    storico.bersagli = kEsportazioneCassazione;
    EXPECT_TRUE(EsportaConsegna(a.db(), storico).riuscita);
    EXPECT_TRUE(QFile::exists(cartella.dump(QStringLiteral("qombdump cassazione.ABC"))));
}

TEST(EsportaConsegna, AppendingAddsTheRecordsAndTheDeliveryLine)
{
    CartellaProgramma cartella;
    ArchivioEsportazione a;
    a.documento(documentoCompleto(), numero());
    // The error files follow the chosen file's extension XYZ instead of the delivery code.
    const QString scelto = cartella.dump(QStringLiteral("qombdump x.XYZ"));
    for (const auto& [nome, testo] : {std::pair{"qombdump x.XYZ", "PRIMA\r\n"},
                                      std::pair{"errori.XYZ", "Consegna DEF\r\n\r\n"}}) {
        QFile f(cartella.dump(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    OpzioniEsportazione o;
    o.fileAccodato = scelto;
    const EsitoUscita esito = EsportaConsegna(a.db(), o);
    ASSERT_TRUE(esito.riuscita) << esito.messaggio.toStdString();
    const QByteArray dump = contenuto(scelto);
    // New records follow the earlier content; nothing is overwritten.
    EXPECT_TRUE(dump.startsWith("PRIMA\r\n2005A0001\r\n")) << dump.left(40).toStdString();
    // Each error file gains a "Consegna ABC" heading and an empty line after any earlier content,
    // and the ones that did not exist are created with only that part.
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("errori.XYZ"))),
              QByteArray("Consegna DEF\r\n\r\nConsegna ABC\r\n\r\n"));
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("errClasse.XYZ"))),
              QByteArray("Consegna ABC\r\n\r\n"));
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("errFonte.XYZ"))),
              QByteArray("Consegna ABC\r\n\r\n"));
    // Appending does not also write the usual delivery dump.
    EXPECT_FALSE(QFile::exists(cartella.dump(QStringLiteral("qombdump isis.ABC"))));
}

TEST(EsportaConsegna, AFailureLeavesEveryFileAsItWas)
{
    CartellaProgramma cartella;
    ArchivioEsportazione a;
    a.documento(documentoCompleto(), numero());
    const QString dump = cartella.dump(QStringLiteral("qombdump isis.ABC"));
    const QString errori = cartella.dump(QStringLiteral("errori.ABC"));
    for (const QString& p : {dump, errori}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("di prima\r\n");
    }

    // A file that cannot be written: named in the message, nothing replaced.
    const QString bloccato = cartella.dump(QStringLiteral("errClasse.ABC"));
    // A directory in place of the classification error file makes that file impossible to write.
    ASSERT_TRUE(QDir().mkpath(bloccato));
    EsitoUscita esito = EsportaConsegna(a.db(), OpzioniEsportazione{});
    EXPECT_FALSE(esito.riuscita);
    // The message names the blocked path in the platform's native separators.
    EXPECT_TRUE(esito.messaggio.contains(QDir::toNativeSeparators(bloccato)))
        << esito.messaggio.toStdString();
    EXPECT_EQ(contenuto(dump), QByteArray("di prima\r\n"));
    EXPECT_EQ(contenuto(errori), QByteArray("di prima\r\n"));
    ASSERT_TRUE(QDir().rmdir(bloccato));

    // The catalogue missing half-way: its message, nothing replaced, nothing appended.
    DocumentRow conLegge = documentoCompleto();
    // Only the LIO source with no fonte reaches the catalogue hook in this case.
    conLegge.sources = {{{QStringLiteral("tp"), QStringLiteral("LIO")},
                         {QStringLiteral("testo"), QStringLiteral("l. 7 agosto 1990, n. 241")}}};
    a.documento(conLegge, numero());
    OpzioniEsportazione o;
    // The hook throws instead of answering, and the thrown Error's text becomes the result's
    // message.
    o.verificaCatalogo = [](const RigaFonte&) -> int {
        throw Error(ErrDatabaseNotFound, QString(), QStringLiteral("Manca il catalogo !"));
    };
    esito = EsportaConsegna(a.db(), o);
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Manca il catalogo !"));
    EXPECT_EQ(contenuto(dump), QByteArray("di prima\r\n"));
    // The source error file, not written before, is still absent after the failure.
    EXPECT_FALSE(QFile::exists(cartella.dump(QStringLiteral("errFonte.ABC"))));
    o.fileAccodato = dump;
    // The same failure while appending leaves the chosen file and the error file as they were.
    esito = EsportaConsegna(a.db(), o);
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(contenuto(dump), QByteArray("di prima\r\n"));
    EXPECT_EQ(contenuto(errori), QByteArray("di prima\r\n"));
}

TEST(EsportaConsegna, ADeliveryCodeThatCannotNameAFileIsRefusedFirst)
{
    CartellaProgramma cartella;
    ArchivioEsportazione a;
    // The delivery code names the output files, so a path separator or ".." has to be refused.
    a.db().execute(QStringLiteral("UPDATE TabInfo SET Consegna = '../AB'"));
    const EsitoUscita esito = EsportaConsegna(a.db(), OpzioniEsportazione{});
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("La consegna dà il nome ai file della consegna: non può contenere i "
                             "caratteri / \\ : * ? \" < > | né due punti di seguito (..)."));
    // The check comes before any file is written, so the folder stays empty.
    EXPECT_TRUE(QDir(cartella.dump(QString())).entryList(QDir::Files).isEmpty());
}

TEST(EsportaConsegna, TheCatalogueOfNormsConfirmsTheLegislation)
{
    CartellaProgramma cartella;
    ArchivioEsportazione a;
    const auto legge = [](qint64 fonte, const char* testo, const char* giorno) {
        return QVariantMap{{QStringLiteral("tp"), QStringLiteral("LIO")},
                           {QStringLiteral("testo"), QString::fromLatin1(testo)},
                           {QStringLiteral("fonte"), fonte},
                           {QStringLiteral("giorno"), QString::fromLatin1(giorno)},
                           {QStringLiteral("mese"), QStringLiteral("8")},
                           {QStringLiteral("anno"), QStringLiteral("1990")},
                           {QStringLiteral("numero"), QStringLiteral("241")}};
    };
    DocumentRow d = documentoCompleto();
    // Three legislation sources that differ only in day and fonte, each checked against the
    // catalogue.
    d.sources = {legge(41, "l. 7 agosto 1990, n. 241", "7"),
                 legge(41, "l. 8 agosto 1990, n. 241", "8"),
                 legge(51, "l.r. 8 agosto 1990, n. 241", "8")};
    a.documento(d, numero());

    EsitoUscita esito = EsportaConsegna(a.db(), OpzioniEsportazione{});
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Manca il catalogo !"));
    // Without the catalogue archive the run fails before writing any file.
    EXPECT_TRUE(QDir(cartella.dump(QString())).entryList(QDir::Files).isEmpty());

    // Copying the catalogue to the path the export opens lets the same run succeed.
    ASSERT_TRUE(QFile::copy(test::cataloguePath(), mdbPath(kCatalogueArchive)));
    esito = EsportaConsegna(a.db(), OpzioniEsportazione{});
    ASSERT_TRUE(esito.riuscita) << esito.messaggio.toStdString();
    // Only the second law is reported, with its document code; the first and third pass the check.
    EXPECT_EQ(contenuto(cartella.dump(QStringLiteral("errFonte.ABC"))),
              QByteArray("Fonte errata: l. 8 agosto 1990, n. 241 (2005A0001)\r\n\r\n"));
}
