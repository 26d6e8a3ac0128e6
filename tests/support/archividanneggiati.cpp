/*
 * Builds the damaged or foreign files the archive opener must refuse, each as a name, a function
 * that makes the file in a given folder, and a function that gives the expected message for that
 * file's path. Most cases start from a copy of the template. They then change it either through
 * the database engine (dropping a table or column, raising the layout version) or by rewriting raw
 * bytes of the file. The damage messages share one wording, built by danneggiato.
 * contenutoCartella fingerprints a folder so that a test can compare it before and after a
 * refusal.
 */
#include "support/archividanneggiati.h"

#include "model/archive.h"
#include "model/schema.h"
#include "platform/database.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace velk::test {

namespace {

// Shared text of every damaged-archive message; cosa completes the sentence after the colon, so
// each case passes its own ending, final full stop included.
QString danneggiato(const QString& percorso, const QString& cosa)
{
    return QStringLiteral("L'archivio '%1' è danneggiato e non può essere usato: %2")
        .arg(percorso, cosa);
}

// A copy of the template, changed through the engine by `sql`.
QString archivioCambiato(const QString& cartella, const QString& sql)
{
    // Both helpers copy the template under the same file name, so each case needs its own folder.
    const QString percorso = copyTemplate(cartella, QStringLiteral("rovinato.mdb"));
    auto db = db::Database::open(percorso, db::Database::OpenMode::AnySqlite);
    db->executeScript(sql);
    db->close();
    return percorso;
}

// Changes the copy at byte level, outside the engine: rovina gets the file already open for
// reading and writing, may seek, write or resize it, and the file is closed afterwards.
QString archivioRovinato(const QString& cartella, const std::function<void(QFile&)>& rovina)
{
    const QString percorso = copyTemplate(cartella, QStringLiteral("rovinato.mdb"));
    QFile f(percorso);
    f.open(QIODevice::ReadWrite);
    rovina(f);
    f.close();
    return percorso;
}

// A document with its texts added through the engine.
void aggiungiDocumento(const QString& percorso)
{
    auto db = db::Database::open(percorso, db::Database::OpenMode::AnySqlite);
    ArchiveBuilder b(*db);
    DocumentRow d;
    d.texts << TextRow{QStringLiteral("0"), QStringLiteral("Titolo")}
            << TextRow{QStringLiteral("1"), QStringLiteral("Riassunto")};
    b.addDocument(d);
    db->close();
}

// An archive whose index of the texts' links by document lacks the last document's entries,
// every page sound: the index page is put back as it was before that document was added.
QString indiceIndietro(const QString& cartella)
{
    const QString percorso = copyTemplate(cartella, QStringLiteral("rovinato.mdb"));
    // A first document is added before the page is saved, so the saved page already holds entries
    // and only the second document's entries are lost when it is written back.
    aggiungiDocumento(percorso);
    qint64 pagina = 0;
    qint64 dimensione = 0;
    {
        auto db = db::Database::open(percorso, db::Database::OpenMode::AnySqlite);
        pagina = *db::firstInteger(*db, QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                       "WHERE name = 'LegameDocTesto.IDDoc'"));
        dimensione = db->pragmaValue(QStringLiteral("page_size"))->toLongLong();
        db->close();
    }
    QFile f(percorso);
    f.open(QIODevice::ReadWrite);
    // SQLite numbers pages from 1, so page p starts at byte (p - 1) × page size: root page 5 with
    // 4096-byte pages begins at byte 16384.
    f.seek((pagina - 1) * dimensione);
    const QByteArray prima = f.read(dimensione);
    f.close();
    // The second document changes the index page; writing the earlier bytes back leaves a page
    // that is well formed in itself but no longer matches the table's rows.
    aggiungiDocumento(percorso);
    f.open(QIODevice::ReadWrite);
    f.seek((pagina - 1) * dimensione);
    f.write(prima);
    f.close();
    return percorso;
}

} // namespace

