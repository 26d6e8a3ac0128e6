/*
 * Composes a source citation from one of five form pages (international, EU, foreign, canon law,
 * historical sources) and stores it in the document. SalvaFonte checks the page, finds the route
 * of the chosen kind in the rotte table and gets the name that route requires. It then appends a
 * FonteRec to doc.fonti and hands a CitazioneAltraFonte over that record and the page values to
 * the page's composer. Composers append the citation's pieces and fill the record's fields in
 * order, ending with chiudi(). When a required value is missing they return early, naming the
 * message and the control. The assertion after concludiSalvataggio requires the new record to
 * remain only when the result is saved.
 */
#include "sources/altrafonte.h"

#include "model/documento.h"
#include "model/mesi.h"
#include "platform/errors.h"
#include "sources/elenchi.h"
#include "sources/trattatinit.h"

#include <QDate>

#include <array>
#include <functional>

namespace velk::altrafonte {

namespace {

const QString kMancaAtto = QStringLiteral("Manca l'atto!");
const QString kMancaGiorno = QStringLiteral("Manca il giorno!");
const QString kMancaMese = QStringLiteral("Manca il mese!");
// "il anno" is how the day-month-year checks have always read; "l'anno" belongs to the
// year-and-number checks of derived law.
const QString kMancaIlAnno = QStringLiteral("Manca il anno!");
const QString kMancaAnno = QStringLiteral("Manca l'anno!");
const QString kMancaNumero = QStringLiteral("Manca il numero!");

// Day, month and year where a kind requires all three, tested in that order.
std::optional<EsitoFonte> mancaData(const ValoriPagina& v)
{
    // Only the first missing part is reported, tested in the order day, month, year; the month
    // counts as missing while the combo still shows its placeholder kMese.
    if (v.txtGG.isEmpty())
        return valoreMancante(kMancaGiorno, "txtGG");
    if (v.ComboMese == kMese)
        return valoreMancante(kMancaMese, "ComboMese");
    if (v.txtAA.isEmpty())
        return valoreMancante(kMancaIlAnno, "txtAA");
    return std::nullopt;
}

// A court decision opens with the kind of act, "ord. " before "decr. "; both ticks are kept
// whatever the opening shows.
void apertura(CitazioneAltraFonte& c)
{
    const ValoriPagina& v = c.pagina();
    if (v.chkOrd)
        c.aggiungi(QStringLiteral("ord. "));
    else if (v.chkDecr)
        c.aggiungi(QStringLiteral("decr. "));
    c.fonte().decreto = v.chkDecr;
    c.fonte().ordinanza = v.chkOrd;
}

// Section, required date and free text of an international or EU court decision.
EsitoFonte decisione(CitazioneAltraFonte& c, const QString& nome)
{
    const ValoriPagina& v = c.pagina();
    apertura(c);
    c.aggiungi(nome);
    // The section is written and stored only when typed; the date is checked only after the
    // opening, name and section have been appended.
    if (!v.txtInfo2.isEmpty()) {
        c.aggiungi(QLatin1Char(' ') + v.txtInfo2);
        c.fonte().sezione = v.txtInfo2;
    }
    if (const auto manca = mancaData(v))
        return *manca;
    c.data();
    c.libero();
    return fonteSalvata();
}

// The date of a treaty row as day, month name and year without leading zeros; all three empty
// when the text is no such date.
void dataTrattato(const QString& data, FonteRec& f)
{
    // The d/M/yyyy format takes one- or two-digit day and month: "5/03/1957" gives giorno "5", the
    // month name for "3" and anno "1957". On a text that is no valid date the three fields are
    // left untouched.
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return;
    QString mese = QString::number(d.month());
    f.giorno = QString::number(d.day());
    f.mese = NomeMese(mese);
    f.anno = QString::number(d.year());
}

bool regolamento(const QString& nome)
{
    return nome == QLatin1String("Reg. CEE") || nome == QLatin1String("Reg. CE") ||
           nome == QLatin1String("Reg. UE");
}

bool risoluzione(const QString& nome)
{
    return nome == QLatin1String("Ris. P.E.") || nome == QLatin1String("Ris. CE") ||
           nome == QLatin1String("Ris. CEE") || nome == QLatin1String("Ris. UE");
}

// Years are compared as the texts typed, character by character, as they always were: a
// two-digit "71" stands above "2015".
bool almeno(const QString& anno, const char* soglia)
{
    return anno.compare(QLatin1String(soglia)) >= 0;
}

EsitoFonte dirittoDerivato(CitazioneAltraFonte& c, const QString& nome)
{
    const ValoriPagina& v = c.pagina();
    FonteRec& f = c.fonte();
    // The only derived act with nothing required: an article, when typed, goes before the name as
    // "art. 5 Reg. P.E.".
    if (nome == QLatin1String("Reg. P.E.")) {
        if (!v.txtArt.isEmpty()) {
            c.aggiungi(QStringLiteral("art. ") + v.txtArt + QLatin1Char(' ') + nome);
            f.articolo = v.txtArt;
        } else {
            c.aggiungi(nome);
        }
        return fonteSalvata();
    }
    // Resolutions need the full day-month-year date, then append the number.
    if (risoluzione(nome)) {
        c.aggiungi(nome);
        if (const auto manca = mancaData(v))
            return *manca;
        c.data();
        c.numero();
        return fonteSalvata();
    }
    // Regulations require the number before the year, and the number is stored before the year is
    // tested.
    if (regolamento(nome)) {
        if (v.txtN.isEmpty())
            return valoreMancante(kMancaNumero, "txtN");
        f.numero = v.txtN;
        if (v.txtAA.isEmpty())
            return valoreMancante(kMancaAnno, "txtAA");
        f.anno = v.txtAA;
        // With the string comparison: for n. 44, year "1998" gives " 44/98", "2001" gives "
        // 44/2001" and "2016" gives " 2016/44". A typed "98" is not below "2000", so it keeps both
        // digits.
        const QString annoBreve = almeno(v.txtAA, "2000") ? v.txtAA : v.txtAA.mid(2);
        c.partizioni(CitazioneAltraFonte::Articolo | CitazioneAltraFonte::RipA |
                     CitazioneAltraFonte::Comma | CitazioneAltraFonte::RipC |
                     CitazioneAltraFonte::Lettera);
        c.nome(nome);
        // From 2015 the year comes first.
        c.aggiungi(almeno(v.txtAA, "2015")
                       ? QLatin1Char(' ') + v.txtAA + QLatin1Char('/') + v.txtN
                       : QLatin1Char(' ') + v.txtN + QLatin1Char('/') + annoBreve);
        return fonteSalvata();
    }
    // Every other derived act takes article and paragraph partitions without the letter, then the
    // name, the year and the number.
    c.partizioni(CitazioneAltraFonte::Articolo | CitazioneAltraFonte::RipA |
                 CitazioneAltraFonte::Comma | CitazioneAltraFonte::RipC);
    c.nome(nome);
    if (v.txtAA.isEmpty())
        return valoreMancante(kMancaAnno, "txtAA");
    f.anno = v.txtAA;
    // Years not above "1999" as text lose their first two characters: "1985" is written " 85",
    // while "2004" and a typed "85" stay whole.
    const bool secoloScorso = v.txtAA.compare(QLatin1String("1999")) <= 0;
    c.aggiungi(QLatin1Char(' ') + (secoloScorso ? v.txtAA.mid(2) : v.txtAA));
    if (v.txtN.isEmpty())
        return valoreMancante(kMancaNumero, "txtN");
    f.numero = v.txtN;
    c.aggiungi(QLatin1Char('/') + v.txtN);
    return fonteSalvata();
}

// How the store step reads a page: which kind texts a row serves, what must be chosen, and the
// composer it calls.
enum class Confronto { Esatto, ContieneFCA, Qualsiasi };
// What a route needs before its composer runs: nothing, a typed free text, a chosen list item, or
// a list item standing for a historical sub-kind.
enum class Richiesta { Niente, TestoLibero, Nome, SottoTipo };

// One row of the routing table: the page it serves, how the kind text is matched, the choice it
// requires and the code its composer receives.
struct Rotta {
    int pagina;
    Confronto confronto;
    QString voce; // for Esatto
    Richiesta richiesta;
    QString codice; // the working code handed to the composer
};

const std::array<Rotta, 11>& rotte()
{
    // trovaRotta takes the first matching row of a page, so the order matters. On page 3 the FCA
    // row comes before the catch-all row, so kinds containing "FCA" need no list choice and every
    // other canon kind needs one. Pages 2 and 4 accept any kind.
    static const std::array<Rotta, 11> tabella = {{
        {0, Confronto::Esatto, voce::NIT, Richiesta::TestoLibero, QStringLiteral("NIT")},
        {0, Confronto::Esatto, voce::NIA, Richiesta::Nome, QStringLiteral("NIA")},
        {0, Confronto::Esatto, voce::GEI, Richiesta::Nome, QStringLiteral("GEI")},
        {1, Confronto::Esatto, voce::NICTrattati, Richiesta::Nome, QStringLiteral("NIC T")},
        {1, Confronto::Esatto, voce::NICDerivato, Richiesta::Nome, QStringLiteral("NIC D")},
        {1, Confronto::Esatto, voce::NICConvenzioni, Richiesta::Nome, QStringLiteral("NIC C")},
        {1, Confronto::Esatto, voce::GEC, Richiesta::Nome, QStringLiteral("GEC")},
        {2, Confronto::Qualsiasi, {}, Richiesta::Niente, {}},
        {3, Confronto::ContieneFCA, {}, Richiesta::Niente, {}},
        {3, Confronto::Qualsiasi, {}, Richiesta::Nome, {}},
        {4, Confronto::Qualsiasi, {}, Richiesta::SottoTipo, {}},
    }};
    return tabella;
}

// Returns null only on pages 0 and 1, for a kind that is none of their items, because every row of
// pages 2 to 4 ends in a Qualsiasi row.
const Rotta* trovaRotta(int pagina, const QString& voceTipo)
{
    for (const Rotta& r : rotte()) {
        if (r.pagina != pagina)
            continue;
        switch (r.confronto) {
        case Confronto::Esatto:
            if (voceTipo == r.voce)
                return &r;
            break;
        case Confronto::ContieneFCA:
            if (voceTipo.contains(QLatin1String("FCA"), Qt::CaseInsensitive))
                return &r;
            break;
        case Confronto::Qualsiasi:
            return &r;
        }
    }
    return nullptr;
}

bool senzaSottoTipi(const QString& voceTipo)
{
    return voceTipo == voce::FSC || voceTipo == voce::FSE || voceTipo == voce::FSI;
}

// The name that a route hands to its composer, or none when the required choice is missing.
std::optional<QString> nomeScelto(const Rotta& r, const ValoriPagina& v)
{
    // For TestoLibero the name handed on is empty, because the composer reads txtLibero itself.
    // For SottoTipo without a chosen item, the FSC, FSE and FSI kinds stand for themselves, as
    // they have no sub-kinds.
    switch (r.richiesta) {
    case Richiesta::Niente:
        return QString();
    case Richiesta::TestoLibero:
        return v.txtLibero.isEmpty() ? std::nullopt : std::optional<QString>(QString());
    case Richiesta::Nome:
        return v.lstFonte;
    case Richiesta::SottoTipo:
        if (v.lstFonte)
            return v.lstFonte;
        return senzaSottoTipi(v.ComboFonte) ? std::optional<QString>(v.ComboFonte) : std::nullopt;
    }
    return std::nullopt;
}

EsitoFonte componi(int pagina, CitazioneAltraFonte& c, const QString& nome, const Rotta& r,
                   TrattatiNIT& trattati)
{
    const QString& voceTipo = c.pagina().ComboFonte;
    // Pages outside 0 to 4 are refused by SalvaFonte first, so the default branch serves page 4
    // only.
    switch (pagina) {
    case 0:
        return ComponiFonteInternazionale(c, nome, r.codice, trattati);
    case 1:
        return ComponiFonteComunitaria(c, nome, r.codice);
    case 2:
        return ComponiFonteStraniera(c, voceTipo);
    case 3:
        return ComponiFonteCanonica(c, voceTipo, nome);
    default:
        return ComponiFonteStorica(c, nome);
    }
}

} // namespace

QString titoloPagina(int pagina)
{
    static const std::array<QString, kPagine> titoli = {
        QStringLiteral("Diritto internazionale"), QStringLiteral("Diritto comunitario"),
        QStringLiteral("Diritto straniero"), QStringLiteral("Diritto canonico"),
        QStringLiteral("Fonti storiche")};
    return pagina >= 0 && pagina < kPagine ? titoli[std::size_t(pagina)] : QString();
}

const QStringList& vociTipo(int pagina)
{
    static const std::array<QStringList, kPagine> voci = {{
        {voce::NIT, voce::NIA, voce::GEI},
        {voce::NICTrattati, voce::NICDerivato, voce::NICConvenzioni, voce::GEC},
        {voce::NS, voce::GS},
        {voce::FCC, voce::FCA, voce::FCG},
        {voce::FSR, voce::FSG, voce::FSB, voce::FSC, voce::FSE, voce::FSI, voce::FSA},
    }};
    static const QStringList nessuna;
    return pagina >= 0 && pagina < kPagine ? voci[std::size_t(pagina)] : nessuna;
}

QStringList sottoTipiStorici(const QString& voceTipo)
{
    // Only these four kinds have sub-kinds. For a kind whose text holds "(*AB*)", the items are
    // "giuridiche (*ABG*)", "papirologiche (*ABP*)", "epigrafiche (*ABE*)" and "letterarie
    // (*ABL*)".
    if (voceTipo != voce::FSR && voceTipo != voce::FSG && voceTipo != voce::FSB &&
        voceTipo != voce::FSA)
        return {};
    const QString codice = codiceTraAsterischi(voceTipo);
    QStringList out;
    for (const auto& [nome, lettera] :
         {std::pair{"giuridiche", 'G'}, std::pair{"papirologiche", 'P'},
          std::pair{"epigrafiche", 'E'}, std::pair{"letterarie", 'L'}})
        out << QStringLiteral("%1 (*%2%3*)")
                   .arg(QLatin1String(nome), codice, QChar::fromLatin1(lettera));
    return out;
}

QString codiceTraAsterischi(const QString& riga)
{
    // Both markers are searched from the start of the text. "x (*AB*)" gives apre 2, chiude 6 and
    // "AB". "(*)" gives chiude 1, below apre + 2, so the result is empty.
    const qsizetype apre = riga.indexOf(QLatin1String("(*"), 0, Qt::CaseInsensitive);
    const qsizetype chiude = riga.indexOf(QLatin1String("*)"), 0, Qt::CaseInsensitive);
    if (apre < 0 || chiude < apre + 2)
        return {};
    return riga.mid(apre + 2, chiude - apre - 2);
}

EsitoFonte SalvaFonte(int pagina, const ValoriPagina& valori, DocumentoInMemoria& doc,
                      TrattatiNIT& trattati)
{
    // The checks run in this order: the page range, then the combo still showing the page title
    // (nothing entered), then whether the document accepts a new source.
    if (pagina < 0 || pagina >= kPagine)
        return fonteRifiutata();
    if (valori.ComboFonte == titoloPagina(pagina))
        return nessunaFonteImmessa();
    if (!doc.nuovaFonte)
        return fonteRifiutata();

    // A kind typed into the combo on the first two pages serves no route: no source was entered.
    const Rotta* rotta = trovaRotta(pagina, valori.ComboFonte);
    if (!rotta)
        return nessunaFonteImmessa();
    const std::optional<QString> nome = nomeScelto(*rotta, valori);
    if (!nome)
        return valoreMancante(kMancaAtto, rotta->richiesta == Richiesta::TestoLibero ? "txtLibero"
                                                                                     : "lstFonte");

    // The count before the append is kept so that the assertion can check the record was kept or
    // removed according to the result.
    const qsizetype posizione = doc.fonti.count();
    FonteRec& f = doc.fonti.append();
    CitazioneAltraFonte citazione(f, valori);
    const EsitoFonte esito =
        concludiSalvataggio(componi(pagina, citazione, *nome, *rotta, trattati), doc);
    Q_ASSERT(esito.salvata() ? doc.fonti.count() == posizione + 1 : doc.fonti.count() == posizione);
    return esito;
}

EsitoFonte ComponiFonteInternazionale(CitazioneAltraFonte& c, const QString& nome,
                                      const QString& codice, TrattatiNIT& trattati)
{
    const ValoriPagina& v = c.pagina();
    FonteRec& f = c.fonte();
    if (codice == QLatin1String("NIT")) {
        // The free text holds the treaty line the finder wrote, or what the user typed: a line
        // that names no treaty of the table is no act.
        const std::optional<qint64> chiave = chiaveRigaTrattato(v.txtLibero);
        std::optional<TrattatoNIT> t;
        try {
            // A free text that yields no key is never looked up and ends as a missing act; a
            // failed read of the treaty table refuses the source with that table's error.
            if (chiave)
                t = trattati.trattato(*chiave);
        } catch (const Error& e) {
            return fonteRifiutata(erroreLettura(QStringLiteral("TabNIT"), e));
        }
        if (!t)
            return valoreMancante(kMancaAtto, "txtLibero");
        f.fonte = t->nit;
        if (!t->numero.isEmpty())
            f.numero = t->numero;
        if (!t->descrizione.isEmpty())
            f.altro = t->descrizione;
        if (!t->data.isEmpty())
            dataTrattato(t->data, f);
        // A treaty takes every partition, and its citation name comes from the table row, not from
        // the page.
        c.partizioni(CitazioneAltraFonte::kTuttePartizioni);
        c.nome(t->fonte);
    } else if (codice == QLatin1String("NIA")) {
        c.aggiungi(nome);
        c.data();
        // When a year has been typed the number follows it after a comma; otherwise " n. " follows
        // the date directly.
        c.numero(v.txtAA.isEmpty() ? QStringLiteral(" n. ") : QStringLiteral(", n. "));
        c.libero();
    } else {
        const EsitoFonte esito = decisione(c, nome);
        if (!esito.salvata())
            return esito;
    }
    // NIA and the decisions store the chosen name as the source; a treaty has already set it from
    // the table's row.
    if (f.fonte.isEmpty() && !nome.isEmpty())
        f.fonte = nome;
    f.tp = codice;
    return c.chiudi();
}

EsitoFonte ComponiFonteComunitaria(CitazioneAltraFonte& c, const QString& nome,
                                   const QString& codice)
{
    const ValoriPagina& v = c.pagina();
    EsitoFonte esito = fonteSalvata();
    if (codice == QLatin1String("NIC T")) {
        c.partizioni(CitazioneAltraFonte::kSeiPartizioni);
        c.nome(nome);
    } else if (codice == QLatin1String("NIC C")) {
        c.aggiungi(nome);
        if (const auto manca = mancaData(v))
            return *manca;
        c.data();
        c.numero();
        c.libero();
    } else if (codice == QLatin1String("NIC D")) {
        // On a missing value the derived-law result returns before the source name and kind are
        // stored.
        esito = dirittoDerivato(c, nome);
    } else {
        esito = decisione(c, nome);
    }
    if (!esito.salvata())
        return esito;
    c.fonte().fonte = nome;
    // The kind keeps only the first three characters of the code: "NIC T", "NIC D" and "NIC C" all
    // store "NIC", while "GEC" stays "GEC".
    c.fonte().tp = codice.left(3);
    return c.chiudi();
}

EsitoFonte ComponiFonteStraniera(CitazioneAltraFonte& c, const QString& voceTipo)
{
    const ValoriPagina& v = c.pagina();
    const bool normativa = voceTipo == voce::NS;
    // Only the NS and GS kinds are composed; any other text counts as no source entered.
    if (!normativa && voceTipo != voce::GS)
        return nessunaFonteImmessa();
    // Both values are required; when both are empty the control reported is txtLibero.
    if (v.txtLibero.isEmpty() || v.txtStato.isEmpty())
        return valoreMancante(QStringLiteral("Manca la fonte e/o lo stato!"),
                              v.txtLibero.isEmpty() ? "txtLibero" : "txtStato");
    if (normativa)
        c.partizioni(CitazioneAltraFonte::kSeiPartizioni);
    c.nome(v.txtLibero);
    c.data();
    c.numero();
    c.fonte().stato = v.txtStato;
    c.aggiungi(QStringLiteral(" (") + v.txtStato + QLatin1Char(')'));
    c.fonte().tp = normativa ? QStringLiteral("NS") : QStringLiteral("GS");
    return c.chiudi();
}

EsitoFonte ComponiFonteCanonica(CitazioneAltraFonte& c, const QString& voceTipo,
                                const QString& nome)
{
    const ValoriPagina& v = c.pagina();
    FonteRec& f = c.fonte();
    // A code citation reads, for example, "can. 12 par. 3", then the letter and number partitions,
    // the name and the year.
    if (voceTipo == voce::FCC) {
        if (!v.txtArt.isEmpty()) {
            c.aggiungi(QStringLiteral("can. ") + v.txtArt);
            f.articolo = v.txtArt;
        }
        if (!v.txtComma.isEmpty()) {
            c.aggiungi(QStringLiteral(" par. ") + v.txtComma);
            f.comma = v.txtComma;
        }
        c.partizioni(CitazioneAltraFonte::Lettera | CitazioneAltraFonte::NumeroP);
        c.nome(nome);
        f.fonte = nome;
        // The code in force is the one of 1983 unless another year is given.
        f.anno = v.txtAA.isEmpty() ? QStringLiteral("1983") : v.txtAA;
        c.aggiungi(QLatin1Char(' ') + f.anno);
        f.tp = QStringLiteral("FCC");
    } else if (voceTipo == voce::FCA) {
        if (v.txtLibero.isEmpty())
            return valoreMancante(QStringLiteral("Manca la fonte!"), "txtLibero");
        c.partizioni(CitazioneAltraFonte::Articolo | CitazioneAltraFonte::Comma |
                     CitazioneAltraFonte::Lettera | CitazioneAltraFonte::NumeroP);
        c.nome(v.txtLibero);
        c.data();
        c.numero();
        f.tp = QStringLiteral("FCA");
    } else if (voceTipo == voce::FCG) {
        f.fonte = nome;
        // The regional tribunal needs a region chosen, and it stores only the first two characters
        // of the chosen region item.
        if (nome == kTribunaleRegionale) {
            if (v.ComboRegione == kRegione)
                return valoreMancante(QStringLiteral("Manca la regione!"), "ComboRegione");
            f.regione = v.ComboRegione.left(2);
            c.aggiungi((nome + QLatin1Char(' ') + f.regione).trimmed());
        } else {
            c.aggiungi(nome);
            // A city is written and stored only for the diocesan tribunal, and only when typed.
            if (nome == kTribunaleDiocesano && !v.txtInfo1.isEmpty()) {
                c.aggiungi(QLatin1Char(' ') + v.txtInfo1);
                f.citta = v.txtInfo1;
            }
        }
        c.data();
        c.numero();
        c.libero();
        f.tp = QStringLiteral("FCG");
    } else {
        return nessunaFonteImmessa();
    }
    return c.chiudi();
}

EsitoFonte ComponiFonteStorica(CitazioneAltraFonte& c, const QString& riga)
{
    // The kind stored is the code between the asterisks of the chosen row: a sub-kind item
    // "(*ABG*)" gives "ABG". The citation text is only the free text.
    const QString codice = codiceTraAsterischi(riga);
    if (c.pagina().txtLibero.isEmpty())
        return valoreMancante(QStringLiteral("Immettere testo libero per la fonte!"), "txtLibero");
    c.aggiungi(c.pagina().txtLibero);
    c.fonte().tp = codice;
    return c.chiudi();
}

QString testoFormalismo()
{
    // The lines are joined with "\r\n" breaks.
    return QStringLiteral("--> Non occorre mettere gli zeri a sinistra a nessun tipo di "
                          "informazione numerica.\r\n"
                          "--> L'anno deve essere nella forma 'aaaa'\r\n"
                          "--> Le parentesi fisse nei testi liberi vengono messe "
                          "automaticamente");
}

} // namespace velk::altrafonte
