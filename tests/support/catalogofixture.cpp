/*
 * Writes catalogues of norms for the tests, either from a chosen list of acts or generated from a
 * seed. A fixed table of kinds ties each abbreviation to the heading used in an act's estremi, the
 * letters used in its pd key and whether acts of that kind carry a number. ScrittoreCatalogo
 * inserts one row per act and fills estremi and pd from that table when the act leaves them empty.
 * creaCatalogo and generateSyntheticCatalogue both remove the old file, create the catalogue
 * through catalogo::creaCatalogo and write all rows inside one transaction committed before the
 * database is closed.
 */
#include "support/catalogofixture.h"

#include "model/catalogo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <iterator>

namespace velk::test {

namespace {

// One kind of act: abbreviazione is what rows store, intestazione opens the estremi, sigla opens
// the pd key, and numerato tells the synthetic generator whether to draw a number.
struct Genere {
    const char* abbreviazione;
    const char* intestazione;
    const char* sigla;
    bool numerato;
};

const Genere kGeneri[] = {
    {"l.", "Legge", "L", true},
    {"l.cost.", "Legge costituzionale", "LC", true},
    {"d.l.", "Decreto-legge", "DL", true},
    {"d.lgs.", "Decreto legislativo", "DLGS", true},
    {"d.p.r.", "Decreto del Presidente della Repubblica", "DPR", true},
    {"d.p.c.m.", "Decreto del Presidente del Consiglio dei Ministri", "DPCM", false},
    {"dir.p.c.m.", "Direttiva del Presidente del Consiglio dei Ministri", "DIRPCM", false},
    {"r.d.", "Regio decreto", "RD", true},
};

// Linear search by exact abbreviation; a kind not in the table gives nullptr, and both callers
// then fall back to a placeholder ("X" in the key, "Atto" in the heading).
const Genere* genere(const QString& abbreviazione)
{
    for (const Genere& g : kGeneri)
        if (abbreviazione == QLatin1String(g.abbreviazione))
            return &g;
    return nullptr;
}

// Month names indexed by month - 1, in the lower case the heading writes them in.
const char* const kMesi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                             "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// The key is the kind's letters, the date without hyphens and the number if any: "l.",
// "1990-08-07", "241" gives "L-19900807-241", while the unnumbered d.p.c.m. of 1991-03-01 gives
// "DPCM-19910301".
QString chiavePD(const QString& abbreviazione, const QString& promulgazione,
                 const std::optional<QString>& numero)
{
    const Genere* g = genere(abbreviazione);
    QString pd = QString::fromLatin1(g ? g->sigla : "X") + QLatin1Char('-') +
                 QString(promulgazione).remove(QLatin1Char('-'));
    if (numero)
        pd += QLatin1Char('-') + *numero;
    return pd;
}

// One prepared insert for every act.
class ScrittoreCatalogo {
  public:
    explicit ScrittoreCatalogo(db::Database& db) : m_db(db) {}
    void scrivi(const AttoCatalogo& a)
    {
        // anno is not held by the act but taken from the parsed date; an absent number goes in as
        // a null QVariant, so the column is NULL rather than an empty string.
        const QDate data = QDate::fromString(a.promulgazione, Qt::ISODate);
        m_db.execute(
            QStringLiteral("INSERT INTO tabCatalogo (id, titolo, anno, numero, "
                           "abbreviazione, promulgazione, estremi, pd) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
            {a.id, a.titolo, data.year(), a.numero ? QVariant(*a.numero) : QVariant(),
             a.abbreviazione, a.promulgazione,
             a.estremi.isEmpty() ? estremiAtto(a.abbreviazione, a.promulgazione, a.numero)
                                 : a.estremi,
             a.pd.isEmpty() ? chiavePD(a.abbreviazione, a.promulgazione, a.numero) : a.pd});
    }

  private:
    db::Database& m_db;
};

// Builds a test act from literals; a null numero leaves the optional without value, and estremi
// and pd stay empty so the writer derives them.
AttoCatalogo atto(qint64 id, const char* abbreviazione, const char* data, const char* numero,
                  const char* titolo)
{
    AttoCatalogo a;
    a.id = id;
    a.abbreviazione = QString::fromUtf8(abbreviazione);
    a.promulgazione = QString::fromUtf8(data);
    if (numero)
        a.numero = QString::fromUtf8(numero);
    a.titolo = QString::fromUtf8(titolo);
    return a;
}

// Word pool for synthetic titles; some entries are accented or hold an apostrophe, which is why
// the generator reads them with fromUtf8.
const char* const kParole[] = {"disposizioni",
                               "norme",
                               "materia",
                               "tutela",
                               "ambiente",
                               "danno",
                               "ambientale",
                               "acqua",
                               "aria",
                               "procedimento",
                               "amministrativo",
                               "accesso",
                               "documenti",
                               "lavoro",
                               "sicurezza",
                               "salute",
                               "imprese",
                               "società",
                               "riordino",
                               "disciplina",
                               "pubblica",
                               "amministrazione",
                               "enti",
                               "locali",
                               "finanza",
                               "tributi",
                               "imposte",
                               "redditi",
                               "famiglia",
                               "minori",
                               "città",
                               "dell'ambiente",
                               "porti",
                               "trasporti",
                               "energia",
                               "rifiuti",
                               "beni",
                               "culturali",
                               "paesaggio",
                               "urbanistica",
                               "edilizia",
                               "contratti",
                               "appalti",
                               "concorrenza",
                               "mercato",
                               "credito",
                               "banche",
                               "risparmio",
                               "previdenza",
                               "sanità",
                               "istruzione",
                               "università",
                               "ricerca",
                               "giustizia",
                               "processo",
                               "civile",
                               "penale",
                               "ordinamento",
                               "giudiziario",
                               "comuni",
                               "province",
                               "regioni",
                               "Stato",
                               "delega",
                               "Governo",
                               "attuazione",
                               "direttiva",
                               "comunitaria",
                               "urgenti",
                               "misure",
                               "semplificazione",
                               "crescita"};

} // namespace

QString cataloguePath()
{
    // The path is fixed at build time through the VELK_CATALOGUE_PATH definition.
    return QStringLiteral(VELK_CATALOGUE_PATH);
}

QString estremiAtto(const QString& abbreviazione, const QString& promulgazione,
                    const std::optional<QString>& numero)
{
    const Genere* g = genere(abbreviazione);
    const QDate data = QDate::fromString(promulgazione, Qt::ISODate);
    // The day goes in as an integer, so it has no leading zero: "r.d.", "1942-03-16", "262" gives
    // "Regio decreto 16 marzo 1942, n. 262"; for an act without number the heading ends at the
    // year.
    QString e = QStringLiteral("%1 %2 %3 %4")
                    .arg(QString::fromUtf8(g ? g->intestazione : "Atto"))
                    .arg(data.day())
                    .arg(QString::fromLatin1(kMesi[data.month() - 1]))
                    .arg(data.year());
    if (numero)
        e += QStringLiteral(", n. ") + *numero;
    return e;
}

QString creaCatalogo(const QString& path, const QVector<AttoCatalogo>& atti)
{
    // The old file is removed first, so the new catalogue holds only atti and nothing from an
    // earlier run.
    QFile::remove(path);
    auto db = catalogo::creaCatalogo(path);
    db::Transaction t(*db);
    ScrittoreCatalogo scrittore(*db);
    for (const AttoCatalogo& a : atti)
        scrittore.scrivi(a);
    t.commit();
    db->close();
    return path;
}

QVector<AttoCatalogo> attiDiProva()
{
    // Acts 21 and 22 share kind and date and differ only in number, so their keys differ only at
    // the end ("RD-19420316-262", "RD-19420316-267"); act 40000 is a d.lgs., a numbered kind,
    // written without a number.
    return {
        atto(12, "l.", "1990-08-07", "241",
             "Nuove norme in materia di procedimento amministrativo e di diritto di accesso ai "
             "documenti amministrativi"),
        atto(13, "l.", "2015-08-07", "124",
             "Deleghe al Governo in materia di riorganizzazione delle amministrazioni pubbliche"),
        atto(14, "l.", "1942-08-17", "1150", "Legge urbanistica"),
        atto(15, "d.p.r.", "2010-09-07", "160",
             "Regolamento per la semplificazione ed il riordino della disciplina sullo sportello "
             "unico per le attività produttive"),
        atto(16, "l.", "1986-07-08", "349",
             "Istituzione del Ministero dell'ambiente e norme in materia di danno ambientale"),
        atto(17, "d.p.c.m.", "1991-03-01", nullptr,
             "Limiti massimi di esposizione al rumore negli ambienti abitativi e nell'ambiente "
             "esterno"),
        atto(18, "l.cost.", "1948-02-09", "1",
             "Norme sui giudizi di legittimità costituzionale e sulle garanzie d'indipendenza "
             "della Corte costituzionale"),
        atto(19, "d.l.", "2020-03-17", "18",
             "Misure di potenziamento del Servizio sanitario nazionale"),
        atto(20, "dir.p.c.m.", "1994-01-27", nullptr,
             "Principi sull'erogazione dei servizi pubblici"),
        atto(21, "r.d.", "1942-03-16", "262", "Approvazione del testo del Codice civile"),
        atto(22, "r.d.", "1942-03-16", "267", "Disciplina del fallimento"),
        atto(40000, "d.lgs.", "1990-03-05", nullptr, "Danno ambientale"),
        atto(23, "d.lgs.", "2006-04-03", "152", "Norme in materia ambientale: danno e tutela"),
        atto(24, "l.", "1990-05-10", "100", "Tutela dell'acqua e dell'aria"),
        atto(25, "l.", "1990-05-11", "101", "Disposizioni sull'acqua potabile"),
        atto(26, "l.", "1991-05-12", "7", "Norme sull'aria delle città"),
        atto(27, "l.", "1992-05-13", "8", "Sconto del 50% sulle tariffe"),
    };
}

QString creaCatalogoDiProva(const QString& folder, const QString& fileName)
{
    return creaCatalogo(QDir(folder).filePath(fileName), attiDiProva());
}

void generateSyntheticCatalogue(const QString& path, int atti, quint32 seed)
{
    QFile::remove(path);
    auto db = catalogo::creaCatalogo(path);
    QRandomGenerator rng(seed);
    db::Transaction t(*db);
    ScrittoreCatalogo scrittore(*db);
    const QDate inizio(1900, 1, 1);
    // Days from 1900-01-01 to 2024-12-31; bounded excludes its bound, so the draw below uses
    // giorni + 1 to let the last day be chosen too.
    const int giorni = int(inizio.daysTo(QDate(2024, 12, 31)));
    for (int i = 1; i <= atti; ++i) {
        // Each act draws in a fixed order: kind, date, number (for numbered kinds only), word
        // count, then words. Changing that order or adding a draw changes every catalogue made
        // from a given seed.
        const Genere& g = kGeneri[rng.bounded(int(std::size(kGeneri)))];
        AttoCatalogo a;
        a.id = i;
        a.abbreviazione = QString::fromLatin1(g.abbreviazione);
        a.promulgazione = inizio.addDays(rng.bounded(giorni + 1)).toString(Qt::ISODate);
        if (g.numerato)
            a.numero = QString::number(1 + rng.bounded(1500));
        QStringList parole;
        // Titles have 5 to 14 words, so parole is never empty when its first letter is raised
        // below.
        const int n = 5 + rng.bounded(10);
        for (int w = 0; w < n; ++w)
            parole << QString::fromUtf8(kParole[rng.bounded(int(std::size(kParole)))]);
        // Only the first character of the first word is capitalised; the rest of the title keeps
        // the pool's case.
        parole[0][0] = parole[0][0].toUpper();
        a.titolo = parole.join(QLatin1Char(' '));
        scrittore.scrivi(a);
    }
    t.commit();
    db->close();
}

} // namespace velk::test
