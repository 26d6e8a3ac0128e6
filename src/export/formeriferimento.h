#pragma once

#include "platform/stringhe.h"

#include <QString>
#include <QVariant>

namespace velk::db {
class Database;
}

namespace velk {

// The pieces of a document's bibliographic reference that the export's fields and the proof
// print write alike. What differs between the two (markup, findings, the readable text's
// punctuation) stays with each of them.

// The document's issue with its review, as both read it. A key that names no issue row gives
// every column empty; an issue whose review is gone gives the review's columns empty.
struct NumeroRivista {
    bool trovato = false;        // the TabRifBibl row
    bool rivistaTrovata = false; // its TabRivista row
    QString cper, idPeriodicita, titoloRivista;
    QString serie, annata, data, fascicolo, supplemento, parte, sezione, volume;
    QVariant periodicita; // IDPeriodicita as a number; no value when missing
};

NumeroRivista leggiNumeroRivista(db::Database& db, qint64 idRifBibl);
// The same into `numero`, whose texts keep their memory for the next document.
void leggiNumeroRivista(db::Database& db, qint64 idRifBibl, NumeroRivista& numero);

// How a piece of a stored value goes into a text: as it is (the export), or escaped (the print).
using AccodaValore = void (*)(QString& testo, QStringView valore);
void accodaTalQuale(QString& testo, QStringView valore);

// The coded forms of numbers, written at the end of `testo`; the filling zeros and the range's
// "-" need no escaping, the pieces of the value go through `accoda`.
// `valore` with "0" put in front while shorter than `lunghezza`; a longer value stays whole.
void accodaRiempito(QString& testo, QStringView valore, qsizetype lunghezza,
                    AccodaValore accoda = accodaTalQuale);
// The two sides of a range at its first "-" (at `trattino`), each filled to four digits.
void accodaIntervallo(QString& testo, QStringView valore, qsizetype trattino,
                      AccodaValore accoda = accodaTalQuale);
// An issue number: a range with each side filled to four ("3-4" → "0003-0004"), a single
// number filled to nine ("12" → "000000012").
void accodaFormaFascicolo(QString& testo, QStringView fascicolo,
                          AccodaValore accoda = accodaTalQuale);

// The issue date without its "/": "05/03/2001" → "05032001"; the empty text without a date.
QString dataCompatta(const QString& data);

// The 2000 classification scheme applies when the year of the compact date (its last four
// characters) is "2000" or later, compared as text; an issue without a date keeps the 1999
// scheme, as the editor does for an empty year.
bool schemaDuemila(const QString& dataCompatta);

// A year the readable reference shows: from "1970" to the delivery's production year (the
// first four characters of the DocID), compared as text.
bool annoPlausibile(const QString& anno, const QString& docID);

// Day and month of the issue as the readable reference shows them after the issue number:
// " (5 marzo)", " (marzo)" for day 00, nothing for month 00. A month or day that cannot be
// read is told apart, for the export's findings.
struct GiornoMese {
    enum class Esito { SenzaMese, Scritto, MeseErrato, GiornoErrato };
    Esito esito = Esito::SenzaMese;
    QString testo; // only when Scritto
};
GiornoMese giornoMese(const QString& dataCompatta);

} // namespace velk
