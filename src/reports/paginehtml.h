#pragma once

#include "export/uscitaconsegna.h"

#include <QString>

class QIODevice;

namespace velk::db {
class Database;
}

namespace velk {

// The two check pages, named after the delivery: "stampaHTML " and "stampaHTML_GEI " & the
// delivery code & ".htm".
inline const QString kPaginaCelex = QStringLiteral("stampaHTML ");
inline const QString kPaginaHudoc = QStringLiteral("stampaHTML_GEI ");
inline const QString kEstensionePagina = QStringLiteral(".htm");

// The EU check page: every EU citation whose name has a sector, under its document, with a link
// to the EU law portal at `indirizzo` by its CELEX number. Nothing at all without citations.
// Archive values are escaped for the page and for the link.
void scriviPaginaCelex(db::Database& db, const QString& consegna, const QString& indirizzo,
                       QIODevice* uscita);

// The case name that the human-rights page searches for: after the first "(", up to and
// including the blank before " c. " (the empty text without one), "et al." as "and others" and
// " e " as " and ".
QString nomeCausaHudoc(const QString& altro);

// The human-rights check page: every citation of the court (name key 2, type "GEI"), under its
// document, with a search of the court's portal at `indirizzo` by its case name.
void scriviPaginaHudoc(db::Database& db, const QString& consegna, const QString& indirizzo,
                       QIODevice* uscita);

// The two pages of the open archive, with the portal addresses of the settings: in the "dump"
// folder, or appended to `fileAccodato` followed by one empty line (batch runs). The EU page
// marks the usage flag "2".
EsitoUscita StampaHTMLCelex(db::Database& db, const QString& fileAccodato = {});
EsitoUscita StampaHTMLHudoc(db::Database& db, const QString& fileAccodato = {});

} // namespace velk
