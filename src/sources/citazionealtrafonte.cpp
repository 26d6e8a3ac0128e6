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

namespace velk {

QString chiudiCitazione(QString testo)
{
    // QString::replace scans once and never looks again at what it put in.
    return testo.replace(QStringLiteral("  "), QStringLiteral(" "));
}

} // namespace velk
