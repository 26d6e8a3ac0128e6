/*
 * Loads the classification tables once and turns a record's backslash-separated classification
 * codes into the text of its Storico or Cassazione field. The constructor reads the 2000 scheme's
 * systematic codes and descriptors, and the 1999 codes, into hashes keyed by folded code. It also
 * builds exact-code copies so that a code as stored is found without folding it. elemento2000 and
 * pezzi1999 resolve a single element, and the 1999 pieces are stored on first use.
 * pezziClassificazioneStorico and classificazioneCassazione join the elements, and the Esporta
 * functions pick the tag by scheme and append through AggiungiCampo.
 */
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
    // A NULL code is skipped, so that it cannot collide with an empty code.
    if (chiave.isNull())
        return;
    const QString piegata = foldText(chiave.toString());
    // The tables are read in rowid order, so the earliest row wins among codes that fold alike.
    if (!mappa.contains(piegata))
        mappa.insert(piegata, std::move(valore));
}

// A lookup key that is part of a longer text, without a copy of it.
QString chiaveDi(QStringView parte)
{
    // fromRawData shares the view's characters, so the key is valid only while the text it views
    // is. Each use here ends within the caller's lookup.
    return QString::fromRawData(parte.data(), parte.size());
}

// The answer for a code as stored when there is one, else for the folded code.
template <typename T>
const T* cercaCodice(const QHash<QString, T>& esatti, const QHash<QString, T>& piegati,
                     QStringView codice)
{
    const QString chiave = chiaveDi(codice);
    // A hit on the code as stored avoids folding it. Only a miss pays for foldText.
    if (const auto it = esatti.constFind(chiave); it != esatti.constEnd())
        return &*it;
    const auto it = piegati.constFind(foldText(chiave));
    return it == piegati.constEnd() ? nullptr : &*it;
}

// Every code as stored answers what its folded form answers.
template <typename T>
QHash<QString, T> perCodiceEsatto(const QHash<QString, T>& piegati, const QStringList& codici)
{
    QHash<QString, T> esatti;
    for (const QString& codice : codici)
        if (!esatti.contains(codice))
            esatti.insert(codice, piegati.value(foldText(codice)));
    return esatti;
}

QString pezzo1999(const TabelleClassificazione& tabelle, const QString& codice, bool conCodice)
{
    // PuntaCodice keeps the first character and puts a dot after each later one. The Storico piece
    // (conCodice false) has no code; the Cassazione piece adds the raw code before the
    // description.
    QString pezzo = PuntaCodice(codice);
    if (conCodice)
        pezzo += QLatin1Char(' ') + codice;
    return pezzo + QStringLiteral(" (") + tabelle.testo1999(codice) + QLatin1Char(')');
}

// The 2000 scheme goes under "24" and the 1999 scheme under "12".
const QString& tagStorico(bool anno2000)
{
    return anno2000 ? tag::kClassificazioneStorico : tag::kClassificazione1999;
}

} // namespace

