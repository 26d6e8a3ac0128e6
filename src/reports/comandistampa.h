#pragma once

namespace velk {

// The print-out commands of the "&Stampa" menu, on the open archive of the program state. Each
// re-reads the delivery data, runs with the wait cursor and ends with its message; a failure
// stops it with its description, which the window guard shows.

// "Stampa &completa": the RTF print of every section.
void mnuStampaCompleta_Click();
// "Stampa campi &testo": the texts-only RTF print, after asking whether to keep only the
// documents whose title translation holds a "]".
void mnuStampaSoloTesti_Click();
// "Stampa &prospetto": the summary table, RTF or HTML as the user answers.
void mnuStampaProspetto_Click();
// "Stampa c&onsistenza": the holdings listing.
void mnuStampaConsistenza_Click();

} // namespace velk
