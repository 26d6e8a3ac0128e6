#include "support/provecrash.h"

#include "admin/aggiornamento.h"
#include "admin/listasigle.h"
#include "editor/salvadocumento.h"
#include "export/esportaconsegna.h"
#include "model/archive.h"
#include "model/indicetesti.h"
#include "platform/paths.h"
#include "platform/sostituzione.h"
#include "shell/nuovoarchivio.h"
#include "support/documentoricco.h"
#include "support/fixtures.h"
#include "support/indicetesti.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>

namespace velk::test {

namespace {

QStringList fileAccanto(const QString& archivio)
{
    const QFileInfo info(archivio);
    QStringList altri =
        QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    altri.removeAll(info.fileName());
    return altri;
}

// A child of velk_archivio_figlio, started and waited for until it says "pronto".
bool avvia(QProcess& figlio, const QString& programma, const QStringList& argomenti)
{
    figlio.start(programma, argomenti);
    if (!figlio.waitForStarted(10000) || !figlio.waitForReadyRead(30000))
        return false;
    return figlio.readLine().trimmed() == "pronto";
}

void uccidi(QProcess& figlio)
{
    figlio.kill();
    figlio.waitForFinished(10000);
}

// Starts the child, lets it work for `millisecondi` and kills it; false, with the reason in
// `difetti`, when it did not start or stopped by itself. `primaDellAttesa`, when given, runs
// once the child is ready, before the wait.
bool uccidiAlLavoro(QProcess& figlio, const QString& programma, const QStringList& argomenti,
                    int millisecondi, int k, QStringList& difetti,
                    const std::function<void(QProcess&)>& primaDellAttesa = {})
{
    const bool partito = avvia(figlio, programma, argomenti);
    if (partito && primaDellAttesa)
        primaDellAttesa(figlio);
    if (partito)
        QThread::msleep(millisecondi);
    if (partito && figlio.state() == QProcess::Running) {
        uccidi(figlio);
        return true;
    }
    difetti << QStringLiteral("uccisione %1: il figlio %2: %3")
                   .arg(k)
                   .arg(partito ? QStringLiteral("si è fermato da solo")
                                : QStringLiteral("non è partito"))
                   .arg(QString::fromUtf8(figlio.readAllStandardError()));
    uccidi(figlio);
    return false;
}

// The two versions of the rich document as the save writes them into `archivio`, from saves
// into a copy of it (keys of reference rows show in them, so the copy must be of the same file).
// Returns what the longer of the two saves took, in milliseconds.
int versioni(const QString& archivio, QStringList (&versione)[2])
{
    int piuLungo = 0;
    QTemporaryDir cartella;
    const QString copia = QDir(cartella.path()).filePath(QStringLiteral("copia.mdb"));
    QFile::copy(archivio, copia);
    auto db = openArchive(copia);
    for (int variante : {0, 1}) {
        CampiDocumento campi;
        DocumentoInMemoria doc;
        riempiDocumentoRicco(campi, doc, variante);
        aggiungiFonteCittaNuova(doc);
        ContestoSalvataggio ctx{*db, campi, doc, true, [](const QString&) { return false; }, {}};
        QElapsedTimer tempo;
        tempo.start();
        SalvaDocumento(ctx);
        piuLungo = std::max(piuLungo, int(tempo.elapsed()));
        versione[variante] = improntaDocumento(*db, campi.txtID.toLongLong());
    }
    return piuLungo;
}

// One statement per table that reads the rows no save of the test may touch: those of the
// documents it does not update, and the rows of the shared tables that were there before.
QStringList righeIntoccabili(db::Database& db, const QString& aggiornati, qint64 ultimo)
{
    QStringList sql;
    const QString altri = QStringLiteral("NOT IN (%1) AND %2 <= %3").arg(aggiornati);
    db::Recordset tabelle = db.openRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
        "ORDER BY name"));
    for (; !tabelle.eof(); tabelle.moveNext()) {
        const QString t = tabelle.text(QStringLiteral("name"));
        // The full-text indexes and the note of the texts they must follow are checked against
        // the texts instead: their own tables change with every save.
        if (t.startsWith(QLatin1String("TabTestoIndice")) ||
            t == QLatin1String(indicetesti::kTabellaInAttesa))
            continue;
        const QString q = db::quoteIdentifier(t);
        if (t.compare(QLatin1String("TabDocumento"), Qt::CaseInsensitive) == 0) {
            sql << QStringLiteral("SELECT * FROM %1 WHERE IDDocumento %2 ORDER BY rowid")
                       .arg(q, altri.arg(QStringLiteral("IDDocumento")).arg(ultimo));
        } else if (t.compare(QLatin1String("TabTesto"), Qt::CaseInsensitive) == 0) {
            sql << QStringLiteral("SELECT * FROM TabTesto WHERE IDTesto IN (SELECT IDTesto FROM "
                                  "LegameDocTesto WHERE IDDoc %1) ORDER BY rowid")
                       .arg(altri.arg(QStringLiteral("IDDoc")).arg(ultimo));
        } else if (db.tableInfo(t)->columnIndex(QStringLiteral("IDDoc")) >= 0) {
            sql << QStringLiteral("SELECT * FROM %1 WHERE IDDoc %2 ORDER BY rowid")
                       .arg(q, altri.arg(QStringLiteral("IDDoc")).arg(ultimo));
        } else {
            const qint64 righe =
                db.openRecordset(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) AS n FROM ") + q)
                    .value(QStringLiteral("n"))
                    .toLongLong();
            sql << QStringLiteral("SELECT * FROM %1 WHERE rowid <= %2 ORDER BY rowid")
                       .arg(q)
                       .arg(righe);
        }
    }
    return sql;
}

