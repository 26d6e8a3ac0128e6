// Builds the template archive "master.mdb" from the reference data files.
// Usage: mkmaster <output file> <reference data folder>

#include "model/archive.h"
#include "model/referencedata.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: mkmaster <file di uscita> <cartella dei dati>\n");
        return 2;
    }
    const QString output = args[1];
    const QString temporary = output + QStringLiteral(".tmp");
    QFile::remove(temporary);
    try {
        auto db = velk::createArchive(temporary);
        db->beginTrans();
        const int rows = velk::loadReferenceFolder(*db, args[2]);
        db->commitTrans();
        db->close();
        QFile::remove(output);
        if (!QFile::rename(temporary, output)) {
            std::fprintf(stderr, "mkmaster: impossibile scrivere %s\n", qPrintable(output));
            return 1;
        }
        std::printf("mkmaster: %s, %d righe di riferimento\n", qPrintable(output), rows);
    } catch (const velk::Error& e) {
        QFile::remove(temporary);
        std::fprintf(stderr, "mkmaster: %s\n", e.what());
        return 1;
    }
    return 0;
}
