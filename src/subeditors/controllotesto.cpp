/*
 * Runs a spelling check, and optionally a grammar check, over one text, one finding at a time.
 * corrente() looks for the earliest finding at or after m_posizione. It weighs dictionary faults,
 * the language's classic misspellings and, for a grammatical check, the rule findings. cambia,
 * cambiaTutto, ignora, ignoraTutto and aggiungi act on that finding and clear m_cercato, so the
 * next corrente() searches again. Each search rescans the whole text from scratch. What carries
 * over between searches is the position, the once-ignored anchors, the ignore-all keys, the
 * change-all map and the session's personal words.
 */
#include "subeditors/controllotesto.h"

#include "platform/dizionario.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <utility>

namespace velk {

// A finding plus what proposte() needs to build its replacements. intero is set only for an elided
// prefix cut out of a longer word. daElenco makes corrente keep the single proposal set by
// erroriComuni instead of asking the dictionary.
struct ControlloTesto::Trovato {
    Segnalazione s;
    QString intero; // for an elided prefix: the whole word, whose suggestions give the prefix's
    bool daElenco = false; // a classic misspelling: its correction is the one proposal
};

namespace {

constexpr QChar kApostrofoTipografico(0x2019);

// Both apostrophes count alike, so a word joins and splits the same way whichever one it was typed
// with.
bool isApostrofo(QChar c)
{
    return c == QLatin1Char('\'') || c == kApostrofoTipografico;
}
bool isCarattereParola(QChar c)
{
    // Marks count as word characters, so a letter followed by a combining accent stays inside one
    // word.
    return c.isLetterOrNumber() || c.isMark();
}
bool isSpazio(QChar c)
{
    // Only blanks within a line count, never line breaks. This lets spazi tell blanks at a line's
    // edge from blanks between words.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0);
}
bool isACapo(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The dictionaries know only the plain apostrophe.
QString normalizza(QString parola)
{
    // One character replaces one, so the result is as long as the input. erroriComuni relies on
    // this to use positions found in the normalised text directly on m_testo.
    parola.replace(kApostrofoTipografico, QLatin1Char('\''));
    return parola;
}

// A proposal keeps the apostrophe the text was written with.
QString comeNelTesto(QString proposta, const QString& originale)
{
    // The swap is made only when the original holds the typographic apostrophe, and then every
    // plain apostrophe in the proposal is replaced.
    if (originale.contains(kApostrofoTipografico))
        proposta.replace(QLatin1Char('\''), kApostrofoTipografico);
    return proposta;
}

// "c.c", "d.lgs", "S.p.A" (without the last dot): short letter groups joined by dots.
bool isAbbreviazionePuntata(const QString& parola)
{
    // Example: "S.p.A" splits into "S", "p" and "A", all letters and none longer than four, so it
    // is true. "art.2" fails on the digit, and "d..lgs" fails on the empty group between the dots.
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

bool isAbbreviazione(const ParoleNote& note, const QString& parolaSenzaPunto)
{
    // The word comes without its final dot. It passes either by the dotted pattern or by the
    // language's list of abbreviations.
    return isAbbreviazionePuntata(parolaSenzaPunto) || note.abbreviazione(parolaSenzaPunto);
}

bool isNumeroRomano(const QString& parola)
{
    static const QRegularExpression romano(
        QStringLiteral("^M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$"));
    // The pattern also matches the empty string, so the empty word has to be refused before it.
    if (parola.isEmpty())
        return false;
    const QString maiuscolo = parola.toUpper();
    // Only all-lower or all-upper words go on: "iv" and "IV" can be numerals, "Iv" cannot.
    if (parola != maiuscolo && parola != parola.toLower())
        return false;
    return romano.match(maiuscolo).hasMatch();
}

bool contieneCifre(const QString& parola)
{
    return std::any_of(parola.begin(), parola.end(), [](QChar c) { return c.isDigit(); });
}

// A half-open range [inizio, fine) of positions in the text.
struct Intervallo {
    qsizetype inizio = 0;
    qsizetype fine = 0;
};

// The words of a text: runs of letters and digits, held together by an apostrophe or a dot that
// stands between two letters ("dell'ambiente", "d.lgs", "S.p.A").
QVector<Intervallo> parole(const QString& t)
{
    // Trace: in "dell'ambiente" the apostrophe has a letter on each side, so the word goes on. In
    // "l' ambiente" a blank follows the apostrophe, so "l" ends there. A final dot is never taken
    // ("art." gives "art"), and "2.5" splits into "2" and "5" because digits are not letters.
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

// "CEDU", "TFUE", "PA", and mixed ones such as "CdA" or "ECtHR". Long words in capitals are
// left to the dictionary, which knows the capitals of its own words.
bool isSigla(const QString& parola)
{
    // Examples: "CdA" has two capitals, not all of them, starts with one and is three long, so it
    // is true. "PA" is all capitals and within eight, so it is true. "Roma" has a single capital,
    // and a word in capitals longer than eight letters is left to the dictionary. Any non-letter
    // makes it false.
    qsizetype maiuscole = 0;
    for (const QChar c : parola) {
        if (!c.isLetter())
            return false;
        if (c.isUpper())
            ++maiuscole;
    }
    if (maiuscole < 2)
        return false;
    if (maiuscole == parola.size())
        return parola.size() <= 8;
    return parola.front().isUpper() && parola.size() <= 6;
}

// The Latin suffixes of inserted articles, paragraphs and letters ("art. 2-bis", "comma 1 ter").
bool isSuffissoArticolo(const QString& parola)
{
    // The set is built once, on the first call; the lookup is made in small letters, so "Bis" also
    // matches.
    static const QSet<QString> suffissi = [] {
        QSet<QString> s;
        for (const char* p : {"bis",         "ter",          "quater",       "quinquies",
                              "sexies",      "septies",      "octies",       "novies",
                              "nonies",      "decies",       "undecies",     "duodecies",
                              "terdecies",   "tredecies",    "quaterdecies", "quinquiesdecies",
                              "quindecies",  "sexiesdecies", "sedecies",     "septiesdecies",
                              "octiesdecies"})
            s.insert(QString::fromLatin1(p));
        return s;
    }();
    return suffissi.contains(parola.toLower());
}

// A suffix stands after a number ("2-ter", "2 ter") or a letter of a list ("a-bis").
bool dopoNumeroOLettera(const QString& t, qsizetype inizio)
{
    qsizetype i = inizio;
    // Trace: for "bis" in "2-bis", i steps back onto the hyphen and the character before it is the
    // digit, so it is true. In "a-bis" the hyphen follows a lone letter at the start or after a
    // non-word character, so it is true. In "casa-bis" the "a" follows "s", so it is false. After
    // a blank, only a digit counts.
    if (i > 0 && (t[i - 1] == QLatin1Char('-') || isSpazio(t[i - 1])))
        --i;
    if (i == 0)
        return false;
    if (t[i - 1].isDigit())
        return true;
    return t[i] == QLatin1Char('-') && t[i - 1].isLetter() &&
           (i == 1 || !isCarattereParola(t[i - 2]));
}

// The run of characters up to the blanks before `inizio`: the word before a word, with its
// punctuation ("lett.", "ii,", "e").
QString pezzoPrecedente(const QString& t, qsizetype inizio, qsizetype* suoInizio)
{
    // Blanks right before inizio are skipped, then the run of non-blanks is taken. When nothing
    // stands before, the result is empty and *suoInizio is 0.
    qsizetype fine = inizio;
    while (fine > 0 && t[fine - 1].isSpace())
        --fine;
    qsizetype da = fine;
    while (da > 0 && !t[da - 1].isSpace())
        --da;
    *suoInizio = da;
    return t.mid(da, fine - da);
}

// Lower-case Roman numerals are words only where numerals stand: after "n.", "lett.", "punto"
// and the like, opening a point of a list ("ii)", "(iv)"), or in a row of such numerals ("lett.
// i, ii e iii", "nn. iv-vi").
bool inPosizioneDiNumero(const QString& t, qsizetype inizio, qsizetype fine, int profondita = 0)
{
    static const QSet<QString> richiami = [] {
        QSet<QString> s;
        for (const char* p :
             {"n.",    "nn.",     "num.",  "numero", "numeri", "lett.", "lettera", "lettere",
              "punto", "punti",   "cap.",  "capo",   "capi",   "sez.",  "tit.",    "titolo",
              "parte", "libro",   "vol.",  "tomo",   "par.",   "all.",  "tab.",    "sub",
              "fasc.", "p.",      "pp.",   "no.",    "nos.",   "para.", "paras.",  "sec.",
              "part",  "chapter", "point", "points"})
            s.insert(QString::fromLatin1(p));
        return s;
    }();
    // A closing bracket right after the word marks the opening of a list point ("ii)"). It is
    // tested before the depth limit, so it always counts.
    if (fine < t.size() && t[fine] == QLatin1Char(')'))
        return true;
    // Each step of recursion goes one numeral back in the row, so a row of more than nine numerals
    // stops counting.
    if (profondita > 8)
        return false;
    // "iv-vi": the numeral before the hyphen.
    if (inizio > 0 && t[inizio - 1] == QLatin1Char('-')) {
        qsizetype da = inizio - 1;
        while (da > 0 && t[da - 1].isLetter())
            --da;
        const QString prima = t.mid(da, inizio - 1 - da);
        return isNumeroRomano(prima) && inPosizioneDiNumero(t, da, inizio - 1, profondita + 1);
    }
    qsizetype da = 0;
    QString prima = pezzoPrecedente(t, inizio, &da);
    // With an opening bracket right before the word, the piece looked at is the one before the
    // bracket: in "lett. (iv" it is "lett.".
    if (inizio > 0 && t[inizio - 1] == QLatin1Char('('))
        prima = pezzoPrecedente(t, inizio - 1, &da);
    if (richiami.contains(prima.toLower()))
        return true;
    // A numeral after another numeral of the same row.
    static const QSet<QString> legami = {QStringLiteral("e"),  QStringLiteral("ed"),
                                         QStringLiteral("o"),  QStringLiteral("and"),
                                         QStringLiteral("or"), QStringLiteral("a")};
    // Trace of "lett. i, ii e iii": for "iii" the piece before is the link "e", so the piece
    // before the link, "ii", is taken. "ii" has "i," before it, which ends in a comma, and "i" has
    // "lett." before it, a listed cue, so all three count. Without a link, the piece before must
    // end in a comma.
    if (legami.contains(prima.toLower()))
        prima = pezzoPrecedente(t, da, &da);
    else if (!prima.endsWith(QLatin1Char(',')))
        return false;
    // Trailing punctuation is dropped, so "ii," is tested as "ii".
    while (!prima.isEmpty() && !prima.back().isLetter())
        prima.chop(1);
    // The numeral in the row must itself be in small letters, and must stand in numeral position
    // by the same rules, one level deeper.
    return isNumeroRomano(prima) && prima == prima.toLower() &&
           inPosizioneDiNumero(t, da, da + prima.size(), profondita + 1);
}

// Web and e-mail addresses, which no check looks into.
QVector<Intervallo> indirizzi(const QString& t)
{
    static const QRegularExpression email(QStringLiteral("^[\\w.+-]+@[\\w-]+(\\.[\\w-]+)+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // This pattern has no case option and lists only small letters, so a domain written in
    // capitals is caught only by the other three tests.
    static const QRegularExpression dominio(QStringLiteral(
        "^[a-z0-9-]+(\\.[a-z0-9-]+)*\\.(it|eu|com|org|net|int|gov|edu|info)(/\\S*)?$"));
    static const QString primaDopo = QStringLiteral(".,;:!?)]}\"'") + QChar(0xBB) + QChar(0x201D);
    static const QString primaPrima = QStringLiteral("([{\"'<") + QChar(0xAB) + QChar(0x201C);
    QVector<Intervallo> lista;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        if (t[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype da = i;
        while (i < n && !t[i].isSpace())
            ++i;
        qsizetype a = i;
        while (a > da && primaDopo.contains(t[a - 1]))
            --a;
        while (da < a && primaPrima.contains(t[da]))
            ++da;
        const QString pezzo = t.mid(da, a - da);
        if ((pezzo.contains(QLatin1Char('@')) && email.match(pezzo).hasMatch()) ||
            pezzo.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
            pezzo.contains(QLatin1String("://")) || dominio.match(pezzo).hasMatch())
            lista.push_back({da, a});
    }
    return lista;
}

bool dentro(const QVector<Intervallo>& lista, qsizetype inizio, qsizetype fine)
{
    // The range must lie wholly inside one interval. A range that only overlaps an interval is not
    // covered.
    return std::any_of(lista.begin(), lista.end(),
                       [&](const Intervallo& x) { return x.inizio <= inizio && fine <= x.fine; });
}

// The words of the text that belong to a listed phrase standing whole ("erga omnes"); an elided
// article before the phrase ("l'exceptio doli") does not count.
QVector<Intervallo> locuzioniNelTesto(const QString& t, const QVector<Intervallo>& parolePresenti,
                                      const ParoleNote& note)
{
    // Phrases are looked up by their first word in small letters. Each candidate is a list of
    // words compared in small letters, which must follow one another with only whitespace between.
    QVector<Intervallo> lista;
    const auto soloSpazi = [&](qsizetype da, qsizetype a) {
        for (qsizetype i = da; i < a; ++i)
            if (!t[i].isSpace())
                return false;
        // A gap of zero characters is not a blank gap.
        return da < a;
    };
    for (qsizetype k = 0; k < parolePresenti.size(); ++k) {
        Intervallo primo = parolePresenti[k];
        QString parola = t.mid(primo.inizio, primo.fine - primo.inizio);
        const qsizetype apostrofo = std::max(parola.lastIndexOf(QLatin1Char('\'')),
                                             parola.lastIndexOf(kApostrofoTipografico));
        // In "l'exceptio" the range and the key start after the last apostrophe, so "l'" stays
        // outside the phrase and is checked on its own.
        if (apostrofo >= 0) {
            primo.inizio += apostrofo + 1;
            parola = parola.mid(apostrofo + 1);
        }
        const auto trovate = note.locuzioni.constFind(parola.toLower());
        if (trovate == note.locuzioni.constEnd())
            continue;
        for (const QStringList& locuzione : *trovate) {
            // A phrase longer than the words left in the text cannot stand whole here.
            if (k + locuzione.size() > parolePresenti.size())
                continue;
            bool intera = true;
            for (qsizetype j = 1; j < locuzione.size() && intera; ++j) {
                const Intervallo w = parolePresenti[k + j];
                intera = soloSpazi(parolePresenti[k + j - 1].fine, w.inizio) &&
                         t.mid(w.inizio, w.fine - w.inizio).toLower() == locuzione[j];
            }
            if (intera)
                lista.push_back({primo.inizio, parolePresenti[k + locuzione.size() - 1].fine});
        }
    }
    return lista;
}

// Elided forms that no probe word below confirms.
const QSet<QString>& elisioniNote()
{
    // The forms carry the plain apostrophe and are compared in small letters after normalizza.
    // They are accepted as prefixes without asking the dictionary.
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

// The ignore-all key, rule and text: it skips every later finding of the same rule with the same
// text, wherever it stands.
QString chiaveRegola(RegolaControllo regola, const QString& testo)
{
    return QString::number(int(regola)) + QLatin1Char('|') + testo;
}

QString chiavePosizione(RegolaControllo regola, qsizetype ancora)
{
    // The ignore-once key, rule and anchor: a rule valued 2 anchored at 57 gives "2@57".
    // sostituisci reads the anchor back from after the "@".
    return QString::number(int(regola)) + QLatin1Char('@') + QString::number(ancora);
}

// testo is copied from the range of t. ancora is the position that orders the findings and that
// m_posizione and the ignore-once keys compare against; it can differ from inizio.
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
    // Words holding digits are skipped, so a repeated number is not flagged. The comparison
    // ignores case, so "Il il" is flagged.
    const QVector<Intervallo> lista = parole(t);
    for (qsizetype k = 1; k < lista.size(); ++k) {
        const Intervallo a = lista[k - 1];
        const Intervallo b = lista[k];
        const QString pa = t.mid(a.inizio, a.fine - a.inizio);
        const QString pb = t.mid(b.inizio, b.fine - b.inizio);
        if (contieneCifre(pa) || pa.compare(pb, Qt::CaseInsensitive) != 0)
            continue;
        // The gap must be made of blanks within a line only: a comma or a line break between the
        // words cancels the finding. The range spans both words, the anchor is the second word,
        // and the proposal is the first word alone.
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
    // Each run of blanks is taken once. "casa ," gives a finding over the blank and the comma,
    // with the comma alone as proposal. A run of two or more gives a double-space finding with a
    // single blank as proposal. Both can come from one run at the same anchor.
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
        // Two dots after the blanks begin an ellipsis (" ..."), which may stand after a blank.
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
    // Signs and closing marks that may follow , ; or : with no blank in between.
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
        // Example: "a,b" gives a finding over the comma, anchored right after it, with ", " as
        // proposal.
        out.push_back(segnalazione(t, RegolaControllo::SpazioDopoPunteggiatura, i, i + 1, i + 1,
                                   QStringLiteral("Manca lo spazio dopo il segno di punteggiatura"),
                                   {QString(c) + QLatin1Char(' ')}));
    }
}

// "reale.la", "nullo.Il": a full stop between two words with no blank after it. Abbreviations
// ("d.lgs.", "Cass.civ.", "S.p.A."), numbers and addresses keep their dots.
void spazioDopoPunto(const QString& t, const ParoleNote& note, QVector<Segnalazione>& out)
{
    const qsizetype n = t.size();
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // Only a dot between two letters is looked at, so "art. 5" and "fine." never get here.
        if (t[i] != QLatin1Char('.') || !t[i - 1].isLetter() || !t[i + 1].isLetter())
            continue;
        qsizetype a = i;
        while (a > 0 && isCarattereParola(t[a - 1]))
            --a;
        qsizetype b = i + 1;
        while (b < n && isCarattereParola(t[b]))
            ++b;
        const QString prima = t.mid(a, i - a);
        const QString dopo = t.mid(i + 1, b - i - 1);
        // Digits on either side, or fewer than two letters after the dot, mean no finding.
        if (contieneCifre(prima) || contieneCifre(dopo) || dopo.size() < 2)
            continue;
        // A single letter before the dot is accepted as a sentence end only before a capital
        // followed by a small letter: "c.Il" goes on, "c.il" does not.
        if (prima.size() < 2 && !(dopo[0].isUpper() && dopo[1].isLower()))
            continue;
        // The whole dotted word: "d.lg.lgt", "Riv.dir.civ".
        qsizetype da = a;
        // The whole dotted word is grown in both directions, so "Riv.dir.civ" is tested as one
        // abbreviation. Trace of "reale.la": "reale" and "la" are not abbreviations, so it gives a
        // finding with ". " as proposal.
        while (da > 1 && t[da - 1] == QLatin1Char('.') && t[da - 2].isLetter()) {
            --da;
            while (da > 0 && isCarattereParola(t[da - 1]))
                --da;
        }
        qsizetype fino = b;
        while (fino + 1 < n && t[fino] == QLatin1Char('.') && t[fino + 1].isLetter()) {
            ++fino;
            while (fino < n && isCarattereParola(t[fino]))
                ++fino;
        }
        // "Cass.civ.": a known abbreviation before the dot; a single letter before it is no word
        // ("c.c.Il").
        if ((prima.size() > 1 && note.abbreviazione(prima)) ||
            note.abbreviazione(t.mid(da, fino - da)))
            continue;
        out.push_back(segnalazione(t, RegolaControllo::SpazioDopoPunteggiatura, i, i + 1, i + 1,
                                   QStringLiteral("Manca lo spazio dopo il segno di punteggiatura"),
                                   {QStringLiteral(". ")}));
    }
}

// "c.c..": two full stops where one ends both the abbreviation and the sentence; three or more
// are an ellipsis.
void puntoDoppio(const QString& t, QVector<Segnalazione>& out)
{
    const qsizetype n = t.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (t[i] != QLatin1Char('.') || t[i + 1] != QLatin1Char('.'))
            continue;
        // A dot next to the pair makes three or more in a row, which is an ellipsis and is left
        // alone.
        if ((i > 0 && t[i - 1] == QLatin1Char('.')) || (i + 2 < n && t[i + 2] == QLatin1Char('.')))
            continue;
        out.push_back(segnalazione(t, RegolaControllo::PuntoDoppio, i, i + 2, i,
                                   QStringLiteral("Punto doppio"), {QStringLiteral(".")}));
    }
}

void minuscolaInizioFrase(const QString& t, const ParoleNote& note, QVector<Segnalazione>& out)
{
    static const QString aperture = QStringLiteral("([{\"'") + QChar(0xAB) + QChar(0x201C);
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != QLatin1Char('.'))
            continue;
        qsizetype k = i + 1;
        while (k < n && t[k].isSpace())
            ++k;
        // The dot must be followed by at least one whitespace character, a line break included,
        // and then a small letter. A dot with no blank after it is left to spazioDopoPunto.
        if (k == i + 1 || k == n || !t[k].isLower())
            continue;
        if (i > 0 && t[i - 1] == QLatin1Char('.'))
            continue; // "...": the sentence may go on
        qsizetype b = i;
        // The piece before the dot reaches back to whitespace or to an opening mark, so in "(fine.
        // la" it is "fine".
        while (b > 0 && !t[b - 1].isSpace() && !aperture.contains(t[b - 1]))
            --b;
        const QString prima = t.mid(b, i - b);
        // Pieces with digits, Roman numerals, single letters and abbreviations end no sentence.
        // Example: "fine. la" gives a finding on "la" with "La" as proposal.
        if (prima.isEmpty() || contieneCifre(prima) || isNumeroRomano(prima) ||
            (prima.size() == 1 && prima[0].isLetter()) || isAbbreviazione(note, prima))
            continue;
        qsizetype fine = k;
        // The word stops at the first non-word character, so for "dell'" only "dell" is replaced
        // and proposed as "Dell".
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
    // Up to six letters, digits or hyphens must stand right before the bracket, with the start of
    // the text, whitespace or one of "(,;:." before them. So "a)" at the start of a line counts as
    // a point, and "x)" after a letter-word joined by no space does not.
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
    // Each pair keeps its own stack, so brackets of different kinds are not checked against each
    // other's nesting. A closer with no opener is flagged where it stands; openers still on the
    // stack at the end are flagged afterwards. The proposal is empty, so a change deletes the
    // sign.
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
    // Straight quotes cannot be matched by kind, so only their count is checked: an odd count
    // flags the last one, as opened and not closed.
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

// With no dictionary, the Italian word lists are used, elisions are off and every dictionary
// lookup is skipped. Elided prefixes are checked only for a dictionary whose language begins with
// "it". The given names join this check's lists only.
ControlloTesto::ControlloTesto(QString testo, Tipo tipo, std::shared_ptr<Dizionario> dizionario,
                               const QStringList& nomi)
    : m_testo(std::move(testo)), m_tipo(tipo), m_dizionario(std::move(dizionario)),
      m_note(paroleNote(m_dizionario ? m_dizionario->lingua() : kLinguaItaliana)),
      m_elisioni(m_dizionario && m_dizionario->lingua().startsWith(QLatin1String("it"))),
      m_personali(paroleListaPersonale())
{
    aggiungiNomi(m_note, nomi);
    // The capital forms of the personal words, kept for inListaPersonale.
    for (const QString& p : std::as_const(m_personali))
        m_personaliMaiuscole.insert(p.toUpper());
}

// As the dictionary does: a word in small letters passes capitalised and in capitals too, any
// word passes in capitals.
bool ControlloTesto::inListaPersonale(const QString& parola) const
{
    // Example: with "CdA" listed, "CDA" passes through the capitals set, but "cda" does not pass.
    // With "roma" listed, "Roma" and "ROMA" both pass through the small-letter form.
    return m_personali.contains(parola) || m_personali.contains(parola.toLower()) ||
           (parola == parola.toUpper() && m_personaliMaiuscole.contains(parola));
}

bool ControlloTesto::parolaAccettata(const QString& parola) const
{
    const QString p = normalizza(parola);
    // Numerals are accepted as one letter or in capitals: "i" and "IV" pass here, "iv" goes on to
    // the dictionary. With no dictionary, any other word is refused.
    if (inListaPersonale(p) || (isNumeroRomano(p) && (p.size() == 1 || p == p.toUpper())))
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
    // Findings anchored before the position have already been passed, or lie behind a change.
    if (s.ancora < m_posizione)
        return true;
    if (m_ignorateUnaVolta.contains(chiavePosizione(s.regola, s.ancora)))
        return true;
    // For repeated words the key is taken in small letters, so ignoring "Il il" also skips "il
    // il". Other rules match the text exactly.
    const QString testo = s.regola == RegolaControllo::ParolaRipetuta ? s.testo.toLower() : s.testo;
    return m_ignorateTutte.contains(chiaveRegola(s.regola, testo));
}

// The classic misspellings of the language's list, in text order. An entry in small letters
// matches in any letter case; one with capitals ("E'") only as written.
QVector<ControlloTesto::Trovato> ControlloTesto::erroriComuni() const
{
    QVector<Trovato> lista;
    // The search runs on the normalised text, so an entry matches whichever apostrophe the text
    // used. The found text and the proposal are taken from m_testo.
    const QString t = normalizza(m_testo); // the same length, one apostrophe
    const qsizetype n = t.size();
    for (const auto& [errato, corretto] : m_note.errori) {
        const QString forma = normalizza(errato);
        const Qt::CaseSensitivity cs =
            forma == forma.toLower() ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // Each entry is searched from every position after its last match, so overlapping
        // occurrences are all found.
        for (qsizetype i = t.indexOf(forma, 0, cs); i >= 0; i = t.indexOf(forma, i + 1, cs)) {
            const qsizetype fine = i + forma.size();
            // A word character or an apostrophe before the match, or a word character after it,
            // means the match is part of a longer word and is skipped.
            if ((i > 0 && (isCarattereParola(t[i - 1]) || isApostrofo(t[i - 1]))) ||
                (fine < n && isCarattereParola(t[fine])))
                continue;
            const QString trovata = m_testo.mid(i, forma.size());
            if (inListaPersonale(normalizza(trovata)))
                continue;
            QString proposta = corretto;
            // A match found with a capital gets a capitalised correction; the apostrophe follows
            // the text through comeNelTesto.
            if (trovata.front().isUpper() && !proposta.isEmpty())
                proposta[0] = proposta[0].toUpper();
            Trovato tr;
            tr.s =
                segnalazione(m_testo, RegolaControllo::Ortografia, i, fine, i,
                             QStringLiteral("Forma scorretta"), {comeNelTesto(proposta, trovata)});
            tr.daElenco = true;
            lista.push_back(tr);
        }
    }
    // Matches are collected entry by entry, so the sort is what puts them in text order.
    std::sort(lista.begin(), lista.end(),
              [](const Trovato& a, const Trovato& b) { return a.s.inizio < b.s.inizio; });
    return lista;
}

std::optional<ControlloTesto::Trovato> ControlloTesto::prossimaOrtografia() const
{
    const QString& t = m_testo;
    const qsizetype n = t.size();
    const QString descrizione = QStringLiteral("Parola non presente nel dizionario");
    const QVector<Intervallo> presenti = parole(t);
    const QVector<Intervallo> esclusi = indirizzi(t);
    const QVector<Intervallo> latini = locuzioniNelTesto(t, presenti, m_note);

    const auto segnala = [&](qsizetype inizio, qsizetype fine) {
        Trovato tr;
        tr.s = segnalazione(t, RegolaControllo::Ortografia, inizio, fine, inizio, descrizione, {});
        return tr;
    };

    // Checks one word standing at [inizio, fine); a finding when it is not accepted.
    const auto controlla = [&](qsizetype inizio, qsizetype fine) -> std::optional<Trovato> {
        const QString parola = t.mid(inizio, fine - inizio);
        const bool conPunto = fine < n && t[fine] == QLatin1Char('.');
        if (dentro(latini, inizio, fine) || isSigla(parola) ||
            (isSuffissoArticolo(parola) && dopoNumeroOLettera(t, inizio)) ||
            (conPunto && isAbbreviazione(m_note, parola)) ||
            m_note.nomi.contains(normalizza(parola).toLower()) ||
            inListaPersonale(normalizza(parola)))
            return std::nullopt;
        // The dictionary takes "dl" and "cc" for numerals wherever they stand.
        if (parola.size() > 1 && parola == parola.toLower() && isNumeroRomano(parola)) {
            if (m_note.romani.contains(parola) || inPosizioneDiNumero(t, inizio, fine))
                return std::nullopt;
            return segnala(inizio, fine);
        }
        if (parolaAccettata(parola))
            return std::nullopt;
        // A word standing before a dot is also tried together with the dot, for entries the
        // dictionary stores with it.
        if (conPunto && m_dizionario &&
            m_dizionario->corretta(normalizza(parola) + QLatin1Char('.')))
            return std::nullopt;
        // "po'": a word that ends in its apostrophe.
        if (fine < n && isApostrofo(t[fine]) && parolaAccettata(parola + QLatin1Char('\'')))
            return std::nullopt;
        return segnala(inizio, fine);
    };

    // The faults of one word, in text order.
    const auto errori = [&](qsizetype inizio, qsizetype fine) {
        QVector<Trovato> lista;
        const QString parola = t.mid(inizio, fine - inizio);
        // An elided word is split only when elisions are on and the whole word is not accepted as
        // written.
        const bool elisa = m_elisioni && std::any_of(parola.begin(), parola.end(), isApostrofo);
        if (!elisa || parolaAccettata(parola)) {
            if (auto e = controlla(inizio, fine))
                lista.push_back(*e);
            return lista;
        }
        // Trace of "dll'anno": the prefix "dll'" fails prefissoAccettato, so it becomes a finding
        // that keeps the whole word in intero. The rest, "anno", then goes through controlla. Each
        // apostrophe ends one prefix.
        qsizetype parte = inizio;
        for (qsizetype i = inizio; i < fine; ++i) {
            if (!isApostrofo(t[i]))
                continue;
            if (!prefissoAccettato(t.mid(parte, i + 1 - parte))) {
                Trovato tr = segnala(parte, i + 1);
                tr.intero = parola;
                lista.push_back(tr);
            }
            parte = i + 1;
        }
        if (auto e = controlla(parte, fine))
            lista.push_back(*e);
        return lista;
    };

    const QVector<Trovato> comuni = erroriComuni();
    std::optional<Trovato> primoComune;
    // The earliest classic misspelling not already ignored or passed; it is kept aside to compare
    // with the dictionary's first fault.
    for (const Trovato& c : comuni) {
        if (!daSaltare(c.s)) {
            primoComune = c;
            break;
        }
    }
    const auto inErroreComune = [&](const Intervallo& w) {
        return std::any_of(comuni.begin(), comuni.end(), [&](const Trovato& c) {
            // Words overlapping any classic misspelling, ignored or not, are left out of the
            // dictionary check, so one stretch of text gets one kind of finding.
            return c.s.inizio < w.fine && w.inizio < c.s.fine;
        });
    };
    const auto primo = [&](const Trovato& tr) -> std::optional<Trovato> {
        // A classic misspelling starting earlier wins; at the same start, the dictionary's fault
        // does.
        if (primoComune && primoComune->s.inizio < tr.s.inizio)
            return primoComune;
        return tr;
    };

    for (const Intervallo& w : presenti) {
        // Words ending at or before the position cannot hold a finding still ahead, so they are
        // passed without building their faults.
        if (w.fine <= m_posizione || dentro(esclusi, w.inizio, w.fine))
            continue;
        const QString parola = t.mid(w.inizio, w.fine - w.inizio);
        if (contieneCifre(parola) || isAbbreviazionePuntata(parola))
            continue;
        QVector<Intervallo> parti;
        if (parola.contains(QLatin1Char('.'))) {
            // Words run together across a full stop ("contratto.Il") are checked one by one.
            qsizetype inizio = w.inizio;
            // The loop also runs at i == w.fine to close the last part: "contratto.Il" gives
            // "contratto" and "Il".
            for (qsizetype i = w.inizio; i <= w.fine; ++i)
                if (i == w.fine || t[i] == QLatin1Char('.')) {
                    parti.push_back({inizio, i});
                    inizio = i + 1;
                }
        } else {
            parti.push_back(w);
        }
        for (const Intervallo& p : parti) {
            if (inErroreComune(p))
                continue;
            for (const Trovato& tr : errori(p.inizio, p.fine))
                if (!daSaltare(tr.s))
                    return primo(tr);
        }
    }
    // No dictionary fault remains, so the earliest classic misspelling, if any, is the result.
    return primoComune;
}

std::optional<ControlloTesto::Trovato> ControlloTesto::prossimaGrammatica() const
{
    // Every rule runs over the whole text each time; skipping happens only afterwards.
    QVector<Segnalazione> tutte;
    parolaRipetuta(m_testo, tutte);
    spazi(m_testo, tutte);
    spazioDopo(m_testo, tutte);
    spazioDopoPunto(m_testo, m_note, tutte);
    puntoDoppio(m_testo, tutte);
    minuscolaInizioFrase(m_testo, m_note, tutte);
    parentesiEVirgolette(m_testo, tutte);
    const QVector<Intervallo> esclusi = indirizzi(m_testo);
    std::optional<Trovato> migliore;
    for (const Segnalazione& s : tutte) {
        if (daSaltare(s) || dentro(esclusi, s.inizio, s.fine))
            continue;
        // The earliest anchor wins. At the same anchor, the rule with the lower value in
        // RegolaControllo wins, so the order of the enum sets the priority.
        if (!migliore || s.ancora < migliore->s.ancora ||
            (s.ancora == migliore->s.ancora && s.regola < migliore->s.regola))
            migliore = Trovato{s, {}};
    }
    return migliore;
}

// The replacements of a misspelt word, the likeliest first.
QStringList ControlloTesto::proposte(const Trovato& trovato) const
{
    const Segnalazione& s = trovato.s;
    QStringList lista;
    // "cc", "cpc": the dotted abbreviation the lists know comes first.
    if (s.testo.size() >= 2 && s.testo.size() <= 4 && s.testo == s.testo.toLower() &&
        std::all_of(s.testo.begin(), s.testo.end(), [](QChar c) { return c.isLetter(); })) {
        QString puntata;
        for (const QChar c : s.testo)
            puntata += QString(c) + QLatin1Char('.');
        if (m_note.abbreviazioni.contains(puntata))
            lista << (s.fine < m_testo.size() && m_testo[s.fine] == QLatin1Char('.')
                          ? puntata.chopped(1)
                          : puntata);
    }
    // With no dictionary, only the abbreviation, if any, is proposed.
    if (!m_dizionario)
        return lista;
    if (trovato.intero.isEmpty()) {
        for (const QString& p : m_dizionario->suggerimenti(normalizza(s.testo))) {
            const QString proposta = comeNelTesto(p, s.testo);
            if (!lista.contains(proposta))
                lista << proposta;
        }
        return lista;
    }
    // An elided prefix: the prefixes of the whole word's suggestions that keep the rest of the
    // word as it is.
    const QString intero = normalizza(trovato.intero);
    // Trace: intero "dll'anno" and prefix "dll'" leave the rest "anno". The suggestion "dell'anno"
    // ends with "anno", so "dell'" is proposed. Suggestions that change the rest, or whose prefix
    // does not end in an apostrophe, are dropped.
    const QString resto = intero.mid(s.testo.size());
    for (const QString& p : m_dizionario->suggerimenti(intero)) {
        if (!p.endsWith(resto))
            continue;
        const QString prefisso = comeNelTesto(p.left(p.size() - resto.size()), s.testo);
        if (prefisso.size() > 0 && isApostrofo(prefisso.back()) && !lista.contains(prefisso))
            lista << prefisso;
    }
    return lista;
}

const std::optional<Segnalazione>& ControlloTesto::corrente()
{
    // m_cercato caches the result, so repeated calls without an action return the same finding.
    while (!m_cercato) {
        std::optional<Trovato> scelta = prossimaOrtografia();
        if (m_tipo == Tipo::Grammaticale) {
            std::optional<Trovato> g = prossimaGrammatica();
            // Grammar replaces spelling only with a strictly earlier anchor; at a tie, spelling is
            // shown first.
            if (g && (!scelta || g->s.ancora < scelta->s.ancora))
                scelta = g;
        }
        if (!scelta) {
            m_corrente.reset();
            m_cercato = true;
            break;
        }
        Segnalazione& s = scelta->s;
        // A word chosen with "cambia tutto" is replaced without being shown, and the search starts
        // again after the replacement. The key is the exact text, so another letter case is shown
        // again.
        if (s.regola == RegolaControllo::Ortografia && m_cambiaTutto.contains(s.testo)) {
            sostituisci(s.inizio, s.fine, m_cambiaTutto.value(s.testo));
            continue;
        }
        // Dictionary proposals are computed only for the finding that is shown, since asking the
        // dictionary for every word would cost a lookup each.
        if (s.regola == RegolaControllo::Ortografia && !scelta->daElenco)
            s.proposte = proposte(*scelta);
        m_corrente = s;
        m_cercato = true;
    }
    return m_corrente;
}

void ControlloTesto::sostituisci(qsizetype inizio, qsizetype fine, const QString& sostituto)
{
    m_testo.replace(inizio, fine - inizio, sostituto);
    // Example: replacing three characters at 10 with "abcde" puts the position at 15, so nothing
    // in the new text or before it is checked again.
    m_posizione = inizio + sostituto.size();
    // What was ignored behind the change keeps its place; what lay after it has moved.
    for (auto it = m_ignorateUnaVolta.begin(); it != m_ignorateUnaVolta.end();) {
        const qsizetype ancora = it->section(QLatin1Char('@'), 1).toLongLong();
        // Ignore-once keys hold absolute positions. Those at or after the change would now point
        // at different text, so they are dropped; those before it still match.
        if (ancora >= inizio)
            it = m_ignorateUnaVolta.erase(it);
        else
            ++it;
    }
    m_cercato = false;
}

void ControlloTesto::avanti()
{
    // The position moves to the finding's anchor, not past it. Findings of other rules at the same
    // anchor can still be shown, while this one is skipped through its ignore-once key. m_corrente
    // must hold a finding, which every caller checks through corrente() first.
    m_ignorateUnaVolta.insert(chiavePosizione(m_corrente->regola, m_corrente->ancora));
    m_posizione = m_corrente->ancora;
    m_cercato = false;
}

void ControlloTesto::cambia(const QString& sostituto)
{
    // Calling corrente() first makes sure the finding acted on is the one the search would show,
    // even if no search has run since the last change.
    if (!corrente())
        return;
    sostituisci(m_corrente->inizio, m_corrente->fine, sostituto);
}

void ControlloTesto::cambiaTutto(const QString& sostituto)
{
    if (!corrente())
        return;
    // Only spelling findings are remembered for later; for other rules this is the same as cambia.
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
    // The same key that daSaltare builds, so every later finding of this rule with this text is
    // skipped.
    m_ignorateTutte.insert(chiaveRegola(m_corrente->regola, testo));
    avanti();
}

bool ControlloTesto::aggiungi()
{
    // With no finding, or a finding that is not a spelling fault, nothing is added and true is
    // returned.
    if (!corrente() || m_corrente->regola != RegolaControllo::Ortografia)
        return true;
    const QString parola = normalizza(m_corrente->testo);
    // The in-memory lists take the word before the file is written, so it is accepted for the rest
    // of this check even if writing fails. The returned value reports only the write.
    m_personali.insert(parola);
    m_personaliMaiuscole.insert(parola.toUpper());
    const bool scritta = aggiungiAListaPersonale(parola);
    avanti();
    return scritta;
}

} // namespace velk
