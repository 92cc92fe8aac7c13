#pragma once
// Brings a main database made by an earlier version up to the current
// schema, one numbered step at a time (PRAGMA user_version), each step in
// its own transaction, so a database is never left half upgraded. A new
// database starts at the current version.
namespace cv {

class Database;

namespace Schema {

inline constexpr int CurrentVersion = 1;

int version(const Database& db);
// Marks a database made with the current schema.
void markCurrent(const Database& db);
// Runs every step above the database's version; throws DbError when one fails.
void upgradeMain(const Database& db);

} // namespace Schema
} // namespace cv
