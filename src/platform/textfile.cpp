/*
 * Reads and writes text in the ANSI code page with CRLF line ends, and lets an output file take
 * its place only when it is whole. An OutputFile is opened, which tidies its folder and reserves a
 * working copy (filled first with the old bytes when appending). It is then written through
 * device() and committed: synced and renamed over the file, or, for several outputs, handed
 * together to sostituisciInsieme by commitUscite. An uncommitted copy is removed when its
 * OutputFile is destroyed. System and Qt error texts become the Italian reasons that read and
 * write errors show.
 */
#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/sostituzione.h"
#include "platform/stringhe.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace velk {

void TextWriter::write(const QString& text)
{
    writeBytes(toAnsi(text));
}

void TextWriter::writeBytes(const QByteArray& raw)
{
    // One short write leaves m_ok false for good; nothing here sets it back.
    if (m_device->write(raw) != raw.size())
        m_ok = false;
}

void TextWriter::writeLine(const QString& text)
{
    // The line and its end in one write.
    QByteArray line;
    line.reserve(text.size() + 2);
    appendAnsi(line, text);
    line += "\r\n";
    writeBytes(line);
}

QStringList readAnsiLines(QIODevice* device)
{
    QStringList lines;
    const QByteArray all = device->readAll();
    qsizetype start = 0;
    // Lines end at LF, and one CR before it is dropped, so "a\r\nb\n" gives ["a", "b"]: a final
    // line end adds no empty line, while "a\n\nb" keeps the empty middle one. An empty device
    // gives an empty list.
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype stop = end;
        if (stop > start && all.at(stop - 1) == '\r')
            --stop;
        lines << fromAnsi(all.mid(start, stop - start));
        start = end + 1;
    }
    return lines;
}

QStringList readAnsiLines(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? readAnsiLines(&file) : QStringList();
}

// What goes to an output file: every byte, or the write fails. A file device takes a large
// write cut short by a full disk as done (the bytes it could write) and would then commit the
// file without the rest; here the rest is written too, and a short write is remembered.
class OutputFile::ScritturaIntera final : public QIODevice {
  public:
    explicit ScritturaIntera(QFileDevice* file) : m_file(file) { open(QIODevice::WriteOnly); }
    bool fallita() const { return !m_causa.isEmpty(); }
    const QString& causa() const { return m_causa; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // After a failure every later write is refused without touching the file, so the first
        // reason is the one kept.
        if (fallita())
            return -1;
        for (qint64 scritti = 0; scritti < len;) {
            // errno is cleared so that causaScrittura can fall back on it when Qt gives no reason
            // of its own.
            errno = 0;
            const qint64 n = m_file->write(data + scritti, len - scritti);
            if (n <= 0) {
                m_causa = causaScrittura(*m_file);
                return -1;
            }
            scritti += n;
        }
        return len;
    }

  private:
    QFileDevice* m_file;
    QString m_causa;
};

OutputFile::OutputFile(const QString& path, Mode mode) : m_path(path), m_mode(mode) {}

OutputFile::~OutputFile()
{
    // The device goes before the file is closed, then an uncommitted copy is removed. commit and
    // commitUscite clear m_copia, so a copy that has taken its place is left alone.
    m_scrittura.reset();
    m_file.close();
    if (!m_copia.isEmpty())
        QFile::remove(m_copia);
}

bool OutputFile::open()
{
    const QFileInfo info(m_path);
    // Pending sets in the folder are completed and abandoned copies removed before a new copy is
    // reserved beside them.
    sistemaCartellaUscite(info.absolutePath());
    m_copia = riservaCopia(m_path, m_lock, m_errore);
    if (m_copia.isEmpty())
        return false;
    m_file.setFileName(m_copia);
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_errore = causaScrittura(m_file);
        return false;
    }
    m_scrittura = std::make_unique<ScritturaIntera>(&m_file);
    if (m_mode == Mode::Replace || !info.exists())
        return true;
    // An appended part goes into a copy that starts with the old bytes and takes the old file's
    // place in one step once the part is whole: a run stopped at any byte leaves the old file,
    // never the old one with part of a part.
    QFile vecchio(m_path);
    if (!vecchio.open(QIODevice::ReadOnly)) {
        m_errore = vecchio.errorString();
        return false;
    }
    constexpr qint64 kBlocco = 1 << 20;
    while (!vecchio.atEnd()) {
        const QByteArray blocco = vecchio.read(kBlocco);
        if (blocco.isEmpty() && vecchio.error() != QFileDevice::NoError) {
            m_errore = vecchio.errorString();
            return false;
        }
        if (m_scrittura->write(blocco) != blocco.size()) {
            m_errore = m_scrittura->causa();
            return false;
        }
    }
    return true;
}

QIODevice* OutputFile::device()
{
    return m_scrittura.get();
}

// The copy whole on disk and closed, ready to take the file's place.
bool OutputFile::suDisco()
{
    if (!m_scrittura)
        return false;
    if (m_scrittura->fallita()) {
        m_errore = m_scrittura->causa();
        return false;
    }
    errno = 0;
    // Qt's buffer is flushed and the data synced before the close, so the rename never puts in the
    // file's place a copy whose bytes are still only in memory.
    if (!m_file.flush() || ::fsync(m_file.handle()) != 0) {
        m_errore = causaScrittura(m_file);
        return false;
    }
    m_file.close();
    return true;
}

bool OutputFile::commit()
{
    if (!suDisco())
        return false;
    errno = 0;
    if (::rename(QFile::encodeName(m_copia).constData(), QFile::encodeName(m_path).constData()) !=
        0) {
        m_errore = testoSistema(errno);
        return false;
    }
    // Clearing the path keeps the destructor from removing what is now the file.
    m_copia.clear();
    return true;
}

