#include "subeditors/controllotesto.h"

#include "platform/dizionario.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <utility>

namespace velk {

struct ControlloTesto::Trovato {
    Segnalazione s;
    QString intero; // for an elided prefix: the whole word, whose suggestions give the prefix's
};

namespace {

constexpr QChar kApostrofoTipografico(0x2019);

bool isApostrofo(QChar c)
{
    return c == QLatin1Char('\'') || c == kApostrofoTipografico;
}
bool isCarattereParola(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}
bool isSpazio(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0);
}
bool isACapo(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The dictionaries know only the plain apostrophe.
QString normalizza(QString parola)
{
    parola.replace(kApostrofoTipografico, QLatin1Char('\''));
    return parola;
}

// A proposal keeps the apostrophe the text was written with.
QString comeNelTesto(QString proposta, const QString& originale)
{
    if (originale.contains(kApostrofoTipografico))
        proposta.replace(QLatin1Char('\''), kApostrofoTipografico);
    return proposta;
}

// Abbreviations of legal writing (and of the English abstracts) that the dictionaries do not
// know; dotted forms such as "c.c." or "d.lgs." are recognised by their shape.
const QSet<QString>& abbreviazioni()
{
    static const QSet<QString> lista = [] {
        QSet<QString> s;
        for (const char* a :
             {"art.",  "artt.", "l.",    "ll.",    "cfr.",  "cit.",   "cost.",  "cass.",  "sez.",
              "sent.", "ord.",  "n.",    "nn.",    "co.",   "lett.",  "all.",   "cap.",   "capp.",
              "par.",  "parr.", "tit.",  "vol.",   "voll.", "p.",     "pp.",    "ss.",    "segg.",
              "sgg.",  "ecc.",  "etc.",  "es.",    "v.",    "vd.",    "op.",    "ed.",    "eds.",
              "ult.",  "cpv.",  "reg.",  "regg.",  "dir.",  "trib.",  "app.",   "pret.",  "giur.",
              "civ.",  "pen.",  "proc.", "amm.",   "cod.",  "disp.",  "att.",   "trans.", "prel.",
              "cons.", "st.",   "dott.", "prof.",  "avv.",  "sig.",   "sigg.",  "on.",    "rel.",
              "rif.",  "succ.", "mod.",  "modif.", "int.",  "conv.",  "decr.",  "delib.", "circ.",
              "min.",  "pres.", "racc.", "rv.",    "fasc.", "suppl.", "ann.",   "ibid.",  "id.",
              "rag.",  "giud.", "cf.",   "no.",    "nos.",  "para.",  "paras.", "sec.",   "secs.",
              "vs.",   "ch.",   "ff.",   "ltd.",   "inc.",  "corp.",  "supp."}) {
            s.insert(QString::fromLatin1(a));
        }
        return s;
    }();
    return lista;
}

// "c.c", "d.lgs", "S.p.A" (without the last dot): short letter groups joined by dots.
bool isAbbreviazionePuntata(const QString& parola)
{
    if (!parola.contains(QLatin1Char('.')))
        return false;
    const QStringList gruppi = parola.split(QLatin1Char('.'));
    for (const QString& g : gruppi) {
        if (g.isEmpty() || g.size() > 4)
            return false;
        for (const QChar c : g)
            if (!c.isLetter())
                return false;
    }
    return true;
}

bool isAbbreviazione(const QString& parolaSenzaPunto)
{
    return isAbbreviazionePuntata(parolaSenzaPunto) ||
           abbreviazioni().contains(parolaSenzaPunto.toLower() + QLatin1Char('.'));
}

bool isNumeroRomano(const QString& parola)
{
    static const QRegularExpression romano(
        QStringLiteral("^M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$"));
    if (parola.isEmpty())
        return false;
    const QString maiuscolo = parola.toUpper();
    if (parola != maiuscolo && parola != parola.toLower())
        return false;
    return romano.match(maiuscolo).hasMatch();
}

bool contieneCifre(const QString& parola)
{
    return std::any_of(parola.begin(), parola.end(), [](QChar c) { return c.isDigit(); });
}

struct Intervallo {
    qsizetype inizio = 0;
    qsizetype fine = 0;
};

// The words of a text: runs of letters and digits, held together by an apostrophe or a dot that
// stands between two letters ("dell'ambiente", "d.lgs", "S.p.A").
QVector<Intervallo> parole(const QString& t)
{
    QVector<Intervallo> lista;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isCarattereParola(t[i])) {
            ++i;
            continue;
        }
        const qsizetype inizio = i;
        while (i < n) {
            if (isCarattereParola(t[i]))
                ++i;
            else if ((isApostrofo(t[i]) || t[i] == QLatin1Char('.')) && i > inizio &&
                     t[i - 1].isLetter() && i + 1 < n && t[i + 1].isLetter())
                ++i;
            else
                break;
        }
        lista.push_back({inizio, i});
    }
    return lista;
}

