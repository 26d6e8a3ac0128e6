/*
 * Writes test rows straight into an archive through SQL. A generic insert returns each new row id.
 * The find-or-add helpers for issues, authors and 2000 classes first check a per-builder cache
 * keyed by the identifying fields, then query the archive, and insert only when both miss.
 * addDocument inserts the document row first and then its link rows, which need its id.
 * generateSyntheticArchive copies the template, draws issues, authors, texts, classes and sources
 * from a generator seeded by the caller, writes everything in one transaction, updates the
 * full-text index and returns the resulting row counts.
 */
#include "support/archivebuilder.h"

#include "model/archive.h"
#include "model/indicetesti.h"
#include "platform/errors.h"

#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

namespace velk::test {

// Columns follow the map's key order, each bound to a numbered placeholder; the returned id is the
// rowid SQLite reports for the last insert on this connection, which is the row just written.
qint64 ArchiveBuilder::insert(const QString& table, const QVariantMap& columns)
{
    // The same table and columns give the same text: the connection keeps it prepared.
    QStringList names;
    QStringList marks;
    db::Params values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << db::quoteIdentifier(it.key());
        values << it.value();
        // The number is taken after the value is appended, so the first column gets ?1 and matches
        // values[0].
        marks << QStringLiteral("?%1").arg(values.size());
    }
    m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(db::quoteIdentifier(table), names.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(", "))),
                 values);
    return sqlite3_last_insert_rowid(m_db.handle());
}

void ArchiveBuilder::setInfo(const QString& consegna, const QString& numInizio,
                             const QString& centro, const QString& anno)
{
    // Clearing the table first leaves exactly the one row inserted below.
    m_db.execute(QStringLiteral("DELETE FROM TabInfo"));
    insert(QStringLiteral("TabInfo"), {{QStringLiteral("Consegna"), consegna},
                                       {QStringLiteral("NumInizio"), numInizio},
                                       {QStringLiteral("IDCentroSpoglio"), centro},
                                       {QStringLiteral("AnnoProduzione"), anno}});
}

namespace {

QVariant optionalText(const std::optional<QString>& v)
{
    // An empty optional becomes a null QVariant, which binds as SQL NULL.
    return v ? QVariant(*v) : QVariant();
}

QVariantMap issueColumns(const IssueRow& i)
{
    // Every optional field left unset is stored as NULL rather than as an empty string.
    return {{QStringLiteral("IDRivista"), i.idRivista},
            {QStringLiteral("fascicolo"), optionalText(i.fascicolo)},
            {QStringLiteral("annata"), optionalText(i.annata)},
            {QStringLiteral("volume"), optionalText(i.volume)},
            {QStringLiteral("parte"), optionalText(i.parte)},
            {QStringLiteral("serie"), optionalText(i.serie)},
            {QStringLiteral("supplemento"), optionalText(i.supplemento)},
            {QStringLiteral("sezione"), optionalText(i.sezione)},
            {QStringLiteral("data"), i.data}};
}

} // namespace

qint64 ArchiveBuilder::addIssue(const IssueRow& issue)
{
    return insert(QStringLiteral("TabRifBibl"), issueColumns(issue));
}

namespace {

// Each part is followed by a separator character, and a null part becomes a one-character marker,
// so {"a", "b"} and {"ab", ""} give different keys and a null differs from an empty string.
QString chiave(std::initializer_list<QVariant> parti)
{
    QString k;
    for (const QVariant& p : parti)
        k += (p.isNull() ? QStringLiteral("\x01") : p.toString()) + QLatin1Char('\x1f');
    return k;
}

} // namespace

qint64 ArchiveBuilder::findOrAddIssue(const IssueRow& issue)
{
    // Rows this builder wrote are remembered; others are looked up in the archive.
    const QString k = chiave(
        {issue.idRivista, optionalText(issue.fascicolo), optionalText(issue.annata), issue.data});
    if (const auto it = m_fascicoli.constFind(k); it != m_fascicoli.constEnd())
        return *it;
    const qint64 id = findOrAddIssueInArchive(issue);
    m_fascicoli.insert(k, id);
    return id;
}

