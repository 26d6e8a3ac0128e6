#pragma once

// Shared by the print-out tests: a program folder of their own with the shipped header
// templates, the lines of a written file, and a check that RTF text nests its groups.

#include "platform/paths.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace velk::test {

// A program folder with "mdb", "dump" and the header templates the build laid out beside the
// test program; the previous folder comes back when it goes.
class CartellaStampe {
  public:
    CartellaStampe()
    {
        const QDir origine(QCoreApplication::applicationDirPath());
        setProgramFolder(m_dir.path());
        ensureProgramFolders();
        for (const char* nome : {"testata new.rtf", "testata prospetto.rtf"})
            QFile::copy(origine.filePath(QLatin1String(nome)),
                        QDir(m_dir.path()).filePath(QLatin1String(nome)));
    }
    ~CartellaStampe() { setProgramFolder({}); }
    CartellaStampe(const CartellaStampe&) = delete;
    CartellaStampe& operator=(const CartellaStampe&) = delete;

    QString path(const QString& nome) const { return QDir(m_dir.path()).filePath(nome); }

  private:
    QTemporaryDir m_dir;
};

// The lines of an ANSI text file without their CR LF; every line must end with CR LF.
inline QStringList righeFile(const QString& path, bool* soloCrLf = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<file mancante>")};
    const QByteArray tutto = f.readAll();
    if (soloCrLf)
        *soloCrLf = tutto.count("\r\n") == tutto.count('\n') && tutto.endsWith("\r\n");
    QBuffer b;
    b.setData(tutto);
    b.open(QIODevice::ReadOnly);
    return readAnsiLines(&b);
}

// How RTF text nests its groups: the lowest depth it reaches (below zero: a "}" closed a group
// it did not open) and the depth at its end. "\\", "\{" and "\}" are text, not groups.
struct ProfonditaRtf {
    int minima = 0;
    int finale = 0;
};
inline ProfonditaRtf profonditaRtf(const QString& testo, int iniziale = 0)
{
    ProfonditaRtf p{iniziale, iniziale};
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'\\') {
            ++i; // the escaped character, or the first letter of a control word
        } else if (c == u'{') {
            ++p.finale;
        } else if (c == u'}') {
            --p.finale;
            p.minima = std::min(p.minima, p.finale);
        }
    }
    return p;
}

} // namespace velk::test