// Elided forms that no probe word below confirms.
const QSet<QString>& elisioniNote()
{
    static const QSet<QString> lista = [] {
        QSet<QString> s;
        for (const char* e :
             {"gl'",     "anch'",    "com'",   "dov'",   "cent'",   "quand'",   "nient'",
              "mezz'",   "tutt'",    "senz'",  "grand'", "sant'",   "bell'",    "dev'",
              "buon'",   "ciascun'", "quant'", "tant'",  "nessun'", "qualcun'", "altr'",
              "neanch'", "nemmen'",  "pover'", "quel'",  "cos'",    "ch'"})
            s.insert(QString::fromLatin1(e));
        return s;
    }();
    return lista;
}

QString chiaveRegola(RegolaControllo regola, const QString& testo)
{
    return QString::number(int(regola)) + QLatin1Char('|') + testo;
}

QString chiavePosizione(RegolaControllo regola, qsizetype ancora)
{
    return QString::number(int(regola)) + QLatin1Char('@') + QString::number(ancora);
}

Segnalazione segnalazione(const QString& t, RegolaControllo regola, qsizetype inizio,
                          qsizetype fine, qsizetype ancora, const QString& descrizione,
                          QStringList proposte)
{
    Segnalazione s;
    s.regola = regola;
    s.inizio = inizio;
    s.fine = fine;
    s.ancora = ancora;
    s.testo = t.mid(inizio, fine - inizio);
    s.descrizione = descrizione;
    s.proposte = std::move(proposte);
    return s;
}

// --- Grammar rules: each adds every finding of the whole text. ---

void parolaRipetuta(const QString& t, QVector<Segnalazione>& out)
{
    const QVector<Intervallo> lista = parole(t);
    for (qsizetype k = 1; k < lista.size(); ++k) {
        const Intervallo a = lista[k - 1];
        const Intervallo b = lista[k];
        const QString pa = t.mid(a.inizio, a.fine - a.inizio);
        const QString pb = t.mid(b.inizio, b.fine - b.inizio);
        if (contieneCifre(pa) || pa.compare(pb, Qt::CaseInsensitive) != 0)
            continue;
        bool soloSpazi = b.inizio > a.fine;
        for (qsizetype i = a.fine; i < b.inizio && soloSpazi; ++i)
            soloSpazi = isSpazio(t[i]);
        if (soloSpazi)
            out.push_back(segnalazione(t, RegolaControllo::ParolaRipetuta, a.inizio, b.fine,
                                       b.inizio, QStringLiteral("Parola ripetuta"), {pa}));
    }
}

