// Child process of the save crash test: opens the archive, says "pronto" and then saves
// document 1 over and over, in two alternating versions, until it is killed.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "support/documentoricco.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    auto db = velk::openArchive(QString::fromLocal8Bit(argv[1]));
    // The question about the new city comes just before the writing: a short, random wait
    // there spreads the kills over the reads, the writing and the commit.
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    const auto domanda = [&rng](const QString&) {
        QThread::usleep(rng.bounded(3000));
        return false;
    };
    velk::CampiDocumento campi;
    velk::DocumentoInMemoria doc;
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    for (int i = 1;; ++i) {
        velk::test::riempiDocumentoRicco(campi, doc, i % 2);
        velk::test::aggiungiFonteCittaNuova(doc);
        campi.txtID = QStringLiteral("1");
        velk::ContestoSalvataggio ctx{*db, campi, doc, false, domanda, {}};
        if (!velk::SalvaDocumento(ctx).salvato())
            return 1;
    }
}
