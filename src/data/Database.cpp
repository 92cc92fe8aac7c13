#include "data/Database.h"
#include "data/SqliteHandle.h"

#include "data/CatalogueCache.h"
#include "data/EngineErrors.h"
#include "data/ServerErrors.h"
#include "data/UserText.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

namespace cv {

namespace {
QAtomicInt connectionCounter;

// SQLite's error number travels as text in Qt; keep the primary code only.
QString errorNumber(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code.isEmpty() ? QString::number(static_cast<int>(error.type())) : code;
}
} // namespace

DbError DbError::from(const QSqlError& error, const QString& context)
{
    if (const auto server = serverErrorSentence(error)) {
        DbError result(context.isEmpty() ? *server : context + QStringLiteral(": ") + *server, error.nativeErrorCode());
        const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
        result.m_engineLine = QStringLiteral("%1 (error %2)").arg(text.trimmed(), error.nativeErrorCode());
        return result;
    }
    QString engineText = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!error.driverText().isEmpty() && error.databaseText().isEmpty())
        engineText = error.driverText();
    const QString number = errorNumber(error);
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    // A trigger's RAISE carries a message written for the user by whoever
    // made the database: it is shown as it stands.
    constexpr int ConstraintTrigger = 1811;
    if (isNumber && code == ConstraintTrigger)
        return DbError(context.isEmpty() ? engineText : context + QStringLiteral(": ") + engineText, number);
    QString sentence = engineErrorSentence(isNumber ? code : 0, engineText);
    if (!context.isEmpty())
        sentence = context + QStringLiteral(": ") + sentence;
    DbError result(sentence, number);
    result.m_engineCode = isNumber ? (code & 0xff) : 0;
    result.m_engineLine = QStringLiteral("%1 (error %2)").arg(engineText.trimmed(), number);
    return result;
}

Database::~Database() { close(); }

void Database::open(const QString& path, Mode mode, bool create)
{
    close();
    const QFileInfo info(path);
    if (!create && !info.exists())
        throw DbError(QStringLiteral("No se encuentra el archivo de base de datos %1").arg(path), QStringLiteral("53"));
    if (info.exists() && info.isDir())
        throw DbError(QStringLiteral("%1 es una carpeta, no una base de datos").arg(path), QStringLiteral("75"));

    m_connectionName = QStringLiteral("cv-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    // Another program writing the same file makes this one wait, up to the
    // time-out, before a statement gives up as busy.
    QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs)};
    // A read-only use of a file that can be written still opens it for
    // writing, with every change refused by the engine: a journal left by a
    // program that died half-way must be rolled back before anything can
    // be read, and only a writing connection may do that.
    const bool writable = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    if (mode == Mode::ReadOnly && !writable)
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options.join(u';'));
    if (!db.open()) {
        const DbError error = DbError::from(db.lastError(), path);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        throw error;
    }
    m_path = path;
    m_readOnly = mode == Mode::ReadOnly;
    // SQLite opens anything lazily; reading the schema tells a database from
    // some other file right away instead of at the first query.
    try {
        if (m_readOnly && writable)
            exec(QStringLiteral("pragma query_only = 1"));
        exec(QStringLiteral("select count(*) from sqlite_master"));
        if (mode == Mode::ReadWrite)
            exec(QStringLiteral("pragma foreign_keys = off"));
    } catch (const DbError& error) {
        db = QSqlDatabase(); // no handle may outlive the connection
        close();
        // Only a file the engine cannot read as a database is "not valid";
        // one that another program holds locked is busy, not damaged.
        if (error.engineCode() == EngineCode::NotADatabase || error.engineCode() == EngineCode::Corrupt)
            throw DbError(QStringLiteral("El archivo %1 no es una base de datos válida o está dañado.\n%2")
                              .arg(path, error.description().section(u'\n', 1)),
                          {});
        throw DbError(path + QStringLiteral(": ") + error.description(), {});
    }
}

void Database::close()
{
    if (m_connectionName.isEmpty())
        return;
    m_prepared.clear();
    finalizeKeptWrites();
    m_cache.reset();
    m_dialectTexts.clear();
    m_engine = Engine::SQLite;
    m_lost = false;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_path.clear();
    m_readOnly = false;
}