void spazi(const QString& t, QVector<Segnalazione>& out)
{
    static const QString punteggiatura = QStringLiteral(",;:.!?");
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isSpazio(t[i])) {
            ++i;
            continue;
        }
        const qsizetype inizio = i;
        while (i < n && isSpazio(t[i]))
            ++i;
        // Blanks at the start or the end of a line are layout, not a fault between words.
        const bool aInizioRiga = inizio == 0 || isACapo(t[inizio - 1]);
        const bool aFineRiga = i == n || isACapo(t[i]);
        if (aInizioRiga || aFineRiga)
            continue;
        const QChar dopo = t[i];
        const bool puntini = dopo == QLatin1Char('.') && i + 1 < n && t[i + 1] == QLatin1Char('.');
        if (punteggiatura.contains(dopo) && !puntini)
            out.push_back(segnalazione(
                t, RegolaControllo::SpazioPrimaPunteggiatura, inizio, i + 1, inizio,
                QStringLiteral("Spazio prima del segno di punteggiatura"), {QString(dopo)}));
        if (i - inizio >= 2)
            out.push_back(segnalazione(t, RegolaControllo::SpazioDoppio, inizio, i, inizio,
                                       QStringLiteral("Spazio doppio"), {QStringLiteral(" ")}));
    }
}

void spazioDopo(const QString& t, QVector<Segnalazione>& out)
{
    static const QString nonRichiede =
        QStringLiteral(",;:.!?)]}\"'/-") + QChar(0xBB) + QChar(0x201D) + kApostrofoTipografico;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QChar c = t[i];
        if (c != QLatin1Char(',') && c != QLatin1Char(';') && c != QLatin1Char(':'))
            continue;
        const QChar dopo = t[i + 1];
        if (dopo.isSpace() || nonRichiede.contains(dopo))
            continue;
        // "1,5", "10:30": inside a number no blank is wanted.
        if (i > 0 && t[i - 1].isDigit() && dopo.isDigit())
            continue;
        out.push_back(segnalazione(t, RegolaControllo::SpazioDopoPunteggiatura, i, i + 1, i + 1,
                                   QStringLiteral("Manca lo spazio dopo il segno di punteggiatura"),
                                   {QString(c) + QLatin1Char(' ')}));
    }
}

void minuscolaInizioFrase(const QString& t, QVector<Segnalazione>& out)
{
    static const QString aperture = QStringLiteral("([{\"'") + QChar(0xAB) + QChar(0x201C);
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != QLatin1Char('.'))
            continue;
        qsizetype k = i + 1;
        while (k < n && t[k].isSpace())
            ++k;
        if (k == i + 1 || k == n || !t[k].isLower())
            continue;
        if (i > 0 && t[i - 1] == QLatin1Char('.'))
            continue; // "...": the sentence may go on
        qsizetype b = i;
        while (b > 0 && !t[b - 1].isSpace() && !aperture.contains(t[b - 1]))
            --b;
        const QString prima = t.mid(b, i - b);
        if (prima.isEmpty() || contieneCifre(prima) || isNumeroRomano(prima) ||
            (prima.size() == 1 && prima[0].isLetter()) || isAbbreviazione(prima))
            continue;
        qsizetype fine = k;
        while (fine < n && isCarattereParola(t[fine]))
            ++fine;
        QString proposta = t.mid(k, fine - k);
        proposta[0] = proposta[0].toUpper();
        out.push_back(segnalazione(t, RegolaControllo::MinuscolaInizioFrase, k, fine, k,
                                   QStringLiteral("La frase comincia con la lettera minuscola"),
                                   {proposta}));
    }
}

// "a)", "1)", "iv)" opening the points of a list close no bracket.
bool chiudeUnPunto(const QString& t, qsizetype i)
{
    qsizetype b = i;
    while (b > 0 && (t[b - 1].isLetterOrNumber() || t[b - 1] == QLatin1Char('-')))
        --b;
    if (b == i || i - b > 6)
        return false;
    return b == 0 || t[b - 1].isSpace() || QStringLiteral("(,;:.").contains(t[b - 1]);
}

