/*
 * Describes the archive's tables as data and turns that description into SQLite statements. Each
 * table has columns, each with a kind and a default, plus an optional key column and named
 * indexes. buildTables fills the list once; archiveTables keeps it for the program's lifetime, and
 * findTable searches it by name. declaration and indexStatement render a single column or index,
 * and createTableSql joins them for one table. createArchiveSchema concatenates every table's
 * statements and the text-index statements of indicetesti into one transaction, which also records
 * the schema version.
 */
#include "model/schema.h"

#include "model/indicetesti.h"
#include "platform/database.h"

namespace velk::schema {

namespace {

// The default is SQL text pasted verbatim after DEFAULT. An empty default, which counter and memo
// always have, produces no DEFAULT clause, so longCol("IDRifBibl", "0") renders as INTEGER DEFAULT
// 0.
Column counter(const char* n)
{
    return {QString::fromLatin1(n), ColumnType::Counter, {}};
}
Column longCol(const char* n, const char* def = "")
{
    return {QString::fromLatin1(n), ColumnType::Long, QString::fromLatin1(def)};
}
Column number(const char* n, const char* def = "")
{
    return {QString::fromLatin1(n), ColumnType::Number, QString::fromLatin1(def)};
}
Column text(const char* n, const char* def = "")
{
    return {QString::fromLatin1(n), ColumnType::Text, QString::fromLatin1(def)};
}
Column memo(const char* n)
{
    return {QString::fromLatin1(n), ColumnType::Memo, {}};
}
// The default here is the unquoted number 0, unlike the TabInfo flags, whose '0' is a quoted text
// literal.
Column yesNo(const char* n)
{
    return {QString::fromLatin1(n), ColumnType::YesNo, QStringLiteral("0")};
}

// Index names repeat across tables: "IDDoc" alone appears in five link tables. indexName prefixes
// the table's name to keep them apart in the file.
Index index(const char* name, std::initializer_list<const char*> columns)
{
    Index i{QString::fromLatin1(name), {}};
    for (const char* c : columns)
        i.columns << QString::fromLatin1(c);
    return i;
}

// The order of this list is both the order in which createArchiveSchema creates the tables and the
// order in which findTable searches them.
QVector<Table> buildTables()
{
    QVector<Table> t;

    // Delivery data: one row.
    {
        // TabInfo has no key column, so createTableSql gives it no primary key. Its four delivery
        // columns come first, followed by the nine flags in usageFlagColumns order, for thirteen
        // columns in all.
        Table info{
            QStringLiteral("TabInfo"),
            {text("Consegna"), text("NumInizio"), text("IDCentroSpoglio"), text("AnnoProduzione")},
            {},
            {}};
        for (const QString& flag : usageFlagColumns())
            info.columns << Column{flag, ColumnType::Text, QStringLiteral("'0'")};
        t << info;
    }

    // Documents and their links.
    t << Table{QStringLiteral("TabDocumento"),
               {counter("IDDocumento"), longCol("IDRifBibl", "0"), text("pagine"), text("LIN"),
                text("lo"), text("lr"), text("la"), text("Bib"), text("td"), text("TAbs")},
               QStringLiteral("IDDocumento"),
               {index("IDRifBibl", {"IDRifBibl"})}};
    // The key is a counter, as in most data tables, so the counter's own declaration makes it the
    // primary key. The Fascicolo index leads with IDRivista, so a search that fixes the issue's
    // fields by equality can seek it.
    t << Table{QStringLiteral("TabRifBibl"),
               {counter("IDRifBibl"), longCol("IDRivista"), text("fascicolo"), text("annata"),
                text("volume"), text("parte"), text("serie"), text("supplemento"), text("sezione"),
                text("data")},
               QStringLiteral("IDRifBibl"),
               {index("IDRivista", {"IDRivista"}),
                // Covers the save's search for an identical issue.
                index("Fascicolo", {"IDRivista", "data", "fascicolo", "annata", "volume", "parte",
                                    "serie", "supplemento", "sezione"})}};
    // The text columns use NOCASE, so equality tests against PrimoElemento and SecondoElemento
    // treat "Abc" and "ABC" as the same value. The same names with a different flagCollettivo
    // count as another author.
    t << Table{QStringLiteral("TabResponsabilita"),
               {counter("IDResponsabilita"), text("PrimoElemento"), text("SecondoElemento"),
                yesNo("flagCollettivo")},
               QStringLiteral("IDResponsabilita"),
               {index("PrimoElemento", {"PrimoElemento"}),
                // Covers the save's search for an identical author.
                index("Nome", {"PrimoElemento", "SecondoElemento", "flagCollettivo"})}};
    // Link tables have an empty key and so no primary key or uniqueness: the schema itself accepts
    // a repeated (IDDoc, IDResponsabilita) pair.
    t << Table{QStringLiteral("LegameDocResp"),
               {longCol("IDDoc"), longCol("IDResponsabilita"), yesNo("flagAutore")},
               {},
               {index("IDDoc", {"IDDoc"}), index("IDResponsabilita", {"IDResponsabilita"})}};
    t << Table{QStringLiteral("TabTesto"),
               {counter("IDTesto"), memo("testo")},
               QStringLiteral("IDTesto"),
               {}};
    t << Table{QStringLiteral("LegameDocTesto"),
               {longCol("IDDoc"), longCol("IDTesto"), text("Tipo")},
               {},
               {index("IDDoc", {"IDDoc"}), index("IDTesto", {"IDTesto"})}};
    // Names containing a hyphen, such as IDClasse2000-S or TabClasse2000-S, are valid SQL only
    // because every identifier goes through db::quoteIdentifier.
    t << Table{QStringLiteral("TabClasse2000"),
               {counter("IDClasse2000"), longCol("IDClasse2000-S", "0"),
                longCol("IDClasse2000-D", "0"), text("classe2000-D"), text("Check")},
               QStringLiteral("IDClasse2000"),
               {index("IDClasse2000-S", {"IDClasse2000-S"}),
                // Covers the save's search for an identical pair.
                index("Coppia", {"IDClasse2000-S", "Check", "IDClasse2000-D", "classe2000-D"})}};
    t << Table{QStringLiteral("LegameDocClass"),
               {longCol("IDDoc"), longCol("IDClass")},
               {},
               {index("IDDoc", {"IDDoc"})}};
    t << Table{QStringLiteral("LegameDocClass1999"),
               {longCol("IDDoc"), longCol("IDClass")},
               {},
               {index("IDDoc", {"IDDoc"})}};
    // fonte and the eight ID columns default to 0, so a row inserted without them holds 0 rather
    // than NULL, and an equality search for an identical source can match it; NULL never equals
    // NULL. The text columns have no default.
    t << Table{QStringLiteral("TabFonte"),
               {counter("IDFonte"),
                text("tp"),
                text("testo"),
                text("articolo"),
                text("comma"),
                text("lettera"),
                text("numeroP"),
                text("allegato"),
                text("ripa"),
                text("ripc"),
                text("anno"),
                text("mese"),
                text("giorno"),
                text("numero"),
                text("altro"),
                yesNo("decreto"),
                yesNo("ordinanza"),
                number("fonte", "0"),
                longCol("IDRegione", "0"),
                longCol("IDProvincia", "0"),
                longCol("IDCitta", "0"),
                longCol("IDMinistero", "0"),
                longCol("IDAmministrazione", "0"),
                longCol("IDAutorita", "0"),
                longCol("IDSezione", "0"),
                longCol("IDStato", "0")},
               QStringLiteral("IDFonte"),
               {index("tp", {"tp", "fonte"}),
                // Covers the save's search for an identical source: the type and the keys
                // narrow, the texts are compared in the index.
                index("Identica", {"tp",
                                   "fonte",
                                   "IDRegione",
                                   "IDCitta",
                                   "IDProvincia",
                                   "IDMinistero",
                                   "IDAmministrazione",
                                   "IDAutorita",
                                   "IDSezione",
                                   "IDStato",
                                   "testo",
                                   "articolo",
                                   "comma",
                                   "lettera",
                                   "allegato",
                                   "ripa",
                                   "ripc",
                                   "numero",
                                   "numeroP",
                                   "giorno",
                                   "anno",
                                   "mese",
                                   "altro"}),
                // Lets the same search seek the citation itself: of the sources of one type
                // and one name only those with this text are compared.
                index("Citazione", {"testo", "tp"})}};
    t << Table{QStringLiteral("LegameDocFonte"),
               {longCol("IDDoc"), longCol("IDFnt")},
               {},
               {index("IDDoc", {"IDDoc"})}};

    // Reference tables.
    t << Table{
        QStringLiteral("TabRivista"),
        {longCol("IDRivista"), text("Cper"), text("TitoloRivista"), longCol("IDPeriodicita")},
        QStringLiteral("IDRivista"),
        {index("cper", {"Cper"})}};
    t << Table{QStringLiteral("TabPeriodicita"),
               {longCol("IDPeriodicita"), text("Periodicita")},
               QStringLiteral("IDPeriodicita"),
               {}};
    // A text key renders as TEXT COLLATE NOCASE PRIMARY KEY, so two codes that differ only in
    // ASCII case collide as duplicates.
    t << Table{QStringLiteral("TabLingua"),
               {text("idLingua"), text("Lingua")},
               QStringLiteral("idLingua"),
               {}};
    t << Table{
        QStringLiteral("TabTipoDoc"), {text("IDTD"), text("TipoDoc")}, QStringLiteral("IDTD"), {}};
    t << Table{QStringLiteral("TabTAbs"),
               {text("IDTAbs"), text("TipoAbstract")},
               QStringLiteral("IDTAbs"),
               {}};
    t << Table{QStringLiteral("TabBib"),
               {text("IDBib"), text("TipoBibliografia")},
               QStringLiteral("IDBib"),
               {}};
    t << Table{
        QStringLiteral("TabClasse2000-S"),
        {counter("IDClasseS"), text("CodiceS"), text("sigla"), text("SiglaC"), text("descrizione")},
        QStringLiteral("IDClasseS"),
        {index("CodiceS", {"CodiceS"})}};
    t << Table{QStringLiteral("TabClasse2000-D"),
               {counter("IDClasseD"), text("CodiceD"), text("descrizione")},
               QStringLiteral("IDClasseD"),
               {index("CodiceD", {"CodiceD"})}};
    // TabLegameDS and TabLegameDSA both have an index named NS; in the file they become
    // TabLegameDS.NS and TabLegameDSA.NS.
    t << Table{
        QStringLiteral("TabLegameDS"), {text("NS"), text("nD")}, {}, {index("NS", {"NS", "nD"})}};
    t << Table{QStringLiteral("TabLegameDSA"), {text("NS"), text("nD")}, {}, {index("NS", {"NS"})}};
    t << Table{QStringLiteral("TabClasse1999"),
               {longCol("IDClasse1999"), text("Codice"), text("descrizione"), longCol("ID_PADRE")},
               QStringLiteral("IDClasse1999"),
               {index("Codice", {"Codice"})}};
    t << Table{
        QStringLiteral("TabFonteInterna"),
        {longCol("IDFonteInterna"), text("FonteNorm"), text("liv1"), text("liv2"), text("URN")},
        QStringLiteral("IDFonteInterna"),
        {index("FonteNorm", {"FonteNorm"})}};
    t << Table{QStringLiteral("TabFonteCom"),
               {longCol("IDFonteCom"), text("FonteCom"), number("Tipo"), text("Settore"),
                text("Codice"), text("AnnoF")},
               QStringLiteral("IDFonteCom"),
               {index("FonteCom", {"FonteCom"})}};
    t << Table{QStringLiteral("TabFonteInt"),
               {longCol("IDFonteInt"), text("FonteInt"), number("Tipo"), text("Fonte")},
               QStringLiteral("IDFonteInt"),
               {index("FonteInt", {"FonteInt"}), index("Fonte", {"Fonte"})}};
    t << Table{QStringLiteral("TabFonteCan"),
               {longCol("IDFonteCan"), text("FonteCan"), number("Tipo")},
               QStringLiteral("IDFonteCan"),
               {index("FonteCan", {"FonteCan"})}};
    t << Table{QStringLiteral("TabRegione"),
               {longCol("IDRegione"), text("CodRegione"), text("regione"), text("codRegioneURN")},
               QStringLiteral("IDRegione"),
               {index("CodRegione", {"CodRegione"})}};
    t << Table{QStringLiteral("TabProvincia"),
               {longCol("IDProvincia"), text("CodProvincia"), text("provincia")},
               QStringLiteral("IDProvincia"),
               {index("CodProvincia", {"CodProvincia"})}};
    // idnit is built with number(), which renders the same INTEGER type as longCol, so it too
    // becomes INTEGER PRIMARY KEY.
    t << Table{QStringLiteral("TabNIT"),
               {number("idnit"), text("fonte"), text("nit"), text("numero"), text("descrizione"),
                text("data")},
               QStringLiteral("idnit"),
               {}};

    // Lookup tables that grow during data entry.
    t << Table{QStringLiteral("TabCitta"),
               {counter("IDCitta"), text("citta"), number("nuovo", "0")},
               QStringLiteral("IDCitta"),
               {index("Citta", {"citta"})}};
    // These growing lookup tables use counter keys, so rows added during data entry get new IDs
    // that are never reused after a delete. Each nuovo column defaults to 0.
    t << Table{
        QStringLiteral("TabMinistero"),
        {counter("IDMinistero"), text("MinisteroNorm"), text("ministero"), number("nuovo", "0")},
        QStringLiteral("IDMinistero"),
        {index("MinisteroNorm", {"MinisteroNorm"})}};
    t << Table{QStringLiteral("TabAmministrazione"),
               {counter("IDAmministrazione"), text("AmministrazioneNorm"), text("amministrazione"),
                number("nuovo", "0")},
               QStringLiteral("IDAmministrazione"),
               {index("AmministrazioneNorm", {"AmministrazioneNorm"})}};
    t << Table{
        QStringLiteral("TabAutorita"),
        {counter("IDAutorita"), text("AutoritaNorm"), text("autorita"), number("nuovo", "0")},
        QStringLiteral("IDAutorita"),
        {index("AutoritaNorm", {"AutoritaNorm"})}};
    t << Table{QStringLiteral("TabSezione"),
               {counter("IDSez"), text("sigla"), text("sezione"), number("nuovo", "0")},
               QStringLiteral("IDSez"),
               {index("Sigla", {"sigla"})}};
    t << Table{QStringLiteral("TabStato"),
               {counter("IDStato"), text("stato"), number("nuovo", "0")},
               QStringLiteral("IDStato"),
               {index("Stato", {"stato"})}};
    return t;
}

// Renders one column definition: the quoted name, the type, then PRIMARY KEY when isKey is set,
// then any default. text("pagine") gives TEXT COLLATE NOCASE.
QString declaration(const Column& c, bool isKey)
{
    QString sql = db::quoteIdentifier(c.name) + QLatin1Char(' ');
    switch (c.type) {
    // The counter case returns early, so isKey and any default are ignored. The type is exactly
    // INTEGER PRIMARY KEY, the only form on which SQLite allows AUTOINCREMENT.
    case ColumnType::Counter:
        // AUTOINCREMENT: a key freed by a delete is never handed out again.
        return sql + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Long:
    case ColumnType::Number:
        sql += QStringLiteral("INTEGER");
        break;
    case ColumnType::Text:
    case ColumnType::Memo:
        // NOCASE folds only ASCII letters, so comparisons, sorting and indexes ignore case for A–Z
        // but still tell "È" from "è".
        sql += QStringLiteral("TEXT COLLATE NOCASE");
        break;
    case ColumnType::YesNo:
        // SQLite has no boolean storage class: a column declared BOOLEAN gets NUMERIC affinity.
        sql += QStringLiteral("BOOLEAN");
        break;
    }
    if (isKey)
        sql += QStringLiteral(" PRIMARY KEY");
    // The default is pasted in unquoted, so a text default must carry its own quotes, as TabInfo's
    // '0' does.
    if (!c.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + c.defaultValue;
    return sql;
}

// The file keeps the statement without "IF NOT EXISTS": both forms leave the same text there.
QString indexStatement(const Table& table, const Index& index, bool ifMissing)
{
    // For TabCitta's Citta index with ifMissing set, the result is CREATE INDEX IF NOT EXISTS
    // TabCitta.Citta ON TabCitta (citta), with each identifier quoted.
    QStringList cols;
    for (const QString& c : index.columns)
        cols << db::quoteIdentifier(c);
    return QStringLiteral("CREATE INDEX %1%2 ON %3 (%4)")
        .arg(ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(),
             db::quoteIdentifier(indexName(table, index)), db::quoteIdentifier(table.name),
             cols.join(QStringLiteral(", ")));
}

} // namespace

// Nine flags, built once. They are appended to TabInfo in this order, as text columns that default
// to '0'.
const QStringList& usageFlagColumns()
{
    static const QStringList flags = {QStringLiteral("Storico"),
                                      QStringLiteral("CELEX"),
                                      QStringLiteral("StampaCompleta"),
                                      QStringLiteral("StampaSoloTesto"),
                                      QStringLiteral("StampaConsistenze"),
                                      QStringLiteral("StampaProspetto"),
                                      QStringLiteral("VisualizzaErroriGenerici"),
                                      QStringLiteral("VisualizzaErroriClasse"),
                                      QStringLiteral("VisualizzaErroriFonti")};
    return flags;
}

const QVector<Table>& archiveTables()
{
    // A function-local static, built on the first call and never changed afterwards, so references
    // to it and the pointers returned by findTable stay valid for the program's lifetime.
    static const QVector<Table> tables = buildTables();
    return tables;
}

const Table* findTable(const QString& name)
{
    // The comparison ignores case, so "tabdocumento" finds TabDocumento. The first match in list
    // order wins, and nullptr means no table has that name.
    for (const Table& t : archiveTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The IDDoc index of LegameDocFonte, for example, becomes LegameDocFonte.IDDoc.
QString indexName(const Table& table, const Index& index)
{
    // Index names are one namespace in the file: each carries its table's name.
    return table.name + QLatin1Char('.') + index.name;
}

QString createIndexSql(const Table& table, const Index& index)
{
    // There is no IF NOT EXISTS here, so running the statement when the index already exists makes
    // SQLite fail.
    return indexStatement(table, index, false);
}

// Each statement ends in ";\n", ready to be appended to a script. A table without indexes, such as
// TabTesto, gives the empty text. With ifMissing set, an existing file gains only the indexes it
// lacks.
QString createIndexesSql(const Table& table, bool ifMissing)
{
    QString sql;
    for (const Index& i : table.indexes)
        sql += indexStatement(table, i, ifMissing) + QStringLiteral(";\n");
    return sql;
}

// The key column gets PRIMARY KEY unless it is a counter, which declares its own. An empty key
// matches no column name, so link tables get none. TabLingua renders as idLingua TEXT COLLATE
// NOCASE PRIMARY KEY, Lingua TEXT COLLATE NOCASE.
QString createTableSql(const Table& table)
{
    QStringList columns;
    for (const Column& c : table.columns)
        columns << declaration(c, c.name == table.key && c.type != ColumnType::Counter);
    return QStringLiteral("CREATE TABLE %1 (%2);\n")
               .arg(db::quoteIdentifier(table.name), columns.join(QStringLiteral(", "))) +
           createIndexesSql(table, false);
}

// The whole layout is one script between BEGIN and COMMIT: the tables with their indexes, the
// text-index statements, then the version.
void createArchiveSchema(db::Database& db)
{
    QString sql = QStringLiteral("BEGIN;\n");
    for (const Table& t : archiveTables())
        sql += createTableSql(t);
    // These statements come after the tables because SQLite refuses to create a trigger on a table
    // that does not exist yet, and these triggers watch the texts, their links and the documents.
    for (const QString& indice : indicetesti::sqlCreazione())
        sql += indice + QStringLiteral(";\n");
    sql += QStringLiteral("PRAGMA user_version = %1;\nCOMMIT;\n").arg(kSchemaVersion);
    db.executeScript(sql);
}

} // namespace velk::schema
