#pragma once
// Runs one statement on a database file through a connection of its own that
// can only read, so nothing a caller types can change the data.
#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

struct MainLocation;

struct QueryResult {
    QStringList columns;
    QList<QStringList> rows; // values as text; null is empty, numbers with a period
};

// Throws DbError when the file cannot be opened, the statement is not a
// single read or it fails.
QueryResult readOnlyQuery(const QString& databasePath, const QString& sql);
// The same on a folder's main database, a file or a server.
QueryResult readOnlyQuery(const MainLocation& location, const QString& sql);

} // namespace cv