std::vector<ArchivioDaRifiutare> archiviDaRifiutare()
{
    std::vector<ArchivioDaRifiutare> casi;
    casi.push_back({QStringLiteral("percorso mancante"),
                    [](const QString& c) { return QDir(c).filePath(QStringLiteral("manca.mdb")); },
                    [](const QString& p) {
                        return QStringLiteral("Impossibile trovare il file '%1'.").arg(p);
                    }});
    casi.push_back({QStringLiteral("file di testo"),
                    [](const QString& c) { return makeNotAnArchive(c); },
                    [](const QString& p) {
                        return QStringLiteral("Formato di database non riconosciuto: '%1' non è "
                                              "un archivio dell'editore.")
                            .arg(p);
                    }});
    casi.push_back({QStringLiteral("nessuna tabella"),
                    [](const QString& c) {
                        const QString p = QDir(c).filePath(QStringLiteral("vuoto.mdb"));
                        db::Database::open(p, db::Database::OpenMode::Create)->close();
                        return p;
                    },
                    [](const QString& p) {
                        return danneggiato(p, QStringLiteral("manca la tabella 'TabInfo'."));
                    }});
    // One case per table in the schema's list, so a table added to the schema gets its drop case
    // with no change here; tabella is captured by value because both lambdas outlive the loop
    // variable.
    for (const schema::Table& t : schema::archiveTables()) {
        const QString tabella = t.name;
        casi.push_back(
            {QStringLiteral("senza ") + tabella,
             [tabella](const QString& c) {
                 return archivioCambiato(
                     c, QStringLiteral("DROP TABLE %1;").arg(db::quoteIdentifier(tabella)));
             },
             [tabella](const QString& p) {
                 return danneggiato(p, QStringLiteral("manca la tabella '%1'.").arg(tabella));
             }});
    }
    casi.push_back({QStringLiteral("senza TabFonte.decreto"),
                    [](const QString& c) {
                        return archivioCambiato(c, QStringLiteral("ALTER TABLE TabFonte DROP "
                                                                  "COLUMN decreto;"));
                    },
                    [](const QString& p) {
                        return danneggiato(p, QStringLiteral("nella tabella 'TabFonte' manca la "
                                                             "colonna 'decreto'."));
                    }});
    // One message for the three cases that damage pages rather than the schema: overwritten bytes,
    // a stale index page and a truncated file.
    const auto pagineRovinate = [](const QString& p) {
        return danneggiato(p, QStringLiteral("il controllo del file ha trovato pagine rovinate "
                                             "o mancanti."));
    };
    casi.push_back({QStringLiteral("64 KiB sovrascritti"),
                    [](const QString& c) {
                        return archivioRovinato(c, [](QFile& f) {
                            // The fixed seed 64 makes every run write the same noise; it starts at
                            // the middle of the file, e.g. at byte 51200 of a 102400-byte copy.
                            QRandomGenerator caso(64);
                            QByteArray rumore(64 * 1024, '\0');
                            for (char& b : rumore)
                                b = char(caso.bounded(256));
                            f.seek(f.size() / 2);
                            f.write(rumore);
                        });
                    },
                    pagineRovinate});
    casi.push_back(
        {QStringLiteral("indice dei legami senza voci"), indiceIndietro, pagineRovinate});
    casi.push_back({QStringLiteral("copia tagliata a metà"),
                    [](const QString& c) {
                        // Halves the length by integer division, so an odd last byte is dropped as
                        // well.
                        return archivioRovinato(c, [](QFile& f) { f.resize(f.size() / 2); });
                    },
                    pagineRovinate});
    casi.push_back(
        {QStringLiteral("versione più recente"),
         [](const QString& c) {
             // user_version is set one above the version this program writes, which the opener
             // must take as a newer layout.
             return archivioCambiato(
                 c, QStringLiteral("PRAGMA user_version = %1;").arg(schema::kSchemaVersion + 1));
         },
         [](const QString& p) {
             return QStringLiteral("L'archivio '%1' è stato creato da una versione "
                                   "più recente del programma.")
                 .arg(p);
         }});
    return casi;
}

QStringList contenutoCartella(const QString& cartella)
{
    // Hidden and system files are listed too, so no leftover file escapes; names are sorted, so
    // listings of an unchanged folder compare equal entry by entry, each entry being the name, a
    // space and the hex SHA-256 of the bytes.
    QStringList out;
    const QDir dir(cartella);
    for (const QString& nome :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::ReadOnly);
        out << nome + QLatin1Char(' ') +
                   QString::fromLatin1(
                       QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return out;
}

} // namespace velk::test
