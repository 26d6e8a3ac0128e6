// Writes a synthetic catalogue of norms of N acts, the same for the same seed.
// Usage: gencatalogo <output .mdb> <acts> [seed]

#include "platform/errors.h"
#include "support/catalogofixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: gencatalogo <catalogo> <atti> [seme]\n");
        return 2;
    }
    const quint32 seed = args.size() > 3 ? args[3].toUInt() : 1;
    QElapsedTimer timer;
    timer.start();
    try {
        velk::test::generateSyntheticCatalogue(args[1], args[2].toInt(), seed);
        std::printf("%s: %d atti in %lld ms\n", qPrintable(args[1]), args[2].toInt(),
                    timer.elapsed());
    } catch (const velk::Error& e) {
        std::fprintf(stderr, "gencatalogo: %s\n", e.what());
        return 1;
    }
    return 0;
}
