#pragma once
// The engine's quick check of a database file. A damaged file is never
// written: every change risks losing more of it, and a copy taken now may
// still be repaired.
#include <QString>

namespace cv {

class Database;

struct IntegrityReport {
    bool sound = true;
    QString findings; // the engine's first findings, one a line
};

// Runs "pragma quick_check" (a few milliseconds on the program's files).
IntegrityReport quickCheck(const Database& db);

// What the user reads about a damaged database, with the engine's findings.
QString damagedDatabaseText(const QString& path, const IntegrityReport& report);

// Throws DbError (with damagedDatabaseText) when the file fails the check;
// for commands that are about to write.
void requireSound(const Database& db);

} // namespace cv
