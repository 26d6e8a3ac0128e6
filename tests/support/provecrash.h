#pragma once

#include <QString>
#include <QStringList>

namespace velk::test {

// How many kills a kill statistic of the test suite makes: all of `piene` in the optimised
// build; a handful in the checking build, where a kill and the checks after it cost many times
// as much and the sanitizers look at the same paths the first kills take. The benchmark
// program keeps the long statistics.
constexpr int uccisioniDiProva(int piene)
{
#ifdef VELK_POCHE_UCCISIONI
    return piene < 6 ? piene : 6;
#else
    return piene;
#endif
}

// Saves killed at random points: a child program (velk_archivio_figlio "salva") inserts new
// documents and updates ten existing ones in the archive until it is killed, `uccisioni` times.
// After each kill the program opens and closes the archive (rolling back what the kill cut
// short), then the sqlite3 shell checks it: integrity_check, every updated document old or in
// one of the two saved versions, every new document whole, every other row unchanged, no file
// left beside the archive, the full-text indexes exact (every fifth kill). `difetti` lists what was
// found wrong, empty when nothing.
struct EsitoCrashSalvataggi {
    int uccisioni = 0;
    int salvataggi = 0;       // saves the child reported done, over all runs
    int documentiNuovi = 0;   // new documents in the archive at the end
    int aggiornatiNuovi = 0;  // updated documents found in a saved version at the end
    int journalDopoCrash = 0; // kills after which a journal stood beside the archive
    double secondiVerifica = 0;
    QStringList difetti;
};
EsitoCrashSalvataggi crashSalvataggi(const QString& archivio, const QString& figlio,
                                     const QString& shell, int uccisioni, quint32 seme);

// New-archive creations killed at random points: a child program (velk_archivio_figlio "crea")
// makes archives in `cartella` until it is killed, `uccisioni` times. After each kill a new
// creation in the folder must leave no temporary file, and every archive under its final name
// must open with its delivery row.
struct EsitoCrashCreazioni {
    int uccisioni = 0;
    int temporaneiLasciati = 0; // kills that left a temporary file behind
    int archiviCreati = 0;
    QStringList difetti;
};
EsitoCrashCreazioni crashCreazioni(const QString& cartella, const QString& figlio,
                                   const QString& modello, int uccisioni, quint32 seme);

// Outputs killed at random points. `cartella` is a program folder whose "mdb" folder holds the
// archives and the list "sigle.abc" naming them. The child program (velk_archivio_figlio) runs
// the ISIS batch over the list (crashAggiornamentoIsis) or the ISIS export of the list's first
// archive into the "dump" folder (crashEsportazione) again and again until it is killed,
// `uccisioni` times. Right after each kill every output file must be whole: for the batch, the
// old bytes followed by whole parts only (each part as a run of that archive alone appends it);
// for the export, as it was before the child started (bytes of the test's own) or exactly the
// run's output. Then the folder is put in order as the next output does first
// (sistemaCartellaUscite), after which no working copy or record may be left and the files must
// be one set: for the batch, the same number of whole runs in every file; for the export, all as
// they were or all the run's output. The batch files are started afresh when the dump passes
// 8 MiB.
struct EsitoCrashUscite {
    int uccisioni = 0;
    int partiIntere = 0;        // batch: whole parts found appended, over all kills
    int usciteIntere = 0;       // export: kills after which the files were the whole output
    int temporaneiLasciati = 0; // kills that left a working copy or a record in "dump"
    int insiemiInSospeso = 0;   // kills that left a set half put in place, and its record
    QStringList difetti;
};
EsitoCrashUscite crashAggiornamentoIsis(const QString& cartella, const QString& figlio,
                                        int uccisioni, quint32 seme);
EsitoCrashUscite crashEsportazione(const QString& cartella, const QString& figlio, int uccisioni,
                                   quint32 seme);

// Makes `cartella` a program folder for those runs: `archivi` copies of the synthetic archive
// `modello`, each with a delivery code of its own (C01, C02, ...), and the list "sigle.abc".
void preparaCartellaUscite(const QString& cartella, const QString& modello, int archivi);

} // namespace velk::test
