#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

#include <array>

class QIODevice;

namespace velk {

// One field of the export record: a two-character tag (one-digit tags with a leading blank)
// and its value, held as text and converted to the OEM code page only when written.
struct CampoRecord {
    QString tag;
    QString contenuto;
};

// The record of one document, fields in the order they were appended; nCampiRecord is its size.
using CampiRecord = QVector<CampoRecord>;

// The tags of the dump, each written once here. The note's tag depends on the document type
// (tagNota); the 1999 classification goes under "12" in both layouts.
namespace tag {
inline const QString kDocID = QStringLiteral(" 1");
inline const QString kNumeroRecord = QStringLiteral(" 2");
inline const QString kAutori = QStringLiteral(" 3");
inline const QString kCuratori = QStringLiteral(" 4");
inline const QString kPeriodico = QStringLiteral(" 5");
inline const QString kTitolo = QStringLiteral(" 6");
inline const QString kCampoNota = QStringLiteral(" 8");
inline const QString kSommario = QStringLiteral(" 9");
inline const QString kFonti = QStringLiteral("10");
inline const QString kTraduzione = QStringLiteral("11");
inline const QString kClassificazione1999 = QStringLiteral("12");
inline const QString kRiassunto = QStringLiteral("13");
inline const QString kPagine = QStringLiteral("14");
inline const QString kRiferimentoEsteso = QStringLiteral("21");
inline const QString kFontiIsis = QStringLiteral("22");
inline const QString kCodiciClassificazione = QStringLiteral("23");
inline const QString kClassificazioneStorico = QStringLiteral("24");
inline const QString kClassificazioneCassazione = QStringLiteral("25");
inline const QString kEnglishAbstract = QStringLiteral("77");
inline const QString kInTemaDi = QStringLiteral("88");
} // namespace tag

// The note's tag by document type: "02" "20", "03" "15", "04" "16", "07" "17", "08" "18",
// "09" "19"; the empty text for every other type, which exports no note.
QString tagNota(const QString& td);

// The receiving databases of a run. An ISIS run carries all three sets of fields.
enum Bersaglio : unsigned {
    BersaglioCassazione = 1,
    BersaglioStorico = 2,
    BersaglioIsis = 4,
    BersaglioTutti = BersaglioCassazione | BersaglioStorico | BersaglioIsis,
};

// The fields of a record in the order they are appended, with the runs that carry them and
// whether a value over 1000 characters is split into several fields of its tag.
struct TagCampo {
    int ordine;
    QString tag; // the note's row names the tag of type "02"; see tagNota
    const char* valore;
    unsigned bersagli; // Bersaglio flags of the runs that may carry the field
    bool spezzaOltre1000;
};
const std::array<TagCampo, 19>& tabellaTagCampo();

// The plain append: the value whole, whatever its length.
void aggiungiCampo(CampiRecord& campiRecord, const QString& tag, const QString& valore);

// Appends a value as one field when it has at most 1000 characters, else as several fields of
// the same tag, each cut after the last blank at or before character 1000 (hard at 1000 when
// there is none). Nothing is lost: the pieces in order give the value back. Returns the new
// count.
qsizetype AggiungiCampo(CampiRecord& campiRecord, const QString& testo, const QString& tag);

// Length of the next piece of `resto` when it is cut to at most `larghezza` characters: up to
// and including the last blank in that window, or the whole window when it has no blank.
qsizetype lunghezzaPezzo(QStringView resto, qsizetype larghezza);

inline constexpr qsizetype kLunghezzaCampo = 1000;
inline constexpr qsizetype kLunghezzaRiga = 245;

// The value's characters as the dump holds them: the OEM code page, one byte per character.
QByteArray ConvertiOEM(QStringView testo);

// Writes one record: the DocID line, the field count, then tag and OEM value per field, a value
// over 245 characters folded after the last blank at or before 245 (hard at 245 without one)
// with a TAB ending every line but the last. Every line ends with CR LF. False when the device
// refused the bytes.
bool ScriviRecord(QIODevice* dump, const CampiRecord& campiRecord);

// The same bytes, for callers that gather several records before writing.
void accodaRecord(QByteArray& out, const CampiRecord& campiRecord);

} // namespace velk