qint64 ArchiveBuilder::findOrAddIssueInArchive(const IssueRow& issue)
{
    // IS rather than = lets a NULL parameter match a NULL column, so an issue without fascicolo or
    // annata is still found.
    db::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT IDRifBibl FROM TabRifBibl WHERE IDRivista = ?1 AND "
                       "fascicolo IS ?2 AND annata IS ?3 AND data IS ?4"),
        {issue.idRivista, optionalText(issue.fascicolo), optionalText(issue.annata), issue.data});
    if (!rs.eof())
        return rs.value(QStringLiteral("IDRifBibl")).toLongLong();
    // No matching row: the full issue, with all its optional fields, is inserted.
    return addIssue(issue);
}

qint64 ArchiveBuilder::findOrAddAuthor(const AuthorRow& a)
{
    // The author's role on a document is not part of the key; it is stored per link in
    // addDocument.
    const QString k = chiave({a.primo, optionalText(a.secondo)});
    if (const auto it = m_autori.constFind(k); it != m_autori.constEnd())
        return *it;
    const qint64 id = findOrAddAuthorInArchive(a);
    m_autori.insert(k, id);
    return id;
}

qint64 ArchiveBuilder::findOrAddAuthorInArchive(const AuthorRow& a)
{
    db::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT IDResponsabilita FROM TabResponsabilita WHERE PrimoElemento = ?1 "
                       "AND SecondoElemento IS ?2"),
        {a.primo, optionalText(a.secondo)});
    if (!rs.eof())
        return rs.value(QStringLiteral("IDResponsabilita")).toLongLong();
    // An author without a second element is stored as collective.
    return insert(QStringLiteral("TabResponsabilita"),
                  {{QStringLiteral("PrimoElemento"), a.primo},
                   {QStringLiteral("SecondoElemento"), optionalText(a.secondo)},
                   {QStringLiteral("flagCollettivo"), !a.secondo.has_value()}});
}

qint64 ArchiveBuilder::findOrAddClass(const ClassRow& c)
{
    // All four fields identify a class, so the same heading with a different check value is a
    // separate row.
    const QString k = chiave({c.idS, c.idD, c.libero, c.check});
    if (const auto it = m_classi.constFind(k); it != m_classi.constEnd())
        return *it;
    const qint64 id = findOrAddClassInArchive(c);
    m_classi.insert(k, id);
    return id;
}

qint64 ArchiveBuilder::findOrAddClassInArchive(const ClassRow& c)
{
    db::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT IDClasse2000 FROM TabClasse2000 WHERE \"IDClasse2000-S\" = ?1 "
                       "AND \"IDClasse2000-D\" = ?2 AND \"classe2000-D\" = ?3 AND \"Check\" = ?4"),
        {c.idS, c.idD, c.libero, c.check});
    if (!rs.eof())
        return rs.value(QStringLiteral("IDClasse2000")).toLongLong();
    // Found rows are not cached here; the caller stores the returned id under its key.
    return insert(QStringLiteral("TabClasse2000"), {{QStringLiteral("IDClasse2000-S"), c.idS},
                                                    {QStringLiteral("IDClasse2000-D"), c.idD},
                                                    {QStringLiteral("classe2000-D"), c.libero},
                                                    {QStringLiteral("Check"), c.check}});
}

qint64 ArchiveBuilder::addSource(const QVariantMap& columns)
{
    return insert(QStringLiteral("TabFonte"), columns);
}

