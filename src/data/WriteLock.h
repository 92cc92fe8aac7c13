#pragma once
// Work that must not run twice at once across users: drawing the next site
// code of a client, numbering company marks on a site, replacing one
// element's rows. The lock is held until the current transaction ends.
// SQLite serialises every writer already (immediate transactions); on a
// server the lock is a transaction-level advisory lock on the named key.
#include <QString>

namespace cv {

class Database;

// Waits until no other session holds `key` in its transaction, then holds
// it until this one commits or rolls back. Call inside a Transaction.
void holdUntilCommit(const Database& db, const QString& key);

} // namespace cv
