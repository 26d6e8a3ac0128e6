#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace velk {

// One author of the document, or one of its classification entries.
struct ElementoRec {
    qint64 id = 0;   // key of the author's or entry's row; 0 for one added since the load
    QString primo;   // surname or collective name; systematic code; 1999 code
    QString secondo; // given name; descriptor code or starred descriptor
    int valore = 0;  // author: true (-1) author, false (0) editor; entry: its check code
    bool nuovo = false;
    bool cancellato = false;

    bool autore() const { return valore != 0; }
};

inline constexpr int kVero = -1; // how a true flag is kept in an integer field

// One cited legal source. In memory names, places and bodies are texts and the month is its
// Italian name; the archive keeps keys and the month number instead.
struct FonteRec {
    qint64 idFonte = 0;
    QString fonte;
    QString tp = QStringLiteral("0");
    QString testo; // the citation, never with the type mark
    QString articolo;
    QString comma;
    QString lettera;
    QString numeroP;
    QString allegato;
    QString ripa;
    QString ripc;
    QString anno;
    QString mese;
    QString giorno;
    QString numero;
    QString ministero;
    QString regione;
    QString provincia;
    QString citta;
    QString sezione;
    QString autorita;
    QString amministrazione;
    QString stato;
    bool decreto = false;
    bool ordinanza = false;
    QString altro;
    int riservato = 0;
    bool cancellato = false;
};

// A list of the document with its count. Positions at or above the count hold no element of
// the document. Appending grows the array to count + 1 slots (one spare after the last element)
// and hands back the new element wiped clean, so nothing of an earlier document can show
// through it after a restart.
template <typename T> class ListaRec final {
  public:
    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    qsizetype posti() const { return m_items.size(); }

    T& append()
    {
        ++m_count;
        if (m_items.size() < m_count + 1)
            m_items.resize(m_count + 1);
        m_items[m_count - 1] = T();
        return m_items[m_count - 1];
    }

    // The source editors take back the element they have just appended when its citation is
    // refused.
    void takeBackLast()
    {
        if (m_count > 0)
            --m_count;
    }

    // Takes out the element at `i`; those after it move up one, so list and array positions
    // stay equal.
    void removeAt(qsizetype i)
    {
        if (!isValidIndex(i))
            return;
        m_items.remove(i);
        m_items.append(T()); // the spare slot after the last element
        --m_count;
    }

    // Count back to 0; the array keeps its old contents until they are overwritten.
    void restart() { m_count = 0; }

    bool isValidIndex(qsizetype i) const { return i >= 0 && i < m_count; }
    T& operator[](qsizetype i) { return m_items[i]; }
    const T& operator[](qsizetype i) const { return m_items[i]; }

    // Elements in use, in list order.
    template <typename F> void forEach(F f) const
    {
        for (qsizetype i = 0; i < m_count; ++i)
            f(m_items[i]);
    }

  private:
    QVector<T> m_items;
    qsizetype m_count = 0;
};

// The edited document beyond the editor's own boxes: its lists, its long texts and the flags
// that tell the editor and its dialogs what they are doing. One instance while the program runs
// (documentoCorrente()); the editor, its dialogs, the loaders and the save share it.
struct DocumentoInMemoria {
    ListaRec<ElementoRec> responsabilita;
    ListaRec<ElementoRec> classificazioni;
    ListaRec<FonteRec> fonti;

    qsizetype nResponsabilita() const { return responsabilita.count(); }
    qsizetype nClassificazioni() const { return classificazioni.count(); }
    qsizetype nFonti() const { return fonti.count(); }

    QString testoRiassunto;       // kind "1"
    QString testoSommario;        // kind "2"
    QString testoTraduzione;      // kind "3"
    QString testoNotaDoc;         // kind "5"
    QString testoNotaAmb;         // kind "6"
    QString testoInTemaDi;        // kind "7"
    QString testoEnglishAbstract; // kind "8"

    bool nuovaClassificazione = false;
    bool nuovaFonte = false;
    QString tipoRiassunto;

    // A blank document: counts 0, texts empty (lists keep their slots).
    void svuota();
};

DocumentoInMemoria& documentoCorrente();

// Resets the source at a position already inside the list.
void AzzeraFonte(DocumentoInMemoria& doc, qsizetype posizione);
void AzzeraFonte(FonteRec& fonte);

// Source families by type code, compared with letter case.
bool isFonteItaliana(const QString& tp); // "LI…", "GI…", "AC…"
bool hasMarcaTP(const QString& tp);      // "NI…", "GE…", "NS", "GS", "F…"
QString marcaTP(const QString& tp);      // "*" & tp & "*" or empty
// A type code of a cited source: "LIC" … "AC", "GICO" … "GIS", "NIT", "NIA", "GEI", "NIC",
// "GEC", "NS", "GS", "FCC", "FCA", "FCG", or "FS" followed by capitals (the historical codes).
bool isCodiceTP(const QString& codice);
// The citation without the type mark that a list line or a stored text may carry at its end
// ("*", a type code, "*"); any other "*" belongs to the citation ("art. 33*bis") and stays.
QString senzaMarcaTP(const QString& testo);

inline const QString kPrefissoCancellato = QStringLiteral("DEL--");

// List-box lines. A marked element's line starts with "DEL--" once.
// conNome: the author has a given name (the loader asks the row, the dialog the text).
QString lineaResponsabilita(const ElementoRec& e, bool conNome);
inline QString lineaResponsabilita(const ElementoRec& e)
{
    return lineaResponsabilita(e, !e.secondo.isEmpty());
}
// sempreSeparatore: "; " even without a descriptor (the classification dialogs write it so).
QString lineaClassificazione(const ElementoRec& e, bool sempreSeparatore);
QString lineaFonte(const FonteRec& f);

// Whole lists, in array order, with "DEL--" before marked elements.
QStringList righeResponsabilita(const DocumentoInMemoria& doc);
QStringList righeClassificazione(const DocumentoInMemoria& doc, bool sempreSeparatore);
QStringList righeFonti(const DocumentoInMemoria& doc);

} // namespace velk
