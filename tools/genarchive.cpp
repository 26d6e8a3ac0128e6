// Writes a synthetic archive of N documents, the same for the same seed.
// Usage: genarchive <output .mdb> <documents> [seed]

#include "platform/errors.h"
#include "support/archivebuilder.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

// Exit status: 2 when the output path or document count is missing, 1 when generation throws
// velk::Error, 0 otherwise.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: genarchive <archivio> <documenti> [seme]\n");
        return 2;
    }
    // The seed defaults to 1 when omitted; toUInt turns text that is not a number into seed 0
    // rather than an error.
    const quint32 seed = args.size() > 3 ? args[3].toUInt() : 1;
    QElapsedTimer timer;
    timer.start();
    try {
        // The document count also comes from toInt, so text that is not a number asks for 0
        // documents.
        const auto stats = velk::test::generateSyntheticArchive(
            args[1], velk::test::templateArchivePath(), args[2].toInt(), seed);
        // The time printed covers generation alone, since the timer starts just before the call.
        std::printf("%s: %d documenti, %d fascicoli, %d autori, %d fonti in %lld ms\n",
                    qPrintable(args[1]), stats.documents, stats.issues, stats.authors,
                    stats.sources, timer.elapsed());
    } catch (const velk::Error& e) {
        std::fprintf(stderr, "genarchive: %s\n", e.what());
        return 1;
    }
    return 0;
}
