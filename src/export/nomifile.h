#pragma once

#include <QString>

namespace velk {

// The output files of the delivery export and its extracts, each name once: the delivery code
// (or, when appending, the last three characters of the chosen file) follows the final dot.
inline const QString kFileDumpIsis = QStringLiteral("qombdump isis.");
inline const QString kFileDumpCassazione = QStringLiteral("qombdump cassazione.");
inline const QString kFileDumpStorico = QStringLiteral("qombdump storico.");
inline const QString kFileErrori = QStringLiteral("errori.");
inline const QString kFileErrClasse = QStringLiteral("errClasse.");
inline const QString kFileErrFonte = QStringLiteral("errFonte.");
inline const QString kFileNote = QStringLiteral("note.");
inline const QString kFileNuovi = QStringLiteral("nuovi.");

// The dump files offered when the user chooses one to append to.
inline const QString kModelloFileDump = QStringLiteral("qombdump*.*");

// The line that opens each delivery's part of a file that several deliveries share.
inline QString rigaConsegna(const QString& consegna)
{
    return QStringLiteral("Consegna ") + consegna;
}

// The extension of the error files of an appending run: the last three characters of the
// file appended to.
inline QString estensioneAccodata(const QString& fileScelto)
{
    return fileScelto.right(3);
}

} // namespace velk
