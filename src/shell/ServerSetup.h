#pragma once
// Setting up a shared main database on a PostgreSQL server: a new one (the
// schema and catalogue in an empty database), a second user's folder joining
// one already set up, and moving an installation's SQLite main database to
// the server. Each writes the folder's settings to point at the server.
#include "data/ServerAddress.h"

#include <QString>
#include <utility>
#include <vector>

namespace cv {

struct ServerSetupError {
    QString text;
};

enum class ServerJoin { Created, Joined };

// Creates the schema and catalogue in an empty server database, or joins
// one that already holds ours; a database with other tables is refused.
// Then lays out the folder (exchange template, pictures, reports) and its
// settings. Throws ServerSetupError.
ServerJoin initServerFolder(const QString& folder, const ServerAddress& server);

// Copies every shared table of the folder's SQLite main database into an
// empty server database in one transaction, checks each table's row count,
// and points the folder's settings at the server. The file stays as it was.
// Returns each table with its row count. Throws ServerSetupError.
std::vector<std::pair<QString, int>> migrateToServer(const QString& folder, const ServerAddress& server);

} // namespace cv