qint64 ArchiveBuilder::addDocument(const DocumentRow& doc)
{
    // Without an issue the document points to IDRifBibl 0 instead of a real TabRifBibl row.
    const qint64 idRifBibl = doc.issue ? findOrAddIssue(*doc.issue) : 0;
    const qint64 id =
        insert(QStringLiteral("TabDocumento"), {{QStringLiteral("IDRifBibl"), idRifBibl},
                                                {QStringLiteral("pagine"), doc.pagine},
                                                {QStringLiteral("LIN"), doc.lin},
                                                {QStringLiteral("lo"), QStringLiteral("00")},
                                                {QStringLiteral("lr"), QStringLiteral("00")},
                                                {QStringLiteral("la"), QStringLiteral("00")},
                                                {QStringLiteral("Bib"), doc.bib},
                                                {QStringLiteral("td"), doc.td},
                                                {QStringLiteral("TAbs"), doc.tabs}});
    // The same author given twice on one document is resolved to one id but gets two link rows.
    for (const AuthorRow& a : doc.authors)
        m_db.execute(QStringLiteral("INSERT INTO LegameDocResp (IDDoc, IDResponsabilita, "
                                    "flagAutore) VALUES (?1, ?2, ?3)"),
                     {id, findOrAddAuthor(a), a.autore});
    for (const TextRow& t : doc.texts) {
        // Each text gets its own TabTesto row; texts are never shared between documents.
        const qint64 idTesto =
            insert(QStringLiteral("TabTesto"), {{QStringLiteral("testo"), t.testo}});
        m_db.execute(QStringLiteral("INSERT INTO LegameDocTesto (IDDoc, IDTesto, Tipo) VALUES "
                                    "(?1, ?2, ?3)"),
                     {id, idTesto, t.tipo});
    }
    for (const ClassRow& c : doc.classes2000)
        m_db.execute(QStringLiteral("INSERT INTO LegameDocClass (IDDoc, IDClass) VALUES (?1, ?2)"),
                     {id, findOrAddClass(c)});
    // 1999 classes are taken as existing keys and linked without any lookup.
    for (const qint64 c : doc.classes1999)
        m_db.execute(
            QStringLiteral("INSERT INTO LegameDocClass1999 (IDDoc, IDClass) VALUES (?1, ?2)"),
            {id, c});
    for (const QVariantMap& s : doc.sources) {
        // A map carrying IDFonte links that existing source as is; any other map is inserted whole
        // as a new TabFonte row and the new id is linked.
        const qint64 idFonte = s.contains(QStringLiteral("IDFonte"))
                                   ? s.value(QStringLiteral("IDFonte")).toLongLong()
                                   : addSource(s);
        m_db.execute(QStringLiteral("INSERT INTO LegameDocFonte (IDDoc, IDFnt) VALUES (?1, ?2)"),
                     {id, idFonte});
    }
    return id;
}

// ---------------------------------------------------------------------------------------------
// The synthetic archive

