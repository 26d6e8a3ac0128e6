#include "reports/rtf.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

namespace velk {

namespace {

const QString kInizioParagrafo =
    QStringLiteral("\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b ");

} // namespace

QString rtf(const QString& valore)
{
    qsizetype i = 0;
    for (; i < valore.size(); ++i) {
        const QChar c = valore.at(i);
        if (c == u'\\' || c == u'{' || c == u'}')
            break;
    }
    if (i == valore.size())
        return valore;
    QString scritto = valore.left(i);
    scritto.reserve(valore.size() + 8);
    for (; i < valore.size(); ++i) {
        const QChar c = valore.at(i);
        if (c == u'\\' || c == u'{' || c == u'}')
            scritto += u'\\';
        scritto += c;
    }
    return scritto;
}

QString paragrafoEtichettato(const QString& etichetta, const QString& contenuto)
{
    return kInizioParagrafo + etichetta + QStringLiteral(": }{") + contenuto +
           QStringLiteral("\\par }");
}

QString paragrafoGruppo(const QString& etichetta, const QString& contenuto)
{
    return QLatin1Char('{') + kInizioParagrafo + etichetta + QStringLiteral(": }") + contenuto +
           QStringLiteral("\\par }");
}

QString LeggiTestata(const QString& nomeFile)
{
    const QString path = QDir(programFolder()).filePath(nomeFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrFileNotFound, path,
                    QStringLiteral("Impossibile leggere il modello di intestazione '%1': %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    return readAnsiLines(&file).join(QString());
}

QString testataConsegna(const QString& testata, const QString& consegna)
{
    QString risultato = testata;
    return risultato.replace(QStringLiteral("Consegna xxx"),
                             QStringLiteral("Consegna ") + rtf(consegna), Qt::CaseInsensitive);
}

} // namespace velk
