#include "platform/textkey.h"

#include "platform/database.h"

#include <QStringList>

namespace velk::db {

namespace {

// The part of a key up to its first character outside ASCII.
QString asciiPrefix(const QString& key)
{
    qsizetype n = 0;
    while (n < key.size() && key.at(n).unicode() < 0x80)
        ++n;
    return key.left(n);
}

// Every spelling of a key that differs only in the case of its letters outside ASCII; empty
// when there would be too many to list.
QStringList caseVariants(const QString& key)
{
    QStringList variants{QString()};
    for (const QChar c : key) {
        QStringList forms{QString(c)};
        if (c.unicode() >= 0x80 && !c.isSurrogate()) {
            for (const QChar f : {c.toLower(), c.toUpper(), c.toTitleCase()})
                if (!forms.contains(QString(f)))
                    forms << QString(f);
        }
        if (variants.size() * forms.size() > 16)
            return {};
        QStringList next;
        for (const QString& v : variants)
            for (const QString& f : forms)
                next << v + f;
        variants = next;
    }
    return variants;
}

} // namespace

QString textKeyCondition(const QString& column, const QString& value, QVariantList& params)
{
    const auto mark = [&params](const QVariant& v) {
        params << v;
        return QStringLiteral("?%1").arg(params.size());
    };
    const QString prefix = asciiPrefix(value);
    // ASCII alone: the stored index finds it by itself.
    if (prefix.size() == value.size())
        return QStringLiteral("%1 = %2 COLLATE NOCASE").arg(column, mark(value));

    QString narrowing;
    const QStringList variants = caseVariants(value);
    if (!variants.isEmpty()) {
        // Few letters outside ASCII: their upper and lower forms, ASCII case left to NOCASE.
        QStringList marks;
        for (const QString& v : variants)
            marks << mark(v);
        narrowing = QStringLiteral("%1 COLLATE NOCASE IN (%2) AND ")
                        .arg(column, marks.join(QStringLiteral(", ")));
    } else if (!prefix.isEmpty()) {
        // Every text that starts with the prefix sorts below prefix + 0xFF under NOCASE.
        const QString from = mark(prefix);
        const QString to = mark(prefix.toUtf8() + QByteArray(1, '\xff'));
        narrowing = QStringLiteral("%1 >= %2 COLLATE NOCASE AND %1 < CAST(%3 AS TEXT) COLLATE "
                                   "NOCASE AND ")
                        .arg(column, from, to);
    }
    return narrowing + QStringLiteral("%1 = %2 COLLATE %3")
                           .arg(column, mark(value), QLatin1String(kTextCollation));
}

} // namespace velk::db
