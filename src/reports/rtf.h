#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace velk {

// The header templates of the RTF print-outs, in the program folder.
inline const QString kTestataStampa = QStringLiteral("testata new.rtf");
inline const QString kTestataProspetto = QStringLiteral("testata prospetto.rtf");

// An archive value as RTF text: "\", "{" and "}" written as "\\", "\{" and "\}", so that no
// value can open or close a group, nor start a control word or a field.
QString rtf(const QString& valore);

// The same added at the end of `out`: the runs that need no escape are copied whole.
void aggiungiRtf(QString& out, QStringView valore);

// The labelled paragraph every section of the print is written in: a hanging indent, the
// label bold in a group of its own, the content in a second group closed after "\par".
// `etichetta` and `contenuto` are RTF already.
QString paragrafoEtichettato(const QString& etichetta, const QString& contenuto);

// Its group variant: the whole paragraph is one group and the content follows the label
// without a group of its own.
QString paragrafoGruppo(const QString& etichetta, const QString& contenuto);

// The same paragraphs built in place: the opening up to the content, added at the end of
// `out`, and the closing both share. A section adds its escaped values between them.
void apriParagrafoEtichettato(QString& out, QStringView etichetta);
void apriParagrafoGruppo(QString& out, QStringView etichetta);
void chiudiParagrafo(QString& out);

// The lines of a print in the ANSI code page, each ended by CR LF, gathered and handed to the
// device in large writes rather than one write a line. What is left goes with scriviResto();
// a device that refuses bytes keeps its own error, as a line-by-line writer leaves it.
class RigheRTF final {
  public:
    explicit RigheRTF(QIODevice* device);
    void riga(QStringView testo);
    // The line of a labelled paragraph whose content is `prefisso` (RTF already) and one
    // archive value, escaped on its way into the line: the same bytes as riga() of that
    // paragraph, without building it first.
    void paragrafoValore(QStringView etichetta, QStringView prefisso, QStringView valore);
    void scriviResto();

  private:
    QIODevice* m_device;
    QByteArray m_blocco;
};

// The template `nomeFile` of the program folder as one line: its lines joined with nothing
// between them. A template that cannot be read is an error with its description.
QString LeggiTestata(const QString& nomeFile);

// The template's "Consegna xxx", in any letter case, made "Consegna " and the delivery code.
QString testataConsegna(const QString& testata, const QString& consegna);

// The start of the title paragraph of the print-outs (18 points, Italian) up to its bold group.
inline const QString kInizioTitolo =
    QStringLiteral("\\pard\\plain \\qj\\nowidctlpar\\widctlpar\\tqr\\tx8505\\adjustright "
                   "\\fs36\\lang1040\\cgrid \\pard \\fi-397\\li397\\nowidctlpar\\widctlpar"
                   "\\adjustright ");

} // namespace velk