TabelleClassificazione::TabelleClassificazione(db::Database& db)
{
    QStringList codiciS;
    QStringList codiciD;
    {
        // The table name holds a '-', so it is quoted. ORDER BY rowid fixes which duplicate counts
        // as first.
        db::Statement st(db, QStringLiteral("SELECT CodiceS, sigla, descrizione FROM %1 "
                                            "ORDER BY rowid")
                                 .arg(db::quoteIdentifier(QStringLiteral("TabClasse2000-S"))));
        while (st.step()) {
            const QVariant codice = st.column(0, db::ColumnKind::Text);
            inserisciPrimo(m_sistematici, codice,
                           Sistematico{testoColonna(st, 1), testoColonna(st, 2)});
            // Stored codes, duplicates included, in row order, later used to build the exact-code
            // map.
            if (!codice.isNull())
                codiciS << codice.toString();
        }
    }
    {
        db::Statement st(db, QStringLiteral("SELECT CodiceD, descrizione FROM %1 ORDER BY rowid")
                                 .arg(db::quoteIdentifier(QStringLiteral("TabClasse2000-D"))));
        while (st.step()) {
            const QVariant codice = st.column(0, db::ColumnKind::Text);
            inserisciPrimo(m_descrittori, codice, testoColonna(st, 1));
            if (!codice.isNull())
                codiciD << codice.toString();
        }
    }
    // Built from the folded map, so each folded code gets a single pair of headings: sigla and
    // description joined by '|' for Storico and by a blank for Cassazione.
    for (auto it = m_sistematici.cbegin(); it != m_sistematici.cend(); ++it)
        m_intestazioni.insert(it.key(),
                              Intestazioni{it->sigla + QLatin1Char('|') + it->descrizione,
                                           it->sigla + QLatin1Char(' ') + it->descrizione});
    // These must follow the loops above, since they read the finished folded maps.
    m_intestazioniEsatte = perCodiceEsatto(m_intestazioni, codiciS);
    m_descrittoriEsatti = perCodiceEsatto(m_descrittori, codiciD);
    db::Statement st(db, QStringLiteral("SELECT IDClasse1999, Codice, descrizione, ID_PADRE "
                                        "FROM TabClasse1999 ORDER BY rowid"));
    while (st.step()) {
        const qint64 id = st.integer(0);
        const QString descrizione = testoColonna(st, 2);
        // The first description per id is kept, matching inserisciPrimo's rule for codes.
        if (!m_descrizioni1999.contains(id))
            m_descrizioni1999.insert(id, descrizione);
        // The parent id is taken from ID_PADRE so that testo1999 can prefix the parent's
        // description.
        inserisciPrimo(m_codici1999, st.column(1, db::ColumnKind::Text),
                       Riga1999{descrizione, st.integer(3)});
    }
}

std::optional<TabelleClassificazione::Sistematico>
TabelleClassificazione::sistematico(const QString& codiceS) const
{
    // Only the folded map is searched here; the exact-code map serves elemento2000.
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
    // A top-level code has no parent prefix. Two characters, or three starting "D9" in either
    // case, count as top level.
    if (codice1999DiPrimoLivello(codice))
        return it->descrizione;
    // Only the direct parent; without it the code shows its own description.
    const auto padre = m_descrizioni1999.constFind(it->idPadre);
    if (padre == m_descrizioni1999.constEnd())
        return it->descrizione;
    // Worked example: parent "Diritto civile" and child "Contratti" give "Diritto civile:
    // Contratti".
    return *padre + QStringLiteral(": ") + it->descrizione;
}

TabelleClassificazione::Elemento2000
TabelleClassificazione::elemento2000(const QString& elemento) const
{
    const QStringView tutto(elemento);
    Elemento2000 e;
    // The first five characters are the systematic code; an element shorter than five is taken
    // whole.
    e.codice = tutto.left(5);
    if (const Intestazioni* i = cercaCodice(m_intestazioniEsatte, m_intestazioni, e.codice)) {
        e.intestazioneStorico = i->storico;
        e.intestazioneCassazione = i->cassazione;
    } else {
        // An unknown code still yields headings shaped like "sigla|descrizione" and "sigla
        // descrizione", with both parts empty.
        e.intestazioneStorico = u"|";
        e.intestazioneCassazione = u" ";
    }
    // A second part exists only when character 5 is ';'. Example "ABCDE;FGHIJ rest": the part is
    // "FGHIJ rest", and "FGHIJ" is tried as a descriptor code.
    if (tutto.size() > 5 && tutto.at(5) == QLatin1Char(';')) {
        const QStringView secondo = tutto.mid(6);
        // A second part that begins with a descriptor code shows that descriptor; anything
        // else is a starred text, shown as stored.
        const QString* d = cercaCodice(m_descrittoriEsatti, m_descrittori, secondo.left(5));
        e.descrittore = d ? *d : secondo.toString();
    }
    return e;
}

