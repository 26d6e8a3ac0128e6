#include "admin/listasigle.h"

#include "platform/errors.h"
#include "platform/stringhe.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace velk::admin {

namespace {

Error erroreLettura(const QString& percorso, const QString& perche)
{
    return Error(ErrPathFileAccess, percorso,
                 QStringLiteral("Impossibile leggere il file '%1': %2")
                     .arg(controlliVisibili(QDir::toNativeSeparators(percorso)), perche));
}

// Why `dati` is no text of the ANSI code page, or the empty text. A byte 0 is in no ANSI text:
// it comes from a file saved as UTF-16, or from one that is no text at all.
QString nonAnsi(const QByteArray& dati)
{
    const QString utf16 =
        QStringLiteral("è scritto in UTF-16 (Unicode), non come testo ANSI: salvarlo di nuovo come "
                       "testo ANSI.");
    if (dati.startsWith("\xFF\xFE") || dati.startsWith("\xFE\xFF"))
        return utf16;
    const qsizetype primo = dati.indexOf('\0');
    if (primo < 0)
        return {};
    // UTF-16 without its mark: the bytes 0 of Latin letters, all on one side of each pair.
    qsizetype pari = 0;
    qsizetype dispari = 0;
    for (qsizetype i = 0; i < dati.size(); ++i)
        if (dati.at(i) == '\0')
            ++(i % 2 == 0 ? pari : dispari);
    if (std::max(pari, dispari) * 4 >= dati.size() && std::min(pari, dispari) * 8 <= dati.size())
        return utf16;
    return QStringLiteral("la riga %1 contiene un carattere nullo (byte 0): non è un file di testo "
                          "ANSI.")
        .arg(dati.first(primo).count('\n') + 1);
}

} // namespace

QStringList leggiRighe(const QString& percorso)
{
    QFile file(percorso);
    if (!QFileInfo::exists(percorso))
        throw Error(ErrFileNotFound, percorso,
                    QStringLiteral("Impossibile trovare il file '%1'.")
                        .arg(controlliVisibili(QDir::toNativeSeparators(percorso))));
    if (!file.open(QIODevice::ReadOnly))
        throw erroreLettura(percorso, causaLettura(percorso, file.errorString()));
    errno = 0;
    QByteArray dati = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw erroreLettura(percorso, causaLettura(percorso, causaScrittura(file)));
    if (const QString perche = nonAnsi(dati); !perche.isEmpty())
        throw erroreLettura(percorso, perche);
    // A list saved as UTF-8 by an editor may start with its byte-order mark, which is no part
    // of the first name.
    static const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");
    if (dati.startsWith(kBom))
        dati.remove(0, kBom.size());
    QBuffer righe(&dati);
    righe.open(QIODevice::ReadOnly);
    return readAnsiLines(&righe);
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
        throw erroreScrittura(percorso, file.errorString(), ErrPathFileAccess);
}

qsizetype posizioneSigla(const QStringList& sigle, const QString& sigla)
{
    return std::upper_bound(
               sigle.begin(), sigle.end(), sigla,
               [](const QString& a, const QString& b) { return compareText(a, b) < 0; }) -
           sigle.begin();
}

} // namespace velk::admin
