#pragma once
// A PostgreSQL server's failures told in Spanish, as EngineErrors does for
// SQLite: what happened and what the user can do. The password is never
// part of any of them.
#include <QString>
#include <optional>

class QSqlError;

namespace cv {

// The sentence for an error that came from a server connection (told by its
// five-character SQLSTATE or by the client library's text), or nothing when
// the error is not a server's.
std::optional<QString> serverErrorSentence(const QSqlError& error);

// True when the error means the connection itself is gone.
bool isLostConnection(const QSqlError& error);

// The sentence for a connection that could not be made to `where`.
QString serverConnectSentence(const QSqlError& error, const QString& where, const QString& database);

} // namespace cv
