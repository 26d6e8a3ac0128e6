#include "shell/nuovoarchivio.h"

#include "model/archive.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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

// A copy of the template under a fresh name beside `path`; the caller owns the file.
QString copiaTemporanea(const QString& path, const QString& templatePath)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw Error(ErrDatabaseNotFound, templatePath);

    const QFileInfo target(path);
    FileGuard guard; // outlives the file object, so the file is closed before it goes
    QTemporaryFile copy(QDir(target.absolutePath())
                            .filePath(QStringLiteral("~%1.XXXXXX.tmp").arg(target.fileName())));
    copy.setAutoRemove(false);
    if (!copy.open())
        throw erroreCreazione(path, copy.errorString());
    const QString name = copy.fileName();
    guard.arm(name);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFile::NoError)
            throw erroreCreazione(path, source.errorString());
        if (copy.write(chunk) != chunk.size())
            throw erroreCreazione(path, copy.errorString());
    }
    if (!copy.flush())
        throw erroreCreazione(path, copy.errorString());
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

void verificaNomeNuovoArchivio(const QString& path)
{
    if (QFileInfo::exists(path))
        throw Error(ErrDuplicateKey, path,
                    QStringLiteral("Il file '%1' esiste già: per un archivio nuovo scegliere un "
                                   "nome che non sia già in uso.")
                        .arg(QDir::toNativeSeparators(path)));
}

void creaNuovoArchivio(const QString& path, const InfoNuovoArchivio& info,
                       const QString& templatePath)
{
    verificaNomeNuovoArchivio(path);
    if (const QString why = controllaConsegna(info.consegna); !why.isEmpty())
        throw Error(ErrInvalidOperation, info.consegna, why);

    const QString temporary = copiaTemporanea(path, templatePath);
    FileGuard guard(temporary);
    {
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
    }
    // Renaming refuses a name taken meanwhile, so an existing file is never replaced.
    if (!QFile::rename(temporary, path)) {
        verificaNomeNuovoArchivio(path);
        throw erroreCreazione(path, QStringLiteral("impossibile dare il nome al file."));
    }
    guard.release();
}

} // namespace velk
