#pragma once

// The other-sources editor without its window: its pages and kinds, the store step that
// appends a page to the document's sources and the citation composers of each page.

#include "sources/citazionealtrafonte.h"

#include <QString>
#include <QStringList>

namespace velk {
struct DocumentoInMemoria;
}

namespace velk::altrafonte {

class TrattatiNIT;

inline constexpr int kPagine = 5;

// The page titles, which are also the tab captions, by page index 0 to 4: "Diritto
// internazionale", "Diritto comunitario", "Diritto straniero", "Diritto canonico", "Fonti
// storiche". An index out of range gives the empty text.
QString titoloPagina(int pagina);

// The kinds of a page's kind combo, in list order (the page title is the combo's text, not one
// of its items).
const QStringList& vociTipo(int pagina);

// The kinds by name, for the windows and the store step.
namespace voce {
inline const QString NIT = QStringLiteral("Trattati, accordi, convenzioni internazionali (*NIT*)");
inline const QString NIA = QStringLiteral("Atti di organi di organismi internazionali (*NIA*)");
inline const QString GEI = QStringLiteral("Giurisprudenza internazionale (*GEI*)");
inline const QString NICTrattati = QStringLiteral("Fonti normative (*NIC*) - Trattati");
inline const QString NICDerivato = QStringLiteral("Fonti normative (*NIC*) - Diritto derivato");
inline const QString NICConvenzioni = QStringLiteral("Fonti normative (*NIC*) - Convenzioni");
inline const QString GEC = QStringLiteral("Fonti giurisprudenziali (*GEC*)");
inline const QString NS = QStringLiteral("Fonti normative (*NS*)");
inline const QString GS = QStringLiteral("Fonti giurisprudenziali (*GS*)");
inline const QString FCC = QStringLiteral("Fonti normative (*FCC*)");
inline const QString FCA = QStringLiteral("Altre fonti normative (*FCA*)");
inline const QString FCG = QStringLiteral("Fonti giurisprudenziali (*FCG*)");
inline const QString FSR = QStringLiteral("Fonti romane (*FSR*)");
inline const QString FSG = QStringLiteral("Fonti greche (*FSG*)");
inline const QString FSB = QStringLiteral("Fonti bizantine (*FSB*)");
inline const QString FSC = QStringLiteral("Fonti cuneiformi (*FSC*)");
inline const QString FSE = QStringLiteral("Fonti ebraiche (*FSE*)");
inline const QString FSI = QStringLiteral("Fonti di diritto intermedio o comune (*FSI*)");
inline const QString FSA = QStringLiteral("Altre fonti (*FSA*)");
} // namespace voce

// The name of the Code of Canon Law, the one name of its kind, and the two church courts that
// the canon-law composer tells apart.
inline const QString kCodiceCanonico = QStringLiteral("C. Iur. Can.");
inline const QString kTribunaleRegionale = QStringLiteral("Trib. Eccl. Reg.");
inline const QString kTribunaleDiocesano = QStringLiteral("Trib. Eccl. Dioc.");
// The EU name whose click lists the conventions already cited.
inline const QString kConvenzioneUE = QStringLiteral("Conv. UE");

// The sub-kinds of a historical kind ("giuridiche (*FSRG*)" ... for "Fonti romane (*FSR*)"),
// in list order; empty for a kind without sub-kinds.
QStringList sottoTipiStorici(const QString& voceTipo);

// The code between the first "(*" and the first "*)" of a line, letter case ignored; the empty
// text when the line holds no such pair.
QString codiceTraAsterischi(const QString& riga);

// The store step: checks that the page has a kind and, where the kind needs one, a chosen name
// or treaty line, appends a fresh element to the document's sources and has the page's
// composer fill it. A kind typed into the combo that is none of the page's kinds, and a
// composition without citation text, are refused with "Nessuna fonte immessa!". Whatever is
// refused leaves the sources exactly as they were. Only while the document editor is adding
// sources (`nuovaFonte`) is anything appended. `trattati` gives the treaty rows of page 0.
EsitoFonte SalvaFonte(int pagina, const ValoriPagina& valori, DocumentoInMemoria& doc,
                      TrattatiNIT& trattati);

// The composers, each on the element just appended. The name is the chosen line of the page's
// name list (empty where the kind has none); the working code is the one the store step's
// table gives.
EsitoFonte ComponiFonteInternazionale(CitazioneAltraFonte& c, const QString& nome,
                                      const QString& codice, TrattatiNIT& trattati);
EsitoFonte ComponiFonteComunitaria(CitazioneAltraFonte& c, const QString& nome,
                                   const QString& codice);
EsitoFonte ComponiFonteStraniera(CitazioneAltraFonte& c, const QString& voceTipo);
EsitoFonte ComponiFonteCanonica(CitazioneAltraFonte& c, const QString& voceTipo,
                                const QString& nome);
EsitoFonte ComponiFonteStorica(CitazioneAltraFonte& c, const QString& riga);

// The three lines of the entry-conventions box, joined by CR LF, and its title.
QString testoFormalismo();
inline const QString kTitoloFormalismo = QStringLiteral("Formalismo");

} // namespace velk::altrafonte
