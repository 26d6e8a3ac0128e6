#include "model/archive.h"

#include "model/indicetesti.h"
#include "model/schema.h"
#include "platform/errors.h"

namespace velk {

namespace {

// Brings an archive of an older layout up to this one, inside the caller's transaction: one
// step per version.
void migrate(db::Database& db, int fromVersion)
{
    if (fromVersion < 2) {
        // The indexes that cover the save's lookups.
        QString sql;
        for (const schema::Table& table : schema::archiveTables())
            sql += schema::createIndexesSql(table, true);
        for (const QString& statement : sql.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            db.execute(statement);
    }
    if (fromVersion < 3) {
        // The full-text indexes become contentless, and the archive notes itself what they
        // must follow: whatever an older layout had is made again from the texts.
        indicetesti::ricostruisci(db);
    }
    if (fromVersion < 4) {
        // The index of the sources' citations, which the save's search for an identical
        // source seeks.
        const schema::Table* fonti = schema::findTable(QStringLiteral("TabFonte"));
        for (const QString& statement :
             schema::createIndexesSql(*fonti, true).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            db.execute(statement);
    }
}

[[noreturn]] void throwDamaged(const QString& path, const QString& what)
{
    throw Error(
        ErrDamagedArchive, path,
        QStringLiteral("L'archivio '%1' è danneggiato e non può essere usato: %2").arg(path, what));
}

// Every table and column the program reads or writes is there, as the program describes them;
// a missing one is told now rather than by the command that first needs it. The delivery row's
// usage flags may be missing: archives made before them work without.
void checkSchema(const db::Database& db)
{
    const QStringList& optional = schema::usageFlagColumns();
    for (const schema::Table& table : schema::archiveTables()) {
        if (!db.tableExists(table.name))
            throwDamaged(db.path(), QStringLiteral("manca la tabella '%1'.").arg(table.name));
        const auto info = db.tableInfo(table.name);
        for (const schema::Column& column : table.columns) {
            if (info->columnIndex(column.name) < 0 &&
                !(table.name == QLatin1String("TabInfo") && optional.contains(column.name)))
                throwDamaged(db.path(), QStringLiteral("nella tabella '%1' manca la colonna '%2'.")
                                            .arg(table.name, column.name));
        }
    }
}

// Every index of the layout is there as the program makes it: one dropped (with the shell, or by
// an older tool) or made otherwise is made again, since the save's statements seek through them
// by name. Inside the caller's transaction; an open with nothing to mend writes nothing.
void restoreIndexes(db::Database& db)
{
    for (const schema::Table& table : schema::archiveTables()) {
        for (const schema::Index& index : table.indexes) {
            const QString name = schema::indexName(table, index);
            const QString sql = schema::createIndexSql(table, index);
            db::Statement st(
                db,
                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1"),
                {name});
            const bool present = st.step();
            if (present && st.column(0).toString() == sql)
                continue;
            try {
                if (present)
                    db.execute(QStringLiteral("DROP INDEX ") + db::quoteIdentifier(name));
                db.execute(sql);
            } catch (const Error& e) {
                if (e.number() != ErrEngine && e.number() != ErrDamagedArchive)
                    throw;
                throwDamaged(db.path(),
                             QStringLiteral("l'indice '%1' non si può ricreare.").arg(name));
            }
        }
    }
}

} // namespace

db::DatabasePtr openArchive(const QString& path)
{
    db::DatabasePtr db = db::Database::open(path);
    try {
        const int version = int(db->pragmaValue(QStringLiteral("user_version"))->toLongLong());
        if (version > schema::kSchemaVersion)
            throw Error(ErrNewerArchive, path);
        // Before any change: a damaged archive stays as it was.
        checkSchema(*db);
        // All or nothing: a step that fails leaves the file as it was.
        db::Transaction t(*db);
        if (version < schema::kSchemaVersion) {
            migrate(*db, version);
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(schema::kSchemaVersion));
        }
        // The indexes are derived data: whatever is wrong with them is mended now, from the
        // tables. Texts that cannot be read are the archive's own damage.
        restoreIndexes(*db);
        try {
            indicetesti::verifica(*db);
        } catch (const Error& e) {
            if (e.number() != ErrDamagedArchive && e.number() != ErrEngine)
                throw;
            throwDamaged(path, QStringLiteral("i testi dei documenti non si possono leggere."));
        }
        t.commit();
    } catch (...) {
        db->close();
        throw;
    }
    return db;
}

db::DatabasePtr createArchive(const QString& path)
{
    db::DatabasePtr db = db::Database::open(path, db::Database::OpenMode::Create);
    schema::createArchiveSchema(*db);
    return db;
}

} // namespace velk
