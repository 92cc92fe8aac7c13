// The server side of Database: connecting to a shared main database on
// PostgreSQL, the dialect of its statements and reconnecting after a loss.
#include "data/Database.h"

#include "data/Schema.h"
#include "data/ServerErrors.h"

#include <QAtomicInt>
#include <QSqlError>

namespace cv {

namespace {
QAtomicInt serverConnectionCounter;
// How long the server waits for a row another user holds before the
// statement gives up as busy (the file engine's busy time-out, a little longer).
constexpr int LockTimeoutMs = 30000;
constexpr int ConnectTimeoutSeconds = 5;
} // namespace

void Database::openServer(const ServerAddress& server, Mode mode)
{
    close();
    m_server = server;
    m_engine = Engine::PostgreSQL;
    m_readOnly = mode == Mode::ReadOnly;
    try {
        connectServer();
    } catch (...) {
        close();
        throw;
    }
}

void Database::connectServer() const
{
    auto* self = const_cast<Database*>(this);
    if (!m_connectionName.isEmpty()) {
        self->m_prepared.clear();
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    self->m_connectionName = QStringLiteral("cv-server-%1").arg(serverConnectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(m_server.host);
    db.setPort(m_server.port);
    db.setDatabaseName(m_server.database);
    db.setUserName(m_server.user);
    // Without a password in the settings the client library reads its own
    // password file (PGPASSFILE or ~/.pgpass).
    if (!m_server.password.isEmpty())
        db.setPassword(m_server.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=cartavarra").arg(ConnectTimeoutSeconds));
    const QString where = m_server.host + u':' + QString::number(m_server.port);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        self->m_connectionName.clear();
        self->m_lost = true;
        throw DbError(serverConnectSentence(error, where, m_server.database), {});
    }
    self->m_path = m_server.displayName();
    self->m_lost = false;
    exec(QStringLiteral("Set client_min_messages = warning"));
    exec(QStringLiteral("Set lock_timeout = %1").arg(LockTimeoutMs));
    // The mark register is each session's own scratch: two users typing on
    // one site never overwrite each other's entries. The session's temporary
    // table hides any shared one of the same name.
    if (handle().tables(QSql::Tables).contains(QStringLiteral("listad")))
        Schema::createSessionTables(*this);
    if (m_readOnly)
        exec(QStringLiteral("Set default_transaction_read_only = on"));
}

QString Database::dialectText(const QString& sql) const
{
    if (m_engine == Engine::SQLite)
        return sql;
    auto found = m_dialectTexts.find(sql);
    if (found == m_dialectTexts.end())
        found = m_dialectTexts.insert(sql, SqlDialect::toPostgres(sql));
    return *found;
}

void Database::noteFailure(const QSqlError& error) const
{
    if (m_engine == Engine::PostgreSQL && isLostConnection(error))
        m_lost = true;
}

void Database::reconnectIfLost() const
{
    if (!m_lost || m_engine != Engine::PostgreSQL)
        return;
    connectServer(); // stays marked lost when the server is still away
}

} // namespace cv
