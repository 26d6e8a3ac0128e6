/*
 * Reads the leading number of a text as a double and ignores whatever follows it; roundHalfEven
 * turns a double into an integer.
 */
#include "platform/numbers.h"

#include <cmath>

namespace velk {

double val(QStringView text)
{
    // Digits alone, the usual page or act number: their value straight away, exact as the
    // reading below gives it.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 n = 0;
        qsizetype i = 0;
        // A text of at most 15 digits stays below 2^53, so its double is exact: "0042" gives 42.
        // Any other character sends the text to the general reading below.
        for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
            n = n * 10 + (text.at(i).unicode() - u'0');
        if (i == text.size())
            return double(n);
    }
    QString s;
    s.reserve(text.size());
    // Blanks anywhere in the text are dropped first, so "1 000" reads as 1000.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s.append(c);

    if (s.size() >= 2 && s.at(0) == u'&') {
        const QChar radix = s.at(1).toUpper();
        // The &H and &O prefixes read hexadecimal and octal: "&H1F" gives 31 and "&O17" gives 15.
        // Reading stops at the first digit the base does not allow, and any other "&" prefix gives
        // 0.
        const int base = radix == u'H' ? 16 : radix == u'O' ? 8 : 0;
        if (base != 0) {
            qint64 n = 0;
            for (qsizetype i = 2; i < s.size(); ++i) {
                const int d = s.at(i).isDigit() ? s.at(i).digitValue()
                              : (s.at(i).toUpper() >= u'A' && s.at(i).toUpper() <= u'F')
                                  ? s.at(i).toUpper().unicode() - u'A' + 10
                                  : 99;
                if (d >= base)
                    break;
                n = n * base + d;
            }
            return double(n);
        }
        return 0;
    }

    qsizetype i = 0;
    QString number;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        number.append(s.at(i++));
    bool digits = false;
    while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9') {
        number.append(s.at(i++));
        digits = true;
    }
    if (i < s.size() && s.at(i) == u'.') {
        number.append(s.at(i++));
        while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9') {
            number.append(s.at(i++));
            digits = true;
        }
    }
    // A text with no digit before any other character gives 0, while "12abc" gives 12.
    if (!digits)
        return 0;
    // D is accepted as an exponent letter like E, so "2D3" reads 2000. An exponent without digits
    // is ignored, so "3E" reads 3.
    if (i < s.size() && (s.at(i).toUpper() == u'E' || s.at(i).toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            exponent.append(s.at(j++));
        bool expDigits = false;
        while (j < s.size() && s.at(j) >= u'0' && s.at(j) <= u'9') {
            exponent.append(s.at(j++));
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    return number.toDouble();
}

qint64 roundHalfEven(double value)
{
    // std::nearbyint follows the current rounding mode; in the default mode ties go to the even
    // integer, so 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(value));
}

} // namespace velk