bool Database::isOpen() const
{
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& values) const
{
    reconnectIfLost();
    if (!isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    QSqlQuery query(handle());
    // Forward-only on the server reads row by row from the connection, and
    // the next statement would drop the rest: callers run statements while
    // they read (a row's catalogue answer), so the server hands rows over whole.
    query.setForwardOnly(m_engine == Engine::SQLite);
    // The server prepares only reads and writes of rows; the rest (tables,
    // settings, transactions) runs as it stands, never with a value bound.
    if (m_engine == Engine::PostgreSQL && values.isEmpty() && SqlDialect::cannotPrepare(sql)) {
        if (!query.exec(dialectText(sql))) {
            noteFailure(query.lastError());
            throw DbError::from(query.lastError());
        }
        return query;
    }
    if (!query.prepare(dialectText(sql))) {
        noteFailure(query.lastError());
        throw DbError::from(query.lastError());
    }
    for (int i = 0; i < values.size(); ++i) {
        // Half a character would reach the file as bytes no reader decodes.
        const QVariant& value = values[i];
        if (value.typeId() == QMetaType::QString && !value.toString().isValidUtf16())
            query.bindValue(i, wellFormed(value.toString()));
        else
            query.bindValue(i, value);
    }
    if (!query.exec()) {
        noteFailure(query.lastError());
        throw DbError::from(query.lastError());
    }
    return query;
}

QSqlQuery& Database::prepared(const QString& sql) const
{
    reconnectIfLost();
    if (!isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"), QStringLiteral("3704"));
    auto found = m_prepared.find(sql);
    if (found != m_prepared.end())
        return *found;
    QSqlQuery query(handle());
    query.setForwardOnly(m_engine == Engine::SQLite);
    if (!query.prepare(dialectText(sql))) {
        noteFailure(query.lastError());
        throw DbError::from(query.lastError());
    }
    return *m_prepared.insert(sql, query);
}

namespace {
// Binds and runs a kept statement; what it read stays readable until finish().
void runPrepared(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        const DbError error = DbError::from(query.lastError());
        query.finish();
        throw error;
    }
}
} // namespace

QSqlQuery& Database::runKept(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = prepared(sql);
    try {
        runPrepared(query, values);
    } catch (const DbError&) {
        noteFailure(query.lastError());
        throw;
    }
    return query;
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = runKept(sql, values);
    const QVariant value = query.next() ? query.value(0) : QVariant();
    // A statement left open would hold its read lock until the next call.
    query.finish();
    return value;
}

bool Database::exists(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = runKept(sql, values);
    const bool found = query.next();
    query.finish();
    return found;
}

std::vector<QVariantList> Database::rows(const QString& sql, const QVariantList& values) const
{
    QSqlQuery& query = runKept(sql, values);
    std::vector<QVariantList> result;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        result.push_back(std::move(row));
    }
    query.finish();
    return result;
}

int Database::run(const QString& sql, const QVariantList& values) const
{
    if (m_engine == Engine::PostgreSQL && values.isEmpty() && SqlDialect::cannotPrepare(sql))
        return exec(sql).numRowsAffected();
    if (m_engine == Engine::SQLite && isOpen())
        if (sqlite3* file = sqliteHandle(*this))
            return runOnFile(file, sql, values);
    QSqlQuery& query = runKept(sql, values);
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

CatalogueCache& Database::cache() const
{
    if (!m_cache)
        m_cache = std::make_unique<CatalogueCache>(*this);
    return *m_cache;
}

QStringList Database::tables() const
{
    QStringList names = handle().tables(QSql::Tables);
    if (m_engine == Engine::PostgreSQL)
        for (QString& name : names)
            name = SqlDialect::schemaTableName(name);
    return names;
}

QStringList Database::firstColumn(const QString& sql, const QVariantList& values) const
{
    QStringList texts;
    QSqlQuery query = exec(sql, values);
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

QStringList Database::columns(const QString& table) const
{
    QStringList names;
    const bool server = m_engine == Engine::PostgreSQL;
    const QSqlRecord record = handle().record(server ? table.toLower() : table);
    for (int i = 0; i < record.count(); ++i) {
        if (server && record.fieldName(i) == u"rowid")
            continue; // the server's insertion order, not a column of ours
        names << (server ? SqlDialect::schemaColumnName(table, record.fieldName(i)) : record.fieldName(i));
    }
    return names;
}

Transaction::Transaction(const Database& db) : m_db(db.handle())
{
    // Immediate: the write lock is taken here, waiting out another writer
    // within the busy time-out, instead of at the first write after some
    // reads, where SQLite gives up at once to avoid a deadlock.
    // A server takes row locks as it writes and waits for them on its own.
    const bool server = m_db.driverName() == u"QPSQL";
    QSqlQuery begin(m_db);
    if (!begin.exec(server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        throw DbError::from(begin.lastError(), QStringLiteral("No se pudo iniciar la grabación"));
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    QSqlQuery end(m_db);
    end.exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit()
{
    QSqlQuery end(m_db);
    if (!end.exec(QStringLiteral("COMMIT")))
        throw DbError::from(end.lastError(), QStringLiteral("No se pudo terminar la grabación"));
    m_done = true;
}

} // namespace cv
