/*
 * Escapes archive text for RTF by putting a backslash before each backslash and brace, builds the
 * labelled paragraphs around content that is RTF already, and gathers print lines as ANSI bytes
 * for a device. primoDaProteggere finds the next character to escape. proteggi cuts a value at
 * those characters and hands the pieces to a callback: rtf() and aggiungiRtf() append them to a
 * QString, RigheRTF to its byte block. Both routes open with kInizioParagrafo and close with "\par
 * }", so they give the same paragraph. A RigheRTF caller must end with scriviResto(), or the last
 * partial block never reaches the device.
 */
#include "reports/rtf.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace velk {

namespace {

const QString kInizioParagrafo =
    QStringLiteral("\\pard \\fi-397\\li397\\nowidctlpar\\widctlpar\\adjustright {\\b ");

bool daProteggere(char16_t c)
{
    return c == u'\\' || c == u'{' || c == u'}';
}

// The first character of [p, fine) that RTF escapes, or `fine`: eight at a time where the
// processor compares them side by side, as long texts hardly ever hold one.
const char16_t* primoDaProteggere(const char16_t* p, const char16_t* const fine)
{
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i barra = _mm_set1_epi16(short(u'\\'));
    const __m128i aperta = _mm_set1_epi16(short(u'{'));
    const __m128i chiusa = _mm_set1_epi16(short(u'}'));
    for (; fine - p >= 8; p += 8) {
        const __m128i otto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i trovati =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(otto, barra), _mm_cmpeq_epi16(otto, aperta)),
                         _mm_cmpeq_epi16(otto, chiusa));
        // movemask gives two bits per 16-bit character, so the lowest set bit halved is the
        // position: a match in the fourth character sets bits 6 and 7, countr_zero gives 6, and
        // the result is p + 3.
        if (const unsigned maschera = unsigned(_mm_movemask_epi8(trovati)))
            return p + std::countr_zero(maschera) / 2;
    }
#endif
    // Covers the fewer than eight characters left after the vector loop, or the whole range where
    // SSE2 is not available.
    while (p != fine && !daProteggere(*p))
        ++p;
    return p;
}

// `valore` in pieces as RTF writes it: the runs that need no escape whole, each character
// that does with its "\" before it.
template <typename Aggiungi> void proteggi(QStringView valore, Aggiungi aggiungi)
{
    const char16_t* const fine = valore.utf16() + valore.size();
    for (const char16_t* p = valore.utf16(); p != fine;) {
        const char16_t* const q = primoDaProteggere(p, fine);
        if (q != p)
            aggiungi(QStringView(p, q));
        if (q == fine)
            break;
        // A two-character buffer on the stack, valid only during the callback, so the callback
        // must copy what it receives.
        const char16_t protetto[2] = {u'\\', *q};
        aggiungi(QStringView(protetto, 2));
        p = q + 1;
    }
}

} // namespace

QString rtf(const QString& valore)
{
    const QStringView vista(valore);
    const char16_t* const fine = vista.utf16() + vista.size();
    // With nothing to escape the input is returned as it is, without building a second string.
    if (primoDaProteggere(vista.utf16(), fine) == fine)
        return valore;
    QString scritto;
    // Eight spare characters cover a few escapes; longer results grow as needed.
    scritto.reserve(valore.size() + 8);
    aggiungiRtf(scritto, valore);
    return scritto;
}

void aggiungiRtf(QString& out, QStringView valore)
{
    proteggi(valore, [&out](QStringView pezzo) { out.append(pezzo); });
}

void apriParagrafoEtichettato(QString& out, QStringView etichetta)
{
    out += kInizioParagrafo;
    out += etichetta;
    out += u": }{";
}

void apriParagrafoGruppo(QString& out, QStringView etichetta)
{
    out += u'{';
    out += kInizioParagrafo;
    out += etichetta;
    out += u": }";
}

void chiudiParagrafo(QString& out)
{
    out += u"\\par }";
}

namespace {

QString paragrafo(void (*apri)(QString&, QStringView), const QString& etichetta,
                  const QString& contenuto)
{
    QString p;
    // The extra twelve characters hold the fixed pieces around the label and content, ": }{" and
    // "\par }".
    p.reserve(kInizioParagrafo.size() + etichetta.size() + contenuto.size() + 12);
    apri(p, etichetta);
    p += contenuto;
    chiudiParagrafo(p);
    return p;
}

} // namespace

QString paragrafoEtichettato(const QString& etichetta, const QString& contenuto)
{
    return paragrafo(apriParagrafoEtichettato, etichetta, contenuto);
}

QString paragrafoGruppo(const QString& etichetta, const QString& contenuto)
{
    return paragrafo(apriParagrafoGruppo, etichetta, contenuto);
}

namespace {

// A block goes to the device once it holds this much.
constexpr qsizetype kBloccoRighe = 256 * 1024;

} // namespace

RigheRTF::RigheRTF(QIODevice* device) : m_device(device)
{
    // Room above the threshold lets the line that crosses it fit in most cases without
    // reallocating.
    m_blocco.reserve(kBloccoRighe + 64 * 1024);
}

void RigheRTF::riga(QStringView testo)
{
    appendAnsi(m_blocco, testo);
    m_blocco += "\r\n";
    // The size is checked only after a whole line is added, so a block goes out at 256 KiB or a
    // little more, never in the middle of a line.
    if (m_blocco.size() >= kBloccoRighe)
        scriviResto();
}

void RigheRTF::paragrafoValore(QStringView etichetta, QStringView prefisso, QStringView valore)
{
    appendAnsi(m_blocco, kInizioParagrafo);
    appendAnsi(m_blocco, etichetta);
    m_blocco += ": }{";
    appendAnsi(m_blocco, prefisso);
    proteggi(valore, [this](QStringView pezzo) { appendAnsi(m_blocco, pezzo); });
    m_blocco += "\\par }\r\n";
    if (m_blocco.size() >= kBloccoRighe)
        scriviResto();
}

void RigheRTF::scriviResto()
{
    if (m_blocco.isEmpty())
        return;
    m_device->write(m_blocco.constData(), m_blocco.size());
    // Resizing to zero empties the block but keeps its reserved room for the next lines.
    m_blocco.resize(0);
}

QString LeggiTestata(const QString& nomeFile)
{
    const QString path = QDir(programFolder()).filePath(nomeFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrFileNotFound, path,
                    QStringLiteral("Impossibile leggere il modello di intestazione '%1': %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    // The lines are joined with nothing between them, so the line breaks of the template file do
    // not reach the RTF.
    return readAnsiLines(&file).join(QString());
}

QString testataConsegna(const QString& testata, const QString& consegna)
{
    QString risultato = testata;
    // Every occurrence is replaced, in any letter case, and the delivery code is escaped first so
    // it cannot open or close a group.
    return risultato.replace(QStringLiteral("Consegna xxx"),
                             QStringLiteral("Consegna ") + rtf(consegna), Qt::CaseInsensitive);
}

} // namespace velk
