#include "export/tabelleclassificazione.h"

#include "platform/database.h"
#include "platform/textcompare.h"

namespace velk {

namespace {

QString testoColonna(const db::Statement& st, int i)
{
    return st.text(i);
}

// Codes that fold alike: the first row stored answers, as a keyed seek finds it first. A row
// without a code is found by no seek, not even of the empty text.
template <typename T>
void inserisciPrimo(QHash<QString, T>& mappa, const QVariant& chiave, T valore)
{
    if (chiave.isNull())
        return;
    const QString piegata = foldText(chiave.toString());
    if (!mappa.contains(piegata))
        mappa.insert(piegata, std::move(valore));
}

// One element of a 2000-scheme string: characters 1 to 5 the systematic code, a ";" at 6 when a
// second part follows from 7 on.
struct Elemento {
    QString codice;
    std::optional<QString> descrittore; // the descriptor text, when the element has one
};

Elemento leggiElemento(const TabelleClassificazione& tabelle, const QString& elemento)
{
    Elemento e{elemento.left(5), std::nullopt};
    if (elemento.size() > 5 && elemento.at(5) == QLatin1Char(';')) {
        const QString secondo = elemento.mid(6);
        // A second part that begins with a descriptor code shows that descriptor; anything
        // else is a starred text, shown as stored.
        e.descrittore = tabelle.descrittore(secondo.left(5)).value_or(secondo);
    }
    return e;
}

QString testoSistematico(const TabelleClassificazione& tabelle, const QString& codice,
                         QChar separatore)
{
    const auto s = tabelle.sistematico(codice);
    return s ? s->sigla + separatore + s->descrizione : QString(separatore);
}

QString pezzo1999(const TabelleClassificazione& tabelle, const QString& codice, bool conCodice)
{
    QString pezzo = PuntaCodice(codice);
    if (conCodice)
        pezzo += QLatin1Char(' ') + codice;
    return pezzo + QStringLiteral(" (") + tabelle.testo1999(codice) + QLatin1Char(')');
}

const QString& tagStorico(bool anno2000)
{
    return anno2000 ? tag::kClassificazioneStorico : tag::kClassificazione1999;
}

} // namespace

TabelleClassificazione::TabelleClassificazione(db::Database& db)
{
    {
        db::Statement st(db, QStringLiteral("SELECT CodiceS, sigla, descrizione FROM %1 "
                                            "ORDER BY rowid")
                                 .arg(db::quoteIdentifier(QStringLiteral("TabClasse2000-S"))));
        while (st.step())
            inserisciPrimo(m_sistematici, st.column(0, db::ColumnKind::Text),
                           Sistematico{testoColonna(st, 1), testoColonna(st, 2)});
    }
    {
        db::Statement st(db, QStringLiteral("SELECT CodiceD, descrizione FROM %1 ORDER BY rowid")
                                 .arg(db::quoteIdentifier(QStringLiteral("TabClasse2000-D"))));
        while (st.step())
            inserisciPrimo(m_descrittori, st.column(0, db::ColumnKind::Text), testoColonna(st, 1));
    }
    db::Statement st(db, QStringLiteral("SELECT IDClasse1999, Codice, descrizione, ID_PADRE "
                                        "FROM TabClasse1999 ORDER BY rowid"));
    while (st.step()) {
        const qint64 id = st.integer(0);
        const QString descrizione = testoColonna(st, 2);
        if (!m_descrizioni1999.contains(id))
            m_descrizioni1999.insert(id, descrizione);
        inserisciPrimo(m_codici1999, st.column(1, db::ColumnKind::Text),
                       Riga1999{descrizione, st.integer(3)});
    }
}

std::optional<TabelleClassificazione::Sistematico>
TabelleClassificazione::sistematico(const QString& codiceS) const
{
    const auto it = m_sistematici.constFind(foldText(codiceS));
    return it == m_sistematici.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<QString> TabelleClassificazione::descrittore(const QString& codiceD) const
{
    const auto it = m_descrittori.constFind(foldText(codiceD));
    return it == m_descrittori.constEnd() ? std::nullopt : std::optional(*it);
}

QString TabelleClassificazione::testo1999(const QString& codice) const
{
    const auto it = m_codici1999.constFind(foldText(codice));
    if (it == m_codici1999.constEnd())
        return {};
    if (codice1999DiPrimoLivello(codice))
        return it->descrizione;
    // Only the direct parent; without it the code shows its own description.
    const auto padre = m_descrizioni1999.constFind(it->idPadre);
    if (padre == m_descrizioni1999.constEnd())
        return it->descrizione;
    return *padre + QStringLiteral(": ") + it->descrizione;
}

QString PuntaCodice(const QString& codice)
{
    QString punteggiato = codice.left(1);
    for (qsizetype i = 1; i < codice.size(); ++i)
        punteggiato += codice.at(i) + QLatin1Char('.');
    return punteggiato;
}

bool codice1999DiPrimoLivello(const QString& codice)
{
    return codice.size() == 2 ||
           (codice.size() == 3 && codice.left(2).toUpper() == QLatin1String("D9"));
}

QStringList pezziClassificazioneStorico(const TabelleClassificazione& tabelle,
                                        const QString& codici, bool anno2000)
{
    QStringList pezzi;
    for (const QString& elemento : codici.split(QLatin1Char('\\'))) {
        if (!anno2000) {
            pezzi << pezzo1999(tabelle, elemento, false);
            continue;
        }
        const Elemento e = leggiElemento(tabelle, elemento);
        QString pezzo = testoSistematico(tabelle, e.codice, QLatin1Char('|'));
        if (e.descrittore)
            pezzo += QStringLiteral("; ") + *e.descrittore;
        pezzi << pezzo;
    }
    return pezzi;
}

QString classificazioneCassazione(const TabelleClassificazione& tabelle, const QString& codici,
                                  bool anno2000)
{
    const QStringList elementi = codici.split(QLatin1Char('\\'));
    if (!anno2000) {
        QStringList pezzi;
        for (const QString& codice : elementi)
            pezzi << pezzo1999(tabelle, codice, true);
        return pezzi.join(QLatin1Char('\\'));
    }
    QString testo;
    QString codiceGruppo;
    bool primo = true;
    for (const QString& elemento : elementi) {
        const Elemento e = leggiElemento(tabelle, elemento);
        // Only adjacent elements of one code make a group, compared exactly.
        if (primo || e.codice != codiceGruppo) {
            if (!primo)
                testo += QLatin1Char('\\');
            testo += testoSistematico(tabelle, e.codice, QLatin1Char(' '));
            codiceGruppo = e.codice;
            primo = false;
        }
        if (e.descrittore)
            testo += QStringLiteral("; ") + *e.descrittore;
    }
    return testo;
}

void EsportaClassificazioneStorico(const TabelleClassificazione& tabelle, const QString& codici,
                                   bool anno2000, CampiRecord& campiRecord)
{
    AggiungiCampo(campiRecord,
                  pezziClassificazioneStorico(tabelle, codici, anno2000).join(QLatin1Char('\\')),
                  tagStorico(anno2000));
}

void EsportaClassificazioneCassazione(const TabelleClassificazione& tabelle, const QString& codici,
                                      bool anno2000, CampiRecord& campiRecord)
{
    AggiungiCampo(campiRecord, classificazioneCassazione(tabelle, codici, anno2000),
                  anno2000 ? tag::kClassificazioneCassazione : tag::kClassificazione1999);
}

} // namespace velk
