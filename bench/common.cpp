#include "common.h"

#include "model/archive.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velk::bench {

// The 10,000-document synthetic archive, written once per run for the benchmarks that only read.
const QString& syntheticArchive()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("sintetico-lettura.mdb"));
        velk::test::generateSyntheticArchive(p, velk::test::templateArchivePath(), 10000, 1);
        return p;
    }();
    return path;
}

QString syntheticArchiveOf(int documents)
{
    if (documents == 10000)
        return syntheticArchive();
    static QTemporaryDir dir;
    static QHash<int, QString> made;
    if (!made.contains(documents)) {
        const QString path = dir.filePath(QStringLiteral("sintetico-%1.mdb").arg(documents));
        velk::test::generateSyntheticArchive(path, velk::test::templateArchivePath(), documents, 1);
        made.insert(documents, path);
    }
    return made.value(documents);
}

// A private copy of the synthetic archive for the benchmarks that write.
QString copiaSintetico(QTemporaryDir& dir, int documents)
{
    const QString p = dir.filePath(QStringLiteral("salva.mdb"));
    QFile::copy(syntheticArchiveOf(documents), p);
    QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return p;
}

db::DatabasePtr archivioConOttomilaCitta(QTemporaryDir& dir)
{
    auto db = openArchive(test::copyTemplate(dir.path()));
    db::Transaction t(*db);
    for (int i = 0; i < 8000; ++i)
        db->execute(QStringLiteral("INSERT INTO TabCitta (citta, nuovo) VALUES (?1, 0)"),
                    {QStringLiteral("Città %1").arg(i * 7919 % 8000, 4, 10, QLatin1Char('0'))});
    t.commit();
    return db;
}

} // namespace velk::bench

int main(int argc, char** argv)
{
    // The chooser benchmark builds a real window; no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
