#pragma once

#include <QString>
#include <QVector>

namespace velk::db {
class Database;
}

namespace velk {

class TextWriter;
struct DocumentoEsportato;

// One classification row of a document in its scheme, in link order.
struct VoceClassificazione {
    enum class Tipo {
        Semplice,           // the systematic code alone (and every 1999 code)
        Descrittore,        // with a descriptor code
        Asteriscato,        // with a starred text
        DescrittoreMancante // a descriptor key with no descriptor row
    };
    QString codice;  // CodiceS, or the 1999 Codice
    QString secondo; // CodiceD or the starred text as stored; empty for the other kinds
    Tipo tipo = Tipo::Semplice;
    qint64 idDescrittore = 0;
    QString check;

    // The element of the classification string: the code, and ";" and the second part when
    // there is one.
    QString elemento() const;
};

// The document's classification rows in the scheme the flag names; rows of the other scheme
// are not read.
QVector<VoceClassificazione> leggiClassificazione(db::Database& db, qint64 idDocumento,
                                                  bool anno2000);
// The same into `voci`, whose rows and texts keep their memory for the next document.
void leggiClassificazione(db::Database& db, qint64 idDocumento, bool anno2000,
                          QVector<VoceClassificazione>& voci);

// The classification string: the elements joined by "\".
QString codiciClassificazione(const QVector<VoceClassificazione>& voci);

// The string of the document, with its findings: the pairs that the descriptor tables do not
// allow, and the starred descriptors, into `errClasse`; a document without rows in its scheme
// into `errori`.
QString ControllaClassificazione(db::Database& db, const DocumentoEsportato& doc, bool anno2000,
                                 TextWriter& errori, TextWriter& errClasse);
// The same with the rows read into `voci`, kept from one document to the next.
QString ControllaClassificazione(db::Database& db, const DocumentoEsportato& doc, bool anno2000,
                                 TextWriter& errori, TextWriter& errClasse,
                                 QVector<VoceClassificazione>& voci);

} // namespace velk
