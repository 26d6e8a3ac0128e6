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

} // namespace

db::DatabasePtr openArchive(const QString& path)
{
    db::DatabasePtr db = db::Database::open(path);
    const int version = int(db->pragmaValue(QStringLiteral("user_version"))->toLongLong());
    if (version > schema::kSchemaVersion) {
        db->close();
        throw Error(ErrNewerArchive, path);
    }
    if (version < schema::kSchemaVersion) {
        db::Transaction t(*db);
        migrate(*db, version);
        db->execute(QStringLiteral("PRAGMA user_version = %1").arg(schema::kSchemaVersion));
        t.commit();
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
