/*
 * Appends the page's free text, in parentheses, to the citation and keeps it in altro.
 */
#include "sources/citazionealtrafonte.h"

namespace velk::altrafonte {

void CitazioneAltraFonte::libero()
{
    if (pagina().txtLibero.isEmpty())
        return;
    aggiungi(QStringLiteral(" (") + pagina().txtLibero + QLatin1Char(')'));
    fonte().altro = pagina().txtLibero;
}

} // namespace velk::altrafonte
