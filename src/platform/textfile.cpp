#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QDir>

#include <cerrno>
#include <cstring>

namespace velk {

void TextWriter::write(const QString& text)
{
    writeBytes(toAnsi(text));
}

void TextWriter::writeBytes(const QByteArray& raw)
{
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

OutputFile::OutputFile(const QString& path, Mode mode) : m_path(path), m_mode(mode) {}

bool OutputFile::open()
{
    if (m_mode == Mode::Replace) {
        m_save = std::make_unique<QSaveFile>(m_path);
        return m_save->open(QIODevice::WriteOnly);
    }
    m_append = std::make_unique<QFile>(m_path);
    return m_append->open(QIODevice::WriteOnly | QIODevice::Append);
}

QIODevice* OutputFile::device()
{
    return m_save ? static_cast<QIODevice*>(m_save.get()) : m_append.get();
}

bool OutputFile::commit()
{
    if (m_save)
        return m_save->commit();
    if (m_append) {
        const bool ok = m_append->flush() && m_append->error() == QFileDevice::NoError;
        m_append->close();
        return ok;
    }
    return false;
}

QString OutputFile::errorString() const
{
    return m_save ? m_save->errorString() : m_append ? m_append->errorString() : QString();
}

QString causaErroreFile(const QString& causaSistema)
{
    const auto sistema = [](int numero) { return QString::fromLocal8Bit(std::strerror(numero)); };
    if (causaSistema == sistema(ENOSPC) || causaSistema == sistema(EDQUOT))
        return QStringLiteral("disco pieno.");
    if (causaSistema == sistema(EACCES) || causaSistema == sistema(EPERM) ||
        causaSistema == sistema(EROFS))
        return QStringLiteral("accesso negato (file o cartella in sola lettura).");
    if (causaSistema == sistema(EFBIG))
        return QStringLiteral("file troppo grande.");
    if (causaSistema.isEmpty() || causaSistema == QLatin1String("Unknown error"))
        return QStringLiteral("errore del disco o della rete.");
    return causaSistema;
}

Error erroreScrittura(const QString& path, const QString& causa)
{
    return Error(ErrDiskOrNetwork, path,
                 QStringLiteral("Impossibile scrivere il file '%1': %2")
                     .arg(QDir::toNativeSeparators(path), causaErroreFile(causa)));
}

void scriviFileUscita(const QString& path, OutputFile::Mode mode,
                      const std::function<void(QIODevice*)>& scrivi)
{
    OutputFile file(path, mode);
    if (mode == OutputFile::Mode::Replace) {
        if (!file.open())
            throw erroreScrittura(path, file.errorString());
        scrivi(file.device());
    } else {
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