void parentesiEVirgolette(const QString& t, QVector<Segnalazione>& out)
{
    struct Coppia {
        QChar apre;
        QChar chiude;
        RegolaControllo regola;
    };
    const Coppia coppie[] = {
        {QLatin1Char('('), QLatin1Char(')'), RegolaControllo::ParentesiSpaiata},
        {QLatin1Char('['), QLatin1Char(']'), RegolaControllo::ParentesiSpaiata},
        {QLatin1Char('{'), QLatin1Char('}'), RegolaControllo::ParentesiSpaiata},
        {QChar(0xAB), QChar(0xBB), RegolaControllo::VirgoletteSpaiate},
        {QChar(0x201C), QChar(0x201D), RegolaControllo::VirgoletteSpaiate},
    };
    const auto aperta = [](RegolaControllo r) {
        return r == RegolaControllo::ParentesiSpaiata
                   ? QStringLiteral("Parentesi aperta e non chiusa")
                   : QStringLiteral("Virgolette aperte e non chiuse");
    };
    const auto chiusa = [](RegolaControllo r) {
        return r == RegolaControllo::ParentesiSpaiata
                   ? QStringLiteral("Parentesi chiusa e non aperta")
                   : QStringLiteral("Virgolette chiuse e non aperte");
    };
    for (const Coppia& c : coppie) {
        QVector<qsizetype> aperte;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == c.apre) {
                aperte.push_back(i);
            } else if (t[i] == c.chiude) {
                if (!aperte.isEmpty())
                    aperte.pop_back();
                else if (!(c.chiude == QLatin1Char(')') && chiudeUnPunto(t, i)))
                    out.push_back(
                        segnalazione(t, c.regola, i, i + 1, i, chiusa(c.regola), {QString()}));
            }
        }
        for (const qsizetype i : aperte)
            out.push_back(segnalazione(t, c.regola, i, i + 1, i, aperta(c.regola), {QString()}));
    }
    // Straight quotes open and close alike: an odd one out is the last.
    qsizetype ultima = -1;
    int quante = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char('"')) {
            ++quante;
            ultima = i;
        }
    if (quante % 2 == 1)
        out.push_back(segnalazione(t, RegolaControllo::VirgoletteSpaiate, ultima, ultima + 1,
                                   ultima, aperta(RegolaControllo::VirgoletteSpaiate),
                                   {QString()}));
}

} // namespace

ControlloTesto::ControlloTesto(QString testo, Tipo tipo, std::shared_ptr<Dizionario> dizionario)
    : m_testo(std::move(testo)), m_tipo(tipo), m_dizionario(std::move(dizionario)),
      m_elisioni(m_dizionario && m_dizionario->lingua().startsWith(QLatin1String("it"))),
      m_personali(paroleListaPersonale())
{
    for (const QString& p : std::as_const(m_personali))
        m_personaliMaiuscole.insert(p.toUpper());
}

// As the dictionary does: a word in small letters passes capitalised and in capitals too, any
// word passes in capitals.
bool ControlloTesto::inListaPersonale(const QString& parola) const
{
    return m_personali.contains(parola) || m_personali.contains(parola.toLower()) ||
           (parola == parola.toUpper() && m_personaliMaiuscole.contains(parola));
}

bool ControlloTesto::parolaAccettata(const QString& parola) const
{
    const QString p = normalizza(parola);
    if (inListaPersonale(p) || isNumeroRomano(p))
        return true;
    return m_dizionario && m_dizionario->corretta(p);
}

bool ControlloTesto::prefissoAccettato(const QString& prefisso) const
{
    const QString p = normalizza(prefisso);
    if (elisioniNote().contains(p.toLower()) || inListaPersonale(p))
        return true;
    // The dictionary knows elided articles and prepositions only joined to a word.
    for (const char* sonda : {"anno", "uomo", "altra", "opera", "essere", "idea", "ora"})
        if (m_dizionario && m_dizionario->corretta(p + QLatin1String(sonda)))
            return true;
    return false;
}

bool ControlloTesto::daSaltare(const Segnalazione& s) const
{
    if (s.ancora < m_posizione)
        return true;
    if (m_ignorateUnaVolta.contains(chiavePosizione(s.regola, s.ancora)))
        return true;
    const QString testo = s.regola == RegolaControllo::ParolaRipetuta ? s.testo.toLower() : s.testo;
    return m_ignorateTutte.contains(chiaveRegola(s.regola, testo));
}

