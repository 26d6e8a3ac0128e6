// Child process of the tests that need a second program on an archive, or one killed at random
// points of its work:
//   apri  ARCHIVIO             opens the archive, prints "aperto" or why not, and ends;
//   salva ARCHIVIO SEME ID...  prints "pronto", then saves until it is killed: now a new
//                              document, now one of the given ones, in the two versions of the
//                              rich document, each save printed as "nuovo N" or "aggiornato N";
//   crea  CARTELLA MODELLO     prints "pronto", then makes new archives in the folder from the
//                              template until it is killed;
//   isis  CARTELLA LISTA       with CARTELLA as the program folder, prints "pronto", then runs
//                              the ISIS batch over the archive list LISTA of its "mdb" folder
//                              again and again until it is killed;
//   esporta CARTELLA ARCHIVIO  with CARTELLA as the program folder, prints "pronto", then runs
//                              the ISIS export of the archive into the "dump" folder again and
//                              again until it is killed;
//   passo N TIPO CARTELLA X    with CARTELLA as the program folder, runs one output and kills
//                              itself at step N of the commit of its set of files (see
//                              osservaPassiSostituzione), printing "fatto" if it was not: TIPO
//                              "esporta" the ISIS export of the archive X into new files of the
//                              "dump" folder, "accoda" the same appended to the dump's file
//                              "qombdump isis.abc", "isis" the ISIS batch over the list X.
//   The outputs consult no catalogue of norms: every catalogued source counts as found.

#include "admin/aggiornamento.h"
#include "admin/listasigle.h"
#include "editor/salvadocumento.h"
#include "export/esportaconsegna.h"
#include "model/archive.h"
#include "model/modulevelkeditor.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/sostituzione.h"
#include "shell/nuovoarchivio.h"
#include "support/documentoricco.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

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

OpzioniEsportazione opzioniIsis(const QString& fileAccodato)
{
    OpzioniEsportazione opzioni;
    opzioni.bersagli = kEsportazioneIsis;
    opzioni.fileAccodato = fileAccodato;
    opzioni.verificaCatalogo = [](const RigaFonte&) { return 0; };
    return opzioni;
}

int isis(const QString& cartella, const QString& lista)
{
    setProgramFolder(cartella);
    const QStringList righe = admin::leggiRighe(mdbPath(lista));
    const QString uscita =
        admin::fileAggiornamento(admin::TipoAggiornamento::Isis, admin::estensioneLista(lista));
    ModuleVelkEditor stato;
    scrivi(QStringLiteral("pronto"));
    for (;;) {
        admin::eseguiSuOgniArchivio(stato, righe, [&] {
            const EsitoUscita esito = EsportaConsegna(*stato.dbArchivio, opzioniIsis(uscita));
            if (!esito.riuscita) {
                scrivi(esito.messaggio);
                std::exit(1);
            }
        });
    }
}

int esporta(const QString& cartella, const QString& archivio)
{
    setProgramFolder(cartella);
    auto db = openArchive(archivio);
    scrivi(QStringLiteral("pronto"));
    for (;;) {
        const EsitoUscita esito = EsportaConsegna(*db, opzioniIsis({}));
        if (!esito.riuscita) {
            scrivi(esito.messaggio);
            return 1;
        }
    }
}

int g_passoFatale = -1;

void uccidiAlPasso(int passo)
{
    if (passo == g_passoFatale)
        ::kill(::getpid(), SIGKILL);
}

int passo(int numero, const QString& tipo, const QString& cartella, const QString& x)
{
    setProgramFolder(cartella);
    g_passoFatale = numero;
    osservaPassiSostituzione(uccidiAlPasso);
    QString errore;
    if (tipo == QLatin1String("isis")) {
        const QString uscita =
            admin::fileAggiornamento(admin::TipoAggiornamento::Isis, admin::estensioneLista(x));
        ModuleVelkEditor stato;
        try {
            admin::eseguiSuOgniArchivio(stato, admin::leggiRighe(mdbPath(x)), [&] {
                const EsitoUscita esito = EsportaConsegna(*stato.dbArchivio, opzioniIsis(uscita));
                if (!esito.riuscita)
                    throw Error(ErrEngine, {}, esito.messaggio);
            });
        } catch (const Error& e) {
            errore = e.description();
        }
    } else {
        auto db = openArchive(x);
        const QString accodato = tipo == QLatin1String("accoda")
                                     ? dumpPath(QStringLiteral("qombdump isis.abc"))
                                     : QString();
        const EsitoUscita esito = EsportaConsegna(*db, opzioniIsis(accodato));
        if (!esito.riuscita)
            errore = esito.messaggio;
        db->close();
    }
    scrivi(errore.isEmpty() ? QStringLiteral("fatto") : errore);
    return errore.isEmpty() ? 0 : 1;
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
    if (args.size() >= 4 && args[1] == QLatin1String("isis"))
        return isis(args[2], args[3]);
    if (args.size() >= 4 && args[1] == QLatin1String("esporta"))
        return esporta(args[2], args[3]);
    if (args.size() >= 6 && args[1] == QLatin1String("passo"))
        return passo(args[2].toInt(), args[3], args[4], args[5]);
    return 2;
}
