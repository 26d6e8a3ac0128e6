/*
 * Fills archive tables from tab-separated text files. The first line that is neither blank nor a
 * "#" line is the header: it is checked against the table's columns and turned into one
 * parameterized INSERT, which each later line then runs with its own fields. loadReferenceFolder
 * runs this for each .tsv file of a folder and adds up the rows.
 */
#include "model/referencedata.h"

#include "platform/database.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velk {

int loadReferenceTable(db::Database& db, const QString& table, const QString& tsvPath)
{
    QFile file(tsvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrFileNotFound, tsvPath);
    const auto info = db.tableInfo(table);
    // The whole file is split on "\n" only; the "\r" of CRLF line ends is chopped per line, so
    // both kinds of line end work, and the empty piece after a final newline is skipped.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    QStringList header;
    QString sql;
    int rows = 0;
    // n counts every physical line, blank and "#" lines included, so n + 1 in the messages is the
    // line number as an editor shows it.
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const auto where =
            QStringLiteral("%1, riga %2").arg(QFileInfo(tsvPath).fileName()).arg(n + 1);
        if (header.isEmpty()) {
            header = fields;
            QStringList names;
            QStringList marks;
            for (const QString& column : header) {
                if (info->columnIndex(column) < 0)
                    throw Error(ErrItemNotFound, where + QStringLiteral(": ") + column);
                names << db::quoteIdentifier(column);
                marks << QStringLiteral("?%1").arg(marks.size() + 1);
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoteIdentifier(info->name), names.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
            continue;
        }
        if (fields.size() != header.size())
            throw Error(ErrInvalidOperation, where,
                        QStringLiteral("%1: %2 campi invece di %3.")
                            .arg(where)
                            .arg(fields.size())
                            .arg(header.size()));
        db::Params params;
        for (const QString& f : fields)
            params << (f == QLatin1String("\\N") ? QVariant() : QVariant(f));
        db.execute(sql, params);
        ++rows;
    }
    return rows;
}

int loadReferenceFolder(db::Database& db, const QString& folder)
{
    int rows = 0;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        rows += loadReferenceTable(db, f.completeBaseName(), f.filePath());
    return rows;
}

} // namespace velk
