#pragma once
// The engine's integrity check of a database file, and a test that the file
// holds whole pages: a file cut short by a byte loses the end of an index
// entry, which only the slow full check would otherwise see. A damaged file is never
// written: every change risks losing more of it, and a copy taken now may
// still be repaired.
#include <QString>

namespace cv {

class Database;

struct IntegrityReport {
    bool sound = true;
    QString findings; // the engine's first findings, one a line
};

// The size test, then "pragma integrity_check" ("quick_check" on large files).
IntegrityReport checkIntegrity(const Database& db);

// What the user reads about a damaged database, with the engine's findings.
QString damagedDatabaseText(const QString& path, const IntegrityReport& report);

// Throws DbError (with damagedDatabaseText) when the file fails the check;
// for commands that are about to write.
void requireSound(const Database& db);

} // namespace cv
