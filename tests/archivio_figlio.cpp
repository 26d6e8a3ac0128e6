// Child process of the tests that need a second program on an archive, or one killed at random
// points of its work:
//   apri  ARCHIVIO             opens the archive, prints "aperto" or why not, and ends;
//   salva ARCHIVIO SEME ID...  prints "pronto", then saves until it is killed: now a new
//                              document, now one of the given ones, in the two versions of the
//                              rich document, each save printed as "nuovo N" or "aggiornato N";
//   crea  CARTELLA MODELLO     prints "pronto", then makes new archives in the folder from the
//                              template until it is killed.

#include "editor/salvadocumento.h"
#include "model/archive.h"
#include "platform/errors.h"
#include "shell/nuovoarchivio.h"
#include "support/documentoricco.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace velk;

namespace {

void scrivi(const QString& riga)
{
    std::fputs((riga + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int apri(const QString& archivio)
{
    try {
        openArchive(archivio)->close();
        scrivi(QStringLiteral("aperto"));
    } catch (const Error& e) {
        scrivi(e.description());
    }
    return 0;
}

int salva(const QString& archivio, quint32 seme, const QVector<qint64>& documenti)
{
    auto db = openArchive(archivio);
    QRandomGenerator caso(seme);
    // The question about the new city comes just before the writing: a short, random wait
    // there spreads the kills over the reads, the writing and the commit.
    const auto domanda = [&caso](const QString&) {
        QThread::usleep(caso.bounded(3000));
        return false;
    };
    CampiDocumento campi;
    DocumentoInMemoria doc;
    scrivi(QStringLiteral("pronto"));
    for (int i = 0;; ++i) {
        const bool nuovo = documenti.isEmpty() || caso.bounded(2) == 0;
        test::riempiDocumentoRicco(campi, doc, i % 2);
        test::aggiungiFonteCittaNuova(doc);
        campi.txtID =
            nuovo ? QString() : QString::number(documenti[caso.bounded(documenti.size())]);
        ContestoSalvataggio ctx{*db, campi, doc, nuovo, domanda, {}};
        if (!SalvaDocumento(ctx).salvato())
            return 1;
        scrivi((nuovo ? QStringLiteral("nuovo ") : QStringLiteral("aggiornato ")) + campi.txtID);
    }
}

int crea(const QString& cartella, const QString& modello)
{
    scrivi(QStringLiteral("pronto"));
    const InfoNuovoArchivio info{QStringLiteral("PROVA"), QStringLiteral("1"), QStringLiteral("B"),
                                 QStringLiteral("2005")};
    for (int i = 1;; ++i) {
        const QString nome = QDir(cartella).filePath(
            QStringLiteral("n%1-%2.mdb").arg(QCoreApplication::applicationPid()).arg(i));
        creaNuovoArchivio(nome, info, modello);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("apri"))
        return apri(args[2]);
    if (args.size() >= 4 && args[1] == QLatin1String("salva")) {
        QVector<qint64> documenti;
        for (const QString& id : args.mid(4))
            documenti << id.toLongLong();
        return salva(args[2], args[3].toUInt(), documenti);
    }
    if (args.size() >= 4 && args[1] == QLatin1String("crea"))
        return crea(args[2], args[3]);
    return 2;
}
