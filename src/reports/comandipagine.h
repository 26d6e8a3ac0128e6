#pragma once

namespace velk {

// "Stampa &HTML per controllo CELEX" and "Stampa HT&ML per controllo HUDOC" of the "&Stampa"
// menu, on the open archive of the program state; in a batch run they append to fileScelto.
// The pointer stays as it is; a failure stops them with its description.
void mnuUtilitaHTML_Click();
void mnuUtilitaHTML_HUDOC_Click();

} // namespace velk