namespace {

const char* const kSurnames[] = {
    "Rossi",    "Bianchi",    "Ferrari",    "Esposito",   "Romano",   "Colombo",   "Ricci",
    "Marino",   "Greco",      "Bruno",      "Gallo",      "Conti",    "De Luca",   "Mancini",
    "Costa",    "Giordano",   "Rizzo",      "Lombardi",   "Moretti",  "Barbieri",  "Fontana",
    "Santoro",  "Mariani",    "Rinaldi",    "Caruso",     "Ferrara",  "Galli",     "Martini",
    "Leone",    "Longo",      "Gentile",    "Martinelli", "Vitale",   "Lombardo",  "Serra",
    "Coppola",  "De Santis",  "D'Angelo",   "Marchetti",  "Parisi",   "Villa",     "Conte",
    "Ferraro",  "Fabbri",     "Bianco",     "Marini",     "Grasso",   "Valentini", "Messina",
    "Sala",     "De Angelis", "Gatti",      "Pellegrini", "Palumbo",  "Sanna",     "Farina",
    "Rizzi",    "Monti",      "Cattaneo",   "Morelli",    "Amato",    "Silvestri", "Mazza",
    "Testa",    "Grassi",     "Pellegrino", "Carbone",    "Giuliani", "Benedetti", "Barone",
    "Rossetti", "Caputo",     "Montanari",  "Guerra",     "Palmieri", "Bernardi",  "Martino",
    "Fiore",    "De Rosa",    "Ferri",      "Lucchetti",  "Nicolò",   "Sartori",   "Pagano",
    "Orlandi",
};
const char* const kNames[] = {
    "Giuseppe", "Maria", "Giovanni",  "Anna",     "Antonio", "Francesca", "Mario",    "Laura",
    "Luigi",    "Paola", "Francesco", "Giulia",   "Niccolò", "Lucia",     "Andrea",   "Chiara",
    "Pietro",   "Elena", "Stefano",   "Federica", "Tommaso", "Silvia",    "Raffaele", "Irene"};
const char* const kWords[] = {
    "responsabilità",
    "contratto",
    "proprietà",
    "società",
    "diritto",
    "giurisprudenza",
    "legittimità",
    "costituzionalità",
    "libertà",
    "città",
    "attività",
    "pubblica",
    "amministrazione",
    "sentenza",
    "Corte",
    "Cassazione",
    "danno",
    "risarcimento",
    "obbligazioni",
    "successioni",
    "famiglia",
    "lavoro",
    "sciopero",
    "impresa",
    "concorrenza",
    "mercato",
    "appalto",
    "procedimento",
    "processo",
    "tutela",
    "cautelare",
    "esecuzione",
    "fallimento",
    "crisi",
    "consumatore",
    "privacy",
    "dati",
    "personali",
    "ambiente",
    "urbanistica",
    "tributi",
    "IVA",
    "reato",
    "pena",
    "colpa",
    "dolo",
    "perché",
    "così",
    "né",
    "può",
    "è",
    "più",
    "però",
    "nell'ambito",
    "dell'Unione",
    "europea",
    "CEDU",
    "l'appalto",
    "sull'art.",
    "d.lgs.",
};

// Words are drawn with replacement, joined by spaces, and the first character is upper-cased;
// every caller here passes a count of at least one.
QString words(QRandomGenerator& rng, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf8(kWords[rng.bounded(int(std::size(kWords)))]);
    QString s = out.join(QLatin1Char(' '));
    s[0] = s[0].toUpper();
    return s;
}

// The array size is deduced, so any of the fixed lists can be drawn from uniformly.
template <typename T, size_t N> QString pick(QRandomGenerator& rng, const T (&list)[N])
{
    return QString::fromUtf8(list[rng.bounded(int(N))]);
}

QString two(int n)
{
    // Pads to two digits: 7 gives "07", 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

qint64 countRows(db::Database& db, const QString& table)
{
    db::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + db::quoteIdentifier(table));
    // COUNT(*) always returns one row, so the value is read without a loop.
    return rs.value(QStringLiteral("n")).toLongLong();
}

// Each query passed here aliases its key column as k, which is the only column read.
QVector<qint64> keys(db::Database& db, const QString& sql)
{
    QVector<qint64> out;
    db::Recordset rs = db.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(QStringLiteral("k")).toLongLong();
    return out;
}

QVariantMap randomSource(QRandomGenerator& rng, const QVector<qint64>& interne,
                         const QVector<qint64>& com, const QVector<qint64>& intl,
                         const QVector<qint64>& can)
{
    static const char* const kItTypes[] = {"LIO",  "LIC",  "LICO", "LIR",
                                           "GICC", "GICO", "GIA",  "GIT"};
    // Family 0 to 5 (six in ten) gives Italian sources, 6 and 7 European ones, 8 international, 9
    // the remaining kinds.
    const int family = rng.bounded(10);
    QVariantMap s;
    const int year = 1950 + rng.bounded(75);
    s[QStringLiteral("anno")] = QString::number(year);
    s[QStringLiteral("mese")] = QString::number(1 + rng.bounded(12));
    // Days stop at 28, so every drawn date exists in any month.
    s[QStringLiteral("giorno")] = QString::number(1 + rng.bounded(28));
    s[QStringLiteral("numero")] = QString::number(1 + rng.bounded(900));
    QString tp;
    qint64 fonte = 0;
    if (family < 6) { // Italian legislation and case law
        tp = pick(rng, kItTypes);
        fonte = interne[rng.bounded(int(interne.size()))];
        s[QStringLiteral("articolo")] = QString::number(1 + rng.bounded(2000));
        // One Italian source in three also gets a paragraph number.
        if (rng.bounded(3) == 0)
            s[QStringLiteral("comma")] = QString::number(1 + rng.bounded(12));
    } else if (family < 8) {
        tp = rng.bounded(2) ? QStringLiteral("NIC") : QStringLiteral("GEC");
        fonte = com[rng.bounded(int(com.size()))];
    } else if (family == 8) {
        tp = rng.bounded(2) ? QStringLiteral("NIT") : QStringLiteral("GEI");
        fonte = intl[rng.bounded(int(intl.size()))];
    } else {
        static const char* const kOther[] = {"FCC", "FCG", "NS", "GS", "FSCC"};
        tp = pick(rng, kOther);
        // Only the two canon types take a canon source key; NS, GS and FSCC keep fonte 0.
        fonte = tp.startsWith(QLatin1String("FC")) ? can[rng.bounded(int(can.size()))] : 0;
        if (tp == QLatin1String("NS") || tp == QLatin1String("GS"))
            s[QStringLiteral("IDStato")] = 1 + rng.bounded(20);
    }
    s[QStringLiteral("tp")] = tp;
    s[QStringLiteral("fonte")] = fonte;
    // The first arg fills %1 to %3 and the next two fill %4 and %5: type LIO, 5 March 1987, number
    // 42 give "LIO 5/3/1987 n. 42".
    s[QStringLiteral("testo")] =
        QStringLiteral("%1 %2/%3/%4 n. %5")
            .arg(tp, s[QStringLiteral("giorno")].toString(), s[QStringLiteral("mese")].toString())
            .arg(year)
            .arg(s[QStringLiteral("numero")].toString());
    return s;
}

} // namespace

