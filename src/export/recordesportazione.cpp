/*
 * Builds the export record of one document and writes it to the dump. Fields gather in a
 * CampiRecord as tag and text pairs. AggiungiCampo splits a long value into several fields of one
 * tag. accodaRecord then writes the DocID line, the field count, and each field as tag plus
 * OEM-coded value, folding long values into lines. tabellaTagCampo and tagNota describe which tags
 * exist and which runs carry them. ScriviRecord builds the whole record in memory and hands it to
 * the device in one write.
 */
#include "export/recordesportazione.h"

#include "platform/codepage.h"

#include <QIODevice>

namespace velk {

QString tagNota(const QString& td)
{
    // Six pairs searched in order. A type not listed gives the empty tag, so the caller exports no
    // note.
    static const std::pair<QString, QString> kNote[] = {
        {QStringLiteral("02"), QStringLiteral("20")}, {QStringLiteral("03"), QStringLiteral("15")},
        {QStringLiteral("04"), QStringLiteral("16")}, {QStringLiteral("07"), QStringLiteral("17")},
        {QStringLiteral("08"), QStringLiteral("18")}, {QStringLiteral("09"), QStringLiteral("19")},
    };
    for (const auto& [tipo, tagNota] : kNote)
        if (tipo == td)
            return tagNota;
    return {};
}

const std::array<TagCampo, 19>& tabellaTagCampo()
{
    constexpr unsigned tutti = BersaglioTutti;
    constexpr unsigned storico = BersaglioStorico; // the ISIS run has it too
    constexpr unsigned cassazione = BersaglioCassazione;
    // Built on the first call and shared afterwards. The note's row takes the tag of type "02".
    static const std::array<TagCampo, 19> kTabella = {{
        {1, tag::kDocID, "DocID", tutti, false},
        {2, tag::kNumeroRecord, "AP= anno NP= centro e numero", tutti, false},
        {3, tag::kPeriodico, "periodico e fascicolo", tutti, false},
        {4, tag::kPagine, "pagine, codici e lingue", tutti, false},
        {5, tag::kRiferimentoEsteso, "riferimento esteso", tutti, false},
        {6, tag::kAutori, "autori (\" 3\") o curatori (\" 4\")", tutti, true},
        {7, tag::kTitolo, "titolo", tutti, true},
        {8, tag::kTraduzione, "traduzione del titolo", tutti, true},
        {9, tagNota(QStringLiteral("02")), "nota, col tag del tipo di documento", tutti, true},
        {10, tag::kRiassunto, "riassunto", tutti, true},
        {11, tag::kSommario, "sommario", tutti, true},
        {12, tag::kInTemaDi, "in tema di", tutti, true},
        {13, tag::kEnglishAbstract, "english abstract", tutti, true},
        {14, tag::kFonti, "testi delle fonti", tutti, true},
        {15, tag::kFontiIsis, "descrittori delle fonti", BersaglioIsis, true},
        {16, tag::kCodiciClassificazione, "codici di classificazione", storico, true},
        {17, tag::kClassificazioneStorico, "classificazione Storico (\"12\" schema 1999)", storico,
         true},
        {18, tag::kClassificazioneCassazione, "classificazione Cassazione (\"12\" schema 1999)",
         cassazione, true},
        {19, tag::kCampoNota, "campo nota", tutti, true},
    }};
    return kTabella;
}

void aggiungiCampo(CampiRecord& campiRecord, const QString& tag, const QString& valore)
{
    campiRecord.append(CampoRecord{tag, valore});
}

qsizetype lunghezzaPezzo(QStringView resto, qsizetype larghezza)
{
    // Worked example: a 1200-character value whose last blank in the first 1000 is at index 989
    // gives a 990-character piece. The blank stays at the end of that piece, so joining the pieces
    // restores the value exactly.
    const qsizetype blank = resto.left(larghezza).lastIndexOf(QLatin1Char(' '));
    // Without a blank to cut at the value is cut hard, so that nothing is lost and the run
    // ends; joining the pieces still gives the value back.
    return blank >= 0 ? blank + 1 : larghezza;
}

qsizetype AggiungiCampo(CampiRecord& campiRecord, const QString& testo, const QString& tag)
{
    // Values at the limit go in whole, so exactly 1000 characters is still one field.
    if (testo.size() <= kLunghezzaCampo) { // the value itself, not a copy
        aggiungiCampo(campiRecord, tag, testo);
        return campiRecord.size();
    }
    QStringView resto(testo);
    // Each pass takes at least one character, and the loop stops once at most 1000 remain, so the
    // last piece is never empty. Worked example: 2500 characters with no blank give fields of
    // 1000, 1000 and 500.
    while (resto.size() > kLunghezzaCampo) {
        const qsizetype n = lunghezzaPezzo(resto, kLunghezzaCampo);
        aggiungiCampo(campiRecord, tag, resto.left(n).toString());
        resto = resto.mid(n);
    }
    aggiungiCampo(campiRecord, tag, resto.toString());
    return campiRecord.size();
}

QByteArray ConvertiOEM(QStringView testo)
{
    return toOem(testo);
}

void accodaRecord(QByteArray& out, const CampiRecord& campiRecord)
{
    static const QByteArray kFineRiga = QByteArrayLiteral("\r\n");
    // A record without fields writes nothing at all, not even a count.
    if (campiRecord.isEmpty())
        return;
    // The first field's value opens the record as its own line, written as ANSI. The count that
    // follows includes that first field, which is also written again below with its tag.
    appendAnsi(out, campiRecord.first().contenuto);
    out += kFineRiga;
    out += QByteArray::number(campiRecord.size());
    out += kFineRiga;
    for (const CampoRecord& campo : campiRecord) {
        QStringView resto(campo.contenuto);
        // The tag is repeated on every folded line. Tags go out as ANSI and values as OEM. A TAB
        // marks a line that continues on the next, and the last piece has none.
        while (resto.size() > kLunghezzaRiga) {
            const qsizetype n = lunghezzaPezzo(resto, kLunghezzaRiga);
            appendAnsi(out, campo.tag);
            appendOem(out, resto.left(n));
            out += '\t';
            out += kFineRiga;
            resto = resto.mid(n);
        }
        appendAnsi(out, campo.tag);
        appendOem(out, resto);
        out += kFineRiga;
    }
}

bool ScriviRecord(QIODevice* dump, const CampiRecord& campiRecord)
{
    QByteArray out;
    accodaRecord(out, campiRecord);
    // A short write counts as failure, as does an error, since only the full byte count returns
    // true.
    return dump->write(out) == out.size();
}

} // namespace velk
