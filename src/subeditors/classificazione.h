#pragma once

#include "model/documento.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velk {

// The classification buttons' refusal when the year box is empty. The scheme itself follows
// usaSchema1999 (model/pulsantitesto.h), the test the loader and the save apply too.
inline const QString kMsgAnnoMancante =
    QStringLiteral("Per questa operazione è necessario riempire il campo \"Anno\"!");
inline const QString kTitoloAvvisoClassificazione = QStringLiteral("Attenzione!");
inline const QString kMsgSistematicoErrato = QStringLiteral("Codice sistematico errato!");
inline const QString kMsgDescrittoreErrato = QStringLiteral("Codice descrittore errato!");
inline const QString kMsgImmettereSistematico =
    QStringLiteral("Immettere il codice del sistematico!");
inline const QString kMsgCodiceErrato = QStringLiteral("Codice errato!");

// The check codes of a 2000-scheme pair.
inline constexpr int kCoppiaValida = 0;
inline constexpr int kCoppiaNonValida = 1;
inline constexpr int kAsteriscoValido = 2;
inline constexpr int kAsteriscoNuovo = 3;

// --- 2000 scheme ----------------------------------------------------------------------------
// Codes are sought through the tables' own indexes, so letter case does not count, as users
// expect. Every lookup throws velk::Error when the archive cannot answer.

// `sigla` & " - " & `descrizione` of a systematic code; std::nullopt when it is unknown.
std::optional<QString> CercaSistematico(db::Database& db, const QString& codiceS);
// `descrizione` of a descriptor code; std::nullopt when it is unknown.
std::optional<QString> CercaDescrittore(db::Database& db, const QString& codiceD);

// A line of the descriptor list: code & " --> " & description; its code is its first five
// characters.
QString rigaDescrittore(const QString& codiceD, const QString& descrizione);
QString codiceDiRigaDescrittore(const QString& riga);

// 0 when TabLegameDS admits the pair, else 1.
int CheckCoppia(db::Database& db, const QString& sistematico, const QString& descrittore);
// 2 when TabLegameDSA knows the starred descriptor under the systematic code, else 3.
int CheckAsteriscato(db::Database& db, const QString& sistematico, const QString& asteriscato);

// Every known starred descriptor once, in ascending order, whatever its systematic code.
QStringList DescrittoriAsteriscati(db::Database& db);
// Every row of TabLegameDSA as NS & " --- " & nD, in ascending order of nD.
QStringList ListaAsteriscatiConSistematici(db::Database& db);

// What the 2000-scheme dialog holds when "Esci e salva" is pressed.
struct ImmissioneClassificazione2000 {
    QString sistematico;          // txtSistematico
    QStringList righeDescrittori; // lstDescrittore, in list order
    QString descrittore;          // txtDescrittore
    QString asteriscato;          // txtAsteriscato
};

// Stores the entries into doc.classificazioni. New mode appends one element per descriptor line
// in list order (or one element without descriptor, or with the starred text, when the list is
// empty); modify mode rewrites the element at `indice` and leaves its deletion mark alone, and
// stores nothing for a position outside the list. The checks are all worked out before the
// list changes, so a failing lookup leaves the document as it was. The systematic code is taken
// as typed: the dialog has already warned about an empty one.
void ScriviClassificazione2000(db::Database& db, DocumentoInMemoria& doc, bool nuova,
                               qsizetype indice, const ImmissioneClassificazione2000& valori);

// --- 1999 scheme ----------------------------------------------------------------------------

// Two characters, or three beginning "D9" in any letter case.
bool isCodiceRadice1999(const QString& codice);

struct Voce1999 {
    QString descrizione;
    QString padre; // CODICE_P & " - " & DESCRIZIONE_P; empty for a top-level code
};
// A top-level code alone, any other with its parent row; std::nullopt when the code or, below
// the top level, its parent is missing.
std::optional<Voce1999> CercaCodice1999(db::Database& db, const QString& codice);

// New mode appends the code; modify mode rewrites the element at `indice`, clearing its
// deletion mark, and stores nothing for a position outside the list.
void ScriviClassificazione1999(DocumentoInMemoria& doc, bool nuova, qsizetype indice,
                               const QString& codice);

} // namespace velk
