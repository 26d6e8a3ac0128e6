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
    velk::test::RisposteAutomatiche risposte;
    // The question about the new city comes halfway through the transaction: a short, random
    // wait there makes the kills land inside the writing as often as around it.
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    risposte.domanda = [&rng](const QString&) {
        QThread::usleep(rng.bounded(3000));
        return velk::Answer::No;
    };
    velk::CampiDocumento campi;
    velk::DocumentoInMemoria doc;
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    for (int i = 1;; ++i) {
        velk::test::riempiDocumentoRicco(campi, doc, i % 2);
        velk::test::aggiungiFonteCittaNuova(doc);
        campi.txtID = QStringLiteral("1");
        velk::ContestoSalvataggio ctx{*db, campi, doc, false, {}, {}};
        if (!velk::SalvaDocumento(ctx))
            return 1;
        risposte.messaggi.clear();
    }
}