// The shell's integrity check followed by a hash of each statement's rows.
QStringList controlloShell(const QString& shell, const QString& archivio,
                           const QStringList& intoccabili)
{
    QString script = QStringLiteral("PRAGMA integrity_check;\n");
    for (const QString& q : intoccabili)
        script += QStringLiteral("SELECT hex(sha3_query('%1'));\n").arg(q);
    QProcess p;
    p.start(shell, {QStringLiteral("-batch"), archivio});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

EsitoCrashSalvataggi crashSalvataggi(const QString& archivio, const QString& figlio,
                                     const QString& shell, int uccisioni, quint32 seme)
{
    EsitoCrashSalvataggi esito;
    QStringList versione[2];
    // The kills must fall both inside a save and after whole ones, so the window grows with what
    // one save takes in this build and on this machine (without optimisation, under the
    // sanitizers and beside other tests, many times the 20-200 ms of a quiet optimised run).
    const int finestra = std::max(180, 4 * versioni(archivio, versione));

    QVector<qint64> aggiornati;
    QHash<qint64, QStringList> originali;
    QStringList intoccabili;
    qint64 ultimo = 0;
    {
        auto db = openArchive(archivio);
        for (db::Recordset rs = db->openRecordset(QStringLiteral(
                 "SELECT IDDocumento FROM TabDocumento ORDER BY IDDocumento LIMIT 10"));
             !rs.eof(); rs.moveNext())
            aggiornati << rs.value(QStringLiteral("IDDocumento")).toLongLong();
        ultimo = db->openRecordset(QStringLiteral("SELECT MAX(IDDocumento) AS n FROM TabDocumento"))
                     .value(QStringLiteral("n"))
                     .toLongLong();
        for (qint64 id : aggiornati)
            originali.insert(id, improntaDocumento(*db, id));
        QStringList ids;
        for (qint64 id : aggiornati)
            ids << QString::number(id);
        intoccabili = righeIntoccabili(*db, ids.join(u','), ultimo);
    }
    const QStringList attesi = controlloShell(shell, archivio, intoccabili);
    if (attesi.value(0) != QLatin1String("ok")) {
        esito.difetti << QStringLiteral("archivio di partenza: ") + attesi.value(0);
        return esito;
    }

    QStringList argomenti{QStringLiteral("salva"), archivio, QString()};
    for (qint64 id : aggiornati)
        argomenti << QString::number(id);
    QRandomGenerator caso(seme);
    qint64 controllatoFino = ultimo;
    QElapsedTimer verifica;
    QByteArray riferito; // what the children reported done, "nuovo N" and "aggiornato N" lines
    const auto tuttiITipi = [&riferito](const QByteArray& ancora) {
        return (riferito + ancora).contains("nuovo ") &&
               (riferito + ancora).contains("aggiornato ");
    };
    // The last run, when no save of each kind has been reported whole yet (a handful of kills
    // on a slow build or a loaded machine can fall before any), first waits for the child to
    // report one of each, so that the statistic always holds whole saves of both kinds; its
    // kill then falls at random as the others do.
    const auto finoAdAmbedue = [&](QProcess& p) {
        QByteArray letto;
        QElapsedTimer attesa;
        attesa.start();
        while (!tuttiITipi(letto) && attesa.elapsed() < 120000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            letto += p.readAllStandardOutput();
        }
        riferito += letto;
    };
    for (int k = 0; k < uccisioni && esito.difetti.size() < 10; ++k) {
        argomenti[2] = QString::number(seme + quint32(k));
        QProcess p;
        const bool ultima = k == uccisioni - 1 && !tuttiITipi({});
        if (!uccidiAlLavoro(p, figlio, argomenti, 20 + int(caso.bounded(finestra)), k,
                            esito.difetti,
                            ultima ? std::function<void(QProcess&)>(finoAdAmbedue) : nullptr))
            continue;
        ++esito.uccisioni;
        riferito += p.readAllStandardOutput();
        if (!fileAccanto(archivio).isEmpty())
            ++esito.journalDopoCrash;

        verifica.start();
        {
            // The program's own open plays back what the kill cut short.
            auto db = openArchive(archivio);
            for (qint64 id : aggiornati) {
                const QStringList ora = improntaDocumento(*db, id);
                if (ora != originali[id] && ora != versione[0] && ora != versione[1])
                    esito.difetti << QStringLiteral("uccisione %1: documento %2 né vecchio né "
                                                    "nuovo")
                                         .arg(k)
                                         .arg(id);
            }
            for (db::Recordset rs = db->openRecordset(
                     QStringLiteral("SELECT IDDocumento FROM TabDocumento WHERE IDDocumento > ?1 "
                                    "ORDER BY IDDocumento"),
                     {controllatoFino});
                 !rs.eof(); rs.moveNext()) {
                const qint64 id = rs.value(QStringLiteral("IDDocumento")).toLongLong();
                const QStringList ora = improntaDocumento(*db, id);
                if (ora != versione[0] && ora != versione[1])
                    esito.difetti << QStringLiteral("uccisione %1: nuovo documento %2 incompleto")
                                         .arg(k)
                                         .arg(id);
                controllatoFino = id;
            }
            if (k % 5 == 0)
                for (const QString& d : differenzeIndice(*db))
                    esito.difetti << QStringLiteral("uccisione %1: %2").arg(k).arg(d);
            db->close();
        }
        if (const QStringList rimasti = fileAccanto(archivio); !rimasti.isEmpty())
            esito.difetti << QStringLiteral("uccisione %1: accanto all'archivio resta %2")
                                 .arg(k)
                                 .arg(rimasti.join(QStringLiteral(", ")));
        const QStringList controllo = controlloShell(shell, archivio, intoccabili);
        if (controllo.value(0) != QLatin1String("ok"))
            esito.difetti << QStringLiteral("uccisione %1: integrity_check: %2")
                                 .arg(k)
                                 .arg(controllo.value(0));
        else if (controllo != attesi)
            esito.difetti
                << QStringLiteral("uccisione %1: cambiate righe di altri documenti").arg(k);
        esito.secondiVerifica += double(verifica.elapsed()) / 1000.0;
    }

    esito.salvataggi = int(riferito.count('\n'));
    auto db = openArchive(archivio);
    esito.documentiNuovi = int(controllatoFino - ultimo);
    for (qint64 id : aggiornati) {
        const QStringList ora = improntaDocumento(*db, id);
        if (ora == versione[0] || ora == versione[1])
            ++esito.aggiornatiNuovi;
    }
    return esito;
}

EsitoCrashCreazioni crashCreazioni(const QString& cartella, const QString& figlio,
                                   const QString& modello, int uccisioni, quint32 seme)
{
    EsitoCrashCreazioni esito;
    QRandomGenerator caso(seme);
    const QDir dir(cartella);
    const QStringList temporanei{QStringLiteral("~*")};
    QSet<QString> controllati;
    const InfoNuovoArchivio info{QStringLiteral("PROVA"), QStringLiteral("1"), QStringLiteral("B"),
                                 QStringLiteral("2005")};
    // The kills must fall both inside a creation and after whole ones, so the window grows
    // with what one creation takes in this build (a build without optimisation under the
    // sanitizers is many times slower). Measured in a folder of its own: it counts for nothing.
    int creazione = 0;
    {
        const QTemporaryDir misura;
        QElapsedTimer tempo;
        tempo.start();
        creaNuovoArchivio(QDir(misura.path()).filePath(QStringLiteral("misura.mdb")), info,
                          modello);
        creazione = int(tempo.elapsed());
    }
    const int finestra = std::max(60, 3 * creazione);
    for (int k = 0; k < uccisioni && esito.difetti.size() < 10; ++k) {
        QProcess p;
        if (!uccidiAlLavoro(p, figlio, {QStringLiteral("crea"), cartella, modello},
                            5 + int(caso.bounded(finestra)), k, esito.difetti))
            continue;
        ++esito.uccisioni;
        if (!dir.entryList(temporanei, QDir::Files | QDir::Hidden).isEmpty())
            ++esito.temporaneiLasciati;

        // The next creation in the folder clears what the killed one left.
        const QString prossimo = dir.filePath(QStringLiteral("dopo-%1.mdb").arg(k));
        try {
            creaNuovoArchivio(prossimo, info, modello);
        } catch (const Error& e) {
            esito.difetti << QStringLiteral("uccisione %1: %2").arg(k).arg(e.description());
        }
        if (const QStringList rimasti = dir.entryList(temporanei, QDir::Files | QDir::Hidden);
            !rimasti.isEmpty())
            esito.difetti << QStringLiteral("uccisione %1: restano %2")
                                 .arg(k)
                                 .arg(rimasti.join(QStringLiteral(", ")));
        // Every archive under its final name is whole.
        for (const QString& nome : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
            if (controllati.contains(nome))
                continue;
            controllati.insert(nome);
            try {
                auto db = openArchive(dir.filePath(nome));
                if (db->openTable(QStringLiteral("TabInfo")).recordCount() != 1)
                    esito.difetti << QStringLiteral("%1: senza la riga della consegna").arg(nome);
            } catch (const Error& e) {
                esito.difetti << nome + QStringLiteral(": ") + e.description();
            }
        }
    }
    esito.archiviCreati = int(controllati.size());
    return esito;
}

namespace {

const QString kLista = QStringLiteral("sigle.abc");

// The outputs of the ISIS export of `archivio` into the "dump" folder of `cartella`: file name
// and bytes. With `accodato`, appended to that file as a batch run does.
QHash<QString, QByteArray> usciteIsis(const QString& cartella, const QString& archivio,
                                      const QString& accodato)
{
    setProgramFolder(cartella);
    ensureProgramFolders();
    QDir dump(dumpFolder());
    for (const QString& nome : dump.entryList(QDir::Files))
        dump.remove(nome);
    {
        auto db = openArchive(archivio);
        OpzioniEsportazione opzioni;
        opzioni.bersagli = kEsportazioneIsis;
        opzioni.fileAccodato = accodato.isEmpty() ? QString() : dump.filePath(accodato);
        opzioni.verificaCatalogo = [](const RigaFonte&) { return 0; };
        EsportaConsegna(*db, opzioni);
        db->close();
    }
    QHash<QString, QByteArray> uscite;
    for (const QString& nome : dump.entryList(QDir::Files)) {
        QFile f(dump.filePath(nome));
        f.open(QIODevice::ReadOnly);
        uscite.insert(nome, f.readAll());
    }
    setProgramFolder({});
    return uscite;
}

// Files of "dump" that are none of `nomi`: what a kill left behind.
QStringList altriFile(const QDir& dump, const QList<QString>& nomi)
{
    QStringList altri;
    for (const QString& nome : dump.entryList(QDir::Files | QDir::Hidden))
        if (!nomi.contains(nome))
            altri << nome;
    return altri;
}

// Removes them.
int togliTemporanei(const QDir& dump, const QList<QString>& nomi)
{
    const QStringList altri = altriFile(dump, nomi);
    for (const QString& nome : altri)
        QFile::remove(dump.filePath(nome));
    return int(altri.size());
}

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void preparaCartellaUscite(const QString& cartella, const QString& modello, int archivi)
{
    setProgramFolder(cartella);
    ensureProgramFolders();
    QStringList righe;
    for (int i = 1; i <= archivi; ++i) {
        const QString sigla = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString percorso = mdbPath(sigla + QStringLiteral(".mdb"));
        QFile::copy(modello, percorso);
        QFile(percorso).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto db = openArchive(percorso);
        db->execute(QStringLiteral("UPDATE TabInfo SET Consegna = ?1"), {sigla});
        db->close();
        righe << sigla;
    }
    admin::scriviLista(mdbPath(kLista), righe);
    setProgramFolder({});
}

EsitoCrashUscite crashAggiornamentoIsis(const QString& cartella, const QString& figlio,
                                        int uccisioni, quint32 seme)
{
    EsitoCrashUscite esito;
    // Each archive's part of each file, as a run of that archive alone appends it.
    QTemporaryDir riferimento;
    setProgramFolder(cartella);
    const QStringList righe = admin::leggiRighe(mdbPath(kLista));
    const QString accodato = QFileInfo(admin::fileAggiornamento(admin::TipoAggiornamento::Isis,
                                                                admin::estensioneLista(kLista)))
                                 .fileName();
    QStringList archivi;
    for (const QString& riga : righe)
        archivi << mdbPath(riga + QStringLiteral(".mdb"));
    const QDir dump(dumpFolder());
    setProgramFolder({});
    QHash<QString, QVector<QByteArray>> parti;
    QElapsedTimer tempo;
    tempo.start();
    for (const QString& archivio : archivi) {
        const auto uscite = usciteIsis(riferimento.path(), archivio, accodato);
        for (auto it = uscite.cbegin(); it != uscite.cend(); ++it)
            parti[it.key()] << it.value();
    }
    // The kills must fall inside parts and after whole ones, however fast this build runs.
    const int finestra = std::max(400, 2 * int(tempo.elapsed()));
    const QList<QString> nomi = parti.keys();

    // The whole parts a file holds one after the other, or -1 when it holds part of a part; a
    // new run starts again from the list's first archive wherever the killed one stopped.
    const auto partiIntereIn = [&](const QString& nome) {
        const QByteArray ora = contenuto(dump.filePath(nome));
        int n = 0;
        for (qsizetype pos = 0; pos < ora.size(); ++n) {
            qsizetype lunghezza = 0;
            for (const QByteArray& parte : parti[nome])
                if (parte.size() > lunghezza && ora.size() - pos >= parte.size() &&
                    QByteArrayView(ora).sliced(pos, parte.size()) == parte)
                    lunghezza = parte.size();
            if (lunghezza == 0)
                return -1;
            pos += lunghezza;
        }
        return n;
    };

    QRandomGenerator caso(seme);
    for (int k = 0; k < uccisioni && esito.difetti.size() < 10; ++k) {
        QProcess p;
        if (!uccidiAlLavoro(p, figlio, {QStringLiteral("isis"), cartella, kLista},
                            20 + int(caso.bounded(finestra)), k, esito.difetti))
            continue;
        ++esito.uccisioni;
        const QStringList lasciati = altriFile(dump, nomi);
        esito.temporaneiLasciati += lasciati.isEmpty() ? 0 : 1;
        esito.insiemiInSospeso += lasciati.filter(QStringLiteral(".rec")).isEmpty() ? 0 : 1;
        // Right after the kill, as any reader finds them: whole parts only.
        bool ricomincia = false;
        for (const QString& nome : nomi) {
            const int n = partiIntereIn(nome);
            if (n < 0) {
                esito.difetti
                    << QStringLiteral("uccisione %1: %2 ha una parte a metà").arg(k).arg(nome);
                ricomincia = true;
            }
            esito.partiIntere += std::max(n, 0);
        }
        // The next run first completes a set the kill left half in place, and removes the
        // working copies: it must leave nothing behind.
        try {
            sistemaCartellaUscite(dump.path());
        } catch (const Error& e) {
            esito.difetti << QStringLiteral("uccisione %1: %2").arg(k).arg(e.description());
        }
        if (const QStringList rimasti = altriFile(dump, nomi); !rimasti.isEmpty()) {
            esito.difetti << QStringLiteral("uccisione %1: restano %2")
                                 .arg(k)
                                 .arg(rimasti.join(QStringLiteral(", ")));
            togliTemporanei(dump, nomi);
        }
        // One set: every file holds the parts of the same whole runs of the list.
        QList<int> intere;
        for (const QString& nome : nomi)
            intere << partiIntereIn(nome);
        if (intere.count(intere.first()) != intere.size() || intere.first() % righe.size() != 0) {
            QStringList dove;
            for (qsizetype i = 0; i < nomi.size(); ++i)
                dove << QStringLiteral("%1: %2").arg(nomi[i]).arg(intere[i]);
            esito.difetti << QStringLiteral("uccisione %1: parti diverse da file a file (%2)")
                                 .arg(k)
                                 .arg(dove.join(QStringLiteral(", ")));
            ricomincia = true;
        }
        for (const QString& nome : nomi)
            ricomincia = ricomincia || QFileInfo(dump.filePath(nome)).size() > 8 * 1024 * 1024;
        if (ricomincia)
            togliTemporanei(dump, {});
    }
    return esito;
}

EsitoCrashUscite crashEsportazione(const QString& cartella, const QString& figlio, int uccisioni,
                                   quint32 seme)
{
    EsitoCrashUscite esito;
    setProgramFolder(cartella);
    const QString archivio =
        mdbPath(admin::leggiRighe(mdbPath(kLista)).value(0) + QStringLiteral(".mdb"));
    const QDir dump(dumpFolder());
    setProgramFolder({});
    QTemporaryDir riferimento;
    QElapsedTimer tempo;
    tempo.start();
    const QHash<QString, QByteArray> intere = usciteIsis(riferimento.path(), archivio, {});
    // As above: the window follows what one export takes in this build.
    const int finestra = std::max(300, 3 * int(tempo.elapsed()));
    const QList<QString> nomi = intere.keys();

    // Before each run the files hold bytes of their own, so that a file as it was tells from
    // one the run replaced.
    QHash<QString, QByteArray> vecchi;
    for (const QString& nome : nomi)
        vecchi.insert(nome, "prima dell'uscita: " + nome.toUtf8() + "\r\n");

    QRandomGenerator caso(seme);
    for (int k = 0; k < uccisioni && esito.difetti.size() < 10; ++k) {
        togliTemporanei(dump, {});
        for (const QString& nome : nomi) {
            QFile f(dump.filePath(nome));
            if (f.open(QIODevice::WriteOnly))
                f.write(vecchi[nome]);
        }
        QProcess p;
        if (!uccidiAlLavoro(p, figlio, {QStringLiteral("esporta"), cartella, archivio},
                            20 + int(caso.bounded(finestra)), k, esito.difetti))
            continue;
        ++esito.uccisioni;
        const QStringList lasciati = altriFile(dump, nomi);
        esito.temporaneiLasciati += lasciati.isEmpty() ? 0 : 1;
        esito.insiemiInSospeso += lasciati.filter(QStringLiteral(".rec")).isEmpty() ? 0 : 1;
        // Right after the kill, as any reader finds them: each file as it was or whole.
        for (const QString& nome : nomi) {
            const QByteArray ora = contenuto(dump.filePath(nome));
            if (ora != vecchi[nome] && ora != intere[nome])
                esito.difetti << QStringLiteral("uccisione %1: %2 né com'era né l'uscita intera")
                                     .arg(k)
                                     .arg(nome);
        }
        // The next output first completes a set the kill left half in place, and removes the
        // working copies: it must leave nothing behind, and the files all old or all new.
        try {
            sistemaCartellaUscite(dump.path());
        } catch (const Error& e) {
            esito.difetti << QStringLiteral("uccisione %1: %2").arg(k).arg(e.description());
        }
        if (const QStringList rimasti = altriFile(dump, nomi); !rimasti.isEmpty())
            esito.difetti << QStringLiteral("uccisione %1: restano %2")
                                 .arg(k)
                                 .arg(rimasti.join(QStringLiteral(", ")));
        int nuovi = 0;
        for (const QString& nome : nomi)
            nuovi += contenuto(dump.filePath(nome)) == intere[nome] ? 1 : 0;
        if (nuovi != 0 && nuovi != nomi.size())
            esito.difetti << QStringLiteral("uccisione %1: %2 file nuovi su %3")
                                 .arg(k)
                                 .arg(nuovi)
                                 .arg(nomi.size());
        esito.usciteIntere += nuovi == nomi.size() ? 1 : 0;
    }
    togliTemporanei(dump, {});
    return esito;
}

} // namespace velk::test
