#pragma once

#include <QString>
#include <QStringList>

namespace velk::admin {

// The administrator's loaders: they fill the classification tables of the template archive
// "master.mdb" from the classification source data, and the reduced catalogue of norms from
// the acts its table PD names. Each load appends: nothing already in the target is deleted or
// compared, so the administrator empties the target first when a load is to replace it.
//
// Every load runs in one transaction on its target: a load that fails leaves the target as it
// was, so that it can simply be run again once the cause is mended. The failure comes out as a
// velk::Error with an Italian description naming the file, table or column at fault. The open
// archive is never touched.

// The three tables copied from "classificazione.mdb", each by its own column mapping.
enum class TabellaClassificazione {
    Legami,      // TabLegame → TabLegameDS
    Descrittori, // TabDescrittore → TabClasse2000-D
    Sistematici, // TabSistematico → TabClasse2000-S
};

// What a load did: the rows it added and what it had to leave out.
struct EsitoCaricamento {
    qint64 righeAggiunte = 0;
    // Lines of the starred-descriptor file too short to hold a code and its separator, or PD
    // keys that name no act of the catalogue.
    qint64 scartate = 0;
    // The message that reports what was left out; empty when nothing was.
    QString avviso;
};

inline const QString kSorgenteClassificazione = QStringLiteral("classificazione.mdb");
inline const QString kDescrittoriAsteriscati = QStringLiteral("DescrittoriA2000.txt");

// The two source files, in the classification folder of the settings.
QString percorsoSorgenteClassificazione();
QString percorsoDescrittoriAsteriscati();

// Copies every row of one source table, in stored order, into its target table of `master`.
// The source file is opened for reading only; it must hold the table with every column the
// mapping reads.
EsitoCaricamento caricaTabellaClassificazione(TabellaClassificazione tabella,
                                              const QString& sorgente, const QString& master);

// One TabLegameDSA row per line of the text file (ANSI code page, CR LF): the first five
// characters give NS and everything after the sixth gives nD, untrimmed, whatever the sixth
// character is. A line shorter than six characters holds no pair: it is left out and counted.
EsitoCaricamento caricaDescrittoriAsteriscati(const QString& fileTesto, const QString& master);

// Copies into tabCatalogoRidotta, for every row of PD in its stored order, the first act of
// tabCatalogo (in the order of its index "PD") whose key equals the row's; a key listed twice is
// copied twice, a key that names no act is left out and counted.
EsitoCaricamento caricaCatalogoRidotto(const QString& catalogo);

} // namespace velk::admin
