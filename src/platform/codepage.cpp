#include "platform/codepage.h"

#include "platform/settings.h"

#include <QHash>

#include <unicode/ucnv.h>

#include <array>
#include <memory>

namespace velk {

namespace {

class SingleByteCodec final {
  public:
    explicit SingleByteCodec(const QString& converterName)
    {
        m_decode.fill(QChar(u'?'));
        UErrorCode status = U_ZERO_ERROR;
        if (UConverter* conv = ucnv_open(converterName.toLatin1().constData(), &status);
            U_SUCCESS(status)) {
            for (int b = 0; b < 256; ++b) {
                const char byte = char(b);
                UChar out[4];
                status = U_ZERO_ERROR;
                const int32_t n = ucnv_toUChars(conv, out, 4, &byte, 1, &status);
                if (U_SUCCESS(status) && n == 1) {
                    m_decode[size_t(b)] = QChar(out[0]);
                    if (!m_encode.contains(out[0]))
                        m_encode.insert(out[0], char(b));
                }
            }
            ucnv_close(conv);
        }
        // A character without a decomposition is its own base letter: only the others need
        // the normalization, which keeps loading the table short.
        for (size_t u = 0; u < m_table.size(); ++u) {
            const QChar c{char16_t(u)};
            m_table[u] = m_encode.contains(c.unicode()) || plainPunctuation(c.unicode()) ||
                                 c.decompositionTag() != QChar::NoDecomposition
                             ? encodeChar(c)
                             : '?';
        }
    }

    // The whole text at once: one table read per character, the byte of every UTF-16 unit
    // worked out when the code page was loaded.
    void encode(QByteArray& out, QStringView text) const
    {
        const qsizetype n = text.size();
        const qsizetype start = out.size();
        out.resize(start + n);
        char* dest = out.data() + start;
        const char16_t* src = text.utf16();
        qsizetype written = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = src[i];
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
                ++i; // one character outside the BMP: one substitute byte
                dest[written++] = '?';
                continue;
            }
            dest[written++] = m_table[c];
        }
        out.truncate(start + written);
    }

    QByteArray encoded(QStringView text) const
    {
        QByteArray out;
        encode(out, text);
        return out;
    }

    QString decode(const QByteArray& bytes) const
    {
        QString out;
        out.reserve(bytes.size());
        for (const char b : bytes)
            out.append(m_decode[size_t(static_cast<unsigned char>(b))]);
        return out;
    }

    // One character alone, looked up, its plain form or its base letter worked out.
    char encodeChar(QChar c) const
    {
        const auto it = m_encode.constFind(c.unicode());
        if (it != m_encode.constEnd())
            return *it;
        if (const char plain = plainPunctuation(c.unicode()))
            return plain;
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_KD);
        if (!decomposed.isEmpty() && decomposed.at(0) != c) {
            const auto base = m_encode.constFind(decomposed.at(0).unicode());
            if (base != m_encode.constEnd())
                return *base;
        }
        return '?';
    }

  private:
    // Typographic quotes and dashes (text pasted from a word processor) that a code page
    // lacks take their plain form, as the platform's best fit gives them.
    static char plainPunctuation(char16_t c)
    {
        switch (c) {
        case u'\u2018': // left, right, low and reversed single quotes
        case u'\u2019':
        case u'\u201A':
        case u'\u201B':
            return '\'';
        case u'\u201C': // left, right, low and reversed double quotes
        case u'\u201D':
        case u'\u201E':
        case u'\u201F':
            return '"';
        case u'\u2010': // hyphens, dashes and the minus sign
        case u'\u2011':
        case u'\u2012':
        case u'\u2013':
        case u'\u2014':
        case u'\u2015':
        case u'\u2212':
            return '-';
        default:
            return 0;
        }
    }

    std::array<QChar, 256> m_decode;
    QHash<char16_t, char> m_encode;
    std::array<char, 0x10000> m_table{};
};

const SingleByteCodec& ansiCodec()
{
    static const SingleByteCodec codec(setting(Setting::AnsiCodePage).toString());
    return codec;
}

const SingleByteCodec& oemCodec()
{
    static const SingleByteCodec codec(setting(Setting::OemCodePage).toString());
    return codec;
}

} // namespace

QByteArray toAnsi(QStringView text)
{
    return ansiCodec().encoded(text);
}
QString fromAnsi(const QByteArray& bytes)
{
    return ansiCodec().decode(bytes);
}
QByteArray toOem(QStringView text)
{
    return oemCodec().encoded(text);
}
QString fromOem(const QByteArray& bytes)
{
    return oemCodec().decode(bytes);
}

void appendAnsi(QByteArray& out, QStringView text)
{
    ansiCodec().encode(out, text);
}
void appendOem(QByteArray& out, QStringView text)
{
    oemCodec().encode(out, text);
}

char ansiChar(QChar c)
{
    return ansiCodec().encodeChar(c);
}
char oemChar(QChar c)
{
    return oemCodec().encodeChar(c);
}

} // namespace velk
