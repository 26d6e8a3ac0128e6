#include "shell/nuovoarchivio.h"

#include "model/archive.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

namespace velk {

namespace {

// Removes the half-made archive (and a journal SQLite may have left beside it) unless the
// creation went through.
class FileGuard final {
  public:
    explicit FileGuard(QString path = {}) : m_path(std::move(path)) {}
    ~FileGuard()
    {
        if (m_path.isEmpty())
            return;
        QFile::remove(m_path + QStringLiteral("-journal"));
        QFile::remove(m_path);
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;
    void arm(const QString& path) { m_path = path; }
    void release() { m_path.clear(); }

  private:
    QString m_path;
};

Error erroreCreazione(const QString& path, const QString& why)
{
    return Error(ErrDiskOrNetwork, path,
                 QStringLiteral("Impossibile creare l'archivio '%1': %2").arg(path, why));
}

// The names the copies of the template take while an archive is made: "~" + the archive's
// name + "." + six characters + ".tmp", with the engine's journal beside them.
const QString kSuffissoTemporaneo = QStringLiteral(".tmp");

QString modelloTemporaneo(const QFileInfo& target)
{
    return QDir(target.absolutePath())
        .filePath(QStringLiteral("~%1.XXXXXX%2").arg(target.fileName(), kSuffissoTemporaneo));
}

bool eTemporaneo(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^~.+\\.[A-Za-z0-9]{6}\\.tmp$"));
    return forma.match(nome).hasMatch();
}

// A copy of the template under a fresh name beside `path`, held by `lock` for as long as the
// creation goes on; the caller owns the file.
QString copiaTemporanea(const QString& path, const QString& templatePath, FileLock& lock)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw Error(ErrDatabaseNotFound, templatePath);

    FileGuard guard; // outlives the file object, so the file is closed before it goes
    std::unique_ptr<QTemporaryFile> temporaneo;
    // Another program's clean-up may take a copy for abandoned in the instant between its
    // making and its lock: a name that could not be held is given up for a fresh one.
    for (int tentativo = 0;; ++tentativo) {
        temporaneo = std::make_unique<QTemporaryFile>(modelloTemporaneo(QFileInfo(path)));
        temporaneo->setAutoRemove(false);
        if (!temporaneo->open())
            throw erroreCreazione(path, causaErroreFile(temporaneo->errorString()));
        guard.arm(temporaneo->fileName());
        if (lock.tryLock(temporaneo->fileName()))
            break;
        if (tentativo == 3)
            throw erroreCreazione(path, QStringLiteral("impossibile riservare il file "
                                                       "temporaneo."));
    }
    QTemporaryFile& copy = *temporaneo;
    const QString name = copy.fileName();
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFile::NoError)
            throw erroreCreazione(path, causaErroreFile(source.errorString()));
        errno = 0;
        if (copy.write(chunk) != chunk.size())
            throw erroreCreazione(path, causaErroreFile(causaScrittura(copy)));
    }
    errno = 0;
    if (!copy.flush())
        throw erroreCreazione(path, causaErroreFile(causaScrittura(copy)));
    copy.close();
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    guard.release();
    return name;
}

} // namespace

const QStringList& centriSpoglio()
{
    static const QStringList codes = [] {
        QStringList c;
        for (char ch = '1'; ch <= '9'; ++ch)
            c << QString(QLatin1Char(ch));
        for (char ch = 'A'; ch <= 'H'; ++ch)
            c << QString(QLatin1Char(ch));
        c << QStringLiteral("J") << QStringLiteral("K") << QStringLiteral("I");
        for (char ch = 'L'; ch <= 'Z'; ++ch)
            c << QString(QLatin1Char(ch));
        return c;
    }();
    return codes;
}

QStringList anniProduzione(int annoCorrente)
{
    QStringList years;
    for (int y = annoCorrente - 1; y <= annoCorrente + 4; ++y)
        years << QString::number(y);
    return years;
}

bool informazioniComplete(const InfoNuovoArchivio& info)
{
    return !info.consegna.isEmpty() && !info.numInizio.isEmpty() &&
           !info.idCentroSpoglio.isEmpty() && info.idCentroSpoglio != kSegnapostoCentro &&
           !info.annoProduzione.isEmpty() && info.annoProduzione != kSegnapostoAnno;
}

