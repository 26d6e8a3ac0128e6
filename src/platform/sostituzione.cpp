#include "platform/sostituzione.h"

#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace velk {

namespace {

OsservatorePassi g_osservatore = nullptr;

void passo(int numero)
{
    if (g_osservatore != nullptr)
        g_osservatore(numero);
}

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

// A set's record: written as the working copy of "sostituzioni", then given its own name.
const QString kNomeRegistro = QStringLiteral("sostituzioni");
const QString kEstensioneRegistro = QStringLiteral(".rec");
const QByteArray kIntestazione = QByteArrayLiteral("VelkEditor sostituzioni 1\n");
constexpr qint64 kMassimoRegistro = 1 << 16;

bool eRegistro(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^~sostituzioni\\.[A-Za-z0-9]{6}\\.rec$"));
    return forma.match(nome).hasMatch();
}

// Paths go into a record relative to its folder, byte for byte and with no tab or line end of
// their own.
QByteArray codifica(const QDir& cartella, const QString& percorso)
{
    return QFile::encodeName(cartella.relativeFilePath(percorso)).toPercentEncoding();
}

QString decodifica(const QDir& cartella, const QByteArray& testo)
{
    return QDir::cleanPath(
        cartella.absoluteFilePath(QFile::decodeName(QByteArray::fromPercentEncoding(testo))));
}

QByteArray testoRegistro(const QDir& cartella, const std::vector<Sostituzione>& insieme)
{
    QByteArray testo = kIntestazione;
    for (const Sostituzione& s : insieme)
        testo += codifica(cartella, s.copia) + '\t' + codifica(cartella, s.file) + '\n';
    return testo + "fine " + QByteArray::number(qsizetype(insieme.size())) + '\n';
}

// The set a record names, or nothing when it is not a whole record of this program: then it was
// never acted on. Each copy must be a working copy of its file, beside it, so that a record can
// rename nothing else.
std::optional<std::vector<Sostituzione>> leggiRegistro(const QString& percorso,
                                                       const QDir& cartella)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMassimoRegistro)
        return std::nullopt;
    const QByteArray testo = file.readAll();
    if (testo.size() <= kIntestazione.size() || !testo.startsWith(kIntestazione) ||
        !testo.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> righe = testo.sliced(kIntestazione.size()).chopped(1).split('\n');
    const QByteArray fine = righe.takeLast();
    if (fine != "fine " + QByteArray::number(righe.size()))
        return std::nullopt;
    std::vector<Sostituzione> insieme;
    for (const QByteArray& riga : righe) {
        const QList<QByteArray> parti = riga.split('\t');
        if (parti.size() != 2)
            return std::nullopt;
        const QFileInfo copia(decodifica(cartella, parti[0]));
        const QFileInfo destinazione(decodifica(cartella, parti[1]));
        if (copia.absolutePath() != destinazione.absolutePath() ||
            !copia.fileName().startsWith(QLatin1Char('~') + destinazione.fileName() +
                                         QLatin1Char('.')) ||
            copia.fileName().size() != destinazione.fileName().size() + 12 ||
            !eCopia(copia.fileName()))
            return std::nullopt;
        insieme.push_back({copia.filePath(), destinazione.filePath()});
    }
    if (insieme.empty())
        return std::nullopt;
    return insieme;
}

bool rinomina(const QString& da, const QString& a)
{
    errno = 0;
    return ::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// Commits a folder's entries to disk: the renames and new names in it survive a power cut.
bool sincronizzaCartella(const QString& cartella, QString& causa)
{
    const int fd =
        ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        causa = testoSistema(errno);
        return false;
    }
    // A file system that cannot commit a folder on its own (EINVAL) commits it with its files.
    const bool fatto = ::fsync(fd) == 0 || errno == EINVAL;
    if (!fatto)
        causa = testoSistema(errno);
    ::close(fd);
    return fatto;
}

bool sincronizzaCartelle(const std::vector<Sostituzione>& insieme, QString& causa)
{
    QSet<QString> cartelle;
    for (const Sostituzione& s : insieme)
        cartelle.insert(QFileInfo(s.file).absolutePath());
    bool fatto = true;
    for (const QString& c : cartelle)
        fatto = sincronizzaCartella(c, causa) && fatto;
    return fatto;
}

// Every copy of the set in its file's place; a copy already gone took it before. Throws
// erroreScrittura naming the first file that a rename refused, once every other rename is done.
void completa(const std::vector<Sostituzione>& insieme, bool osservato)
{
    std::optional<Error> primo;
    for (size_t k = 0; k < insieme.size(); ++k) {
        if (!rinomina(insieme[k].copia, insieme[k].file) && errno != ENOENT && !primo)
            primo = erroreScrittura(insieme[k].file, testoSistema(errno));
        if (osservato)
            passo(int(k) + 4);
    }
    QString causa;
    if (!sincronizzaCartelle(insieme, causa) && !primo)
        primo = erroreScrittura(insieme.front().file, causa);
    if (primo)
        throw *primo;
}

// The copies named by the whole records of `cartella`, those of sets still being committed
// included.
QSet<QString> copieInSospeso(const QDir& cartella)
{
    QSet<QString> copie;
    for (const QString& nome : cartella.entryList({QStringLiteral("~sostituzioni.*")},
                                                  QDir::Files | QDir::Hidden | QDir::System)) {
        if (!eRegistro(nome))
            continue;
        if (const auto insieme = leggiRegistro(cartella.filePath(nome), cartella))
            for (const Sostituzione& s : *insieme)
                copie.insert(s.copia);
    }
    return copie;
}

