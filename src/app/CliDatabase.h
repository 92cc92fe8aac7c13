#pragma once
// How the commands reach the folder's main database: those that may write
// refuse a damaged file; those that only read open it for reading, so they
// work on a read-only or damaged file and never change it. And the checks a
// command makes before it acts: key names within the editor's limits, and
// the client, site, list or element it names actually stored.
#include "app/CliCommands.h"
#include "barlist/ListKey.h"

#include <optional>

namespace cv {

class Database;

// Prints why and returns false when the database is missing, cannot be
// opened or (for writing) fails the integrity check.
bool openMainForWriting(CliEnv& env, Database& db, const QString& command);
bool openMainForReading(CliEnv& env, Database& db, const QString& command);

// A name given for a key column: the error when it is longer than the
// editor's box takes (`what` names it: "la cartavarra", "el elemento").
std::optional<QString> keyNameError(const QString& name, int limit, const QString& what);

// What of the list key is not stored ("no existe el cliente 900"), if any.
std::optional<QString> missingListPart(const Database& db, const ListKey& key);
std::optional<QString> missingElement(const Database& db, const ElementKey& key);

} // namespace cv
