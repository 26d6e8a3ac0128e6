#include "model/archive.h"

#include "model/schema.h"
#include "platform/errors.h"

namespace velk {

namespace {

void migrate(db::Database& db, int fromVersion)
{
    // Version 1 is the first layout; later versions add their steps here, one per version,
    // each in its own transaction.
    Q_UNUSED(db);
    Q_UNUSED(fromVersion);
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
        if (version < schema::kSchemaVersion) {
            db::Transaction t(*db);
            migrate(*db, version);
            db->execute(QStringLiteral("PRAGMA user_version = %1").arg(schema::kSchemaVersion));
            t.commit();
        }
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
