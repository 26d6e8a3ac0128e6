#pragma once

#include <QString>

namespace velk {

// The three error files of a delivery as the viewer shows them again.
enum class TipoErrori { Generici, Classificazione, Fonti };

struct FileErrori {
    QString prefisso;     // the name the export writes, before the delivery code
    QString codiceUso;    // the usage flag the viewer sets
    QString titolo;       // the first line of the window's text
    QString nessunErrore; // the message for a file without findings
};
const FileErrori& fileErrori(TipoErrori tipo);

// What the viewer found in the file of the delivery `consegna`.
struct LetturaErrori {
    enum class Esito {
        Mancante,     // no export has written it yet
        NessunErrore, // exactly one empty line
        Testo,        // the window's text: the title, an empty line, the file's lines
        Illeggibile   // it is there but cannot be read
    };
    Esito esito = Esito::Mancante;
    QString testo;
};
LetturaErrori leggiFileErrori(TipoErrori tipo, const QString& consegna);

inline const QString kErroriSenzaEsportazione =
    QStringLiteral("Prima di usare questa funzione occorre utilizzare una delle tre sottovoci del "
                   "sottomenù Formato ASCII di Esporta");

} // namespace velk