QString OutputFile::errorString() const
{
    if (m_errore.isEmpty() && m_scrittura && m_scrittura->fallita())
        return m_scrittura->causa();
    return m_errore;
}

void commitUscite(const std::vector<OutputFile*>& uscite)
{
    // Every copy goes to disk before any rename, so a failing output throws with no file replaced.
    // The copies stay with their OutputFile, whose destructor removes them.
    for (OutputFile* f : uscite)
        if (!f->suDisco())
            throw erroreScrittura(f->path(), f->errorString());
    std::vector<Sostituzione> insieme;
    for (OutputFile* f : uscite)
        insieme.push_back({std::exchange(f->m_copia, QString()), f->m_path});
    sostituisciInsieme(insieme);
}

QString testoSistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

QString causaScrittura(const QFileDevice& file)
{
    const QString causa = file.errorString();
    // When Qt gives no reason or "Unknown error", the errno of the failed call is the better text,
    // which is why callers clear errno first.
    if ((causa.isEmpty() || causa == QLatin1String("Unknown error")) && errno != 0)
        return testoSistema(errno);
    return causa;
}

namespace {

const QString kCartella = QStringLiteral("è una cartella, non un file.");

// The reasons users meet, by the system's error number.
struct CausaNota {
    int numero;
    const char* testo;
};
constexpr CausaNota kCauseNote[] = {
    {ENOSPC, "disco pieno."},
    {EDQUOT, "disco pieno."},
    {EACCES, "accesso negato (file o cartella in sola lettura)."},
    {EPERM, "accesso negato (file o cartella in sola lettura)."},
    {EROFS, "accesso negato (file o cartella in sola lettura)."},
    {EFBIG, "file troppo grande."},
    {ENOENT, "la cartella del file non esiste."},
    {ENOTDIR, "una parte del percorso non è una cartella."},
    {EISDIR, "è una cartella, non un file."},
    {ENAMETOOLONG, "nome troppo lungo."},
    {ELOOP, "troppi collegamenti simbolici nel percorso."},
    {EMFILE, "troppi file aperti."},
    {ENFILE, "troppi file aperti."},
    {EBUSY, "file in uso."},
    {ETXTBSY, "file in uso."},
    {ENOMEM, "memoria insufficiente."},
    {EIO, "errore del disco o della rete."},
};

// The system's error number whose text `causa` is, or 0.
int numeroSistema(const QString& causa)
{
    // A reverse lookup over strerror's texts for numbers 1 to 255. A text from Qt, or one outside
    // that range, gives 0.
    for (int numero = 1; numero < 256; ++numero)
        if (causa == testoSistema(numero))
            return numero;
    return 0;
}

} // namespace

QString causaErroreFile(const QString& causaSistema)
{
    if (causaSistema.isEmpty() || causaSistema == QLatin1String("Unknown error"))
        return QStringLiteral("errore del disco o della rete.");
    // Qt's own words for a folder where a file was expected.
    if (causaSistema == QLatin1String("file to open is a directory") ||
        causaSistema == QLatin1String("Filename refers to a directory"))
        return kCartella;
    // Traced: the strerror text of ENOSPC gives "disco pieno."; that of a number not in the table,
    // say N, gives "errore del sistema (codice N)."; and a text that no number has is shown as it
    // is.
    const int numero = numeroSistema(causaSistema);
    if (numero == 0)
        return causaSistema;
    for (const CausaNota& c : kCauseNote)
        if (c.numero == numero)
            return QString::fromUtf8(c.testo);
    return QStringLiteral("errore del sistema (codice %1).").arg(numero);
}

QString causaLettura(const QString& path, const QString& causaSistema)
{
    const QFileInfo info(path);
    if (info.isDir())
        return kCartella;
    if (!info.exists())
        return QStringLiteral("il file non esiste.");
    const int numero = numeroSistema(causaSistema);
    // Permission refusals get the read-specific wording; every other reason goes through
    // causaErroreFile.
    if (numero == EACCES || numero == EPERM)
        return QStringLiteral("accesso negato (mancano i permessi di lettura).");
    return causaErroreFile(causaSistema);
}

Error erroreScrittura(const QString& path, const QString& causa)
{
    return erroreScrittura(path, causa, ErrDiskOrNetwork);
}

Error erroreScrittura(const QString& path, const QString& causa, int numero)
{
    // The path is shown with the platform's separators and its control characters as \x escapes. A
    // path that is a folder gets kCartella whatever the cause.
    return Error(numero, path,
                 QStringLiteral("Impossibile scrivere il file '%1': %2")
                     .arg(controlliVisibili(QDir::toNativeSeparators(path)),
                          QFileInfo(path).isDir() ? kCartella : causaErroreFile(causa)));
}

void scriviFileUscita(const QString& path, OutputFile::Mode mode,
                      const std::function<void(QIODevice*)>& scrivi)
{
    OutputFile file(path, mode);
    // In Replace mode the caller writes straight into the copy; if scrivi throws, the destructor
    // removes the copy and the file stays as it was.
    if (mode == OutputFile::Mode::Replace) {
        if (!file.open())
            throw erroreScrittura(path, file.errorString());
        scrivi(file.device());
    } else {
        // In Append mode the part is built in memory first, so the old file is copied only once
        // the part is whole, and a throwing scrivi leaves no copy behind.
        QBuffer parte;
        parte.open(QIODevice::WriteOnly);
        scrivi(&parte);
        if (!file.open())
            throw erroreScrittura(path, file.errorString());
        file.device()->write(parte.data());
    }
    // A device that refused its bytes makes the commit fail.
    if (!file.commit())
        throw erroreScrittura(path, file.errorString());
}

} // namespace velk
