#include "admin/listasigle.h"

#include "platform/errors.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace velk::admin {

QStringList leggiRighe(const QString& percorso)
{
    QFile file(percorso);
    if (!file.exists())
        throw Error(ErrFileNotFound, percorso,
                    QStringLiteral("Impossibile trovare il file '%1'.")
                        .arg(QDir::toNativeSeparators(percorso)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrPathFileAccess, percorso,
                    QStringLiteral("Impossibile leggere il file '%1': %2")
                        .arg(QDir::toNativeSeparators(percorso), file.errorString()));
    // A list saved as UTF-8 by an editor may start with its byte-order mark, which is no part
    // of the first name.
    static const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");
    if (file.peek(kBom.size()) == kBom)
        file.read(kBom.size());
    return readAnsiLines(&file);
}

void scriviLista(const QString& percorso, const QStringList& sigle)
{
    OutputFile file(percorso, OutputFile::Mode::Replace);
    bool ok = file.open();
    if (ok) {
        TextWriter scrittura(file.device());
        for (const QString& sigla : sigle)
            scrittura.writeLine(sigla);
        ok = scrittura.ok() && file.commit();
    }
    if (!ok)
        throw Error(ErrPathFileAccess, percorso,
                    QStringLiteral("Impossibile scrivere il file '%1': %2")
                        .arg(QDir::toNativeSeparators(percorso), file.errorString()));
}

qsizetype posizioneSigla(const QStringList& sigle, const QString& sigla)
{
    return std::upper_bound(
               sigle.begin(), sigle.end(), sigla,
               [](const QString& a, const QString& b) { return compareText(a, b) < 0; }) -
           sigle.begin();
}

} // namespace velk::admin
