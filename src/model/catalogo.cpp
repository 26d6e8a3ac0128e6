/*
 * Describes the catalogue's three tables and creates or opens the catalogue file.
 * costruisciTabelle builds the table list once, and tabelle() caches it. creaCatalogo turns that
 * list into one script that creates the tables and sets the application id and user_version
 * between BEGIN and COMMIT. apriCatalogo opens the file in catalogue mode, rewords a
 * not-an-archive error to name the path, and refuses a layout newer than kSchemaVersion.
 */
#include "model/catalogo.h"

#include "platform/errors.h"

#include <QDate>

namespace velk::catalogo {

namespace {

// The third member of the column is left empty.
schema::Column colonna(const char* nome, schema::ColumnType tipo)
{
    return {QString::fromLatin1(nome), tipo, {}};
}

QVector<schema::Table> costruisciTabelle()
{
    using schema::ColumnType;
    // The act's columns, shared by tabCatalogo and tabCatalogoRidotta, so both tables list them in
    // the same order.
    const QVector<schema::Column> atto = {colonna("titolo", ColumnType::Text),
                                          colonna("anno", ColumnType::Long),
                                          colonna("numero", ColumnType::Text),
                                          colonna("abbreviazione", ColumnType::Text),
                                          colonna("promulgazione", ColumnType::Text),
                                          colonna("estremi", ColumnType::Text),
                                          colonna("pd", ColumnType::Text)};

    schema::Table catalogo{kTabCatalogo,
                           {colonna("id", ColumnType::Long)},
                           QStringLiteral("id"),
                           // The searches go by date, or by kind and year.
                           {{QStringLiteral("PD"), {QStringLiteral("pd")}},
                            {QStringLiteral("Promulgazione"),
                             {QStringLiteral("promulgazione"), QStringLiteral("numero")}},
                            {QStringLiteral("Abbreviazione"),
                             {QStringLiteral("abbreviazione"), QStringLiteral("anno")}}}};
    // Appended after id, so id stays the first column of tabCatalogo.
    catalogo.columns += atto;
    return {catalogo,
            {kTabPD, {colonna("pd", ColumnType::Text)}, {}, {}},
            {kTabCatalogoRidotta, atto, {}, {}}};
}

} // namespace

const QVector<schema::Table>& tabelle()
{
    // The static local is built on the first call only; every later call returns the same vector.
    static const QVector<schema::Table> t = costruisciTabelle();
    return t;
}

QString testoPromulgazione(const QVariant& promulgazione)
{
    // Only an ISO text parses: "2001-12-31" gives "31/12/2001", while a null value or "31/12/2001"
    // gives an invalid date and so the empty string.
    const QDate data = QDate::fromString(promulgazione.toString(), Qt::ISODate);
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

db::DatabasePtr creaCatalogo(const QString& path)
{
    db::DatabasePtr db = db::Database::open(path, db::Database::OpenMode::Create);
    QString sql = QStringLiteral("BEGIN;\n");
    for (const schema::Table& t : tabelle())
        sql += schema::createTableSql(t);
    // user_version records the layout, which apriCatalogo compares against kSchemaVersion on
    // opening.
    sql += QStringLiteral("PRAGMA application_id = %1;\nPRAGMA user_version = %2;\nCOMMIT;\n")
               .arg(db::kCatalogueApplicationId)
               .arg(kSchemaVersion);
    db->executeScript(sql);
    return db;
}

db::DatabasePtr apriCatalogo(const QString& path)
{
    db::DatabasePtr db;
    try {
        db = db::Database::open(path, db::Database::OpenMode::Catalogue);
    } catch (const Error& e) {
        // Any other error, such as a missing file, passes through unchanged.
        if (e.number() != ErrNotAnArchive)
            throw;
        throw Error(ErrNotAnArchive, path,
                    QStringLiteral("Formato di database non riconosciuto: '%1' non è il catalogo "
                                   "delle norme.")
                        .arg(path));
    }
    // Versions up to kSchemaVersion open as they are, with no migration step. A newer one closes
    // the handle before the error is thrown.
    if (db->pragmaValue(QStringLiteral("user_version"))->toLongLong() > kSchemaVersion) {
        db->close();
        throw Error(ErrNewerArchive, path,
                    QStringLiteral("Il catalogo '%1' è stato creato da una versione più recente "
                                   "del programma.")
                        .arg(path));
    }
    return db;
}

} // namespace velk::catalogo
