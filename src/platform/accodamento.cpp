#include "platform/accodamento.h"

#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace velk {

namespace {

AccodamentoLotto* g_inCorso = nullptr;

// The names the working copies take: "~" + the file's name + "." + six characters + ".tmp", in
// the file's own folder, so that a rename puts the copy in the file's place.
QString modelloCopia(const QFileInfo& file)
{
    return QDir(file.absolutePath())
        .filePath(QStringLiteral("~%1.XXXXXX.tmp").arg(file.fileName()));
}

bool eCopia(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^~.+\\.[A-Za-z0-9]{6}\\.tmp$"));
    return forma.match(nome).hasMatch();
}

QString causaSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

class AccodamentoLotto::CopiaDiLavoro final {
  public:
    explicit CopiaDiLavoro(const QString& path);
    ~CopiaDiLavoro();
    CopiaDiLavoro(const CopiaDiLavoro&) = delete;
    CopiaDiLavoro& operator=(const CopiaDiLavoro&) = delete;

    const QString& path() const { return m_path; }
    void accoda(const QByteArray& parte);
    void commit();

  private:
    [[noreturn]] void guasto(const QString& causa) const { throw erroreScrittura(m_path, causa); }
    void crea(const QFileInfo& info);
    bool scriviTutto(const char* dati, qint64 quanti);

    QString m_path;
    QString m_nome; // the working copy's, while there is one to remove
    QFile m_file;
    FileLock m_lock;       // marks the copy as in use for the clean-up of other runs
    qint64 m_intere = 0;   // the old bytes and the whole parts
    QString m_causaGuasto; // set when part of a part could not be taken back
};

AccodamentoLotto::CopiaDiLavoro::CopiaDiLavoro(const QString& path) : m_path(path)
{
    const QFileInfo info(path);
    rimuoviCopieAbbandonate(info.absolutePath());
    try {
        crea(info);
        if (!info.exists())
            return;
        QFile vecchio(path);
        if (!vecchio.open(QIODevice::ReadOnly))
            guasto(vecchio.errorString());
        constexpr qint64 kBlocco = 1 << 20;
        while (!vecchio.atEnd()) {
            const QByteArray blocco = vecchio.read(kBlocco);
            if (blocco.isEmpty() && vecchio.error() != QFileDevice::NoError)
                guasto(vecchio.errorString());
            if (!scriviTutto(blocco.constData(), blocco.size()))
                guasto(causaScrittura(m_file));
            m_intere += blocco.size();
        }
    } catch (...) {
        m_file.close();
        if (!m_nome.isEmpty())
            QFile::remove(m_nome);
        throw;
    }
}

void AccodamentoLotto::CopiaDiLavoro::crea(const QFileInfo& info)
{
    // Another program's clean-up may take the copy for abandoned in the instant between its
    // making and its lock: a name that could not be held is given up for a fresh one.
    for (int tentativo = 0;; ++tentativo) {
        QTemporaryFile nuova(modelloCopia(info));
        nuova.setAutoRemove(false);
        if (!nuova.open())
            guasto(nuova.errorString());
        m_nome = nuova.fileName();
        nuova.close();
        if (m_lock.tryLock(m_nome))
            break;
        QFile::remove(m_nome);
        m_nome.clear();
        if (tentativo == 3)
            guasto(QStringLiteral("impossibile riservare il file temporaneo."));
    }
    m_file.setFileName(m_nome);
    // Unbuffered, so that a part that fails is all in the file when it is cut back.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        guasto(m_file.errorString());
    m_file.setPermissions(info.exists() ? info.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

AccodamentoLotto::CopiaDiLavoro::~CopiaDiLavoro()
{
    m_file.close();
    if (!m_nome.isEmpty())
        QFile::remove(m_nome);
}

// Every byte, or false: a file device takes a large write cut short by a full disk as done.
bool AccodamentoLotto::CopiaDiLavoro::scriviTutto(const char* dati, qint64 quanti)
{
    for (qint64 scritti = 0; scritti < quanti;) {
        errno = 0;
        const qint64 n = m_file.write(dati + scritti, quanti - scritti);
        if (n <= 0)
            return false;
        scritti += n;
    }
    return true;
}

void AccodamentoLotto::CopiaDiLavoro::accoda(const QByteArray& parte)
{
    if (!m_causaGuasto.isEmpty())
        guasto(m_causaGuasto);
    if (scriviTutto(parte.constData(), parte.size())) {
        m_intere += parte.size();
        return;
    }
    const QString causa = causaScrittura(m_file);
    // The bytes of the part that went are taken back: the copy holds whole parts only, and
    // those before this one still reach the file when the run ends.
    if (!m_file.resize(m_intere) || !m_file.seek(m_intere))
        m_causaGuasto = causa;
    guasto(causa);
}

void AccodamentoLotto::CopiaDiLavoro::commit()
{
    // A copy holding part of a part never takes the file's place: the file stays as it was.
    if (!m_causaGuasto.isEmpty())
        guasto(m_causaGuasto);
    errno = 0;
    if (::fsync(m_file.handle()) != 0)
        guasto(causaSistema());
    m_file.close();
    errno = 0;
    if (std::rename(QFile::encodeName(m_nome).constData(), QFile::encodeName(m_path).constData()) !=
        0)
        guasto(causaSistema());
    m_nome.clear();
}

AccodamentoLotto::AccodamentoLotto() : m_precedente(g_inCorso)
{
    g_inCorso = this;
}

AccodamentoLotto::~AccodamentoLotto()
{
    try {
        concludi();
    } catch (...) { // NOLINT(bugprone-empty-catch): what failed keeps its old file
    }
    g_inCorso = m_precedente;
}

AccodamentoLotto* AccodamentoLotto::inCorso()
{
    return g_inCorso;
}

AccodamentoLotto::CopiaDiLavoro& AccodamentoLotto::copia(const QString& path)
{
    for (const auto& c : m_copie)
        if (c->path() == path)
            return *c;
    m_copie.push_back(std::make_unique<CopiaDiLavoro>(path));
    return *m_copie.back();
}

void AccodamentoLotto::prepara(const QString& path)
{
    copia(path);
}

void AccodamentoLotto::accoda(const QString& path, const QByteArray& parte)
{
    copia(path).accoda(parte);
}

void AccodamentoLotto::concludi()
{
    std::optional<Error> primo;
    for (const auto& c : m_copie) {
        try {
            c->commit();
        } catch (const Error& e) {
            if (!primo)
                primo = e;
        }
    }
    m_copie.clear();
    if (primo)
        throw *primo;
}

void accodaUscita(const QString& path, const std::function<void(QIODevice*)>& scrivi)
{
    AccodamentoLotto* lotto = AccodamentoLotto::inCorso();
    if (lotto == nullptr) {
        scriviFileUscita(path, OutputFile::Mode::Append, scrivi);
        return;
    }
    QBuffer parte;
    parte.open(QIODevice::WriteOnly);
    scrivi(&parte);
    lotto->accoda(path, parte.data());
}

void rimuoviCopieAbbandonate(const QString& cartella)
{
    const QDir dir(cartella);
    for (const QString& nome :
         dir.entryList({QStringLiteral("~*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!eCopia(nome))
            continue;
        const QString percorso = dir.filePath(nome);
        // A copy that a run under way holds is left alone.
        FileLock lock;
        if (lock.tryLock(percorso))
            QFile::remove(percorso);
    }
}

} // namespace velk