// A fresh file made from `modello` (QTemporaryFile's form) and held by `lock`; its path, or the
// empty text with the system's reason in `causa`.
QString riserva(const QString& modello, FileLock& lock, QString& causa)
{
    // Another program's clean-up may take the file for abandoned in the instant between its
    // making and its lock: a name that could not be held is given up for a fresh one.
    for (int tentativo = 0;; ++tentativo) {
        QTemporaryFile nuova(modello);
        nuova.setAutoRemove(false);
        if (!nuova.open()) {
            causa = nuova.errorString();
            return {};
        }
        const QString nome = nuova.fileName();
        nuova.close();
        if (lock.tryLock(nome))
            return nome;
        QFile::remove(nome);
        if (tentativo == 3) {
            causa = QStringLiteral("impossibile riservare il file temporaneo.");
            return {};
        }
    }
}

} // namespace

QString riservaCopia(const QString& file, FileLock& lock, QString& causa)
{
    const QFileInfo info(file);
    if (info.isDir()) {
        causa = testoSistema(EISDIR);
        return {};
    }
    // A file its owner made read-only is not replaced behind their back.
    if (info.exists() && !info.isWritable()) {
        causa = testoSistema(EACCES);
        return {};
    }
    const QString nome = riserva(modelloCopia(info), lock, causa);
    if (!nome.isEmpty())
        QFile::setPermissions(nome, info.exists()
                                        ? info.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return nome;
}

void sostituisciInsieme(const std::vector<Sostituzione>& copie)
{
    if (copie.empty())
        return;
    // The record names the files from its own folder, wherever the program runs from later.
    std::vector<Sostituzione> insieme;
    for (const Sostituzione& s : copie)
        insieme.push_back(
            {QFileInfo(s.copia).absoluteFilePath(), QFileInfo(s.file).absoluteFilePath()});
    // One file takes its place by its rename alone, in one step.
    if (insieme.size() == 1) {
        if (!rinomina(insieme.front().copia, insieme.front().file)) {
            const QString causa = testoSistema(errno);
            QFile::remove(insieme.front().copia);
            throw erroreScrittura(insieme.front().file, causa);
        }
        return;
    }

    passo(0);
    const QDir cartella(QFileInfo(insieme.front().file).absolutePath());
    FileLock lock; // the set is this program's until its record goes
    QString causa;
    QString registro =
        riserva(modelloCopia(QFileInfo(cartella.filePath(kNomeRegistro))), lock, causa);
    bool registrato = false;
    if (!registro.isEmpty()) {
        const QByteArray testo = testoRegistro(cartella, insieme);
        QFile file(registro);
        errno = 0;
        bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(kIntestazione) == kIntestazione.size();
        if (scritto)
            passo(1);
        const QByteArray resto = testo.sliced(kIntestazione.size());
        scritto = scritto && file.write(resto) == resto.size() && ::fsync(file.handle()) == 0;
        if (!scritto)
            causa = causaScrittura(file);
        file.close();
        if (scritto) {
            passo(2);
            QString definitivo = registro;
            definitivo.replace(definitivo.size() - 4, 4, kEstensioneRegistro);
            if (rinomina(registro, definitivo)) {
                registro = definitivo;
                registrato = sincronizzaCartella(cartella.path(), causa);
            } else {
                causa = testoSistema(errno);
            }
        }
    }
    if (!registrato) {
        if (!registro.isEmpty())
            QFile::remove(registro);
        for (const Sostituzione& s : insieme)
            QFile::remove(s.copia);
        throw erroreScrittura(insieme.front().file, causa);
    }
    passo(3);
    // A rename refused leaves the record: its set is completed later, never undone.
    completa(insieme, true);
    QFile::remove(registro);
    passo(int(insieme.size()) + 4);
}

void completaSostituzioni(const QString& cartella)
{
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList({QStringLiteral("~sostituzioni.*")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        if (!eRegistro(nome))
            continue;
        const QString percorso = dir.filePath(nome);
        // A set that a program alive is committing is left to it.
        FileLock lock;
        if (!lock.tryLock(percorso))
            continue;
        if (const auto insieme = leggiRegistro(percorso, dir))
            completa(*insieme, false);
        QFile::remove(percorso);
    }
}

void rimuoviCopieAbbandonate(const QString& cartella)
{
    const QDir dir(cartella);
    // Each copy is held first and only then looked for in the records: a program that dies
    // while committing names its copies in its record before it lets go of them.
    std::vector<std::pair<QString, std::unique_ptr<FileLock>>> abbandonate;
    for (const QString& nome :
         dir.entryList({QStringLiteral("~*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!eCopia(nome))
            continue;
        const QString percorso = QDir::cleanPath(dir.absoluteFilePath(nome));
        // A copy that a run under way holds is left alone.
        auto lock = std::make_unique<FileLock>();
        if (lock->tryLock(percorso))
            abbandonate.emplace_back(percorso, std::move(lock));
    }
    if (abbandonate.empty())
        return;
    const QSet<QString> inSospeso = copieInSospeso(dir);
    for (const auto& [percorso, lock] : abbandonate)
        if (!inSospeso.contains(percorso))
            QFile::remove(percorso);
}

void sistemaCartellaUscite(const QString& cartella)
{
    completaSostituzioni(cartella);
    rimuoviCopieAbbandonate(cartella);
}

void osservaPassiSostituzione(OsservatorePassi osservatore)
{
    g_osservatore = osservatore;
}

} // namespace velk
