#pragma once
// One SQLite database file reached through Qt SQL. The main database has one
// long-lived connection (the program's `MainConnection`); exchange and import
// files get connections of their own, named uniquely and closed with the object.
#include "data/CatalogueCache.h"
#include "data/DbError.h"
#include "data/ServerAddress.h"
#include "data/SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cv {



class Database {
public:
    enum class Mode { ReadWrite, ReadOnly };
    // How long a statement waits for another program's write to finish.
    static constexpr int BusyTimeoutMs = 5000;

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file (never creates one unless `create` is true).
    // Throws DbError when the file is missing, is not a database or cannot be read.
    void open(const QString& path, Mode mode = Mode::ReadWrite, bool create = false);
    // Connects to a shared main database on a PostgreSQL server; throws
    // DbError with a Spanish sentence when the server cannot be reached, the
    // login is refused or the database does not exist.
    void openServer(const ServerAddress& server, Mode mode = Mode::ReadWrite);
    Engine engine() const { return m_engine; }
    void close();
    bool isOpen() const;
    // Opened for reading only: every change is refused.
    bool isReadOnly() const { return m_readOnly; }
    const QString& path() const { return m_path; }

    QSqlDatabase handle() const;

    // Runs one statement with bound values; throws DbError on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // True when the query returns at least one row.
    bool exists(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement whose rows nobody reads (a write) and returns the rows
    // it changed. Like scalar and exists, it keeps the prepared statement for
    // the next call with the same text: the editor asks the same few questions
    // for every row typed or saved, and preparing them anew cost more than
    // running them.
    int run(const QString& sql, const QVariantList& values = {}) const;
    // Every row of a kept statement, read whole (for the small catalogue
    // answers a typed row needs).
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {}) const;
    // The first column of every row as text (a null as an empty text): the
    // items of a choice box.
    QStringList firstColumn(const QString& sql, const QVariantList& values = {}) const;

    QStringList tables() const;
    QStringList columns(const QString& table) const;

    // Catalogue answers and other state kept for this connection (see
    // CatalogueCache); gone when the connection closes.
    CatalogueCache& cache() const;

private:
    // The statement of that text, prepared once per connection and bound anew.
    QSqlQuery& prepared(const QString& sql) const;
    // The kept statement of that text, run with these values (a failure is
    // noted for reconnecting and thrown).
    QSqlQuery& runKept(const QString& sql, const QVariantList& values) const;
    // run() on a SQLite file: the library's own statement, kept per text;
    // Qt's binding made a placeholder name for every value, which for the
    // row a typed mark adds cost more than the insert.
    int runOnFile(sqlite3* file, const QString& sql, const QVariantList& values) const;
    void finalizeKeptWrites() const;
    // The statement's text for this connection's engine (rewritten once).
    QString dialectText(const QString& sql) const;
    // A server connection lost half-way is made anew before the next
    // statement, so the user can retry what failed.
    void reconnectIfLost() const;
    void noteFailure(const QSqlError& error) const;
    void connectServer() const;

    QString m_connectionName;
    QString m_path;
    bool m_readOnly = false;
    mutable QHash<QString, QSqlQuery> m_prepared;
    mutable QHash<QString, sqlite3_stmt*> m_keptWrites;
    mutable std::unique_ptr<CatalogueCache> m_cache;
    Engine m_engine = Engine::SQLite;
    ServerAddress m_server;
    mutable QHash<QString, QString> m_dialectTexts;
    mutable bool m_lost = false;
};

// Rolls back unless committed: a failure half-way leaves the data as it was.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    // Ends the transaction now, undoing its changes (the destructor's work).
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

} // namespace cv
