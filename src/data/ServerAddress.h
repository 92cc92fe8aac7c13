#pragma once
// Where a shared main database lives on a PostgreSQL server: written in the
// settings file or given as a URL (`postgresql://user@host:port/database`).
// The password is optional: without one the server's client library looks it
// up itself (PGPASSFILE or ~/.pgpass). It is never part of what is shown.
#include <QString>
#include <optional>

namespace cv {

struct ServerAddress {
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString database;
    QString user;
    QString password; // empty: the client library's own lookup

    // `postgresql://user[:password]@host[:port]/database` (or `postgres://`);
    // nothing when the text is not such a URL.
    static std::optional<ServerAddress> fromUrl(const QString& url);
    // What the user reads: user@host:port/database, without the password.
    QString displayName() const;
};

} // namespace cv
