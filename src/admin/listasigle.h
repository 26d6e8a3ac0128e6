#pragma once

#include <QString>
#include <QStringList>

namespace velk::admin {

// Archive lists ("sigle" files): text files of the "mdb" folder, one archive name per line
// (the file name without ".mdb"), every line ended by CR LF, in the ANSI code page. The batch
// runs go over them; the list editor writes them.

// The names the batch runs and the list editor offer.
inline const QString kModelloListe = QStringLiteral("sigle.*");

// The lines of a text file of the ANSI code page (a list, the starred descriptors), as they
// are: nothing is trimmed or skipped but a UTF-8 byte-order mark at the start. A file that is
// missing or cannot be read gives an error naming it.
QStringList leggiRighe(const QString& percorso);

// Replaces the list with `sigle`, each as one line ended by CR LF; the file changes only once
// all of it has been written. A failure gives an error whose description says why.
void scriviLista(const QString& percorso, const QStringList& sigle);

// Where `sigla` goes in `sigle`, kept in the list's order: alphabetical, letter case ignored as
// the archive compares text; after the entries equal to it.
qsizetype posizioneSigla(const QStringList& sigle, const QString& sigla);

} // namespace velk::admin
