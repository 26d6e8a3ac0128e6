#include "subeditors/responsabilita.h"

namespace velk {

QString senzaSpaziEsterni(const QString& testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

void SalvaResponsabilita(DocumentoInMemoria& doc, qint64 indice, const QString& primo,
                         const QString& secondo, bool autore)
{
    ElementoRec* e = nullptr;
    if (indice < 0) {
        e = &doc.responsabilita.append();
        e->id = 0;
        e->nuovo = true;
        e->cancellato = false;
    } else if (doc.responsabilita.isValidIndex(indice)) {
        e = &doc.responsabilita[indice];
    } else {
        return;
    }
    e->valore = autore ? kVero : 0;
    e->primo = senzaSpaziEsterni(primo);
    e->secondo = senzaSpaziEsterni(secondo);
}

} // namespace velk
