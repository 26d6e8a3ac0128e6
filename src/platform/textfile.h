#pragma once

#include "platform/filelock.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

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
// followed by the whole part. It is written into a working copy beside the file, which takes
// the file's place when the run commits (see sostituzione.h).
class OutputFile final {
  public:
    enum class Mode { Replace, Append };
    OutputFile(const QString& path, Mode mode);
    ~OutputFile(); // a copy not committed goes
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // False when the working copy cannot be made; the error is in errorString(). First the
    // folder is put in order (sistemaCartellaUscite): a set left pending there that cannot be
    // completed throws its erroreScrittura.
    bool open();
    QIODevice* device();
    bool commit(); // false when anything failed; the error is in errorString()
    QString errorString() const;
    const QString& path() const { return m_path; }

  private:
    friend void commitUscite(const std::vector<OutputFile*>& uscite);
    class ScritturaIntera;
    bool suDisco();

    QString m_path;
    Mode m_mode;
    QString m_copia; // the working copy, while it is this file's to remove
    QFile m_file;
    FileLock m_lock; // marks the copy as in use for the clean-up of other programs
    std::unique_ptr<ScritturaIntera> m_scrittura;
    QString m_errore; // the system's reason of the first failure
};

// Commits opened outputs as one set: every copy committed to disk, then all of them put in
// their files' places (sostituisciInsieme). Throws erroreScrittura naming the file that failed;
// a copy that cannot be committed leaves every file as it was.
void commitUscite(const std::vector<OutputFile*>& uscite);

// The error of an output file that cannot be written, with the reason the system gave in the
// words of causaErroreFile (a file that is a folder says so).
Error erroreScrittura(const QString& path, const QString& causa);
Error erroreScrittura(const QString& path, const QString& causa, int numero);

// The system's text for an error number (errno), as the system gives it.
QString testoSistema(int numero);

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
