#pragma once

#include <QString>

#include <vector>

namespace velk {

class FileLock;

// How the outputs take their files' places. An output is written into a working copy beside its
// file ("~" + the file's name + "." + six characters + ".tmp"), held by the program that writes
// it (FileLock), and takes the file's place by a rename once it is whole on disk.
//
// The outputs of one run that belong together (the export's dump and error files, the files a
// batch run appends to) take their places as one set. Before the first rename a record naming
// every copy and its file goes beside them ("~sostituzioni." + six characters + ".rec"),
// committed to disk with its folder; it is written under a working copy's name first, so that
// under its own name a record is always whole. It goes once every copy has taken its place. A
// program killed in between leaves it behind, and whoever next writes an output in that folder
// (and the program's start, for the "dump" folder) first finishes its renames: the files of a
// set are then all as they were or all new. A kill before the record leaves every file as it
// was, and copies that the next output in the folder removes.

// A working copy committed to disk and closed, and the file whose place it takes.
struct Sostituzione {
    QString copia;
    QString file;
};

// Makes a fresh, empty working copy of `file`, with the file's permissions, and holds it with
// `lock`; gives its path. A file that is a folder or may not be written gets no copy: the empty
// text, with the system's reason in `causa`.
QString riservaCopia(const QString& file, FileLock& lock, QString& causa);

// Puts every copy in its file's place as one set; from then on the copies are no longer the
// caller's. A failure throws erroreScrittura naming the file: before the set was recorded every
// copy is removed and every file is as it was; a rename refused after it leaves the record, and
// the next output in the folder completes the set.
void sostituisciInsieme(const std::vector<Sostituzione>& insieme);

// Finishes the renames of the sets that programs killed while committing them left in
// `cartella`, and removes their records; a set another program is committing is left to it. A
// record that is not whole is removed and its copies left to the clean-up: their files stay as
// they were. Throws erroreScrittura naming the file when a rename is refused: an output written
// meanwhile would later be overwritten by that set's copy.
void completaSostituzioni(const QString& cartella);

// Removes the working copies that runs killed or cut short left in `cartella`; those of a run
// still in progress, in this program or another, and those a pending set still names are left
// alone.
void rimuoviCopieAbbandonate(const QString& cartella);

// What an output does first in its folder: completaSostituzioni, then rimuoviCopieAbbandonate.
void sistemaCartellaUscite(const QString& cartella);

// For the tests that stop a program at each step of a commit of a set of n copies (two or more;
// one copy takes its place by its rename alone): called with 0 once the copies are on disk, 1
// with part of the record written, 2 with the record whole under its working name, 3 once it is
// under its own name, 3 + k after the k-th rename and n + 4 once the record is gone. Null:
// nothing is called.
using OsservatorePassi = void (*)(int passo);
void osservaPassiSostituzione(OsservatorePassi osservatore);

} // namespace velk
