#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

namespace velk {

class Error;

// Writes lines ended by CR LF in the ANSI code page. Writers take a device, so the caller
// decides between a fresh file, an append and a buffer.
class TextWriter final {
  public:
    explicit TextWriter(QIODevice* device) : m_device(device) {}
    void write(const QString& text);        // converted to ANSI
    void writeBytes(const QByteArray& raw); // already converted (the dump's OEM values)
    void writeLine(const QString& text = {});
    bool ok() const { return m_ok; }

  private:
    QIODevice* m_device;
    bool m_ok = true;
};

// The lines of an ANSI text file, without their CR LF (a lone LF ends a line too).
QStringList readAnsiLines(QIODevice* device);
QStringList readAnsiLines(const QString& path, bool* ok = nullptr);

// An output file of a run. It changes only when the run commits, in one step, so a run that
// fails or is stopped half-way leaves the previous file as it was: a replaced file is then the
// new one, an appended one (the batch runs add to one file archive after archive) the old bytes
// followed by the whole part.
class OutputFile final {
  public:
    enum class Mode { Replace, Append };
    OutputFile(const QString& path, Mode mode);
    ~OutputFile();
    bool open();
    QIODevice* device();
    bool commit(); // false when anything failed; the error is in errorString()
    QString errorString() const;
    const QString& path() const { return m_path; }

  private:
    class ScritturaIntera;

    QString m_path;
    Mode m_mode;
    std::unique_ptr<QSaveFile> m_save;
    std::unique_ptr<ScritturaIntera> m_scrittura;
    QString m_errore; // the system's reason of the first failure
};

// The error of an output file that cannot be written, with the reason the system gave in the
// words of causaErroreFile (a file that is a folder says so).
Error erroreScrittura(const QString& path, const QString& causa);
Error erroreScrittura(const QString& path, const QString& causa, int numero);

// The system's reason for a write that failed just now: the device's own, or, where the device
// has none ("Unknown error", as a temporary file says of a full disk), the system's last error.
QString causaScrittura(const QFileDevice& file);

// The system's reason for a failed write (QFileDevice::errorString(), the text of an errno) in
// the words of the program's messages: "disco pieno." for a full disk, Italian for every reason
// the system gives, never an empty or unknown one. A reason of the program's own passes as it is.
QString causaErroreFile(const QString& causaSistema);

// The same for a file that could not be opened or read: what is wrong with `path` as it is
// now (a folder, missing), else the system's reason.
QString causaLettura(const QString& path, const QString& causaSistema);

// One whole output file of a run, filled by `scrivi`: a replaced file changes only once all of
// it is written, an appended part is added only once it is complete. Throws erroreScrittura
// when the file cannot be written; what `scrivi` throws passes through, leaving the file as it
// was.
void scriviFileUscita(const QString& path, OutputFile::Mode mode,
                      const std::function<void(QIODevice*)>& scrivi);

} // namespace velk
