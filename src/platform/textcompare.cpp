#include "platform/textcompare.h"

#include <unicode/ucol.h>

#include <memory>

namespace velk {

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* italianCollator()
{
    // One per thread: ICU collators are not safe to share while comparing.
    thread_local std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("it", &status);
        if (U_FAILURE(status))
            c = nullptr;
        return std::unique_ptr<UCollator, CollatorCloser>(c);
    }();
    return collator.get();
}

} // namespace

QString foldText(const QString& text)
{
    return text.toCaseFolded();
}

void foldTextInPlace(QString& text)
{
    // Folding maps each code point to one of the same plane, so a text keeps its length.
    QChar* c = text.data();
    QChar* const end = c + text.size();
    for (; c != end; ++c) {
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(*c, *(c + 1)));
            *c = QChar(QChar::highSurrogate(folded));
            ++c;
            *c = QChar(QChar::lowSurrogate(folded));
        } else if (c->unicode() >= 0x80 || (c->unicode() >= 'A' && c->unicode() <= 'Z')) {
            *c = c->toCaseFolded();
        }
    }
}

int compareText(const QString& a, const QString& b)
{
    return compareFolded(foldText(a), foldText(b));
}

int compareFolded(QStringView fa, QStringView fb)
{
    if (fa == fb)
        return 0;
    if (UCollator* c = italianCollator()) {
        const UCollationResult r =
            ucol_strcoll(c, reinterpret_cast<const UChar*>(fa.utf16()), fa.size(),
                         reinterpret_cast<const UChar*>(fb.utf16()), fb.size());
        if (r != UCOL_EQUAL)
            return r == UCOL_LESS ? -1 : 1;
    }
    // The collator may call two different texts equal; they are not, so the code points decide.
    return fa < fb ? -1 : 1;
}

bool textContains(const QString& haystack, const QString& needle)
{
    // Qt's case-insensitive search folds each character as foldText does, without copying
    // either text: this runs once per row of a word search.
    return haystack.contains(needle, Qt::CaseInsensitive);
}

} // namespace velk
