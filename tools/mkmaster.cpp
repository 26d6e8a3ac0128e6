// Builds the template archive "master.mdb", or with --catalogo the catalogue of norms
// "catalogo norme.mdb", from the data files of a folder.
// Usage: mkmaster [--catalogo] <output file> <data folder>

#include "model/archive.h"
#include "model/catalogo.h"
#include "model/referencedata.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool catalogo = args.size() > 1 && args[1] == QLatin1String("--catalogo");
    if (catalogo)
        args.removeAt(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: mkmaster [--catalogo] <file di uscita> <cartella dei dati>\n");
        return 2;
    }
    const QString output = args[1];
    // Written aside and renamed at the end: a failed build never leaves a half file in place.
    const QString temporary = output + QStringLiteral(".tmp");
    QFile::remove(temporary);
    try {
        auto db =
            catalogo ? velk::catalogo::creaCatalogo(temporary) : velk::createArchive(temporary);
        db->beginTrans();
        const int rows = velk::loadReferenceFolder(*db, args[2]);
        db->commitTrans();
        db->close();
        QFile::remove(output);
        if (!QFile::rename(temporary, output)) {
            std::fprintf(stderr, "mkmaster: impossibile scrivere %s\n", qPrintable(output));
            return 1;
        }
        std::printf("mkmaster: %s, %d righe\n", qPrintable(output), rows);
    } catch (const velk::Error& e) {
        QFile::remove(temporary);
        std::fprintf(stderr, "mkmaster: %s\n", e.what());
        return 1;
    }
    return 0;
}