QString controllaCentroSpoglio(const QString& centro)
{
    if (centro.size() == 1 && centriSpoglio().contains(centro.toUpper()))
        return {};
    return QStringLiteral("Il centro di spoglio entra nell'identificativo di ogni documento: "
                          "deve essere uno dei codici dell'elenco, una cifra da 1 a 9 o una "
                          "lettera da A a Z.");
}

QString controllaAnnoProduzione(const QString& anno)
{
    const bool cifre = std::all_of(anno.cbegin(), anno.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (anno.size() == 4 && cifre)
        return {};
    return QStringLiteral("L'anno di produzione entra nell'identificativo di ogni documento: "
                          "deve essere di quattro cifre.");
}

void verificaNomeNuovoArchivio(const QString& path)
{
    if (QFileInfo::exists(path))
        throw Error(ErrDuplicateKey, path,
                    QStringLiteral("Il file '%1' esiste già: per un archivio nuovo scegliere un "
                                   "nome che non sia già in uso.")
                        .arg(QDir::toNativeSeparators(path)));
}

void rimuoviTemporaneiAbbandonati(const QString& cartella)
{
    const QDir dir(cartella);
    const QStringList nomi =
        dir.entryList({QStringLiteral("~*") + kSuffissoTemporaneo,
                       QStringLiteral("~*") + kSuffissoTemporaneo + QStringLiteral("-journal")},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomi) {
        const QString percorso = dir.filePath(nome);
        if (nome.endsWith(QLatin1String("-journal"))) {
            // A journal outlives its copy only when the copy was removed before it.
            const QString copia = percorso.chopped(int(qstrlen("-journal")));
            if (eTemporaneo(QFileInfo(copia).fileName()) && !QFileInfo::exists(copia))
                QFile::remove(percorso);
            continue;
        }
        if (!eTemporaneo(nome))
            continue;
        // A copy that a creation under way holds is left alone.
        FileLock lock;
        if (!lock.tryLock(percorso))
            continue;
        QFile::remove(percorso + QStringLiteral("-journal"));
        QFile::remove(percorso);
    }
}

void creaNuovoArchivio(const QString& path, const InfoNuovoArchivio& info,
                       const QString& templatePath)
{
    verificaNomeNuovoArchivio(path);
    const std::pair<QString, const QString&> controlli[] = {
        {controllaConsegna(info.consegna), info.consegna},
        {controllaCentroSpoglio(info.idCentroSpoglio), info.idCentroSpoglio},
        {controllaAnnoProduzione(info.annoProduzione), info.annoProduzione},
    };
    for (const auto& [why, valore] : controlli)
        if (!why.isEmpty())
            throw Error(ErrInvalidOperation, valore, why);

    rimuoviTemporaneiAbbandonati(QFileInfo(path).absolutePath());
    FileLock lock;
    const QString temporary = copiaTemporanea(path, templatePath, lock);
    FileGuard guard(temporary);
    try {
        db::DatabasePtr db = openArchive(temporary);
        db::Recordset rs = db->openTable(QStringLiteral("TabInfo"));
        rs.addNew();
        rs.setValue(QStringLiteral("Consegna"), info.consegna.toUpper());
        rs.setValue(QStringLiteral("NumInizio"), info.numInizio);
        rs.setValue(QStringLiteral("IDCentroSpoglio"), info.idCentroSpoglio.toUpper());
        rs.setValue(QStringLiteral("AnnoProduzione"), info.annoProduzione);
        rs.update();
        rs.close();
        db->close();
    } catch (const Error& e) {
        // What failed is told of the archive being made, not of its temporary copy.
        if (e.number() == ErrDiskFull)
            throw erroreCreazione(path, QStringLiteral("disco pieno."));
        throw;
    }
    // Renaming refuses a name taken meanwhile, so an existing file is never replaced.
    if (!QFile::rename(temporary, path)) {
        verificaNomeNuovoArchivio(path);
        throw erroreCreazione(path, QStringLiteral("impossibile dare il nome al file."));
    }
    guard.release();
}

} // namespace velk
