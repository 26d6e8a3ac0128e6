#include "sources/citazionealtrafonte.h"

namespace velk::altrafonte {

namespace {

struct PezzoPartizione {
    CitazioneAltraFonte::Pezzo pezzo;
    const char* prefisso;
    QString ValoriPagina::*controllo;
    QString FonteRec::*campo;
    bool combo; // a partition combo: "Ripartizione" means no value
};

constexpr PezzoPartizione kPartizioni[] = {
    {CitazioneAltraFonte::Articolo, "art. ", &ValoriPagina::txtArt, &FonteRec::articolo, false},
    {CitazioneAltraFonte::RipA, " ", &ValoriPagina::ComboRipA, &FonteRec::ripa, true},
    {CitazioneAltraFonte::Comma, " comma ", &ValoriPagina::txtComma, &FonteRec::comma, false},
    {CitazioneAltraFonte::RipC, " ", &ValoriPagina::ComboRipC, &FonteRec::ripc, true},
    {CitazioneAltraFonte::Lettera, " lett. ", &ValoriPagina::txtLett, &FonteRec::lettera, false},
    {CitazioneAltraFonte::NumeroP, " n. ", &ValoriPagina::txtNumP, &FonteRec::numeroP, false},
    {CitazioneAltraFonte::Allegato, " all. ", &ValoriPagina::txtAll, &FonteRec::allegato, false},
};

} // namespace

void CitazioneAltraFonte::partizioni(unsigned pezzi)
{
    for (const PezzoPartizione& p : kPartizioni) {
        if (!(pezzi & p.pezzo))
            continue;
        const QString& valore = m_pagina.*p.controllo;
        if (p.combo ? valore == kRipartizione : valore.isEmpty())
            continue;
        m_testo += QLatin1String(p.prefisso) + valore;
        m_fonte.*p.campo = valore;
    }
}

void CitazioneAltraFonte::nome(const QString& nome)
{
    m_testo = m_testo.isEmpty() ? nome : m_testo + QLatin1Char(' ') + nome;
}

void CitazioneAltraFonte::data()
{
    if (!m_pagina.txtGG.isEmpty()) {
        m_testo += QLatin1Char(' ') + m_pagina.txtGG;
        m_fonte.giorno = m_pagina.txtGG;
    }
    if (m_pagina.ComboMese != kMese) {
        m_testo += QLatin1Char(' ') + m_pagina.ComboMese;
        m_fonte.mese = m_pagina.ComboMese;
    }
    if (!m_pagina.txtAA.isEmpty()) {
        m_testo += QLatin1Char(' ') + m_pagina.txtAA;
        m_fonte.anno = m_pagina.txtAA;
    }
}

void CitazioneAltraFonte::numero(const QString& prefisso)
{
    if (m_pagina.txtN.isEmpty())
        return;
    m_testo += prefisso + m_pagina.txtN;
    m_fonte.numero = m_pagina.txtN;
}

void CitazioneAltraFonte::libero()
{
    if (m_pagina.txtLibero.isEmpty())
        return;
    m_testo += QStringLiteral(" (") + m_pagina.txtLibero + QLatin1Char(')');
    m_fonte.altro = m_pagina.txtLibero;
}

EsitoFonte CitazioneAltraFonte::chiudi()
{
    m_fonte.testo = chiudiCitazione(m_testo);
    return {1, {}, kApplicationTitle};
}

QString chiudiCitazione(QString testo)
{
    // QString::replace scans once and never looks again at what it put in.
    return testo.replace(QStringLiteral("  "), QStringLiteral(" "));
}

} // namespace velk::altrafonte
