/*
 * On PostgreSQL, takes a transaction-level advisory lock on a hash of the key; on other engines it
 * does nothing.
 */
#include "data/WriteLock.h"

#include "data/Database.h"

namespace cv {

void holdUntilCommit(const Database& db, const QString& key)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    db.scalar(QStringLiteral("Select pg_advisory_xact_lock(hashtextextended(?, 0))"), {key});
}

} // namespace cv