const TabelleClassificazione::Pezzi1999&
TabelleClassificazione::pezzi1999(const QString& codice) const
{
    // The cache is keyed by the code as given, not folded, so "ab" and "AB" are computed and
    // stored separately.
    if (const auto it = m_pezzi1999.constFind(codice); it != m_pezzi1999.constEnd())
        return *it;
    return *m_pezzi1999.insert(
        codice, Pezzi1999{pezzo1999(*this, codice, false), pezzo1999(*this, codice, true)});
}

QString PuntaCodice(const QString& codice)
{
    QString punteggiato = codice.left(1);
    // Worked example: "A12" gives "A", then "1.", then "2.", that is "A1.2.". A one-character code
    // stays as it is, and an empty code gives the empty text.
    for (qsizetype i = 1; i < codice.size(); ++i)
        punteggiato += codice.at(i) + QLatin1Char('.');
    return punteggiato;
}

bool codice1999DiPrimoLivello(const QString& codice)
{
    // For example "12" and "d91" are top level, while "123" and "D912" are not.
    return codice.size() == 2 ||
           (codice.size() == 3 && codice.left(2).toUpper() == QLatin1String("D9"));
}

QStringList pezziClassificazioneStorico(const TabelleClassificazione& tabelle,
                                        const QString& codici, bool anno2000)
{
    QStringList pezzi;
    // An empty list still gives one empty element, so one piece is produced for it.
    for (const QString& elemento : codici.split(QLatin1Char('\\'))) {
        if (!anno2000) {
            pezzi << tabelle.pezzi1999(elemento).storico;
            continue;
        }
        const TabelleClassificazione::Elemento2000 e = tabelle.elemento2000(elemento);
        QString pezzo;
        // The extra 2 is for the "; " that precedes a descriptor.
        pezzo.reserve(e.intestazioneStorico.size() + (e.descrittore ? e.descrittore->size() : 0) +
                      2);
        pezzo += e.intestazioneStorico;
        if (e.descrittore) {
            pezzo += QLatin1String("; ");
            pezzo += *e.descrittore;
        }
        pezzi << pezzo;
    }
    return pezzi;
}

QString classificazioneCassazione(const TabelleClassificazione& tabelle, const QString& codici,
                                  bool anno2000)
{
    QString testo;
    const QStringList elementi = codici.split(QLatin1Char('\\'));
    // Points into `elementi`, which outlives the loop, so the view stays valid between iterations.
    QStringView codiceGruppo; // in an element of the list
    bool primo = true;
    for (const QString& elemento : elementi) {
        if (!anno2000) { // a 1999 code is a piece of its own
            if (!primo)
                testo += QLatin1Char('\\');
            testo += tabelle.pezzi1999(elemento).cassazione;
            primo = false;
            continue;
        }
        const TabelleClassificazione::Elemento2000 e = tabelle.elemento2000(elemento);
        // Only adjacent elements of one code make a group, compared exactly.
        if (primo || e.codice != codiceGruppo) {
            if (!primo)
                testo += QLatin1Char('\\');
            testo += e.intestazioneCassazione;
            codiceGruppo = e.codice;
            primo = false;
        }
        if (e.descrittore) {
            testo += QLatin1String("; ");
            testo += *e.descrittore;
        }
    }
    return testo;
}

void EsportaClassificazioneStorico(const TabelleClassificazione& tabelle, const QString& codici,
                                   bool anno2000, CampiRecord& campiRecord)
{
    // Unlike Cassazione, every 2000 element here keeps its own heading, and the pieces are joined
    // by a backslash before the length split.
    AggiungiCampo(campiRecord,
                  pezziClassificazioneStorico(tabelle, codici, anno2000).join(QLatin1Char('\\')),
                  tagStorico(anno2000));
}

void EsportaClassificazioneCassazione(const TabelleClassificazione& tabelle, const QString& codici,
                                      bool anno2000, CampiRecord& campiRecord)
{
    // The 2000 scheme goes under "25"; the 1999 scheme shares "12" with the Storico field.
    AggiungiCampo(campiRecord, classificazioneCassazione(tabelle, codici, anno2000),
                  anno2000 ? tag::kClassificazioneCassazione : tag::kClassificazione1999);
}

} // namespace velk