SyntheticStats generateSyntheticArchive(const QString& path, const QString& templatePath,
                                        int documents, quint32 seed)
{
    // Any earlier file at the path is removed first, since the copy does not overwrite.
    QFile::remove(path);
    if (!QFile::copy(templatePath, path))
        throw Error(ErrDatabaseNotFound, templatePath);
    // The copy is made writable by its owner whatever permissions it came with.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    auto db = openArchive(path);
    QRandomGenerator rng(seed);
    ArchiveBuilder b(*db);

    const QVector<qint64> riviste =
        keys(*db, QStringLiteral("SELECT IDRivista AS k FROM TabRivista"));
    const QVector<qint64> classiS =
        keys(*db, QStringLiteral("SELECT IDClasseS AS k FROM \"TabClasse2000-S\""));
    const QVector<qint64> classiD =
        keys(*db, QStringLiteral("SELECT IDClasseD AS k FROM \"TabClasse2000-D\""));
    const QVector<qint64> classi1999 =
        keys(*db, QStringLiteral("SELECT IDClasse1999 AS k FROM TabClasse1999"));
    const QVector<qint64> interne =
        keys(*db, QStringLiteral("SELECT IDFonteInterna AS k FROM TabFonteInterna"));
    const QVector<qint64> com =
        keys(*db, QStringLiteral("SELECT IDFonteCom AS k FROM TabFonteCom"));
    const QVector<qint64> intl =
        keys(*db, QStringLiteral("SELECT IDFonteInt AS k FROM TabFonteInt"));
    const QVector<qint64> can =
        keys(*db, QStringLiteral("SELECT IDFonteCan AS k FROM TabFonteCan"));
    // Every draw below indexes these lists with bounded(size), so an empty reference table stops
    // the build before any write.
    if (riviste.isEmpty() || classiS.isEmpty() || classiD.isEmpty() || interne.isEmpty() ||
        com.isEmpty() || intl.isEmpty() || can.isEmpty() || classi1999.isEmpty())
        throw Error(ErrObjectNotFound, QStringLiteral("dati di riferimento"));

    // Everything up to the index update is one transaction, committed only after all documents are
    // written.
    db::Transaction t(*db);
    // The delivery code carries the seed modulo 1000, zero-padded: seed 42 gives "SIN042", seed
    // 12345 gives "SIN345".
    b.setInfo(QStringLiteral("SIN%1").arg(seed % 1000, 3, 10, QLatin1Char('0')),
              QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("2026"));

    // A pool of issues that several documents share, and of authors that recur.
    QVector<IssueRow> issues;
    // About one issue per six documents, at least one: 60 documents give 10 issues, 3 give 1.
    const int issueCount = std::max(1, documents / 6);
    for (int i = 0; i < issueCount; ++i) {
        IssueRow r;
        r.idRivista = riviste[rng.bounded(int(riviste.size()))];
        const int year = 1995 + rng.bounded(31);
        r.annata = QString::number(year);
        r.fascicolo = QString::number(1 + rng.bounded(12));
        if (rng.bounded(4) == 0)
            r.parte = QStringLiteral("I");
        // The day part is always 00; the month and year follow the drawn volume year.
        r.data = QStringLiteral("00/%1/%2").arg(two(1 + rng.bounded(12))).arg(year);
        issues << r;
    }
    QVector<AuthorRow> authors;
    // At least four authors, else one per three documents; duplicate draws collapse into one row
    // through findOrAddAuthor, so the final author count can be lower.
    const int authorCount = std::max(4, documents / 3);
    for (int i = 0; i < authorCount; ++i) {
        AuthorRow a;
        a.primo = pick(rng, kSurnames);
        // One author in thirty is a collective body: no second element, so it is stored as
        // collective.
        if (rng.bounded(30) == 0)
            a.primo = QStringLiteral("Associazione ") + words(rng, 2);
        else
            a.secondo = pick(rng, kNames);
        authors << a;
    }
    // Sources cited again by other documents are shared rows.
    QVector<qint64> sharedSources;

    for (int d = 0; d < documents; ++d) {
        DocumentRow doc;
        doc.issue = issues[rng.bounded(int(issues.size()))];
        const int first = 1 + rng.bounded(900);
        // A first page of 120 with an extra 15 gives "120-135"; the span runs from 0 to 39 pages.
        doc.pagine = QStringLiteral("%1-%2").arg(first).arg(first + rng.bounded(40));
        doc.lin = rng.bounded(8) == 0 ? QStringLiteral("01") : QStringLiteral("00");
        doc.bib = QString::number(rng.bounded(4));
        doc.td = two(1 + rng.bounded(12));
        // The abstract type is one of 400, 500 and so on up to 900.
        doc.tabs = QString::number(400 + 100 * rng.bounded(6));
        const int nAuthors = 1 + rng.bounded(3);
        for (int i = 0; i < nAuthors; ++i) {
            AuthorRow a = authors[rng.bounded(int(authors.size()))];
            // One author link in six is not marked as author.
            a.autore = rng.bounded(6) != 0;
            doc.authors << a;
        }
        // Each document starts with a type "0" text of 4 to 11 words, followed by 2 to 5 longer
        // texts ending with a period.
        doc.texts << TextRow{QStringLiteral("0"), words(rng, 4 + rng.bounded(8))};
        const int nTexts = 2 + rng.bounded(4);
        static const char* const kTipi[] = {"1", "2", "3", "4", "5", "7", "8"};
        for (int i = 0; i < nTexts; ++i)
            doc.texts << TextRow{pick(rng, kTipi),
                                 words(rng, 20 + rng.bounded(60)) + QLatin1Char('.')};
        // Every issue in the pool has a volume year, so the dereference always finds a value.
        const int year = doc.issue->annata->toInt();
        const int nClasses = 2 + rng.bounded(7);
        for (int i = 0; i < nClasses; ++i) {
            // Volume years from 2000 on use the 2000 classification, earlier ones (1995 to 1999)
            // the 1999 one.
            if (year >= 2000) {
                ClassRow c;
                c.idS = classiS[rng.bounded(int(classiS.size()))];
                // One class in eight is free text with check 2 or 3 and no second-level key; the
                // others take a second-level key and check 1 one time in ten, else 0.
                if (rng.bounded(8) == 0) {
                    c.libero = words(rng, 1);
                    c.check = QString::number(2 + rng.bounded(2));
                } else {
                    c.idD = classiD[rng.bounded(int(classiD.size()))];
                    c.check = rng.bounded(10) == 0 ? QStringLiteral("1") : QStringLiteral("0");
                }
                doc.classes2000 << c;
            } else {
                doc.classes1999 << classi1999[rng.bounded(int(classi1999.size()))];
            }
        }
        const int nSources = 2 + rng.bounded(7);
        for (int i = 0; i < nSources; ++i) {
            // Once a source exists, each further citation has a one-in-four chance of reusing an
            // earlier source instead of creating a new one.
            if (!sharedSources.isEmpty() && rng.bounded(4) == 0) {
                doc.sources << QVariantMap{{QStringLiteral("IDFonte"),
                                            sharedSources[rng.bounded(int(sharedSources.size()))]}};
            } else {
                const qint64 id = b.addSource(randomSource(rng, interne, com, intl, can));
                // New sources join the shared pool at once and may be reused later in the same
                // document.
                sharedSources << id;
                doc.sources << QVariantMap{{QStringLiteral("IDFonte"), id}};
            }
        }
        // All sources are passed by IDFonte, so addDocument only links them.
        b.addDocument(doc);
    }
    // The texts noted by the archive go into the full-text index now, as the editor's first
    // search would take them.
    indicetesti::aggiorna(*db);
    t.commit();

    SyntheticStats stats;
    // Whole tables are counted, so any rows the template already held are included.
    stats.documents = int(countRows(*db, QStringLiteral("TabDocumento")));
    stats.issues = int(countRows(*db, QStringLiteral("TabRifBibl")));
    stats.authors = int(countRows(*db, QStringLiteral("TabResponsabilita")));
    stats.sources = int(countRows(*db, QStringLiteral("TabFonte")));
    db->close();
    return stats;
}

} // namespace velk::test