std::optional<ControlloTesto::Trovato> ControlloTesto::prossimaOrtografia() const
{
    const QString& t = m_testo;
    const qsizetype n = t.size();
    const QString descrizione = QStringLiteral("Parola non presente nel dizionario");

    // Checks one word standing at [inizio, fine); a finding when it is not accepted.
    const auto controlla = [&](qsizetype inizio, qsizetype fine) -> std::optional<Trovato> {
        const QString parola = t.mid(inizio, fine - inizio);
        if (parolaAccettata(parola))
            return std::nullopt;
        if (fine < n && t[fine] == QLatin1Char('.') &&
            (isAbbreviazione(parola) ||
             (m_dizionario && m_dizionario->corretta(normalizza(parola) + QLatin1Char('.')))))
            return std::nullopt;
        // "po'": a word that ends in its apostrophe.
        if (fine < n && isApostrofo(t[fine]) && parolaAccettata(parola + QLatin1Char('\'')))
            return std::nullopt;
        Trovato tr;
        tr.s = segnalazione(t, RegolaControllo::Ortografia, inizio, fine, inizio, descrizione, {});
        return tr;
    };

    // The faults of one word, in text order.
    const auto errori = [&](qsizetype inizio, qsizetype fine) {
        QVector<Trovato> lista;
        const QString parola = t.mid(inizio, fine - inizio);
        const bool elisa = m_elisioni && std::any_of(parola.begin(), parola.end(), isApostrofo);
        if (!elisa || parolaAccettata(parola)) {
            if (auto e = controlla(inizio, fine))
                lista.push_back(*e);
            return lista;
        }
        qsizetype parte = inizio;
        for (qsizetype i = inizio; i < fine; ++i) {
            if (!isApostrofo(t[i]))
                continue;
            if (!prefissoAccettato(t.mid(parte, i + 1 - parte))) {
                Trovato tr;
                tr.s = segnalazione(t, RegolaControllo::Ortografia, parte, i + 1, parte,
                                    descrizione, {});
                tr.intero = parola;
                lista.push_back(tr);
            }
            parte = i + 1;
        }
        if (auto e = controlla(parte, fine))
            lista.push_back(*e);
        return lista;
    };

    for (const Intervallo& w : parole(t)) {
        if (w.fine <= m_posizione)
            continue;
        const QString parola = t.mid(w.inizio, w.fine - w.inizio);
        if (contieneCifre(parola) || isAbbreviazionePuntata(parola))
            continue;
        QVector<Intervallo> parti;
        if (parola.contains(QLatin1Char('.'))) {
            // Words run together across a full stop ("contratto.Il") are checked one by one.
            qsizetype inizio = w.inizio;
            for (qsizetype i = w.inizio; i <= w.fine; ++i)
                if (i == w.fine || t[i] == QLatin1Char('.')) {
                    parti.push_back({inizio, i});
                    inizio = i + 1;
                }
        } else {
            parti.push_back(w);
        }
        for (const Intervallo& p : parti)
            for (const Trovato& tr : errori(p.inizio, p.fine))
                if (!daSaltare(tr.s))
                    return tr;
    }
    return std::nullopt;
}

std::optional<ControlloTesto::Trovato> ControlloTesto::prossimaGrammatica() const
{
    QVector<Segnalazione> tutte;
    parolaRipetuta(m_testo, tutte);
    spazi(m_testo, tutte);
    spazioDopo(m_testo, tutte);
    minuscolaInizioFrase(m_testo, tutte);
    parentesiEVirgolette(m_testo, tutte);
    std::optional<Trovato> migliore;
    for (const Segnalazione& s : tutte) {
        if (daSaltare(s))
            continue;
        if (!migliore || s.ancora < migliore->s.ancora ||
            (s.ancora == migliore->s.ancora && s.regola < migliore->s.regola))
            migliore = Trovato{s, {}};
    }
    return migliore;
}

