#pragma once

#include "model/tabinfo.h"

#include <QString>
#include <QStringList>

namespace velk {

// The delivery data typed into frmInformazione, each value as typed. They travel as four
// separate texts, so that no character inside one of them can shift the others.
struct InfoNuovoArchivio {
    QString consegna;
    QString numInizio;
    QString idCentroSpoglio;
    QString annoProduzione;
};

// What the two combo boxes show before the user picks or types a value.
inline const QString kSegnapostoCentro = QStringLiteral("Centro spoglio");
inline const QString kSegnapostoAnno = QStringLiteral("Anno produzione");

// The 35 indexing-centre codes in the order the centres know them: "1" … "9", "A" … "H",
// "J", "K", "I", "L" … "Z".
const QStringList& centriSpoglio();

// The production years offered: from the year before `annoCorrente` to four years after it.
QStringList anniProduzione(int annoCorrente);

// True when every value is filled in and neither combo box still shows its prompt.
bool informazioniComplete(const InfoNuovoArchivio& info);

// Why a typed centre or production year cannot stand, or the empty text when it can. The
// record identifier of every document of the delivery is the year, the centre and a number,
// each of its width: a centre is one of centriSpoglio() in either case, a year four digits
// (any year, not only those offered).
QString controllaCentroSpoglio(const QString& centro);
QString controllaAnnoProduzione(const QString& anno);

// Creates the archive `path` from the template and stores its delivery row (the delivery code
// and the centre in capitals, the rest as typed); a delivery code, centre or year the checks
// above refuse is refused with their reason. An existing file is never touched; the
// archive is made under a temporary name in the same folder and takes its name only once the
// row is stored, so a failure leaves nothing behind. Errors carry an Italian description.
void creaNuovoArchivio(const QString& path, const InfoNuovoArchivio& info,
                       const QString& templatePath);

// Removes from `cartella` the copies of the template that creations cut short (a crash, a power
// cut) left behind, with their journals: only files of the creation's own temporary names, and
// only those no running creation holds. creaNuovoArchivio calls it first.
void rimuoviTemporaneiAbbandonati(const QString& cartella);

// The refusal creaNuovoArchivio gives for a name that already exists, so that the command can
// give it before the user types the delivery data.
void verificaNomeNuovoArchivio(const QString& path);

} // namespace velk
