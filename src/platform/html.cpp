/*
 * Escapes archive text for HTML output; both public functions run one character loop that differs
 * only in whether quotes become entities.
 */
#include "platform/html.h"

namespace velk {

namespace {

QString conEntita(const QString& testo, bool attributo)
{
    QString out;
    out.reserve(testo.size() + 16);
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            // Quotes stay as they are in page text and are escaped inside attributes, so a value
            // cannot close its attribute early.
            out += attributo ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\'':
            out += attributo ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString testoHtml(const QString& testo)
{
    return conEntita(testo, false);
}

QString attributoHtml(const QString& testo)
{
    return conEntita(testo, true);
}

} // namespace velk