const std::optional<Segnalazione>& ControlloTesto::corrente()
{
    while (!m_cercato) {
        std::optional<Trovato> scelta = prossimaOrtografia();
        if (m_tipo == Tipo::Grammaticale) {
            std::optional<Trovato> g = prossimaGrammatica();
            if (g && (!scelta || g->s.ancora < scelta->s.ancora))
                scelta = g;
        }
        if (!scelta) {
            m_corrente.reset();
            m_cercato = true;
            break;
        }
        Segnalazione& s = scelta->s;
        if (s.regola == RegolaControllo::Ortografia && m_cambiaTutto.contains(s.testo)) {
            sostituisci(s.inizio, s.fine, m_cambiaTutto.value(s.testo));
            continue;
        }
        if (s.regola == RegolaControllo::Ortografia && m_dizionario) {
            if (scelta->intero.isEmpty()) {
                for (const QString& p : m_dizionario->suggerimenti(normalizza(s.testo)))
                    s.proposte << comeNelTesto(p, s.testo);
            } else {
                // An elided prefix: the prefixes of the whole word's suggestions that keep the
                // rest of the word as it is.
                const QString intero = normalizza(scelta->intero);
                const QString resto = intero.mid(s.testo.size());
                for (const QString& p : m_dizionario->suggerimenti(intero)) {
                    if (!p.endsWith(resto))
                        continue;
                    const QString prefisso = comeNelTesto(p.left(p.size() - resto.size()), s.testo);
                    if (prefisso.size() > 0 && isApostrofo(prefisso.back()) &&
                        !s.proposte.contains(prefisso))
                        s.proposte << prefisso;
                }
            }
        }
        m_corrente = s;
        m_cercato = true;
    }
    return m_corrente;
}

void ControlloTesto::sostituisci(qsizetype inizio, qsizetype fine, const QString& sostituto)
{
    m_testo.replace(inizio, fine - inizio, sostituto);
    m_posizione = inizio + sostituto.size();
    // What was ignored behind the change keeps its place; what lay after it has moved.
    for (auto it = m_ignorateUnaVolta.begin(); it != m_ignorateUnaVolta.end();) {
        const qsizetype ancora = it->section(QLatin1Char('@'), 1).toLongLong();
        if (ancora >= inizio)
            it = m_ignorateUnaVolta.erase(it);
        else
            ++it;
    }
    m_cercato = false;
}

void ControlloTesto::avanti()
{
    m_ignorateUnaVolta.insert(chiavePosizione(m_corrente->regola, m_corrente->ancora));
    m_posizione = m_corrente->ancora;
    m_cercato = false;
}

void ControlloTesto::cambia(const QString& sostituto)
{
    if (!corrente())
        return;
    sostituisci(m_corrente->inizio, m_corrente->fine, sostituto);
}

void ControlloTesto::cambiaTutto(const QString& sostituto)
{
    if (!corrente())
        return;
    if (m_corrente->regola == RegolaControllo::Ortografia)
        m_cambiaTutto.insert(m_corrente->testo, sostituto);
    cambia(sostituto);
}

void ControlloTesto::ignora()
{
    if (corrente())
        avanti();
}

void ControlloTesto::ignoraTutto()
{
    if (!corrente())
        return;
    const QString testo = m_corrente->regola == RegolaControllo::ParolaRipetuta
                              ? m_corrente->testo.toLower()
                              : m_corrente->testo;
    m_ignorateTutte.insert(chiaveRegola(m_corrente->regola, testo));
    avanti();
}

bool ControlloTesto::aggiungi()
{
    if (!corrente() || m_corrente->regola != RegolaControllo::Ortografia)
        return true;
    const QString parola = normalizza(m_corrente->testo);
    m_personali.insert(parola);
    m_personaliMaiuscole.insert(parola.toUpper());
    const bool scritta = aggiungiAListaPersonale(parola);
    avanti();
    return scritta;
}

} // namespace velk
